#pragma once
// What the store's drawing, printing and export runs ask of their report besides its plain
// members: progress of a print or export run, the preview window's status and hint lines,
// and the click handlers of a prepared object. A report may be nullptr (a store without one):
// then nothing happens.
#include "report/qorClass.h"

void qorStoreProgressStart(TqorReport* report, TqorProgressType progressType);
void qorStoreProgress(TqorReport* report, TqorProgressType progressType, int progress);
void qorStoreProgressStop(TqorReport* report, TqorProgressType progressType);
// The status line (`isHint` false) or the hint line of the preview window.
void qorStoreStatus(TqorReport* report, const QString& text, bool isHint);
// A click (or double click) on a prepared object; `modified` tells whether a handler changed
// the page's objects.
void qorStorePreviewClick(TqorReport* report, TqorView* view, TMouseButton button, TShiftState shift,
                          bool& modified, bool dblClick);
