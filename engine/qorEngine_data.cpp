// TqorEngine: the data-band loop over the band tree, with groups, drill-down, columns of
// records, the notification of registered objects, the outline entries of bands and pages, and
// the hand-off of aggregate requests.
#include "engine/qorEngine.h"
#include "engine/qorEngine_part.h"

#include "platform/Formatting.h"
#include "report/qorAggregate.h"
#include "report/qorClass_dataset.h"

// Pending messages are processed first so that a stop request can reach Terminated. Terminated is
// checked again after each band so a stop ends the level early. After the first band, FIsFirstBand
// stays false for the rest of the level.
void TqorEngine::ShowBandTree(const QList<TqorBand*>& bands) {
    ProcessPendingMessages();
    if (Report()->Terminated()) return;
    for (TqorBand* band : bands) {
        ShowDataBand(static_cast<TqorDataBand*>(band));
        if (Report()->Terminated()) return;
        FIsFirstBand = false;
    }
}

// For each row that CanShow accepts, this shows the header (first row only), the groups, the band,
// its detail tree and, with FooterAfterEach, its footer. After the loop it closes the open row of
// columns, then shows group footers and the footer. A band without a dataset shows nothing.
void TqorEngine::ShowDataBand(TqorDataBand* band) {
    TqorDataSet* dataSet = band->DataSet();
    if (!dataSet) return;
    TqorReport* report = Report();
    auto* group = static_cast<TqorGroupHeader*>(band->Group);
    int footerKeepPos = 0;
    int columnKeepPos = 0;
    // This is the Y at which the current record started. CheckBandColumns returns CurY here so
    // that the next column starts at the same height.
    long double saveCurY = CurY;

    dataSet->First();
    band->LineN = 1;
    band->LineThrough = 1;
    band->SetCurColumn(1);
    bool firstRow = true;
    ResetSuppressValues(band);
    while (!dataSet->Eof()) {
        if (CanShow(band, band->PrintIfDetailEmpty)) {
            if (firstRow) {
                if (band->KeepHeader && band->Header) {
                    // A header on the first band of a page keeps nothing, unless a title went
                    // before it.
                    if (FIsFirstBand) FIsFirstBand = !FTitlePrinted;
                    // FKeepHeader is cleared right after the first row is shown, so it marks only
                    // the kept header and first row.
                    FKeepHeader = !FIsFirstBand;
                    StartKeep(band);
                }
                AddToHeaderList(band->Header);
                ShowBand(band->Header);
                if (band->KeepTogether) StartKeep(band);
            } else if (!group && band->KeepTogether) {
                StartKeep(band);
            }
            if (group) {
                if (firstRow)
                    InitGroups(band, group, 0, true);
                else
                    CheckGroups(band, group, columnKeepPos, saveCurY);
            }
            // These are positions in the store from which a kept footer or a wrapped row of
            // columns is later cut.
            if (band->KeepFooter) footerKeepPos = PreviewPages->GetCurPosition();
            if (band->Columns() > 1 && band->CurColumn() == 1) columnKeepPos = PreviewPages->GetCurPosition();

            saveCurY = CurY;
            CurLine = band->LineN;
            CurLineThrough = band->LineThrough;
            ShowBand(band);
            FKeepHeader = false;
            NotifyObjects(band);
            if (firstRow && band->KeepHeader && band->Header) EndKeep(band);
            firstRow = false;

            // The row is pushed for the details' drill names and popped after its subtree is
            // shown.
            FHBandNamesTree.emplace_back(band->Name(), band->LineThrough);
            ++band->LineN;
            ++band->LineThrough;
            CheckBandColumns(band, columnKeepPos, saveCurY);
            AddBandOutline(band);
            ShowBandTree(band->SubBands);
            FHBandNamesTree.pop_back();
            OutlineUp(band);
            FIsFirstBand = false;
            if (band->FooterAfterEach) ShowBand(band->Footer);
        }
        if (!group && band->KeepTogether) EndKeep(band);
        dataSet->Next();
        // LineN counts only shown rows. With RowCount 3, LineN reaches 4 after the third shown row
        // and the loop stops; RowCount 0 means no limit.
        if ((band->RowCount() != 0 && band->RowCount() < band->LineN) || report->Terminated()) break;
    }

    // Closes an unfinished row of columns.
    band->SetCurColumn(band->Columns());
    // CurColumn is forced to the last column first, so the check treats the row as finished and
    // moves CurY below its tallest column.
    CheckBandColumns(band, columnKeepPos, saveCurY);
    // When no row was shown, group footers, the footer and the header-list cleanup are all
    // skipped.
    if (firstRow) return;

    if (group) ShowGroupFooters(group, 0, band);
    if (FKeeping) RemoveFromHeaderList(band->Header);
    if (!band->FooterAfterEach) {
        if (band->KeepFooter) StartKeep(band, footerKeepPos);
        FKeepFooter = true;
        TOnExit footerDone{[&] { FKeepFooter = false; }};
        ShowBand(band->Footer);
        if (band->KeepFooter) EndKeep(band);
    }
    RemoveFromHeaderList(band->Header);
    if (group && band->KeepTogether) EndKeep(band);
}

// With printIfDetailEmpty the answer is always true. Otherwise a band without details may be
// shown, and a band with details only if some detail dataset has a row that passes the same check
// recursively. Each detail's OnMasterDetail fires before its dataset is scanned from First. A page
// object uses its own SubBands, and its result starts false.
bool TqorEngine::CanShow(TObject* obj, bool printIfDetailEmpty) {
    if (printIfDetailEmpty) return true;
    auto* band = ObjectAs<TqorBand>(obj);
    const QList<TqorBand*>& details = band ? band->SubBands : static_cast<TqorReportPage*>(obj)->SubBands;
    bool result = band && details.isEmpty();
    for (TqorBand* detail : details) {
        auto* data = static_cast<TqorDataBand*>(detail);
        TqorDataSet* dataSet = data->DataSet();
        if (!dataSet) continue;
        Report()->DoNotifyEvent(data, data->OnMasterDetail);
        dataSet->First();
        while (!dataSet->Eof()) {
            if (CanShow(data, data->PrintIfDetailEmpty)) {
                result = true;
                break;
            }
            dataSet->Next();
        }
    }
    return result;
}

// ---- groups

void TqorEngine::InitGroups(TqorDataBand* master, TqorGroupHeader* group, int index, bool resetLineN) {
    // On the first row every level from index starts again at 1. After a change, the changed level
    // counts on and the next level is set to 0, which the next iteration raises to 1. Example:
    // levels A, B, C with a change at B: B goes 4 to 5, C goes 0 to 1.
    const QList<TqorBand*>& headers = group->SubBands;
    for (qsizetype i = index; i < headers.size(); ++i) {
        TqorBand* header = headers[i];
        if (resetLineN) {
            header->LineN = 1;
            header->LineThrough = 1;
            ResetSuppressValues(header);
        } else {
            // The changed level counts on; every level inside it starts again at 1.
            ++header->LineN;
            if (i + 1 < headers.size()) headers[i + 1]->LineN = 0;
            ++header->LineThrough;
        }
    }
    CheckDrill(master, group);

    TqorReport* report = Report();
    for (qsizetype i = index; i < headers.size(); ++i) {
        auto* header = static_cast<TqorGroupHeader*>(headers[i]);
        CurLine = header->LineN;
        CurLineThrough = header->LineThrough;
        report->CurObject = header->Name();
        // LastValue is the condition's value at the group start; CheckGroups compares each later
        // row's value against it.
        header->LastValue = report->Calc(header->Condition);
        if (header->KeepTogether) StartKeep(header);
        ShowBand(header);
        AddBandOutline(header);
        // Each header joins the vertical or the horizontal header list so that it is shown again
        // on new pages or columns.
        if (header->Vertical)
            AddToVHeaderList(header);
        else
            AddToHeaderList(header);
    }
}

void TqorEngine::CheckGroups(TqorDataBand* master, TqorGroupHeader* group, int columnKeepPos,
                             long double saveCurY) {
    // Only the first header whose condition changed matters: footers from it inward are shown, and
    // headers from it inward start again.
    CheckDrill(master, group);
    TqorReport* report = Report();
    const QList<TqorBand*>& headers = group->SubBands;
    for (qsizetype i = 0; i < headers.size(); ++i) {
        auto* header = static_cast<TqorGroupHeader*>(headers[i]);
        report->CurObject = header->Name();
        if (report->Calc(header->Condition) == header->LastValue) continue;

        master->SetCurColumn(master->Columns());
        CheckBandColumns(master, columnKeepPos, saveCurY);
        // The footers of the finished group see its last record.
        TqorDataSet* dataSet = master->DataSet();
        bool stepped = true;
        try {
            // The cursor steps back a row so the finished group's footers see its last record. If
            // Prior throws, the cursor is taken as unmoved and is not stepped forward again.
            dataSet->Prior();
        } catch (...) {
            stepped = false;
        }
        ShowGroupFooters(group, static_cast<int>(i), master);
        if (stepped) dataSet->Next();
        InitGroups(master, group, static_cast<int>(i), false);
        // The master's line numbers restart inside the new group.
        master->LineN = 1;
        ResetSuppressValues(master);
        return;
    }
}

void TqorEngine::ShowGroupFooters(TqorGroupHeader* group, int index, TqorDataBand* master) {
    const QList<TqorBand*>& headers = group->SubBands;
    // Footers are shown innermost first, from the last header back to index.
    for (qsizetype i = headers.size() - 1; i >= index; --i) {
        auto* header = static_cast<TqorGroupHeader*>(headers[i]);
        if (auto* footer = static_cast<TqorGroupFooter*>(header->Footer)) {
            // LineN is raised after each shown row and reset to 1 at a group change, so a value of
            // 2 means the group had one record. Its footer is then skipped, but its aggregates are
            // still reset.
            if (footer->HideIfSingleDataRecord && master->LineN <= 2)
                FAggregates->Reset(footer);
            else
                ShowBand(footer);
        }
        OutlineUp(header);
        if (header->Vertical)
            RemoveFromVHeaderList(header);
        else
            RemoveFromHeaderList(header);
        if (header->KeepTogether) EndKeep(header);
    }
}

// The drill name is the row path plus the header's name and LineThrough. Example: a path of
// ("MasterData1", 3) with header GroupHeader1 at LineThrough 2 gives
// "MasterData1.3.GroupHeader1.2". A collapsed level hides the inner headers, their footers and the
// master, and the check stops there.
void TqorEngine::CheckDrill(TqorDataBand* master, TqorGroupHeader* group) {
    const QList<TqorBand*>& headers = group->SubBands;
    for (qsizetype i = 0; i < headers.size(); ++i) {
        auto* header = static_cast<TqorGroupHeader*>(headers[i]);
        if (!header->DrillDown) continue;
        QString name;
        for (const auto& [bandName, row] : FHBandNamesTree)
            name += bandName + u'.' + QString::number(row) + u'.';
        name += header->Name() + u'.' + QString::number(header->LineThrough);
        header->DrillName = name;

        bool expanded = Report()->DrillState()->IndexOf(name) >= 0;
        // The state list then records the collapsed groups.
        if (header->ExpandDrillDown) expanded = !expanded;
        // Each level follows its own header's setting.
        if (header->Child() && !header->ShowChildIfDrillDown) header->Child()->SetVisible(expanded);
        for (qsizetype j = i + 1; j < headers.size(); ++j) {
            headers[j]->SetVisible(expanded);
            if (headers[j]->Footer) headers[j]->Footer->SetVisible(expanded);
        }
        master->SetVisible(expanded);
        if (!header->ShowFooterIfDrillDown && header->Footer) header->Footer->SetVisible(expanded);
        if (!expanded) return;
    }
}

// This clears the memo views' suppression state, so repeated-value suppression starts afresh for
// the band's dataset or a new group.
void TqorEngine::ResetSuppressValues(TqorBand* band) {
    for (TqorComponent* c : band->Objects())
        if (auto* memo = ObjectAs<TqorCustomMemoView>(c)) memo->ResetSuppress();
}

// ---- columns of records

void TqorEngine::CheckBandColumns(TqorDataBand* band, int columnKeepPos, long double saveCurY) {
    // MaxY tracks the lowest bottom of the row's columns. Example: with a page height of 1000 and
    // a footer height of 50, a MaxY of 960 gives -10, so the row overflows; a MaxY of 950 gives 0,
    // so it fits.
    if (band->Columns() <= 1) return;
    if (CurY > band->MaxY) band->MaxY = CurY;
    if (band->CurColumn() >= band->Columns()) {
        // Only a row that runs past the page moves: one ending right at the bottom fits.
        const bool overflows = GetPageHeight() - FooterHeight() - band->MaxY < -0.0001L;
        if (overflows && !FPage->EndlessHeight) {
            // While a block is being kept, only the column break happens here, without cutting and
            // pasting the row.
            if (FKeeping) {
                NewColumn();
            } else {
                // The row's objects since columnKeepPos move to the new column. CurY then advances
                // by the row's height, MaxY minus saveCurY, from where they were pasted.
                PreviewPages->CutObjects(columnKeepPos);
                NewColumn();
                PreviewPages->PasteObjects(CurX, CurY);
                CurY = CurY + band->MaxY - saveCurY;
            }
        } else {
            CurY = band->MaxY;
        }
    } else {
        CurY = saveCurY;
    }
    if (band->Visible()) band->SetCurColumn(band->CurColumn() + 1);
}

// After each row, every component on the report's notify list receives the band through OnNotify.
void TqorEngine::NotifyObjects(TqorBand* band) {
    const QList<TObject*>& list = NotifyList();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (auto* c = ObjectAs<TqorComponent>(list[i])) c->OnNotify(band);
}

// ---- outline

void TqorEngine::AddBandOutline(TqorBand* band) {
    if (band->OutlineText.isEmpty()) return;
    TqorReport* report = Report();
    report->CurObject = band->Name();
    // After showing, CurY lies below the band, so its top is CurY minus its height. Example: a
    // CurY of 300 and a height of 40 give 260.
    const long double height = band->Stretched ? band->StretchedHeight : band->Height();
    const int top = RoundToInt(CurY - height);
    if (band->Visible()) PreviewPages->Outline()->AddItem(VarToStr(report->Calc(band->OutlineText)), top);
}

void TqorEngine::AddPageOutline() {
    // A page entry goes at the outline's root level with top 0.
    if (FPage->OutlineText.isEmpty()) return;
    TqorReport* report = Report();
    PreviewPages->Outline()->LevelRoot();
    report->CurObject = FPage->Name();
    PreviewPages->Outline()->AddItem(VarToStr(report->Calc(FPage->OutlineText)), 0);
}

void TqorEngine::OutlineRoot() {
    PreviewPages->Outline()->LevelRoot();
}

void TqorEngine::OutlineUp(TqorBand* band) {
    // This goes up one level for each band with outline text, matching the level AddBandOutline
    // entered.
    if (!band->OutlineText.isEmpty()) PreviewPages->Outline()->LevelUp();
}
