// The design surface: painting a page of 500 text objects in 25 bands at zoom 1 and 2, and
// the hover of one pointer move (handles, band edges) over it.
#include "designer/qorDesgnWorkspace.h"
#include "report/qorClass.h"
#include "support/OffscreenMain.h"
#include "support/WorkspaceBench.h"

#include <QImage>
#include <QPainter>

namespace {

using workspacebench::Bands;
using workspacebench::MemosPerBand;

struct TWorkspaceBench {
    TWorkspaceBench() : Report(reportbench::NewReport()), Page(workspacebench::BuildPage(Report.get())) {
        Workspace.reset(Construct<TqorDesignerWorkspace>(nullptr));
        Objects = Page->AllObjects();
        Selected = {Page};
        Workspace->Logic().SetLists(&Objects, &Selected);
        Workspace->Logic().SetPage(Page);
        Workspace->SetPageDimensions(794, 1800, QMargins(17, 17, 17, 17));
    }
    TObjectPtr<TqorReport> Report;
    TqorReportPage* Page;
    TObjectPtr<TqorDesignerWorkspace> Workspace;
    QList<TqorComponent*> Objects;
    QList<TqorComponent*> Selected;
};

void BM_PaintPage(benchmark::State& state) {
    TWorkspaceBench bench;
    const long double scale = state.range(0);
    bench.Workspace->SetScale(scale);
    QImage image(int(bench.Workspace->Width()), int(bench.Workspace->Height()),
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        bench.Workspace->Paint(painter, QRectF(image.rect()));
    }
    state.SetItemsProcessed(state.iterations() * Bands * MemosPerBand);
}
BENCHMARK(BM_PaintPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One pointer move with a selected object: its handles, then every band's edge.
void BM_HoverMove(benchmark::State& state) {
    TWorkspaceBench bench;
    bench.Selected = {bench.Objects.last()};
    int step = 0;
    for (auto _ : state) {
        bench.Workspace->Logic().MouseMove({}, 300 + step % 7, 500 + step % 11);
        ++step;
    }
}
BENCHMARK(BM_HoverMove);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
