#pragma once
// The report pack's start-up in the order its layers need: the script engine, the string tables,
// the report layer, the engine and its preview, the add-in objects. Call it once, after the Qt
// application exists and before the first window.
void qorVitrineInitialize();
