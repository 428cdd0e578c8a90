// The preview: laying out many pages, laying a preview's pages out again, and painting one
// screen of the page workspace and of the thumbnail pane over a store of prepared pages.
#include "engine/qorEngineInit.h"
#include "engine/qorPreviewPages.h"
#include "engine/qorPreview_control.h"
#include "platform/Forms.h"
#include "report/qorClass_report.h"
#include "support/OffscreenMain.h"
#include "support/ReportBench.h"
#include "tests/engine/test_previewpages_engine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void Register() {
    static const bool done = [] {
        reportbench::Register();
        qorEngineInitialize();
        if (!qorEngineFactory)
            qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TTestEngine>(r); };
        return true;
    }();
    (void)done;
}

// Rows of A4 pages, then all of them laid out in a view 1000 pixels wide.
void BM_PageLayout(benchmark::State& state) {
    const int pages = int(state.range(0));
    for (auto _ : state) {
        TqorPageList list;
        for (int i = 0; i < pages; ++i)
            list.AddPage(794, 1123, 0.3L);
        list.CalcBounds(1000);
        benchmark::DoNotOptimize(list.GetMaxBounds());
    }
    state.counters["pages/s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageLayout)->Arg(10000)->Unit(benchmark::kMillisecond);

// A preview of `pages` pages of 40 rows of 6 texts in a window of 1000 × 800.
struct TPreviewScreen {
    TObjectPtr<TqorReport> Report;
    TObjectPtr<TForm> Form{Construct<TForm>()};
    TqorPreview* Preview = nullptr;

    explicit TPreviewScreen(int pages) {
        Register();
        Report.reset(Construct<TqorReport>());
        Report->Engine()->FinalPass = true;
        auto* page = Construct<TqorReportPage>(Report.get());
        page->CreateUniqueName();
        auto* band = Construct<TqorMasterData>(page);
        band->CreateUniqueName();
        band->SetBounds(0, 0, 718, 24);
        std::vector<TqorMemoView*> memos;
        for (int c = 0; c < 6; ++c) {
            auto* memo = Construct<TqorMemoView>(band);
            memo->CreateUniqueName();
            memo->SetBounds(c * 118, 2, 116, 20);
            memos.push_back(memo);
        }
        TqorCustomPreviewPages* store = Report->PreviewPages();
        store->Clear();
        store->Initialize();
        store->AddSourcePage(page);
        store->BeginPass();
        for (int p = 0; p < pages; ++p) {
            store->AddPage(page);
            for (int r = 0; r < 40; ++r) {
                band->SetTop(r * 24);
                for (int c = 0; c < 6; ++c)
                    memos[c]->SetText(QStringLiteral("Row %1, column %2").arg(p * 40 + r).arg(c));
                store->AddObject(band);
            }
        }
        store->Finish();
        Form->SetBounds(0, 0, 1000, 800);
        Preview = Construct<TqorPreview>(Form.get());
        Preview->SetParent(Form.get());
        Preview->SetAlign(alClient);
        Report->SetPreview(Preview);
    }

    // Paints the workspace's content once into an image, as a screen update does.
    static void Paint(TqorPreviewWorkspace* workspace, QImage& image) {
        QPainter painter(&image);
        workspace->ChildContainer()->render(&painter);
    }
};

void PaintScreen(benchmark::State& state, bool thumbnails) {
    TPreviewScreen screen(200);
    screen.Preview->SetThumbnailVisible(thumbnails);
    screen.Preview->SetPageNo(100);
    TqorPreviewWorkspace* workspace = thumbnails ? screen.Preview->Thumbnail() : screen.Preview->Workspace();
    QImage image(workspace->ChildContainer()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        TPreviewScreen::Paint(workspace, image);
}

void BM_PaintScreenZoom1(benchmark::State& state) {
    PaintScreen(state, false);
}
BENCHMARK(BM_PaintScreenZoom1)->Unit(benchmark::kMillisecond);

void BM_PaintScreenThumbnails(benchmark::State& state) {
    PaintScreen(state, true);
}
BENCHMARK(BM_PaintScreenThumbnails)->Unit(benchmark::kMillisecond);

// The pages laid out again with the thumbnails shown, as every resize and splitter move does.
void BM_RelayoutPages(benchmark::State& state) {
    TPreviewScreen screen(int(state.range(0)));
    screen.Preview->SetThumbnailVisible(true);
    for (auto _ : state)
        screen.Preview->UpdatePages();
    state.counters["pages/s"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RelayoutPages)->Arg(500)->Unit(benchmark::kMillisecond);

// ShowReport of a report of `records` rows until its first page is painted in the preview: the
// time a user waits, independent of the length of the report. The build is stopped right after.
void BM_ShowReportFirstPage(benchmark::State& state) {
    Register();
    TObjectPtr<TqorReport> report(reportbench::NewReport());
    if (!report->Engine() || dynamic_cast<TTestEngine*>(report->Engine())) {
        state.SkipWithError("no report engine is linked");
        return;
    }
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    auto* band = Construct<TqorMasterData>(page);
    band->CreateUniqueName();
    band->SetBounds(0, 0, 718, 20);
    band->SetRowCount(int(state.range(0)));
    for (int c = 0; c < 4; ++c) {
        auto* memo = Construct<TqorMemoView>(band);
        memo->CreateUniqueName();
        memo->SetBounds(c * 180, 0, 176, 20);
        memo->SetText(QStringLiteral("Row [Line#], column %1").arg(c));
    }
    TObjectPtr<TForm> form(Construct<TForm>());
    form->SetBounds(0, 0, 1000, 800);
    auto* preview = Construct<TqorPreview>(form.get());
    preview->SetParent(form.get());
    preview->SetAlign(alClient);
    report->SetPreview(preview);
    QImage image(preview->Workspace()->ChildContainer()->size(), QImage::Format_ARGB32_Premultiplied);

    for (auto _ : state) {
        QElapsedTimer clock;
        double seconds = -1;
        report->OnProgress = TqorProgressEvent([&](TqorReport* sender, TqorProgressType, int) {
            if (seconds >= 0 || preview->Workspace()->PageList().Count() == 0) return;
            TPreviewScreen::Paint(preview->Workspace(), image);
            seconds = double(clock.nsecsElapsed()) / 1e9;
            sender->SetTerminated(true);
        });
        clock.start();
        report->ShowReport(true);
        while (seconds < 0 && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        state.SetIterationTime(seconds);
        // Let the stopped build unwind before the next one.
        while (report->Engine()->Running)
            QCoreApplication::processEvents();
        report->SetTerminated(false);
    }
}
BENCHMARK(BM_ShowReportFirstPage)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
