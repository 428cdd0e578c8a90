// The chart object in templates: its chart settings, elevation and bindings survive saving and
// loading, and a second save writes the same file.
#include "chart_report_fixture.h"
#include "common/TestSupport.h"
#include "objects/chart/ChartStandardSeries.h"
#include "platform/Streams.h"

#include <QFile>

namespace {

QByteArray Save(TqorReport& report) {
    TMemoryStream stream;
    report.SaveToStream(stream);
    // The memory stream's bytes are copied into the array; the int cast bounds the size a saved
    // template can have here.
    return QByteArray(static_cast<const char*>(stream.Memory()), int(stream.Size()));
}

void Load(TqorReport& report, const QByteArray& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    // The stream is rewound after writing; otherwise loading would start at its end.
    stream.SetPosition(0);
    report.LoadFromStream(stream);
}

TEST_F(ChartReportTest, TemplateKeepsChartElevationAndBindings) {
    AddSales({{"a", "X", 1}});
    // A second, empty dataset that the pie binding walks, so that a reference to a dataset is
    // saved and resolved on load.
    TqorDBDataset* points = AddSales({}, QStringLiteral("Points"));
    BuildGroupedReport();
    TqorSeriesItem* band = BandBinding(csBar);
    band->SetTopN(3);
    // A caption holding the list separator and a blank must survive as one value.
    band->SetTopNCaption(QStringLiteral("Others; rest"));
    band->SetSortOrder(soAscending);
    // A slot-3 source with both kinds of quote, stored as written.
    band->SetSource(3, QStringLiteral("IIF(Sales.\"Amount\" > 1, 'clRed', '')"));
    chart->AddSeries(csPie);
    TqorSeriesItem* walk = chart->SeriesData()->Items(1);
    walk->SetDataSet(points);
    walk->SetXType(xtDate);
    chart->SetIgnoreNulls(true);
    chart->SetColor(0xFF102030);
    TCustomChart* c = chart->Chart();
    // Quotes and angle brackets in the title must be escaped by the saved file and restored on
    // load.
    c->Title()->Text = QStringLiteral("Sales \"by\" <country>");
    c->Legend()->Alignment = laBottom;
    c->View3DOptions()->Elevation = 315;
    // A point added straight to the template's series, which the test expects to be saved with it.
    c->Series(0)->Add(5, QStringLiteral("kept"));
    static_cast<TBarSeries*>(c->Series(0))->SetMultiBar(mbStacked);

    // Clearing frees the objects above: what the checks compare with is kept first.
    const QString title = c->Title()->Text;
    const QString bandSource = band->Source(0);
    const QByteArray first = Save(*report);
    // The template seeds the fuzz target of chart templates.
    if (qEnvironmentVariableIsSet("QOR_UPDATE_GOLDEN")) {
        // Only with the variable set is the saved template written into the test data as the fuzz
        // seed.
        QFile seed(qortest::dataPath(QStringLiteral("objects/chart.qo3")));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(first);
    }
    // After Clear the objects set up above are gone, so the checks below use only the loaded
    // report and the values kept before the save.
    report->Clear();
    Load(*report, first);
    EXPECT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    auto* loaded = ObjectAs<TqorChartView>(report->FindObject(QStringLiteral("Chart1")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IgnoreNulls());
    EXPECT_EQ(loaded->Color(), 0xFF102030u);
    TCustomChart* lc = loaded->Chart();
    EXPECT_EQ(lc->Title()->Text, title);
    EXPECT_EQ(lc->Legend()->Alignment, laBottom);
    EXPECT_EQ(lc->View3DOptions()->Elevation, 315);
    EXPECT_EQ(lc->View3DOptions()->Rotation, 0);
    EXPECT_FALSE(lc->View3DOptions()->Orthogonal);
    ASSERT_EQ(lc->SeriesCount(), 2);
    ASSERT_NE(ObjectAs<TBarSeries>(lc->Series(0)), nullptr);
    EXPECT_EQ(static_cast<TBarSeries*>(lc->Series(0))->MultiBar(), mbStacked);
    EXPECT_EQ(lc->Series(0)->Label(0), u"kept");
    EXPECT_NE(ObjectAs<TPieSeries>(lc->Series(1)), nullptr);

    ASSERT_EQ(loaded->SeriesData()->Count(), 2);
    TqorSeriesItem* b = loaded->SeriesData()->Items(0);
    EXPECT_EQ(b->DataType(), dtBandData);
    // The band is stored by reference and resolved again to the loaded report's band.
    EXPECT_EQ(b->DataBand(), report->FindObject(QStringLiteral("MasterData1")));
    EXPECT_EQ(b->TopN(), 3);
    EXPECT_EQ(b->TopNCaption(), u"Others; rest");
    EXPECT_EQ(b->SortOrder(), soAscending);
    EXPECT_EQ(b->Source(0), bandSource);
    EXPECT_EQ(b->Source(3), u"IIF(Sales.\"Amount\" > 1, 'clRed', '')");
    TqorSeriesItem* w = loaded->SeriesData()->Items(1);
    EXPECT_EQ(w->DataType(), dtDBData);
    EXPECT_EQ(w->DataSet(), points);
    EXPECT_EQ(w->DataSetName(), u"Points");
    EXPECT_EQ(w->XType(), xtDate);

    // Saving what was loaded settles (the report's own line carries the time of the change).
    const QByteArray second = Save(*report);
    // Returns the first line of the file that holds the chart element, or an empty string if there
    // is none.
    const auto chartLine = [](const QByteArray& file) {
        for (const QByteArray& line : file.split('\n'))
            if (line.contains("<TqorChartView")) return QString::fromUtf8(line);
        return QString();
    };
    // Only the chart's line is compared, because the report's own line carries the time of the
    // change.
    EXPECT_EQ(chartLine(second), chartLine(first));
    report->Clear();
    Load(*report, second);
    // A third save, after a second load, must also leave the chart line as it was.
    EXPECT_EQ(chartLine(Save(*report)), chartLine(second));
}

TEST_F(ChartReportTest, CopiesTakeTheWholeStoredState) {
    AddSales({});
    BuildGroupedReport();
    BandBinding(csArea);
    chart->Chart()->View3DOptions()->Elevation = 300;
    TObjectPtr<TqorChartView> copy(Construct<TqorChartView>(nullptr));
    // Assign must carry the chart settings, the series and the bindings, as the checks below
    // confirm.
    copy->Assign(chart);
    EXPECT_EQ(copy->Chart()->View3DOptions()->Elevation, 300);
    ASSERT_EQ(copy->Chart()->SeriesCount(), 1);
    EXPECT_NE(ObjectAs<TAreaSeries>(copy->Chart()->Series(0)), nullptr);
    ASSERT_EQ(copy->SeriesData()->Count(), 1);
    // The band binding's value source, as BandBinding set it up.
    EXPECT_EQ(copy->SeriesData()->Items(0)->Source(1), u"Sales.\"Amount\"");
}

} // namespace
