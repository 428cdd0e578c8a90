// Axis scales: ranges, steps, label values and texts, and pixel positions.
#include "chart_fixtures.h"
#include "objects/chart/ChartAxisScale.h"
#include "platform/DateTime.h"
#include "platform/Formatting.h"

#include <gtest/gtest.h>

namespace {

// Labels 6 pixels per character wide and 10 high.
float Width(const QString& text) {
    // Horizontal axes measure labels with Width and vertical ones with Height. For example,
    // "1,000" is 30 pixels wide.
    return 6.0f * float(text.size());
}
float Height(const QString&) {
    return 10;
}

// With min equal to max, the extent holds a single value, as in the equal-ends checks below.
TChartExtent Extent(double min, double max) {
    TChartExtent extent;
    extent.Include(min);
    extent.Include(max);
    return extent;
}

// Label texts come in the order Ticks returns them.
std::vector<QString> Labels(const TChartAxisScale& scale) {
    std::vector<QString> labels;
    for (double value : scale.Ticks())
        labels.push_back(scale.LabelText(value));
    return labels;
}

// Every test runs with invariant format settings, so thousands are grouped with ',' and decimals
// use '.', as the expected labels assume.
class ChartScale : public testing::Test {
    FormatSettingsScope FSettings{TFormatSettings::Invariant()};
};

// Increment is the least step handed to the options. It is 0 in all cases but two, which pass 3.
struct RangeCase {
    const char* Name;
    double DataMin, DataMax;
    bool RoundEnds;
    float Length;
    bool Vertical;
    double Increment; // option
    double Minimum, Maximum, Step;
    std::vector<QString> Labels;
};

// A worked case: data from 0 to 21 on a 200-pixel vertical axis with 10-pixel labels is rounded
// out to 0..22 with step 2, giving twelve labels. In contrast, 0..20 with a least step of 3 on
// only 40 pixels grows to step 15 and an end of 30.
TEST_F(ChartScale, RangesStepsAndLabelsFollowDataAndRoom) {
    const RangeCase cases[] = {
        {"value axis rounds out",
         0,
         21,
         true,
         200,
         true,
         0,
         0,
         22,
         2,
         {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22"}},
        {"category axis keeps the data's ends",
         -0.5,
         3.5,
         false,
         300,
         false,
         0,
         -0.5,
         3.5,
         0.5,
         {"-0.5", "0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5"}},
        {"wide labels take a longer step", 0, 1, true, 100, false, 0, 0, 1, 0.5, {"0", "0.5", "1"}},
        {"thousands separators",
         0,
         5000,
         true,
         100,
         true,
         0,
         0,
         5000,
         1000,
         {"0", "1,000", "2,000", "3,000", "4,000", "5,000"}},
        {"negative values",
         -7.5,
         -2.2,
         true,
         150,
         true,
         0,
         -8,
         -2,
         1,
         {"-8", "-7", "-6", "-5", "-4", "-3", "-2"}},
        {"the least step is kept",
         0,
         20,
         true,
         400,
         true,
         3,
         0,
         21,
         3,
         {"0", "3", "6", "9", "12", "15", "18", "21"}},
        {"a step too dense for the room grows", 0, 20, true, 40, true, 3, 0, 30, 15, {"0", "15", "30"}},
        {"tiny values keep their labels apart",
         0.001,
         0.002,
         false,
         100,
         true,
         0,
         0.001,
         0.002,
         0.0002,
         {"0.001", "0.0012", "0.0014", "0.0016", "0.0018", "0.002"}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TChartScaleOptions options;
        options.RoundEnds = c.RoundEnds;
        options.Increment = c.Increment;
        TChartAxisScale scale;
        // Vertical selects the 10-pixel label height as the measure; otherwise label widths decide
        // the room.
        scale.Calculate(options, Extent(c.DataMin, c.DataMax), c.Length, c.Vertical ? Height : Width);
        ASSERT_TRUE(scale.HasRange());
        EXPECT_DOUBLE_EQ(scale.Minimum(), c.Minimum);
        EXPECT_DOUBLE_EQ(scale.Maximum(), c.Maximum);
        // The tolerance is relative to the step, because steps like 0.0002 are not exact in
        // binary.
        EXPECT_NEAR(scale.Increment(), c.Step, c.Step * 1e-9);
        EXPECT_EQ(Labels(scale), c.Labels);
    }
}

// The fixed ends are given reversed, 10 and -10, yet the scale still runs from -10 to 10 in steps
// of 5.
TEST_F(ChartScale, FixedEndsEqualEndsAndMissingData) {
    TChartScaleOptions fixed;
    fixed.AutoMinimum = fixed.AutoMaximum = false;
    fixed.Minimum = 10; // given the wrong way round
    fixed.Maximum = -10;
    fixed.Increment = 5;
    TChartAxisScale scale;
    scale.Calculate(fixed, TChartExtent(), 200, Height);
    EXPECT_EQ(Labels(scale), (std::vector<QString>{"-10", "-5", "0", "5", "10"}));

    TChartScaleOptions automatic;
    // Equal ends are spread apart: 5..5 becomes 4.5..5.5, while 0..0 becomes -1..1.
    scale.Calculate(automatic, Extent(5, 5), 200, Height);
    EXPECT_DOUBLE_EQ(scale.Minimum(), 4.5);
    EXPECT_DOUBLE_EQ(scale.Maximum(), 5.5);
    scale.Calculate(automatic, Extent(0, 0), 200, Height);
    EXPECT_DOUBLE_EQ(scale.Minimum(), -1);
    EXPECT_DOUBLE_EQ(scale.Maximum(), 1);

    // Without data and with automatic ends, there is no range and no ticks.
    scale.Calculate(automatic, TChartExtent(), 200, Height);
    EXPECT_FALSE(scale.HasRange());
    EXPECT_TRUE(scale.Ticks().empty());

    // One fixed end and no data: the range spreads around that end.
    TChartScaleOptions half;
    half.AutoMinimum = false;
    half.Minimum = 100;
    // A fixed minimum of 100 with no data gives 90..110.
    scale.Calculate(half, TChartExtent(), 200, Height);
    EXPECT_DOUBLE_EQ(scale.Minimum(), 90);
    EXPECT_DOUBLE_EQ(scale.Maximum(), 110);
}

// NaN and infinity leave the extent empty; the first finite value then sets both Min and Max.
TEST_F(ChartScale, ExtentsIgnoreValuesThatAreNoNumbers) {
    TChartExtent extent;
    extent.Include(std::numeric_limits<double>::quiet_NaN());
    extent.Include(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(extent.IsEmpty());
    extent.Include(3);
    EXPECT_EQ(extent.Min, 3);
    EXPECT_EQ(extent.Max, 3);
}

// Both ±1e300 and a width of 1e-300 must yield at most 30 ticks over 300 pixels.
TEST_F(ChartScale, HugeRangesStayBounded) {
    TChartAxisScale scale;
    scale.Calculate(TChartScaleOptions(), Extent(-1e300, 1e300), 300, Height);
    EXPECT_TRUE(scale.HasRange());
    EXPECT_LE(scale.Ticks().size(), 30u);
    scale.Calculate(TChartScaleOptions(), Extent(0, 1e-300), 300, Height);
    EXPECT_LE(scale.Ticks().size(), 30u);
}

TEST_F(ChartScale, PositionsRunFromStartToEndOrBack) {
    TChartScaleOptions options;
    options.AutoMinimum = options.AutoMaximum = false;
    options.Minimum = 0;
    options.Maximum = 100;
    TChartAxisScale scale;
    scale.Calculate(options, TChartExtent(), 200, Height);
    // Positions are linear from start to end. For example, 25 maps to 300 - 0.25 * 200 = 250, and
    // 150 maps to 300 - 1.5 * 200 = 0.
    scale.SetPixels(300, 100); // a vertical axis: the minimum at the bottom
    EXPECT_FLOAT_EQ(scale.Pos(0), 300);
    EXPECT_FLOAT_EQ(scale.Pos(25), 250);
    EXPECT_FLOAT_EQ(scale.Pos(100), 100);
    EXPECT_FLOAT_EQ(scale.Pos(150), 0); // outside: beyond the end, the painter clips

    // Inverted swaps the ends, so 0 now lands at the end pixel, 100.
    options.Inverted = true;
    scale.Calculate(options, TChartExtent(), 200, Height);
    scale.SetPixels(300, 100);
    EXPECT_FLOAT_EQ(scale.Pos(0), 100);
    EXPECT_FLOAT_EQ(scale.Pos(100), 300);
}

// A ValueFormat of "0.00" gives 0.5 two decimals. With the format cleared, the current settings'
// separators apply, so 1234.5 becomes "1.234,5".
TEST_F(ChartScale, FormatsFollowTheAxis) {
    TChartScaleOptions options;
    options.ValueFormat = QStringLiteral("0.00");
    TChartAxisScale scale;
    scale.Calculate(options, Extent(0, 1), 300, Height);
    EXPECT_EQ(scale.LabelText(0.5), "0.50");

    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    FormatSettingsScope german(comma);
    options.ValueFormat.clear();
    scale.Calculate(options, Extent(0, 1), 300, Height);
    EXPECT_EQ(scale.LabelText(1234.5), "1.234,5");
}

// Seven days over 600 pixels step one day at a time, giving seven labels written month/day/year. A
// quarter of a day steps below one day and is labelled by time.
TEST_F(ChartScale, DatesStepByCalendarUnits) {
    TChartScaleOptions options;
    options.DateTime = true;
    TChartAxisScale scale;

    const TDateTime first = EncodeDate(2024, 3, 1);
    scale.Calculate(options, Extent(first, first + 6), 600, Width);
    EXPECT_DOUBLE_EQ(scale.Increment(), 1);
    EXPECT_EQ(Labels(scale).front(), "3/1/2024");
    EXPECT_EQ(Labels(scale).size(), 7u);

    scale.Calculate(options, Extent(first, first + 0.25), 600, Width);
    EXPECT_LT(scale.Increment(), 1);
    EXPECT_EQ(Labels(scale).front(), "00:00");

    // Two years in little room: ticks on the first of months, named by month and year.
    scale.Calculate(options, Extent(EncodeDate(2023, 1, 15), EncodeDate(2024, 12, 20)), 400, Width);
    ASSERT_GE(scale.Ticks().size(), 2u);
    // Each tick of the two-year range falls on day 1 of a month.
    for (double tick : scale.Ticks()) {
        int year, month, day;
        DecodeDate(tick, year, month, day);
        EXPECT_EQ(day, 1);
    }
    EXPECT_EQ(scale.LabelText(EncodeDate(2023, 7, 1)), "Jul 2023");

    // Centuries: year steps.
    scale.Calculate(options, Extent(EncodeDate(1900, 1, 1), EncodeDate(2100, 1, 1)), 300, Width);
    // Over two centuries, labels show the year alone.
    EXPECT_EQ(scale.LabelText(EncodeDate(2000, 1, 1)), "2000");

    // DateTimeFormat overrides the automatic text; "dd.mm." gives "01.03." for 1 March.
    options.DateTimeFormat = QStringLiteral("dd.mm.");
    scale.Calculate(options, Extent(first, first + 6), 600, Width);
    EXPECT_EQ(Labels(scale).front(), "01.03.");
}

} // namespace
