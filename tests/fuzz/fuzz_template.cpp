// Template files: loading never crashes or raises, and saving what was loaded settles.
// Seeds: report/*.qo3
#include "FuzzSupport.h"

#include "foundation/qorFMX.h"
#include "platform/Streams.h"
#include "report/qorClass.h"

namespace {

QByteArray Save(TqorReport& report) {
    TMemoryStream stream;
    report.SaveToStream(stream);
    return stream.Bytes();
}

void Load(TqorReport& report, const QByteArray& bytes) {
    TBytesStream stream(bytes);
    report.LoadFromStream(stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    static const bool initialized = [] {
        qorFMXInitialize();
        qorReportComponentInitialize();
        return true;
    }();
    (void)initialized;

    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    // Errors are collected quietly; a protected template is refused without a window.
    report->EngineOptions()->SetNewSilentMode(simSilent);
    report->EngineOptions()->SetEnableThreadSafe(true);
    Load(*report, FuzzBytes(data, size));

    // What was loaded saves as a template that loads without errors; from there on, loading
    // and saving change nothing (the first load may still add a data page or refuse a password).
    Load(*report, Save(*report));
    FuzzCheck(report->Errors()->Count() == 0, "a saved template loads without errors");
    const QByteArray saved = Save(*report);
    Load(*report, saved);
    FuzzCheckEqual(Save(*report), saved, "load then save settles");
    return 0;
}
