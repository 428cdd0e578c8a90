// Series helpers: one point from the six value texts of a binding, per series class.
#include "chart_fixtures.h"
#include "objects/qorChartHelpers.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Each test gets a fresh chart and parses under invariant format settings. FSettings is declared
// first, so those settings are in force before the chart is built.
class ChartHelpers : public testing::Test {
protected:
    FormatSettingsScope FSettings{TFormatSettings::Invariant()};
    TObjectPtr<TChart> FChart = MakeChart();
};

// One slot set and its expected point. X is compared only when XType is not text, and Y only when
// the point is not null.
struct TPointCase {
    const char* Name;
    TqorSeriesValues Values;
    TqorSeriesXType XType;
    bool Null;
    double X;
    double Y;
    const char* Label;
    TAlphaColor Color;
};

TEST_F(ChartHelpers, StandardHelperMakesOnePointFromTheSlots) {
    // Slot order is label, Y, X, colour. A Y that is no number still yields a point with value 0,
    // while an empty text or NULL in either case yields a null point. A colour may be a cl name,
    // an alpha colour name or a $ hex number, and an unknown name leaves the colour at 0.
    const TPointCase cases[] = {
        {"label and value", {"a", "12.5"}, xtText, false, 0, 12.5, "a", 0},
        {"comma decimal", {"a", "12,5"}, xtText, false, 0, 12.5, "a", 0},
        {"value that is no number", {"a", "abc"}, xtText, false, 0, 0, "a", 0},
        {"empty value", {"a", ""}, xtText, true, 0, 0, "a", 0},
        {"NULL", {"a", "NULL"}, xtText, true, 0, 0, "a", 0},
        {"null", {"a", "null"}, xtText, true, 0, 0, "a", 0},
        {"colour name", {"a", "1", "", "clRed"}, xtText, false, 0, 1, "a", claRed},
        {"alpha colour name", {"a", "1", "", "Blue"}, xtText, false, 0, 1, "a", claBlue},
        {"colour number", {"a", "1", "", "$FF00FF00"}, xtText, false, 0, 1, "a", 0xFF00FF00},
        {"no colour", {"a", "1", "", "nocolour"}, xtText, false, 0, 1, "a", 0},
        {"numeric X from the label", {"7", "2"}, xtNumber, false, 7, 2, "7", 0},
        {"numeric X from slot 3", {"a", "2", "3.5"}, xtNumber, false, 3.5, 2, "a", 0},
        {"date X", {"d", "2", "3/1/2024"}, xtDate, false, EncodeDate(2024, 3, 1), 2, "d", 0},
    };
    for (const TPointCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new series per case keeps Count() at one, so each case sees only its own point. All
        // the series pile up on the same fixture chart.
        auto* line = AddSeries<TLineSeries>(*FChart);
        TqorStdSeriesHelper().AddValues(line, c.Values, c.XType);
        ASSERT_EQ(line->Count(), 1);
        EXPECT_EQ(line->IsNull(0), c.Null);
        EXPECT_EQ(line->Label(0), QString::fromLatin1(c.Label));
        EXPECT_EQ(line->PointColor(0), c.Color);
        if (!c.Null) {
            EXPECT_DOUBLE_EQ(line->YValues()->Value(0), c.Y);
        }
        // With xtNumber and an empty third slot, X is read from the label: "7" gives X = 7.
        if (c.XType != xtText) {
            EXPECT_DOUBLE_EQ(line->XValues()->Value(0), c.X);
        }
    }
}

// Unlike a bad Y, a bad X or date text raises instead of becoming 0.
TEST_F(ChartHelpers, ConversionErrorsOfXAndDateValuesPass) {
    auto* line = AddSeries<TLineSeries>(*FChart);
    const TqorStdSeriesHelper helper;
    EXPECT_THROW(helper.AddValues(line, {"abc", "1"}, xtNumber), EConvertError);
    EXPECT_THROW(helper.AddValues(line, {"a", "1", "no date"}, xtDate), EConvertError);
    // Once the Y list is flagged DateTime, the Y slot is parsed as a date. "12.5" then raises and
    // "3/1/2024" gives the first of March.
    line->YValues()->DateTime = true;
    EXPECT_THROW(helper.AddValues(line, {"a", "12.5"}, xtText), EConvertError);
    helper.AddValues(line, {"a", "3/1/2024"}, xtText);
    // Value(0) holds the date, so none of the three calls that raised left a point behind.
    EXPECT_DOUBLE_EQ(line->YValues()->Value(0), EncodeDate(2024, 3, 1));
}

TEST_F(ChartHelpers, PieHelperReadsLabelValueAndColour) {
    auto* pie = AddSeries<TPieSeries>(*FChart);
    const TqorPieSeriesHelper helper;
    // The fourth slot is not read, so the colour stays red and not blue. A label like "red" with
    // xtNumber raises nothing, because the pie helper takes no X.
    helper.AddValues(pie, {"red", "40", "clRed", "clBlue"}, xtNumber);
    helper.AddValues(pie, {"plain", "10", "nocolour"}, xtText);
    // "Null" in mixed case also marks the point null.
    helper.AddValues(pie, {"gap", "Null"}, xtText);
    ASSERT_EQ(pie->Count(), 3);
    EXPECT_EQ(pie->PointColor(0), claRed);
    EXPECT_DOUBLE_EQ(pie->YValues()->Value(0), 40);
    EXPECT_EQ(pie->PointColor(1), 0u);
    EXPECT_TRUE(pie->IsNull(2));
    // Unlike the standard helper, a value that is no number raises.
    EXPECT_THROW(helper.AddValues(pie, {"x", "abc"}, xtText), EConvertError);
}

// A pie subclass with its own registered name, used to show that the helper lookup does not walk
// up to the parent class.
class TDerivedPie : public TPublished<TDerivedPie, TPieSeries> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) { c.Name("TDerivedPie"); }
};

TEST_F(ChartHelpers, HelperFollowsTheExactSeriesClass) {
    auto* pie = AddSeries<TPieSeries>(*FChart);
    auto* derived = AddSeries<TDerivedPie>(*FChart);
    auto* bars = AddSeries<TBarSeries>(*FChart);
    EXPECT_NE(dynamic_cast<TqorPieSeriesHelper*>(qorFindSeriesHelper(pie).get()), nullptr);
    // The derived pie falls back to the standard helper even though it inherits from TPieSeries.
    EXPECT_NE(dynamic_cast<TqorStdSeriesHelper*>(qorFindSeriesHelper(derived).get()), nullptr);
    EXPECT_NE(dynamic_cast<TqorStdSeriesHelper*>(qorFindSeriesHelper(bars).get()), nullptr);
    // GetParamNames lists the slots in the order AddValues reads them, separated by semicolons.
    EXPECT_EQ(qorFindSeriesHelper(pie)->GetParamNames(), u"Label;Pie;Color (optional)");
    EXPECT_EQ(qorFindSeriesHelper(bars)->GetParamNames(), u"Label;Y;X (optional);Color (optional)");
}

TEST_F(ChartHelpers, SeriesKindsMapOntoTheSevenStandardClasses) {
    EXPECT_EQ(qorChartSeriesClass(csLine), TLineSeries::StaticClass());
    EXPECT_EQ(qorChartSeriesClass(csPie), TPieSeries::StaticClass());
    EXPECT_EQ(qorChartSeriesClass(csHorizBar), THorizBarSeries::StaticClass());
    // The gantt kind has no class of its own here: it draws as a fast line.
    EXPECT_EQ(qorChartSeriesClass(csGantt), TFastLineSeries::StaticClass());
    // Kinds outside the seven mapped ones raise rather than fall back to a default class.
    EXPECT_THROW(qorChartSeriesClass(csFastLine), EArgumentOutOfRangeException);
    EXPECT_THROW(qorChartSeriesClass(csBar3D), EArgumentOutOfRangeException);
}

} // namespace
