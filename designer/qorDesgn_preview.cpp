// TqorDesignerForm: the design-time preview, which runs the edited template and gives the
// designer back the template exactly as it was.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgn_docks.h"
#include "designer/vuk_synmemo.h"
#include "platform/Exceptions.h"
#include "report/qorClass.h"
#include "report/qorVariables.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_itools.h"

#include <utility>

namespace {

// Whether an error is the user's own stop, which needs no message.
bool IsUserStop(TqorReport* report) {
    return report->Terminated();
}

} // namespace

void TqorDesignerForm::ShowScriptError() {
    TvukScript* script = Report->Script();
    SetPage(nullptr);
    try {
        const QPoint at = vukPosToPoint(script->ErrorPos());
        FCodeWindow->SetPos(at.x(), at.y());
    } catch (const Exception&) {
        // A position the script could not give leaves the caret where it is.
    }
    FCodeWindow->ShowMessage(script->ErrorMsg());
    FCodeWindow->SetFocus();
}

void TqorDesignerForm::PreviewCmdExecute(TObject*) {
    if (!CheckOp(drDontPreviewReport) || !Report || FPreviewRunning) return;
    CommitPendingEdits();
    SavePagePosition();
    Report->SetScriptText(FCodeWindow->Lines());
    if (!Report->PrepareScript()) {
        ShowScriptError();
        return;
    }
    DetachDialogForm();
    const int pageIndex = GetPageIndex();
    TqorPreviewOptions* previewOptions = Report->PreviewOptions();
    TqorEngineOptions* engineOptions = Report->EngineOptions();
    const bool oldModal = previewOptions->Modal;
    const bool oldDestroyForms = engineOptions->DestroyForms();
    const bool oldMDIChild = previewOptions->MDIChild;
    TObjectPtr<TqorVariables> variables(Construct<TqorVariables>());
    variables->Assign(Report->Variables());
    FUndoBuffer->AddUndo(Report);
    TqorCustomPreview* oldPreview = Report->Preview();
    Report->SetPreview(nullptr);
    previewOptions->Modal = true;
    engineOptions->SetDestroyForms(false);
    previewOptions->MDIChild = false;

    // Whatever happens while the report runs, the designer gets its template back.
    QString failure;
    FPreviewRunning = true;
    TqorDesignerDocks::SetWatchRunning(*this, true);
    try {
        Report->ShowReport(true);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        if (const auto* error = dynamic_cast<const Exception*>(&e)) failure = error->Message();
    }
    TqorDesignerDocks::SetWatchRunning(*this, false);
    const bool stopped = IsUserStop(Report);

    Lock();
    try {
        // The snapshot pushed above holds the template as it was before the run.
        FUndoBuffer->GetUndo(Report);
    } catch (const std::exception& e) {
        if (failure.isEmpty()) failure = QString::fromUtf8(e.what());
    }
    Report->Script()->ClearItems(Report);
    // A host may have taken its preview back when the preview window closed; attaching it again
    // would reset the panes it shows and go back to page 1.
    if (Report->Preview() != oldPreview) Report->SetPreview(oldPreview);
    previewOptions->Modal = oldModal;
    engineOptions->SetDestroyForms(oldDestroyForms);
    previewOptions->MDIChild = oldMDIChild;
    Report->Variables()->Assign(variables.get());
    FPreviewRunning = false;

    if (pageIndex >= 0) {
        ReloadPages(pageIndex);
    } else {
        ReloadPages(-2);
        SetPage(nullptr);
    }
    UpdateWatches();
    if (!failure.isEmpty() && !stopped) qorErrorMsg(failure);
}
