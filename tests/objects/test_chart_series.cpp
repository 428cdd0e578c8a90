// Series: points, their order and texts, colours, ownership between series and charts, and the
// gallery of kinds.
#include "chart_fixtures.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Each test gets invariant format settings and a fresh chart from MakeChart.
class ChartSeries : public testing::Test {
protected:
    FormatSettingsScope FSettings{TFormatSettings::Invariant()};
    TObjectPtr<TChart> FChart = MakeChart();
};

// Copies the X values into a vector so that whole sequences can be compared.
std::vector<double> Xs(const TChartSeries& series) {
    const auto values = series.XValues()->Values();
    return {values.begin(), values.end()};
}

// Add without an X uses the point count as X, so "a" gets X 0. Then X 10 goes after it at index 1,
// and X 0.5 is inserted at index 1 to keep X ascending. The null point takes X 3, the count at
// that moment, which lands at index 2 between 0.5 and 10.
TEST_F(ChartSeries, PointsKeepTheXOrderAndTheirParts) {
    auto* line = AddSeries<TLineSeries>(*FChart);
    EXPECT_EQ(line->Add(5, "a"), 0);               // X 0
    EXPECT_EQ(line->AddXY(10, 7, "b", claRed), 1); // after
    EXPECT_EQ(line->AddXY(0.5, 6, "c"), 1);        // between: the X order holds
    EXPECT_EQ(line->AddNull("d"), 2);              // X = the count, 3
    EXPECT_EQ(Xs(*line), (std::vector<double>{0, 0.5, 3, 10}));
    EXPECT_EQ(line->Count(), 4);
    EXPECT_EQ(line->Label(1), "c");
    EXPECT_TRUE(line->IsNull(2));
    // Index 3 is now the point added at X 10, with its red colour and Y 7.
    EXPECT_EQ(line->PointColor(3), claRed);
    EXPECT_DOUBLE_EQ(line->YValues()->Value(3), 7);

    // Deleting index 0 shifts the rest down, so "c" becomes index 0. With three points left, index
    // 3 and index -1 both raise EListError.
    line->Delete(0);
    EXPECT_EQ(line->Count(), 3);
    EXPECT_EQ(line->Label(0), "c");
    EXPECT_THROW(line->Delete(3), EListError);
    EXPECT_THROW(line->YValues()->Value(-1), EListError);
    line->Clear();
    EXPECT_EQ(line->Count(), 0);

    // Without an order points stay where they were added; a pie keeps them so.
    line->XValues()->Order = loNone;
    line->AddXY(3, 1);
    line->AddXY(1, 1);
    EXPECT_EQ(Xs(*line), (std::vector<double>{3, 1}));
    line->XValues()->Order = loDescending;
    line->AddXY(2, 1);
    EXPECT_EQ(Xs(*line), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(TPieSeries().XValues()->Order, loNone);
}

TEST_F(ChartSeries, TextsOfMarksAndLegend) {
    auto* bars = AddSeries<TBarSeries>(*FChart);
    bars->Add(30, "North");
    bars->Add(1234.5);
    bars->Add(-15.5, "West");
    // The total counts magnitudes: 1280; North is 30 of it.
    struct Case {
        TSeriesMarksStyle Style;
        int Index;
        const char* Text;
    } marks[] = {
        {smsValue, 0, "30"},
        {smsPercent, 0, "2.34 %"},
        {smsLabel, 0, "North"},
        {smsLabel, 1, "1,234.5"}, // no label: the value
        {smsLabelPercent, 2, "West 1.21 %"},
        {smsLabelValue, 2, "West -15.5"},
        {smsLegend, 0, "30 North"},
        {smsPercentTotal, 0, "2.34 % of 1,280"},
        {smsLabelPercentTotal, 1, "96.45 % of 1,280"},
        {smsXValue, 2, "2"},
    };
    // West's magnitude 15.5 of 1280 is 1.21 %, and point 1's 1234.5 is 96.45 %. smsXValue shows
    // point 2's X, which is 2 because Add used the count.
    for (const Case& c : marks) {
        bars->Marks()->Style = c.Style;
        // On failure, the style's enum name is printed so the failing case can be found.
        EXPECT_EQ(bars->MarkText(c.Index), c.Text)
            << GetEnumName(TypeInfoOf<TSeriesMarksStyle>(), c.Style).toStdString();
    }
    const std::pair<TLegendTextStyle, const char*> legend[] = {
        {ltsPlain, "North"},
        {ltsLeftValue, "30 North"},
        {ltsRightValue, "North 30"},
        {ltsLeftPercent, "2.34 % North"},
        {ltsRightPercent, "North 2.34 %"},
        {ltsXValue, "0"},
    };
    for (auto [style, text] : legend)
        EXPECT_EQ(bars->LegendText(0, style), text);

    // The formats replace the defaults: 2.34 % becomes "2%", and 1234.5 becomes "1234.50" with no
    // grouping.
    bars->ValueFormat = QStringLiteral("0.00");
    bars->PercentFormat = QStringLiteral("0%");
    EXPECT_EQ(bars->LegendText(0, ltsLeftPercent), "2% North");
    EXPECT_EQ(bars->YValueText(1), "1234.50");
    // Point 1 has X 1, which as a date reads 12/31/1899.
    bars->XValues()->DateTime = true;
    EXPECT_EQ(bars->XValueText(1), "12/31/1899");

    // With no title the name is used, and a default-named first series is "Series1"; once set, the
    // title wins over the name.
    EXPECT_EQ(bars->TitleOrName(), "Series1");
    bars->SetName(QStringLiteral("Sales"));
    EXPECT_EQ(bars->TitleOrName(), "Sales");
    bars->Title = QStringLiteral("Sales 2024");
    EXPECT_EQ(bars->TitleOrName(), "Sales 2024");
}

// Each series added takes the next palette colour. A point without its own colour uses the series
// colour, but with ColorEachPoint the palette entry at the point's index is used instead.
TEST_F(ChartSeries, ColoursOfPointsSeriesAndPalette) {
    auto* first = AddSeries<TLineSeries>(*FChart);
    auto* second = AddSeries<TLineSeries>(*FChart);
    EXPECT_EQ(first->SeriesColor, ChartPaletteColor(0));
    EXPECT_EQ(second->SeriesColor, ChartPaletteColor(1));
    second->Add(1);
    second->Add(2, "", claRed);
    EXPECT_EQ(second->ValueColor(0), ChartPaletteColor(1));
    EXPECT_EQ(second->ValueColor(1), claRed);
    second->ColorEachPoint = true;
    EXPECT_EQ(second->ValueColor(0), ChartPaletteColor(0));

    // A colour of its own is kept when the series joins a chart.
    auto* own = Construct<TBarSeries>(FChart.get());
    own->SeriesColor = claGreen;
    FChart->AddSeries(own);
    EXPECT_EQ(own->SeriesColor, claGreen);
    // Index 12 gives the same colour as index 0.
    EXPECT_EQ(ChartPaletteColor(12), ChartPaletteColor(0));
    // ShadeColor scales the red, green and blue channels and keeps alpha. 0x60 * 0.5 gives 0x30,
    // while 0x80 * 3 is capped at 0xFF.
    EXPECT_EQ(ShadeColor(0x80604020, 0.5), 0x80302010u);
    EXPECT_EQ(ShadeColor(0xFF808080, 3), 0xFFFFFFFFu);
}

TEST_F(ChartSeries, SeriesAndChartsLetGoOfEachOther) {
    auto* owned = AddSeries<TBarSeries>(*FChart);
    auto* loose = Construct<TPieSeries>(nullptr);
    FChart->AddSeries(loose);
    ASSERT_EQ(FChart->SeriesCount(), 2);
    EXPECT_EQ(loose->ParentChart(), FChart.get());

    // Freeing an owned series removes it from the chart's list, so index 1 becomes out of range.
    FreeObject(owned); // leaves the chart
    EXPECT_EQ(FChart->SeriesCount(), 1);
    EXPECT_EQ(FChart->Series(0), loose);
    EXPECT_THROW(FChart->Series(1), EListError);

    // Moving to another chart takes it out of the first.
    TObjectPtr<TChart> other = MakeChart();
    // Adding a series to a second chart takes it out of the first.
    other->AddSeries(loose);
    EXPECT_EQ(FChart->SeriesCount(), 0);
    EXPECT_EQ(other->SeriesList(), QList<TChartSeries*>{loose});
    other->RemoveSeries(loose);
    EXPECT_EQ(loose->ParentChart(), nullptr);

    // A chart frees the series it shows without an owner, and leaves owned ones to their owner.
    other->AddSeries(loose);
    TComponent keeper;
    auto* kept = Construct<TLineSeries>(&keeper);
    other->AddSeries(kept);
    // The handle is taken before the chart goes, so the freed series can be looked up afterwards
    // without touching freed memory.
    const int handle = loose->ObjectHandle();
    other.reset();
    EXPECT_EQ(ObjectFromHandle(handle), nullptr);
    // The series owned by keeper survives the chart, detached from it and still counted by its
    // owner.
    EXPECT_EQ(kept->ParentChart(), nullptr);
    EXPECT_EQ(keeper.ComponentCount(), 1);

    // FreeAllSeries frees what the chart shows, also what others own.
    FChart->AddSeries(kept);
    AddSeries<TAreaSeries>(*FChart);
    // This also frees kept, which empties keeper.
    FChart->FreeAllSeries();
    EXPECT_EQ(FChart->SeriesCount(), 0);
    EXPECT_EQ(keeper.ComponentCount(), 0);
}

TEST_F(ChartSeries, ActiveSeriesAndGroupSettings) {
    auto* first = AddSeries<TBarSeries>(*FChart);
    auto* second = AddSeries<TBarSeries>(*FChart);
    auto* horizontal = AddSeries<THorizBarSeries>(*FChart);
    auto* area = AddSeries<TAreaSeries>(*FChart);
    auto* otherArea = AddSeries<TAreaSeries>(*FChart);
    second->Active = false;
    // Active series keep the order in which they were added; the inactive second one is left out.
    EXPECT_EQ(FChart->ActiveSeries(), (QList<TChartSeries*>{first, horizontal, area, otherArea}));

    // Bars of one kind stack together or not at all; areas likewise.
    first->SetMultiBar(mbStacked);
    EXPECT_EQ(second->MultiBar(), mbStacked);
    EXPECT_EQ(horizontal->MultiBar(), mbSide);
    EXPECT_EQ(second->Stacking(), TChartStacking::Stacked);
    SetEnumProp(second, u"MultiBar", u"mbStacked100");
    EXPECT_EQ(first->MultiBar(), mbStacked100);
    otherArea->SetMultiArea(maStacked);
    EXPECT_EQ(area->MultiArea(), maStacked);
    EXPECT_FALSE(TPieSeries().UsesAxes());
    EXPECT_TRUE(horizontal->XIsVertical());
}

TEST_F(ChartSeries, GalleryNamesFindsAndCreatesKinds) {
    RegisterTeeStandardSeries();
    // Registering again must not add duplicates; the size check below counts seven kinds.
    RegisterTeeStandardSeries(); // twice is fine
    const std::vector<std::pair<const TClass*, const char*>> kinds = {
        {TLineSeries::StaticClass(), "Line"},
        {TAreaSeries::StaticClass(), "Area"},
        {TPointSeries::StaticClass(), "Point"},
        {TBarSeries::StaticClass(), "Bar"},
        {THorizBarSeries::StaticClass(), "Horizontal Bar"},
        {TPieSeries::StaticClass(), "Pie"},
        {TFastLineSeries::StaticClass(), "Fast Line"},
    };
    ASSERT_EQ(TeeSeriesGallery().size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(TeeSeriesGallery()[i].SeriesClass, kinds[i].first);
        EXPECT_EQ(TeeSeriesGallery()[i].Name, kinds[i].second);
        EXPECT_EQ(GetClass(kinds[i].first->ClassName()), kinds[i].first);
        // A lower-case class name still finds the kind.
        EXPECT_EQ(FindSeriesClass(kinds[i].first->ClassName().toLower()), kinds[i].first);
    }
    EXPECT_EQ(TeeGalleryPage("standard").size(), 7u);
    EXPECT_TRUE(TeeGalleryPage("Extended").empty());
    // FindSeriesClass finds only series kinds, while GetClass also knows TChart.
    EXPECT_EQ(FindSeriesClass(u"TChart"), nullptr);
    EXPECT_EQ(GetClass(u"TChart"), TChart::StaticClass());

    TComponent owner;
    auto* taken = Construct<TComponent>(&owner);
    taken->SetName(QStringLiteral("Series1"));
    // The owner already holds a component named Series1, so the new series becomes Series2.
    TChartSeries* pie = CreateNewSeries(&owner, FChart.get(), TPieSeries::StaticClass(), nullptr);
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->Name(), "Series2");
    EXPECT_EQ(pie->Owner(), &owner);
    EXPECT_EQ(FChart->Series(0), pie);
    EXPECT_EQ(GetGallerySeriesName(pie), "Pie");
    TChartSeries* loose = CreateNewSeries(nullptr, FChart.get(), TBarSeries::StaticClass(), nullptr);
    EXPECT_EQ(loose->Name(), "Series1"); // no owner: only the chart's series count
    EXPECT_EQ(FChart->SeriesCount(), 2);
    // A non-series class, the base TChartSeries and nullptr all yield no series.
    EXPECT_EQ(CreateNewSeries(nullptr, FChart.get(), TChart::StaticClass(), nullptr), nullptr);
    EXPECT_EQ(CreateNewSeries(nullptr, FChart.get(), TChartSeries::StaticClass(), nullptr), nullptr);
    EXPECT_EQ(CreateNewSeries(nullptr, FChart.get(), nullptr, nullptr), nullptr);
}

// Assign copies the points with their labels, colours and nulls, the bar style and the marks'
// font, but not the parent chart. Assigning bars to a line series raises EConvertError.
TEST_F(ChartSeries, AssignCopiesSettingsAndPoints) {
    auto* source = AddSeries<TBarSeries>(*FChart);
    source->Add(4, "x", claBlue);
    source->AddNull("gap");
    source->BarStyle = bsPyramid;
    source->Marks()->Font()->Size = 14;
    TBarSeries copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Label(0), "x");
    EXPECT_EQ(copy.PointColor(0), claBlue);
    EXPECT_TRUE(copy.IsNull(1));
    EXPECT_EQ(copy.BarStyle, bsPyramid);
    EXPECT_EQ(copy.Marks()->Font()->Size, 14);
    EXPECT_EQ(copy.ParentChart(), nullptr);
    TLineSeries line;
    EXPECT_THROW(line.Assign(source), EConvertError);
}

} // namespace
