// A grouped order list (support/OrdersReport.h) from its template file to a closed PDF file,
// the way a user prints it, at 1,000, 10,000 and 100,000 rows, with the store's file cache off
// and on (limit 1 MB). Reports the seconds of loading the template, preparing, printing and all
// three, the pages, and the peak resident memory while preparing and while printing (the peak
// is reset before each phase), beside what the process held before loading the template.
//
// PRINT_BENCH_KEEP=<folder> keeps each PDF there as orders-<rows>[-cache].pdf, for comparing
// output between builds (pdftotext, pdftoppm).
#include "engine/qorEngineInit.h"
#include "engine/qorPreviewPages.h"
#include "report/qorClass_report.h"
#include "report/qorPrinter_platform.h"
#include "support/OffscreenMain.h"
#include "support/OrdersReport.h"
#include "support/ProcessMemory.h"
#include "support/ReportBench.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The peak resident memory starts again from what the process holds now.
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double PeakMiB() {
    return double(benchmemory::MemoryKB("VmHWM:")) / 1024;
}

// A system whose one printer prints to files only.
class TFilePrinters : public TPublished<TFilePrinters, TqorCustomPrinters> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TBenchFilePrinters"); }
    using TPublished::TPublished;
    void FillPrinters() override { AddPrinter(Construct<TqorPrinter>("bench file printer", "")); }
};

void Register() {
    static const bool done = [] {
        reportbench::Register();
        qorEngineInitialize();
        qorSetPrinters(Construct<TFilePrinters>());
        return true;
    }();
    (void)done;
}

void PrintOrders(benchmark::State& state) {
    Register();
    const int rows = int(state.range(0));
    const bool fileCache = state.range(1) != 0;
    ordersreport::TOrders orders(rows);
    QTemporaryDir dir;
    const QString templateFile = dir.filePath(QStringLiteral("orders.qo3"));
    ordersreport::WriteTemplate(templateFile, orders.Adapter);
    const QString keep = qEnvironmentVariable("PRINT_BENCH_KEEP");
    const QString pdfName = QStringLiteral("orders-%1%2.pdf").arg(rows).arg(fileCache ? "-cache" : "");
    const QString pdf = keep.isEmpty() ? dir.filePath(pdfName) : QDir(keep).filePath(pdfName);

    // What the process holds before the report: the program, Qt and the data.
    const double resident = double(benchmemory::MemoryKB("VmRSS:")) / 1024;
    double load = 0, prepare = 0, print = 0, preparePeak = 0, printPeak = 0;
    int pages = 0;
    for (auto _ : state) {
        TObjectPtr<TqorReport> report = reportbench::NewReport();
        ResetPeak();
        Clock::time_point start = Clock::now();
        report->LoadFromFile(templateFile, true);
        report->EngineOptions()->SetUseFileCache(fileCache);
        report->EngineOptions()->SetMaxMemSize(1);
        load += Seconds(start);

        start = Clock::now();
        if (!report->PrepareReport()) {
            const std::string errors =
                ("the report did not prepare: " + report->Errors()->Text()).toStdString();
            state.SkipWithError(errors.c_str());
            break;
        }
        prepare += Seconds(start);
        preparePeak = std::max(preparePeak, PeakMiB());
        pages = report->PreviewPages()->Count();

        ResetPeak();
        report->PrintOptions()->ShowDialog = false;
        report->PrintOptions()->PrnOutFileName = pdf;
        start = Clock::now();
        if (!report->Print()) {
            state.SkipWithError("the report did not print");
            break;
        }
        print += Seconds(start);
        printPeak = std::max(printPeak, PeakMiB());
    }
    const double n = double(state.iterations());
    state.counters["load s"] = load / n;
    state.counters["prepare s"] = prepare / n;
    state.counters["print s"] = print / n;
    state.counters["total s"] = (load + prepare + print) / n;
    state.counters["pages"] = pages;
    state.counters["prepare peak MiB"] = preparePeak;
    state.counters["print peak MiB"] = printPeak;
    state.counters["before MiB"] = resident;
}

// Arguments: rows, file cache (0 off, 1 on).
BENCHMARK(PrintOrders)
    ->ArgNames({"rows", "cache"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
