#pragma once
// ZidadoZurivo, the default script language: a language definition text, registered at
// start-up under its name.
#include <QString>

// The whole definition text.
QString vukZidadoZurivoDefinition();
void vukRegisterZidadoZurivo();
