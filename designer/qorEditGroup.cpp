// The group dialog.
#include "designer/qorEditGroup.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report.h"
#include "report/qorModalForm.h"

namespace {

// The text of the picked item, or an empty string when nothing is picked (index -1).
QString Picked(const TComboBox* box) {
    const int index = box->ItemIndex();
    return index < 0 ? QString() : box->Items()->Strings(index);
}

} // namespace

void TqorGroupEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorGroupEditorForm");
}

TqorGroupEditorForm::TqorGroupEditorForm(TComponent* owner)
    : TPublished(owner), BreakOnL(qorNewControl<TGroupBox>(this, this, u"BreakOnL", 8, 8, 300, 150)),
      DataFieldRB(qorNewControl<TRadioButton>(this, BreakOnL, u"DataFieldRB", 8, 20, 280, 19)),
      DataSetCB(qorNewControl<TComboBox>(this, BreakOnL, u"DataSetCB", 24, 42, 130, 22)),
      DataFieldCB(qorNewControl<TComboBox>(this, BreakOnL, u"DataFieldCB", 160, 42, 130, 22)),
      ExpressionRB(qorNewControl<TRadioButton>(this, BreakOnL, u"ExpressionRB", 8, 80, 280, 19)),
      ExpressionE(qorNewControl<TqorComboEdit>(this, BreakOnL, u"ExpressionE", 24, 102, 266, 22)),
      OptionsL(qorNewControl<TGroupBox>(this, this, u"OptionsL", 8, 164, 300, 140)),
      KeepGroupTogetherCB(qorNewControl<TCheckBox>(this, OptionsL, u"KeepGroupTogetherCB", 8, 20, 280, 19)),
      StartNewPageCB(qorNewControl<TCheckBox>(this, OptionsL, u"StartNewPageCB", 8, 42, 280, 19)),
      OutlineCB(qorNewControl<TCheckBox>(this, OptionsL, u"OutlineCB", 8, 64, 280, 19)),
      DrillCB(qorNewControl<TCheckBox>(this, OptionsL, u"DrillCB", 8, 86, 280, 19)),
      ResetCB(qorNewControl<TCheckBox>(this, OptionsL, u"ResetCB", 8, 108, 280, 19)),
      OKB(qorNewControl<TButton>(this, this, u"OKB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 316, 348);
    qorPlaceOkCancel(this, OKB, CancelB, 308, 314);
    // The shared group name makes the two buttons exclusive; either one's change re-runs
    // DataFieldRBClick, even while FUpdating is set.
    for (TRadioButton* button : {DataFieldRB, ExpressionRB}) {
        button->SetGroupName(QStringLiteral("GroupBreakOn"));
        button->OnChange = TNotifyEvent([this](TObject*) { DataFieldRBClick(); }, this);
    }
    DataSetCB->OnChange = TNotifyEvent(
        [this](TObject*) {
            // Muted during FormShow, which calls DataSetCBClick itself once the selection is in
            // place.
            if (!FUpdating) DataSetCBClick();
        },
        this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    // Runs on every close, but FormClose writes to the band only when the result is mrOk.
    OnClose = TCloseEvent([this](TObject*, TCloseAction&) { FormClose(); }, this);

    SetCaption(qorGet(3200));
    qorSetTexts({{BreakOnL, 3201},
                 {OptionsL, 3202},
                 {DataFieldRB, 3203},
                 {ExpressionRB, 3204},
                 {KeepGroupTogetherCB, 3205},
                 {StartNewPageCB, 3206},
                 {OutlineCB, 3207}});
    DrillCB->SetText(qorResources()->Get(QStringLiteral("bvDrillDown")));
    ResetCB->SetText(qorResources()->Get(QStringLiteral("bvResetPageNo")));
}

TqorGroupEditorForm::~TqorGroupEditorForm() = default;

void TqorGroupEditorForm::FormShow() {
    // With no header set, the controls stay as the constructor built them.
    if (!FGroupHeader) return;
    FUpdating = true;
    // If the header has no report, the dataset list stays empty and the condition cannot be split
    // into dataset and field.
    FReport = ObjectAs<TqorReport>(FGroupHeader->Report());
    DataSetCB->Items()->Clear();
    if (FReport) FReport->GetDataSetList(DataSetCB->Items());

    const QString condition = FGroupHeader->Condition;
    TqorDataSet* dataSet = nullptr;
    QString field;
    // GetDatasetAndField fills dataSet and field from the condition when it names a dataset field;
    // otherwise dataSet stays null.
    if (FReport) FReport->GetDatasetAndField(condition, dataSet, field);
    TObjectPtr<TStringList> fields(Construct<TStringList>());
    if (dataSet) dataSet->GetFieldList(fields.get());
    // An empty condition starts in field mode, with the first dataset picked if there is one.
    if (condition.isEmpty()) {
        DataSetCB->SetItemIndex(DataSetCB->Items()->Count() > 0 ? 0 : -1);
        DataSetCBClick();
        DataFieldRB->SetIsChecked(true);
        DataFieldCB->SetFocus();
    } else if (dataSet && fields->IndexOf(field) >= 0) {
        // The dataset box lists aliases, so the dataset is looked up by its alias.
        DataSetCB->SetItemIndex(DataSetCB->Items()->IndexOf(FReport->GetAlias(dataSet)));
        DataSetCBClick();
        DataFieldCB->SetItemIndex(DataFieldCB->Items()->IndexOf(field));
        DataFieldRB->SetIsChecked(true);
        DataFieldCB->SetFocus();
    } else {
        ExpressionE->SetText(condition);
        ExpressionRB->SetIsChecked(true);
        ExpressionE->SetFocus();
    }
    // Run once every radio state is set, so only the boxes of the chosen option are enabled.
    DataFieldRBClick();
    KeepGroupTogetherCB->SetIsChecked(FGroupHeader->KeepTogether);
    StartNewPageCB->SetIsChecked(FGroupHeader->StartNewPage);
    // Any outline text that is not blank counts as "show in outline".
    OutlineCB->SetIsChecked(!FGroupHeader->OutlineText.trimmed().isEmpty());
    DrillCB->SetIsChecked(FGroupHeader->DrillDown);
    ResetCB->SetIsChecked(FGroupHeader->ResetPageNumbers);
    FUpdating = false;
}

void TqorGroupEditorForm::DataFieldRBClick() {
    const bool field = DataFieldRB->IsChecked();
    DataSetCB->SetEnabled(field);
    DataFieldCB->SetEnabled(field);
    ExpressionE->SetEnabled(ExpressionRB->IsChecked());
}

void TqorGroupEditorForm::DataSetCBClick() {
    DataFieldCB->Items()->Clear();
    // The field list stays empty when there is no report or no dataset is picked.
    TqorDataSet* dataSet = FReport ? FReport->GetDataset(Picked(DataSetCB)) : nullptr;
    if (dataSet) dataSet->GetFieldList(DataFieldCB->Items());
}

void TqorGroupEditorForm::FormClose() {
    // Cancel, or a header that was never set, leaves the band untouched.
    if (ModalResult() != mrOk || !FGroupHeader) return;
    if (DataFieldRB->IsChecked()) {
        const QString dataSet = Picked(DataSetCB);
        const QString field = Picked(DataFieldCB);
        // For example, "Customers" and "Company" give Customers."Company"; if either box is empty,
        // the old condition is kept.
        if (!dataSet.isEmpty() && !field.isEmpty())
            FGroupHeader->Condition = dataSet + QStringLiteral(".\"") + field + u'"';
    } else if (ExpressionRB->IsChecked()) {
        FGroupHeader->Condition = ExpressionE->Text();
    }
    FGroupHeader->KeepTogether = KeepGroupTogetherCB->IsChecked();
    FGroupHeader->StartNewPage = StartNewPageCB->IsChecked();
    FGroupHeader->DrillDown = DrillCB->IsChecked();
    FGroupHeader->ResetPageNumbers = ResetCB->IsChecked();
    // Reads Condition after it has been updated above, so the outline shows the new condition;
    // unchecking the box clears the outline text.
    FGroupHeader->OutlineText = OutlineCB->IsChecked() ? FGroupHeader->Condition : QString();
}
