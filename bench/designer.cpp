// The designer's undo buffer and object clipboard on a template of 5 pages with 100 bands,
// 500 text objects and 10 pictures: a snapshot per change, an undo step, and copying and
// pasting one page's 120 objects; the report tree rebuilt and following the selection.
#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorReportTree.h"
#include "engine/qorPictureCache.h"
#include "platform/Bitmap.h"
#include "platform/Interaction.h"
#include "support/OffscreenMain.h"
#include "support/ReportBench.h"
#include "tests/common/NullDesigner.h"

namespace {

using reportbench::NewReport;

// These sizes give 5·20·(5 + 1) + 5·2 = 610 objects: every band, its five memos and two pictures
// per page. That figure is the item count per iteration.
constexpr int Pages = 5;
constexpr int BandsPerPage = 20;
constexpr int MemosPerBand = 5;
constexpr int Objects = Pages * BandsPerPage * (MemosPerBand + 1) + Pages * 2;

// The pictures go into the cache passed in, so an undo buffer or clipboard given the same cache
// can find them. Bands are built before pictures, so Objects().value(0) and value(1) are the
// page's first two bands, and the pictures are placed inside them.
TObjectPtr<TqorReport> BuildTemplate(TqorPictureCache& cache) {
    TObjectPtr<TqorReport> report = NewReport();
    for (int p = 0; p < Pages; ++p) {
        auto* page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page%1").arg(p + 1));
        for (int b = 0; b < BandsPerPage; ++b) {
            auto* band = Construct<TqorMasterData>(page);
            band->SetName(QStringLiteral("Band%1_%2").arg(p).arg(b));
            band->SetBounds(0, b * 40, 700, 36);
            for (int m = 0; m < MemosPerBand; ++m) {
                auto* memo = Construct<TqorMemoView>(band);
                memo->SetName(QStringLiteral("Memo%1_%2_%3").arg(p).arg(b).arg(m));
                memo->SetBounds(m * 130, 4, 120, 20);
                memo->SetText(QStringLiteral("[Table.\"Field%1\"]").arg(m));
            }
        }
        for (int i = 0; i < 2; ++i) {
            auto* picture = Construct<TqorPictureView>(page->Objects().value(i));
            picture->SetName(QStringLiteral("Picture%1_%2").arg(p).arg(i));
            picture->SetBounds(660, 2, 32, 32);
            TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(64, 64));
            // p·16 + i differs for every page and picture, so no two of the ten bitmaps share a
            // fill.
            bitmap->Clear(0xFF102030 + p * 16 + i);
            picture->SetPicture(bitmap.get());
            cache.AddPicture(picture);
        }
    }
    return report;
}

void BM_UndoSnapshot(benchmark::State& state) {
    TqorPictureCache cache;
    TObjectPtr<TqorReport> report = BuildTemplate(cache);
    TqorUndoBuffer buffer;
    buffer.SetPictureCache(&cache);
    for (auto _ : state) {
        buffer.AddUndo(report.get());
        // The buffer is emptied once it holds more than 50 snapshots. This bounds memory, and
        // every 51st iteration also pays for ClearUndo.
        if (buffer.UndoCount() > 50) buffer.ClearUndo();
    }
    state.SetItemsProcessed(state.iterations() * Objects);
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

// The designer's undo command: the current state to redo, the previous one back.
void BM_UndoStep(benchmark::State& state) {
    TqorPictureCache cache;
    TObjectPtr<TqorReport> report = BuildTemplate(cache);
    TqorUndoBuffer buffer;
    buffer.SetPictureCache(&cache);
    // A first snapshot taken before timing gives GetUndo a previous state to return to.
    buffer.AddUndo(report.get());
    for (auto _ : state) {
        // Each step saves the current state as undo and as redo, restores through GetUndo, then
        // drops the redo entries so the redo side does not grow between iterations.
        buffer.AddUndo(report.get());
        buffer.AddRedo(report.get());
        buffer.GetUndo(report.get());
        buffer.ClearRedo();
    }
    state.SetItemsProcessed(state.iterations() * Objects);
}
BENCHMARK(BM_UndoStep)->Unit(benchmark::kMillisecond);

// Members are built in declaration order. Cache comes before Report, so Report's initializer can
// pass Cache to BuildTemplate, and the interaction scope is active before anything else is made.
// Members are destroyed in the reverse order.
struct TClipboardBench {
    TClipboardBench() : Report(BuildTemplate(Cache)) {
        Designer.reset(Construct<TNullDesigner>(nullptr, Report.get(), false));
        Designer->SetPage(Report->Pages(0));
        Clipboard = std::make_unique<TqorClipboard>(Designer.get());
        Clipboard->SetPictureCache(&Cache);
        // Page 0's top-level objects are its 20 bands; selecting them all makes Copy take the
        // whole page with everything inside.
        for (TqorComponent* band : Report->Pages(0)->Objects())
            Designer->SelectedObjects().append(band);
    }
    HeadlessInteractionScope Interaction;
    TqorPictureCache Cache;
    TObjectPtr<TqorReport> Report;
    TObjectPtr<TNullDesigner> Designer;
    std::unique_ptr<TqorClipboard> Clipboard;
};

// 20 bands, their 100 memos and the page's 2 pictures: 122 objects per copy or paste.
constexpr int PageObjects = BandsPerPage * (MemosPerBand + 1) + 2;

void BM_CopyPage(benchmark::State& state) {
    TClipboardBench bench;
    for (auto _ : state)
        bench.Clipboard->Copy();
    state.SetItemsProcessed(state.iterations() * PageObjects);
}
BENCHMARK(BM_CopyPage)->Unit(benchmark::kMillisecond);

void BM_PastePage(benchmark::State& state) {
    TClipboardBench bench;
    // Content is copied once before timing. The paste goes into a separate report with one empty
    // page, and its designer shares the same picture cache.
    bench.Clipboard->Copy();
    TObjectPtr<TqorReport> target = NewReport();
    auto* page = Construct<TqorReportPage>(target.get());
    TObjectPtr<TNullDesigner> designer(Construct<TNullDesigner>(nullptr, target.get(), false));
    designer->SetPage(page);
    TqorClipboard clipboard(designer.get());
    clipboard.SetPictureCache(&bench.Cache);
    for (auto _ : state) {
        clipboard.Paste();
        state.PauseTiming();
        // Clearing the page and the designer's object list outside the timing means each Paste
        // starts from the same empty page.
        page->Clear();
        designer->Objects().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * PageObjects);
}
BENCHMARK(BM_PastePage)->Unit(benchmark::kMillisecond);

// A paste of many loose objects into the report they came from: every wanted name is taken, so
// each object is named afresh.
void BM_PasteManyObjects(benchmark::State& state) {
    const int count = int(state.range(0));
    TClipboardBench bench;
    // Every entry asks for the name Memo1, and the positions wrap at 700 across and 1000 down. For
    // count = 2000 this makes 2000 memos placed on 700 distinct left values.
    QString text = QStringLiteral("#QO3 clipboard#\n\r");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral(R"(<TqorMemoView Name="Memo1" Left="%1" Top="%2" Width="50" Height="20"/>)")
                    .arg(i % 700)
                    .arg(i % 1000);
    // The clipboard text is set once, so every Paste in the loop parses the same text.
    SetClipboardText(text);
    TqorPage* page = bench.Report->Pages(0);
    const QList<TqorComponent*> before = page->Objects();
    for (auto _ : state) {
        bench.Clipboard->Paste();
        state.PauseTiming();
        const QList<TqorComponent*> now = page->Objects();
        for (TqorComponent* object : now)
            if (!before.contains(object)) FreeObject(object);
        bench.Designer->Objects().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PasteManyObjects)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The report tree after a structural change: the whole tree built again, the selection
// found; and following one change of the designer's selection.
void BM_ReportTreeRebuild(benchmark::State& state) {
    TClipboardBench bench;
    // The tree form is created with the designer as its parent and gets the designer's report.
    TqorReportTreeForm* tree = Construct<TqorReportTreeForm>(bench.Designer.get());
    for (auto _ : state)
        tree->UpdateItems();
    state.SetItemsProcessed(state.iterations() * Objects);
}
BENCHMARK(BM_ReportTreeRebuild)->Unit(benchmark::kMillisecond);

void BM_ReportTreeSelection(benchmark::State& state) {
    TClipboardBench bench;
    TqorReportTreeForm* tree = Construct<TqorReportTreeForm>(bench.Designer.get());
    // The tree is built once; after that only the selection is followed.
    tree->UpdateItems();
    const QList<TqorComponent*>& all = bench.Report->AllObjects();
    int i = 0;
    for (auto _ : state) {
        // Each step selects the next object alone, wrapping with i mod the object count.
        bench.Designer->SelectedObjects() = {all[i++ % all.size()]};
        tree->UpdateSelection();
    }
}
BENCHMARK(BM_ReportTreeSelection)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
