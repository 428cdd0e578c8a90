// The cross-tab matrix: 100,000 records filled into 1,000 rows by 50 columns, two levels each
// way (rows: 20 groups of 50, columns: 5 years of 10 months), one summed cell level. Reports
// records per second and the memory the filled matrix holds; the totals pass (header trees,
// 60 subtotals and grand totals, every total cell) is measured on its own.
#include "objects/qorCross_matrix.h"
#include "report/qorClass.h"
#include "support/ReportBench.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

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
