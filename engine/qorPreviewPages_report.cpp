// The report's side of the store's output runs.
#include "engine/qorPreviewPages_report.h"

#include "report/qorClass_report.h"

void qorStoreProgressStart(TqorReport* report, TqorProgressType progressType) {
    if (report && report->OnProgressStart.Assigned()) report->OnProgressStart(report, progressType, 0);
}

void qorStoreProgress(TqorReport* report, TqorProgressType progressType, int progress) {
    if (report && report->OnProgress.Assigned()) report->OnProgress(report, progressType, progress);
}

void qorStoreProgressStop(TqorReport* report, TqorProgressType progressType) {
    if (report && report->OnProgressStop.Assigned()) report->OnProgressStop(report, progressType, 0);
}

void qorStoreStatus(TqorReport*, const QString&, bool) {}

void qorStorePreviewClick(TqorReport* report, TqorView* view, TMouseButton button, TShiftState shift,
                          bool& modified, bool dblClick) {
    if (!report) return;
    if (dblClick) {
        if (report->OnDblClickObject.Assigned()) report->OnDblClickObject(view, button, shift, modified);
    } else if (report->OnClickObject.Assigned()) {
        report->OnClickObject(view, button, shift, modified);
    }
}
