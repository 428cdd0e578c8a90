// TqorDesignerForm: the page and report commands, the report dialogs, the View and Help menus,
// and the window's keys and mouse wheel.
#include "designer/qorDesgn.h"

#include "designer/qorAbout.h"
#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorEditOptions.h"
#include "designer/qorEditReport.h"
#include "designer/qorEditReportData.h"
#include "designer/qorEditStyle.h"
#include "designer/qorEditTabOrder.h"
#include "designer/qorEditVar.h"
#include "designer/qorInsp.h"
#include "designer/vuk_synmemo.h"
#include "foundation/qorRes.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorClass_style.h"
#include "report/qorDMPClass.h"
#include "report/qorDialogForm.h"
#include "report/qorDsgnIntf.h"
#include "report/qorModalForm.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The page's report page, when it is one that prints for itself (not a sub-report's).
TqorReportPage* OwnReportPage(TqorPage* page) {
    auto* reportPage = ObjectAs<TqorReportPage>(page);
    return reportPage && !reportPage->IsSubReport() ? reportPage : nullptr;
}

// The dialog of type D with the window as owner; True when it closed with OK.
template <class D, class Prepare>
bool RunDialog(TqorDesignerForm* form, Prepare prepare) {
    TObjectPtr<D> dialog(Construct<D>(form));
    prepare(*dialog);
    return qorShowModal(*dialog) == mrOk;
}

template <class D>
bool RunDialog(TqorDesignerForm* form) {
    return RunDialog<D>(form, [](D&) {});
}

bool HasFocus(const QWidget* widget) {
    const QWidget* focus = QApplication::focusWidget();
    return widget && focus && (widget == focus || widget->isAncestorOf(focus));
}

constexpr uint16_t F2 = vk::F1 + 1, F4 = vk::F1 + 3, F5 = vk::F1 + 4, F7 = vk::F1 + 6, F8 = vk::F1 + 7,
                   F9 = vk::F1 + 8, F11 = vk::F1 + 10;

} // namespace

// ---- pages

void TqorDesignerForm::NewPageCmdExecute(TObject*) {
    // CheckOp is false while the host restricts the operation, so a restricted designer adds no
    // page.
    if (!Report || !CheckOp(drDontCreatePage)) return;
    // Lock drops the current objects and selection before the page list changes; ReloadPages ends
    // in SetPage, which loads them again.
    Lock();
    TqorReportPage* page = AddReportPage();
    // The new page's position among the report's objects is passed as the page index, so the new
    // page opens.
    ReloadPages(int(Report->Objects().indexOf(page)));
    SetModified(true);
}

TqorReportPage* TqorDesignerForm::AddReportPage() {
    TqorReportPage* page =
        Report->DotMatrixReport() ? Construct<TqorDMPPage>(Report) : Construct<TqorReportPage>(Report);
    page->SetParent(Report);
    page->CreateUniqueName();
    page->SetDefaults();
    return page;
}

void TqorDesignerForm::NewDialogCmdExecute(TObject*) {
    if (!Report || !CheckOp(drDontCreatePage)) return;
    Lock();
    auto* page = Construct<TqorDialogPage>(Report);
    page->SetParent(Report);
    page->CreateUniqueName();
    // A new dialog page starts with fixed bounds and takes the default font only when an options
    // component exists.
    page->SetBounds(265, 150, 300, 200);
    if (TqorDesigner* options = qorDesignerComp()) page->SetFont(options->DefaultFont());
    // The dialog page was appended last, so size() - 1 opens it.
    ReloadPages(int(Report->Objects().size()) - 1);
    SetModified(true);
}

void TqorDesignerForm::DeletePageCmdExecute(TObject*) {
    TqorPage* page = Page();
    // Never the only report page, the data page or a page of the template inherited from.
    if (!page || !Report || !CheckOp(drDontDeletePage) || Report->PagesCount() <= 2 ||
        ObjectAs<TqorDataPage>(page) || page->Ancestor())
        return;
    Lock();
    // The base class lets go of the page before it is freed.
    inherited::SetPage(nullptr);
    // A sub-report's page takes its sub-report object with it, freed first.
    if (auto* reportPage = ObjectAs<TqorReportPage>(page); reportPage && reportPage->IsSubReport()) {
        TqorComponent* subReport = reportPage->SubReport();
        FreeObject(subReport);
    }
    FreeObject(page);
    // -2 reopens the first page that is not the data page.
    ReloadPages(-2);
    SetModified(true);
}

void TqorDesignerForm::PageSettingsCmdExecute(TObject*) {
    TqorReportPage* page = OwnReportPage(Page());
    if (!page || !CheckOp(drDontChangePageOptions)) return;
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(page, this, nullptr));
    // The report counts as modified only when an editor exists, has a dialog and Edit reports a
    // change; the workspace then follows the new paper and margins.
    if (!editor || !editor->HasEditor() || !editor->Edit()) return;
    SetModified(true);
    UpdatePageDimensions();
}

void TqorDesignerForm::DialogFormModify() {
    auto* page = ObjectAs<TqorDialogPage>(Page());
    if (!page || !FDialogForm || page->Form() != FDialogForm) return;
    const TqorDialogForm& form = *FDialogForm;
    // The form shows the page's geometry in whole pixels; only a real move or resize changes it.
    if (form.Left() == qorRoundPixel(page->Left()) && form.Top() == qorRoundPixel(page->Top()) &&
        form.Width() == qorRoundPixel(page->Width()) && form.Height() == qorRoundPixel(page->Height()))
        return;
    // Copies the form's pixel geometry back to the page, for example after the form was dragged or
    // resized.
    page->SetBounds(form.Left(), form.Top(), form.Width(), form.Height());
    SetModified(true);
}

// ---- report dialogs

void TqorDesignerForm::ReportDataCmdExecute(TObject*) {
    if (!CheckOp(drDontEditReportData)) return;
    // The data dialog needs the report before it is shown; on OK the data tree is refreshed.
    if (!RunDialog<TqorReportDataForm>(this, [this](TqorReportDataForm& d) { d.Report = Report; })) return;
    SetModified(true);
    UpdateDataTree();
}

void TqorDesignerForm::VariablesCmdExecute(TObject*) {
    // A restriction or a cancelled dialog leaves the report unmodified.
    if (!CheckOp(drDontEditVariables) || !RunDialog<TqorVarEditorForm>(this)) return;
    SetModified(true);
    UpdateDataTree();
}

void TqorDesignerForm::ReportStylesCmdExecute(TObject*) {
    if (!CheckOp(drDontChangeReportOptions) || !RunDialog<TqorStyleEditorForm>(this)) return;
    SetModified(true);
    UpdateStyles();
    Report->Styles()->Apply();
}

void TqorDesignerForm::ReportOptionsCmdExecute(TObject*) {
    if (!CheckOp(drDontChangeReportOptions) || !RunDialog<TqorReportEditorForm>(this)) return;
    FillFontNames();
    SetModified(true);
}

void TqorDesignerForm::TabOrderMIClick(TObject*) {
    if (!ObjectAs<TqorDialogPage>(Page())) return;
    const bool ok = RunDialog<TqorTabOrderEditorForm>(this);
    if (ok) SetModified(true);
    // The object list is rebuilt whether the dialog was accepted or cancelled.
    ReloadObjects();
}

void TqorDesignerForm::OptionsCmdExecute(TObject*) {
    RunDialog<TqorOptionsEditor>(this);
    // Units picked in the options dialog become FOldUnits only on a plain report page, because
    // SetPage forces pixels on dialog and data pages and characters on dot-matrix pages.
    if (FUnits != FOldUnits && !ObjectAs<TqorDialogPage>(Page()) && !ObjectAs<TqorDataPage>(Page()) &&
        !ObjectAs<TqorDMPPage>(Page()))
        FOldUnits = FUnits;
    // A dialog page's grid follows a changed grid size at once.
    if (ObjectAs<TqorDialogPage>(Page())) {
        FWorkspace->Logic().SetGridX(FGridSize4);
        FWorkspace->Logic().SetGridY(FGridSize4);
    }
    FWorkspace->Repaint();
    FCodeWindow->Repaint();
}

void TqorDesignerForm::AboutCmdExecute(TObject*) {
    RunDialog<TqorAboutForm>(this);
}

void TqorDesignerForm::HelpContentsCmdExecute(TObject*) {
    // The help topic follows what is being edited: the code window on the code tab, the dialog
    // page, the first selected dialog control, otherwise the designer window.
    TObject* topic = this;
    if (!Page())
        topic = FCodeWindow;
    else if (ObjectAs<TqorDialogPage>(Page()))
        topic = Page();
    else if (!SelectedObjects().isEmpty() && ObjectAs<TqorDialogComponent>(SelectedObjects().first()))
        topic = SelectedObjects().first();
    qorResources()->Help(topic);
}

void TqorDesignerForm::DeleteGuidesCmdExecute(TObject*) {
    auto* page = ObjectAs<TqorReportPage>(Page());
    // Guides exist only on report pages.
    if (!page) return;
    page->ClearGuides();
    FWorkspace->Repaint();
    SetModified(true);
}

// ---- keys and wheel

void TqorDesignerForm::DialogFormKeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    using TCommand = void (TqorDesignerForm::*)(TObject*);
    static constexpr std::pair<char16_t, TCommand> commands[] = {
        {u'C', &TqorDesignerForm::CopyCmdExecute}, {u'V', &TqorDesignerForm::PasteCmdExecute},
        {u'X', &TqorDesignerForm::CutCmdExecute},  {u'Z', &TqorDesignerForm::UndoCmdExecute},
        {u'Y', &TqorDesignerForm::RedoCmdExecute}, {u'A', &TqorDesignerForm::SelectAllCmdExecute},
        {u'S', &TqorDesignerForm::SaveCmdExecute}};
    // Only Ctrl alone matches, so Ctrl+Shift+C falls through to the workspace.
    if (shift == TShiftState{ssCtrl})
        for (const auto& [letter, command] : commands)
            if (key == letter) {
                // Zeroing the key keeps the form and the workspace from handling it as well.
                key = 0;
                // After the form's key event: undo and redo rebuild the page, and the form with it.
                QMetaObject::invokeMethod(
                    Widget(),
                    [handle = ObjectHandle(), command = command] {
                        // The handle, not this, is captured, so the queued call runs only if the
                        // form can still be found from it; SafeCall wraps the command.
                        if (auto* self = ObjectFromHandle<TqorDesignerForm>(handle))
                            SafeCall(self, [&] { (self->*command)(self); });
                    },
                    Qt::QueuedConnection);
                return;
            }
    // A focused workspace had the key first; the form only sees what it left.
    if (!FWorkspace->IsFocused()) FWorkspace->KeyDown(key, keyChar, shift);
}

void TqorDesignerForm::DialogFormKeyUp(uint16_t& key, QChar& keyChar, TShiftState shift) {
    if (!FWorkspace->IsFocused()) FWorkspace->KeyUp(key, keyChar, shift);
}

void TqorDesignerForm::FormKeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    // While the inspector's edit box has focus, the workspace and clipboard shortcuts below are
    // skipped so typed keys reach it.
    const bool inspectorFocused = FInspector && HasFocus(FInspector->Edit1->Widget());
    // F11 inside the inspector acts as the Inspector menu item.
    if (key == F11 && FInspector && HasFocus(FInspector->Widget())) {
        InspectorMI->Click();
        return;
    }
    // Dialog and data pages hand every key to the workspace logic and skip all the shortcuts
    // below, including the script keys.
    if ((ObjectAs<TqorDialogPage>(Page()) || ObjectAs<TqorDataPage>(Page())) && !inspectorFocused) {
        FWorkspace->Logic().KeyDown(key, shift);
        return;
    }
    auto* fontSizeCB = Find<TComboEdit>("FontSizeCB");
    // Return applies the value typed into the font size or scale box.
    if (key == vk::Return && HasFocus(fontSizeCB->Widget())) ToolButtonClick(fontSizeCB);
    if (key == vk::Return && HasFocus(ScaleCB->Widget())) ScaleCBClick();
    if (Page() && !inspectorFocused) {
        // Shift+Insert pastes, Ctrl+Insert copies and Shift+Delete cuts, only on a page.
        if (key == vk::Insert && shift == TShiftState{ssShift}) PasteCmdExecute(this);
        if (key == vk::Insert && shift == TShiftState{ssCtrl}) CopyCmdExecute(this);
        if (key == vk::Delete && shift == TShiftState{ssShift}) CutCmdExecute(this);
    }
    // Ctrl+E jumps to the code tab, only when TabChanging allows leaving the current tab.
    if (key == u'E' && shift == TShiftState{ssCtrl} && TabChanging()) {
        FTabs->SetTabIndex(0);
        TabChange(0);
    }
    // No page means the code tab is shown.
    const bool codePage = !Page();
    if (codePage && shift.IsEmpty()) {
        if (key == F4) RunToCursorBClick(RunToCursorB);
        if (key == F5) BreakPointBClick(BreakPointB);
    }
    if (key == F2 && shift == TShiftState{ssCtrl}) StopScriptBClick(StopScriptB);
    // Ctrl+F7 evaluates and returns, so the F7 step below does not run as well.
    if (key == F7 && shift == TShiftState{ssCtrl} && codePage) {
        EvaluateBClick(EvaluateB);
        return;
    }
    // F9 runs the script from any tab, with any modifiers.
    if (key == F9) RunScriptBClick(RunScriptB);
    if ((key == F7 || key == F8) && codePage) RunScriptBClick(StepScriptB);
    (void)keyChar;
}

void TqorDesignerForm::FormMouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
    // One wheel notch is 120 units and integer division drops partial notches, so a delta of 60
    // returns without marking the event handled.
    const int notches = wheelDelta / 120;
    if (notches == 0) return;
    handled = true;
    if (shift.Contains(ssCtrl)) {
        // Ctrl zooms 5% per notch with 0.3 as the floor: from 1.0 a delta of -240 gives 0.9; from
        // 0.32 one notch down gives 0.27, raised to 0.3.
        SetScale(std::max(0.3L, FScale + 0.05L * notches));
        ScrollBox->SetFocus();
        return;
    }
    const TPointF at = ScrollBox->ViewportPosition();
    // Otherwise scrolls 16 pixels per notch, up for positive deltas, never past the top: at Y 20,
    // two notches up give max(0, -12) = 0.
    ScrollBox->SetViewportPosition(TPointF(at.X, std::max(0.0f, at.Y - 16.0f * float(notches))));
}

// ---- units of the page dialog

long double TqorDesignerForm::mmToUnits(long double mm, bool x) const {
    // Both conversions follow FUnits, which SetPage switches by the kind of page.
    return qorDesignerMmToUnits(mm, FUnits, x);
}

long double TqorDesignerForm::UnitsTomm(long double value, bool x) const {
    return qorDesignerUnitsToMm(value, FUnits, x);
}
