#pragma once
// JScript, the built-in language with C-like syntax and untyped variables: a language
// definition text, registered at start-up under its name.
#include <QString>

// The whole definition text.
QString vukJScriptDefinition();
void vukRegisterJScript();
