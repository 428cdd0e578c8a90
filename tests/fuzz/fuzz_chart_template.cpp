// Templates holding chart objects: loading never crashes or raises, and saving what was loaded
// settles (the chart's stream, its elevation and its series bindings included).
// Seeds: objects/*.qo3
#include "FuzzReport.h"

#include "objects/qorObjectsInit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeReports();
    qorObjectsInitialize();

    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    FuzzLoadReport(*report, FuzzBytes(data, size));

    FuzzLoadReport(*report, FuzzSaveReport(*report));
    FuzzCheck(report->Errors()->Count() == 0, "a saved template loads without errors");
    const QByteArray saved = FuzzSaveReport(*report);
    FuzzLoadReport(*report, saved);
    FuzzCheckEqual(FuzzSaveReport(*report), saved, "load then save settles");
    return 0;
}
