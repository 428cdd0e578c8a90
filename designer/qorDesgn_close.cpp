// TqorDesignerForm: the close question and what closing hands back to the report.
#include "designer/qorDesgn.h"

#include "designer/vuk_synmemo.h"
#include "report/qorClass.h"

void TqorDesignerForm::FormCloseQuery(TObject*, bool& canClose) {
    CommitPendingEdits();
    if (FScriptRunning || FPreviewRunning) {
        canClose = false;
        return;
    }
    if (Report) Report->SetScriptText(FCodeWindow->Lines());
    // Code typed on the code page is a change to ask about, as after leaving its tab.
    CommitCode();
    const TqorDesigner* options = qorDesignerComp();
    const bool ask = (!options || options->CloseQuery) && Modified() && Report &&
                     !Report->HasState(csDesigning) && CheckOp(drDontSaveReport);
    if (!ask) return;
    const TModalResult answer = AskSave();
    if (IsPreviewDesigner) {
        if (answer == mrNo) inherited::SetModified(false);
    } else {
        if (answer == mrYes && !TrySave(true)) {
            canClose = false;
            return;
        }
        // "No" drops the changes; otherwise the caller learns that the template changed.
        inherited::SetModified(answer != mrNo);
    }
    canClose = answer != mrCancel;
}

void TqorDesignerForm::FormClose(TObject*, TCloseAction& action) {
    SaveState();
    // The window frees itself later and may outlive the report: nothing of it stays referred to.
    Lock();
    const bool modified = Modified();
    Done();
    if (Report) {
        Report->Modified = modified;
        if (Report->Designer == this) Report->Designer = nullptr;
    }
    Report = nullptr;
    action = caFree;
}
