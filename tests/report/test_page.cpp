// Report pages: paper, orientation, margins, columns, defaults, background, band layout and
// subreports.
#include "test_report_doubles.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Formatting.h"
#include "report/qorClass_report_pages.h"

#include <QImage>

namespace {

class PageTest : public ReportObjectTest {
protected:
    // The machine's printers never decide a test: only the virtual A4 printer is listed.
    void SetUp() override {
        ReportObjectTest::SetUp();
        // The printer list holds only the virtual A4 printer, so paper and default results are the
        // same on every machine.
        qorSetPrinters(Construct<TqorCustomPrinters>());
        page = Construct<TqorReportPage>(report.get());
    }
    // The global printer list is reset so the next test starts without this fixture's list.
    void TearDown() override { qorSetPrinters(nullptr); }
    void SetMargins(long double l, long double r, long double t, long double b) {
        page->SetLeftMargin(l);
        page->SetRightMargin(r);
        page->SetTopMargin(t);
        page->SetBottomMargin(b);
    }
    // The order is left, right, top, bottom, the same order SetMargins takes.
    std::array<long double, 4> Margins() const {
        return {page->LeftMargin(), page->RightMargin(), page->TopMargin(), page->BottomMargin()};
    }
    TqorReportPage* page = nullptr;
};

TEST_F(PageTest, NewPageIsA4WithoutMargins) {
    // Paper size 9 goes with 210 by 297 millimetres, as the test's name says.
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_EQ(page->PaperWidth(), 210);
    EXPECT_EQ(page->PaperHeight(), 297);
    EXPECT_EQ(Margins(), (std::array<long double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(page->Orientation(), poPortrait);
    EXPECT_EQ(page->Bin(), 7);
    EXPECT_EQ(page->BinOtherPages(), 7);
    EXPECT_EQ(page->PageCount(), 1);
    EXPECT_TRUE(page->PrintIfEmpty);
    EXPECT_TRUE(page->TitleBeforeHeader);
    EXPECT_TRUE(page->BackPictureVisible());
    EXPECT_EQ(page->Color(), 0u);
    // 210 x 3.77953 = 793.7 and 297 x 3.77953 = 1122.5 pixels, rounded.
    EXPECT_EQ(page->Width(), 794);
    EXPECT_EQ(page->Height(), 1123);
    // The first unique name given to a page here is "Page1".
    page->CreateUniqueName();
    EXPECT_EQ(page->Name(), "Page1");
}

TEST_F(PageTest, DefaultsComeFromTheCurrentPrinter) {
    page->SetPaperSize(11);
    // SetDefaults replaces the hand-chosen size 11 with the printer's A4 and sets every margin to
    // 10.
    page->SetDefaults();
    EXPECT_EQ(Margins(), (std::array<long double, 4>{10, 10, 10, 10}));
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_EQ(page->PaperWidth(), 210);
    EXPECT_EQ(page->PaperHeight(), 297);
    EXPECT_EQ(page->Width(), 794);

    // Even a printer list with nothing in it gives A4.
    qorPrinters()->Clear();
    // With no printer at all, SetDefaults still falls back to 210 millimetres wide.
    EXPECT_EQ(qorPrinters()->Printer(), nullptr);
    page->SetPaperSize(11);
    page->SetDefaults();
    EXPECT_EQ(page->PaperWidth(), 210);
}

TEST_F(PageTest, TurningThePageSwapsPaperAndTurnsTheMargins) {
    SetMargins(10, 20, 30, 40);
    // Turning to landscape rotates the margins: left takes top, right takes bottom, top takes
    // right and bottom takes left, so {10, 20, 30, 40} becomes {30, 40, 20, 10}.
    page->SetOrientation(poLandscape);
    EXPECT_EQ(Margins(), (std::array<long double, 4>{30, 40, 20, 10}));
    EXPECT_EQ(page->PaperWidth(), 297);
    EXPECT_EQ(page->PaperHeight(), 210);
    // 297 × 3.77953 = 1122.5 pixels, which rounds to 1123.
    EXPECT_EQ(page->Width(), 1123);
    EXPECT_EQ(page->PaperSize(), 9);
    // Setting the same orientation again does not swap the paper a second time.
    page->SetOrientation(poLandscape); // no change
    EXPECT_EQ(page->PaperWidth(), 297);
    page->SetOrientation(poPortrait);
    EXPECT_EQ(Margins(), (std::array<long double, 4>{10, 20, 30, 40}));
    EXPECT_EQ(page->PaperWidth(), 210);
}

TEST_F(PageTest, PaperSizesFromTheTableFollowTheOrientation) {
    page->SetOrientation(poLandscape);
    // A size from the table follows the orientation: in landscape the longer side, 210, runs
    // across.
    page->SetPaperSize(11);
    EXPECT_EQ(page->PaperWidth(), 210);
    EXPECT_EQ(page->PaperHeight(), 148);
    // Unknown and custom numbers keep the dimensions.
    page->SetPaperSize(48);
    EXPECT_EQ(page->PaperSize(), 48);
    EXPECT_EQ(page->PaperWidth(), 210);
    page->SetPaperSize(256);
    EXPECT_EQ(page->PaperHeight(), 148);
}

TEST_F(PageTest, HandSetDimensionsAreCustomAndRoundedToEightDecimals) {
    // A hand-set width is rounded to eight decimals and switches the paper size to 256.
    page->SetPaperWidth(100.123456789L);
    EXPECT_EQ(page->PaperWidth(), Round8(100.123456789L));
    EXPECT_NEAR(double(page->PaperWidth()), 100.12345679, 1e-12);
    EXPECT_EQ(page->PaperSize(), 256);
    // 100.12345679 × 3.77953 ≈ 378.4 pixels, which rounds to 378.
    EXPECT_EQ(page->Width(), 378);
    page->SetPaperSize(9);
    // Even after choosing 9, a hand-set height makes the size 256 again. 50 × 3.77953 ≈ 189
    // pixels.
    page->SetPaperHeight(50);
    EXPECT_EQ(page->PaperSize(), 256);
    EXPECT_EQ(page->Height(), 189);
    // SetSizeAndDimensions keeps the given number and rounds 1.000000004 to 1.
    page->SetSizeAndDimensions(11, 1.000000004L, 2);
    EXPECT_EQ(page->PaperSize(), 11);
    EXPECT_EQ(page->PaperWidth(), 1);
    EXPECT_EQ(page->PaperHeight(), 2);
}

TEST_F(PageTest, ColumnsShareThePrintableWidth) {
    SetMargins(10, 10, 0, 0);
    // The printable width is 210 − 10 − 10 = 190, so each of two columns is 95, with positions 0
    // and 95.
    page->SetColumns(2);
    EXPECT_EQ(page->ColumnWidth(), 95);
    EXPECT_EQ(page->ColumnPositions()->ToStringList(), QStringList({"0", "95"}));
    // Zero columns empties the positions but keeps the last column width.
    page->SetColumns(0);
    EXPECT_EQ(page->ColumnPositions()->Count(), 0);
    EXPECT_EQ(page->ColumnWidth(), 95);
    // A count no page could hold is refused (a damaged file must not make millions of texts).
    page->SetColumns(qorMaxPageColumns);
    EXPECT_EQ(page->ColumnPositions()->Count(), qorMaxPageColumns);
    // The refused count throws and leaves the column count at the maximum.
    EXPECT_THROW(page->SetColumns(qorMaxPageColumns + 1), Exception);
    EXPECT_EQ(page->Columns(), qorMaxPageColumns);
}

TEST_F(PageTest, ColumnPositionsAreWrittenInFileFormAndReadWithEitherSeparator) {
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = u',';
    FormatSettingsScope scope(comma);
    SetMargins(10, 10, 0, 0);
    page->SetColumns(4);
    // Positions are written with a period whatever the decimal separator: 190 / 4 = 47.5 per
    // column.
    EXPECT_EQ(page->ColumnPositions()->ToStringList(), QStringList({"0", "47.5", "95", "142.5"}));
    EXPECT_EQ(page->ColumnPosition(1), 47.5L);
    // "31,5" reads with the comma, "x" reads as 0, and an index past the list also gives 0.
    page->ColumnPositions()->SetText("0\n31,5\nx");
    EXPECT_EQ(page->ColumnPosition(1), 31.5L);
    EXPECT_EQ(page->ColumnPosition(2), 0);
    EXPECT_EQ(page->ColumnPosition(7), 0);
}

TEST_F(PageTest, PageCountBelowOneIsIgnored) {
    page->SetPageCount(3);
    page->SetPageCount(0);
    page->SetPageCount(-2);
    EXPECT_EQ(page->PageCount(), 3);
}

TEST_F(PageTest, AlignChildrenLaysBandsOverThePrintableArea) {
    // The printable area is 210 − 20 = 190 wide and 297 − 40 = 257 high, in millimetres.
    SetMargins(10, 10, 20, 20);
    page->SetColumns(2);
    auto* header = Construct<TqorPageHeader>(page);
    // The header keeps its offset of 5 and its width shrinks by the same amount.
    header->SetLeft(5);
    auto* master = Construct<TqorMasterData>(page);
    auto* vertical = Construct<TqorMasterData>(page);
    vertical->Vertical = true;
    // A vertical band keeps its top and stretches down the printable height from there.
    vertical->SetTop(40);
    auto* right = Construct<TqorShapeView>(master);
    right->SetWidth(30);
    right->SetAlign(baRight);

    page->AlignChildren();
    const long double printableWidth = 190 * qo01cm;
    EXPECT_EQ(header->Width(), printableWidth - 5);
    EXPECT_EQ(master->Width(), 95 * qo01cm);
    EXPECT_EQ(vertical->Height(), 257 * qo01cm - 40);
    // Each band aligns its own objects.
    EXPECT_EQ(right->Left(), 95 * qo01cm - 30);
    // The page is the whole paper again.
    EXPECT_EQ(page->Width(), 794);
    EXPECT_EQ(page->Height(), 1123);
    // Both master and vertical are data bands; the band found here is master.
    EXPECT_EQ(page->FindBand(TqorDataBand::StaticClass()), master);
    EXPECT_EQ(page->FindBand(TqorReportSummary::StaticClass()), nullptr);
}

QImage White(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST_F(PageTest, BackgroundCoversThePrintableAreaUnlessPrintedAndNotPrintable) {
    SetMargins(10, 10, 10, 10);
    page->SetColor(0xFFFF0000);
    page->Frame()->SetTyp({ftLeft, ftTop});
    // The page is drawn at half scale, so 10 mm of margin becomes about 18.9 pixels.
    const auto draw = [&] {
        QImage image = White(400, 600);
        TCanvas canvas(&image);
        page->Draw(&canvas, 0.5, 0.5, 0, 0);
        canvas.EndScene();
        return image;
    };
    QImage image = draw();
    // 10 mm at half scale is 18.9 pixels.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::red));
    // Half of 794 is 397, less the 18.9-pixel right margin, so x 390 lies outside the background.
    EXPECT_EQ(image.pixelColor(390, 100), QColor(Qt::white));

    // While printing, the background is still drawn as long as it is printable.
    page->SetIsPrinting(true);
    EXPECT_EQ(draw().pixelColor(100, 100), QColor(Qt::red));
    page->SetBackPicturePrintable(false);
    EXPECT_EQ(draw().pixelColor(100, 100), QColor(Qt::white));
    page->SetIsPrinting(false);
    // An invisible background is left out even when not printing.
    page->SetBackPictureVisible(false);
    EXPECT_EQ(draw().pixelColor(100, 100), QColor(Qt::white));
}

TEST_F(PageTest, SubreportAndItsPageKnowEachOther) {
    auto* band = Construct<TqorMasterData>(page);
    auto* subreport = Construct<TqorSubreport>(band);
    // A new subreport is not shown in the preview.
    EXPECT_FALSE(subreport->qoComponentStyle().Contains(csPreviewVisible));
    EXPECT_EQ(subreport->Frame()->Typ(), TqorFrameTypes({ftLeft, ftRight, ftTop, ftBottom}));
    EXPECT_EQ(subreport->Font()->Name(), "Tahoma");
    EXPECT_EQ(subreport->Font()->Size(), 8);
    EXPECT_FALSE(subreport->ParentFont());
    EXPECT_EQ(subreport->Color(), 0xFFC0C0C0u);

    auto* inner = Construct<TqorReportPage>(report.get());
    // SetPage links both ways: the inner page learns which subreport shows it.
    subreport->SetPage(inner);
    EXPECT_TRUE(inner->IsSubReport());
    EXPECT_EQ(inner->SubReport(), subreport);
    // Freeing the subreport clears the inner page's link.
    FreeObject(subreport);
    EXPECT_FALSE(inner->IsSubReport());

    subreport = Construct<TqorSubreport>(band);
    subreport->SetPage(inner);
    // Freeing the page clears the subreport's pointer to it.
    FreeObject(inner);
    EXPECT_EQ(subreport->Page(), nullptr);
}

} // namespace
