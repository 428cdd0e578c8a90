#pragma once
// The binding of the chart library for report scripts: the value type "TChartValue", the
// library's enumerations (legend styles, marks styles, pointer styles, multi-bar and multi-area
// layouts, pens...) and its settings, series and chart classes with their published
// properties, plus the series' Clear, Delete, Count and Add.
//
//     vukChartRTTIInitialize();   // part of the add-in objects' start-up
//     // a script: Chart1.Series[0].Add(10, 'North', 0); Chart1.Series[0].Active := False;
//
// Classes sit under their real ancestors in this library, so a script never reaches a member of
// a class an object does not descend from.
#include "script/vuk_iinterpreter_modules.h"

TvukRTTIModuleClass vukChartRTTI();
// Appends the module to vukRTTIModules; once, however often start-up runs.
void vukChartRTTIInitialize();
