#pragma once
// Start-up of the add-in objects library: registers the add-in object classes, their component
// editors, hidden-property lists and script binding modules with the report core, in this
// order (editor and binding units before the object units they serve):
//   1. cross-tab: component editor, binding module, then the two cross-tab classes and their
//      four event-signature resource entries;
//   2. chart: the standard series table, the chart pack's and the chart object's binding
//      modules, the series gallery, the chart editor with its hidden-property lists, then the
//      chart class;
//   3. gradient: binding module, then the class;
//   4. dialog controls: binding module, then the classes.
//
// Part of the program's start-up, after the report core's and the designer's and before any
// window exists. Runs its registrations once however often it is called.
#include "script/vuk_iinterpreter_modules.h"

void qorObjectsInitialize();

// Appends an add-in binding module to vukRTTIModules unless it is there already.
void qorAddRTTIModule(TvukRTTIModuleClass module);
