#pragma once
// Start-up of the designer library: installs the designer window as the class a report makes
// to design itself, and registers the designer's property editors. Call it once at start-up,
// after the engine's initialisation.
void qorDesignerInitialize();
