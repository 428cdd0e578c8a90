// The chart object in a prepared report: collecting points per printed instance from bands,
// datasets and fixed lists, the null rules, drawing on prepared pages, and its series.
#include "chart_report_fixture.h"
#include "objects/chart/ChartStandardSeries.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "report/qorClass_page.h"

namespace {

// The dataset's Null, used for the records whose amount is missing.
const Variant NullValue = Null();

TEST_F(ChartReportTest, BandBindingCollectsTheRecordsOfEachPrintedInstance) {
    // Grouped by country, X holds a and b and Y holds c, d and e, so two chart instances are
    // printed.
    AddSales({{"a", "X", 1}, {"b", "X", 2.5}, {"c", "Y", 3}, {"d", "Y", 4}, {"e", "Y", 5}});
    BuildGroupedReport();
    BandBinding(csBar);
    // The template object itself, not one read back after the run.
    report->EngineOptions()->SetDestroyForms(false);
    ASSERT_TRUE(Prepare()) << report->Errors()->Text().toStdString();
    // Index 0 is the label slot and index 1 the value slot, with one string per printed instance.
    EXPECT_EQ(PreparedValues(0), QStringList({";a;b", ";c;d;e"}));
    EXPECT_EQ(PreparedValues(1), QStringList({";1;2.5", ";3;4;5"}));
    // The template's lists are emptied after every instance.
    EXPECT_EQ(chart->SeriesData()->Items(0)->Values(1), u"");
}

TEST_F(ChartReportTest, SeparatorInsideAValueNeverShiftsTheLaterLabels) {
    AddSales({{"a;b", "X", 1}, {"c", "X", 2}});
    BuildGroupedReport();
    BandBinding(csBar);
    ASSERT_TRUE(Prepare());
    // The ';' inside the name "a;b" becomes ',', so c is still the second label instead of a
    // third.
    EXPECT_EQ(PreparedValues(0), QStringList({";a,b;c"}));
}

TEST_F(ChartReportTest, TagTextIsExpandedForEveryInstance) {
    AddSales({{"a", "X", 1}, {"b", "Y", 2}});
    BuildGroupedReport();
    BandBinding(csLine);
    chart->SetTagStr(QStringLiteral("[Sales.\"Country\"]"));
    report->EngineOptions()->SetDestroyForms(false); // the template object keeps its text
    ASSERT_TRUE(Prepare());
    // One expanded tag per instance: the group's country in turn.
    EXPECT_EQ(PreparedProperty(QStringLiteral("TagStr")), QStringList({"X", "Y"}));
    EXPECT_EQ(chart->TagStr(), u"[Sales.\"Country\"]");
}

struct TNullCase {
    TqorSeriesDataType Source;
    bool IgnoreNulls;
    const char* Values;
};

TEST_F(ChartReportTest, NullValuesFollowTheSourceAndIgnoreNulls) {
    // A dataset walk and a band record treat Null in opposite ways (stored reports rely on it).
    // The report hands Null values on only without ConvertNulls.
    const TNullCase cases[] = {
        {dtDBData, false, ";1;0;3"},
        {dtDBData, true, ";1;;3"},
        {dtBandData, false, ";1;;3"},
        {dtBandData, true, ";1;0;3"},
    };
    for (const TNullCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Source) << " " << c.IgnoreNulls);
        // The fixture is rebuilt for every case so that each starts from a new report.
        TearDown();
        SetUp();
        AddSales({{"a", "X", 1}, {"b", "X", NullValue}, {"c", "X", 3}});
        TqorDBDataset* points =
            AddSales({{"a", "P", 1}, {"b", "P", NullValue}, {"c", "P", 3}}, QStringLiteral("Points"));
        BuildGroupedReport();
        // With ConvertNulls on, the report would turn Null into a value before the chart saw it,
        // and the cases could not differ.
        report->EngineOptions()->SetConvertNulls(false);
        TqorSeriesItem* item = BandBinding(csLine);
        chart->SetIgnoreNulls(c.IgnoreNulls);
        // The band binding is switched to a walk over the Points dataset, with its own label and
        // value sources.
        if (c.Source == dtDBData) {
            item->SetDataType(dtDBData);
            item->SetDataSet(points);
            item->SetSource(1, QStringLiteral("Points.\"Amount\""));
            item->SetSource(0, QStringLiteral("Points.\"Name\""));
        }
        ASSERT_TRUE(Prepare()) << report->Errors()->Text().toStdString();
        EXPECT_EQ(PreparedValues(1), QStringList({QString::fromLatin1(c.Values)}));
    }
}

TEST_F(ChartReportTest, FixedBindingShowsItsListsOnEveryInstance) {
    AddSales({{"a", "X", 1}, {"b", "Y", 2}});
    BuildGroupedReport();
    chart->AddSeries(csPie);
    TqorSeriesItem* item = chart->SeriesData()->Items(0);
    item->SetDataType(dtFixedData);
    item->SetSource(0, QStringLiteral("a;b;c"));
    item->SetSource(1, QStringLiteral("1;2;3"));
    ASSERT_TRUE(Prepare());
    // A fixed binding copies its source lists unchanged, with no leading separator, into every
    // instance.
    EXPECT_EQ(PreparedValues(1), QStringList({"1;2;3", "1;2;3"}));
    item = chart->SeriesData()->Items(0);
    // The sources are copied into the value lists, as a run would do, before FillChart turns them
    // into points.
    item->SetValues(1, item->Source(1));
    item->SetValues(0, item->Source(0));
    chart->FillChart();
    EXPECT_EQ(chart->Chart()->Series(0)->Count(), 3);
    EXPECT_EQ(chart->Chart()->Series(0)->Label(2), u"c");
}

TEST_F(ChartReportTest, PreparedPageShowsTheFilledChart) {
    AddSales({{"a", "X", 10}, {"b", "X", 20}, {"c", "X", 30}});
    BuildGroupedReport();
    BandBinding(csBar);
    chart->Chart()->Series(0)->SeriesColor = claRed;
    ASSERT_TRUE(Prepare());
    const QImage page = DrawFirstPage();
    // Counts the pixels that are exactly pure red, the colour of the bar series.
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) == qRgb(255, 0, 0)) ++red;
    // Three bars of a 300 x 200 chart.
    EXPECT_GT(red, 2000);
    // More than 2000 red pixels show the bars were drawn; fewer than half of 300 x 200 = 30000
    // shows the whole area was not painted red.
    EXPECT_LT(red, 300 * 200 / 2);
}

TEST_F(ChartReportTest, DrawingRendersOnceAtTheObjectSize) {
    AddSales({});
    BuildGroupedReport();
    chart->AddSeries(csBar);
    TqorSeriesItem* item = chart->SeriesData()->Items(0);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    // No data yet: only the background and frame, and nothing rendered.
    chart->Draw(&canvas, 1, 1, 0, 0);
    EXPECT_TRUE(chart->NormalSize()->IsEmpty());

    item->SetValues(0, QStringLiteral(";a;b"));
    item->SetValues(1, QStringLiteral(";1;2"));
    chart->Draw(&canvas, 2, 2, 0, 0);
    // Although the draw used a scale of 2, the bitmap has the object's own size, 300 x 200.
    EXPECT_EQ(chart->NormalSize()->Width(), 300);
    EXPECT_EQ(chart->NormalSize()->Height(), 200);
    // Drawing uses up the change, so the next draw can reuse the bitmap.
    EXPECT_FALSE(item->IsDataChanged());
    // Colour 0 renders on white; the object's colour becomes the chart's panel.
    EXPECT_EQ(chart->NormalSize()->Image().pixel(1, 1), qRgb(255, 255, 255));
    const TBitmap* first = chart->NormalSize();
    chart->Draw(&canvas, 1, 1, 0, 0);
    // With no change in between, the same bitmap object is kept rather than being rendered again.
    EXPECT_EQ(chart->NormalSize(), first);

    chart->SetColor(0xFF336699);
    // Setting the values again marks the data changed, so the next draw renders with the new
    // colour.
    item->SetValues(1, QStringLiteral(";1;2"));
    chart->Draw(&canvas, 1, 1, 0, 0);
    EXPECT_EQ(chart->NormalSize()->Image().pixel(1, 1), qRgb(0x33, 0x66, 0x99));
    canvas.EndScene();

    // A size of zero renders nothing.
    chart->SetWidth(0);
    item->SetValues(1, QStringLiteral(";1;2"));
    TCanvas again(&image);
    chart->Draw(&again, 1, 1, 0, 0);
    again.EndScene();
    EXPECT_TRUE(chart->NormalSize()->IsEmpty());
}

TEST_F(ChartReportTest, AddSeriesSwitchesTheViewForPies) {
    AddSales({});
    BuildGroupedReport();
    TCustomChart* c = chart->Chart();
    EXPECT_NE(ObjectAs<TPieSeries>(chart->AddSeries(csPie)), nullptr);
    // A pie turns off the orthogonal view, the axes and the walls.
    EXPECT_FALSE(c->View3DOptions()->Orthogonal);
    EXPECT_FALSE(c->AxisVisible);
    EXPECT_FALSE(c->View3DWalls);
    // csGantt gives a TFastLineSeries, and a non-pie series turns the axes and walls back on.
    EXPECT_NE(ObjectAs<TFastLineSeries>(chart->AddSeries(csGantt)), nullptr);
    EXPECT_TRUE(c->View3DOptions()->Orthogonal);
    EXPECT_TRUE(c->AxisVisible);
    EXPECT_TRUE(c->View3DWalls);
    EXPECT_EQ(c->SeriesCount(), 2);
    EXPECT_EQ(chart->SeriesData()->Count(), 2);

    // csFastLine is rejected, and neither a series nor a binding is added.
    EXPECT_THROW(chart->AddSeries(csFastLine), EArgumentOutOfRangeException);
    EXPECT_EQ(c->SeriesCount(), 2);
    EXPECT_EQ(chart->SeriesData()->Count(), 2);

    chart->ClearSeries();
    EXPECT_EQ(chart->Chart()->SeriesCount(), 0);
    EXPECT_EQ(chart->SeriesData()->Count(), 0);
    // Clearing removes the series and the bindings, but the chart keeps its name.
    EXPECT_EQ(chart->Chart()->Name(), u"Chart");
}

TEST_F(ChartReportTest, MoreBindingsThanSeriesFillWhatBothHave) {
    AddSales({});
    BuildGroupedReport();
    chart->AddSeries(csLine);
    TqorSeriesItem* extra = chart->SeriesData()->Add();
    extra->SetValues(1, QStringLiteral(";1"));
    chart->SeriesData()->Items(0)->SetValues(1, QStringLiteral(";4;5"));
    chart->FillChart();
    // The extra binding has no series to fill; the one series gets only its own two points.
    EXPECT_EQ(chart->Chart()->Series(0)->Count(), 2);
}

TEST_F(ChartReportTest, BindingsLetGoOfRemovedDataSetsAndBands) {
    AddSales({});
    TqorDBDataset* points = AddSales({}, QStringLiteral("Points"));
    BuildGroupedReport();
    TqorSeriesItem* item = BandBinding(csBar);
    // "points" finds the Points dataset, and the stored name takes the dataset's own spelling.
    item->SetDataSetName(QStringLiteral("points"));
    EXPECT_EQ(item->DataSet(), points);
    EXPECT_EQ(item->DataSetName(), u"Points");
    FreeObject(points);
    // Freeing the dataset clears both the reference and its name from the binding.
    EXPECT_EQ(item->DataSet(), nullptr);
    EXPECT_EQ(item->DataSetName(), u"");
    FreeObject(masterData);
    // Freeing the band clears the binding's band reference in the same way.
    EXPECT_EQ(item->DataBand(), nullptr);

    item->SetDataSet(salesSet);
    EXPECT_EQ(item->DataSetName(), u"Sales");
    // An empty name clears the dataset reference, and clearing the dataset also clears the name.
    item->SetDataSetName(QString());
    EXPECT_EQ(item->DataSet(), nullptr);
    item->SetDataSet(salesSet);
    item->SetDataSet(nullptr);
    EXPECT_EQ(item->DataSetName(), u"");
}

} // namespace
