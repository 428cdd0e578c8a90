// The cross-tab object at report scale: 100,000 records added through the object into 1,000
// rows by 50 columns (two levels each way, one summed cell level), then ended: header trees,
// totals and the layout, which measures every cell's text with the real text renderer.
// Reports records per second for the fill and measured cells per second for the end.
#include "engine/qorEngineInit.h"
#include "objects/qorCross.h"
#include "objects/qorObjectsInit.h"
#include "support/CrossBenchData.h"
#include "support/OffscreenMain.h"
#include "support/ReportBench.h"

#include <benchmark/benchmark.h>

namespace {

using crossbench::Data;
using crossbench::Records;
using crossbench::TRecord;

struct TCross {
    TCross() : report(reportbench::NewReport()) {
        cross = Construct<TqorCrossView>(report.get());
        cross->SetRowLevels(2);
        cross->SetColumnLevels(2);
        cross->CellMemos(0)->DisplayFormat()->SetKind(fkNumeric);
        cross->CellMemos(0)->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
    }
    void Fill() {
        cross->BeginMatrix();
        for (const TRecord& record : Data())
            cross->AddValue(record.Rows, record.Columns, record.Cells);
    }
    TObjectPtr<TqorReport> report;
    TqorCrossView* cross = nullptr;
};

void BM_CrossObjectFill(benchmark::State& state) {
    TCross cross;
    Data();
    for (auto _ : state) {
        cross.Fill();
        benchmark::DoNotOptimize(cross.cross->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_CrossObjectFill)->Unit(benchmark::kMillisecond);

void BM_CrossObjectEnd(benchmark::State& state) {
    TCross cross;
    int64_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cross.Fill();
        state.ResumeTiming();
        cross.cross->EndMatrix();
        cells = int64_t(cross.cross->RowCount()) * cross.cross->ColCount();
        benchmark::DoNotOptimize(cross.cross->ColumnHeaderHeight());
    }
    state.SetItemsProcessed(state.iterations() * cells);
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_CrossObjectEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv, [] {
        reportbench::Register();
        qorEngineInitialize();
        qorObjectsInitialize();
    });
}
