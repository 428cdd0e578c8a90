// Cross-tab styles: the built-in sheet as it reads, converted from the older colour form;
// dressing template memos from a style and capturing a style from them; the sheet file with
// its fall-back to the built-in sheet.
#include "objects/qorCross.h"
#include "objects/qorCross_styles.h"
#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "report/qorClass.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The four frame sides that every built-in item, and every memo dressed from one, is expected to
// draw.
const TqorFrameTypes AllSides{ftLeft, ftRight, ftTop, ftBottom};

// A cross-tab with the given row and column levels; its template memos right-aligned and
// told apart by their texts.
class Templates {
public:
    // The levels are set first so the memo lists reach their final size. Then each memo of kinds 0
    // to 6 gets the text "kind/index" and right alignment. For example, the fourth memo of kind 0
    // reads "0/3". Styles are expected to leave both text and alignment alone, so the tests can
    // tell memos apart and notice if a style touches them.
    Templates(int rowLevels, int columnLevels) : FCross(Construct<TqorCrossView>()) {
        FCross->SetRowLevels(rowLevels);
        FCross->SetColumnLevels(columnLevels);
        for (int kind = 0; kind < 7; ++kind) {
            int i = 0;
            for (TqorCustomMemoView* memo : List(static_cast<TqorCrossMemoKind>(kind))) {
                memo->SetText(QStringLiteral("%1/%2").arg(kind).arg(i++));
                memo->SetHAlign(haRight);
            }
        }
    }
    // Both operators reach the view owned by FCross, so a Templates object is used like a pointer
    // to the cross-tab.
    TqorCrossView* operator->() const { return FCross.get(); }
    TqorCrossView& operator*() const { return *FCross; }
    // The view's own memo list for one kind; the constructor and the tests walk it kind by kind.
    const TqorCrossMemoList& List(TqorCrossMemoKind kind) const { return FCross->MemoList(kind); }

private:
    TObjectPtr<TqorCrossView> FCross;
};

// The sheet is read from a path under a folder that does not exist, so the loader falls back to
// the built-in sheet. Being static and loaded only while empty, it is read once and shared by
// every test that calls this.
TqorStyleSheet& BuiltIn() {
    static TqorStyleSheet sheet;
    if (sheet.Count() == 0) qorLoadCrossStyleSheet(sheet, qorCrossStylesPath(QStringLiteral("/nonexistent")));
    return sheet;
}

// Colour, font colour, frame colour and whether the font is bold: what the styles set.
struct TLook {
    TAlphaColor Color, FontColor, FrameColor;
    bool Bold;
    // The defaulted comparison lets EXPECT_EQ compare two looks member by member.
    bool operator==(const TLook&) const = default;
};

// Reads the same four values from a style item as the overload below reads from a memo, so a
// memo's look can be checked against the item it was dressed from.
TLook LookOf(const TqorStyleItem* item) {
    return {item->Color(), item->Font()->Color(), item->Frame()->Color(),
            item->Font()->Style().Contains(fsBold)};
}
TLook LookOf(const TqorCustomMemoView* memo) {
    return {memo->Color(), memo->Font()->Color(), memo->Frame()->Color(),
            memo->Font()->Style().Contains(fsBold)};
}

// GoogleTest finds this overload by argument lookup and uses it to print a TLook in a failure
// message, with the colours in hex.
void PrintTo(const TLook& look, std::ostream* os) {
    *os << std::hex << look.Color << " font " << look.FontColor << " frame " << look.FrameColor
        << (look.Bold ? " bold" : "");
}

TEST(CrossStyles, OlderColoursTurnIntoOpaqueColoursWithRedAndBlueExchanged) {
    // Each row pairs an older value with the colour it must become; the only row expected to give
    // 0 is the one that does not come out opaque.
    const struct {
        uint32_t Older;
        TAlphaColor Now;
    } cases[] = {
        {0, 0xFF000000}, {16777215, 0xFFFFFFFF},   {4643583, 0xFFFFDA46},    {16629143, 0xFF97BDFD},
        {0x1FFFFFFF, 0}, {0x00123456, 0xFF563412}, {0xFF000000, 0xFF000000}, // a top byte of its own is
                                                                             // dropped
    };
    // Worked case: 4643583 is 0x46DAFF. Exchanging its low and high bytes gives 0xFFDA46, and a
    // full alpha byte makes 0xFFFFDA46.
    for (const auto& c : cases)
        EXPECT_EQ(qorColorFromOlderForm(c.Older), c.Now) << std::hex << c.Older;
}

TEST(CrossStyles, TheBuiltInSheetReadsAsTenOpaqueStyles) {
    // The size of the raw built-in data is pinned, so any change to that data shows up here as
    // well as in the checks below.
    EXPECT_EQ(qorCrossBuiltInStyles().size(), 9772);
    const TqorStyleSheet& sheet = BuiltIn();
    TStringList names;
    sheet.GetList(&names);
    // Names come back in sheet order, each followed by a CR LF, the last one included: ten names
    // in all.
    EXPECT_EQ(names.Text(),
              "White\r\nGray\r\nOrange\r\nGreen\r\nGreen and Orange\r\nBlue\r\nBlue and White\r\n"
              "Gray and Orange\r\nBlue and Orange\r\nOrange and White\r\n");
    for (int i = 0; i < sheet.Count(); ++i) {
        // The ASSERT ends the test before Items(j) could index past the end of a style that has
        // fewer items.
        ASSERT_EQ(sheet.Items(i)->Count(), 9) << i;
        for (int j = 0; j < 9; ++j) {
            const TqorStyleItem* item = sheet.Items(i)->Items(j);
            EXPECT_EQ(item->Font()->Name(), "Arial");
            EXPECT_EQ(item->Font()->Size(), 10);
            EXPECT_EQ(item->Frame()->Typ(), AllSides);
            EXPECT_EQ(item->Frame()->Width(), 1);
        }
    }
    const struct {
        const char* Style;
        const char* Item;
        TLook Look;
    } cases[] = {
        // "White" names no frame colour: its frames stay opaque black.
        {"White", "cell", {0xFFFFFFFF, 0xFF000000, 0xFF000000, false}},
        {"White", "rowtotal", {0xFFFFFFFF, 0xFF000000, 0xFF000000, true}},
        {"Gray", "corner", {0xFFD8D8D8, 0xFF000000, 0xFFFFFFFF, false}},
        {"Orange", "column", {0xFFFFDA46, 0xFF000000, 0xFFFFFFFF, false}},
        {"Green", "cell", {0xFF9ED200, 0xFF000000, 0xFFFFFFFF, false}},
        // The older "none" cell colour leaves the cells unfilled.
        {"Blue and White", "cell", {0, 0xFF000000, 0xFFD8D8D8, false}},
        {"Gray and Orange", "colgrand", {0xFF808080, 0xFFFFFFFF, 0xFFFFFFFF, true}},
        {"Gray and Orange", "cell", {0xFFFFCC00, 0xFF000000, 0xFFFFFFFF, false}},
        {"Orange and White", "cellheader", {0xFFFFCF6A, 0xFF000000, 0xFFFFFFFF, false}},
    };
    // Each case looks up its style and item by name; the ASSERTs stop the case before a missing
    // style or item is dereferenced.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Style) + "/" + c.Item);
        const TqorStyles* style = sheet.Find(QLatin1String(c.Style));
        ASSERT_NE(style, nullptr);
        ASSERT_NE(style->Find(QLatin1String(c.Item)), nullptr);
        EXPECT_EQ(LookOf(style->Find(QLatin1String(c.Item))), c.Look);
    }
    // Besides the lookups by name, item positions are fixed: index 3 of this style holds
    // "coltotal".
    EXPECT_EQ(sheet.Find(QStringLiteral("Gray and Orange"))->Items(3)->Name(), "coltotal");
}

TEST(CrossStyles, ApplyingDressesEachKindFromItsItem) {
    using K = TqorCrossMemoKind;
    Templates cross(2, 2);
    const TqorStyles& white = *BuiltIn().Find(QStringLiteral("White"));
    const TqorStyles& gray = *BuiltIn().Find(QStringLiteral("Gray and Orange"));
    // The result must equal a single application of White. This shows that a style replaces every
    // value an earlier style set, and that a repeat changes nothing.
    cross->ApplyStyle(gray);
    cross->ApplyStyle(white);
    cross->ApplyStyle(white);
    for (int kind = 0; kind < 7; ++kind)
        for (TqorCustomMemoView* memo : cross.List(static_cast<K>(kind))) {
            SCOPED_TRACE(memo->Text().toStdString());
            // Only memos of the column and row total kinds are expected bold; every kind shares
            // White's colours.
            const bool total = kind == int(K::ColumnTotal) || kind == int(K::RowTotal);
            EXPECT_EQ(LookOf(memo), (TLook{0xFFFFFFFF, 0xFF000000, 0xFF000000, total}));
            EXPECT_EQ(memo->Font()->Name(), "Arial");
            EXPECT_EQ(memo->Frame()->Typ(), AllSides);
            // Dressing gives the memo a font of its own, so it no longer follows its parent's.
            EXPECT_FALSE(memo->ParentFont());
            // The alignment and text set in the constructor survive dressing.
            EXPECT_EQ(memo->HAlign(), haRight);
        }
    // Cell memo 3 carries "0/3", so kind 0 is the cell kind; the memo stores the text with a
    // trailing CR LF.
    EXPECT_EQ(cross->CellMemos(3)->Text(), "0/3\r\n");

    // Applying the first style again overwrites White: column total memo 0 takes that style's
    // "colgrand" colour and the cells its "cell" colour, both listed above.
    cross->ApplyStyle(gray);
    EXPECT_EQ(cross->ColumnTotalMemos(0)->Color(), 0xFF808080);
    EXPECT_EQ(cross->CellMemos(0)->Color(), 0xFFFFCC00);
}

TEST(CrossStyles, AStyleOfOneLevelLeavesSubtotalsAsTheyWere) {
    Templates one(1, 1);
    one->ColumnTotalMemos(0)->SetColor(0xFF0000FF);
    one->RowTotalMemos(0)->Font()->SetColor(0xFF00FF00);
    one->CornerMemos(0)->Frame()->SetTyp(TqorFrameTypes{ftTop});
    TqorStyles captured;
    // Two items exist before capturing: one whose name matches a kind only when case is ignored,
    // and one that names no kind.
    captured.Add()->SetName(QStringLiteral("CELL"));
    captured.Add()->SetName(QStringLiteral("other"));
    // Capturing from a one-level cross-tab fills an item for each kind it has; the list below
    // holds no "coltotal" or "rowtotal".
    one->GetStyle(captured);
    TStringList names;
    captured.GetList(&names);
    // The item found under another case takes the kind's case; other items stay.
    EXPECT_EQ(names.CommaText(), "cell,other,cellheader,column,colgrand,row,rowgrand,corner");

    Templates two(2, 2);
    // Subtotal memo 1 of the two-level cross-tab is recorded before applying, since the captured
    // style has no item for it.
    const TLook subtotal = LookOf(two->ColumnTotalMemos(1));
    two->ApplyStyle(captured);
    // Total memo 0 takes what memo 0 of the one-level cross-tab held, while memo 1 keeps its look.
    // The row total font colour shows the same split, with memo 1 staying black.
    EXPECT_EQ(two->ColumnTotalMemos(0)->Color(), 0xFF0000FF);
    EXPECT_EQ(LookOf(two->ColumnTotalMemos(1)), subtotal);
    EXPECT_EQ(two->RowTotalMemos(0)->Font()->Color(), 0xFF00FF00);
    EXPECT_EQ(two->RowTotalMemos(1)->Font()->Color(), 0xFF000000);
    // The captured corner item reaches every corner memo, memo 4 included, though only memo 0 was
    // changed.
    EXPECT_EQ(two->CornerMemos(4)->Frame()->Typ(), TqorFrameTypes{ftTop});
}

TEST(CrossStyles, VisibilityFollowsTheShowOptions) {
    // Corner, column header, row header, corner memos 0 to 2, column memo 0 and the column and
    // row grand totals; "1" for shown.
    const auto state = [](TqorCustomCrossView& cross) {
        std::string s;
        for (bool b :
             {cross.Corner()->Visible(), cross.ColumnHeader()->Visible(), cross.RowHeader()->Visible(),
              cross.CornerMemos(0)->Visible(), cross.CornerMemos(1)->Visible(),
              cross.CornerMemos(2)->Visible(), cross.ColumnMemos(0)->Visible(),
              cross.ColumnTotalMemos(0)->Visible(), cross.RowTotalMemos(0)->Visible()})
            s += b ? '1' : '0';
        return s;
    };
    // Compared with the first case, the second only adds a cell level, and the sixth flag (corner
    // memo 2) turns on. With PlainCells set it stays off again.
    const struct {
        const char* Case;
        int RowLevels, ColumnLevels, CellLevels;
        bool ShowTitle, ShowCorner, PlainCells, ShowColumnTotal;
        const char* State;
    } cases[] = {
        {"all shown, one cell level", 1, 1, 1, true, true, false, true, "111110111"},
        {"two cell levels beside the rows", 1, 1, 2, true, true, false, true, "111111111"},
        {"two cell levels under the columns", 1, 1, 2, true, true, true, true, "111110111"},
        {"no title", 1, 1, 2, false, true, false, true, "111001111"},
        {"no corner", 1, 1, 2, true, false, false, true, "011010111"},
        {"no rows", 0, 1, 2, true, true, false, true, "010010110"},
        {"no columns", 1, 0, 1, true, true, false, false, "111010001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Templates cross(c.RowLevels, c.ColumnLevels);
        cross->SetCellLevels(c.CellLevels);
        cross->ShowTitle = c.ShowTitle;
        cross->ShowCorner = c.ShowCorner;
        cross->PlainCells = c.PlainCells;
        cross->ShowColumnTotal = c.ShowColumnTotal;
        // BeginMatrix works out the visibility, so the options are set before it and the flags are
        // read after it.
        cross->BeginMatrix();
        EXPECT_EQ(state(*cross), c.State);
    }
}

class CrossStyleFile : public ::testing::Test {
protected:
    // Writes the given bytes to the sheet's path in the temporary folder and returns that path;
    // the test fails if the file cannot be opened.
    QString Write(const QByteArray& bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Counts the messages the headless scope has captured so far; a test clears them to count
    // afresh.
    int Reports() { return static_cast<int>(headless->Requests().size()); }

    QTemporaryDir dir;
    // Initialised after dir because members are built in declaration order, so the folder exists
    // when the path is formed; the file itself does not exist until a test writes it.
    QString path = qorCrossStylesPath(dir.path());
    HeadlessInteractionScope headless;
    TqorStyleSheet sheet;
};

TEST_F(CrossStyleFile, SavingAStyleWritesTheWholeSheetReadBackUnconverted) {
    // No file exists yet, so this load gives the built-in sheet, and, as the last check shows, it
    // does so without any report.
    qorLoadCrossStyleSheet(sheet, path);
    Templates cross(1, 1);
    cross->CellMemos(0)->SetColor(0x80123456);
    // An empty name saves nothing: the call returns false and no file is written.
    EXPECT_FALSE(qorSaveCrossStyle(sheet, *cross, QString(), path));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(qorSaveCrossStyle(sheet, *cross, QStringLiteral("gray"), path));
    // Still ten styles: "gray" matched the built-in "Gray" despite the case, taking its place at
    // index 1 along with the new name.
    EXPECT_EQ(sheet.Count(), 10);
    EXPECT_EQ(sheet.Items(1)->Name(), "gray");
    ASSERT_TRUE(qorSaveCrossStyle(sheet, *cross, QStringLiteral("Mine"), path));

    TqorStyleSheet again;
    qorLoadCrossStyleSheet(again, path);
    ASSERT_EQ(again.Count(), 11);
    // 0x80123456 comes back unchanged, so the written file is read without the red and blue
    // exchange. The built-in Orange row colour, converted when the built-in sheet was read, is
    // saved and read back as it is.
    EXPECT_EQ(again.Find(QStringLiteral("Mine"))->Find(QStringLiteral("cell"))->Color(), 0x80123456);
    EXPECT_EQ(again.Find(QStringLiteral("Orange"))->Find(QStringLiteral("row"))->Color(), 0xFFFFDA46);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(CrossStyleFile, AnOlderSheetIsConvertedOnlyWhereItNamesColours) {
    Write(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><stylesheet><style Name=\"Old\">"
        "<item Name=\"cell\" Color=\"255\"/><item Name=\"row\" Font.Color=\"65280\"/></style></stylesheet>");
    qorLoadCrossStyleSheet(sheet, path);
    // Only the file's one style: the built-in styles are not merged in.
    ASSERT_EQ(sheet.Count(), 1);
    const TqorStyles* old = sheet.Items(0);
    // 255 is 0x0000FF, which becomes opaque red 0xFFFF0000. The font and frame colours the item
    // does not name stay opaque black.
    EXPECT_EQ(LookOf(old->Find(QStringLiteral("cell"))), (TLook{0xFFFF0000, 0xFF000000, 0xFF000000, false}));
    // 65280 is 0x00FF00, which the exchange leaves green, now opaque. The fill the row item does
    // not name stays 0, unfilled.
    EXPECT_EQ(LookOf(old->Find(QStringLiteral("row"))), (TLook{0, 0xFF00FF00, 0xFF000000, false}));
}

TEST_F(CrossStyleFile, AnUnreadableFileFallsBackToTheBuiltInSheetReportedOnce) {
    // Text that is not XML, XML whose root is a single style, and a stylesheet cut off inside a
    // style.
    const QByteArray broken[] = {
        "not xml at all",
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><style Name=\"x\"></style>",
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><stylesheet><style>",
    };
    for (const QByteArray& bytes : broken) {
        SCOPED_TRACE(bytes.toStdString());
        headless->ClearRequests();
        Write(bytes);
        // The same broken file is loaded twice yet must report once. Each load still leaves ten
        // styles, not twenty, so a load replaces the sheet's content.
        qorLoadCrossStyleSheet(sheet, path);
        qorLoadCrossStyleSheet(sheet, path);
        EXPECT_EQ(sheet.Count(), 10);
        ASSERT_EQ(Reports(), 1);
        EXPECT_EQ(headless->Requests()[0].Message.Type, mtWarning);
        // The warning text begins with the file's path in native separators.
        EXPECT_TRUE(headless->Requests()[0].Message.Text.startsWith(QDir::toNativeSeparators(path)));
        // Once it reads again, a later failure is news.
        sheet.SaveToFile(path);
        // This load succeeds without a report and resets the report-once rule, which is why the
        // next broken input reports again after its requests are cleared.
        qorLoadCrossStyleSheet(sheet, path);
        EXPECT_EQ(Reports(), 1);
    }
}

} // namespace
