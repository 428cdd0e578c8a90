// The exports over pages the prepared-pages store rebuilds, and links to anchors resolved
// through the store.
#include "engine/qorExportHTML.h"
#include "engine/qorExportMatrix.h"
#include "engine/qorExportText.h"
#include "report/qorDsgnIntf.h"
#include "test_export_support.h"
#include "test_previewpages_support.h"

namespace {

using ExportStoreTest = PreviewPagesTest;

// The anchor is added while page 3 is current, so "#Totals" resolves to "@3". The lookup ignores
// case, an unknown anchor falls back to "@1", and a URL that does not start with '#' is left as it
// is.
TEST_F(ExportStoreTest, LinksToAnchorsNameThePageTheAnchorLiesOn) {
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    AddMemo(band, 0, QStringLiteral("x"));
    BeginPreparation();
    for (int p = 0; p < 3; ++p) {
        Pages()->AddPage(page);
        PlaceBand(band, 0);
    }
    Pages()->AddAnchor(QStringLiteral("Totals"));
    Pages()->Finish();

    // The filter is used directly through AddObject; no export run is started.
    TqorIEMatrix grid(false, QString());
    grid.ShowProgress = false;
    TObjectPtr<TqorMemoView> link(Construct<TqorMemoView>());
    // A null expected value means the URL must come through unchanged even when a report is set.
    const std::pair<const char*, const char*> cases[] = {
        {"#Totals", "@3"}, {"#totals", "@3"}, {"#nowhere", "@1"}, {"http://example.org/#Totals", nullptr}};
    for (const auto& [url, expected] : cases) {
        link->SetURL(QString::fromLatin1(url));
        grid.Report = report.get();
        // Each case adds the same memo twice, first with the report and then without, so the entry
        // at last - 1 holds the resolved URL and the entry at last holds the raw one.
        grid.AddObject(link.get());
        grid.Report = nullptr; // without a report, links stay as they are
        grid.AddObject(link.get());
        const int last = grid.GetObjectsCount() - 1;
        EXPECT_EQ(grid.GetObjectById(last - 1)->URL, QString::fromLatin1(expected ? expected : url)) << url;
        EXPECT_EQ(grid.GetObjectById(last)->URL, QString::fromLatin1(url)) << url;
    }
}

// Two pages of three rows each. The text export ends each line with CRLF and each page with a form
// feed, and the HTML export writes one table per page plus a named anchor for page 2.
TEST_F(ExportStoreTest, FiltersTakeThePagesTheStoreRebuilds) {
    PrepareRows(2, 3);
    // Pages come from the store's GetPage, which rebuilds each page on request.
    const auto pageAt = [this](int i) { return Pages()->GetPage(i); };

    TMemoryStream text;
    TObjectPtr<TqorSimpleTextExport> plain(Construct<TqorSimpleTextExport>());
    plain->Stream = &text;
    ASSERT_TRUE(ExportPages(*plain, report.get(), Pages()->Count(), pageAt));
    EXPECT_EQ(text.Bytes(), QByteArray("p0 r0  0\r\np0 r1  1\r\np0 r2  2\r\n\f"
                                       "p1 r0  3\r\np1 r1  4\r\np1 r2  5\r\n\f"));

    TMemoryStream html;
    TObjectPtr<TqorHTMLExport> table(Construct<TqorHTMLExport>());
    table->ShowProgress = false;
    table->Stream = &html;
    ASSERT_TRUE(ExportPages(*table, report.get(), Pages()->Count(), pageAt));
    EXPECT_EQ(html.Bytes().count("<table"), 2);
    EXPECT_TRUE(html.Bytes().contains("<a name=\"PageN2\"></a>"));
    EXPECT_TRUE(html.Bytes().contains(">p1 r2</td>"));
}

// Each filter named here is created through the class registry. While it lives it appears at the
// end of qorExportFilters, and destroying it removes that entry again.
TEST_F(ExportStoreTest, FiltersAreMadeByNameAndListThemselvesWhileTheyLive) {
    for (const char* name : {"TqorSimpleTextExport", "TqorHTMLExport", "TqorBMPExport", "TqorTIFFExport",
                             "TqorJPEGExport", "TqorGIFExport", "TqorPNGExport"}) {
        const int listed = qorExportFilters()->Count();
        {
            // The inner block limits the filter's lifetime, so the count after it shows the list
            // shrinking back.
            TObjectPtr<TObject> filter(CreateObjectByName(QString::fromLatin1(name), nullptr));
            auto* exportFilter = dynamic_cast<TqorCustomExportFilter*>(filter.get());
            ASSERT_NE(exportFilter, nullptr) << name;
            EXPECT_EQ(qorExportFilters()->Count(), listed + 1) << name;
            EXPECT_EQ(qorExportFilters()->Items(listed)->Filter, exportFilter) << name;
        }
        EXPECT_EQ(qorExportFilters()->Count(), listed) << name;
    }
}

} // namespace
