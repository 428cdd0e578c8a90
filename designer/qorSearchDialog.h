#pragma once
// The designer's find and replace dialog: the text to find, the replacement (in a row that is
// hidden until a caller that replaces shows `ReplacePanel`) and two options. It searches
// nothing itself: the caller shows it modally and, after OK, reads `TextE`, `ReplaceE`,
// `CaseCB` and `TopCB` (which it may disable first). The text confirmed with OK is remembered
// for the run and offered, selected, by the next dialog.
//
//     TObjectPtr<TqorSearchDialog> dialog(Construct<TqorSearchDialog>(designerForm));
//     dialog->ReplacePanel->SetVisible(true);
//     if (dialog->ShowModal() == mrOk) Replace(dialog->TextE->Text(), dialog->ReplaceE->Text());
#include "platform/ControlsEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorSearchDialog : public TPublished<TqorSearchDialog, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorSearchDialog(TComponent* owner = nullptr);

    TPanel* Panel2;
    TLabel* TextL;
    TEdit* TextE;
    TPanel* ReplacePanel;
    TLabel* ReplaceL;
    TEdit* ReplaceE;
    TPanel* Panel3;
    TGroupBox* SearchL;
    TCheckBox* TopCB;
    TCheckBox* CaseCB;
    TButton* OkB;
    TButton* CancelB;

    // Captions, and the last confirmed text in `TextE`.
    void FormCreate(TObject* sender);
    // Focuses `TextE` with its whole text selected.
    void FormActivate(TObject* sender);
    // F1 asks the resource manager for help.
    void FormKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
    // Closed with OK: `TextE`'s text becomes the last search text.
    void FormClose(TObject* sender, TCloseAction& action);

private:
    void FitHeight();
};

// The text last confirmed in a search dialog (empty at start).
const QString& qorLastSearchText();
