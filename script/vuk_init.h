#pragma once
// Start-up of the script engine: registers the built-in languages in their fixed order and
// announces the binding modules. Called once by the program (and by tests) before any script
// compiles.
void vukInitialize();
// Shutdown, once at program end: frees the list of binding modules and the language registry.
// Scripts made before keep what they hold; a later vukInitialize starts the engine again.
void vukFinalize();
