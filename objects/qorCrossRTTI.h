#pragma once
// The binding of the cross-tab objects for report scripts: the enumeration TqorCrossFunction
// (cfNone 0 ... cfCount 5) and the classes TqorCustomCrossView (script ancestor TqorView),
// TqorCrossView and TqorDBCrossView, which scripts use to fill a cross-tab and to ask about
// the filled matrix while its events run.
//
//     qorCrossRTTIInitialize();   // part of the add-in objects' start-up
//     // a script: Cross1.BeginMatrix; Cross1.AddValue(['North'], [2024], [15]);
//     //           Cross1.CellFunctions[0] := cfAvg; if Cross1.IsTotalRow(i) then ...
//
// The members beside the published properties: AddValue(Rows, Columns, Cells: array),
// BeginMatrix, ColCount, RowCount, IsGrandTotalColumn/Row(Index), IsTotalColumn/Row(Index),
// the property ClearBeforePrint and the indexed property CellFunctions[Index] (0 to 31; a
// value outside the enumeration is refused with a range error).
#include "script/vuk_iinterpreter_modules.h"

TvukRTTIModuleClass qorCrossRTTI();
// Appends the module to vukRTTIModules; once, however often start-up runs.
void qorCrossRTTIInitialize();
