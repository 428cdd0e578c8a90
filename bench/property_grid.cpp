// The object inspector following the designer's selection: rows rebuilt for one text object
// (every click on an object), for 50 text objects selected together, and the grid painted.
#include "designer/qorDesgnEditors_props.h"
#include "designer/qorInsp.h"
#include "support/OffscreenMain.h"
#include "support/ReportBench.h"
#include "tests/common/NullDesigner.h"

#include <QImage>
#include <QPainter>

namespace {

// Each benchmark builds its own fixture before its timed loop. The fixture is one report page
// holding one master data band with 50 memo views, named Memo1 to Memo50 and placed at x = i*10
// (Memo50 sits at 490). It also holds a null designer over that report and an inspector created
// with the designer as its owner.
struct TInspectorBench {
    TInspectorBench() {
        qorRegisterDesignerPropertyEditors();
        Report = reportbench::NewReport();
        auto* page = Construct<TqorReportPage>(Report.get());
        page->SetName(QStringLiteral("Page1"));
        auto* band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        for (int i = 0; i < 50; ++i) {
            auto* memo = Construct<TqorMemoView>(band);
            memo->SetName(QStringLiteral("Memo%1").arg(i + 1));
            memo->SetBounds(i * 10, 4, 120, 20);
            Memos.append(memo);
        }
        // The designer must exist before the inspector is constructed with it as owner. Designer
        // is declared after Report, so it is destroyed first, while the report is still alive.
        Designer.reset(Construct<TNullDesigner>(nullptr, Report.get(), false));
        Inspector = Construct<TqorObjectInspector>(Designer.get());
        Inspector->SetBounds(0, 0, 260, 600);
    }
    TObjectPtr<TqorReport> Report;
    QList<TqorComponent*> Memos;
    TObjectPtr<TNullDesigner> Designer;
    TqorObjectInspector* Inspector; // owned by the designer
};

void BM_InspectorSelectOne(benchmark::State& state) {
    TInspectorBench bench;
    // This is a reference to the designer's own selection list, so the inspector is handed the
    // very list the designer holds.
    QList<TqorComponent*>& selection = bench.Designer->SelectedObjects();
    int i = 0;
    for (auto _ : state) {
        // i++ % 2 alternates between Memo1 and Memo2 (0, 1, 0, ...), so no two consecutive calls
        // pass the same object.
        selection = {bench.Memos[i++ % 2]};
        bench.Inspector->SetSelectedObjects(&selection);
    }
}
BENCHMARK(BM_InspectorSelectOne)->Unit(benchmark::kMicrosecond);

void BM_InspectorSelectFifty(benchmark::State& state) {
    TInspectorBench bench;
    QList<TqorComponent*>& selection = bench.Designer->SelectedObjects();
    for (auto _ : state) {
        // All 50 memos are assigned on every pass, so each call rebuilds rows for the full
        // multi-selection.
        selection = bench.Memos;
        bench.Inspector->SetSelectedObjects(&selection);
    }
}
BENCHMARK(BM_InspectorSelectFifty)->Unit(benchmark::kMillisecond);

void BM_InspectorPaint(benchmark::State& state) {
    TInspectorBench bench;
    QList<TqorComponent*>& selection = bench.Designer->SelectedObjects();
    // Selecting before the loop keeps row building out of the timing; only rendering is measured.
    selection = {bench.Memos.front()};
    bench.Inspector->SetSelectedObjects(&selection);
    QWidget* grid = bench.Inspector->PB->Widget();
    // The image takes the grid widget's current size, so each render fills the whole buffer.
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid->render(&image);
        // Reading the image's bits keeps the rendered output observable.
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_InspectorPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
