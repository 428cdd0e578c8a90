// The data band dialog.
#include "designer/qorEditBand.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report.h"
#include "report/qorModalForm.h"

void TqorDataBandEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorDataBandEditorForm");
}

TqorDataBandEditorForm::TqorDataBandEditorForm(TComponent* owner)
    : TPublished(owner), GroupBox1(qorNewControl<TGroupBox>(this, this, u"GroupBox1", 8, 8, 236, 220)),
      DatasetsLB(qorNewControl<TListBox>(this, GroupBox1, u"DatasetsLB", 8, 16, 220, 160)),
      RecordsL(qorNewControl<TLabel>(this, GroupBox1, u"RecordsL", 8, 188, 140, 18)),
      RecordsS(qorNewControl<TSpinBox>(this, GroupBox1, u"RecordsS", 150, 186, 70, 22)),
      OkB(qorNewControl<TButton>(this, this, u"OkB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")) {
    // The dialog has a fixed single border and opens centred on the screen.
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 252, 272);
    qorPlaceOkCancel(this, OkB, CancelB, 244, 238);
    // The record count spin box runs in steps of 1 up to 10.
    RecordsS->SetMax(10);
    RecordsS->SetIncrement(1);
    // Choosing a dataset clears the record count through DatasetsLBClick, and a double click
    // closes the dialog with OK.
    DatasetsLB->OnChange = TNotifyEvent([this](TObject*) { DatasetsLBClick(); }, this);
    DatasetsLB->OnDblClick = TNotifyEvent([this](TObject*) { SetModalResult(mrOk); }, this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    // The band is written when the form closes, and only for OK.
    OnClose = TCloseEvent([this](TObject*, TCloseAction&) { FormClose(); }, this);
    SetCaption(qorGet(3100));
    RecordsL->SetText(qorGet(3101));
}

TqorDataBandEditorForm::~TqorDataBandEditorForm() = default;

void TqorDataBandEditorForm::FormShow() {
    // Guards DatasetsLBClick while the list is filled and selected, so picking the band's dataset
    // does not zero its record count.
    FUpdating = true;
    TStrings* items = DatasetsLB->Items();
    items->Clear();
    TqorReport* report = DataBand ? ObjectAs<TqorReport>(DataBand->Report()) : nullptr;
    TObjectPtr<TStringList> dataSets(Construct<TStringList>());
    if (report) report->GetDataSetList(dataSets.get());
    // Datasets are listed by sorted name.
    dataSets->Sort();
    // Entry 0 stands for no dataset, and datasets start at index 1.
    items->Add(qorResources()->Get(QStringLiteral("dbNotAssigned")));
    for (int i = 0; i < dataSets->Count(); ++i)
        items->AddObject(dataSets->Strings(i), dataSets->Objects(i));
    int selected = 0;
    // Matches by dataset object, not by name. If the band has no dataset, selection stays on entry
    // 0; if several entries match, the last wins.
    for (int i = 1; i < items->Count(); ++i)
        if (DataBand && DataBand->DataSet() && items->Objects(i) == DataBand->DataSet()) selected = i;
    DatasetsLB->SetItemIndex(selected);
    RecordsS->SetValue(DataBand ? float(DataBand->RowCount()) : 0);
    FUpdating = false;
}

void TqorDataBandEditorForm::DatasetsLBClick() {
    // Only a real dataset resets the count; picking entry 0 keeps the count.
    if (!FUpdating && DatasetsLB->ItemIndex() > 0) RecordsS->SetValue(0);
}

void TqorDataBandEditorForm::FormClose() {
    if (ModalResult() != mrOk || !DataBand) return;
    const int index = DatasetsLB->ItemIndex();
    // Index 0 (or −1) clears the band's dataset, and any other index takes the object stored with
    // that entry.
    DataBand->SetDataSet(index > 0 ? ObjectAs<TqorDataSet>(DatasetsLB->Items()->Objects(index)) : nullptr);
    // The spin value is truncated to an int.
    DataBand->SetRowCount(int(RecordsS->Value()));
}
