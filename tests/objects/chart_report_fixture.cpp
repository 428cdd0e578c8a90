/*
 * Builds and runs reports holding charts. SetUp swaps the global engine factory for one that makes
 * TqorEngine, and TearDown restores it. AddSales puts in-memory sales tables into the report,
 * BuildGroupedReport lays out a page grouped by country with a chart in the group footer, and
 * BandBinding ties a new series to the master band. Prepare looks chart and masterData up again by
 * name. After that, PreparedValues, PreparedProperty and DrawFirstPage read the prepared pages, so
 * the calls go build, bind, prepare, read.
 */
#include "chart_report_fixture.h"

#include "engine/qorEngine.h"
#include "engine/qorEngineInit.h"
#include "foundation/qorFMX.h"
#include "objects/qorObjectsInit.h"
#include "platform/Canvas.h"
#include "report/qorClass_page.h"
#include "script/vuk_init.h"

#include <functional>

namespace {

// Holds the factory that was in force before SetUp, so TearDown can put it back; without it, later
// tests would keep this fixture's factory.
TqorEngineFactory savedFactory = nullptr;

// Depth first over the component tree, in Objects() order. Every chart view at any depth is
// appended, and a view's own children are searched too.
void Collect(TqorComponent* parent, QList<TqorChartView*>& out) {
    for (TqorComponent* c : parent->Objects()) {
        if (auto* view = ObjectAs<TqorChartView>(c)) out.append(view);
        Collect(c, out);
    }
}

} // namespace

void ChartReportTest::SetUpTestSuite() {
    // SetUpTestSuite may run for several suites, but the static local makes the initializers run
    // only once per process.
    static const bool initialized = [] {
        vukInitialize();
        qorFMXInitialize();
        qorReportComponentInitialize();
        qorEngineInitialize();
        qorObjectsInitialize();
        return true;
    }();
    (void)initialized;
}

void ChartReportTest::SetUp() {
    savedFactory = qorEngineFactory;
    qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TqorEngine>(r); };
    // module owns the tables and adapters that AddSales makes. TearDown resets the report before
    // module.
    module = std::make_unique<TComponent>(nullptr);
    report.reset(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
}

void ChartReportTest::TearDown() {
    report.reset();
    module.reset();
    qorEngineFactory = savedFactory;
}

// Only the name "Sales" also stores the table and adapter in sales and salesSet;
// BuildGroupedReport binds the master band to salesSet. Any other name just adds one more dataset
// to the report. First() moves the table back to its first record after the appends.
TqorDBDataset* ChartReportTest::AddSales(const std::vector<TSale>& rows, const QString& name) {
    auto* table = Construct<TClientDataSet>(module.get());
    table->FieldDefs()->Add("Name", ftString, 20);
    table->FieldDefs()->Add("Country", ftString, 20);
    table->FieldDefs()->Add("Amount", ftFloat);
    table->CreateDataSet();
    for (const TSale& row : rows)
        table->AppendRecord({QString::fromUtf8(row.Name), QString::fromUtf8(row.Country), row.Amount});
    table->First();
    auto* adapter = Construct<TqorDBDataset>(module.get());
    adapter->SetName(name);
    adapter->SetDataSet(table);
    report->DataSets()->Add(adapter);
    if (name == u"Sales") {
        sales = table;
        salesSet = adapter;
    }
    return adapter;
}

void ChartReportTest::BuildGroupedReport() {
    auto* page = Construct<TqorReportPage>(report.get());
    page->SetName(QStringLiteral("Page1"));
    // Calls each margin setter through a member pointer, setting all four margins to 10.
    for (auto set : {&TqorReportPage::SetLeftMargin, &TqorReportPage::SetRightMargin,
                     &TqorReportPage::SetTopMargin, &TqorReportPage::SetBottomMargin})
        (page->*set)(10);
    auto* header = Construct<TqorGroupHeader>(page);
    header->SetName(QStringLiteral("GroupHeader1"));
    header->SetBounds(0, 0, 700, 20);
    // A new group starts whenever this expression changes value between records, so the footer and
    // its chart come out once per group.
    header->Condition = QStringLiteral("Sales.\"Country\"");
    masterData = Construct<TqorMasterData>(page);
    masterData->SetName(QStringLiteral("MasterData1"));
    masterData->SetBounds(0, 40, 700, 20);
    masterData->SetDataSet(salesSet);
    auto* footer = Construct<TqorGroupFooter>(page);
    footer->SetName(QStringLiteral("GroupFooter1"));
    // The footer is 210 high, enough for the 200-high chart placed at its top.
    footer->SetBounds(0, 80, 700, 210);
    chart = Construct<TqorChartView>(footer);
    chart->SetName(QStringLiteral("Chart1"));
    chart->SetBounds(0, 0, 300, 200);
}

TqorSeriesItem* ChartReportTest::BandBinding(TqorChartSeries kind) {
    chart->AddSeries(kind);
    // AddSeries appends, so the new series' item is the last one in SeriesData, at Count() - 1.
    TqorSeriesItem* item = chart->SeriesData()->Items(chart->SeriesData()->Count() - 1);
    item->SetDataType(dtBandData);
    item->SetDataBand(masterData);
    // Slot 0 gets the name expression and slot 1 the amount expression; PreparedValues reads the
    // prepared values back by these slot numbers.
    item->SetSource(0, QStringLiteral("Sales.\"Name\""));
    item->SetSource(1, QStringLiteral("Sales.\"Amount\""));
    return item;
}

bool ChartReportTest::Prepare() {
    const bool prepared = report->PrepareReport();
    // After preparing, the pointers are looked up again by name, so they refer to the objects the
    // report holds now.
    chart = ObjectAs<TqorChartView>(report->FindObject(QStringLiteral("Chart1")));
    masterData = ObjectAs<TqorMasterData>(report->FindObject(QStringLiteral("MasterData1")));
    return prepared;
}

namespace {

// Each prepared chart object, read while its page is at hand.
void ForEachPreparedChart(TqorReport& report, const std::function<void(TqorChartView&)>& visit) {
    // Visits charts in page order, then in tree order within a page. For example, three country
    // groups on one page give three visits.
    TqorCustomPreviewPages* store = report.PreviewPages();
    for (int i = 0; i < store->Count(); ++i) {
        QList<TqorChartView*> charts;
        Collect(store->GetPage(i), charts);
        for (TqorChartView* view : charts)
            visit(*view);
    }
}

} // namespace

// item indexes each prepared chart's SeriesData, and slot picks the values of that series. The
// result holds one entry per prepared chart, in the order of ForEachPreparedChart.
QStringList ChartReportTest::PreparedValues(int slot, int item) {
    QStringList out;
    ForEachPreparedChart(*report,
                         [&](TqorChartView& view) { out << view.SeriesData()->Items(item)->Values(slot); });
    return out;
}

QStringList ChartReportTest::PreparedProperty(const QString& name) {
    QStringList out;
    // The property is read by name as a string from each prepared chart, one entry per chart.
    ForEachPreparedChart(*report, [&](TqorChartView& view) { out << GetStrProp(&view, name); });
    return out;
}

QImage ChartReportTest::DrawFirstPage() {
    QImage image(800, 1130, QImage::Format_ARGB32_Premultiplied);
    // The page is filled white first, so areas the page does not paint stay opaque white.
    image.fill(Qt::white);
    TCanvas canvas(&image);
    report->PreviewPages()->DrawPage(0, &canvas, 1, 1, 0, 0);
    // Ends the scene before the image is returned, so the drawing on the canvas is finished.
    canvas.EndScene();
    return image;
}
