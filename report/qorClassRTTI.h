#pragma once
// The binding of the report classes for report scripts: the units of report geometry, the
// enumerations of the report classes, the report classes with the methods and properties that
// their published properties do not already give, the process-wide variables object
// `qorGlobalVariables`, and the date functions DayOf, MonthOf and YearOf. IIF and the aggregate
// functions are only declared here, so that they are listed with their categories; the report
// registers its own handlers over them when it prepares its script.
//
// The module joins the script engine's module list at start-up, before the dialogs module, and
// every script on which AddRTTI is called gets one instance of it:
//
//     qorClassRTTIInitialize();   // part of the report layer's start-up
//     script->AddRTTI();          // the script now knows TqorMemoView, qo1cm, qorGlobalVariables...
//
// Objects travel as their handles; every handle a script passes is checked. A call that would
// pull a report from under its running engine or script (loading, clearing or showing it)
// raises EInvalidOperation instead of corrupting the run.
#include "script/vuk_iinterpreter_modules.h"

TvukRTTIModuleClass qorClassRTTI();
// Puts the module into vukRTTIModules before the dialogs module (appended when that is absent);
// once, however often start-up runs.
void qorClassRTTIInitialize();
