// Template files: loading never crashes or raises, and saving what was loaded settles.
// Seeds: report/*.qo3
#include "FuzzReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeReports();

    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    // Errors are collected quietly; a protected template is refused without a window.
    report->EngineOptions()->SetNewSilentMode(simSilent);
    report->EngineOptions()->SetEnableThreadSafe(true);
    FuzzLoadReport(*report, FuzzBytes(data, size));

    FuzzCheckSavedTemplateSettles(*report);
    return 0;
}
