// TqorEngine: prepared pages and page columns. Starting a page shows the overlay and the bands
// of the header list again; ending it adds the column footer, the report summary, the page
// footer and the top overlay. A block of bands kept together moves whole to the next column
// or page.
#include "engine/qorEngine.h"
#include "engine/qorEngine_part.h"

#include "engine/qorPreviewPages.h"
#include "platform/Formatting.h"
#include "report/qorAggregate.h"

#include <cmath>

// ---- starting and ending pages and columns

void TqorEngine::CheckPageLimit(qint64 pages) const {
    if (pages > MaxPages)
        throw Exception(QStringLiteral("The report asks for more than %1 pages").arg(MaxPages));
}

void TqorEngine::AddPage() {
    // The limit is checked before the page is added, counting the page about to be made.
    CheckPageLimit(qint64(PreviewPages->Count()) + 1);
    FPrevFooterHeight = 0;
    // While vertical bands render, the count of further pages must survive new pages.
    if (!FRenderingVBands) FVFurtherPages = 0;
    PreviewPages->AddPage(FPage);
    CurY = 0;
    if (TqorBand* overlay = FindOverlay(false)) {
        // Under the page's content; a page written over holds it already.
        FCallFromAddPage = true;
        TOnExit restore{[&] { FCallFromAddPage = false; }};
        ShowBand(overlay);
        // CurY goes back to 0, so the overlay takes up no space on the page.
        CurY = 0;
    }
    // ShowHeaderListItem sets CurX for each item, so the position is restored afterwards.
    const long double savedX = CurX;
    FFirstColumnY = 0;
    for (int i = 0; i < FHeaderList.Count(); ++i)
        ShowHeaderListItem(i);
    CurX = savedX;
}

void TqorEngine::ShowHeaderListItem(int index) {
    const TqorHeaderListItem item = FHeaderList.Items(index);
    CurX = item.Left;
    TqorBand* band = item.Band;
    // The band that asked for this new page is shown by its own DoShow, not from the list.
    if (!band || band == FStartNewPageBand) return;
    const bool pageHeader = ObjectAs<TqorPageHeader>(band) != nullptr;
    // On the first page a page header without PrintOnFirstPage is skipped. Its child is still
    // shown when PrintChildIfInvisible is set.
    if (FIsFirstPage && pageHeader && !static_cast<TqorPageHeader*>(band)->PrintOnFirstPage) {
        if (!band->PrintChildIfInvisible) return;
        band = band->Child();
        if (!band) return;
    }
    const bool dataHeader = ObjectAs<TqorHeader>(band) != nullptr;
    // Already part of the kept block that is pasted below.
    if (((FKeepHeader && dataHeader) || item.IsInKeepList) && !FKeepFooter) return;
    // A data header that was the last band on the previous page is not repeated at the top of this
    // one.
    if (dataHeader && (FDontShowHeaders || band == FLastBandOnPage)) return;
    if (ObjectAs<TqorGroupHeader>(band) && FDontShowHeaders) return;

    const bool title = ObjectAs<TqorReportTitle>(band) != nullptr;
    const int savedLine = CurLine;
    const int savedLineThrough = CurLineThrough;
    // Overflow marks the band as reprinted. The flag and the saved line counters come back through
    // TOnExit.
    band->Overflow = true;
    CurLine = band->LineN;
    CurLineThrough = band->LineThrough;
    // FCallFromAddPage stops DoShow from breaking the page again while headers are reprinted.
    FCallFromAddPage = true;
    FCallFromPHeader = pageHeader;
    TOnExit restore{[&] {
        FCallFromPHeader = false;
        FCallFromAddPage = false;
        band->Overflow = false;
        CurLine = savedLine;
        CurLineThrough = savedLineThrough;
    }};
    // The title is shown once.
    if (title) FHeaderList.Items(index).Band = nullptr;
    ShowBand(band);
    // Columns start below the page header and its children.
    if (pageHeader) FFirstColumnY = CurY;
    if (FIsFirstBand && title) FTitlePrinted = true;
}

void TqorEngine::EndPage() {
    // When the summary's own output ends the page, the column was already ended by the outer call.
    if (!FCallFromEndPage) EndColumn();
    if (!FIsLastPage) {
        CurX = FPageCurX;
        CurColumn = 1;
    }
    // FCallFromEndPage guards the summary. If showing it starts another page, EndPage does not
    // show the summary again.
    if (FIsLastPage && !FCallFromEndPage) {
        FCallFromEndPage = true;
        TOnExit restore{[&] { FCallFromEndPage = false; }};
        TqorBand* summary = FindBand<TqorReportSummary>();
        ShowBand(summary);
        // An endless page takes its width and height from the page plus its margins.
        if (summary && FPage->EndlessHeight)
            if (auto* store = ObjectAs<TqorPreviewPages>(PreviewPages))
                store->UpdatePageDimensions(
                    FPage, MarginPixels(FPage->LeftMargin()) + PageWidth + MarginPixels(FPage->RightMargin()),
                    GetPageHeight() + MarginPixels(FPage->TopMargin()) + MarginPixels(FPage->BottomMargin()));
    }
    if (auto* footer = FindBand<TqorPageFooter>()) {
        CurY = GetPageHeight() - footer->Height();
        // FPrevFooterHeight is only nonzero for a footer kept on the last page outside the nested
        // call.
        FPrevFooterHeight =
            FIsLastPage && footer->PrintOnLastPage && !FCallFromEndPage ? footer->Height() : 0;
        ShowFooterBand(footer, false);
    }
    if (TqorBand* overlay = FindOverlay(true)) {
        CurY = 0;
        ShowFooterBand(overlay, false);
    }
    FIsFirstPage = false;
}

void TqorEngine::ShowFooterBand(TqorBand* band, bool columnFooter) {
    bool leftOut = false;
    OutputStretched(band, [&] {
        if (band->Visible()) {
            // A column footer sits at the column's offset from the page's start. Other footers sit
            // at 0.
            band->SetLeft(columnFooter ? CurX - FPageCurX : 0);
            band->SetTop(CurY);
            if (auto* footer = ObjectAs<TqorPageFooter>(band))
                leftOut = (FIsFirstPage && !footer->PrintOnFirstPage) ||
                          (FIsLastPage && !footer->PrintOnLastPage && !FCallFromEndPage);
            if (!leftOut) {
                // A column footer is always added. A page footer is added only if the store does
                // not already hold it.
                if (columnFooter || !PreviewPages->BandExists(band)) PreviewPages->AddObject(band);
                CurY += band->Height();
            }
        }
    });
    // Pages written over by vertical bands end early; their footers' totals go on.
    if (!leftOut && !FRenderingVBands) FAggregates->Reset(band);
}

void TqorEngine::NewPage() {
    // Example: a block started at 100, CurY is 950 and the band is 80 high. That gives 950 − 100 +
    // 80 = 930, above an available 900, so keeping ends.
    if (FKeepBand && CurY - FKeepCurY + FKeepBand->Height() > GetPageHeight() - FooterHeight()) {
        // A block taller than an empty page breaks like any other.
        FKeeping = false;
        FAggregates->EndKeep();
    }
    TqorBand* header = nullptr;
    if (FKeeping) {
        if (FKeepFooter) FAggregates->DeleteValue(FKeepBand);
        // The kept block is cut from the page and pasted on the new one after AddPage.
        PreviewPages->CutObjects(FKeepPosition);
        // If the store's last bottom differs from CurY after the cut, the current data band's
        // header is handled separately. It leaves the header list while the page changes and is
        // put back after the paste.
        if (std::fabs(PreviewPages->GetLastY(0) - CurY) >= 0.0001L && ObjectAs<TqorDataBand>(FCurBand))
            header = FCurBand->Header;
        RemoveFromHeaderList(header);
    }
    // CurY is saved before EndPage moves it down to the footers.
    const long double contentBottom = CurY;
    // FLastBandOnPage lets the header list and AddColumn skip a header that was just shown.
    FLastBandOnPage = FCurBand;
    EndPage();
    if (FPage->EndlessHeight) {
        // The page ends where its content and footers end.
        const int index = PreviewPages->Count() - 1;
        if (TqorReportPage* page = PreviewPages->GetPage(index)) {
            page->SetPaperWidth(PageWidth / qo01cm + FPage->LeftMargin() + FPage->RightMargin());
            // The endless page's height is its footers plus its content, converted by qo01cm, plus
            // its margins.
            page->SetPaperHeight((FooterHeight() + contentBottom) / qo01cm + FPage->TopMargin() +
                                 FPage->BottomMargin());
            page->SetPaperSize(256);
            PreviewPages->ModifyPage(index, page);
        }
    }
    AddPage();
    FLastBandOnPage = nullptr;
    if (FKeeping) {
        FAggregates->EndKeep();
        PasteKeptBlock(0);
        CurY = PreviewPages->GetLastY(0);
        // The kept footer band's value, deleted before the cut, is added back after the paste.
        if (FKeepFooter && CountsTotals()) FAggregates->AddValue(FKeepBand, 0);
        AddToHeaderList(header);
    }
    FKeeping = false;
    FKeepHeader = false;
    FKeepCurY = 0;
    AddPageOutline();
}

void TqorEngine::NewColumn() {
    // Past the last column, a new page replaces the new column.
    if (FPage->Columns() <= CurColumn) {
        NewPage();
        return;
    }
    if (FKeeping) {
        if (FKeepFooter) FAggregates->DeleteValue(FKeepBand);
        PreviewPages->CutObjects(FKeepPosition);
        CurY = PreviewPages->GetLastY(0);
    }
    FLastBandOnPage = FCurBand;
    EndColumn();
    AddColumn();
    FLastBandOnPage = nullptr;
    if (FKeeping) {
        FAggregates->EndKeep();
        // The kept block is pasted into the new column at CurX, and CurY follows the store's last
        // bottom there.
        PasteKeptBlock(CurX);
        CurY = PreviewPages->GetLastY(CurX);
        if (FKeepFooter && CountsTotals()) FAggregates->AddValue(FKeepBand, 0);
    }
    FKeeping = false;
    FKeepHeader = false;
}

void TqorEngine::AddColumn() {
    ++CurColumn;
    const long double x = FPage->ColumnPosition(CurColumn - 1) * qo01cm;
    // Every column after the first starts below the page header and its children.
    CurY = FFirstColumnY;
    for (int i = 0; i < FHeaderList.Count(); ++i) {
        const TqorHeaderListItem item = FHeaderList.Items(i);
        CurX = item.Left + x;
        TqorBand* band = item.Band;
        // Page headers, the last band shown, bands in the kept block and any list while a header
        // is kept are not repeated.
        if (!band || ObjectAs<TqorPageHeader>(band) || band == FLastBandOnPage || item.IsInKeepList ||
            FKeepHeader)
            continue;
        for (TqorBand* b = band; b; b = b->Child()) {
            ShowReshownHeader(b);
            // The child chain stops at an invisible band that does not print its child.
            if (!b->Visible() && !b->PrintChildIfInvisible) break;
        }
    }
    CurX = FPageCurX + x;
}

void TqorEngine::ShowReshownHeader(TqorBand* band) {
    band->Overflow = true;
    TOnExit restore{[&] { band->Overflow = false; }};
    OutputStretched(band, [&] {
        if (band->Visible()) {
            band->SetLeft(CurX);
            band->SetTop(CurY);
            PreviewPages->AddObject(band);
            CurY += band->Height();
        }
    });
}

void TqorEngine::EndColumn() {
    // A band written over its horizontal pages ends them without a column footer: they get it
    // when the column of the page they stand beside ends, at the same place and with the same
    // totals, which the footer on the page itself then resets.
    if (FRenderingVBands) return;
    auto* footer = FindBand<TqorColumnFooter>();
    if (!footer) return;
    // Each further page of vertical bands gets the footer at the same top. The page and CurY are
    // restored afterwards.
    if (FVFurtherPages > 0) {
        const int page = PreviewPages->CurPage;
        const long double top = CurY;
        FRenderingVBands = true;
        TOnExit restore{[&] {
            FRenderingVBands = false;
            PreviewPages->CurPage = page;
            CurY = top;
        }};
        for (int further = 1; further <= FVFurtherPages; ++further) {
            PreviewPages->CurPage = page + further;
            CurY = top;
            ShowFooterBand(footer, true);
        }
    }
    ShowFooterBand(footer, true);
}

TqorBand* TqorEngine::FindOverlay(bool onTop) const {
    for (TqorComponent* c : FPage->Objects())
        if (auto* overlay = ObjectAs<TqorOverlay>(c); overlay && overlay->PrintOnTop == onTop) return overlay;
    return nullptr;
}

// ---- the header list

void TqorEngine::AddToHeaderList(TqorBand* band) {
    auto* header = ObjectAs<TqorHeader>(band);
    auto* group = ObjectAs<TqorGroupHeader>(band);
    if (!(header && header->ReprintOnNewPage) && !(group && group->ReprintOnNewPage)) return;
    // Only headers reprinted on each new page join the list. A group header joined while keeping
    // is marked as part of the kept block.
    FHeaderList.AddItem(band, FPageCurX, FKeeping && !header);
}

void TqorEngine::RemoveFromHeaderList(TqorBand* band) {
    if (band) FHeaderList.RemoveItem(band);
}

// ---- keeping together

void TqorEngine::StartKeep(TqorBand* band, int position) {
    // A block at the top of a page needs no keeping.
    if (FKeeping || FIsFirstBand) return;
    // The start position, outline and anchor positions are saved so the block can be cut and
    // shifted later.
    FKeepCurY = CurY;
    FKeeping = true;
    FKeepBand = band;
    // A position of 0 means the store's current position.
    FKeepPosition = position != 0 ? position : PreviewPages->GetCurPosition();
    FKeepOutline = PreviewPages->Outline()->GetCurPosition();
    FKeepAnchor = PreviewPages->GetAnchorCurPosition();
    FAggregates->StartKeep();
}

void TqorEngine::EndKeep(TqorBand* band) {
    // Only the band that opened the block can close it.
    if (band == FKeepBand) BreakAllKeep();
}

void TqorEngine::BreakAllKeep() {
    FKeepCurY = 0;
    FKeeping = false;
    FKeepBand = nullptr;
    FAggregates->EndKeep();
    FKeepHeader = false;
}

void TqorEngine::PasteKeptBlock(long double x) {
    PreviewPages->PasteObjects(x, CurY);
    const int top = RoundToInt(CurY);
    // Outline items and anchors added since the block started are shifted to its new top.
    PreviewPages->Outline()->ShiftItems(FKeepOutline, top);
    PreviewPages->ShiftAnchors(FKeepAnchor, top);
}
