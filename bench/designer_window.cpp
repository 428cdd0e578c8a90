// The designer window on a template of 5 pages with 100 bands and 500 text objects: opening it
// (every part built and the report read in), one change (the undo snapshot, the trees and the
// inspector refreshed), switching pages, and following a click on an object.
#include "designer/qorDesgn.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesignerInit.h"
#include "engine/qorEngineInit.h"
#include "foundation/qorCtrls.h"
#include "platform/Interaction.h"
#include "resources/qorrcInit.h"
#include "support/OffscreenMain.h"
#include "support/ReportBench.h"

namespace {

// Pages is used again when switching pages, so the switch cycle matches the number of pages built.
constexpr int Pages = 5;
constexpr int BandsPerPage = 20;
constexpr int MemosPerBand = 5;

// main passes this function to RunBenchmarksOffscreen. It calls the registration and the control,
// engine, designer and resource initializers in this order.
void Start() {
    reportbench::Register();
    qorCtrlsInitialize();
    qorEngineInitialize();
    qorDesignerInitialize();
    qorResourcesInitialize();
}

// A data page named Data is added before the five report pages. Each report page has 20 bands of 5
// memos, 500 memos in all, and every memo shows the same field expression.
TObjectPtr<TqorReport> BuildTemplate() {
    TObjectPtr<TqorReport> report = reportbench::NewReport();
    auto* data = Construct<TqorDataPage>(report.get());
    data->SetName(QStringLiteral("Data"));
    for (int p = 0; p < Pages; ++p) {
        auto* page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page%1").arg(p + 1));
        for (int b = 0; b < BandsPerPage; ++b) {
            auto* band = Construct<TqorMasterData>(page);
            band->SetName(QStringLiteral("Band%1_%2").arg(p).arg(b));
            band->SetBounds(0, 30 + b * 40, 700, 30);
            for (int m = 0; m < MemosPerBand; ++m) {
                auto* memo = Construct<TqorMemoView>(band);
                memo->SetName(QStringLiteral("Memo%1_%2_%3").arg(p).arg(b).arg(m));
                memo->SetBounds(m * 130, 4, 120, 20);
                memo->SetText(QStringLiteral("[Customers.\"Company\"]"));
            }
        }
    }
    return report;
}

// Headless is declared first, so the headless scope exists before Report and Form are built and is
// destroyed after them.
struct TWindowBench {
    TWindowBench() : Report(BuildTemplate()) {
        // The object qorDesignerClass returns is cast to the designer form and held by Form, over
        // the report built above.
        Form.reset(static_cast<TqorDesignerForm*>(qorDesignerClass(nullptr, Report.get(), false)));
    }
    HeadlessInteractionScope Headless;
    TObjectPtr<TqorReport> Report;
    TObjectPtr<TqorDesignerForm> Form;
};

void BM_DesignerWindowOpen(benchmark::State& state) {
    // This benchmark does not use TWindowBench, so it opens its own headless scope. Each iteration
    // builds a new designer window over the same report and throws it away.
    HeadlessInteractionScope headless;
    TObjectPtr<TqorReport> report = BuildTemplate();
    for (auto _ : state) {
        TObjectPtr<TqorDesignerForm> form(
            static_cast<TqorDesignerForm*>(qorDesignerClass(nullptr, report.get(), false)));
        benchmark::DoNotOptimize(form->Page());
    }
}
BENCHMARK(BM_DesignerWindowOpen)->Unit(benchmark::kMillisecond);

void BM_DesignerWindowModify(benchmark::State& state) {
    TWindowBench bench;
    for (auto _ : state)
        bench.Form->OnModify(bench.Form->Workspace());
}
BENCHMARK(BM_DesignerWindowModify)->Unit(benchmark::kMillisecond);

void BM_DesignerWindowSwitchPage(benchmark::State& state) {
    TWindowBench bench;
    int page = 0;
    // Indices cycle 1, 2, 3, 4, 5 and back to 1: the sixth iteration gives 1 + 5 mod 5 = 1.
    for (auto _ : state)
        bench.Form->ReloadPages(1 + page++ % Pages);
}
BENCHMARK(BM_DesignerWindowSwitchPage)->Unit(benchmark::kMillisecond);

void BM_DesignerWindowSelect(benchmark::State& state) {
    TWindowBench bench;
    // The form's object list is copied once. Each iteration selects the next object alone,
    // wrapping with i mod its size, and reports the change from the workspace.
    const QList<TqorComponent*> objects = bench.Form->Objects();
    int i = 0;
    for (auto _ : state) {
        TqorComponent* object = objects[i++ % objects.size()];
        bench.Form->SelectedObjects() = {object};
        bench.Form->OnSelectionChanged(bench.Form->Workspace());
    }
}
BENCHMARK(BM_DesignerWindowSelect)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv, &Start);
}
