// The strings dialog.
#include "designer/qorEditStrings.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"

void TqorStringsEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorStringsEditorForm");
}

// Cancel and OK carry modal results, so a click closes the modal dialog with that result without
// any handler; the toolbar takes the top 30 and the memo fills the rest.
TqorStringsEditorForm::TqorStringsEditorForm(TComponent* owner)
    : TPublished(owner), ToolBar(qorNewControl<TToolBar>(this, this, u"ToolBar")),
      CancelB(qorNewControl<TSpeedButton>(this, ToolBar, u"CancelB", 2, 2, 60, 26)),
      OkB(qorNewControl<TSpeedButton>(this, ToolBar, u"OkB", 64, 2, 60, 26)),
      Memo(qorNewControl<TMemo>(this, this, u"Memo")) {
    SetFitsTexts(true);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 380, 300);
    ToolBar->SetHeight(30);
    ToolBar->SetAlign(alTop);
    Memo->SetAlign(alClient);
    CancelB->SetModalResult(mrCancel);
    OkB->SetModalResult(mrOk);
    Memo->OnKeyDown = TKeyEvent([this](TObject* sender, uint16_t& key, QChar& keyChar,
                                       TShiftState shift) { MemoKeyDown(sender, key, keyChar, shift); },
                                this);
    qorHelpOnF1(this);
    FormCreate(this);
}

void TqorStringsEditorForm::FormCreate(TObject*) {
    // Each button's resource text serves as both its caption and its hint.
    SetCaption(qorGet(4800));
    CancelB->SetHint(qorGet(2));
    CancelB->SetText(qorGet(2));
    OkB->SetHint(qorGet(1));
    OkB->SetText(qorGet(1));
}

void TqorStringsEditorForm::MemoKeyDown(TObject*, uint16_t& key, QChar&, TShiftState shift) {
    // The memo's key presses go to the shared dialog key handler with the form itself, so it can
    // end the form's modal run.
    qorDialogKey(this, key, shift);
}
