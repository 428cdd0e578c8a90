// The prepared-pages store: writing objects into pages, rebuilding pages cold and from the page
// cache, saving and loading prepared-report files with pictures, and the memory a preparation
// keeps with and without the temporary file.
#include "engine/qorPreviewPages.h"
#include "platform/Bitmap.h"
#include "support/OffscreenMain.h"
#include "support/ProcessMemory.h"
#include "support/StoreBench.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// A template of one page with a band of `columns` text objects and a picture, prepared into
// `pages` pages of `rows` rows: rows * (columns + 2) objects per page.
struct TPrepared {
    TObjectPtr<TqorReport> Report;
    TqorPreviewPages* Pages = nullptr;
    int64_t Objects = 0;
};

TPrepared Prepare(int pages, int rows, int columns, bool pictures, bool fileCache = false) {
    storebench::Register();
    TPrepared result;
    result.Report.reset(Construct<TqorReport>());
    TqorReport* report = result.Report.get();
    report->Engine()->FinalPass = true;
    report->EngineOptions()->SetUseFileCache(fileCache);
    result.Pages = static_cast<TqorPreviewPages*>(report->PreviewPages());
    auto* page = Construct<TqorReportPage>(report);
    page->CreateUniqueName();
    auto* band = Construct<TqorMasterData>(page);
    band->CreateUniqueName();
    band->SetBounds(0, 0, 700, 18);
    std::vector<TqorMemoView*> memos;
    for (int c = 0; c < columns; ++c) {
        auto* memo = Construct<TqorMemoView>(band);
        memo->CreateUniqueName();
        memo->SetBounds(c * 60, 0, 60, 18);
        memos.push_back(memo);
    }
    auto* picture = Construct<TqorPictureView>(band);
    picture->CreateUniqueName();
    picture->SetBounds(650, 0, 18, 18);
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(16, 16));

    TqorPreviewPages* store = result.Pages;
    store->Clear();
    store->Initialize();
    store->AddSourcePage(page);
    store->BeginPass();
    for (int p = 0; p < pages; ++p) {
        store->AddPage(page);
        if (pictures) {
            bitmap->Clear(0xFF000000 | uint32_t(p * 2654435761u));
            picture->SetPicture(bitmap.get());
        }
        for (int r = 0; r < rows; ++r) {
            band->SetTop(r * 18);
            for (int c = 0; c < columns; ++c)
                memos[c]->SetText(QStringLiteral("Customer %1, column %2").arg(p * rows + r).arg(c));
            store->AddObject(band);
        }
        result.Objects += int64_t(rows) * (columns + 2);
    }
    store->Finish();
    return result;
}

QByteArray Save(TqorPreviewPages* pages) {
    TMemoryStream stream;
    pages->SaveToStream(stream);
    return stream.Bytes();
}

using benchmemory::MemoryKB;

// Pages of 60 objects (6 rows of 8 texts, the band and a picture).
void BM_AddObjects(benchmark::State& state) {
    const int pages = int(state.range(0));
    int64_t objects = 0;
    for (auto _ : state)
        objects += Prepare(pages, 6, 8, false).Objects;
    state.counters["objects/s"] = benchmark::Counter(double(objects), benchmark::Counter::kIsRate);
    state.counters["pages/s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every page rebuilt from its XML (the cache holds none of them when asked again).
void BM_GetPageCold(benchmark::State& state) {
    TPrepared prepared = Prepare(1000, 6, 8, true);
    prepared.Report->PreviewOptions()->PagesInCache = 1;
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prepared.Pages->GetPage(index));
        index = (index + 2) % prepared.Pages->Count();
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetPageCold)->Unit(benchmark::kMicrosecond);

// The pages the preview shows again, found in the page cache.
void BM_GetPageCached(benchmark::State& state) {
    TPrepared prepared = Prepare(1000, 6, 8, true);
    for (int i = 0; i < 20; ++i)
        prepared.Pages->GetPage(i);
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prepared.Pages->GetPage(index));
        index = (index + 1) % 20;
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetPageCached);

void BM_SaveQp3(benchmark::State& state) {
    TPrepared prepared = Prepare(int(state.range(0)), 6, 8, true);
    int64_t size = 0;
    for (auto _ : state)
        size = Save(prepared.Pages).size();
    state.counters["bytes"] = double(size);
    state.counters["pages/s"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveQp3)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadQp3(benchmark::State& state) {
    const QByteArray file = Save(Prepare(int(state.range(0)), 6, 8, true).Pages);
    TPrepared target = Prepare(0, 0, 0, false);
    for (auto _ : state) {
        TBytesStream stream(file);
        target.Pages->LoadFromStream(stream, false);
    }
    state.counters["bytes"] = double(file.size());
    state.counters["pages/s"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadQp3)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Memory of a preparation of 10,000 pages with the temporary file (10 MB of page XML in memory at
// most) and without it. The process's peak counts everything run before: run each alone,
// --benchmark_filter=PreparedMemory/fileCache:1 and then :0.
void BM_PreparedMemory(benchmark::State& state) {
    const bool fileCache = state.range(0) != 0;
    const int64_t before = MemoryKB("VmRSS:");
    int64_t held = 0;
    for (auto _ : state) {
        TPrepared prepared = Prepare(10000, 6, 8, true, fileCache);
        held = MemoryKB("VmRSS:") - before;
        benchmark::DoNotOptimize(prepared.Pages->Count());
    }
    state.counters["held MB"] = double(held) / 1024;
    state.counters["peak MB"] = double(MemoryKB("VmHWM:")) / 1024;
}
BENCHMARK(BM_PreparedMemory)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("fileCache")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
