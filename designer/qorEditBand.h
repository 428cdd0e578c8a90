#pragma once
// The data band dialog: binds a data band to one of the report's datasets, or, without one,
// gives it a number of records.
//
//     TObjectPtr<TqorDataBandEditorForm> dialog(Construct<TqorDataBandEditorForm>(designer));
//     dialog->DataBand = band;
//     dialog->FormShow();
//     if (qorShowModal(*dialog) == mrOk) designer->SetModified(true);
//
// OK writes the dataset and the record count into the band; a double click on the list is OK.
#include "platform/ControlsList.h"
#include "platform/ControlsSpin.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorDataBand;

class TqorDataBandEditorForm : public TPublished<TqorDataBandEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window.
    explicit TqorDataBandEditorForm(TComponent* owner = nullptr);
    ~TqorDataBandEditorForm() override;

    TGroupBox* GroupBox1;
    TListBox* DatasetsLB;
    TLabel* RecordsL;
    TSpinBox* RecordsS;
    TButton* OkB;
    TButton* CancelB;

    TqorDataBand* DataBand = nullptr;

    // "[not assigned]" and the report's datasets by name; the band's picked.
    void FormShow();
    // A dataset picked: no record count.
    void DatasetsLBClick();
    void FormClose();

private:
    bool FUpdating = false;
};
