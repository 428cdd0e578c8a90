// Drawing prepared pages on images and printers, and what the mouse over a page does:
// cursors, hyperlinks to pages and anchors, click handlers and drill-down groups.
#include "platform/Canvas.h"
#include "test_output_support.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

class TPreviewDouble : public TPublished<TPreviewDouble, TqorCustomPreview> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TPreviewDouble"); }
    using TPublished::TPublished;
    void Init() override {}
    void Lock() override {}
    void Unlock() override {}
    void RefreshReport() override { ++Refreshes; }
    void InternalOnProgressStart(TqorReport*, TqorProgressType, int) override {}
    void InternalOnProgress(TqorReport*, TqorProgressType, int) override {}
    void InternalOnProgressStop(TqorReport*, TqorProgressType, int) override {}
    int PageNo() const override { return FPage; }
    void SetPageNo(int value) override { FPage = value; }
    void SetPosition(int pageN, int top) override {
        FPage = pageN;
        Top = top;
    }
    int Refreshes = 0;
    int Top = -1;

private:
    int FPage = 1;
};

// Differing pixels (any channel off by more than 48) per thousand.
int DifferingPerMille(const QImage& a, const QImage& b) {
    // Images of different sizes count as entirely different. For a 100 x 100 image with 30 pixels
    // off, the result is 30 * 1000 / 10000 = 3.
    if (a.size() != b.size()) return 1000;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
                std::abs(qBlue(p) - qBlue(q)) > 48)
                ++differing;
        }
    // The 64-bit product keeps large images from overflowing int.
    return int(int64_t(differing) * 1000 / (int64_t(x.width()) * x.height()));
}

class DrawPageTest : public OutputTest {
protected:
    void TearDown() override {
        // The preview is detached before it is destroyed, so the report keeps no pointer to a
        // freed preview.
        if (report) report->SetPreview(nullptr);
        preview.reset();
        OutputTest::TearDown();
    }
    // A page of 60 x 40 mm with 5 mm margins.
    TqorReportPage* SmallPage() {
        TqorReportPage* page = AddReportPage();
        page->SetPaperWidth(60);
        page->SetPaperHeight(40);
        // Pointers to member functions set all four margins to 5 in one loop.
        for (auto set : {&TqorReportPage::SetLeftMargin, &TqorReportPage::SetTopMargin,
                         &TqorReportPage::SetRightMargin, &TqorReportPage::SetBottomMargin})
            (page->*set)(5);
        return page;
    }
    TPreviewDouble* AttachPreview() {
        preview.reset(Construct<TPreviewDouble>(nullptr));
        report->SetPreview(preview.get());
        return preview.get();
    }
    TCursor Over(int x, int y, bool click = false, TMouseButton button = mbLeft, int index = 0) {
        TCursor cursor = crDefault;
        // Reports a hover, or a click when `click` is set, over page `index`. It returns the
        // cursor ObjectOver chose, or crDefault if it chose none.
        Pages()->ObjectOver(index, x, y, button, {}, 1, 0, 0, click, cursor, false);
        return cursor;
    }

    TObjectPtr<TPreviewDouble> preview;
};

TEST_F(DrawPageTest, APageLooksAsItsGoldenPicture) {
    TqorReportPage* page = SmallPage();
    TqorMasterData* band = AddBand(page, 10, 60);
    TqorMemoView* memo = AddMemo(band, 10, QString());
    memo->SetBounds(10, 5, 120, 30);
    memo->SetColor(0xFFFFE080);
    memo->Frame()->SetTyp({ftLeft, ftTop, ftRight, ftBottom});
    memo->Font()->SetName(QStringLiteral("Liberation Sans"));
    memo->Font()->SetSize(14);
    auto* line = Construct<TqorLineView>(band);
    line->CreateUniqueName();
    line->SetBounds(10, 45, 180, 0);
    line->Frame()->SetWidth(3);
    BeginPreparation();
    Pages()->AddPage(page);
    PlaceBand(band, 10, {QStringLiteral("Total 42")});
    Pages()->Finish();

    // The image is the page's size at scale 1, so DrawPage at offset 0 fills it exactly.
    QImage image(RoundToInt(60 * qo01cm), RoundToInt(40 * qo01cm), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        TCanvas canvas(&image);
        Pages()->DrawPage(0, &canvas, 1, 1, 0, 0);
        canvas.EndScene();
    }
    const QString golden = qortest::dataPath(QStringLiteral("engine/drawpage.png"));
    // When the golden is updated, the comparison below is against the image just saved.
    if (qEnvironmentVariableIsSet("QOR_UPDATE_GOLDEN")) image.save(golden);
    const QImage expected(golden);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    // Up to 5 pixels in a thousand may differ, which leaves room for small differences in font
    // rendering.
    EXPECT_LE(DifferingPerMille(image, expected), 5);
    // Outside the page's drawing nothing changed; the line is where the margins put it.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    // The point is inside the margin, below the band top of 10 and the line top of 45, and 100
    // into the 180-wide line; it must be black.
    EXPECT_EQ(qGray(image.pixel(RoundToInt(5 * qo01cm + 100), RoundToInt(5 * qo01cm + 10 + 45))), 0);
}

TEST_F(DrawPageTest, MirroredMarginsNotPrintableObjectsAndTheTotalPageCount) {
    TqorReportPage* page = AddPaperPage(9);
    page->SetLeftMargin(10);
    page->SetRightMargin(20);
    // Mirrored margins swap left and right on the second page, so its drawing starts at 20 instead
    // of 10.
    page->SetMirrorMargins(true);
    auto* memo = ObjectAs<TqorMemoView>(page->Objects().first()->Objects().first());
    auto* hidden = Construct<TRecordingMemo>(memo->Parent());
    hidden->CreateUniqueName();
    hidden->SetPrintable(false);
    // Two pages of the same template, so each page's memo sees a total of 2.
    Prepare({page, page});

    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&image);
    for (int index : {0, 1}) {
        OutputLog().clear();
        Pages()->DrawPage(index, &canvas, 1, 1, 0, 0);
        const QString left = QString::number(double((index == 0 ? 10 : 20) * qo01cm), 'g', 6);
        // On a screen canvas the object that is not printable is drawn as well, giving two log
        // entries per page.
        EXPECT_EQ(OutputLog().size(), 2);
        EXPECT_TRUE(OutputLog().first().endsWith(" at " + left + ",0")) << OutputLog().first().toStdString();
        // The margins are back as they were.
        EXPECT_EQ(Pages()->GetPage(index)->LeftMargin(), 10);
        EXPECT_EQ(ObjectAs<TqorCustomMemoView>(Pages()->GetPage(index)->AllObjects()[1])->TotalPages, 2);
    }
    canvas.EndScene();

    // On a printer the object that is not printable stays out.
    QTemporaryDir dir;
    // The printer writes a PDF into the temporary directory, which is removed with it.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    TCanvas printerCanvas(&printer);
    OutputLog().clear();
    Pages()->DrawPage(0, &printerCanvas, 1, 1, 0, 0);
    printerCanvas.EndScene();
    EXPECT_EQ(OutputLog().size(), 1);
    // The page's printing state is back to false after drawing.
    EXPECT_FALSE(Pages()->GetPage(0)->IsPrinting());

    // Nothing for pages that are not there, or without a canvas.
    OutputLog().clear();
    // With two pages, index 2 and -1 are out of range, and a null canvas draws nothing.
    Pages()->DrawPage(2, &canvas, 1, 1, 0, 0);
    Pages()->DrawPage(-1, &canvas, 1, 1, 0, 0);
    Pages()->DrawPage(0, nullptr, 1, 1, 0, 0);
    EXPECT_TRUE(OutputLog().isEmpty());
}

TEST_F(DrawPageTest, LinksCursorsAndTheObjectOnTop) {
    TqorReportPage* page = SmallPage();
    page->SetMirrorMargins(true);
    page->SetRightMargin(15);
    TqorMasterData* band = AddBand(page, 0, 60);
    TqorMemoView* toPage = AddMemo(band, 0, QStringLiteral("to page 3"));
    toPage->SetURL(QStringLiteral("@3"));
    TqorMemoView* toAnchor = AddMemo(band, 100, QStringLiteral("to anchor"));
    toAnchor->SetURL(QStringLiteral("#Summary"));
    toAnchor->SetCursor(crHelp);
    TqorMemoView* noNumber = AddMemo(band, 0, QStringLiteral("bad link"));
    noNumber->SetTop(30);
    noNumber->SetURL(QStringLiteral("@next"));
    // Overlaps the anchor link's right half and comes later: it is on top.
    TqorMemoView* onTop = AddMemo(band, 150, QStringLiteral("on top"));
    BeginPreparation();
    for (int i = 0; i < 4; ++i) {
        // apAdd makes each AddPage start a new page. CurY is set to 120 before the anchor, so
        // "Summary" lands on page 3 at top 120.
        Pages()->AddPageAction = apAdd;
        Pages()->AddPage(page);
        PlaceBand(band, 0);
        Engine()->CurY = 120;
        if (i == 2) Pages()->AddAnchor(QStringLiteral("Summary"));
    }
    Pages()->Finish();
    TPreviewDouble* view = AttachPreview();
    TqorView* overObject = nullptr;
    report->OnMouseOverObject = [&](TqorView* v) { overObject = v; };
    int clicks = 0;
    report->OnClickObject = [&](TqorView*, TMouseButton, TShiftState, bool&) { ++clicks; };

    // The 5 mm margin in pixels; object positions are counted from it.
    const int left = RoundToInt(5 * qo01cm);
    // Moving over a page link: the hand, no jump.
    EXPECT_EQ(Over(left + 10, left + 5), crHandPoint);
    EXPECT_EQ(overObject->Name(), toPage->Name());
    EXPECT_EQ(view->PageNo(), 1);
    // The click runs OnClickObject and also follows the "@3" link.
    EXPECT_EQ(Over(left + 10, left + 5, true), crHandPoint);
    EXPECT_EQ(view->PageNo(), 3);
    EXPECT_EQ(clicks, 1);
    // An anchor link keeps its own cursor and goes to the anchor's page and top.
    EXPECT_EQ(Over(left + 110, left + 5, true), crHelp);
    EXPECT_EQ(view->PageNo(), 3);
    EXPECT_EQ(view->Top, 120);
    // "@" without a number goes nowhere, and is no error.
    view->SetPageNo(1);
    // A point 35 pixels down hits noNumber, placed at top 30.
    EXPECT_EQ(Over(left + 10, left + 35, true), crHandPoint);
    EXPECT_EQ(view->PageNo(), 1);
    // Where two overlap, the later one reacts.
    EXPECT_EQ(Over(left + 160, left + 5), crDefault);
    EXPECT_EQ(overObject->Name(), onTop->Name());
    // On page 2 the right margin is on the left.
    const int mirrored = RoundToInt(15 * qo01cm);
    EXPECT_EQ(Over(mirrored + 1, left + 5, false, mbLeft, 1), crHandPoint);
    // On page 2 the objects start after the 15 mm margin, so a point just past 5 mm is still in
    // the margin.
    EXPECT_EQ(Over(left + 1, left + 5, false, mbLeft, 1), crDefault);
    // Nothing outside the pages, or while the engine runs.
    EXPECT_EQ(Over(left + 10, left + 5, false, mbLeft, 4), crDefault);
    Engine()->Running = true;
    EXPECT_EQ(Over(left + 10, left + 5), crDefault);
    Engine()->Running = false;
}

TEST_F(DrawPageTest, ClicksInDrillDownGroupsToggleThem) {
    TqorReportPage* page = SmallPage();
    auto* group = AddBand<TqorGroupHeader>(page, 0, 40);
    group->DrillDown = true;
    group->DrillName = QStringLiteral("g1");
    AddMemo(group, 0, QStringLiteral("inside"));
    BeginPreparation();
    Pages()->AddPage(page);
    PlaceBand(group, 0);
    Pages()->Finish();
    TPreviewDouble* view = AttachPreview();
    int clicks = 0;
    report->OnClickObject = [&](TqorView*, TMouseButton, TShiftState, bool&) { ++clicks; };

    const int left = RoundToInt(5 * qo01cm);
    // The right button shows the hand and toggles nothing.
    EXPECT_EQ(Over(left + 10, left + 5, true, mbRight), crHandPoint);
    EXPECT_EQ(report->DrillState()->Count(), 0);
    // A click on the object inside toggles the group instead of running the object's handler.
    EXPECT_EQ(Over(left + 10, left + 5, true), crHandPoint);
    EXPECT_EQ(report->DrillState()->Text().trimmed(), u"g1");
    EXPECT_EQ(view->Refreshes, 1);
    // The band itself outside the object, once more: toggled back.
    EXPECT_EQ(Over(left + 150, left + 30, true), crHandPoint);
    EXPECT_EQ(report->DrillState()->Count(), 0);
    EXPECT_EQ(view->Refreshes, 2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(DrawPageTest, AClickHandlerThatChangesThePageWritesItBack) {
    TqorReportPage* page = SmallPage();
    TqorMasterData* band = AddBand(page, 0, 40);
    AddMemo(band, 0, QStringLiteral("before"));
    BeginPreparation();
    Pages()->AddPage(page);
    PlaceBand(band, 0);
    Pages()->Finish();
    AttachPreview();
    // The handler changes the memo and sets `modified`. The page in the store then shows the new
    // text.
    report->OnClickObject = [&](TqorView* v, TMouseButton, TShiftState, bool& modified) {
        ObjectAs<TqorMemoView>(v)->SetText(QStringLiteral("after"));
        modified = true;
    };
    const int left = RoundToInt(5 * qo01cm);
    Over(left + 10, left + 5, true);
    EXPECT_EQ(TextsOf(Pages()->GetPage(0)), QStringList({"after"}));
}

} // namespace
