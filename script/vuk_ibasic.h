#pragma once
// DirazOzirez, the built-in language with line-oriented syntax, in which line ends end
// statements and variables need no declaration: a language definition text, registered at
// start-up under its name.
#include <QString>

// The whole definition text.
QString vukDirazOzirezDefinition();
void vukRegisterDirazOzirez();
