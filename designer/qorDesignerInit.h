#pragma once
// Start-up of the designer library: installs the designer window as the class a report makes
// to design itself, and fills the registries with the palette and the designer's component and
// property editors. Call it once at start-up, after the engine's initialisation.
void qorDesignerInitialize();
