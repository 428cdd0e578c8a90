// Drawing prepared pages: at preview scale on an image from the page cache and rebuilt each
// time, at printer resolution, through a whole print run and through an export run.
#include "engine/qorPreviewPages.h"
#include "platform/Canvas.h"
#include "support/OffscreenMain.h"
#include "support/StoreBench.h"

#include <benchmark/benchmark.h>

namespace {

// An A4 list: per page a title band and 40 rows of four framed texts and a rule, 202 objects.
struct TListReport {
    TObjectPtr<TqorReport> Report;
    TqorPreviewPages* Pages = nullptr;
};

TListReport PrepareList(int pageCount) {
    storebench::Register();
    TListReport result;
    result.Report.reset(Construct<TqorReport>());
    TqorReport* report = result.Report.get();
    report->Engine()->FinalPass = true;
    result.Pages = static_cast<TqorPreviewPages*>(report->PreviewPages());
    auto* page = Construct<TqorReportPage>(report);
    page->CreateUniqueName();
    page->SetDefaults();
    auto* title = Construct<TqorReportTitle>(page);
    title->CreateUniqueName();
    title->SetBounds(0, 0, 700, 30);
    auto* caption = Construct<TqorMemoView>(title);
    caption->CreateUniqueName();
    caption->SetBounds(0, 0, 700, 30);
    caption->Font()->SetSize(16);
    auto* row = Construct<TqorMasterData>(page);
    row->CreateUniqueName();
    row->SetBounds(0, 40, 700, 24);
    std::vector<TqorMemoView*> cells;
    for (int c = 0; c < 4; ++c) {
        auto* cell = Construct<TqorMemoView>(row);
        cell->CreateUniqueName();
        cell->SetBounds(c * 170, 0, 170, 22);
        cell->Frame()->SetTyp({ftLeft, ftTop, ftRight, ftBottom});
        cells.push_back(cell);
    }
    auto* rule = Construct<TqorLineView>(row);
    rule->CreateUniqueName();
    rule->SetBounds(0, 23, 680, 0);

    TqorPreviewPages* store = storebench::StartPass(result.Pages, page);
    for (int p = 0; p < pageCount; ++p) {
        store->AddPage(page);
        caption->SetText(QStringLiteral("Customers, page %1").arg(p + 1));
        store->AddObject(title);
        for (int r = 0; r < 40; ++r) {
            row->SetTop(40 + r * 24);
            cells[0]->SetText(QString::number(p * 40 + r));
            cells[1]->SetText(QStringLiteral("Customer %1").arg(p * 40 + r));
            cells[2]->SetText(QStringLiteral("%1 Main Street").arg(r + 1));
            cells[3]->SetText(QStringLiteral("%1.%2").arg(p * 13 + r).arg(r % 100, 2, 10, QLatin1Char('0')));
            store->AddObject(row);
        }
    }
    store->Finish();
    return result;
}

void Draw(benchmark::State& state, int pagesInCache, long double scale) {
    TListReport list = PrepareList(50);
    list.Report->PreviewOptions()->PagesInCache = pagesInCache;
    const TPointF size = list.Pages->GetPageSize(0);
    QImage image(int(size.X * scale), int(size.Y * scale), QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&image);
    int index = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        list.Pages->DrawPage(index, &canvas, scale, scale, 0, 0);
        index = (index + 1) % (pagesInCache > 1 ? std::min(pagesInCache, 20) : list.Pages->Count());
    }
    canvas.EndScene();
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The preview paging through pages it holds.
void BM_DrawPageCached(benchmark::State& state) {
    Draw(state, 50, 1);
}
BENCHMARK(BM_DrawPageCached)->Unit(benchmark::kMillisecond);

// Every page rebuilt from the store before it is drawn, as printing does.
void BM_DrawPageRebuilt(benchmark::State& state) {
    Draw(state, 1, 1);
}
BENCHMARK(BM_DrawPageRebuilt)->Unit(benchmark::kMillisecond);

// A page at 300 dpi, the size of a printer's sheet.
void BM_DrawPage300dpi(benchmark::State& state) {
    Draw(state, 50, 300.0L / 96);
}
BENCHMARK(BM_DrawPage300dpi)->Unit(benchmark::kMillisecond);

// A filter that takes every object and writes nothing: the cost of the run itself.
class TNullFilter : public TPublished<TNullFilter, TqorCustomExportFilter> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TNullFilter"); }
    using TPublished::TPublished;
    void ExportObject(TqorComponent*) override { ++Objects; }
    int64_t Objects = 0;
};

void BM_ExportRun(benchmark::State& state) {
    TListReport list = PrepareList(int(state.range(0)));
    TObjectPtr<TNullFilter> filter(Construct<TNullFilter>());
    filter->ShowDialog = false;
    filter->ShowProgress = false;
    for (auto _ : state)
        list.Pages->Export(filter.get());
    state.counters["pages/s"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects/s"] = benchmark::Counter(double(filter->Objects), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExportRun)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
