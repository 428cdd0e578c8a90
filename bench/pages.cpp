// Report pages and bands: loading and saving a template of 50 pages with 2,000 bands (a third
// of them data bands, each with its own virtual dataset) and 4,000 text objects, and making and
// freeing many data bands at once.
#include "support/ReportBench.h"

namespace {

using reportbench::NewReport;

constexpr int Pages = 50;
constexpr int BandsPerPage = 40;

TObjectPtr<TqorReport> BuildTemplate() {
    TObjectPtr<TqorReport> report = NewReport();
    Construct<TqorDataPage>(report.get())->SetName(QStringLiteral("Data"));
    for (int p = 0; p < Pages; ++p) {
        auto* page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page%1").arg(p + 1));
        page->SetOrientation(p % 2 ? poLandscape : poPortrait);
        page->SetColumns(2);
        TqorBand* previous = nullptr;
        for (int b = 0; b < BandsPerPage; ++b) {
            TqorBand* band;
            if (b % 3 == 0) {
                auto* data = Construct<TqorMasterData>(page);
                data->SetRowCount(b);
                band = data;
            } else if (b % 3 == 1) {
                auto* child = Construct<TqorChild>(page);
                if (previous) previous->SetChild(child);
                band = child;
            } else {
                band = Construct<TqorGroupHeader>(page);
            }
            band->SetName(QStringLiteral("Band%1_%2").arg(p).arg(b));
            band->SetBounds(0, b * 30, 700, 24);
            for (int m = 0; m < 2; ++m) {
                auto* memo = Construct<TqorMemoView>(band);
                memo->SetName(QStringLiteral("Memo%1_%2_%3").arg(p).arg(b).arg(m));
                memo->SetBounds(m * 300, 2, 280, 20);
                memo->SetText(QStringLiteral("[Value%1]").arg(m));
            }
            previous = band;
        }
    }
    return report;
}

constexpr int Objects = Pages * BandsPerPage * 3;

void BM_SavePagesAndBands(benchmark::State& state) {
    reportbench::SaveLoop(state, *BuildTemplate(), Objects);
}
BENCHMARK(BM_SavePagesAndBands)->Unit(benchmark::kMillisecond);

void BM_LoadPagesAndBands(benchmark::State& state) {
    reportbench::LoadLoop(state, *BuildTemplate(), Objects);
}
BENCHMARK(BM_LoadPagesAndBands)->Unit(benchmark::kMillisecond);

// Every data band owns a dataset that joins the process-wide list while it lives.
void BM_MakeAndFreeDataBands(benchmark::State& state) {
    TObjectPtr<TqorReport> report = NewReport();
    auto* page = Construct<TqorReportPage>(report.get());
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            Construct<TqorMasterData>(page);
        page->Clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MakeAndFreeDataBands)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
