// Measuring the header trees from their memos and turning sizes into rectangles.
#include "cross_fixtures.h"

#include "report/qorClass_page_units.h"
#include "report/qorDMPClass.h"

using namespace crosstest;

namespace {

// Formats a node's bounds as "Left,Top RightxBottom". The expectations below read the last two
// fields as width and height: "30,20 30x15" is a box 30 wide and 15 high whose left edge is at 30.
std::string Box(const TqorCrossHeader* node) {
    const TqorRect& r = node->Bounds();
    // The value goes through double so that QString::number prints whole sizes without decimals,
    // for example 50 as "50".
    auto n = [](long double v) { return QString::number(double(v)).toStdString(); };
    return n(r.Left) + "," + n(r.Top) + " " + n(r.Right) + "x" + n(r.Bottom);
}

void SetSize(TqorCrossHeader* node, long double x, long double y) {
    node->SetSize(qorPoint(x, y));
}

class CrossHeaderSizeTest : public testing::Test {
protected:
    // Builds a column header over the fixture's column and column-total memos. Corner memo 1
    // becomes the header's own memo, the title row above its levels. cellLevels goes to the
    // constructor; levels is the number of value levels.
    std::unique_ptr<TqorCrossColumnHeader> Columns(int levels, int cellLevels = 1) {
        auto header = std::make_unique<TqorCrossColumnHeader>(cellLevels);
        header->SetMemos(memos.ColumnMemos);
        header->SetTotalMemos(memos.ColumnTotalMemos);
        header->SetMemo(memos.CornerMemos[1]);
        header->SetLevelsCount(levels);
        return header;
    }
    // Unlike Columns, no memo of its own is set, so a row header has no title row.
    std::unique_ptr<TqorCrossRowHeader> Rows(int levels) {
        auto header = std::make_unique<TqorCrossRowHeader>(1);
        header->SetMemos(memos.RowMemos);
        header->SetTotalMemos(memos.RowTotalMemos);
        header->SetLevelsCount(levels);
        return header;
    }
    // The corner with one caption per given height (or width).
    std::unique_ptr<TqorCrossCorner> Corner(std::initializer_list<long double> captions,
                                            bool heights = true) {
        // Corner memo 0 is the corner's own title memo.
        auto corner = std::make_unique<TqorCrossCorner>(1);
        corner->SetMemo(memos.CornerMemos[0]);
        corner->SetLevelsCount(1);
        // Captions take corner memos 3, 4, …, one per given size.
        int i = 3;
        for (long double size : captions) {
            TqorCrossHeader* caption = corner->AddChild(memos.CornerMemos[static_cast<size_t>(i++)]);
            // Only one axis is set: the caption's height when heights is true, otherwise its
            // width. The other axis stays 0.
            SetSize(caption, heights ? 0 : size, heights ? size : 0);
        }
        return corner;
    }

    // In the order TFill passes them: 3 row levels, 3 column levels and 2 cell levels.
    TCrossMemos memos{3, 3, 2};
};

TEST_F(CrossHeaderSizeTest, CalcSizeMeasuresAtHeight10000) {
    TStandInMemo* memo = memos.Make("abc\r\nde");
    // The design height is 30, but the text is measured at height 10000 so its lines are not cut.
    // The height is then put back, which the asserts on HeightWhileMeasured and Height() check.
    memo->SetBounds(0, 0, 100, 30);
    const TqorPoint size = CalcSize(memo);
    EXPECT_EQ(size.X, 34);
    EXPECT_EQ(size.Y, 44);
    EXPECT_EQ(memo->HeightWhileMeasured, 10000);
    EXPECT_EQ(memo->Height(), 30);
    // At 270 degrees the measured extents swap, so X becomes the height 44. At 180 they stay as
    // they are.
    memo->SetRotation(270);
    EXPECT_EQ(CalcSize(memo).X, 44);
    memo->SetRotation(180);
    EXPECT_EQ(CalcSize(memo).X, 34);
}

// CalcSize of a dot-matrix memo adds one character cell, qo1CharX and qo1CharY, to what the memo
// measures at height 10000.
TEST_F(CrossHeaderSizeTest, ADotMatrixMemoMeasuresOneCharacterCellMore) {
    TObjectPtr<TqorDMPMemoView> memo(Construct<TqorDMPMemoView>(nullptr));
    memo->SetBounds(0, 0, 96, 34);
    memo->SetText("twelve chars");
    const long double height = memo->Height();
    // Repeats CalcSize's own steps by hand to get the bare measurement. The design height is then
    // restored so that the last assert can check CalcSize restores it too.
    memo->SetHeight(10000);
    const long double width = memo->CalcWidth(), textHeight = memo->CalcHeight();
    memo->SetHeight(height);
    const TqorPoint size = CalcSize(memo.get());
    EXPECT_EQ(size.X, width + qo1CharX);
    EXPECT_EQ(size.Y, textHeight + qo1CharY);
    EXPECT_EQ(memo->Height(), height);
}

TEST_F(CrossHeaderSizeTest, MeasuredWidthsStayWithinMinAndMax) {
    struct Case {
        const char* text;
        int minWidth, maxWidth;
        long double width;
    };
    // "xx" is raised to MinWidth 50. The long text is capped at 200. With MinWidth 300 over
    // MaxWidth 200, the width is still 200. The height is 24 in every case.
    const Case cases[] = {
        {"xx", 50, 200, 50},
        {"a text thirty characters long", 0, 200, 200},
        {"xx", 300, 200, 200}, // MaxWidth wins
        {"", 0, 200, 14},      // an empty text measures as one blank
    };
    for (const Case& c : cases) {
        auto header = Columns(1);
        header->AddValues(TqorVariantArray{c.text}, false);
        header->CalcSizes(c.maxWidth, c.minWidth, true);
        EXPECT_EQ(header->Items(0)->Size().X, c.width) << c.text;
        EXPECT_EQ(header->Items(0)->Size().Y, 24) << c.text;
        // The width the memo was measured at stays on the template memo, and its text is reset to
        // empty.
        EXPECT_EQ(memos.ColumnMemos[0]->Width(), c.maxWidth); // the memo keeps the measuring width
        EXPECT_EQ(memos.ColumnMemos[0]->Text(), "");          // and gets its text back
    }
}

// With autoSize false nothing is measured. Each node takes its memo's 80x20 design size, except
// that a node with more than one child gets width 0, which CalcBounds later fills in.
TEST_F(CrossHeaderSizeTest, WithoutAutoSizeNodesTakeTheirMemosDesignSize) {
    for (TqorCustomMemoView* memo : memos.ColumnMemos)
        memo->SetBounds(0, 0, 80, 20);
    for (TqorCustomMemoView* memo : memos.RowMemos)
        memo->SetBounds(0, 0, 80, 20);
    auto columns = Columns(2);
    columns->AddValues(TqorVariantArray{"A", "x"}, false);
    columns->AddValues(TqorVariantArray{"A", "y"}, false);
    columns->AddValues(TqorVariantArray{"B", "x"}, false);
    columns->CalcSizes(200, 0, false);
    TqorCrossHeader* a = columns->Items(0);
    EXPECT_EQ(a->Size().X, 0); // two children: fitting gives the width
    EXPECT_EQ(a->Size().Y, 20);
    EXPECT_EQ(columns->Items(1)->Size().X, 80); // one child
    EXPECT_EQ(a->Items(0)->Size().X, 80);
    columns->CalcBounds();
    // 160 is the two children of A, at 80 each.
    EXPECT_EQ(a->Size().X, 160);

    auto rows = Rows(2);
    rows->AddValues(TqorVariantArray{"A", "x"}, false);
    rows->AddValues(TqorVariantArray{"A", "y"}, false);
    rows->CalcSizes(200, 0, false);
    EXPECT_EQ(rows->Items(0)->Size().X, 80);
    EXPECT_EQ(rows->Items(0)->Size().Y, 0); // has children: fitting gives the height
    EXPECT_EQ(rows->Items(0)->Items(1)->Size().Y, 20);
}

// A spans x (30) and y, and y spans r (20) and s (20), so the leaves add up to 70.
TEST_F(CrossHeaderSizeTest, ParentsSpanTheirChildren) {
    auto header = Columns(3);
    header->AddValues(TqorVariantArray{"A", "x", "p"}, false);
    header->AddValues(TqorVariantArray{"A", "y", "r"}, false);
    header->AddValues(TqorVariantArray{"A", "y", "s"}, false);
    TqorCrossHeader* a = header->Items(0);
    TqorCrossHeader* y = a->Items(1);
    SetSize(a, 50, 10);
    SetSize(a->Items(0)->Items(0), 30, 10);
    SetSize(y->Items(0), 20, 10);
    SetSize(y->Items(1), 20, 10);
    header->CalcBounds();
    // A's set width of 50 is below the 70 of its leaves, so A grows to 70.
    EXPECT_EQ(a->Size().X, 70); // a parent narrower than its children grows
    EXPECT_EQ(header->Size().X, 70);

    SetSize(a, 100, 10);
    header->CalcBounds();
    // A's width of 100 exceeds 70 by 30. That surplus goes to y, the last child, which becomes 40
    // + 30 = 70. It then goes to s, y's last child, which becomes 20 + 30 = 50 and starts at 30 +
    // 20 = 50. Its top is 10, because y was never given a height.
    EXPECT_EQ(y->Size().X, 70); // a wider one hands the surplus down its last branch
    EXPECT_EQ(Box(y->Items(1)), "50,10 50x10");
    EXPECT_EQ(header->Width(), 100);
}

// "@@@" is the key the matrix tests show for totals. Here the grand total sits at level 1 and
// spans both levels with a height of 50. A (20) and x (15) come to only 35, so x, the last level,
// deepens to 50 - 20 = 30. The header's height is the title's 12 plus 50, which is 62.
TEST_F(CrossHeaderSizeTest, ATotalSpanningLevelsDeepensTheLastOne) {
    auto header = Columns(2);
    header->AddValues(TqorVariantArray{"A", "x"}, false);
    header->AddValues(TqorVariantArray{"@@@Grand Total\r\n", "@@@"}, false);
    SetSize(header.get(), 0, 12);
    SetSize(header->Items(0), 40, 20);
    SetSize(header->Items(0)->Items(0), 40, 15);
    SetSize(header->Items(1), 60, 50);
    header->CalcBounds();
    EXPECT_EQ(Box(header.get()), "0,0 100x12");
    EXPECT_EQ(Box(header->Items(0)), "0,12 40x20");
    EXPECT_EQ(Box(header->Items(0)->Items(0)), "0,32 40x30");
    EXPECT_EQ(Box(header->Items(1)), "40,12 60x50");
    EXPECT_EQ(header->Height(), 62);
}

// With two cell levels, A gets two cell-header nodes of 30 placed side by side below it at top 20,
// and A widens to 60. The row takes the taller height: the second node, set to 12, comes out 15
// high.
TEST_F(CrossHeaderSizeTest, CellLevelNodesFormTheRowUnderTheLastLevel) {
    auto header = Columns(1, 2);
    header->AddValues(TqorVariantArray{"A"}, false);
    TqorCrossHeader* a = header->Items(0);
    SetSize(a, 10, 20);
    SetSize(a->AddCellHeader(memos.CellHeaderMemos, 0, 0), 30, 15);
    SetSize(a->AddCellHeader(memos.CellHeaderMemos, 0, 1), 30, 12);
    header->CalcBounds();
    EXPECT_EQ(Box(a), "0,0 60x20");
    EXPECT_EQ(Box(a->Items(1)), "30,20 30x15");
}

TEST_F(CrossHeaderSizeTest, CornerCaptionsAndColumnLevelsAgree) {
    struct Case {
        const char* name;
        int levels;
        long double caption, title;
        const char* title_box;
        const char* leaf_box;
    };
    // One level: the title shrinks from 50 to the caption's 40. Two levels of 20 under a caption
    // of 60: the surplus of 20 is split, so each level is 30 and the leaf starts at 30. Caption 30
    // under two levels of 20: the levels stay as they are and the caption grows to 40.
    const Case cases[] = {
        {"one level: the title row takes the caption's height", 1, 40, 50, "0,0 30x40", "0,40 30x20"},
        {"two levels share the surplus", 2, 60, 0, "0,0 30x0", "0,30 30x30"},
        {"a low caption changes nothing", 2, 30, 0, "0,0 30x0", "0,20 30x20"},
    };
    for (const Case& c : cases) {
        auto corner = Corner({c.caption});
        auto header = Columns(c.levels);
        header->SetCorner(corner.get());
        header->AddValues(c.levels == 1 ? TqorVariantArray{"A"} : TqorVariantArray{"A", "x"}, false);
        SetSize(header.get(), 0, c.title);
        // Walks the first branch from the top, sizing each node 30x20 until it reaches a leaf.
        for (TqorCrossHeader* node = header->Items(0);; node = node->Items(0)) {
            SetSize(node, 30, 20);
            if (node->Count() == 0) break;
        }
        header->CalcBounds();
        EXPECT_EQ(Box(header.get()), c.title_box) << c.name;
        EXPECT_EQ(Box(header->TerminalItems().back()), c.leaf_box) << c.name;
        EXPECT_EQ(corner->Items(0)->Size().Y, std::max<long double>(c.caption, 20.0L * c.levels)) << c.name;
    }
}

// Corner memo 1 (the column title) is hidden. Whether corner memo 0 is shown decides the outcome:
// shown, both title rows take the corner's 20, so the header's own 30 is dropped; hidden, both are
// 0.
TEST_F(CrossHeaderSizeTest, TitleRowsFollowTheirMemosVisibility) {
    for (bool titleShown : {true, false}) {
        auto corner = Corner({});
        auto header = Columns(1);
        header->SetCorner(corner.get());
        header->AddValues(TqorVariantArray{"A"}, false);
        memos.CornerMemos[1]->SetVisible(false);
        memos.CornerMemos[0]->SetVisible(titleShown);
        SetSize(header.get(), 0, 30);
        SetSize(corner.get(), 0, 20);
        header->CalcBounds();
        EXPECT_EQ(header->Size().Y, titleShown ? 20 : 0);
        EXPECT_EQ(corner->Size().Y, titleShown ? 20 : 0);
    }
}

// Row levels and their captions are matched by width. Level 1 grows from 50 to the caption's 70.
// Caption 2 grows from 40 to the level's 60. The rows come to 70 + 60 = 130 wide and 20 + 25 = 45
// high.
TEST_F(CrossHeaderSizeTest, RowLevelsAndCornerCaptionsTakeTheWiderWidth) {
    auto corner = Corner({70, 40}, false);
    auto rows = Rows(2);
    rows->SetCorner(corner.get());
    rows->AddValues(TqorVariantArray{"A", "x"}, false);
    rows->AddValues(TqorVariantArray{"A", "y"}, false);
    SetSize(rows->Items(0), 50, 0);
    SetSize(rows->Items(0)->Items(0), 60, 20);
    SetSize(rows->Items(0)->Items(1), 60, 25);
    rows->CalcBounds();
    EXPECT_EQ(Box(rows->Items(0)), "0,0 70x45");
    EXPECT_EQ(Box(rows->Items(0)->Items(1)), "70,20 60x25");
    EXPECT_EQ(corner->Items(1)->Size().X, 60);
    EXPECT_EQ(rows->Width(), 130);
    EXPECT_EQ(rows->Height(), 45);
}

// The captions sit below the 18-high title, and both take the taller caption height, 25. The last
// caption is widened from 40 to 70, so the captions together fill the title's width of 100.
TEST_F(CrossHeaderSizeTest, TheCornerPlacesItsTitleOverItsCaptions) {
    auto corner = Corner({15, 25});
    SetSize(corner->Items(0), 30, 15);
    SetSize(corner->Items(1), 40, 25);
    SetSize(corner.get(), 100, 18);
    corner->CalcBounds();
    EXPECT_EQ(Box(corner.get()), "0,0 100x18");
    EXPECT_EQ(Box(corner->Items(0)), "0,18 30x25");
    EXPECT_EQ(Box(corner->Items(1)), "30,18 70x25"); // the title's surplus width goes to the last
}

} // namespace
