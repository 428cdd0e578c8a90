// Series bindings: the collected lists turned into points (separators, nulls, sorting, top-N),
// and the dataset binding of an item.
#include "chart_fixtures.h"
#include "objects/qorChart.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Each test gets a new chart view with no owner. FSettings is declared first, so the invariant
// format settings are in place before the view is built and stay until after it is gone; the
// number text the tests compare with therefore does not depend on the machine's locale.
class ChartSeriesData : public testing::Test {
protected:
    FormatSettingsScope FSettings{TFormatSettings::Invariant()};
    TObjectPtr<TqorChartView> FView{Construct<TqorChartView>(nullptr)};

    // A bar series filled from lists of labels (slot 1), values (slot 2) and slot 3.
    TChartSeries* Fill(const QString& labels, const QString& values, const QString& third = QString(),
                       int topN = 0, TqorSeriesSortOrder order = soNone) {
        TChartSeries* series = FView->AddSeries(csBar);
        // AddSeries also appends a binding, so the last item of SeriesData belongs to the series
        // just added. FItem keeps it so that a test can inspect the binding after Fill returns.
        FItem = FView->SeriesData()->Items(FView->SeriesData()->Count() - 1);
        FItem->SetValues(0, labels);
        FItem->SetValues(1, values);
        // An empty third list is passed when a case does not use slot 3.
        FItem->SetValues(2, third);
        FItem->SetTopN(topN);
        // The caption becomes the label of the merged point in the top-N cases, as in "Others=35".
        FItem->SetTopNCaption(QStringLiteral("Others"));
        FItem->SetSortOrder(order);
        // FillSeries runs only after every setting above is in place, because the sorting and the
        // top-N step happen while the lists are turned into points.
        FItem->FillSeries(series);
        return series;
    }

    // The points as "label=value" ("label=-" for a null point), joined by blanks.
    static QString Points(const TChartSeries* s) {
        // For example, labels ";a;b;c" with values ";5;;7" give "a=5 b=- c=7".
        QStringList out;
        for (int i = 0; i < s->Count(); ++i)
            out << s->Label(i) + u'=' +
                       (s->IsNull(i) ? QStringLiteral("-") : FloatToStr(s->YValues()->Value(i)));
        return out.join(u' ');
    }
    // Only the X values, as numbers joined by blanks, so that a test can see how slot 3 moved with
    // the sort.
    static QString Xs(const TChartSeries* s) {
        QStringList out;
        for (int i = 0; i < s->Count(); ++i)
            out << FloatToStr(s->XValues()->Value(i));
        return out.join(u' ');
    }

    // The binding of the most recent Fill; it stays null until the first Fill.
    TqorSeriesItem* FItem = nullptr;
};

// One row of the table below: the label and value lists fed to Fill, the top-N count and sort
// order, and the expected Points text.
struct TFillCase {
    const char* Name;
    const char* Labels;
    const char* Values;
    int TopN;
    TqorSeriesSortOrder Order;
    const char* Points;
};

TEST_F(ChartSeriesData, ListsBecomePoints) {
    // Top N keeps N-1 points and merges the rest. For "top 3", 5;40;10;30;20 ranked by value gives
    // b=40 and d=30, and 20+10+5=35 becomes Others. In "top N with a null", a=4 is kept and 3+1=4
    // is merged, so the null adds nothing. When N equals the count, nothing is merged and the
    // order is left as it was.
    const TFillCase cases[] = {
        {"one point per value", ";a;b;c", ";10;20;30", 0, soNone, "a=10 b=20 c=30"},
        {"short label list", ";a", ";10;20;30", 0, soNone, "a=10 =20 =30"},
        {"adjacent separators", ";a;b;c", ";5;;7", 0, soNone, "a=5 b=- c=7"},
        {"without the leading separator", "a;b", "1;2", 0, soNone, "a=1 b=2"},
        {"no values", ";a;b", "", 0, soNone, ""},
        {"sorted ascending", ";x;y;z", ";3;1;2", 0, soAscending, "y=1 z=2 x=3"},
        {"sorted descending", ";x;y;z", ";3;1;2", 0, soDescending, "x=3 z=2 y=1"},
        {"equal values keep their order", ";a;b;c;d", ";2;1;2;1", 0, soAscending, "b=1 d=1 a=2 c=2"},
        {"a text sorts as zero", ";a;b;c", ";5;abc;-1", 0, soAscending, "c=-1 b=0 a=5"},
        {"no sort when the lists differ", ";a;b", ";3;1;2", 0, soAscending, "a=3 b=1 =2"},
        {"top 3", ";a;b;c;d;e", ";5;40;10;30;20", 3, soNone, "b=40 d=30 Others=35"},
        {"top 1", ";a;b;c", ";1;2;3", 1, soNone, "Others=6"},
        {"top N at the count", ";a;b;c", ";1;3;2", 3, soNone, "a=1 b=3 c=2"},
        {"top N at the count, sorted", ";a;b;c", ";1;3;2", 3, soAscending, "a=1 c=2 b=3"},
        {"top N with a null", ";a;b;c;d", ";4;;3;1", 2, soNone, "a=4 Others=4"},
    };
    // Every case adds one more series to the same view. Fill always binds the newest item, so
    // earlier cases do not affect later ones.
    for (const TFillCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TChartSeries* s =
            Fill(QString::fromLatin1(c.Labels), QString::fromLatin1(c.Values), QString(), c.TopN, c.Order);
        EXPECT_EQ(Points(s), QString::fromLatin1(c.Points));
    }
}

TEST_F(ChartSeriesData, TopNLeavesTheItemSortedDescending) {
    // Five values and N=3: merging ranks the values, so the item's sort order ends up descending.
    Fill(";a;b;c;d;e", ";5;40;10;30;20", QString(), 3);
    EXPECT_EQ(FItem->SortOrder(), soDescending);
    // With N=5 and only two values nothing is merged, and the sort order stays as it was set.
    Fill(";a;b", ";1;2", QString(), 5);
    EXPECT_EQ(FItem->SortOrder(), soNone);
}

// Without top N a text value sorts as zero, as in the table above; with top N it raises instead.
TEST_F(ChartSeriesData, NonNumericValueInTopNRaisesAndLeavesTheSeriesEmpty) {
    TChartSeries* series = FView->AddSeries(csBar);
    TqorSeriesItem* item = FView->SeriesData()->Items(0);
    item->SetValues(0, QStringLiteral(";a;b;c"));
    item->SetValues(1, QStringLiteral(";5;x;7"));
    item->SetTopN(1);
    // The conversion error comes before any point is added, so the series stays empty instead of
    // holding half the points.
    EXPECT_THROW(item->FillSeries(series), EConvertError);
    EXPECT_EQ(series->Count(), 0);
}

TEST_F(ChartSeriesData, OtherSlotsFollowTheSortedPoints) {
    // Slot 3 holds X values here: as long as the values, it moves with them.
    const TChartSeries* s = [&] {
        TChartSeries* series = FView->AddSeries(csLine);
        TqorSeriesItem* item = FView->SeriesData()->Items(0);
        // With the number X type, the slot-3 strings are read as numeric X values.
        item->SetXType(xtNumber);
        item->SetValues(0, QStringLiteral(";x;y;z"));
        item->SetValues(1, QStringLiteral(";3;1;2"));
        item->SetValues(2, QStringLiteral(";30;10;20"));
        item->SetSortOrder(soAscending);
        item->FillSeries(series);
        return series;
    }();
    EXPECT_EQ(Xs(s), u"10 20 30");
    // A shorter slot only moves the entries it has: the second point keeps its own colour
    // entry while the points move around it.
    TChartSeries* bars = FView->AddSeries(csBar);
    // Items(1) is used because this is the second series added in this test, so its binding is the
    // second item.
    TqorSeriesItem* item = FView->SeriesData()->Items(1);
    item->SetValues(0, QStringLiteral(";a;b;c"));
    item->SetValues(1, QStringLiteral(";3;2;1"));
    // Slot index 3 holds point colours, and only two entries are given for three points.
    item->SetValues(3, QStringLiteral(";clRed;clBlue"));
    item->SetSortOrder(soAscending);
    item->FillSeries(bars);
    EXPECT_EQ(Points(bars), u"c=1 b=2 a=3");
    // Step 1 moves c (index 2) to the front: the colours, with two entries, stay; step 2 moves
    // b (index 2) behind it, again beyond them; so they are read in place.
    EXPECT_EQ(bars->PointColor(0), claRed);
    EXPECT_EQ(bars->PointColor(1), claBlue);
    // The third point has no colour entry, so its colour is 0.
    EXPECT_EQ(bars->PointColor(2), 0u);
}

TEST_F(ChartSeriesData, ValuesSettersMarkTheDataChanged) {
    TqorSeriesItem* item = FView->SeriesData()->Add();
    EXPECT_FALSE(item->IsDataChanged());
    // Setting a source alone does not count as a data change.
    item->SetSource(1, QStringLiteral("1;2"));
    EXPECT_FALSE(item->IsDataChanged());
    // Writing the YValues property goes through the values setter, and that setter sets the
    // changed flag.
    SetStrProp(item, QStringLiteral("YValues"), QStringLiteral(";1;2"));
    EXPECT_TRUE(item->IsDataChanged());
    EXPECT_EQ(item->Values(1), u";1;2");
    // YValues and Values2 are both names for the values of slot index 1, and XSource reads
    // Source(0).
    EXPECT_EQ(GetStrProp(item, QStringLiteral("Values2")), u";1;2");
    EXPECT_EQ(GetStrProp(item, QStringLiteral("XSource")), item->Source(0));
}

TEST_F(ChartSeriesData, NewItemHasTheDefaults) {
    TqorSeriesItem* item = FView->SeriesData()->Add();
    EXPECT_EQ(item->DataType(), dtDBData);
    EXPECT_EQ(item->SortOrder(), soNone);
    EXPECT_EQ(item->TopN(), 0);
    EXPECT_EQ(item->XType(), xtText);
    EXPECT_EQ(item->DataSet(), nullptr);
    EXPECT_EQ(item->DataBand(), nullptr);
    EXPECT_EQ(item->DataSetName(), u"");
}

} // namespace
