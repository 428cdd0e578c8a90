#pragma once
// Z++Ozerer, the built-in language with C-like syntax and typed declarations: a language
// definition text, registered at start-up under its name.
#include <QString>

// The whole definition text.
QString vukZppOzererDefinition();
void vukRegisterZppOzerer();
// The rules from `arraydim` to `mulop`: dimensions, initial values and the C-like expressions
// with their operators, which JScript shares.
QString vukZppOzererExpressionRules();
