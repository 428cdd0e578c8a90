// The line object: straight lines as one side of their box, diagonals, arrow heads.
#include "test_view_support.h"

namespace {

using LineTest = ViewTest;

// Drawing a non-diagonal line reshapes its box. With 100×3 the wider side wins: width 100, height
// 0, top frame. With 3×100 it becomes width 0, left frame. An equal 50×50 goes vertical.
TEST_F(LineTest, StraightLinesTakeTheShapeOfOneSide) {
    struct Case {
        long double width, height;
        long double newWidth, newHeight;
        TqorFrameTypes typ;
    };
    const Case cases[] = {
        {100, 3, 100, 0, {ftTop}},
        {3, 100, 0, 100, {ftLeft}},
        {50, 50, 0, 50, {ftLeft}},
    };
    for (const Case& c : cases) {
        // The frame type is read after Draw because drawing is what changes it.
        auto* line = Make<TqorLineView>(10, 10, c.width, c.height);
        TPixelProbe probe(150, 150);
        line->Draw(probe.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(line->Width(), c.newWidth);
        EXPECT_EQ(line->Height(), c.newHeight);
        EXPECT_EQ(line->Frame()->Typ(), c.typ);
    }
}

TEST_F(LineTest, DesignCreateChoosesTheVariant) {
    // DesignCreate flags pick the variant: 0 plain, 1 diagonal, 2 adds the end arrow, 3 the start
    // arrow, 4 both. Every variant comes back in design state.
    const std::tuple<int, bool, bool, bool> cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, false, true},
        {3, true, true, false},   {4, true, true, true},
    };
    for (const auto& [flags, diagonal, start, end] : cases) {
        auto* line = static_cast<TqorLineView*>(
            TqorComponent::DesignCreate(TqorLineView::StaticClass(), page, uint16_t(flags)));
        EXPECT_TRUE(line->IsDesigning());
        EXPECT_EQ(std::tuple(line->Diagonal(), line->ArrowStart(), line->ArrowEnd()),
                  std::tuple(diagonal, start, end))
            << flags;
    }
}

TEST_F(LineTest, HorizontalLineWithSolidArrow) {
    auto* line = Make<TqorLineView>(10, 20, 100, 2);
    line->Frame()->SetWidth(2);
    line->SetArrowEnd(true);
    line->SetArrowSolid(true);
    TPixelProbe probe(150, 50);
    line->Draw(probe.Canvas(), 1, 1, 0, 0);
    // A width-2 line at y=20 inks rows 19 and 20. Row 23 stays clear.
    EXPECT_TRUE(probe.IsInked(50, 19));
    EXPECT_TRUE(probe.IsInked(50, 20));
    EXPECT_TRUE(probe.IsWhite(50, 23));
    // Tip at (110, 20), base from (90, 15) to (90, 25).
    EXPECT_TRUE(probe.IsInked(95, 17));
    EXPECT_TRUE(probe.IsInked(95, 22));
    EXPECT_TRUE(probe.IsWhite(95, 25));
    // Nothing is inked past the tip at 110.
    EXPECT_TRUE(probe.IsWhite(112, 20));
}

TEST_F(LineTest, DiagonalWithArrowsAtBothEnds) {
    // The diagonal runs from (10,10) to (110,110): (60,60) lies on it, and (80,40) lies off it.
    auto* line = Make<TqorLineView>(10, 10, 100, 100);
    line->SetDiagonal(true);
    line->SetArrowStart(true);
    line->SetArrowEnd(true);
    line->SetArrowSolid(true);
    line->Frame()->SetWidth(2);
    TPixelProbe probe(150, 150);
    line->Draw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(line->Width(), 100.0L); // a diagonal keeps its box
    EXPECT_TRUE(probe.IsInked(60, 60));
    EXPECT_TRUE(probe.IsWhite(80, 40));
    // Arrow heads 20 long and 10 wide, off the line near both tips.
    EXPECT_TRUE(probe.IsInked(24, 20));
    EXPECT_TRUE(probe.IsInked(96, 100));
    EXPECT_TRUE(probe.IsWhite(24, 14));

    // Without colour or width nothing is drawn, arrows included.
    line->Frame()->SetColor(0);
    TPixelProbe blank(150, 150);
    line->Draw(blank.Canvas(), 1, 1, 0, 0);
    EXPECT_TRUE(blank.IsWhite(60, 60));
    EXPECT_TRUE(blank.IsWhite(24, 20));
}

TEST_F(LineTest, NearlyVerticalArrowUsesTheVerticalRule) {
    // The line runs from (10,10) to (15,210), only 5 across over 200 down, which is steep enough
    // for the vertical arrow rule.
    auto* line = Make<TqorLineView>(10, 10, 5, 200);
    line->SetDiagonal(true);
    line->SetArrowEnd(true);
    line->SetArrowSolid(true);
    TPixelProbe probe(60, 250);
    line->Draw(probe.Canvas(), 1, 1, 0, 0);
    // Tip at (15, 210); base from (10, 190) to (20, 190), horizontal.
    EXPECT_TRUE(probe.IsInked(11, 191));
    EXPECT_TRUE(probe.IsInked(19, 191));
    // Four pixels past the tip stay clear.
    EXPECT_TRUE(probe.IsWhite(15, 214));
}

TEST_F(LineTest, DegenerateArrowsDrawNothingAmiss) {
    // An arrow length of 0, and one of 1000, far longer than the line, must neither throw nor stop
    // the line itself. (35,25) is the midpoint of (10,10)–(60,40).
    for (int length : {0, 1000}) {
        auto* line = Make<TqorLineView>(10, 10, 50, 30);
        line->SetDiagonal(true);
        line->SetArrowStart(true);
        line->SetArrowEnd(true);
        line->SetArrowLength(length);
        TPixelProbe probe(100, 100);
        EXPECT_NO_THROW(line->Draw(probe.Canvas(), 1, 1, 0, 0)) << length;
        EXPECT_TRUE(probe.IsInked(35, 25)) << length;
    }
}

TEST_F(LineTest, PreparedLinesRecordTheViewAttributes) {
    // The two lines differ only in top (30 against 10) and in the end arrow.
    auto* tmpl = Make<TqorLineView>(10, 10, 100, 0);
    auto* copy = Make<TqorLineView>(10, 30, 100, 0);
    copy->SetArrowEnd(true); // not an attribute of prepared lines
    EXPECT_FALSE(copy->qoComponentStyle().Contains(csDefaultDiff));
    // Diff lists only the recorded attributes that differ from the template, here just the top.
    EXPECT_EQ(copy->Diff(tmpl), R"( t="30")");
}

} // namespace
