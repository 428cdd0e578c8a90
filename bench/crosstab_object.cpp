// The cross-tab object at report scale: 100,000 records added through the object into 1,000
// rows by 50 columns (two levels each way, one summed cell level), then ended: header trees,
// totals and the layout, which measures every cell's text with the real text renderer.
// Reports records per second for the fill and measured cells per second for the end.
#include "engine/qorEngineInit.h"
#include "objects/qorCross.h"
#include "objects/qorObjectsInit.h"
#include "support/OffscreenMain.h"
#include "support/ReportBench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 100000;

struct TRecord {
    TqorVariantArray Rows, Columns, Cells;
};

// Every crossing is met; the order is scrambled so that lookups land all over the indexes.
const std::vector<TRecord>& Data() {
    static const std::vector<TRecord> records = [] {
        std::vector<TRecord> result;
        result.reserve(Records);
        uint32_t seed = 12345;
        auto next = [&seed](uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % range;
        };
        for (int i = 0; i < Records; ++i) {
            const int row = i < 50000 ? i % 1000 : static_cast<int>(next(1000));
            const int column = i < 50000 ? (i / 1000) % 50 : static_cast<int>(next(50));
            result.push_back({{QStringLiteral("Group %1").arg(row / 50, 2, 10, QChar('0')), row % 50},
                              {2000 + column / 10, 1 + column % 10},
                              {1.25 * static_cast<double>(next(1000))}});
        }
        return result;
    }();
    return records;
}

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
