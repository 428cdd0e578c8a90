// A grouped order list from its template file to a closed PDF file, the way a user prints it:
// orders in 100 groups, a page header with "Page N of M" (two passes), a group header, six
// fields per 4 mm row in 8 pt, a group footer with a sum and a grand total. At 1,000, 10,000
// and 100,000 rows, with the store's file cache off and on (limit 1 MB). Reports the seconds
// of loading the template, preparing, printing and all three, the pages, and the peak
// resident memory while preparing and while printing (the peak is reset before each phase).
//
// PRINT_BENCH_KEEP=<folder> keeps each PDF there as orders-<rows>[-cache].pdf, for comparing
// output between builds (pdftotext, pdftoppm).
#include "engine/qorEngineInit.h"
#include "engine/qorPreviewPages.h"
#include "platform/ClientDataSet.h"
#include "report/qorClass_report.h"
#include "report/qorDBSet.h"
#include "report/qorPrinter_platform.h"
#include "support/OffscreenMain.h"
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

// `rows` orders (OrderNo, Customer, Date, Product, Qty, Amount) of 100 customers, in
// customer order.
struct TOrders {
    TComponent Module{nullptr};
    TqorDBDataset* Adapter = nullptr;

    explicit TOrders(int rows) {
        auto* table = Construct<TClientDataSet>(&Module);
        table->FieldDefs()->Add("OrderNo", ftInteger);
        table->FieldDefs()->Add("Customer", ftString, 30);
        table->FieldDefs()->Add("Date", ftString, 10);
        table->FieldDefs()->Add("Product", ftString, 30);
        table->FieldDefs()->Add("Qty", ftInteger);
        table->FieldDefs()->Add("Amount", ftFloat);
        table->CreateDataSet();
        static const char* const products[] = {"Paper A4",     "Toner black",  "Stapler",  "Folder blue",
                                               "Pencils (12)", "Envelopes C5", "Desk lamp"};
        for (int i = 0; i < rows; ++i) {
            const int customer = int(int64_t(i) * 100 / rows) + 1;
            table->AppendRecord({10000 + i, QStringLiteral("Customer %1 Ltd.").arg(customer),
                                 QStringLiteral("2024-%1-%2")
                                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                 QString::fromLatin1(products[i % 7]), i % 9 + 1, (i % 997) * 1.25});
        }
        Adapter = Construct<TqorDBDataset>(&Module);
        Adapter->SetName(QStringLiteral("Orders"));
        Adapter->SetDataSet(table);
    }
};

constexpr long double mm = 3.77953L;

TqorMemoView* AddText(TqorBand* band, long double left, long double width, const QString& text, int size = 8,
                      TqorHAlign align = haLeft) {
    auto* memo = Construct<TqorMemoView>(band);
    memo->CreateUniqueName();
    memo->SetBounds(left * mm, 0, width * mm, band->Height());
    memo->SetText(text);
    memo->Font()->SetSize(size);
    memo->SetHAlign(align);
    return memo;
}

template <typename T>
T* AddBand(TqorReportPage* page, long double top, long double height) {
    auto* band = Construct<T>(page);
    band->CreateUniqueName();
    band->SetBounds(0, top * mm, 190 * mm, height * mm);
    return band;
}

// The template over `orders`, written to `fileName`.
void WriteTemplate(const QString& fileName, TqorDBDataset* orders) {
    TObjectPtr<TqorReport> report = reportbench::NewReport();
    report->EngineOptions()->SetDoublePass(true);
    report->DataSets()->Add(orders);
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    page->SetDefaults();
    auto* header = AddBand<TqorPageHeader>(page, 0, 10);
    AddText(header, 0, 120, QStringLiteral("Orders by customer"), 12);
    AddText(header, 130, 60, QStringLiteral("Page [Page#] of [TotalPages]"), 8, haRight);
    auto* group = AddBand<TqorGroupHeader>(page, 15, 6);
    group->Condition = QStringLiteral("<Orders.\"Customer\">");
    AddText(group, 0, 120, QStringLiteral("[<Orders.\"Customer\">]"), 9)->Font()->SetStyle({fsBold});
    auto* rows = AddBand<TqorMasterData>(page, 25, 4);
    rows->SetDataSet(orders);
    AddText(rows, 0, 20, QStringLiteral("[<Orders.\"OrderNo\">]"));
    AddText(rows, 22, 50, QStringLiteral("[<Orders.\"Customer\">]"));
    AddText(rows, 74, 22, QStringLiteral("[<Orders.\"Date\">]"));
    AddText(rows, 98, 45, QStringLiteral("[<Orders.\"Product\">]"));
    AddText(rows, 145, 15, QStringLiteral("[<Orders.\"Qty\">]"), 8, haRight);
    AddText(rows, 162, 28, QStringLiteral("[<Orders.\"Amount\">]"), 8, haRight);
    auto* footer = AddBand<TqorGroupFooter>(page, 35, 6);
    AddText(footer, 100, 90, QStringLiteral("Total [SUM(<Orders.\"Amount\">)]"), 8, haRight);
    auto* summary = AddBand<TqorReportSummary>(page, 45, 8);
    AddText(summary, 100, 90, QStringLiteral("Grand total [SUM(<Orders.\"Amount\">,MasterData1)]"), 9,
            haRight);
    report->SaveToFile(fileName);
}

void PrintOrders(benchmark::State& state) {
    Register();
    const int rows = int(state.range(0));
    const bool fileCache = state.range(1) != 0;
    TOrders orders(rows);
    QTemporaryDir dir;
    const QString templateFile = dir.filePath(QStringLiteral("orders.qo3"));
    WriteTemplate(templateFile, orders.Adapter);
    const QString keep = qEnvironmentVariable("PRINT_BENCH_KEEP");
    const QString pdfName = QStringLiteral("orders-%1%2.pdf").arg(rows).arg(fileCache ? "-cache" : "");
    const QString pdf = keep.isEmpty() ? dir.filePath(pdfName) : QDir(keep).filePath(pdfName);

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
