// TqorDesignerForm: modification (the undo snapshots) and selection changes.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_docks.h"
#include "designer/qorReportTree.h"
#include "designer/vuk_synmemo.h"
#include "report/qorClass.h"

#include <utility>

void TqorDesignerForm::SetModified(bool value) {
    inherited::SetModified(value);
    if (!Report) return;
    Report->SetScriptText(FCodeWindow->Lines());
    // The snapshot below holds the code as it stands: nothing typed is pending any more.
    FCodeWindow->SetModified(false);
    // Also for false: a save or a reload stores the new baseline.
    if (FUndoBuffer) {
        if (IsPreviewDesigner && Page())
            FUndoBuffer->AddUndo(Page());
        else
            FUndoBuffer->AddUndo(Report);
        FUndoBuffer->ClearRedo();
    }
    SaveMI->SetVisible(Modified());
    SaveB->SetEnabled(Modified());
    if (FModifiedBy != this) UpdateControls();
    if (FModifiedBy && FModifiedBy == FInspectorSender && Page() && !SelectedObjects().isEmpty() &&
        SelectedObjects().first() == Page()) {
        // A page renamed in the inspector shows its new name on its tab at once.
        const bool was = std::exchange(FLockSelectionChanged, true);
        ReloadPages(GetPageIndex());
        FLockSelectionChanged = was;
    }
    if (FModifiedBy != FWorkspace) {
        FWorkspace->Logic().AdjustBands();
        FWorkspace->Repaint();
    }
    if (FModifiedBy != FInspectorSender) TqorDesignerDocks::UpdateInspector(*this);
    TqorDesignerDocks::UpdateReportTree(*this);
    FModifiedBy = nullptr;
}

void TqorDesignerForm::OnModify(TObject* sender) {
    FModifiedBy = sender;
    SetModified(true);
}

void TqorDesignerForm::OnSelectionChanged(TObject* sender) {
    if (FLockSelectionChanged) return;
    if (sender == FReportTree) ShowPageOfSelection();
    TqorDesignerDocks::SelectionToTrees(*this);
    // The redraw reports the selection's bounds too: the status bar follows a selection made
    // elsewhere, or a change of unit.
    if (sender != FWorkspace) FWorkspace->UpdateView();
    if (sender != FInspectorSender) TqorDesignerDocks::UpdateInspector(*this);
    UpdateControls();
}

void TqorDesignerForm::ShowPageOfSelection() {
    if (!Page() || !Report || SelectedObjects().isEmpty()) return;
    TqorComponent* first = SelectedObjects().first();
    if (first == Report || Objects().contains(first)) return;
    auto* page = ObjectAs<TqorPage>(first->Page());
    if (!page || page->Report() != Report) return;
    // The switch selects the page; the object picked in the tree is selected again.
    SetPage(page);
    SelectedObjects() = {first};
}
