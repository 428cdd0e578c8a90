// TqorDesignerForm: page tabs, page switching and reloading the report.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorDesgn_docks.h"
#include "designer/vuk_synmemo.h"
#include "engine/qorPictureCache.h"
#include "foundation/qorRes.h"
#include "report/qorClass.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDMPClass.h"
#include "report/qorDialogForm.h"

#include <cmath>

namespace {

// Tabs 1 to 254 keep their scroll position.
bool KeepsPosition(int tab) {
    // Tab 0 is the code tab, whose position is not kept.
    return tab >= 1 && tab < 255;
}

int MmToPixels(long double mm) {
    // 96 pixels per inch over 25.4 mm per inch, rounded: 297 mm gives 1122.5, so 1123 pixels.
    return int(std::lround(double(mm * 96 / 25.4L)));
}

} // namespace

// Detaches the designer from the current page before pages are added, removed or replaced;
// ReloadObjects, reached through SetPage, undoes each step.
void TqorDesignerForm::Lock() {
    // A value still being typed in the inspector belongs to the objects about to go.
    CommitPendingEdits();
    // No list or workspace keeps objects that are about to be freed, and workspace updates stay
    // off until ReloadObjects enables them.
    Objects().clear();
    SelectedObjects().clear();
    DetachDialogForm();
    FWorkspace->Logic().SetPage(nullptr);
    FWorkspace->Logic().DisableUpdate();
    TqorDesignerDocks::LockInspector(*this, true);
}

void TqorDesignerForm::EmptyReport() {
    // The data page is created first and so is Pages(0); ReloadPages(-2) skips it and opens Page1.
    Report->Clear();
    auto* data = Construct<TqorDataPage>(Report);
    data->SetParent(Report);
    data->SetName(QStringLiteral("Data"));
    TqorReportPage* page =
        Report->DotMatrixReport() ? Construct<TqorDMPPage>(Report) : Construct<TqorReportPage>(Report);
    page->SetParent(Report);
    page->SetDefaults();
    page->SetName(QStringLiteral("Page1"));
}

void TqorDesignerForm::ReloadReport() {
    if (!Report) return;
    // A report without pages gets the data page and Page1 before anything reads its pages.
    if (Report->PagesCount() == 0) EmptyReport();
    // The preview designer skips the data-page check.
    if (!IsPreviewDesigner) Report->CheckDataPage();
    LangCB->SetItemIndex(LangCB->Items()->IndexOf(Report->ScriptLanguage()));
    FCodeWindow->SetLines(Report->ScriptText());
    UpdateSyntaxType();
    ReloadPages(-2);
    UpdateRecentFiles(Report->FileName);
    UpdateCaption();
    UpdateStyles();
    // The picture cache is refilled from every picture view of the loaded report.
    FPictureCache->Clear();
    for (TqorComponent* c : Report->AllObjects())
        if (auto* picture = ObjectAs<TqorPictureView>(c)) FPictureCache->AddPicture(picture);
    // A freshly loaded report has no undo history and counts as unmodified.
    FUndoBuffer->ClearUndo();
    SetModified(false);
}

void TqorDesignerForm::UpdateStyles() {
    StyleCB->Clear();
    // The no-style entry always comes first, even without a report, so style names start at index
    // 1.
    StyleCB->Items()->Add(qorResources()->Get(QStringLiteral("dsNoStyle")));
    if (!Report) return;
    TStringList names;
    Report->Styles()->GetList(&names);
    for (int i = 0; i < names.Count(); ++i)
        StyleCB->Items()->Add(names.Get(i));
}

void TqorDesignerForm::ReloadPages(int index) {
    // The dialog form is detached before the tabs are rebuilt; SetPage attaches it again for a
    // dialog page.
    DetachDialogForm();
    FTabs->Clear();
    // Tab 0 is always the code tab; tab i + 1 shows Pages(i).
    FTabs->AddTab(qorResources()->Get(QStringLiteral("dsCode")));
    if (!Report) return;
    for (int i = 0; i < Report->PagesCount(); ++i) {
        TqorPage* page = Report->Pages(i);
        page->SetIsDesigning(true);
        QString caption;
        auto* reportPage = ObjectAs<TqorReportPage>(page);
        // The caption is the sub-report's name, the data text, the page text plus the 1-based
        // number when unnamed (the third page gets 3), otherwise the page's name.
        if (reportPage && reportPage->IsSubReport())
            caption = reportPage->SubReport()->Name();
        else if (ObjectAs<TqorDataPage>(page))
            caption = qorResources()->Get(QStringLiteral("dsData"));
        else if (page->Name().isEmpty())
            caption = qorResources()->Get(QStringLiteral("dsPage")) + QString::number(i + 1);
        else
            caption = page->Name();
        FTabs->AddTab(caption);
    }
    // -1 opens the code tab, -2 the first page that is not the data page (Pages(0) when all are),
    // a valid index that page, anything else Pages(0).
    if (index == -1) {
        SetPage(nullptr);
    } else if (index == -2) {
        TqorPage* first = nullptr;
        for (int i = 0; i < Report->PagesCount() && !first; ++i)
            if (!ObjectAs<TqorDataPage>(Report->Pages(i))) first = Report->Pages(i);
        SetPage(first ? first : (Report->PagesCount() ? Report->Pages(0) : nullptr));
    } else if (index >= 0 && index < Report->PagesCount()) {
        SetPage(Report->Pages(index));
    } else {
        SetPage(Report->PagesCount() ? Report->Pages(0) : nullptr);
    }
}

void TqorDesignerForm::SetPage(TqorPage* value) {
    inherited::SetPage(value);
    // The tab index is the page's position among the report's objects plus one; nullptr or no
    // report selects the code tab.
    FTabs->SetTabIndex(value && Report ? Report->Objects().indexOf(value) + 1 : 0);
    DetachDialogForm();
    ScrollBoxPanel->SetVisible(value != nullptr);
    CodePanel->SetVisible(value == nullptr);
    SwitchToolbar();
    UpdateControls();
    // The code tab focuses the code window when visible and reports its caret position; no object
    // list is loaded.
    if (!value) {
        if (FCodeWindow->Widget()->isVisible()) FCodeWindow->SetFocus();
        OnChangePosition(FCodeWindow);
        return;
    }
    TqorWorkspaceLogic& logic = FWorkspace->Logic();
    if (auto* dialogPage = ObjectAs<TqorDialogPage>(value)) {
        // A dialog page hosts the workspace inside its own form, in pixels at scale 1, shown as a
        // tool window above the designer; DetachDialogForm unhooks the events set here.
        FDialogForm = dialogPage->Form();
        SetUnits(duPixels);
        logic.SetGridType(gtDialog);
        logic.SetGridX(FGridSize4);
        logic.SetGridY(FGridSize4);
        FWorkspace->SetColor(dialogPage->Color());
        FWorkspace->SetScale(1);
        if (FDialogForm) {
            FWorkspace->SetParent(FDialogForm);
            FWorkspace->SetAlign(alClient);
            FDialogForm->SetBorderStyle(bsSizeable);
            FDialogForm->OnModify = TNotifyEvent([this](TObject*) { DialogFormModify(); }, this);
            FDialogForm->OnKeyDown =
                TKeyEvent([this](TObject*, uint16_t& key, QChar& keyChar,
                                 TShiftState shift) { DialogFormKeyDown(key, keyChar, shift); },
                          this);
            FDialogForm->OnKeyUp =
                TKeyEvent([this](TObject*, uint16_t& key, QChar& keyChar,
                                 TShiftState shift) { DialogFormKeyUp(key, keyChar, shift); },
                          this);
            FDialogForm->Widget()->setParent(Widget(), Qt::Tool | Qt::WindowStaysOnTopHint);
            FDialogForm->Show();
        }
    } else if (ObjectAs<TqorDataPage>(value)) {
        // Data pages use pixels, scale 1 and no grid, on the scroll box.
        SetUnits(duPixels);
        FWorkspace->SetParent(ScrollBox);
        FWorkspace->SetColor(FWorkspaceColor);
        FWorkspace->SetScale(1);
        logic.SetGridType(gtNone);
        logic.SetGridX(FGridSize4);
        logic.SetGridY(FGridSize4);
        UpdatePageDimensions();
    } else if (ObjectAs<TqorReportPage>(value)) {
        FWorkspace->SetParent(ScrollBox);
        FWorkspace->SetAlign(alNone);
        FWorkspace->SetColor(FWorkspaceColor);
        FWorkspace->SetScale(FScale);
        // Dot-matrix pages always use characters; other report pages use the units kept in
        // FOldUnits.
        SetUnits(ObjectAs<TqorDMPPage>(value) ? duChars : FOldUnits);
        UpdatePageDimensions();
        // Focus moves only while the designer is the active window.
        if (Widget()->isActiveWindow()) ScrollBox->SetFocus();
    } else if (Report) {
        // A page of no known kind is logged as an error and still gets its objects loaded below.
        Report->Errors()->Add(QStringLiteral("Page object is not page"));
    }
    ReloadObjects();
    RestorePagePosition();
}

void TqorDesignerForm::ReloadObjects() {
    TqorPage* page = Page();
    // Needs a current page; the list is the page's objects plus the report and the page, and the
    // page alone starts selected.
    Objects() = page->AllObjects();
    Objects().append(Report);
    Objects().append(page);
    SelectedObjects() = {page};
    TqorWorkspaceLogic& logic = FWorkspace->Logic();
    logic.SetPage(page);
    // Reverses Lock: the workspace gets the page and updates again, and the inspector is unlocked.
    logic.EnableUpdate();
    logic.AdjustBands();
    TqorDesignerDocks::LockInspector(*this, false);
    UpdateDataTree();
    TqorDesignerDocks::UpdateReportTree(*this);
    OnSelectionChanged(this);
}

void TqorDesignerForm::DetachDialogForm() {
    if (!FDialogForm) return;
    // Moves the workspace back to the scroll box, unhooks the events SetPage set, hides the form
    // and takes it out of the designer window.
    FWorkspace->SetParent(ScrollBox);
    FWorkspace->SetAlign(alNone);
    FDialogForm->OnModify = nullptr;
    FDialogForm->OnKeyDown = nullptr;
    FDialogForm->OnKeyUp = nullptr;
    FDialogForm->Hide();
    FDialogForm->Widget()->setParent(nullptr);
    FDialogForm = nullptr;
}

void TqorDesignerForm::UpdatePageDimensions() {
    TqorPage* page = Page();
    if (auto* reportPage = ObjectAs<TqorReportPage>(page)) {
        // Report pages scroll to the origin and put the margins panel 10 pixels in.
        ScrollBox->SetViewportPosition(TPointF(0, 0));
        FWorkspace->MarginsPanel()->SetBounds(10, 10, FWorkspace->MarginsPanel()->Width(),
                                              FWorkspace->MarginsPanel()->Height());
        // LargeDesignHeight makes the design area five papers tall: 297 mm gives 1123 pixels, so
        // 5615.
        const int height = MmToPixels(reportPage->PaperHeight()) * (reportPage->LargeDesignHeight ? 5 : 1);
        FWorkspace->SetPageDimensions(
            MmToPixels(reportPage->PaperWidth()), height,
            QMargins(MmToPixels(reportPage->LeftMargin()), MmToPixels(reportPage->TopMargin()),
                     MmToPixels(reportPage->RightMargin()), MmToPixels(reportPage->BottomMargin())));
    } else if (ObjectAs<TqorDataPage>(page)) {
        // Data pages have no margins and use their own width and height, rounded to whole pixels.
        FWorkspace->MarginsPanel()->SetBounds(0, 0, FWorkspace->MarginsPanel()->Width(),
                                              FWorkspace->MarginsPanel()->Height());
        FWorkspace->SetPageDimensions(int(std::lround(double(page->Width()))),
                                      int(std::lround(double(page->Height()))), QMargins());
    }
    ScrollBoxResize();
}

void TqorDesignerForm::SavePagePosition() {
    const int tab = FTabs->TabIndex();
    if (!KeepsPosition(tab)) return;
    const TPointF at = ScrollBox->ViewportPosition();
    // Stored per tab as rounded x:y, so a position of 12.6, 340.2 becomes 13:340.
    FPagePositions->Put(tab, QString::number(std::lround(at.X)) + u':' + QString::number(std::lround(at.Y)));
}

void TqorDesignerForm::RestorePagePosition() {
    const int tab = FTabs->TabIndex();
    if (!KeepsPosition(tab)) return;
    const QString entry = FPagePositions->Get(tab);
    const int colon = entry.indexOf(u':');
    // A tab never saved has no colon in its entry and opens at the top-left.
    if (colon < 0) {
        ScrollBox->SetViewportPosition(TPointF(0, 0));
        return;
    }
    ScrollBox->SetViewportPosition(TPointF(entry.left(colon).toFloat(), entry.mid(colon + 1).toFloat()));
}

bool TqorDesignerForm::TabChanging() {
    // Tab changes are refused in the preview designer and while a script or a preview runs.
    if (IsPreviewDesigner || FScriptRunning || FPreviewRunning) return false;
    // The tab strip shows the new tab already; the page being left is the one still set.
    if (!Page()) CommitCode();
    // The position is saved under the tab being left.
    SavePagePosition();
    return true;
}

void TqorDesignerForm::TabChange(int newIndex) {
    if (!Report) return;
    // With script editing restricted, the code tab falls through to tab 1.
    if (newIndex == 0) {
        if (CheckOp(drDontEditReportScript)) {
            SetPage(nullptr);
            return;
        }
        newIndex = 1;
    }
    // With internal datasets restricted and more than one page, tab 1 moves on to tab 2, so a
    // restricted code tab can end two tabs on.
    if (newIndex == 1 && !CheckOp(drDontEditInternalDatasets) && Report->PagesCount() > 1) newIndex = 2;
    // Tab n shows Pages(n - 1); a tab past the last page changes nothing.
    if (newIndex - 1 < Report->PagesCount()) SetPage(Report->Pages(newIndex - 1));
}
