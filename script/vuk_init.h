#pragma once
// Start-up of the script engine: registers the built-in languages in their fixed order. Called
// once by the program (and by tests) before any script compiles.
void vukInitialize();
