// The grouped order list of the print benchmark (support/OrdersReport.h), prepared once and
// then shown the other ways that rebuild its pages: drawn page by page at 100 % as the preview
// draws them, exported to one HTML file, and exported to a PNG picture per page at 96 dpi.
// Reports the seconds of the run and the pages.
#include "engine/qorEngineInit.h"
#include "engine/qorExportHTML.h"
#include "engine/qorExportImage.h"
#include "engine/qorPreviewPages.h"
#include "platform/Canvas.h"
#include "report/qorClass_report.h"
#include "support/OffscreenMain.h"
#include "support/OrdersReport.h"
#include "support/ReportBench.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Members are destroyed in reverse order, so the report goes first, then the directory holding its
// template and output files, then the order data it reads.
struct TPreparedOrders {
    std::unique_ptr<ordersreport::TOrders> Orders;
    QTemporaryDir Dir;
    TObjectPtr<TqorReport> Report;
};

// Builds the orders data, writes the report template for it into the temporary directory, loads
// that template and prepares the report once, outside any timing. If preparing fails, the state is
// marked skipped, but the object is still returned.
std::unique_ptr<TPreparedOrders> Prepare(benchmark::State& state, int rows) {
    // The static initialiser runs once per process, so repeated calls from each benchmark register
    // only once.
    static const bool started = [] {
        reportbench::Register();
        qorEngineInitialize();
        return true;
    }();
    (void)started;
    auto prepared = std::make_unique<TPreparedOrders>();
    prepared->Orders = std::make_unique<ordersreport::TOrders>(rows);
    const QString templateFile = prepared->Dir.filePath(QStringLiteral("orders.qo3"));
    ordersreport::WriteTemplate(templateFile, prepared->Orders->Adapter);
    prepared->Report = reportbench::NewReport();
    prepared->Report->LoadFromFile(templateFile, true);
    if (!prepared->Report->PrepareReport()) state.SkipWithError("the report did not prepare");
    return prepared;
}

// Times each iteration itself and stops at the first run that returns false, after marking the
// benchmark skipped.
template <typename Run>
void Timed(benchmark::State& state, TPreparedOrders& prepared, Run run) {
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!run()) {
            state.SkipWithError("the run failed");
            break;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // This is the mean over iterations. With the single iteration registered below, it is the time
    // of one whole run.
    state.counters["s"] = seconds / double(state.iterations());
    // This is the page count of the prepared store, read after the runs. It is the same for every
    // iteration.
    state.counters["pages"] = prepared.Report->PreviewPages()->Count();
}

void DrawOrders(benchmark::State& state) {
    auto prepared = Prepare(state, int(state.range(0)));
    TqorCustomPreviewPages* pages = prepared->Report->PreviewPages();
    const TPointF size = pages->GetPageSize(0);
    // The image takes the size of the first page at one pixel per unit, matching the scale of 1
    // passed to DrawPage.
    QImage image(int(size.X), int(size.Y), QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&image);
    Timed(state, *prepared, [&] {
        for (int i = 0; i < pages->Count(); ++i) {
            // The image is cleared before each page so the previous page's drawing does not remain
            // under the next.
            image.fill(Qt::white);
            pages->DrawPage(i, &canvas, 1, 1, 0, 0);
        }
        return true;
    });
    canvas.EndScene();
}

template <typename Filter>
void ExportOrders(benchmark::State& state, const QString& name) {
    auto prepared = Prepare(state, int(state.range(0)));
    TObjectPtr<Filter> filter(Construct<Filter>());
    filter->FileName = prepared->Dir.filePath(name);
    filter->ShowDialog = false;
    filter->ShowProgress = false;
    // Export's boolean result feeds the failure check in Timed.
    Timed(state, *prepared, [&] { return prepared->Report->Export(filter.get()); });
}

void HTMLOrders(benchmark::State& state) {
    ExportOrders<TqorHTMLExport>(state, QStringLiteral("orders.html"));
}

void PNGOrders(benchmark::State& state) {
    ExportOrders<TqorPNGExport>(state, QStringLiteral("orders.png"));
}

BENCHMARK(DrawOrders)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HTMLOrders)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PNGOrders)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
