// A cross-tab of 1,000 rows by 50 columns (two levels each way, with subtotals and grand totals)
// prepared into A4 pages by the report engine: the matrix is ended and laid out, cut into strips
// and printed strip by strip. The records are added before each run, outside the timing.
// Reports prepared pages per second.
#include "engine/qorEngineInit.h"
#include "objects/qorCross.h"
#include "objects/qorObjectsInit.h"
#include "report/qorClass_band.h"
#include "report/qorClass_page.h"
#include "support/CrossBenchData.h"
#include "support/OffscreenMain.h"
#include "support/ReportBench.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CrossPages(benchmark::State& state) {
    TObjectPtr<TqorReport> report = reportbench::NewReport();
    auto* page = Construct<TqorReportPage>(report.get());
    page->SetName(QStringLiteral("Page1"));
    auto* title = Construct<TqorReportTitle>(page);
    title->SetName(QStringLiteral("ReportTitle1"));
    title->SetHeight(10);
    auto* cross = Construct<TqorCrossView>(title);
    cross->SetName(QStringLiteral("Cross1"));
    cross->SetRowLevels(2);
    cross->SetColumnLevels(2);
    cross->ClearBeforePrint = false;
    cross->CellMemos(0)->DisplayFormat()->SetKind(fkNumeric);
    cross->CellMemos(0)->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
    crossbench::Data();
    int64_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cross->BeginMatrix();
        for (const crossbench::TRecord& record : crossbench::Data())
            cross->AddValue(record.Rows, record.Columns, record.Cells);
        state.ResumeTiming();
        if (!report->PrepareReport(true)) state.SkipWithError("the report did not prepare");
        pages += report->PreviewPages()->Count();
    }
    state.counters["pages"] = static_cast<double>(report->PreviewPages()->Count());
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CrossPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv, [] {
        reportbench::Register();
        qorEngineInitialize();
        qorObjectsInitialize();
    });
}
