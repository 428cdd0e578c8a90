// The cross-tab matrix: 100,000 records filled into 1,000 rows by 50 columns, two levels each
// way (rows: 20 groups of 50, columns: 5 years of 10 months), one summed cell level. Reports
// records per second and the memory the filled matrix holds; the totals pass (header trees,
// 60 subtotals and grand totals, every total cell) is measured on its own.
#include "objects/qorCross_matrix.h"
#include "report/qorClass.h"
#include "support/CrossBenchData.h"
#include "support/ReportBench.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using crossbench::Data;
using crossbench::Records;
using crossbench::TRecord;

// The template memos a cross-tab of two row and two column levels holds.
struct TMemos {
    TMemos() {
        reportbench::Register();
        auto make = [this](const char* text) {
            owned.emplace_back(Construct<TqorMemoView>(nullptr));
            owned.back()->SetText(text);
            return owned.back().get();
        };
        setup.RowLevels = setup.ColumnLevels = 2;
        setup.RowMemos = {make(""), make("")};
        setup.RowTotalMemos = {make("Grand Total"), make("Total [VALUE]")};
        setup.ColumnMemos = {make(""), make("")};
        setup.ColumnTotalMemos = {make("Grand Total"), make("Total [VALUE]")};
        for (int i = 0; i < 5; ++i)
            setup.CornerMemos.push_back(make(""));
    }
    std::vector<TObjectPtr<TqorMemoView>> owned;
    TqorCrossMatrixSetup setup;
};

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

std::unique_ptr<TqorCrossMatrix> Fill(const TqorCrossMatrixSetup& setup, const TqorCrossFillOptions& options,
                                      int records) {
    auto matrix = std::make_unique<TqorCrossMatrix>(setup);
    const std::vector<TRecord>& data = Data();
    for (int i = 0; i < records; ++i)
        matrix->AddValue(data[i].Rows, data[i].Columns, data[i].Cells, options);
    return matrix;
}

void BM_CrossFill(benchmark::State& state) {
    TMemos memos;
    const TqorCrossFillOptions options;
    Data();
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto matrix = Fill(memos.setup, options, Records);
        bytes = HeapInUse() - before;
        benchmark::DoNotOptimize(matrix->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * Records);
    state.counters["matrix_bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_crossing"] = static_cast<double>(bytes) / (1000.0 * 50.0);
}
BENCHMARK(BM_CrossFill)->Unit(benchmark::kMillisecond);

void BM_CrossTotals(benchmark::State& state) {
    TMemos memos;
    const TqorCrossFillOptions options;
    int crossings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto matrix = Fill(memos.setup, options, Records);
        state.ResumeTiming();
        matrix->CreateHeaders();
        matrix->CalcTotals(options.CellFunctions);
        crossings = matrix->RowCount() * matrix->ColCount();
        benchmark::DoNotOptimize(matrix->GetValue(0, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * crossings);
    state.counters["crossings"] = crossings;
}
BENCHMARK(BM_CrossTotals)->Unit(benchmark::kMillisecond);

// Rows in order of arrival: every lookup scans the rows, as the order demands.
void BM_CrossFillArrivalOrder(benchmark::State& state) {
    TMemos memos;
    TqorCrossMatrixSetup setup = memos.setup;
    setup.RowSort = qorSortArray(soNone);
    const TqorCrossFillOptions options;
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto matrix = Fill(setup, options, records);
        benchmark::DoNotOptimize(matrix->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_CrossFillArrivalOrder)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
