// Pages of prepared-report files exported as plain text and HTML: whatever the geometry and the
// text of their objects, the layout grid and the two filters never crash, hang or take memory
// out of proportion to what they write; every page yields its form feed, and an HTML document
// either ends or is refused whole with the reason in the report's errors.
// Seeds: engine/*.qp3
#include "FuzzSupport.h"

#include "engine/qorEngineInit.h"
#include "engine/qorExportHTML.h"
#include "engine/qorExportText.h"
#include "engine/qorPreviewPages.h"
#include "foundation/qorFMX.h"
#include "platform/Streams.h"
#include "report/qorClass.h"

namespace {

// The pages in the export run's order: per page StartPage, each object of the page and its
// children, FinishPage; Finish. Pages the store refuses to rebuild are left out. The number of
// pages exported, or -1 when the layout grid refused a page too large for memory (which the
// export run reports).
int ExportPages(TqorReport& report, TqorCustomExportFilter& filter, int count) {
    filter.Report = &report;
    filter.ShowProgress = false;
    int exported = 0;
    if (!filter.Start()) return 0;
    bool failed = false;
    try {
        for (int i = 0; i < count; ++i) {
            TqorReportPage* page = nullptr;
            try {
                page = report.PreviewPages()->GetPage(i);
            } catch (const Exception&) {
            }
            if (!page) continue;
            filter.StartPage(page, i);
            for (TqorComponent* child : page->Objects()) {
                filter.ExportObject(child);
                for (TqorComponent* grandChild : child->Objects())
                    filter.ExportObject(grandChild);
            }
            filter.FinishPage(page, i);
            ++exported;
        }
    } catch (const EOutOfMemory&) {
        failed = true;
    }
    try {
        filter.Finish();
    } catch (const EOutOfMemory&) {
        failed = true;
    }
    return failed ? -1 : exported;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    static const bool initialized = [] {
        qorFMXInitialize();
        qorReportComponentInitialize();
        qorEngineInitialize();
        return true;
    }();
    (void)initialized;

    const QByteArray input = FuzzBytes(data, size);
    TBytesStream source(input); // outlives the report: partially loaded pages read it
    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    try {
        report->PreviewPages()->LoadFromStream(source, false);
    } catch (const Exception&) {
        return 0; // refused: the store's own fuzz target checks that
    }
    const int count = std::min(report->PreviewPages()->Count(), 8);

    TMemoryStream text;
    TObjectPtr<TqorSimpleTextExport> plain(Construct<TqorSimpleTextExport>());
    plain->Stream = &text;
    plain->Frames = (size & 1) != 0;
    const int pages = ExportPages(*report, *plain, count);
    FuzzCheck(text.Bytes().count('\f') >= pages, "a form feed per page");

    TMemoryStream html;
    TObjectPtr<TqorHTMLExport> table(Construct<TqorHTMLExport>());
    table->Stream = &html;
    table->EmptyLines = (size & 2) != 0;
    report->Errors()->Clear();
    const bool failed = ExportPages(*report, *table, count) < 0;
    FuzzCheck(failed || html.Bytes().endsWith("</body></html>\r\n") ||
                  (html.Bytes().isEmpty() && report->Errors()->Count() > 0),
              "the document ends, or an error says why there is none");
    return 0;
}
