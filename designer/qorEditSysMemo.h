#pragma once
// The system text dialog: composes the text of a system text object from a system variable
// ("[PAGE#]"), an aggregate over a data band ("[SUM(<Orders."Amount">,MasterData1)]") or plain
// text. In aggregate-only mode (the memo dialog's "Insert Aggregate") it shows only the
// aggregate part.
//
//     TObjectPtr<TqorSysMemoEditorForm> dialog(Construct<TqorSysMemoEditorForm>(designer));
//     dialog->SetText(sysMemo->Text());
//     if (qorShowModal(*dialog) == mrOk) sysMemo->SetText(dialog->Text());
//
// The dialog fills itself when shown (`FormShow`) from the designer's report and current page;
// closing with OK writes `Text`.
#include "foundation/qorCtrls.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorReport;

class TqorSysMemoEditorForm : public TPublished<TqorSysMemoEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window.
    explicit TqorSysMemoEditorForm(TComponent* owner = nullptr);
    ~TqorSysMemoEditorForm() override;

    TRadioButton* SysVariableRB;
    TGroupBox* GroupBox1;
    TComboBox* SysVariableCB;
    TRadioButton* AggregateRB;
    TGroupBox* AggregatePanel;
    TLabel* FunctionL;
    TComboBox* FunctionCB;
    TLabel* DataBandL;
    TComboBox* DataBandCB;
    TLabel* DataSetL;
    TComboBox* DataSetCB;
    TLabel* DataFieldL;
    TComboBox* DataFieldCB;
    TLabel* ExpressionL;
    TqorComboEdit* ExpressionE;
    TCheckBox* CountInvisibleCB;
    TCheckBox* RunningTotalCB;
    TLabel* SampleL;
    TRadioButton* TextRB;
    TGroupBox* GroupBox2;
    TEdit* TextE;
    TButton* OKB;
    TButton* CancelB;

    bool AggregateOnly() const { return FAggregateOnly; }
    void SetAggregateOnly(bool value) { FAggregateOnly = value; }
    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }

    // Fills the lists and picks the part the text stands for.
    void FormShow();
    // The aggregate the controls describe: SUM(<Orders."Amount">,MasterData1,3), COUNT(MasterData1).
    QString CreateAggregate() const;
    void UpdateSample();
    void DataSetCBChange();
    void DataFieldCBChange();
    void DataBandCBChange();
    // On OK only: Text from the picked part.
    void FormClose();

private:
    static QString Picked(const TComboBox* box);
    TqorReport* FReport = nullptr;
    bool FAggregateOnly = false;
    QString FText;
    bool FUpdating = false;
};
