// TqorEngine: vertical bands. Where a horizontal band crosses vertical bands, the objects of
// the horizontal band inside a vertical band are its cells; each time the horizontal band is
// shown, the vertical bands' data loop places copies of the cells side by side in it, and what
// runs past the page's width continues on further pages written beside it.
#include "engine/qorEngine.h"
#include "engine/qorEngine_part.h"

#include "report/qorAggregate.h"
#include "report/qorClass_dataset.h"

#include <algorithm>

void TqorEngine::ShowVBands(TqorBand* hBand) {
    FVMasterBand = hBand;
    hBand->OriginalObjectsCount = static_cast<int>(hBand->Objects().size());
    hBand->AllowSplit = false;
    const int savedPage = PreviewPages->CurPage;
    FVHeaderList.clear();
    FVPageList.assign(1, 0);
    CurVColumn = 0;
    RunVBandLoop(FPage->VSubBands);
    FVPageList.push_back(static_cast<int>(hBand->Objects().size()));
    PreviewPages->CurPage = savedPage;
}

void TqorEngine::RunVBandLoop(const QList<TqorBand*>& bands) {
    TqorReport* report = Report();
    if (report->Terminated()) return;
    for (TqorBand* b : bands) {
        auto* band = static_cast<TqorDataBand*>(b);
        TqorDataSet* dataSet = band->DataSet();
        if (!dataSet) continue;
        auto* group = static_cast<TqorGroupHeader*>(band->Group);
        dataSet->First();
        band->LineN = 1;
        band->LineThrough = 1;
        band->SetCurColumn(1);
        CurLine = 1;
        CurLineThrough = 1;
        ResetSuppressValues(band);
        bool firstRow = true;
        while (!dataSet->Eof()) {
            if (firstRow) {
                ShowBand(band->Header);
                AddToVHeaderList(band->Header);
            }
            if (group) {
                if (firstRow)
                    InitGroups(band, group, 0, true);
                else
                    CheckGroups(band, group, 0, 0);
            }
            firstRow = false;
            CurLine = band->LineN;
            CurLineThrough = band->LineThrough;
            ShowBand(band);
            NotifyObjects(band);
            ++band->LineN;
            ++band->LineThrough;
            RunVBandLoop(band->SubBands);
            if (band->FooterAfterEach) ShowBand(band->Footer);
            dataSet->Next();
            if ((band->RowCount() != 0 && band->RowCount() < band->LineN) || report->Terminated()) break;
        }
        // Groups that never began have no footers to show.
        if (!firstRow) {
            if (group) ShowGroupFooters(group, 0, band);
            RemoveFromVHeaderList(band->Header);
            if (!band->FooterAfterEach) ShowBand(band->Footer);
        }
        if (report->Terminated()) return;
    }
}

void TqorEngine::ShowVBand(TqorBand* vBand) {
    TqorReport* report = Report();
    const bool data = ObjectAs<TqorDataBand>(vBand) != nullptr;
    const bool footer = ObjectAs<TqorFooter>(vBand) || ObjectAs<TqorGroupFooter>(vBand);
    if (data) ++CurVColumn;
    // Aggregates in the cells run over the horizontal band, per vertical column.
    FCurBand = footer ? vBand : FVMasterBand;
    report->CurObject = vBand->Name();
    vBand->BeforePrint();
    report->DoBeforePrint(vBand);

    if (vBand->Visible()) {
        // A band at the left edge, or a header shown again there, stays on its page: a further
        // page would be no wider, and headers wider than a page would add pages for ever.
        if (CurX + vBand->Width() > PageWidth && CurX > 0 && !FShowingVHeaders) {
            if (FPage->EndlessWidth) {
                PageWidth += vBand->Width();
            } else {
                if (PreviewPages->CurPage == PreviewPages->Count() - 1)
                    PreviewPages->AddPage(FPage);
                else
                    ++PreviewPages->CurPage;
                CurX = 0;
                FVPageList.push_back(static_cast<int>(FVMasterBand->Objects().size()));
                const QList<TqorBand*> headers = FVHeaderList;
                FShowingVHeaders = true;
                TOnExit done{[&] { FShowingVHeaders = false; }};
                for (TqorBand* header : headers)
                    ShowBand(header);
            }
        }
        // A copy: copies join the master band, not the vertical band.
        const QList<TqorComponent*> cells = vBand->Objects();
        for (TqorComponent* c : cells) {
            if (c->OriginalBand() != FVMasterBand) continue;
            auto* cell = static_cast<TqorReportComponent*>(c);
            report->CurObject = cell->Name();
            cell->BeforePrint();
            report->DoBeforePrint(cell);
            cell->GetData();
            report->DoNotifyEvent(cell, cell->OnAfterData);
            auto* copy = static_cast<TqorComponent*>(cell->ClassType()->Create(FVMasterBand));
            copy->Assign(cell);
            copy->SetAliasName(cell->AliasName());
            copy->SetOriginalComponent(cell->OriginalComponent());
            copy->SetLeft(copy->Left() + CurX);
            cell->AfterPrint();
        }
        CurX += vBand->Width();
    }

    report->CurObject = vBand->Name();
    report->DoAfterPrint(vBand);
    vBand->AfterPrint();
    if (data) FAggregates->AddValue(FVMasterBand, CurVColumn);
    if (footer) FAggregates->Reset(vBand);
}

void TqorEngine::RenderAcrossPages(TqorBand* band, long double savedCurX) {
    // Every page after the first is written over, one part of the band per page. The page the
    // engine goes on with is not ended here, and what the page ends change comes back.
    const int savedPage = PreviewPages->CurPage;
    const long double savedY = CurY;
    const int savedColumn = CurColumn;
    const long double savedFirstColumnY = FFirstColumnY;
    const long double savedPrevFooterHeight = FPrevFooterHeight;
    const bool savedFirstPage = FIsFirstPage;
    const bool savedKeeping = FKeeping;
    FKeeping = false;
    FRenderingVBands = true;
    PreviewPages->AddPageAction = apWriteOver;
    TOnExit restore{[&] {
        FRenderingVBands = false;
        FDontShowHeaders = false;
        FKeeping = savedKeeping;
        PreviewPages->CurPage = savedPage;
        CurY = savedY;
        CurX = savedCurX;
        CurColumn = savedColumn;
        FFirstColumnY = savedFirstColumnY;
        FPrevFooterHeight = savedPrevFooterHeight;
        FIsFirstPage = savedFirstPage;
        PreviewPages->AddPageAction = apAdd;
    }};

    TqorBandPartView parts(band);
    const std::vector<int> pageList = FVPageList;
    for (size_t i = 0; i + 1 < pageList.size(); ++i) {
        if (i > 0) {
            FDontShowHeaders = true;
            AddPage();
            FDontShowHeaders = false;
        }
        const int from = pageList[i];
        const int to = pageList[i + 1];
        parts.ShowOnly([from, to](TqorComponent*, int index) { return index >= from && index < to; });
        PreviewPages->AddObject(band);
        if (i > 0) EndPage();
    }
    if (pageList.size() > 2) FVFurtherPages = std::max(FVFurtherPages, static_cast<int>(pageList.size()) - 2);
}

void TqorEngine::AddToVHeaderList(TqorBand* band) {
    auto* header = ObjectAs<TqorHeader>(band);
    auto* group = ObjectAs<TqorGroupHeader>(band);
    if ((header && header->ReprintOnNewPage) || (group && group->ReprintOnNewPage)) FVHeaderList.append(band);
}

void TqorEngine::RemoveFromVHeaderList(TqorBand* band) {
    if (band) FVHeaderList.removeOne(band);
}
