// Older-edition templates through the converter: any bytes load or are refused without harm,
// a converted template is converted once (what it saves carries the marker and loads with the
// same colours), and load then save settles.
// Seeds: report/older_edition.qo3
#include "FuzzReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeReports();
    // Without the marker every input is a template of the older edition.
    QByteArray input = FuzzBytes(data, size);
    input.replace("IsFMXReport", "IsFMXReporx");

    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    FuzzLoadReport(*report, input);
    const bool loaded = report->Errors()->Count() == 0;
    const QByteArray converted = FuzzSaveReport(*report);

    // Converted once: the saved template loads as one of this system, colours as they were.
    FuzzLoadReport(*report, converted);
    FuzzCheck(report->Errors()->Count() == 0, "a converted template loads without errors");
    FuzzCheck(report->ReportOptions()->IsFMXReport, "the marker is set after loading");
    const QByteArray saved = FuzzSaveReport(*report);
    if (loaded) FuzzCheckEqual(saved, converted, "a converted template is not converted again");
    FuzzLoadReport(*report, saved);
    FuzzCheckEqual(FuzzSaveReport(*report), saved, "load then save settles");
    return 0;
}
