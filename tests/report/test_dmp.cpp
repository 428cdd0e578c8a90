// Dot-matrix objects: snapping to the character grid, fonts and styles, printer codes, text cut
// to the cells, the page's paper and registration.
#include "test_report_doubles.h"

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "report/qorDMPClass.h"
#include "report/qorDsgnIntf.h"

#include <QImage>

namespace {

// Each test installs a fresh printer collection, cleared again in TearDown, and places its objects
// on a master-data band of a new dot-matrix page.
class DMPTest : public ReportObjectTest {
protected:
    void SetUp() override {
        ReportObjectTest::SetUp();
        qorSetPrinters(Construct<TqorCustomPrinters>());
        page = Construct<TqorDMPPage>(report.get());
        band = Construct<TqorMasterData>(page);
    }
    void TearDown() override { qorSetPrinters(nullptr); }
    TqorDMPPage* page = nullptr;
    TqorMasterData* band = nullptr;
};

// Names one of the four bounds, so the snapping table can drive any edge through SetEdge and read
// it back through Edge.
enum TEdge { eLeft, eTop, eWidth, eHeight };

// Calls the matching setter; snapping happens inside each setter, not here.
void SetEdge(TqorComponent* c, TEdge edge, long double value) {
    switch (edge) {
    case eLeft:
        return c->SetLeft(value);
    case eTop:
        return c->SetTop(value);
    case eWidth:
        return c->SetWidth(value);
    case eHeight:
        return c->SetHeight(value);
    }
}

// The final return 0 covers a value outside the four enumerators.
long double Edge(const TqorComponent* c, TEdge edge) {
    switch (edge) {
    case eLeft:
        return c->Left();
    case eTop:
        return c->Top();
    case eWidth:
        return c->Width();
    case eHeight:
        return c->Height();
    }
    return 0;
}

TEST_F(DMPTest, ObjectsSnapToTheCharacterGrid) {
    auto* text = Construct<TqorDMPMemoView>(band);
    auto* line = Construct<TqorDMPLineView>(band);
    auto* command = Construct<TqorDMPCommand>(band);
    const struct {
        TqorView* Object;
        TqorAlign Align;
        TEdge Edge;
        long double Set, Expected;
    } cases[] = {
        // Text fills whole cells; a right-aligned left edge rounds down.
        {text, baNone, eLeft, 10, 9.6L},
        {text, baRight, eLeft, 19, 9.6L},
        {text, baNone, eTop, 26, 34},
        {text, baNone, eWidth, 50, 48},
        {text, baNone, eHeight, 30, 34},
        // Lines run through the middle of the cells.
        {line, baNone, eTop, 20, 25.5L},
        {line, baNone, eTop, 25.5L, 25.5L},
        {line, baNone, eLeft, -5, -4.8L},
        {line, baNone, eLeft, -15, -14.4L},
        {line, baNone, eLeft, 10, 14.4L},
        {line, baRight, eLeft, 10, 4.8L},
        {line, baNone, eWidth, 15, 19.2L},
        {line, baWidth, eWidth, 15, 9.6L},
        {line, baNone, eHeight, 13, 13},
        // Commands snap their position only.
        {command, baNone, eLeft, 10, 9.6L},
        {command, baNone, eTop, 9, 17},
        {command, baNone, eWidth, 13, 13},
    };
    // Cells here are 9.6 wide and 17 high. For example, a text top of 26 is 1.53 lines and rounds
    // to 2 lines, 34. A right-aligned text left of 19 is 1.98 columns and drops to 1 column, 9.6.
    // A line left of 10 moves to the nearest cell middle, 9.6 + 4.8 = 14.4, but rounds down to 4.8
    // when right-aligned.
    for (const auto& c : cases) {
        c.Object->SetAlign(c.Align);
        SetEdge(c.Object, c.Edge, c.Set);
        EXPECT_NEAR(double(Edge(c.Object, c.Edge)), double(c.Expected), 1e-12)
            << c.Object->ClassName().toStdString() << " edge " << c.Edge << " := " << double(c.Set);
    }
    text->SetAlign(baNone);
    // SetBoundsDirect stores the bounds without snapping, so left 1 and height 4 stay as given.
    text->SetBoundsDirect(1, 2, 3, 4);
    EXPECT_EQ(text->Left(), 1);
    EXPECT_EQ(text->Height(), 4);
}

TEST_F(DMPTest, FontStylesShowBoldItalicUnderlineAndTravelAsBits) {
    auto* text = Construct<TqorDMPMemoView>(band);
    EXPECT_EQ(text->Font()->Name(), "Courier New");
    EXPECT_EQ(text->Font()->Size(), 12);
    EXPECT_EQ(text->GapX(), 0);
    EXPECT_EQ(text->LineSpacing(), 1);
    TObjectPtr<TqorDMPMemoView> original(Construct<TqorDMPMemoView>());
    // A new memo's default style differs from nothing, so Diff leaves FontStyle out.
    EXPECT_FALSE(text->Diff(original.get()).contains("FontStyle"));

    // Setting FontStyle stops following the page, and only bold shows in the font style; condensed
    // has no font counterpart. Diff writes the whole set as a single number.
    text->SetFontStyle({fsxBold, fsxCondensed});
    EXPECT_FALSE(text->ParentFont());
    EXPECT_EQ(text->Font()->Name(), "Courier New");
    EXPECT_EQ(text->Font()->Style(), TFontStyles({fsBold}));
    EXPECT_TRUE(text->Diff(original.get()).endsWith(" FontStyle=\"33\""));

    auto* line = Construct<TqorDMPLineView>(band);
    TObjectPtr<TqorDMPLineView> lineOriginal(Construct<TqorDMPLineView>());
    // A line takes a style the same way and also stops following the page.
    line->SetFontStyle({fsxUnderline, fsx15cpi});
    EXPECT_FALSE(line->ParentFont());
    EXPECT_TRUE(line->Diff(lineOriginal.get()).endsWith(" FontStyle=\"260\""));
}

TEST_F(DMPTest, ObjectsFollowingThePageTakeItsStyleAndKeepFollowing) {
    auto* follower = Construct<TqorDMPMemoView>(band);
    auto* own = Construct<TqorDMPMemoView>(band);
    auto* line = Construct<TqorDMPLineView>(band);
    own->SetFontStyle({fsxItalic});
    // Setting the page's style passes it to the objects that follow the page, the memo and the
    // line, and they keep following. `own` keeps its italic.
    page->SetFontStyle({fsxBold});
    EXPECT_EQ(page->Font()->Style(), TFontStyles({fsBold}));
    EXPECT_EQ(follower->FontStyle(), TqorDMPFontStyles({fsxBold}));
    EXPECT_TRUE(follower->ParentFont());
    EXPECT_EQ(follower->Font()->Style(), TFontStyles({fsBold}));
    EXPECT_EQ(follower->Font()->Name(), "Courier New");
    EXPECT_EQ(line->FontStyle(), TqorDMPFontStyles({fsxBold}));
    EXPECT_EQ(own->FontStyle(), TqorDMPFontStyles({fsxItalic}));

    page->SetFontStyle({fsxUnderline});
    EXPECT_EQ(follower->FontStyle(), TqorDMPFontStyles({fsxUnderline}));
    EXPECT_EQ(follower->Font()->Style(), TFontStyles({fsUnderline}));
    EXPECT_EQ(line->FontStyle(), TqorDMPFontStyles({fsxUnderline}));
    EXPECT_EQ(own->FontStyle(), TqorDMPFontStyles({fsxItalic}));

    // Turning ParentFont back on takes the page's current style at once.
    own->SetParentFont(true);
    EXPECT_EQ(own->FontStyle(), TqorDMPFontStyles({fsxUnderline}));
    EXPECT_TRUE(own->ParentFont());
}

TEST_F(DMPTest, CommandCodesBecomeCharacters) {
    auto* command = Construct<TqorDMPCommand>(band);
    const struct {
        const char* Command;
        QString Chars;
    } cases[] = {
        {"#27#64", QStringLiteral(u"\x1b@")},
        {"1B40", QStringLiteral(u"\x1b@")},
        {"1b4", QStringLiteral(u"\x1b")},
        {"#7", QStringLiteral(u"\a")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        command->SetCommand(c.Command);
        EXPECT_EQ(command->ToChr(), c.Chars) << c.Command;
    }
    // Each of these throws EConvertError: a non-digit after #, an empty code between two #, a
    // non-hex digit, and a code too large for one character.
    for (const char* bad : {"#27#x", "#27##64", "1G", "#70000"}) {
        command->SetCommand(bad);
        EXPECT_THROW(command->ToChr(), EConvertError) << bad;
    }
    TObjectPtr<TqorDMPCommand> original(Construct<TqorDMPCommand>());
    // Diff writes < and " in the command as numeric character references.
    command->SetCommand("#27<\"");
    EXPECT_TRUE(command->Diff(original.get()).endsWith(" Command=\"#27&#60;&#34;\""));
}

TEST_F(DMPTest, TextCutToItsCells) {
    auto* text = Construct<TqorDMPMemoView>(band);
    // A width of 48 is five columns and a height of 34 is two lines, so only "abcde" of the first
    // line and "x" remain, each followed by a line break. The third line, "y", is dropped.
    text->SetBounds(0, 0, 48, 34);
    text->SetText("abcdefgh\r\nx\r\ny");
    EXPECT_EQ(text->GetoutBoundText(), "abcde\r\nx\r\n");
    // At zero height no line fits, so the cut text is empty.
    text->SetHeight(0);
    EXPECT_EQ(text->GetoutBoundText(), "");
}

TEST_F(DMPTest, MeasuredTextTakesWholeLinesAndColumns) {
    auto* text = Construct<TqorDMPMemoView>(band);
    // Ten columns by one line. Three lines of text need more height, so CalcHeight must return a
    // whole multiple of 17 above one line, and CalcWidth a whole number of columns.
    text->SetBounds(0, 0, 96, 17);
    text->SetText("one\r\ntwo\r\nthree");
    const long double height = text->CalcHeight();
    EXPECT_GT(height, 17);
    EXPECT_NEAR(double(std::remainder(height, 17.0L)), 0, 1e-9);
    const long double width = text->CalcWidth();
    EXPECT_GT(width, 0);
    EXPECT_NEAR(double(width / qo1CharX), std::round(double(width / qo1CharX)), 1e-9);
}

TEST_F(DMPTest, FrameRunsHalfACellOutsideTheText) {
    auto* text = Construct<TqorDMPMemoView>(band);
    text->SetBounds(96, 34, 96, 34);
    text->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    // Starts from a white image; `dark` treats any pixel below grey 160 as frame ink.
    QImage image(300, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    text->Draw(&canvas, 1, 1, 0, 0);
    canvas.EndScene();
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    // The left side at 96 - 4.8, the top at 34 - 8.5; nothing at the text's own edges.
    EXPECT_TRUE(dark(91, 50) || dark(90, 50));
    EXPECT_TRUE(dark(150, 25) || dark(150, 26));
    EXPECT_FALSE(dark(96, 50));
    EXPECT_FALSE(dark(150, 34));
    // The text keeps its own box.
    EXPECT_EQ(text->X(), 96);
    EXPECT_EQ(text->Y1(), 68);
}

TEST_F(DMPTest, PagePaperIsWholeColumnsAndLines) {
    EXPECT_EQ(page->Font()->Name(), "Courier New");
    page->SetDefaults();
    // trunc(210 x 3.77953 / 9.6) = 82 columns, trunc(297 x 3.77953 / 17) = 66 lines.
    EXPECT_NEAR(double(page->PaperWidth() * qo01cm / qo1CharX), 82, 1e-9);
    EXPECT_NEAR(double(page->PaperHeight() * qo01cm / qo1CharY), 66, 1e-9);
    // The default margins are one column on the left and one line at the bottom.
    EXPECT_NEAR(double(page->LeftMargin() * qo01cm), 9.6, 1e-9);
    EXPECT_NEAR(double(page->BottomMargin() * qo01cm), 17, 1e-9);
    EXPECT_EQ(page->Width(), 787);
    EXPECT_EQ(page->Height(), 1122);

    // Setting paper rounds to the nearest column or line: A4 is 83 columns here.
    page->SetPaperSize(9);
    EXPECT_NEAR(double(page->PaperWidth() * qo01cm / qo1CharX), 83, 1e-9);
    EXPECT_NEAR(double(page->PaperHeight() * qo01cm / qo1CharY), 66, 1e-9);
    // 100 × 3.77953 / 9.6 = 39.4, which rounds to 39 columns, and a custom width switches
    // PaperSize to 256.
    page->SetPaperWidth(100);
    EXPECT_NEAR(double(page->PaperWidth() * qo01cm / qo1CharX), 39, 1e-9);
    EXPECT_EQ(page->PaperSize(), 256);
    TObjectPtr<TqorDMPPage> fresh(Construct<TqorDMPPage>());
    // A new page already has the rounded A4 width of 83 columns.
    EXPECT_NEAR(double(fresh->PaperWidth() * qo01cm / qo1CharX), 83, 1e-9);
}

// A template whose page or objects carry a font of their own: the dot-matrix font is fixed, so
// the first save writes what every later load and save gives again. The same holds for a line
// read without a position.
TEST_F(DMPTest, FixedFontsSettleOnLoadAndSave) {
    // `save` writes the whole report to bytes. `load` reads them back in silent mode and expects
    // no logged errors.
    const auto save = [&] {
        TMemoryStream stream;
        report->SaveToStream(stream);
        return stream.Bytes().toStdString();
    };
    const auto load = [&](const std::string& text) {
        report->EngineOptions()->SetNewSilentMode(simSilent);
        TBytesStream stream(QByteArray::fromStdString(text));
        report->LoadFromStream(stream);
        EXPECT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    };
    const struct {
        const char* Page;    // attributes of the page
        const char* Objects; // its band's objects
        TFontStyles PageFont;
    } cases[] = {
        {R"(Font.Name="Arial")", "", {}},
        {R"(Font.Size="20" Font.Style="3" FontStyle="4")", "", {fsUnderline}},
        {R"(FontStyle="1" Font.Name="Arial")", "", {fsBold}},
        {"", R"(<TqorDMPMemoView Name="M1" Font.Name="Arial" Text="x"/>)", {}},
        {"", R"(<TqorDMPMemoView Name="M1" Font.Name="Arial" ParentFont="False" FontStyle="2"/>)", {}},
        {R"(FontStyle="1")", R"(<TqorDMPMemoView Name="M1" ParentFont="True" Font.Size="7"/>)", {fsBold}},
        {"", R"(<TqorDMPLineView Name="L1" Font.Name="Arial" ParentFont="False" FontStyle="1"/>)", {}},
        {"", R"(<TqorDMPCommand Name="C1" Font.Name="Arial" Command="#27"/>)", {}},
    };
    // Each template is loaded and saved once. The page font must then be Courier New 12 with a
    // style coming only from FontStyle: for example, Font.Style="3" with FontStyle="4" leaves only
    // underline. Reloading that save and saving again must give the same bytes twice.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Page) + " " + c.Objects);
        load(QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><TqorReport>)"
                            R"(<TqorDMPPage Name="Page1" %1><TqorMasterData Name="MasterData1">%2)"
                            R"(</TqorMasterData></TqorDMPPage></TqorReport>)")
                 .arg(c.Page, c.Objects)
                 .toStdString());
        const std::string first = save();
        auto* page = ObjectAs<TqorDMPPage>(report->FindObject("Page1"));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->Font()->Name().toStdString(), "Courier New");
        EXPECT_EQ(page->Font()->Size(), 12);
        EXPECT_EQ(page->Font()->Style(), c.PageFont);
        // Memo views, and objects that follow the page, must use Courier New even when the
        // template named another font.
        for (TqorComponent* object : page->AllObjects())
            if (object->ParentFont() || ObjectAs<TqorDMPMemoView>(object)) {
                EXPECT_EQ(object->Font()->Name().toStdString(), "Courier New")
                    << object->Name().toStdString();
            }
        load(first);
        const std::string second = save();
        EXPECT_EQ(second, first);
        load(second);
        EXPECT_EQ(save(), first);
    }
}

TEST_F(DMPTest, ObjectsAreRegisteredInTheDotMatrixCategory) {
    // Start-up registered them; registering again changes nothing.
    qorDMPClassInitialize();
    TqorObjectCollection* objects = qorObjects();
    const struct {
        const TClass* Class;
        int Image;
    } expected[] = {{TqorDMPMemoView::StaticClass(), 2},
                    {TqorDMPLineView::StaticClass(), 5},
                    {TqorDMPCommand::StaticClass(), 21}};
    // Scans every registered object item for the class, keeping the last match, then checks its
    // button image and that its only category is the dot-matrix one.
    for (const auto& e : expected) {
        const TqorObjectItem* found = nullptr;
        for (int i = 0; i < objects->Count(); ++i)
            if (objects->Items(i)->ClassRef == e.Class) found = objects->Items(i);
        ASSERT_TRUE(found) << e.Class->ClassName().toStdString();
        EXPECT_EQ(found->ButtonImageIndex, e.Image);
        EXPECT_EQ(found->Category, TqorObjectCategories({ctDMP}));
    }
    // The page class is also registered under its class name.
    EXPECT_EQ(GetClass(u"TqorDMPPage"), TqorDMPPage::StaticClass());
}

} // namespace
