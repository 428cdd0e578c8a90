// The report's side of the store's output runs: the report's own progress, status and click
// handling, so a run shows the progress window, the preview's status lines and the scripts'
// click handlers like a preparation does.
#include "engine/qorPreviewPages_report.h"

#include "report/qorClass_report.h"

void qorStoreProgressStart(TqorReport* report, TqorProgressType progressType) {
    if (report) report->InternalOnProgressStart(progressType);
}

void qorStoreProgress(TqorReport* report, TqorProgressType progressType, int progress) {
    if (report) report->InternalOnProgress(progressType, progress);
}

void qorStoreProgressStop(TqorReport* report, TqorProgressType progressType) {
    if (report) report->InternalOnProgressStop(progressType);
}

void qorStoreStatus(TqorReport* report, const QString& text, bool isHint) {
    if (report) report->SetProgressMessage(text, isHint);
}

void qorStorePreviewClick(TqorReport* report, TqorView* view, TMouseButton button, TShiftState shift,
                          bool& modified, bool dblClick) {
    if (report) report->DoPreviewClick(view, button, shift, modified, dblClick);
}
