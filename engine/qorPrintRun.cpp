// One print run of prepared pages: the pages, split and join passes.
#include "engine/qorPrintRun.h"

#include "engine/qorPreviewPages.h"
#include "engine/qorPreviewPages_report.h"
#include "engine/qorPrintLayout.h"
#include "platform/Formatting.h"
#include "platform/TryFinally.h"
#include "report/qorClass_report.h"
#include "report/qorPrinter.h"

#include <algorithm>

namespace {

// Only the vertical and horizontal duplex modes print on both sides of a sheet. These are the
// modes that leave a back side to track.
bool IsTwoSided(TqorDuplexMode duplex) {
    return duplex == dmVertical || duplex == dmHorizontal;
}

} // namespace

// FOptions refers to the report's own print options, so Run's change to Copies stays in them. The
// duplex override starts as the options' Duplex; while it is dmNone, each page uses its own
// duplex.
TqorPrintRun::TqorPrintRun(TqorPreviewPages& pages, TqorCustomPrinter& printer, QStringList pageList)
    : FPages(pages), FReport(pages.Report()), FPrinter(printer), FOptions(*FReport->PrintOptions()),
      FPageList(std::move(pageList)), FDuplexOverride(FOptions.Duplex) {}

void TqorPrintRun::SetSheet(int paper, long double width, long double height) {
    FSheetPaper = paper;
    FSheetWidth = width;
    FSheetHeight = height;
}

int TqorPrintRun::VisitCount() const {
    // An empty page list visits every page of the store. Otherwise there is one visit per list
    // entry, even an entry that names no page.
    return FPageList.isEmpty() ? FPages.GetCount() : int(FPageList.size());
}

int TqorPrintRun::PageIndex(int k) const {
    // List entries are 1-based numbers as text. For example, "3" gives index 2, and "3" in a
    // two-page store gives -1. An entry that is not a number reads as 0, which also gives -1.
    const int index = FPageList.isEmpty() ? k : FPageList.value(k).toInt() - 1;
    return index >= 0 && index < FPages.GetCount() ? index : -1;
}

bool TqorPrintRun::Terminated() const {
    return FReport->Terminated();
}

long double TqorPrintRun::Pixels(long double millimetres, bool vertical) const {
    // Device pixels per millimetre are DPI / 25.4. For example, 10 mm at 600 dpi is about 236.2
    // pixels.
    return (vertical ? FPrinter.DPI().y() : FPrinter.DPI().x()) / 25.4L * millimetres;
}

void TqorPrintRun::Run() {
    FReport->SetTerminated(false);
    qorStoreProgressStart(FReport, ptPrinting);
    // The progress stop runs even when printing throws.
    TryFinally(
        [&] {
            FPrinter.SetTitle(FReport->ReportOptions()->Name.isEmpty() ? FReport->FileName
                                                                       : FReport->ReportOptions()->Name);
            if (FOptions.Copies < 1) FOptions.Copies = 1;
            FDocumentBegun = false;
            FLastDuplex = dmNone;
            FBlankSidePending = false;
            const TqorPrintMode mode = FOptions.PrintMode;
            // Join mode places the copies of each page itself.
            const bool collated = FOptions.Collate && mode != pmJoin;
            // When collated, the whole set is sent once per copy. When not, a single pass asks the
            // printer for Copies of each page through SetPrintParams.
            const int passes = collated ? FOptions.Copies : 1;
            for (FCopy = 1; FCopy <= passes; ++FCopy) {
                // Each copy starts on a front side of its own.
                FBlankSidePending = false;
                bool finished = true;
                if (mode == pmJoin)
                    JoinPass();
                else
                    finished = PagesPass(mode == pmSplit);
                // JoinPass reports no stop itself, so Terminated is asked here as well.
                if (!finished || Terminated()) break;
                // A copy that ends with a two-sided front printed and its back unused gets an
                // empty sheet. The next copy then starts on a front side.
                if (collated && FBlankSidePending) {
                    FPrinter.BeginPage();
                    FPrinter.EndPage();
                }
            }
            // After an abort FDocumentBegun is false, so no EndDoc follows.
            if (FDocumentBegun) FPrinter.EndDoc();
        },
        [&] { qorStoreProgressStop(FReport, ptPrinting); });
}

void TqorPrintRun::Abort() {
    FPrinter.Abort();
    // The job is gone: nothing is left to end.
    FDocumentBegun = false;
}

void TqorPrintRun::BeginDoc() {
    // The job is begun on the first sheet only; later calls just keep the flag set.
    if (!FDocumentBegun) FPrinter.BeginDoc();
    FDocumentBegun = true;
}

bool TqorPrintRun::PagesPass(bool split) {
    const int count = VisitCount();
    for (int n = 0; n < count; ++n) {
        const int k = FOptions.Reverse ? count - 1 - n : n;
        TPageJob job;
        // Split pages give several sheets each, so the blank-side count is kept only for whole
        // pages.
        const TStep step = PreparePage(k, job, !split);
        if (step == TStep::Stop) return false;
        if (step == TStep::Skip) continue;
        if (split)
            PrintTiles(job);
        else
            PrintPage(job);
    }
    return true;
}

TqorPrintRun::TStep TqorPrintRun::PreparePage(int k, TPageJob& job, bool toggleBlankSide) {
    job.Index = PageIndex(k);
    if (job.Index < 0) return TStep::Skip;
    const int pageNo = job.Index + 1;
    // The filter uses the 1-based page number. For example, ppOdd skips page 2 and ppEven skips
    // page 1.
    if ((FOptions.PrintPages == ppOdd && pageNo % 2 == 0) ||
        (FOptions.PrintPages == ppEven && pageNo % 2 == 1))
        return TStep::Skip;
    if (Terminated()) {
        Abort();
        return TStep::Stop;
    }
    job.Page = FPages.GetPage(job.Index);
    if (!job.Page) return TStep::Skip;
    const bool collated = FOptions.Collate;
    // Collated sheets carry one copy each, numbered by the pass. Uncollated pages leave copies to
    // the printer and show copy 1.
    job.Copies = collated ? 1 : FOptions.Copies;
    FPages.CopyNo = collated ? FCopy : 1;
    if (FReport->OnPrintPage.Assigned()) FReport->OnPrintPage(job.Page, FPages.CopyNo);
    // The page may have been rebuilt by what the event did.
    job.Page = FPages.GetPage(job.Index);
    // Only the store's first page (index 0) takes Bin; every other page takes BinOtherPages.
    job.Bin = job.Index == 0 ? job.Page->Bin() : job.Page->BinOtherPages();
    job.Duplex = FDuplexOverride != dmNone ? FDuplexOverride : job.Page->Duplex();
    if (toggleBlankSide) {
        // The flag flips with each two-sided page and is reset by a change of duplex mode. Three
        // vertical pages give true, false, true, so a blank back is pending.
        if (job.Duplex != FLastDuplex) FBlankSidePending = false;
        if (IsTwoSided(job.Duplex)) FBlankSidePending = !FBlankSidePending;
    }
    return TStep::Print;
}

void TqorPrintRun::PrintPage(const TPageJob& job) {
    TqorReportPage* page = job.Page;
    const int width = RoundToInt(page->PaperWidth());
    const int height = RoundToInt(page->PaperHeight());
    const bool scale = FOptions.PrintMode == pmScale;
    if (scale) {
        // Scale mode keeps one sheet size. New settings are sent only when bin, orientation or
        // duplex change, and the sheet size is then read back from the printer.
        if (!FDocumentBegun || job.Bin != FLastBin || page->Orientation() != FLastOrientation ||
            job.Duplex != FLastDuplex) {
            FPrinter.SetPrintParams(FSheetPaper, FSheetWidth, FSheetHeight, page->Orientation(), job.Bin,
                                    job.Duplex, job.Copies);
            FSheetWidth = FPrinter.PaperWidth();
            FSheetHeight = FPrinter.PaperHeight();
        }
    } else if (!FDocumentBegun || page->PaperSize() != FLastPaper || width != FLastWidth ||
               height != FLastHeight || job.Bin != FLastBin || page->Orientation() != FLastOrientation ||
               job.Duplex != FLastDuplex) {
        FPrinter.SetPrintParams(page->PaperSize(), page->PaperWidth(), page->PaperHeight(),
                                page->Orientation(), job.Bin, job.Duplex, job.Copies);
    }
    BeginDoc();
    FPrinter.BeginPage();

    long double zx = 1;
    long double zy = 1;
    if (scale) {
        // The factors are the sheet over the paper on each side. For example, a 210 mm wide page
        // on a 297 mm sheet gives about 1.414. PrintScale takes the smaller factor.
        zx = FSheetWidth / page->PaperWidth();
        zy = FSheetHeight / page->PaperHeight();
        FPages.PrintScale = std::min(zx, zy);
    }
    const QPoint dpi = FPrinter.DPI();
    // Page coordinates are pixels at 96 per inch, hence DPI / 96. The negative margins move the
    // page up and left by the part the printer cannot print.
    FPages.DrawPage(job.Index, FPrinter.Canvas(), dpi.x() / 96.0L * zx, dpi.y() / 96.0L * zy,
                    -Pixels(FPrinter.LeftMargin(), false), -Pixels(FPrinter.TopMargin(), true));
    qorStoreProgress(FReport, ptPrinting, job.Index + 1);
    FPrinter.EndPage();

    FLastPaper = page->PaperSize();
    FLastWidth = width;
    FLastHeight = height;
    FLastBin = job.Bin;
    FLastOrientation = page->Orientation();
    FLastDuplex = job.Duplex;
    FPages.ClearPageCache();
}

void TqorPrintRun::PrintTiles(const TPageJob& job) {
    TqorReportPage* page = job.Page;
    const long double splicing = FOptions.SplicingLine;
    // A first tiling on the whole sheet shows which sides need more than one tile. Those sides
    // lose the splicing line and margins, and the page is tiled again on the smaller sheet.
    TqorTiling tiling = qorSplitPage(page->PaperWidth(), page->PaperHeight(), FSheetWidth, FSheetHeight);
    long double addX = tiling.Across > 1 ? splicing + FPrinter.TopMargin() + FPrinter.BottomMargin() : 0;
    long double addY = tiling.Down > 1 ? splicing + FPrinter.LeftMargin() + FPrinter.RightMargin() : 0;
    if (tiling.Turned) std::swap(addX, addY);
    tiling = qorSplitPage(page->PaperWidth(), page->PaperHeight(), FSheetWidth - addX, FSheetHeight - addY);
    // A turned sheet is printed in landscape.
    const TPrinterOrientation orientation = tiling.Turned ? poLandscape : poPortrait;
    if (!FDocumentBegun || orientation != FLastOrientation)
        FPrinter.SetPrintParams(FSheetPaper, FSheetWidth, FSheetHeight, orientation, job.Bin, job.Duplex,
                                job.Copies);
    BeginDoc();
    FLastOrientation = orientation;

    // Each tile shows the page moved by the printable part of a sheet less the overlap.
    const long double sheetWidth = tiling.Turned ? FSheetHeight : FSheetWidth;
    const long double sheetHeight = tiling.Turned ? FSheetWidth : FSheetHeight;
    // Each column moves the page by the sheet less margins and overlap. For example, at 600 dpi a
    // 210 mm sheet with 5 mm margins and a 10 mm splicing line gives about 4960.6 − 472.4 = 4488.2
    // pixels.
    const long double stepX =
        Pixels(sheetWidth, false) - Pixels(FPrinter.LeftMargin() + FPrinter.RightMargin() + splicing, false);
    const long double stepY =
        Pixels(sheetHeight, true) - Pixels(FPrinter.TopMargin() + FPrinter.BottomMargin() + splicing, true);
    const QPoint dpi = FPrinter.DPI();
    // Every tile is a sheet of its own, sent row by row.
    for (int row = 0; row < tiling.Down; ++row) {
        for (int column = 0; column < tiling.Across; ++column) {
            FPrinter.BeginPage();
            FPages.DrawPage(job.Index, FPrinter.Canvas(), dpi.x() / 96.0L, dpi.y() / 96.0L,
                            -Pixels(FPrinter.LeftMargin(), false) - column * stepX,
                            -Pixels(FPrinter.TopMargin(), true) - row * stepY);
            FPrinter.EndPage();
        }
    }
    qorStoreProgress(FReport, ptPrinting, job.Index + 1);
    FPages.ClearPageCache();
}

TqorReportPage* TqorPrintRun::NextPage(int& index) {
    const int count = VisitCount();
    // Positions that name no page are passed over; FVisit stays after the one returned.
    while (FVisit < count) {
        index = PageIndex(FVisit++);
        if (index >= 0) return FPages.GetPage(index);
    }
    index = -1;
    return nullptr;
}

void TqorPrintRun::JoinPass() {
    if (FPages.GetCount() == 0) return;
    FVisit = 0;
    int index = -1;
    TqorReportPage* first = NextPage(index);
    if (!first) return;
    const long double pageWidth = first->PaperWidth();
    const long double pageHeight = first->PaperHeight();
    // The sheet is tiled by the first page's size, and that size is used for every page. For
    // example, a 420 × 297 mm sheet and 210 × 297 mm pages give 2 across and 1 down, upright.
    TqorTiling tiling = qorSplitPage(FSheetWidth, FSheetHeight, pageWidth, pageHeight);
    if (tiling.Turned) std::swap(tiling.Across, tiling.Down);
    const TPrinterOrientation orientation = tiling.Turned ? poLandscape : poPortrait;
    const TqorDuplexMode duplex = FDuplexOverride != dmNone ? FDuplexOverride : first->Duplex();
    // Settings are sent once, with one copy, because copies are placed as cells.
    FPrinter.SetPrintParams(FSheetPaper, FSheetWidth, FSheetHeight, orientation, first->Bin(), duplex, 1);
    BeginDoc();

    const long double cellWidth = Pixels(pageWidth, false);
    const long double cellHeight = Pixels(pageHeight, true);
    const QPoint dpi = FPrinter.DPI();
    // The page in hand and how many of its copies are placed; every page fills Copies cells,
    // also across sheets.
    int placed = 0;
    bool pending = true;
    while (pending) {
        FPrinter.BeginPage();
        long double y = -Pixels(FPrinter.TopMargin(), true);
        for (int row = 0; row < tiling.Down && pending; ++row) {
            long double x = -Pixels(FPrinter.LeftMargin(), false);
            for (int column = 0; column < tiling.Across && pending; ++column) {
                // Each cell of a page shows its copy number, 1 to Copies. For example, with Copies
                // 3 on a two-cell sheet, sheet one holds copies 1 and 2 of the first page. Sheet
                // two holds its copy 3 and copy 1 of the next page.
                FPages.CopyNo = placed + 1;
                FPages.DrawPage(index, FPrinter.Canvas(), dpi.x() / 96.0L, dpi.y() / 96.0L, x, y);
                x += cellWidth;
                if (++placed >= FOptions.Copies) {
                    placed = 0;
                    pending = NextPage(index) != nullptr;
                } else {
                    // The cache is cleared so the next copy is drawn again with its own copy
                    // number.
                    FPages.ClearPageCache();
                }
            }
            y += cellHeight;
        }
        FPrinter.EndPage();
        // Progress reports the visit position reached.
        qorStoreProgress(FReport, ptPrinting, FVisit);
        // A stop is checked only after a whole sheet is sent.
        if (Terminated()) {
            Abort();
            return;
        }
        FPages.ClearPageCache();
    }
}
