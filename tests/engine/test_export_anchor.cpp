// Links to anchors on the export layout grid, resolved through the prepared-pages store.
#include "engine/qorExportMatrix.h"
#include "test_previewpages_support.h"

namespace {

using ExportAnchorTest = PreviewPagesTest;

// Three pages each receive one band, and the anchor Totals is added after the third, so it lies on
// page 3. Lookup ignores case. An unknown anchor resolves to page 1, and an absolute URL is left
// as it is.
TEST_F(ExportAnchorTest, LinksToAnchorsNameThePageTheAnchorLiesOn) {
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

    TqorIEMatrix grid(false, QString());
    grid.ShowProgress = false;
    TObjectPtr<TqorMemoView> link(Construct<TqorMemoView>());
    const std::pair<const char*, const char*> cases[] = {
        {"#Totals", "@3"}, {"#totals", "@3"}, {"#nowhere", "@1"}, {"http://example.org/#Totals", nullptr}};
    for (const auto& [url, expected] : cases) {
        link->SetURL(QString::fromLatin1(url));
        grid.Report = report.get();
        grid.AddObject(link.get());
        grid.Report = nullptr; // without a report, links stay as they are
        grid.AddObject(link.get());
        // Each iteration adds two objects: the one added with the report set, then the one added
        // without it, read back as the last pair.
        const int last = grid.GetObjectsCount() - 1;
        EXPECT_EQ(grid.GetObjectById(last - 1)->URL, QString::fromLatin1(expected ? expected : url)) << url;
        EXPECT_EQ(grid.GetObjectById(last)->URL, QString::fromLatin1(url)) << url;
    }
}

} // namespace
