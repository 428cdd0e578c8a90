// The report data dialog.
#include "designer/qorEditReportData.h"

#include "designer/qorDesgn_options.h"
#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report.h"
#include "report/qorModalForm.h"

#include <algorithm>

namespace {

// The size the dialog had when it last closed, for the run.
QSize& KeptSize() {
    // Function-local static, so the size lives for the whole run and is shared by every instance;
    // it stays 0 by 0 until the first close, so the first show keeps the constructor's 280 by 300.
    static QSize size;
    return size;
}

// Height of one check box row: row n sits at 2 + 20n, so the third dataset (n = 2) starts at 42.
constexpr float EntryHeight = 20;

} // namespace

void TqorReportDataForm::DeclareClass(TDeclare& c) {
    c.Name("TqorReportDataForm");
}

TqorReportDataForm::TqorReportDataForm(TComponent* owner)
    : TPublished(owner), DatasetsLB(qorNewControl<TScrollBox>(this, this, u"DatasetsLB", 8, 8, 264, 250)),
      OKB(qorNewControl<TButton>(this, this, u"OKB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")) {
    SetFitsTexts(true);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 280, 300);
    // Report comes from the owner only when the owner is a designer; otherwise it stays nullptr
    // until the caller sets it, and BuildList then shows nothing.
    auto* designer = ObjectAs<TqorCustomDesigner>(owner);
    if (designer) Report = designer->Report;
    FStandalone = qorDesignerComp() && qorDesignerComp()->Standalone;
    OnShow = TNotifyEvent([this](TObject* sender) { FormShow(sender); }, this);
    OnClose = TCloseEvent([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); }, this);
    qorHelpOnF1(this);
    FormCreate(this);
}

void TqorReportDataForm::FormCreate(TObject*) {
    // The caption depends on FStandalone, so the constructor must set that flag before calling
    // FormCreate.
    SetCaption(qorGet(FStandalone ? 5800 : 2800));
}

void TqorReportDataForm::FormShow(TObject*) {
    if (KeptSize().width() > 0) {
        SetBounds(Left(), Top(), KeptSize().width(), KeptSize().height());
        // A size kept on another screen may not fit this one; the controls take their places
        // in what this one leaves.
        KeepOnScreen();
    }
    // Buttons and list are laid out from the current size on every show, so they follow a restored
    // size: at 400 by 350 the list becomes 384 by 301.
    qorPlaceOkCancel(this, OKB, CancelB, float(Width() - 8), float(Height() - 33));
    DatasetsLB->SetBounds(8, 8, float(Width() - 16), float(Height() - 49));
    BuildList();
}

void TqorReportDataForm::BuildList() {
    // Frees the previous show's check boxes, so showing again does not stack a second set on top
    // of them.
    for (const TEntry& entry : FEntries)
        FreeObject(entry.Box);
    FEntries.clear();
    if (!Report) return;

    TObjectPtr<TStringList> list(Construct<TStringList>());
    // The report's enabled datasets are the candidates when there are any; otherwise its active
    // dataset list is used. Entries without a dataset are skipped.
    if (Report->EnabledDataSets()->Count() > 0) {
        for (int i = 0; i < Report->EnabledDataSets()->Count(); ++i)
            if (TqorDataSet* dataSet = Report->EnabledDataSets()->Items(i)->DataSet())
                list->AddObject(dataSet->UserName(), dataSet);
    } else {
        Report->GetActiveDataSetList(list.get());
    }
    std::vector<TqorDataSet*> dataSets;
    for (int i = 0; i < list->Count(); ++i)
        if (auto* dataSet = ObjectAs<TqorDataSet>(list->Objects(i))) dataSets.push_back(dataSet);
    // Sorted by user name regardless of case; stable, so equal names keep their source order.
    std::stable_sort(dataSets.begin(), dataSets.end(), [](TqorDataSet* a, TqorDataSet* b) {
        return a->UserName().compare(b->UserName(), Qt::CaseInsensitive) < 0;
    });

    // SetIsChecked below fires OnChange, and FUpdating keeps Ticked from clearing ticks while the
    // list is being built.
    FUpdating = true;
    for (TqorDataSet* dataSet : dataSets) {
        auto* box = Construct<TCheckBox>(this);
        box->SetParent(DatasetsLB);
        box->SetBounds(4, 2 + EntryHeight * float(FEntries.size()), DatasetsLB->Width() - 24, EntryHeight);
        box->SetText(dataSet->UserName());
        box->SetIsChecked(Report->DataSets()->Find(dataSet) != nullptr);
        box->OnChange = TNotifyEvent([this, box](TObject*) { Ticked(box); }, this);
        FEntries.push_back({box, dataSet});
    }
    FUpdating = false;
}

void TqorReportDataForm::Ticked(TCheckBox* box) {
    // Only in stand-alone mode, and only when a box becomes ticked, does it untick the others;
    // FUpdating stops those unticks from re-entering here.
    if (FUpdating || !FStandalone || !box->IsChecked()) return;
    FUpdating = true;
    for (const TEntry& entry : FEntries)
        if (entry.Box != box) entry.Box->SetIsChecked(false);
    FUpdating = false;
}

void TqorReportDataForm::FormClose(TObject*, TCloseAction&) {
    // The size is kept on Cancel too.
    KeptSize() = QSize(Width(), Height());
    if (ModalResult() != mrOk || !Report) return;
    // The report's list is replaced, not merged, so ticking nothing leaves the report with no
    // datasets.
    Report->DataSets()->Clear();
    for (const TEntry& entry : FEntries)
        if (entry.Box->IsChecked()) Report->DataSets()->Add(entry.DataSet);
}
