// Page preparation by the engine: a list of 10,000 and 100,000 records with six text objects per
// row between a page header and a page footer, in one and two passes, and a list of 10,000
// records in about 100 groups with totals in the group footers and "Page X of Y" (two passes).
// Reports records per second (items), pages and bands per second, the time until the first
// page reaches the store and the growth of the peak resident memory (run one benchmark at a
// time, with --benchmark_filter, for a peak of its own).
#include "engine/qorEngineInit.h"
#include "engine/qorPreviewPages.h"
#include "platform/ClientDataSet.h"
#include "report/qorDBSet.h"
#include "support/OffscreenMain.h"
#include "support/ProcessMemory.h"
#include "support/ReportBench.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

void Register() {
    static const bool done = [] {
        reportbench::Register();
        qorEngineInitialize();
        return true;
    }();
    (void)done;
}

// `rows` records (ID, Name, Grp, Amount); Grp changes every 100 records.
struct TData {
    TComponent Module{nullptr};
    TqorDBDataset* Adapter = nullptr;

    explicit TData(int rows) {
        auto* table = Construct<TClientDataSet>(&Module);
        table->FieldDefs()->Add("ID", ftInteger);
        table->FieldDefs()->Add("Name", ftString, 20);
        table->FieldDefs()->Add("Grp", ftInteger);
        table->FieldDefs()->Add("Amount", ftFloat);
        table->CreateDataSet();
        for (int i = 1; i <= rows; ++i)
            table->AppendRecord({i, QStringLiteral("Name %1").arg(i), i / 100, i % 97 * 1.5});
        Adapter = Construct<TqorDBDataset>(&Module);
        Adapter->SetName(QStringLiteral("T"));
        Adapter->SetDataSet(table);
    }
};

TqorMemoView* AddMemo(TqorBand* band, int left, int width, const QString& text) {
    auto* memo = Construct<TqorMemoView>(band);
    memo->CreateUniqueName();
    memo->SetBounds(left, 0, width, 18);
    memo->SetText(text);
    return memo;
}

template <typename T>
T* AddBand(TqorReportPage* page, long double top, long double height) {
    auto* band = Construct<T>(page);
    band->CreateUniqueName();
    band->SetBounds(0, top, 700, height);
    return band;
}

// An A4 page: page header, optional group header and footer with a total, a data band of six
// text objects, a page footer with "Page X of Y".
TObjectPtr<TqorReport> MakeReport(TData& data, bool groups, bool doublePass) {
    TObjectPtr<TqorReport> report = reportbench::NewReport();
    report->EngineOptions()->SetDoublePass(doublePass);
    report->DataSets()->Add(data.Adapter);
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    AddMemo(AddBand<TqorPageHeader>(page, 0, 20), 0, 300, QStringLiteral("Customers"));
    if (groups) {
        auto* header = AddBand<TqorGroupHeader>(page, 40, 20);
        header->Condition = QStringLiteral("<T.\"Grp\">");
        AddMemo(header, 0, 300, QStringLiteral("Group [<T.\"Grp\">]"));
    }
    auto* rows = AddBand<TqorMasterData>(page, 80, 18);
    rows->SetDataSet(data.Adapter);
    AddMemo(rows, 0, 60, QStringLiteral("[<T.\"ID\">]"));
    AddMemo(rows, 70, 150, QStringLiteral("[<T.\"Name\">]"));
    AddMemo(rows, 230, 60, QStringLiteral("[<T.\"Grp\">]"));
    AddMemo(rows, 300, 80, QStringLiteral("[<T.\"Amount\">]"));
    AddMemo(rows, 390, 60, QStringLiteral("[Line]"));
    AddMemo(rows, 460, 80, QStringLiteral("[<T.\"Amount\"> * 2]"));
    if (groups) {
        auto* footer = AddBand<TqorGroupFooter>(page, 120, 20);
        AddMemo(footer, 0, 300, QStringLiteral("Total [SUM(<T.\"Amount\">)]"));
    }
    AddMemo(AddBand<TqorPageFooter>(page, 200, 20), 0, 300, QStringLiteral("Page [Page#] of [TotalPages]"));
    return report;
}

void Prepare(benchmark::State& state, bool groups, bool doublePass) {
    Register();
    const int rows = static_cast<int>(state.range(0));
    TData data(rows);
    TObjectPtr<TqorReport> report = MakeReport(data, groups, doublePass);
    TqorCustomPreviewPages* store = report->PreviewPages();
    int64_t pages = 0;
    int64_t bands = 0;
    double firstPage = 0;
    double firstFinalPage = 0;
    const int64_t peakBefore = benchmemory::MemoryKB("VmHWM:");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bool seen = false;
        bool seenFinal = false;
        // The first page of any pass, and the first the preview would show (of the last pass).
        report->OnBeforePrint = [&](TqorReportComponent* c) {
            if (ObjectAs<TqorBand>(c)) ++bands;
            if (store->Count() == 0) return;
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (!seen) firstPage += elapsed;
            seen = true;
            if (!seenFinal && report->Engine()->FinalPass) firstFinalPage += elapsed;
            seenFinal = seenFinal || report->Engine()->FinalPass;
        };
        if (!report->PrepareReport()) state.SkipWithError("the report did not prepare");
        pages += store->Count();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["bands/s"] = benchmark::Counter(double(bands), benchmark::Counter::kIsRate);
    state.counters["first page s"] = firstPage / double(state.iterations());
    state.counters["first final page s"] = firstFinalPage / double(state.iterations());
    state.counters["peak +MB"] = double(benchmemory::MemoryKB("VmHWM:") - peakBefore) / 1024;
}

void BM_List(benchmark::State& state) {
    Prepare(state, false, false);
}
void BM_ListTwoPasses(benchmark::State& state) {
    Prepare(state, false, true);
}
void BM_GroupsTwoPasses(benchmark::State& state) {
    Prepare(state, true, true);
}

BENCHMARK(BM_List)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListTwoPasses)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupsTwoPasses)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
