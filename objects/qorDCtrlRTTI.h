#pragma once
// The dialog controls' binding for report scripts: the fifteen control classes (all but the
// abstract edit base) as descendants of TqorDialogControl, each with its published properties,
// and the list box's ItemIndex, which is public but not published.
//
//     qorDCtrlRTTIInitialize();   // part of the add-in objects' start-up
//     // in a script: ListBox1.ItemIndex := 2; ShowMessage(Edit1.Text);
//
// The controls call the event procedures their event properties name themselves.
#include "script/vuk_iinterpreter_modules.h"

TvukRTTIModuleClass qorDCtrlRTTI();
// Appends the module to vukRTTIModules, after the report classes' module; once.
void qorDCtrlRTTIInitialize();
