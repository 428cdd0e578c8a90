// TqorEngine: the output of one band. `ShowBand` shows a band with its child chain; `DoShow`
// places it, breaks to a new column or page before it, or splits it; `Stretch` runs the first
// half of the print cycle of the band and its objects and grows them to their content, and
// `UnStretch` the second half.
#include "engine/qorEngine.h"
#include "engine/qorEngine_part.h"

#include "report/qorAggregate.h"
#include "report/qorDMPClass.h"

namespace {

// A dot-matrix text with a bottom line needs one character line more below it.
bool HasBottomLine(TqorComponent* c) {
    // Any object that is not a dot-matrix text yields false here. That includes lines, shapes and
    // ordinary texts, so they never add the extra character line.
    auto* memo = ObjectAs<TqorDMPMemoView>(c);
    return memo && memo->Frame()->Typ().Contains(ftBottom);
}

} // namespace

// Keeping a band with its child opens a kept block before the band and closes it only after the
// whole child chain is shown. A break inside then moves the band and its children together.
// EndKeep closes the block only if this band opened it, so an outer block already in progress is
// left alone.
void TqorEngine::ShowBand(TqorBand* band) {
    if (!band) return;
    if (band->KeepChild) StartKeep(band);
    DoShow(band);
    auto* data = ObjectAs<TqorDataBand>(band);
    // Only the first column of a row of records shows the child.
    TqorChild* child = data && data->CurColumn() > 1 ? nullptr : band->Child();
    // The recursion walks the whole chain of children. An invisible band still hands on to its
    // child when PrintChildIfInvisible is set.
    if (child && (band->Visible() || band->PrintChildIfInvisible)) ShowBand(child);
    if (band->KeepChild) EndKeep(band);
    // A data band adds its record to the totals only after the band and all its children are out.
    // It does so only when this pass counts totals, which the final pass always does.
    if (data && CountsTotals()) FAggregates->AddValue(band, 0);
}

// FindBand may find nothing; the null check in the other overload then makes this a no-op.
void TqorEngine::ShowBand(const TClass* bandClass) {
    ShowBand(FindBand(bandClass));
}

void TqorEngine::DoShow(TqorBand* band) {
    TqorReport* report = Report();
    // A page header never takes the vertical-band path, even when it has vertical bands.
    const bool hasVBands = band->HasVBands && !ObjectAs<TqorPageHeader>(band);
    const long double savedCurX = CurX;
    std::vector<int> vPageList;
    TqorBand* vMasterBand = nullptr;
    // The band's print cycle starts here, before ShowVBands lays out its cells. The vertical page
    // list and master band are saved now and written back just before RenderAcrossPages.
    if (hasVBands) {
        report->CurObject = band->Name();
        band->BeforePrint();
        report->DoBeforePrint(band);
        ShowVBands(band);
        CurX = 0;
        CurLine = band->LineN;
        CurLineThrough = band->LineThrough;
        PreviewPages->AddPageAction = apAdd;
        vPageList = FVPageList;
        vMasterBand = FVMasterBand;
    }
    // A vertical band goes only to ShowVBand. Placement, the totals reset and the subreport check
    // below do not run for it.
    if (band->Vertical) {
        ShowVBand(band);
        return;
    }

    auto* data = ObjectAs<TqorDataBand>(band);
    const bool multiColumn = data && data->Columns() > 1;
    // A LineN of 1 marks the first record or group. That first one never forces the new page
    // below.
    const bool firstRow = (data || ObjectAs<TqorGroupHeader>(band)) && band->LineN == 1;
    if (!FCallFromAddPage && band->Visible() && band->StartNewPage && !FOutputTo && !firstRow) {
        // ShowHeaderListItem skips FStartNewPageBand while the new page is built. The band is then
        // shown only once, by the code below.
        FStartNewPageBand = band;
        auto* group = ObjectAs<TqorGroupHeader>(band);
        if (group && group->ResetPageNumbers) PreviewPages->ResetLogicalPageNumber();
        NewPage();
        FStartNewPageBand = nullptr;
    }

    OutputStretched(band, [&] {
        band->StretchedHeight = band->Height();
        if (band->Visible()) {
            const bool isNullBand = ObjectAs<TqorNullBand>(band);
            bool split = false;
            // A band shown again at the top of a new page is placed as it is: breaking there
            // would start the same page again.
            if (!multiColumn && !isNullBand && !ObjectAs<TqorOverlay>(band) && !FOutputTo &&
                !FCallFromAddPage && band->Height() > FreeSpace()) {
                const bool tallerThanPage = band->Height() > GetPageHeight() - FooterHeight();
                if ((band->AllowSplit && !FKeeping) || (tallerThanPage && !band->HasVBands)) {
                    // A band forced to split, with LineThrough above 1 and no StartNewPage, first
                    // moves to a fresh column or page. FCurBand is set so NewColumn records it as
                    // the last band.
                    if (!band->AllowSplit && band->LineThrough > 1 && !band->StartNewPage) {
                        FCurBand = band;
                        NewColumn();
                    }
                    if (FKeeping) EndKeep(band);
                    DrawSplit(band);
                    split = true;
                } else {
                    // Before the move, texts that suppress repeated values are reset and the band
                    // is prepared again.
                    if (!FKeeping) CheckSuppress(band);
                    // A child of the page header never breaks.
                    if (!(ObjectAs<TqorChild>(band) && FCallFromPHeader)) NewColumn();
                }
            }
            if (!split) {
                if (!isNullBand) {
                    // In a multi-column data band, the band's own Left is added to CurX.
                    band->SetLeft(multiColumn ? band->Left() + CurX : CurX);
                    band->SetTop(CurY);
                }
                if (!FOutputTo) {
                    if (hasVBands) {
                        FVPageList = vPageList;
                        FVMasterBand = vMasterBand;
                        band->SetLeft(0);
                        RenderAcrossPages(band, savedCurX);
                    } else if (!(FCallFromAddPage && PreviewPages->BandExists(band))) {
                        PreviewPages->AddObject(band);
                    }
                } else {
                    // With FOutputTo set, a copy of the band is built there instead of output to
                    // the pages.
                    auto* copy = Construct<TqorBand>(FOutputTo);
                    copy->AssignAll(band);
                }
                CurY += band->Height();
            }
        }
    });
    // Totals tied to this band are reset whether it was visible or not.
    FAggregates->Reset(band);
    if (band->Visible()) CheckSubReports(band);
}

void TqorEngine::Stretch(TqorBand* band) {
    TqorReport* report = Report();
    FCurBand = band;
    if (band->ShiftChildren().isEmpty()) PrepareShiftTree(band);
    // For the vertical-band master, BeforePrint already ran when DoShow started its vertical
    // bands.
    const bool vMaster = band == FVMasterBand;
    if (!vMaster) {
        report->CurObject = band->Name();
        band->BeforePrint();
        report->DoBeforePrint(band);
    }

    const bool bandVisible = band->Visible();
    // Objects past OriginalObjectsCount are copies. Example: 5 own objects and 3 cell copies give
    // an ownCount of 5. All 8 are measured, but only the first 5 run the print cycle.
    const qsizetype ownCount =
        vMaster && band->OriginalObjectsCount >= 0 ? band->OriginalObjectsCount : band->Objects().size();
    bool needsShift = false;
    bool hasSubReports = false;
    const QList<TqorComponent*>& objects = band->Objects();
    for (qsizetype i = 0; i < objects.size(); ++i) {
        auto* c = static_cast<TqorReportComponent*>(objects[i]);
        if (auto* sub = ObjectAs<TqorSubreport>(c); sub && sub->PrintOnParent()) hasSubReports = true;
        // Cells copied from vertical bands hold their values already.
        if (i < ownCount) {
            report->CurObject = c->Name();
            c->BeforePrint();
            if (bandVisible) {
                report->DoBeforePrint(c);
                // In the first pass, a text left with its template skips GetData and OnAfterData.
                if (c->Visible() && !TextUnseen(c)) {
                    c->GetData();
                    report->DoNotifyEvent(c, c->OnAfterData);
                }
            }
        }
        auto* stretcheable = ObjectAs<TqorStretcheable>(c);
        if (bandVisible && c->Visible() && stretcheable && stretcheable->StretchMode() != smDontStretch) {
            const long double height = stretcheable->CalcHeight();
            // Example: an object 20 high whose content needs 35 gets a ShiftAmount of 15.
            // ShiftChildren then uses that to move the objects below it.
            if (height > c->Height()) {
                c->ShiftAmount = height - c->Height();
                c->SetHeight(height);
                needsShift = true;
            } else {
                c->ShiftAmount = 0;
            }
        }
    }
    // An invisible band stops here: its objects ran BeforePrint, but nothing is shifted or
    // resized.
    if (!bandVisible) return;

    if (needsShift) ShiftChildren(band, 0);
    if (hasSubReports) PrintSubReportsOnParent(band);
    long double maxBottom = 0;
    TqorComponent* lowest = nullptr;
    for (TqorComponent* c : band->Objects())
        if (c->Top() + c->Height() > maxBottom) {
            maxBottom = c->Top() + c->Height();
            lowest = c;
        }
    if (lowest && HasBottomLine(lowest)) maxBottom += qo1CharY;
    // A stretched band takes the bottom of its lowest object, so it can shrink as well as grow.
    // With no objects, it ends up 0 high.
    if (band->Stretched) band->SetHeight(maxBottom);
    report->CurObject = band->Name();
    report->DoNotifyEvent(band, band->OnAfterCalcHeight);
    // After OnAfterCalcHeight, objects in smMaxHeight mode reach down to the band's final bottom,
    // minus the extra dot-matrix line.
    for (TqorComponent* c : band->Objects())
        if (auto* s = ObjectAs<TqorStretcheable>(c); s && s->StretchMode() == smMaxHeight)
            s->SetHeight(maxBottom - s->Top() - (HasBottomLine(s) ? qo1CharY : 0));
}

void TqorEngine::UnStretch(TqorBand* band) {
    TqorReport* report = Report();
    const QList<TqorComponent*>& objects = band->Objects();
    if (band->Visible())
        for (qsizetype i = 0; i < objects.size(); ++i) {
            auto* c = static_cast<TqorReportComponent*>(objects[i]);
            report->CurObject = c->Name();
            report->DoAfterPrint(c);
        }
    // Only own objects run AfterPrint. Copies run DoAfterPrint when the band is visible, then are
    // freed below.
    const qsizetype ownCount =
        band == FVMasterBand && band->OriginalObjectsCount >= 0 ? band->OriginalObjectsCount : objects.size();
    for (qsizetype i = 0; i < ownCount && i < objects.size(); ++i)
        static_cast<TqorReportComponent*>(objects[i])->AfterPrint();
    report->CurObject = band->Name();
    report->DoAfterPrint(band);
    band->AfterPrint();

    if (band->OriginalObjectsCount != -1) {
        // Objects added for this output (cell copies, subreport objects) go, last first.
        while (band->Objects().size() > band->OriginalObjectsCount)
            FreeObject(band->Objects().last());
        band->OriginalObjectsCount = -1;
    }
}

void TqorEngine::CheckSuppress(TqorBand* band) {
    bool suppresses = false;
    for (TqorComponent* c : band->Objects())
        if (auto* memo = ObjectAs<TqorCustomMemoView>(c); memo && memo->SuppressRepeated()) {
            memo->ResetSuppress();
            suppresses = true;
        }
    // A band with vertical bands, or one with no suppressing text, is not prepared again.
    if (!suppresses || band->HasVBands) return;
    // The band moves to a new page or column, where a repeated value prints again: the band is
    // prepared once more.
    UnStretch(band);
    CurLine = band->LineN;
    CurLineThrough = band->LineThrough;
    // SecondScriptCall stays true during the second Stretch. TOnExit clears it even if Stretch
    // throws.
    SecondScriptCall = true;
    TOnExit reset{[&] { SecondScriptCall = false; }};
    Stretch(band);
}
