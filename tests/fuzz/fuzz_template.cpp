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

    // What was loaded saves as a template that loads without errors; from there on, loading
    // and saving change nothing (the first load may still add a data page or refuse a password).
    FuzzLoadReport(*report, FuzzSaveReport(*report));
    FuzzCheck(report->Errors()->Count() == 0, "a saved template loads without errors");
    const QByteArray saved = FuzzSaveReport(*report);
    FuzzLoadReport(*report, saved);
    FuzzCheckEqual(FuzzSaveReport(*report), saved, "load then save settles");
    return 0;
}
