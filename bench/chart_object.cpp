// The chart object at report scale: filling a chart of 10,000 points from its collected lists
// and rendering it at the object's size, and a 1,000-record list that prints a chart on every
// record, prepared and drawn page by page (charts per second).
#include "engine/qorEngineInit.h"
#include "engine/qorPreviewPages.h"
#include "objects/qorChart.h"
#include "objects/qorObjectsInit.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "report/qorDBSet.h"
#include "support/OffscreenMain.h"
#include "support/ReportBench.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void Register() {
    // The static initializer runs its lambda once, on the first call. Every benchmark can call
    // Register, and the report and object registration still happens only once per process.
    static const bool done = [] {
        reportbench::Register();
        qorEngineInitialize();
        qorObjectsInitialize();
        return true;
    }();
    (void)done;
}

// `points` labels and values as a band binding collects them.
void Collect(TqorSeriesItem& item, int points) {
    // Each label and value is written with a leading ';'. For points = 2 the labels are ";P0;P1"
    // and the values ";100;103.6", since i = 1 gives 100 + 40·sin(0.04) + 2 ≈ 103.6 in 6
    // significant digits. List 0 holds the labels and list 1 the values.
    QString labels, values;
    for (int i = 0; i < points; ++i) {
        labels += QStringLiteral(";P%1").arg(i);
        values += u';' + QString::number(100 + 40 * std::sin(i / 25.0) + (i * 7919 % 13), 'g', 6);
    }
    item.SetValues(0, labels);
    item.SetValues(1, values);
}

void BM_FillAndRender(benchmark::State& state) {
    Register();
    const int points = int(state.range(0));
    TObjectPtr<TqorChartView> chart(Construct<TqorChartView>(nullptr));
    chart->SetBounds(0, 0, 800, 600);
    // The second argument is turned into the series kind: line and Gantt at 10000 points, bar at
    // 1000.
    chart->AddSeries(TqorChartSeries(state.range(1)));
    TqorSeriesItem* item = chart->SeriesData()->Items(0);
    Collect(*item, points);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The data-changed flag is raised again before every Draw, so each iteration refills the
        // series from the collected lists instead of timing only the first fill.
        item->SetIsDataChanged(true);
        // A new canvas is made over the same image each iteration. EndScene closes drawing before
        // the canvas goes out of scope; the image is never cleared between draws.
        TCanvas canvas(&image);
        chart->Draw(&canvas, 1, 1, 0, 0);
        canvas.EndScene();
    }
    // Items are points, so the reported rate is points filled and drawn per second.
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_FillAndRender)
    ->ArgNames({"points", "kind"})
    ->Args({10000, csLine})
    ->Args({10000, csGantt})
    ->Args({1000, csBar})
    ->Unit(benchmark::kMillisecond);

// A list whose every record prints a 300 x 150 bar chart of six fixed points.
void BM_ChartPerRecord(benchmark::State& state) {
    Register();
    const int rows = int(state.range(0));
    TComponent module(nullptr);
    auto* table = Construct<TClientDataSet>(&module);
    table->FieldDefs()->Add("ID", ftInteger);
    table->CreateDataSet();
    // The records carry only an ID from 1 to rows. The chart does not read it; the table only
    // decides how many times the master band prints.
    for (int i = 1; i <= rows; ++i)
        table->AppendRecord({i});
    auto* adapter = Construct<TqorDBDataset>(&module);
    adapter->SetName(QStringLiteral("T"));
    adapter->SetDataSet(table);

    TObjectPtr<TqorReport> report = reportbench::NewReport();
    report->DataSets()->Add(adapter);
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    auto* band = Construct<TqorMasterData>(page);
    band->CreateUniqueName();
    band->SetBounds(0, 0, 700, 160);
    band->SetDataSet(adapter);
    auto* chart = Construct<TqorChartView>(band);
    chart->CreateUniqueName();
    chart->SetBounds(0, 0, 300, 150);
    chart->AddSeries(csBar);
    TqorSeriesItem* item = chart->SeriesData()->Items(0);
    // With fixed data the chart takes its six labels and values from these source strings, not
    // from the dataset, so every record prints the same chart.
    item->SetDataType(dtFixedData);
    item->SetSource(0, QStringLiteral("Jan;Feb;Mar;Apr;May;Jun"));
    item->SetSource(1, QStringLiteral("12;18;9;21;15;11"));

    TqorCustomPreviewPages* store = report->PreviewPages();
    QImage image(800, 1130, QImage::Format_ARGB32_Premultiplied);
    int64_t pages = 0;
    for (auto _ : state) {
        // Each iteration prepares the whole report again and then draws every prepared page. One
        // canvas is made per page, and all pages go into the same 800 by 1130 image.
        if (!report->PrepareReport()) state.SkipWithError("the report did not prepare");
        for (int i = 0; i < store->Count(); ++i) {
            TCanvas canvas(&image);
            store->DrawPage(i, &canvas, 1, 1, 0, 0);
            canvas.EndScene();
        }
        pages += store->Count();
    }
    // One chart prints per record, so rows per iteration counts the charts; the page total is
    // summed over all iterations and both are reported as rates.
    state.counters["charts/s"] =
        benchmark::Counter(double(state.iterations() * rows), benchmark::Counter::kIsRate);
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChartPerRecord)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
