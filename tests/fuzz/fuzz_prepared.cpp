// Prepared-report files: loading and rebuilding every page never crash, only refuse; saving
// what was loaded settles.
// Seeds: engine/*.qp3
#include "FuzzReport.h"

#include "engine/qorEngineInit.h"
#include "engine/qorPreviewPages.h"

namespace {

QByteArray Save(TqorCustomPreviewPages& pages) {
    TMemoryStream stream;
    pages.SaveToStream(stream);
    return stream.Bytes();
}

// False when the file is refused.
bool Load(TqorCustomPreviewPages& pages, const QByteArray& bytes, bool partial,
          TObjectPtr<TBytesStream>& source) {
    source.reset(Construct<TBytesStream>(bytes));
    try {
        pages.LoadFromStream(*source, partial);
    } catch (const Exception&) {
        FuzzCheck(pages.Count() == 0, "a refused file leaves the store empty");
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeReports();
    static const bool initialized = [] {
        qorEngineInitialize();
        return true;
    }();
    (void)initialized;

    TObjectPtr<TBytesStream> source; // outlives the report: partially loaded pages read it
    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    TqorCustomPreviewPages& pages = *report->PreviewPages();
    const QByteArray input = FuzzBytes(data, size);
    const bool partial = (size & 1) != 0;
    if (!Load(pages, input, partial, source)) return 0;

    // Pages are rebuilt or refused one by one; a bounded number of them.
    for (int i = 0; i < std::min(pages.Count(), 64); ++i) {
        try {
            pages.GetPage(i);
            pages.GetPageSize(i);
        } catch (const Exception&) {
        }
    }

    const QByteArray saved = Save(pages);
    FuzzCheck(Load(pages, saved, false, source), "a saved file loads");
    FuzzCheckEqual(Save(pages), saved, "load then save settles");
    return 0;
}
