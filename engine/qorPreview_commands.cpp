// TqorPreview: the commands on the prepared pages (print, export, files, page settings,
// editing, page list) and rebuilding the report.
#include "engine/qorPreview_control.h"

#include "engine/qorPreviewPageSettings.h"
#include "engine/qorPreviewPages.h"
#include "foundation/qorRes.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "report/qorClass_view.h"
#include "report/qorDMPClass.h"
#include "report/qorModalForm.h"

#include <QFileInfo>

namespace {

// The dialog filter is the resource text for the file kind, followed by a pattern after the bar
// that offers only .qp3 files.
QString PreparedReportFilter() {
    return qorResources()->Get(QStringLiteral("clQP3files")) + QStringLiteral(" (*.qp3)|*.qp3");
}

// The prepared page as a page to design: the bands go, their objects stay where they were
// printed, and nothing refers to data any more.
void RemoveBands(TqorReportPage* page) {
    // The object list is taken once, before the loop moves anything onto the page. The bands are
    // gathered and freed only after the loop, so the walk never reaches an object that has already
    // been freed.
    const QList<TqorComponent*> objects = page->AllObjects();
    QList<TqorBand*> bands;
    for (TqorComponent* obj : objects) {
        if (auto* view = ObjectAs<TqorView>(obj)) {
            view->SetDataField(QString());
            view->SetDataSet(nullptr);
            view->SetRestrictions({});
        }
        // Objects nested in a band take their absolute place before they are moved, so they stay
        // where they were printed. They also stop following the parent's font, because the band
        // they came from goes away.
        if (obj->Parent() != page) {
            obj->SetLeft(obj->AbsLeft());
            obj->SetTop(obj->AbsTop());
            obj->SetParentFont(false);
            obj->SetParent(page);
            // A bottom or client alignment would push a moved object to the page's foot or stretch
            // it over the whole page, so it is dropped.
            if (auto* view = ObjectAs<TqorView>(obj))
                if (view->Align() == baBottom || view->Align() == baClient) view->SetAlign(baNone);
        }
        if (auto* band = ObjectAs<TqorBand>(obj)) bands.append(band);
    }
    // By this point each band's objects belong to the page, so freeing a band leaves its objects
    // in place.
    for (TqorBand* band : bands)
        FreeObject(band);
}

// The paper and margins of `from` onto `to`, through the setters where they adjust the page.
void CopyPaper(TqorReportPage* to, const TqorReportPage* from) {
    to->SetOrientation(from->Orientation());
    to->SetPaperWidth(from->PaperWidth());
    to->SetPaperHeight(from->PaperHeight());
    to->SetPaperSize(from->PaperSize());
    to->SetLeftMargin(from->LeftMargin());
    to->SetRightMargin(from->RightMargin());
    to->SetTopMargin(from->TopMargin());
    to->SetBottomMargin(from->BottomMargin());
}

} // namespace

// The store is told which page is shown before it prints. Printing runs locked, so the panes do
// not lay out again until Unlock rebuilds and repaints them.
void TqorPreview::Print() {
    if (FRunning || !PreviewPages) return;
    PreviewPages->CurPreviewPage = FPageNo;
    WithLock([&] { PreviewPages->Print(); });
}

void TqorPreview::Export(TqorCustomExportFilter* filter) {
    if (FRunning || !PreviewPages || !filter) return;
    PreviewPages->CurPreviewPage = FPageNo;
    // For a dot-matrix report, the plain text export filter is replaced by the dot-matrix export
    // filter when one is set. The match is made on the class name.
    if (Report && Report->DotMatrixReport() && qorDotMatrixExportFilter &&
        filter->ClassName() == u"TqorTextExport")
        filter = qorDotMatrixExportFilter;
    WithLock([&] { PreviewPages->Export(filter); });
}

// Either dialog is held through the open-dialog pointer and freed when the pointer leaves scope.
// An empty string means the dialog was cancelled.
QString TqorPreview::AskFile(bool save) const {
    TObjectPtr<TOpenDialog> dialog(save ? Construct<TSaveDialog>(Application())
                                        : Construct<TOpenDialog>(Application()));
    dialog->Filter = PreparedReportFilter();
    if (!dialog->Execute()) return QString();
    return dialog->FileName;
}

void TqorPreview::SaveToFile() {
    if (FRunning) return;
    QString fileName = AskFile(true);
    if (fileName.isEmpty()) return;
    // The workspace is repainted so the area the dialog covered is drawn again before the lock
    // starts.
    FWorkspace->Repaint();
    const QFileInfo info(fileName);
    // The extension is forced to .qp3 and only the last suffix is replaced: "/tmp/run.txt" becomes
    // "/tmp/run.qp3", and "/tmp/a.b.c" becomes "/tmp/a.b.qp3".
    fileName = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".qp3");
    SaveToFile(fileName);
}

void TqorPreview::SaveToFile(const QString& fileName) {
    if (FRunning || !PreviewPages) return;
    // Unlock also hides the message panel, so the "saving" message disappears whether the save
    // succeeds or throws.
    Lock();
    try {
        ShowMessage(qorResources()->Get(QStringLiteral("clSaving")));
        PreviewPages->SaveToFile(fileName);
    } catch (...) {
        Unlock();
        throw;
    }
    Unlock();
}

void TqorPreview::LoadFromFile() {
    if (FRunning) return;
    const QString fileName = AskFile(false);
    if (fileName.isEmpty()) return;
    FWorkspace->Repaint();
    LoadFromFile(fileName);
}

void TqorPreview::LoadFromFile(const QString& fileName) {
    if (FRunning || !PreviewPages) return;
    // Both the normal path and the failing path show page 1, rebuild the outline from whatever the
    // store now holds, and unlock.
    auto finish = [this] {
        SetPageNo(1);
        UpdateOutline();
        Unlock();
    };
    Lock();
    try {
        ShowMessage(qorResources()->Get(QStringLiteral("clLoading")));
        // The flag is set only when the load reports success, so a failed load keeps the earlier
        // value.
        if (PreviewPages->LoadFromFile(fileName, false)) FLoadedFromFile = true;
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TqorPreview::PageSetupDlg() {
    if (FRunning || !PreviewPages) return;
    // The store counts pages from 0, and FPageNo counts from 1.
    TqorReportPage* page = PreviewPages->GetPage(FPageNo - 1);
    if (!page) return;
    TObjectPtr<TqorPageSettingsForm> dialog(Construct<TqorPageSettingsForm>(Application()));
    dialog->Page = page;
    dialog->Report = Report;
    // When the dialog is cancelled, nothing is changed.
    if (qorShowModal(*dialog) != mrOk) return;

    // If the report's pages were built from its template, the new paper goes onto every template
    // page and the report is prepared again. The rebuild replaces the store's pages, so nothing
    // more is done here.
    if (dialog->NeedRebuild() && Report && !FLoadedFromFile) {
        for (int i = 0; i < Report->PagesCount(); ++i)
            if (auto* reportPage = ObjectAs<TqorReportPage>(Report->Pages(i))) CopyPaper(reportPage, page);
        Report->PrepareReport(true);
        return;
    }
    // Pages loaded from a file have no template to build them again from: all of them are
    // changed in the store instead, so none is lost.
    WithLock([&] {
        // When no rebuild is needed, only the shown page has changed, and it is written back to
        // the store.
        if (!dialog->NeedRebuild()) {
            PreviewPages->ModifyPage(FPageNo - 1, page);
            return;
        }
        // The paper is first copied into a separate page that this control owns. The loop can then
        // read the same values for every page even when one of the pages it changes is the source
        // page itself.
        TObjectPtr<TqorReportPage> settings(Construct<TqorReportPage>(nullptr));
        CopyPaper(settings.get(), page);
        for (int i = 0; i < PreviewPages->Count(); ++i) {
            TqorReportPage* each = PreviewPages->GetPage(i);
            if (!each) continue;
            CopyPaper(each, settings.get());
            // The children are aligned again so that aligned objects follow the new paper size
            // before the page is stored.
            each->AlignChildren();
            PreviewPages->ModifyPage(i, each);
        }
    });
}

void TqorPreview::Edit() {
    if (!PreviewPages) return;
    // Edit has no Running check, so it is also offered while a build is going on.
    TqorReportPage* prepared = PreviewPages->GetPage(FPageNo - 1);
    if (!prepared) return;
    // Editing is an offer: whatever goes wrong leaves the prepared page as it was.
    try {
        TObjectPtr<TqorReport> report(Construct<TqorReport>(nullptr));
        // A dot-matrix page is copied into a dot-matrix page, so it keeps its kind in the
        // designer.
        TqorReportPage* page = ObjectAs<TqorDMPPage>(prepared) ? Construct<TqorDMPPage>(report.get())
                                                               : Construct<TqorReportPage>(report.get());
        page->AssignAll(prepared);
        RemoveBands(page);
        // The first page of the temporary report is stored in place of the shown page only when
        // the designer reports a change. The temporary report is freed on leaving this block.
        if (report->DesignPreviewPage()) {
            auto* first = ObjectAs<TqorReportPage>(report->Pages(0));
            WithLock([&] {
                if (first) PreviewPages->ModifyPage(FPageNo - 1, first);
            });
        }
    } catch (...) {
    }
}

void TqorPreview::EditTemplate() {
    // Only this store type keeps source pages; with any other store there is nothing to edit.
    auto* store = dynamic_cast<TqorPreviewPages*>(PreviewPages);
    if (!store) return;
    // The designer works on copies of the source pages: the pages the store rebuilds from them
    // stay as they were prepared.
    TObjectPtr<TqorReport> report(Construct<TqorReport>(nullptr));
    for (int i = 0; i < store->SourcePageCount(); ++i) {
        TqorReportPage* source = store->SourcePages(i);
        TqorReportPage* copy = ObjectAs<TqorDMPPage>(source) ? Construct<TqorDMPPage>(report.get())
                                                             : Construct<TqorReportPage>(report.get());
        copy->AssignAll(source);
    }
    report->DesignReport(true, false);
}

void TqorPreview::Clear() {
    if (FRunning) return;
    // The store is cleared under lock, and then both panes' page lists, the outline and the scroll
    // ranges are reset. The thumbnail's ranges are reset only while it is visible.
    if (PreviewPages) WithLock([&] { PreviewPages->Clear(); });
    FWorkspace->ClearPageList();
    FThumbnail->ClearPageList();
    UpdateOutline();
    SetPageNo(1);
    FWorkspace->SetHorzRange(0);
    FWorkspace->SetVertRange(0);
    if (FThumbnail->Visible()) {
        FThumbnail->SetHorzRange(0);
        FThumbnail->SetVertRange(0);
    }
}

void TqorPreview::AddPage() {
    if (FRunning || !PreviewPages) return;
    // After the insertion the layout is rebuilt, and SetPageNo clamps the current page number
    // against the new count.
    PreviewPages->AddEmptyPage(FPageNo - 1);
    UpdatePages();
    SetPageNo(FPageNo);
}

void TqorPreview::DeletePage() {
    if (FRunning || !PreviewPages || PageCount() == 0) return;
    PreviewPages->DeletePage(FPageNo - 1);
    // If the deleted page was the last one, the view steps back one page, but never below 1. With
    // 5 pages on page 5 it shows page 4. On page 3 of 5 it stays at 3 and shows the page that came
    // after the deleted one. Deleting the only page leaves FPageNo at 1, and SetPageNo then clamps
    // it to 0.
    if (PageCount() <= FPageNo) FPageNo = std::max(FPageNo - 1, 1);
    UpdatePages();
    SetPageNo(FPageNo);
}

void TqorPreview::RefreshReport() {
    if (!Report) return;
    // The scroll position and page are saved before rebuilding. FRefreshing makes the progress
    // handlers skip clearing the view and laying it out page by page.
    const float horz = FWorkspace->HorzPosition(), vert = FWorkspace->VertPosition();
    const int pageNo = FPageNo;
    Lock();
    FRefreshing = true;
    try {
        Report->PrepareReport(true);
        // The lock flags are cleared by hand here because UpdatePages does nothing while the
        // control is locked.
        FLocked = false;
        FThumbnail->Locked = false;
        // The reader's page is kept if it still exists after the rebuild; otherwise page 1 is
        // shown.
        FPageNo = PageCount() >= pageNo ? pageNo : 1;
        UpdatePages();
        UpdateOutline();
    } catch (...) {
        Unlock();
        FRefreshing = false;
        throw;
    }
    Unlock();
    FRefreshing = false;
    // The scroll position is restored only after Unlock, because Unlock lays the pages out again
    // and resets it.
    FWorkspace->SetHorzPosition(horz);
    FWorkspace->SetVertPosition(vert);
    FWorkspace->Locked = false;
    FWorkspace->Repaint();
    FThumbnail->Repaint();
    // If the rebuild produced fewer pages, SetPageNo(1) also scrolls both panes to the first page.
    if (PageCount() < pageNo) SetPageNo(1);
}
