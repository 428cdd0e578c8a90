// The gallery panel: a page's kinds as items, and the kind the selection picks.
#include "chart_fixtures.h"
#include "objects/chart/ChartGalleryPanel.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace charttest;

namespace {

// The panel is checked before any page exists, then on a page of seven kinds, then on a page with
// none, so every selection state is covered.
TEST(ChartGalleryPanel, ShowsAPageAndGivesThePickedKind) {
    TChartGalleryPanel panel;
    const TClass* series = nullptr;
    // Starting with a non-null function and a sub of 3 makes the later checks show which outputs a
    // successful GetSeriesClass overwrites.
    const TClass* function = TChart::StaticClass();
    int sub = 3;
    EXPECT_FALSE(panel.GetSeriesClass(series, function, sub)); // nothing shown yet

    panel.CreateGalleryPage(QStringLiteral("standard"));
    // The cast relies on Widget() returning the list widget that holds the page's items.
    auto* list = static_cast<QListWidget*>(panel.Widget());
    ASSERT_EQ(list->count(), 7);
    EXPECT_EQ(list->item(4)->text(), "Horizontal Bar");
    EXPECT_FALSE(list->item(0)->icon().isNull());
    // Creating a page selects the first item, so a kind can be read at once without calling
    // SetItemIndex.
    EXPECT_EQ(panel.ItemIndex(), 0);
    ASSERT_TRUE(panel.GetSeriesClass(series, function, sub));
    EXPECT_EQ(series, TLineSeries::StaticClass());
    // The success case clears the function to nullptr and leaves sub untouched at 3.
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(sub, 3);

    panel.SetItemIndex(5);
    ASSERT_TRUE(panel.GetSeriesClass(series, function, sub));
    EXPECT_EQ(series, TPieSeries::StaticClass());
    TObjectPtr<TChart> chart = MakeChart();
    // CreateNewSeries turns the chosen class and function into a series on the chart, so the
    // picked kind is the one that actually gets built.
    EXPECT_EQ(CreateNewSeries(nullptr, chart.get(), series, function)->ClassType(),
              TPieSeries::StaticClass());

    // This page yields no items. The old list is emptied and nothing is selected, so
    // GetSeriesClass reports failure again.
    panel.CreateGalleryPage(QStringLiteral("Statistics"));
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(panel.GetSeriesClass(series, function, sub));
}

} // namespace
