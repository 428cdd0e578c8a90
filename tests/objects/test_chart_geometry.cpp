// Chart geometry without a canvas: stacking, bar slots, pie slices and shapes, 3-D depth and
// the legend's layout.
#include "objects/chart/ChartGeometry.h"

#include <gtest/gtest.h>

namespace {

using Ranges = std::vector<std::vector<TChartStackRange>>;

void ExpectRanges(const Ranges& actual, const std::vector<std::vector<std::pair<double, double>>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t s = 0; s < expected.size(); ++s) {
        ASSERT_EQ(actual[s].size(), expected[s].size()) << "series " << s;
        for (size_t i = 0; i < expected[s].size(); ++i) {
            EXPECT_DOUBLE_EQ(actual[s][i].Base, expected[s][i].first) << "series " << s << " point " << i;
            EXPECT_DOUBLE_EQ(actual[s][i].Top, expected[s][i].second) << "series " << s << " point " << i;
        }
    }
}

TEST(ChartGeometry, StackingByPointIndex) {
    const std::vector<double> first = {10, 20, -5};
    const std::vector<double> second = {5, 30, -10, 7};
    const std::vector<uint8_t> secondNulls = {0, 1, 0, 0};
    const TChartStackInput inputs[] = {{first, {}}, {second, secondNulls}};

    ExpectRanges(StackValues(inputs, TChartStacking::None, 2),
                 {{{2, 10}, {2, 20}, {2, -5}}, {{2, 5}, {2, 2}, {2, -10}, {2, 7}}});
    // Negative values stack downwards on their own; a null point adds nothing.
    ExpectRanges(StackValues(inputs, TChartStacking::Stacked, 0),
                 {{{0, 10}, {0, 20}, {0, -5}}, {{10, 15}, {20, 20}, {-5, -15}, {0, 7}}});
    // Shares of 100 per index: 10 and 5 become 66.67 and 33.33.
    const Ranges shares = StackValues(inputs, TChartStacking::Stacked100, 0);
    EXPECT_NEAR(shares[0][0].Top, 200.0 / 3, 1e-9);
    EXPECT_NEAR(shares[1][0].Top, 100, 1e-9);
    EXPECT_NEAR(shares[1][1].Top, 100, 1e-9); // the null second point leaves the first at 100
    EXPECT_NEAR(shares[1][2].Top, -100, 1e-9);
    EXPECT_NEAR(shares[1][3].Top, 100, 1e-9);
}

TEST(ChartGeometry, LabelsThinOutByTheLeastEvenStep) {
    using Spans = std::vector<TChartLabelSpan>;
    const struct {
        const char* Name;
        Spans Labels;
        float Gap;
        int Step;
    } cases[] = {
        {"none", {}, 8, 1},
        {"one", {{0, 50}}, 8, 1},
        {"all apart", {{0, 10}, {20, 30}, {40, 50}}, 8, 1},
        {"exactly the gap apart", {{0, 10}, {18, 28}, {36, 46}}, 8, 1},
        {"every second fits", {{0, 10}, {12, 22}, {24, 34}, {36, 46}, {48, 58}}, 8, 2},
        // One pair too close decides for the whole axis.
        {"one pair too close", {{0, 10}, {20, 30}, {33, 43}, {60, 70}}, 8, 2},
        {"every third fits", {{0, 10}, {6, 16}, {12, 22}, {18, 28}, {24, 34}}, 8, 3},
        // Up a vertical axis the labels run towards smaller pixels.
        {"running backwards", {{100, 110}, {88, 98}, {76, 86}, {64, 74}}, 8, 2},
        {"none fits beside another", {{0, 100}, {1, 101}, {2, 102}}, 8, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelStep(c.Labels, c.Gap), c.Step) << c.Name;
}

TEST(ChartGeometry, BarsShareTheirCategory) {
    EXPECT_DOUBLE_EQ(CategorySpacing(std::vector<double>{0, 1, 2, 3}), 1);
    EXPECT_DOUBLE_EQ(CategorySpacing(std::vector<double>{10, 40, 20, 20}), 10);
    EXPECT_DOUBLE_EQ(CategorySpacing(std::vector<double>{5}), 1);
    EXPECT_DOUBLE_EQ(CategorySpacing(std::vector<double>{}), 1);

    struct Case {
        double X, Spacing;
        int Width, Offset, Side, Sides;
        double Start, End;
    } cases[] = {
        {2, 1, 70, 0, 0, 1, 1.65, 2.35}, // one bar: 70% of the category, centred
        {2, 1, 60, 0, 0, 3, 1.7, 1.9},   // three side by side share the 60%
        {2, 1, 60, 0, 2, 3, 2.1, 2.3},   {2, 1, 60, 50, 1, 3, 2.0, 2.2}, // moved by half its width
        {10, 5, 100, 0, 1, 2, 10, 12.5},
    };
    for (const Case& c : cases) {
        const TChartBarSlot slot = BarSlot(c.X, c.Spacing, c.Width, c.Offset, c.Side, c.Sides);
        EXPECT_NEAR(slot.Start, c.Start, 1e-12) << c.Side << "/" << c.Sides;
        EXPECT_NEAR(slot.End, c.End, 1e-12) << c.Side << "/" << c.Sides;
    }
}

TEST(ChartGeometry, PieSlicesBySizeFromTheStartAngle) {
    const std::vector<double> values = {30, -10, 0, 60, 5};
    const std::vector<uint8_t> nulls = {0, 0, 0, 0, 1};
    const std::vector<TChartPieSlice> slices = PieSlices(values, nulls, 90);
    ASSERT_EQ(slices.size(), 4u); // the null point has no slice; the zero one an empty slice
    EXPECT_EQ(slices[0].Index, 0);
    EXPECT_DOUBLE_EQ(slices[0].StartAngle, 90);
    EXPECT_DOUBLE_EQ(slices[0].SweepAngle, 108);
    EXPECT_DOUBLE_EQ(slices[1].StartAngle, 198);
    EXPECT_DOUBLE_EQ(slices[1].SweepAngle, 36); // by magnitude
    EXPECT_DOUBLE_EQ(slices[2].SweepAngle, 0);
    EXPECT_EQ(slices[3].Index, 3);
    EXPECT_DOUBLE_EQ(slices[3].StartAngle + slices[3].SweepAngle, 450);
    EXPECT_DOUBLE_EQ(slices[3].MidAngle(), 342);

    EXPECT_TRUE(PieSlices(std::vector<double>{0, 0}, {}, 0).empty());
    EXPECT_TRUE(PieSlices(std::vector<double>{std::nan("")}, {}, 0).empty());
}

TEST(ChartGeometry, PieShapeFitsTiltAndExplosion) {
    const TRectF area(0, 0, 400, 200);
    // Facing the viewer: a circle of the height, centred; no side shows.
    TChartPieShape flat = PieShape(area, 0, 15, 0, true);
    EXPECT_FLOAT_EQ(flat.RadiusX, 100);
    EXPECT_FLOAT_EQ(flat.RadiusY, 100);
    EXPECT_FLOAT_EQ(flat.Side, 0);
    EXPECT_FLOAT_EQ(flat.Center.X, 200);
    EXPECT_FLOAT_EQ(flat.Center.Y, 100);

    // Tilted by 60 degrees: half as high as wide, the side 30% of the radius times sin 60.
    const TChartPieShape tilted = PieShape(area, 60, 15, 0, true);
    EXPECT_NEAR(tilted.RadiusY, tilted.RadiusX / 2, 1e-3);
    EXPECT_NEAR(tilted.Side, tilted.RadiusX * 0.3 * std::sqrt(3.0) / 2, 1e-3);
    EXPECT_LE(2 * tilted.RadiusY + tilted.Side, 200.001f);
    EXPECT_NEAR(tilted.Center.Y - tilted.RadiusY, (200 - 2 * tilted.RadiusY - tilted.Side) / 2, 1e-3);

    // Room for a slice moved out by half the radius.
    EXPECT_FLOAT_EQ(PieShape(area, 0, 15, 50, true).RadiusX, 100 / 1.5f);
    // Not circled: as wide as the area.
    EXPECT_FLOAT_EQ(PieShape(area, 0, 15, 0, false).RadiusX, 200);
    // Edge on and without thickness: nothing to see, nothing undefined.
    const TChartPieShape edge = PieShape(area, 90, 0, 0, true);
    EXPECT_NEAR(edge.RadiusY, 0, 1e-3);
    EXPECT_FLOAT_EQ(edge.RadiusX, 200);
    EXPECT_TRUE(std::isfinite(edge.Center.Y));

    const TPointF top = PiePoint(flat, 90);
    EXPECT_NEAR(top.X, 200, 1e-3);
    EXPECT_NEAR(top.Y, 0, 1e-3);
    EXPECT_NEAR(PiePoint(flat, 180, 0.5).X, 150, 1e-3);
}

TEST(ChartGeometry, TiltFollowsTheElevation) {
    const std::pair<int, double> cases[] = {{360, 0},  {0, 0},    {345, 15}, {315, 45},
                                            {270, 90}, {200, 90}, {30, 30},  {-45, 45}};
    for (auto [elevation, tilt] : cases)
        EXPECT_DOUBLE_EQ(PieTilt(elevation), tilt) << elevation;
}

TEST(ChartGeometry, DepthAlongTheOrthoAngle) {
    const TChartDepth depth = ChartDepth(TRectF(0, 0, 400, 200), 15, 45);
    EXPECT_NEAR(depth.X, 30 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(depth.Y, 30 / std::sqrt(2.0), 1e-4);
    const TChartDepth flat = ChartDepth(TRectF(0, 0, 400, 200), 10, 0);
    EXPECT_NEAR(flat.X, 20, 1e-4);
    EXPECT_NEAR(flat.Y, 0, 1e-4);
}

TEST(ChartGeometry, LegendAtTheSideListsRowsFromTheTop) {
    const std::vector<float> widths = {40, 60, 20};
    const TChartLegendLayout layout = LayOutLegend(widths, 10, 12, laRight, TRectF(0, 0, 300, 200));
    // 4 margin + 12 symbol + 4 gap + 60 widest + 4 margin; 4 + 3 rows of 12 + 4.
    EXPECT_EQ(layout.Box, TRectF(216, 0, 300, 44));
    ASSERT_EQ(layout.Items.size(), 3u);
    EXPECT_EQ(layout.Items[1], TRectF(220, 16, 296, 28));
    EXPECT_FLOAT_EQ(layout.TextOffset, 16);
    EXPECT_FLOAT_EQ(layout.Remaining.Right, 208);
    EXPECT_FLOAT_EQ(layout.Remaining.Left, 0);

    const TChartLegendLayout left = LayOutLegend(widths, 10, 12, laLeft, TRectF(0, 0, 300, 200));
    EXPECT_FLOAT_EQ(left.Box.Left, 0);
    EXPECT_FLOAT_EQ(left.Remaining.Left, 92);

    // Only the rows that fit: (40 - 8) / 12 = 2.
    EXPECT_EQ(LayOutLegend(widths, 10, 12, laRight, TRectF(0, 0, 300, 40)).Items.size(), 2u);
    EXPECT_TRUE(LayOutLegend(widths, 10, 12, laRight, TRectF(0, 0, 300, 10)).Box.IsEmpty());
    EXPECT_TRUE(LayOutLegend({}, 10, 12, laRight, TRectF(0, 0, 300, 200)).Items.empty());
}

TEST(ChartGeometry, LegendAtTheBottomFlowsIntoColumns) {
    const std::vector<float> widths(5, 50);
    // Items 66 wide with 12 between: (300 - 8 + 12) / 78 = 3 columns, 2 rows.
    const TChartLegendLayout layout = LayOutLegend(widths, 10, 12, laBottom, TRectF(0, 0, 300, 200));
    ASSERT_EQ(layout.Items.size(), 5u);
    EXPECT_FLOAT_EQ(layout.Box.Width(), 8 + 3 * 66 + 2 * 12);
    EXPECT_FLOAT_EQ(layout.Box.Bottom, 200);
    EXPECT_FLOAT_EQ(layout.Box.Height(), 8 + 2 * 12);
    EXPECT_FLOAT_EQ(layout.Box.Left, (300 - layout.Box.Width()) / 2);
    EXPECT_FLOAT_EQ(layout.Items[3].Top, layout.Items[0].Top + 12);
    EXPECT_FLOAT_EQ(layout.Items[3].Left, layout.Items[0].Left);
    EXPECT_FLOAT_EQ(layout.Items[1].Left, layout.Items[0].Left + 78);
    EXPECT_FLOAT_EQ(layout.Remaining.Bottom, layout.Box.Top - 8);

    const TChartLegendLayout top = LayOutLegend(widths, 10, 12, laTop, TRectF(0, 0, 300, 200));
    EXPECT_FLOAT_EQ(top.Box.Top, 0);
    EXPECT_FLOAT_EQ(top.Remaining.Top, top.Box.Bottom + 8);
}

} // namespace
