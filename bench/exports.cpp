// The export filters over a long prepared report: pages per second of the text, HTML (one file
// and one file per page) and image exports, and the memory the one-file HTML export holds while
// it stacks every page into one grid.
#include "engine/qorEngineInit.h"
#include "engine/qorExportHTML.h"
#include "engine/qorExportImage.h"
#include "engine/qorExportText.h"
#include "engine/qorPreviewPages.h"
#include "resources/qorrcInit.h"
#include "support/OffscreenMain.h"
#include "support/ProcessMemory.h"
#include "support/ReportBench.h"
#include "support/StoreBench.h"
#include "tests/engine/test_previewpages_engine.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 40;
constexpr int Columns = 5;

void Register() {
    static const bool done = [] {
        reportbench::Register();
        qorResourcesInitialize();
        qorEngineInitialize();
        qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TTestEngine>(r); };
        return true;
    }();
    (void)done;
}

// A page of a title and `Rows` rows of a framed table: `Columns` text cells and a rule under
// each row, as an invoice or a list report prints them.
TObjectPtr<TqorReport> Prepare(int pages) {
    Register();
    TObjectPtr<TqorReport> report = reportbench::NewReport();
    report->Engine()->FinalPass = true;
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    auto* title = Construct<TqorReportTitle>(page);
    title->CreateUniqueName();
    title->SetBounds(0, 0, 700, 30);
    auto* heading = Construct<TqorMemoView>(title);
    heading->CreateUniqueName();
    heading->SetBounds(0, 0, 700, 28);
    heading->Font()->SetSize(16);
    auto* band = Construct<TqorMasterData>(page);
    band->CreateUniqueName();
    band->SetBounds(0, 40, 700, 20);
    std::vector<TqorMemoView*> cells;
    for (int c = 0; c < Columns; ++c) {
        auto* cell = Construct<TqorMemoView>(band);
        cell->CreateUniqueName();
        cell->SetBounds(c * 130, 0, 130, 20);
        cell->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
        cell->SetHAlign(c == Columns - 1 ? haRight : haLeft);
        cells.push_back(cell);
    }
    auto* rule = Construct<TqorLineView>(band);
    rule->CreateUniqueName();
    rule->SetBounds(0, 19, 650, 0);

    TqorPreviewPages* store =
        storebench::StartPass(static_cast<TqorPreviewPages*>(report->PreviewPages()), page);
    for (int p = 0; p < pages; ++p) {
        store->AddPage(page);
        heading->SetText(QStringLiteral("Orders, page %1").arg(p + 1));
        store->AddObject(title);
        for (int r = 0; r < Rows; ++r) {
            band->SetTop(40 + r * 20);
            const int row = p * Rows + r;
            cells[0]->SetText(QString::number(row));
            cells[1]->SetText(QStringLiteral("Customer %1").arg(row % 977));
            cells[2]->SetText(QStringLiteral("Item & <size> %1").arg(row % 31));
            cells[3]->SetText(QStringLiteral("2026-%1-%2").arg(row % 12 + 1).arg(row % 28 + 1));
            cells[4]->SetText(QString::number(row * 17.25, 'f', 2));
            store->AddObject(band);
        }
    }
    store->Finish();
    return report;
}

// What the store's export run hands a filter: per page StartPage, the page background, each
// object of the page and its children, FinishPage; Finish at the end.
void Export(TqorReport& report, TqorCustomExportFilter& filter) {
    filter.Report = &report;
    filter.ShowDialog = false;
    filter.ShowProgress = false;
    if (!filter.Start()) throw Exception(QStringLiteral("The export did not start"));
    TqorCustomPreviewPages* store = report.PreviewPages();
    for (int i = 0; i < store->Count(); ++i) {
        TqorReportPage* page = store->GetPage(i);
        filter.StartPage(page, i);
        TObjectPtr<TqorPictureView> background(Construct<TqorPictureView>());
        background->SetName(QStringLiteral("_pagebackground"));
        background->SetBounds(0, 0, page->Width(), page->Height());
        filter.ExportObject(background.get());
        for (TqorComponent* child : page->Objects()) {
            filter.ExportObject(child);
            for (TqorComponent* grandChild : child->Objects())
                filter.ExportObject(grandChild);
        }
        filter.FinishPage(page, i);
    }
    filter.Finish();
}

template <class TFilter>
void BM_Export(benchmark::State& state, const char* fileName, void (*setUp)(TFilter&)) {
    const int pages = int(state.range(0));
    TObjectPtr<TqorReport> report = Prepare(pages);
    QTemporaryDir dir;
    for (auto _ : state) {
        TObjectPtr<TFilter> filter(Construct<TFilter>());
        filter->FileName = dir.filePath(QString::fromLatin1(fileName));
        if (setUp) setUp(*filter);
        Export(*report, *filter);
    }
    state.counters["pages/s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Multipage(TqorHTMLExport& html) {
    html.Multipage = true;
}

void Stacked(TqorPNGExport& png) {
    png.SeparateFiles = false;
}

template <class TFilter>
void AddExport(const char* name, const char* fileName, void (*setUp)(TFilter&) = nullptr) {
    benchmark::RegisterBenchmark(name,
                                 [=](benchmark::State& state) { BM_Export<TFilter>(state, fileName, setUp); })
        ->Arg(500)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

void AddExports() {
    AddExport<TqorSimpleTextExport>("Export/Text", "report.txt");
    AddExport<TqorHTMLExport>("Export/HTMLOneFile", "report.html");
    AddExport<TqorHTMLExport>("Export/HTMLMultipage", "report.html", Multipage);
    AddExport<TqorPNGExport>("Export/PNG", "report.png");
    AddExport<TqorPNGExport>("Export/PNGStacked", "report.png", Stacked);
    AddExport<TqorBMPExport>("Export/BMP", "report.bmp");
    AddExport<TqorJPEGExport>("Export/JPEG", "report.jpg");
    AddExport<TqorTIFFExport>("Export/TIFF", "report.tif");
    AddExport<TqorGIFExport>("Export/GIF", "report.gif");
}

// One page of `count` text objects, each one pixel inside the one before, exported as text
// and as HTML: the layout grid has 2 * count lines each way and every object covers most of it.
void BM_NestedObjects(benchmark::State& state, bool html) {
    Register();
    const int count = int(state.range(0));
    TObjectPtr<TqorReport> report = reportbench::NewReport();
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    TqorPreviewPages* store =
        storebench::StartPass(static_cast<TqorPreviewPages*>(report->PreviewPages()), page);
    store->AddPage(page);
    for (int k = 0; k < count; ++k) {
        TObjectPtr<TqorMemoView> memo(Construct<TqorMemoView>());
        memo->SetName(QStringLiteral("Memo%1").arg(k + 1));
        memo->SetBounds(k, k, 2 * (count - k), 2 * (count - k));
        memo->SetText(QString::number(k));
        store->AddObject(memo.get());
    }
    store->Finish();
    QTemporaryDir dir;
    for (auto _ : state) {
        if (html) {
            TObjectPtr<TqorHTMLExport> filter(Construct<TqorHTMLExport>());
            filter->FileName = dir.filePath(QStringLiteral("nested.html"));
            Export(*report, *filter);
        } else {
            TObjectPtr<TqorSimpleTextExport> filter(Construct<TqorSimpleTextExport>());
            filter->FileName = dir.filePath(QStringLiteral("nested.txt"));
            Export(*report, *filter);
        }
    }
}
BENCHMARK_CAPTURE(BM_NestedObjects, Text, false)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NestedObjects, HTML, true)->Arg(100)->Arg(600)->Unit(benchmark::kMillisecond);

// Text with colour tags that are never closed, written into HTML.
void BM_UnclosedColourTags(benchmark::State& state) {
    const QString text = QStringLiteral("<font color=").repeated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qorHTMLFromTaggedText(text));
}
BENCHMARK(BM_UnclosedColourTags)->Arg(80000)->Unit(benchmark::kMillisecond);

using benchmemory::MemoryKB;

// The one-file HTML export keeps every page's grid objects until Finish writes the document.
// The peak counts everything run before: run it alone, --benchmark_filter=HTMLOneFileMemory.
void BM_HTMLOneFileMemory(benchmark::State& state) {
    const int pages = int(state.range(0));
    TObjectPtr<TqorReport> report = Prepare(pages);
    QTemporaryDir dir;
    const int64_t before = MemoryKB("VmRSS:");
    int64_t size = 0;
    for (auto _ : state) {
        TObjectPtr<TqorHTMLExport> html(Construct<TqorHTMLExport>());
        html->FileName = dir.filePath(QStringLiteral("report.html"));
        Export(*report, *html);
        size = QFile(html->FileName).size();
    }
    state.counters["peak growth MB"] = double(MemoryKB("VmHWM:") - before) / 1024;
    state.counters["file MB"] = double(size) / (1024 * 1024);
}
BENCHMARK(BM_HTMLOneFileMemory)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv, AddExports);
}
