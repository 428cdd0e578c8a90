// The cross-tab's layout with the text renderer's real measurement (Liberation fonts): column
// widths and row heights from the cells' texts, the width and height options, host code fixing
// widths and heights, cell levels side by side or stacked, and dot-matrix fitting.
#include "cross_object_fixture.h"

#include "report/qorDMPClass.h"

using namespace addintest;

namespace {

class CrossLayoutTest : public CrossObjectTest {
protected:
    // What a cell memo needs for `text` when given MaxWidth.
    TqorPoint Needs(const QString& text, int level = 0) {
        TqorCustomMemoView* memo = cross->CellMemos(level);
        const QString kept = memo->Text();
        memo->SetWidth(cross->MaxWidth);
        memo->SetText(text);
        const TqorPoint size = CalcSize(memo);
        memo->SetText(kept);
        return size;
    }
};

TEST_F(CrossLayoutTest, ColumnsTakeTheWidestMeasuredTextWithinTheBounds) {
    const QString shortText = QStringLiteral("ab"), longText = QStringLiteral("a considerably longer text");
    struct TCase {
        const char* Name;
        int MaxWidth, MinWidth;
        long double AddWidth;
        long double Expected; // of column c1, which holds the long text; < 0: measured + AddWidth
    };
    const long double measured = Needs(longText).X;
    ASSERT_GT(measured, 60);
    const std::vector<TCase> cases = {
        {"measured", 200, 0, 0, -1},
        {"with AddWidth", 200, 0, 10, -1},
        {"capped by MaxWidth", 60, 0, 0, 60},
        {"AddWidth capped", int(measured) + 5, 0, 10, static_cast<long double>(int(measured) + 5)},
        {"MinWidth above MaxWidth wins", 40, 300, 0, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        cross->MaxWidth = c.MaxWidth;
        cross->MinWidth = c.MinWidth;
        cross->AddWidth = c.AddWidth;
        Fill({longText, shortText, shortText, shortText});
        const long double expected = c.Expected < 0 ? Needs(longText).X + c.AddWidth : c.Expected;
        EXPECT_NEAR(static_cast<double>(Widths()[0]), static_cast<double>(expected), 1e-6);
        // The column of short texts is narrower, unless MinWidth rules.
        if (c.MinWidth == 0) {
            EXPECT_LT(Widths()[1], Widths()[0]);
        }
    }
}

TEST_F(CrossLayoutTest, RowHeightsFollowTextDefHeightAndAddHeight) {
    const QString twoLines = QStringLiteral("one\r\ntwo");
    Fill({twoLines, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    const std::vector<long double> natural = Heights();
    EXPECT_GE(natural[0], Needs(twoLines).Y);
    EXPECT_GT(natural[0], natural[1]);

    cross->DefHeight = 30;
    Fill({twoLines, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    // Every measured cell is 30 high; a row is 30 unless its header is higher.
    for (long double h : Heights())
        EXPECT_GE(h, 30);
    EXPECT_LT(Heights()[0], natural[0]);

    cross->DefHeight = 0;
    cross->AddHeight = 7;
    Fill({twoLines, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    EXPECT_NEAR(static_cast<double>(Heights()[0]), static_cast<double>(Needs(twoLines).Y + 7), 1e-6);
}

TEST_F(CrossLayoutTest, HostCodeFixesWidthsAndHeights) {
    std::vector<int> widthCalls, heightCalls;
    cross->OnBeforeCalcWidth = TqorOnCalcWidthEvent([&](int column, const Variant&, long double& width) {
        widthCalls.push_back(column);
        if (column == 0) width = 0;
        if (column == 1) width = 80;
    });
    cross->OnBeforeCalcHeight =
        TqorOnCalcHeightEvent([&](int row, const Variant& values, long double& height) {
            heightCalls.push_back(row);
            if (VarArrayGet(values, {0}) == Variant("r2")) height = 55;
        });
    const QString wide = QStringLiteral("a text wider than eighty pixels for sure");
    Fill({QStringLiteral("one\r\ntwo\r\nthree"), QStringLiteral("x"), QStringLiteral("y"), wide});
    // Column 0 is hidden and makes no row higher; column 1 is 80 whatever its text.
    EXPECT_EQ(Widths()[0], 0);
    EXPECT_EQ(Widths()[1], 80);
    EXPECT_LT(Heights()[0], Needs(QStringLiteral("one\r\ntwo\r\nthree")).Y);
    EXPECT_EQ(Heights()[1], 55);
    // Once per cell level of every cell; heights once per row (grand total included).
    EXPECT_EQ(widthCalls.size(), 9u);
    EXPECT_EQ(heightCalls, (std::vector<int>{0, 1, 2}));

    widthCalls.clear();
    heightCalls.clear();
    cross->AutoSize = false;
    Fill({wide, wide, wide, wide});
    EXPECT_TRUE(widthCalls.empty());
    EXPECT_EQ(heightCalls.size(), 3u);
}

TEST_F(CrossLayoutTest, CellLevelsSideBySideOrStacked) {
    const QString wide = QStringLiteral("a rather wide value");
    for (bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "side by side" : "stacked");
        cross->SetCellLevels(2);
        cross->SetCellFunctions(0, cfNone);
        cross->SetCellFunctions(1, cfNone);
        cross->PlainCells = plain;
        cross->BeginMatrix();
        cross->AddValue(TqorVariantArray{"r"}, TqorVariantArray{"c"}, TqorVariantArray{wide, "two\r\nlines"});
        cross->EndMatrix();
        // The first value node of each side; its children are the cell-level nodes.
        TqorCrossHeader* column = cross->ColumnHeader()->Items(0);
        TqorCrossHeader* row = cross->RowHeader()->Items(0);
        if (plain) {
            // Each level under the column is as wide as its widest value.
            ASSERT_EQ(column->Count(), 2);
            EXPECT_GE(column->Items(0)->Size().X, Needs(wide).X);
            EXPECT_LT(column->Items(1)->Size().X, Needs(wide).X);
        } else {
            // Each level beside the row is as high as its highest value.
            ASSERT_EQ(row->Count(), 2);
            EXPECT_GE(row->Items(1)->Size().Y, Needs(QStringLiteral("two\r\nlines"), 1).Y);
            EXPECT_LT(row->Items(0)->Size().Y, row->Items(1)->Size().Y);
        }
    }
}

TEST_F(CrossLayoutTest, MeasuringLeavesTheTemplateMemosAsTheyWere) {
    const QString wide = QStringLiteral("a rather wide value");
    const long double flat = Needs(wide).X;
    cross->CellMemos(0)->SetRotation(90);
    cross->CellMemos(0)->SetText(QStringLiteral("[Cell]"));
    Fill({wide, wide, wide, wide});
    // Measured unrotated: the column is as wide as the text runs.
    EXPECT_NEAR(static_cast<double>(Widths()[0]), static_cast<double>(flat), 1e-6);
    EXPECT_EQ(cross->CellMemos(0)->Rotation(), 90);
    EXPECT_EQ(cross->CellMemos(0)->Text(), "[Cell]\r\n");
}

TEST_F(CrossLayoutTest, DotMatrixMemosMoveInByOneCharacter) {
    auto* memo = Construct<TqorMemoView>(nullptr);
    memo->SetBounds(10, 20, 100, 50);
    cross->CorrectDMPBounds(memo);
    EXPECT_EQ(memo->Left(), 10);
    EXPECT_EQ(memo->Width(), 100);
    FreeObject(memo);

    auto* dmp = Construct<TqorDMPMemoView>(nullptr);
    dmp->SetBounds(4 * qo1CharX, 2 * qo1CharY, 10 * qo1CharX, 3 * qo1CharY);
    cross->CorrectDMPBounds(dmp);
    EXPECT_NEAR(static_cast<double>(dmp->Left()), static_cast<double>(5 * qo1CharX), 1e-9);
    EXPECT_NEAR(static_cast<double>(dmp->Top()), static_cast<double>(3 * qo1CharY), 1e-9);
    EXPECT_NEAR(static_cast<double>(dmp->Width()), static_cast<double>(9 * qo1CharX), 1e-9);
    EXPECT_NEAR(static_cast<double>(dmp->Height()), static_cast<double>(2 * qo1CharY), 1e-9);
    FreeObject(dmp);
}

} // namespace
