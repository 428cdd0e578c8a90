#pragma once
// The group dialog: the condition a group header breaks on, either a dataset's field
// (Customers."Company") or any expression, and the group's options.
//
//     TObjectPtr<TqorGroupEditorForm> dialog(Construct<TqorGroupEditorForm>(designer));
//     dialog->SetGroupHeader(header);
//     dialog->FormShow();
//     if (qorShowModal(*dialog) == mrOk) designer->SetModified(true);
//
// OK writes the condition and the options into the band; "Show in outline" makes the condition
// the outline text.
#include "foundation/qorCtrls.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorGroupHeader;
class TqorReport;

class TqorGroupEditorForm : public TPublished<TqorGroupEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window.
    explicit TqorGroupEditorForm(TComponent* owner = nullptr);
    ~TqorGroupEditorForm() override;

    TGroupBox* BreakOnL;
    TRadioButton* DataFieldRB;
    TComboBox* DataSetCB;
    TComboBox* DataFieldCB;
    TRadioButton* ExpressionRB;
    TqorComboEdit* ExpressionE;
    TGroupBox* OptionsL;
    TCheckBox* KeepGroupTogetherCB;
    TCheckBox* StartNewPageCB;
    TCheckBox* OutlineCB;
    TCheckBox* DrillCB;
    TCheckBox* ResetCB;
    TButton* OKB;
    TButton* CancelB;

    TqorGroupHeader* GroupHeader() const { return FGroupHeader; }
    void SetGroupHeader(TqorGroupHeader* value) { FGroupHeader = value; }

    // The condition split into dataset and field, or shown as an expression; the options.
    void FormShow();
    // The boxes of the chosen option enabled, the others not.
    void DataFieldRBClick();
    // The fields of the chosen dataset.
    void DataSetCBClick();
    void FormClose();

private:
    TqorGroupHeader* FGroupHeader = nullptr;
    TqorReport* FReport = nullptr;
    bool FUpdating = false;
};
