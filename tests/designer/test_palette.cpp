// The pickers' colour table, custom colours, and the cells, rows and button under a point.
#include "designer/qorDesgnCtrls_palette.h"
#include "report/qorClass.h"

#include <gtest/gtest.h>

namespace {

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override { saved = qorColorTable(); }
    void TearDown() override { qorColorTable() = saved; }
    std::array<TAlphaColor, qorColorCount> saved;
};

TEST_F(PaletteTest, CustomColoursFillFreeSlotsThenShift) {
    auto& table = qorColorTable();
    EXPECT_EQ(table[0], 0x00000000u); // no colour
    EXPECT_EQ(table[22], 0xFFFFCC00u);

    const auto before = table;
    qorAddCustomColor(0xFFFF0000); // already there
    EXPECT_EQ(table, before);

    for (TAlphaColor i = 1; i <= 9; ++i)
        qorAddCustomColor(0xFF123400 + i);
    EXPECT_EQ(table[40], 0xFF123402u); // the first one is gone
    EXPECT_EQ(table[46], 0xFF123408u);
    EXPECT_EQ(table[47], 0xFF123409u);
    EXPECT_EQ(table[39], 0xFFFFF4CCu);
}

TEST_F(PaletteTest, ItemsUnderThePointer) {
    struct TCase {
        float X, Y;
        int Color, Line;
    };
    const TCase cases[] = {
        {5, 5, 0, 0},                                // first cell, first row
        {5 + 18 * 3 + 1, 5 + 18 * 2 + 1, 19, 2},     // row 2, column 3
        {150, 6, 7, qorNoItem},                      // right of the last column: still column 7
        {40, 5 + 18 * 6, qorColorButton, qorNoItem}, // under the cells: the button
        {4, 40, qorNoItem, 2},                       // left of the cells
        {40, 4, qorNoItem, qorNoItem},               // above the first cell and row
        {-3, -3, qorNoItem, qorNoItem},              // released outside the picker
        {40, 200, qorNoItem, qorNoItem},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        EXPECT_EQ(qorColorItemAt(c.X, c.Y), c.Color);
        EXPECT_EQ(qorLineItemAt(c.X, c.Y), c.Line);
    }
    EXPECT_EQ(qorLineItemAt(40, 100), fsDouble); // below the last row
}

} // namespace
