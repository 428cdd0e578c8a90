// Templates holding add-in objects (charts and cross-tabs): loading never crashes or raises, and
// saving what was loaded settles (the chart's stream, its elevation and its series bindings, the
// cross-tab's template texts, functions and sort orders included).
// Seeds: objects/*.qo3
#include "FuzzReport.h"

#include "objects/qorObjectsInit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeReports();
    qorObjectsInitialize();

    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    FuzzLoadReport(*report, FuzzBytes(data, size));

    FuzzCheckSavedTemplateSettles(*report);
    return 0;
}
