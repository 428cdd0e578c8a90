#pragma once
// Start-up of the engine library: installs the factories through which every report makes its
// prepared-pages store and its engine. Call it once at start-up, after the
// report layer's own initialisation and before the first report is made.
void qorEngineInitialize();
