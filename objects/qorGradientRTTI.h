#pragma once
// The gradient object's binding for report scripts: the enumeration TqorGradientStyle
// (gsHorizontal 0 ... gsHorizCenter 5) and the class TqorGradientView with its published
// properties, a descendant of TqorView.
//
//     qorGradientRTTIInitialize();   // part of the add-in objects' start-up
//     // in a script: Gradient1.Style := gsElliptic; Gradient1.EndColor := $FF0000FF;
#include "script/vuk_iinterpreter_modules.h"

TvukRTTIModuleClass qorGradientRTTI();
// Appends the module to vukRTTIModules; once.
void qorGradientRTTIInitialize();
