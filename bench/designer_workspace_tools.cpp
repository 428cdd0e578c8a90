// The designer's workspace over a page of 500 text objects: selecting the nearest object with
// an arrow key, one drag step of an object snapping to guides and lining up with the others,
// and one pointer move of the designer's hover (handles, band edges, guides, the text object
// offering the field drop-down).
#include "designer/qorDesgnWorkspace1_logic.h"
#include "platform/Strings.h"
#include "report/qorClass.h"
#include "report/qorClass_dataset.h"
#include "support/OffscreenMain.h"
#include "support/WorkspaceBench.h"

namespace {

constexpr int Guides = 20;

struct TToolsBench {
    TToolsBench() : Report(reportbench::NewReport()), Page(workspacebench::BuildPage(Report.get())) {
        auto* dataPage = Construct<TqorDataPage>(Report.get());
        auto* dataSet = Construct<TqorUserDataSet>(dataPage);
        dataSet->SetName(QStringLiteral("Table"));
        for (int f = 0; f < 20; ++f)
            dataSet->Fields()->Add(QStringLiteral("Field%1").arg(f));
        for (TqorComponent* object : Page->Objects())
            if (auto* band = ObjectAs<TqorDataBand>(object)) band->SetDataSet(dataSet);
        for (int g = 0; g < Guides; ++g) {
            Page->VGuides()->Add(qorGuideText(13 + g * 37.5L));
            Page->HGuides()->Add(qorGuideText(7 + g * 53.25L));
        }
        Objects = Page->AllObjects();
        Selected = {Page};
        Logic.SetLists(&Objects, &Selected);
        Logic.SetPage(Page);
        Logic.SetFreeBandsPlacement(true);
        Logic.SetGridAlign(false);
        Logic.SetShowGuides(true);
        Logic.SetViewSize(760, 1100);
    }
    TqorComponent* Memo(int band, int index) const { return Page->Objects()[band]->Objects()[index]; }
    TObjectPtr<TqorReport> Report;
    TqorReportPage* Page;
    QList<TqorComponent*> Objects;
    QList<TqorComponent*> Selected;
    TDesignerWorkspaceLogic Logic;
};

void BM_FindNearest(benchmark::State& state) {
    TToolsBench bench;
    bench.Selected = {bench.Memo(12, 5)};
    const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int step = 0;
    for (auto _ : state) {
        bench.Logic.FindNearest(steps[step % 4][0], steps[step % 4][1]);
        ++step;
    }
    state.SetItemsProcessed(state.iterations() * workspacebench::Bands * workspacebench::MemosPerBand);
}
BENCHMARK(BM_FindNearest);

// One step of a drag: the object moves, its edges snap to the guides and line up with the
// page's objects.
void BM_SnapDragStep(benchmark::State& state) {
    TToolsBench bench;
    TqorComponent* memo = bench.Memo(12, 5);
    bench.Selected = {memo};
    const long double x = memo->AbsLeft() + 30, y = memo->AbsTop() + 9;
    bench.Logic.MouseMove({}, x, y);
    bench.Logic.MouseDown(mbLeft, {}, x, y);
    int step = 0;
    for (auto _ : state) {
        const long double dx = (step % 2 ? -1 : 1) * 7.5L;
        bench.Logic.MouseMove({ssLeft}, x + dx, y + dx);
        ++step;
    }
    bench.Logic.MouseUp(mbLeft, {}, x, y);
    state.SetItemsProcessed(state.iterations() * workspacebench::Bands * workspacebench::MemosPerBand);
}
BENCHMARK(BM_SnapDragStep);

void BM_DesignerHover(benchmark::State& state) {
    TToolsBench bench;
    bench.Selected = {bench.Objects.last()};
    int step = 0;
    for (auto _ : state) {
        bench.Logic.MouseMove({}, 300 + step % 37, 500 + step % 23);
        ++step;
    }
}
BENCHMARK(BM_DesignerHover);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
