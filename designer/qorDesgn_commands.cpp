// TqorDesignerForm: the Edit menu's commands (undo and redo, the clipboard, deleting,
// selecting, grouping, editing, the drawing order) and the alignment palette.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnLayout.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_docks.h"
#include "designer/vuk_synmemo.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorDMPClass.h"

#include <utility>

// ---- undo and redo

void TqorDesignerForm::RestoreFromSnapshot(bool redo) {
    // The page index and the scroll position are taken before anything is swapped, so the designer
    // comes back to the same page and place once the pages are reloaded.
    const int index = GetPageIndex();
    const TPointF scroll = ScrollBox->ViewportPosition();
    Lock();
    // The code editor's current text goes into the report before the report is stored in either
    // buffer, so script edits are part of the snapshot taken here.
    Report->SetScriptText(FCodeWindow->Lines());
    if (IsPreviewDesigner) {
        // The page is the snapshot: a fresh page of its kind takes it in place of the old one.
        TqorPage* old = Page();
        // The replacement page is of the same kind as the one shown: a DMP page for a DMP page,
        // otherwise a report page.
        TqorPage* fresh = ObjectAs<TqorDMPPage>(old) ? static_cast<TqorPage*>(Construct<TqorDMPPage>(nullptr))
                                                     : Construct<TqorReportPage>(nullptr);
        // Redo loads the next state into the fresh page and pushes that state onto the undo stack.
        // Undo first saves the page now shown for redo and then loads the older state. Because
        // redo always pushes what it restored, the top of the undo stack holds the state on
        // screen, which is why undo needs two entries.
        if (redo) {
            FUndoBuffer->GetRedo(fresh);
            FUndoBuffer->AddUndo(fresh);
        } else {
            FUndoBuffer->AddRedo(old);
            FUndoBuffer->GetUndo(fresh);
        }
        // The form stops pointing at the old page before it is freed, so nothing reaches the freed
        // page between these two lines.
        inherited::SetPage(nullptr);
        FreeObject(old);
        fresh->SetParent(Report);
        // The new page is the report's child now, so its position in the report's object list is
        // the page to reopen.
        ReloadPages(Report->Objects().indexOf(fresh));
    } else {
        if (redo) {
            FUndoBuffer->GetRedo(Report);
            FUndoBuffer->AddUndo(Report);
        } else {
            FUndoBuffer->AddRedo(Report);
            FUndoBuffer->GetUndo(Report);
        }
        // The restored report brings its own script text back into the code editor, replacing what
        // was written out at the start.
        FCodeWindow->SetLines(Report->ScriptText());
        ReloadPages(index);
    }
    // The scroll position is restored only after the pages are reloaded, because reloading would
    // reset it.
    ScrollBox->SetViewportPosition(scroll);
    // The template now differs from the one saved: closing asks to save it.
    inherited::SetModified(true);
    SaveMI->SetVisible(true);
    SaveB->SetEnabled(CheckOp(drDontSaveReport));
    UpdateControls();
}

void TqorDesignerForm::UndoCmdExecute(TObject*) {
    // Without a page the code page is shown, so undo goes to the code editor's own history.
    if (!Page()) {
        FCodeWindow->Undo();
        return;
    }
    // With fewer than two entries there is no older state below the one on screen, so nothing
    // happens.
    if (FUndoBuffer->UndoCount() < 2) return;
    RestoreFromSnapshot(false);
}

void TqorDesignerForm::RedoCmdExecute(TObject*) {
    // Redo has no code-page branch and does nothing while the redo stack is empty.
    if (FUndoBuffer->RedoCount() == 0) return;
    RestoreFromSnapshot(true);
}

// ---- clipboard

void TqorDesignerForm::CutCmdExecute(TObject*) {
    if (!Page()) {
        FCodeWindow->CutToClipboard();
        return;
    }
    // The objects are copied before they are deleted; reversing these two steps would leave
    // nothing to copy.
    FClipboard->Copy();
    // Deleting reports the change.
    FWorkspace->Logic().DeleteObjects();
    // The inspector is refreshed so it no longer lists the objects just removed.
    TqorDesignerDocks::UpdateInspector(*this);
}

void TqorDesignerForm::CopyCmdExecute(TObject*) {
    if (!Page()) {
        FCodeWindow->CopyToClipboard();
        return;
    }
    FClipboard->Copy();
    TimerTimer();
}

void TqorDesignerForm::PasteCmdExecute(TObject*) {
    if (!Page()) {
        FCodeWindow->PasteFromClipboard();
        return;
    }
    // With nothing to paste the workspace is left untouched.
    if (!FClipboard->PasteAvailable()) return;
    FClipboard->Paste();
    // After pasting, the workspace is raised, bands are fitted, and the form is told about the new
    // selection. The first selected object then decides the next step: a dialog component marks
    // the template modified at once; any other object except the page starts a simulated move;
    // with an empty selection nothing more happens.
    FWorkspace->BringToFront();
    FWorkspace->Logic().AdjustBands();
    OnSelectionChanged(this);
    TqorComponent* first = SelectedObjects().isEmpty() ? nullptr : SelectedObjects().first();
    if (ObjectAs<TqorDialogComponent>(first))
        SetModified(true);
    else if (first && first != Page())
        // The pasted objects follow the mouse; dropping them reports the change.
        FWorkspace->SimulateMove();
}

// ---- the selection

void TqorDesignerForm::DeleteCmdExecute(TObject*) {
    // Deleting reports the change and the new selection.
    if (Page()) FWorkspace->Logic().DeleteObjects();
}

void TqorDesignerForm::SelectAllCmdExecute(TObject*) {
    if (!Page()) {
        FCodeWindow->Model().SelectAll();
        FCodeWindow->Repaint();
        return;
    }
    // By default all objects of the page are selected. If exactly one object is selected and it is
    // a band, its children are selected instead; if its parent is a band, all of its siblings are
    // selected, for example every object of the band that holds one selected memo.
    TqorComponent* container = Page();
    if (SelectedObjects().size() == 1) {
        TqorComponent* only = SelectedObjects().first();
        if (ObjectAs<TqorBand>(only))
            container = only;
        else if (ObjectAs<TqorBand>(only->Parent()))
            container = only->Parent();
    }
    // An empty container leaves the selection as it was.
    if (container->Objects().isEmpty()) return;
    // The selection is replaced as a whole. The workspace is updated first and the form after it.
    SelectedObjects() = container->Objects();
    FWorkspace->Logic().SelectionChanged();
    OnSelectionChanged(this);
}

void TqorDesignerForm::GroupCmdExecute(TObject*) {
    if (!Page()) return;
    FWorkspace->Logic().GroupObjects();
    SetModified(true);
}

void TqorDesignerForm::UngroupCmdExecute(TObject*) {
    if (!Page()) return;
    FWorkspace->Logic().UngroupObjects();
    SetModified(true);
}

void TqorDesignerForm::EditCmdExecute(TObject*) {
    if (Page()) FWorkspace->Logic().EditObject();
}

namespace {

// Later in the parent's list is drawn over earlier.
void Reorder(const QList<TqorComponent*>& selection, bool toFront) {
    // Objects that are not report components, that have no parent, or that carry rfDontMove are
    // skipped. Each remaining object is moved to its parent's last index (5 children gives index
    // 4) or to index 0. Objects are moved in selection order, so bringing A then B to the front
    // keeps A under B, while sending them to the back leaves B before A, which reverses their
    // order.
    for (TqorComponent* object : selection) {
        if (!ObjectAs<TqorReportComponent>(object) || !object->Parent() ||
            object->Restrictions().Contains(rfDontMove))
            continue;
        object->Parent()->MoveChild(object, toFront ? int(object->Parent()->Objects().size()) - 1 : 0);
    }
}

} // namespace

void TqorDesignerForm::BringToFrontCmdExecute(TObject*) {
    if (!Page()) return;
    Reorder(SelectedObjects(), true);
    // The workspace reloads its objects so it draws them in the new order.
    ReloadObjects();
    SetModified(true);
}

void TqorDesignerForm::SendToBackCmdExecute(TObject*) {
    if (!Page()) return;
    Reorder(SelectedObjects(), false);
    ReloadObjects();
    SetModified(true);
}

// ---- alignment palette

void TqorDesignerForm::AlignCmdExecute(int command) {
    // Neither the page nor the report is ever aligned, so they are left out before the selection
    // size is checked against what the command needs.
    const auto align = TqorAlignCommand(command);
    QList<TqorComponent*> selection;
    for (TqorComponent* object : SelectedObjects())
        if (object != Page() && object != Report) selection.append(object);
    if (!Page() || selection.size() < qorAlignNeeds(align)) return;
    // A scale that is not positive counts as 1, which avoids dividing by zero. The area is given
    // in unscaled units: a workspace 800 wide at scale 2 gives a width of 400.
    const long double scale = FWorkspace->Scale() > 0 ? FWorkspace->Scale() : 1;
    qorAlignObjects(align, selection, {FWorkspace->Width() / scale, FWorkspace->Height() / scale});
    SetModified(true);
}
