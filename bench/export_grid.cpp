// The export layout grid on one page of many objects: building the grid (every object added,
// then Prepare) and the text and HTML exports of the page, with the memory the process grew by.
//
// - Table: a framed table of 60 rows and 8 columns on a coloured panel, a page of a list report.
//   Its edges repeat from row to row, so the grid stays small.
// - Labels: 2,000 labels on a loose grid, each a few pixels off its place, as a plan or a form
//   filled by hand places them: nearly every label brings lines of its own.
// - Diagonal: one-pixel texts on a diagonal, each at a place of its own: n objects make a grid
//   of (2n)² cells, nearly all empty.
//
// The peak counts everything run before: run one at a time for its memory
// (--benchmark_filter=Grid/Labels).
#include "engine/qorEngineInit.h"
#include "engine/qorExportHTML.h"
#include "engine/qorExportMatrix.h"
#include "engine/qorExportText.h"
#include "engine/qorPreviewPages.h"
#include "resources/qorrcInit.h"
#include "support/OffscreenMain.h"
#include "support/ProcessMemory.h"
#include "support/ReportBench.h"
#include "support/StoreBench.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

void Register() {
    static const bool done = [] {
        reportbench::Register();
        qorResourcesInitialize();
        qorEngineInitialize();
        return true;
    }();
    (void)done;
}

// Adds a text object to the page: its bounds and its text.
using TAddText = std::function<TqorMemoView*(long double left, long double top, long double width,
                                             long double height, const QString& text)>;

void Table(TqorReportPage* page, const TAddText& text, int) {
    auto* panel = Construct<TqorShapeView>(page);
    panel->SetName(QStringLiteral("Panel"));
    panel->SetBounds(20, 20, 754, 1100);
    panel->SetColor(0xFFEEF4FF);
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 8; ++c) {
            TqorMemoView* cell =
                text(30 + c * 92, 40 + r * 18, 92, 18, QStringLiteral("r%1 c%2").arg(r).arg(c));
            cell->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
        }
}

void Labels(TqorReportPage*, const TAddText& text, int count) {
    uint32_t seed = 7;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    for (int k = 0; k < count; ++k)
        text(10 + (k % 40) * 19 + next(6), 10 + (k / 40) * 22 + next(6), 17, 12,
             QStringLiteral("L%1").arg(k));
}

void Diagonal(TqorReportPage*, const TAddText& text, int count) {
    for (int k = 0; k < count; ++k)
        text(2 * k, 2 * k, 1, 1, QStringLiteral("x"));
}

using TLayout = void (*)(TqorReportPage*, const TAddText&, int);

// A report whose store holds one page laid out by `layout`: A4, or larger when the objects need it.
TObjectPtr<TqorReport> OnePage(TLayout layout, int count) {
    Register();
    TObjectPtr<TqorReport> report = reportbench::NewReport();
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    int made = 0;
    long double right = 0, bottom = 0;
    const TAddText text = [&](long double left, long double top, long double width, long double height,
                              const QString& value) {
        auto* memo = Construct<TqorMemoView>(page);
        memo->SetName(QStringLiteral("Memo%1").arg(++made));
        memo->SetBounds(left, top, width, height);
        memo->SetText(value);
        right = std::max(right, left + width);
        bottom = std::max(bottom, top + height);
        return memo;
    };
    layout(page, text, count);
    page->SetSizeAndDimensions(256, std::max<long double>(210, right / qo01cm + 10),
                               std::max<long double>(297, bottom / qo01cm + 10));
    page->UpdateDimensions();
    TqorPreviewPages* store =
        storebench::StartPass(static_cast<TqorPreviewPages*>(report->PreviewPages()), page);
    store->AddPage(page);
    for (TqorComponent* obj : page->Objects())
        store->AddObject(obj);
    store->Finish();
    return report;
}

// The page as the exports hand it to the grid, with their settings.
void BM_Grid(benchmark::State& state, TLayout layout) {
    TObjectPtr<TqorReport> report = OnePage(layout, int(state.range(0)));
    TqorReportPage* page = report->PreviewPages()->GetPage(0);
    const int64_t before = benchmemory::MemoryKB("VmRSS:");
    int64_t cells = 0;
    for (auto _ : state) {
        TqorIEMatrix grid(false, QString());
        grid.ShowProgress = false;
        grid.Inaccuracy = 0.5;
        grid.FramesOptimization = true;
        for (TqorComponent* obj : page->Objects())
            if (auto* view = dynamic_cast<TqorView*>(obj)) grid.AddObject(view);
        grid.Prepare();
        cells = qint64(grid.Width()) * grid.Height();
    }
    state.counters["grid cells"] = double(cells);
    state.counters["peak growth MB"] = double(benchmemory::MemoryKB("VmHWM:") - before) / 1024;
}

void BM_Export(benchmark::State& state, TLayout layout, bool html) {
    TObjectPtr<TqorReport> report = OnePage(layout, int(state.range(0)));
    QTemporaryDir dir;
    const int64_t before = benchmemory::MemoryKB("VmRSS:");
    for (auto _ : state) {
        TObjectPtr<TqorCustomExportFilter> filter(
            html ? static_cast<TqorCustomExportFilter*>(Construct<TqorHTMLExport>())
                 : Construct<TqorSimpleTextExport>());
        filter->FileName = dir.filePath(QStringLiteral("page.out"));
        filter->ShowDialog = false;
        filter->ShowProgress = false;
        report->PreviewPages()->Export(filter.get());
    }
    state.counters["peak growth MB"] = double(benchmemory::MemoryKB("VmHWM:") - before) / 1024;
}

BENCHMARK_CAPTURE(BM_Grid, Table, Table)->Arg(480)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Grid, Labels, Labels)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Grid, Diagonal, Diagonal)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Export, TextOfLabels, Labels, false)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, HTMLOfLabels, Labels, true)->Arg(2000)->Unit(benchmark::kMillisecond);
// The HTML export refuses this page: its table would hold more cells than a page may.
BENCHMARK_CAPTURE(BM_Export, TextOfDiagonal, Diagonal, false)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Export, HTMLOfDiagonal, Diagonal, true)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
