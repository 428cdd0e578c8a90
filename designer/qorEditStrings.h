#pragma once
// The strings dialog: edits a list of text lines in a memo. The caller loads `Memo`'s lines,
// shows the dialog modally and takes the lines back after OK. In the memo Ctrl+Enter closes
// with OK and Escape with Cancel; a plain Enter breaks the line.
//
//     TObjectPtr<TqorStringsEditorForm> dialog(Construct<TqorStringsEditorForm>(designer));
//     dialog->Memo->SetLines(list);
//     if (qorShowModal(*dialog) == mrOk) list->Assign(dialog->Memo->Lines());
#include "platform/ControlsEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorStringsEditorForm : public TPublished<TqorStringsEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorStringsEditorForm(TComponent* owner = nullptr);

    TToolBar* ToolBar;
    TSpeedButton* CancelB;
    TSpeedButton* OkB;
    TMemo* Memo;

    void FormCreate(TObject* sender);
    void MemoKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
};
