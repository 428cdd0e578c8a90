// The system text dialog.
#include "designer/qorEditSysMemo.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/ObjectsNames.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report.h"
#include "report/qorClass_seams.h"
#include "report/qorModalForm.h"

namespace {

// The aggregate functions in the order FunctionCB lists them; CreateAggregate builds COUNT without
// a dataset field or expression.
constexpr const char* Functions[] = {"SUM", "AVG", "MIN", "MAX", "COUNT"};
// The system variable captions come from resources "vt1" through "vt6".
constexpr int SystemVariables = 6;

void SetItems(TComboBox* box, const QStringList& items) {
    TStrings* list = box->Items();
    list->Clear();
    for (const QString& item : items)
        list->Add(item);
}

void Select(TComboBox* box, const QString& text) {
    // Selects by exact text, at the position IndexOf reports.
    box->SetItemIndex(box->Items()->IndexOf(text));
}

} // namespace

void TqorSysMemoEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorSysMemoEditorForm");
}

TqorSysMemoEditorForm::TqorSysMemoEditorForm(TComponent* owner)
    : TPublished(owner),
      SysVariableRB(qorNewControl<TRadioButton>(this, this, u"SysVariableRB", 8, 8, 300, 19)),
      GroupBox1(qorNewControl<TGroupBox>(this, this, u"GroupBox1", 8, 28, 340, 50)),
      SysVariableCB(qorNewControl<TComboBox>(this, GroupBox1, u"SysVariableCB", 8, 18, 324, 22)),
      AggregateRB(qorNewControl<TRadioButton>(this, this, u"AggregateRB", 8, 84, 300, 19)),
      AggregatePanel(qorNewControl<TGroupBox>(this, this, u"AggregatePanel", 8, 104, 340, 230)),
      FunctionL(qorNewControl<TLabel>(this, AggregatePanel, u"FunctionL", 8, 20, 100, 18)),
      FunctionCB(qorNewControl<TComboBox>(this, AggregatePanel, u"FunctionCB", 110, 18, 222, 22)),
      DataBandL(qorNewControl<TLabel>(this, AggregatePanel, u"DataBandL", 8, 46, 100, 18)),
      DataBandCB(qorNewControl<TComboBox>(this, AggregatePanel, u"DataBandCB", 110, 44, 222, 22)),
      DataSetL(qorNewControl<TLabel>(this, AggregatePanel, u"DataSetL", 8, 72, 100, 18)),
      DataSetCB(qorNewControl<TComboBox>(this, AggregatePanel, u"DataSetCB", 110, 70, 222, 22)),
      DataFieldL(qorNewControl<TLabel>(this, AggregatePanel, u"DataFieldL", 8, 98, 100, 18)),
      DataFieldCB(qorNewControl<TComboBox>(this, AggregatePanel, u"DataFieldCB", 110, 96, 222, 22)),
      ExpressionL(qorNewControl<TLabel>(this, AggregatePanel, u"ExpressionL", 8, 124, 100, 18)),
      ExpressionE(qorNewControl<TqorComboEdit>(this, AggregatePanel, u"ExpressionE", 110, 122, 222, 22)),
      CountInvisibleCB(qorNewControl<TCheckBox>(this, AggregatePanel, u"CountInvisibleCB", 8, 152, 320, 19)),
      RunningTotalCB(qorNewControl<TCheckBox>(this, AggregatePanel, u"RunningTotalCB", 8, 174, 320, 19)),
      SampleL(qorNewControl<TLabel>(this, AggregatePanel, u"SampleL", 8, 202, 324, 18)),
      TextRB(qorNewControl<TRadioButton>(this, this, u"TextRB", 8, 340, 300, 19)),
      GroupBox2(qorNewControl<TGroupBox>(this, this, u"GroupBox2", 8, 360, 340, 50)),
      TextE(qorNewControl<TEdit>(this, GroupBox2, u"TextE", 8, 18, 324, 22)),
      OKB(qorNewControl<TButton>(this, this, u"OKB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 356, 456);
    qorPlaceOkCancel(this, OKB, CancelB, 348, 420);
    // A shared group name makes the three kinds exclusive: checking one clears the others.
    for (TRadioButton* button : {SysVariableRB, AggregateRB, TextRB})
        button->SetGroupName(QStringLiteral("SysMemoKind"));

    // Wraps a reaction so it is skipped while FUpdating is set, and filling the boxes in code does
    // not run reactions on half-filled state.
    const auto changed = [this](void (TqorSysMemoEditorForm::*reaction)()) {
        return TNotifyEvent(
            [this, reaction](TObject*) {
                if (!FUpdating) (this->*reaction)();
            },
            this);
    };
    DataSetCB->OnChange = changed(&TqorSysMemoEditorForm::DataSetCBChange);
    DataFieldCB->OnChange = changed(&TqorSysMemoEditorForm::DataFieldCBChange);
    DataBandCB->OnChange = changed(&TqorSysMemoEditorForm::DataBandCBChange);
    FunctionCB->OnChange = changed(&TqorSysMemoEditorForm::UpdateSample);
    ExpressionE->OnChange = changed(&TqorSysMemoEditorForm::UpdateSample);
    CountInvisibleCB->OnChange = changed(&TqorSysMemoEditorForm::UpdateSample);
    RunningTotalCB->OnChange = changed(&TqorSysMemoEditorForm::UpdateSample);
    AggregateRB->OnChange = changed(&TqorSysMemoEditorForm::UpdateSample);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    OnShow = TNotifyEvent([this](TObject*) { FormShow(); }, this);
    OnClose = TCloseEvent([this](TObject*, TCloseAction&) { FormClose(); }, this);

    SetCaption(qorGet(3300));
    qorSetTexts({{SysVariableRB, 3307},
                 {AggregateRB, 3306},
                 {FunctionL, 3304},
                 {DataBandL, 3301},
                 {DataSetL, 3302},
                 {DataFieldL, 3303},
                 {ExpressionL, 3305},
                 {CountInvisibleCB, 3308},
                 {RunningTotalCB, 3310},
                 {TextRB, 3309}});
    QStringList variables;
    for (int i = 1; i <= SystemVariables; ++i)
        variables << qorResources()->Get(QStringLiteral("vt") + QString::number(i));
    SetItems(SysVariableCB, variables);
    QStringList functions;
    for (const char* name : Functions)
        functions << QString::fromLatin1(name);
    SetItems(FunctionCB, functions);
}

TqorSysMemoEditorForm::~TqorSysMemoEditorForm() = default;

QString TqorSysMemoEditorForm::Picked(const TComboBox* box) {
    const int index = box->ItemIndex();
    return index < 0 ? QString() : box->Items()->Strings(index);
}

void TqorSysMemoEditorForm::FormShow() {
    FUpdating = true;
    auto* designer = ObjectAs<TqorCustomDesigner>(Owner());
    // Report and band list are read again on every show, from the designer that owns the form.
    FReport = designer ? designer->Report : nullptr;
    QStringList bands;
    if (designer)
        for (TqorComponent* object : designer->Objects())
            if (ObjectAs<TqorDataBand>(object)) bands << object->Name();
    SetItems(DataBandCB, bands);
    DataSetCB->Items()->Clear();
    if (FReport) FReport->GetDataSetList(DataSetCB->Items());

    // The object's text ends with a line break.
    QString s = FText;
    // Only one trailing break is removed: "abc\r\n" loses 2 characters and "abc\n" loses 1, both
    // giving "abc".
    if (s.endsWith(u'\n')) s.chop(s.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    const int variable = SysVariableCB->Items()->IndexOf(s);

    if (FAggregateOnly) {
        SetCaption(qorResources()->Get(QStringLiteral("agAggregate")));
        AggregateRB->SetIsChecked(true);
        for (TControl* hidden : std::initializer_list<TControl*>{SysVariableRB, AggregateRB, TextRB,
                                                                 GroupBox1, SysVariableCB, GroupBox2, TextE})
            hidden->SetVisible(false);
        AggregatePanel->Position()->SetY(4);
        // In aggregate-only mode the buttons go 18 below the panel: with the panel at 4 and 230
        // high they sit at 252, and the client height becomes 252 plus the button height plus 33.
        const float buttonsTop = AggregatePanel->Position()->Y() + AggregatePanel->Height() + 18;
        for (TButton* button : {OKB, CancelB})
            button->Position()->SetY(buttonsTop);
        SetClientHeight(int(buttonsTop + OKB->Height() + 33));
    } else if (variable < 0 && !s.isEmpty()) {
        TextRB->SetIsChecked(true);
        TextE->SetText(s);
        TextE->SetFocus();
    } else {
        SysVariableRB->SetIsChecked(true);
        SysVariableCB->SetItemIndex(variable);
    }
    FUpdating = false;
    // Runs after FUpdating is cleared, because UpdateSample is called directly here, not through
    // the guarded wrapper.
    UpdateSample();
}

QString TqorSysMemoEditorForm::CreateAggregate() const {
    const QString function = Picked(FunctionCB);
    const QString band = Picked(DataBandCB);
    // Count-invisible adds 1 and running total adds 2, so both ticked give 3, written as ",3"; no
    // ticks add nothing.
    const int flags = (CountInvisibleCB->IsChecked() ? 1 : 0) + (RunningTotalCB->IsChecked() ? 2 : 0);
    const QString flagsText = flags != 0 ? u',' + QString::number(flags) : QString();
    // COUNT takes only the band and the flags, e.g. "COUNT(Band1,2)".
    if (function == QLatin1String("COUNT")) return QStringLiteral("COUNT(") + band + flagsText + u')';
    QString result = function + u'(';
    // A typed expression wins over dataset and field: SUM with dataset Orders, field Total and
    // band Band1 gives SUM(<Orders."Total">,Band1).
    if (!ExpressionE->Text().isEmpty())
        result += ExpressionE->Text();
    else
        result +=
            u'<' + Picked(DataSetCB) + QStringLiteral(".\"") + Picked(DataFieldCB) + QStringLiteral("\">");
    // Flags are added only together with a band, so an aggregate without a band drops them.
    if (!band.isEmpty()) result += u',' + band + flagsText;
    return result + u')';
}

void TqorSysMemoEditorForm::UpdateSample() {
    SampleL->SetText(AggregateRB->IsChecked() ? CreateAggregate() : QString());
}

void TqorSysMemoEditorForm::DataSetCBChange() {
    FUpdating = true;
    // A new dataset refills the field list from that dataset and clears the expression; FUpdating
    // keeps the clear from running UpdateSample a second time.
    DataFieldCB->Items()->Clear();
    TqorDataSet* dataSet = FReport ? FReport->GetDataset(Picked(DataSetCB)) : nullptr;
    if (dataSet) dataSet->GetFieldList(DataFieldCB->Items());
    ExpressionE->SetText(QString());
    FUpdating = false;
    UpdateSample();
}

void TqorSysMemoEditorForm::DataFieldCBChange() {
    FUpdating = true;
    ExpressionE->SetText(QString());
    FUpdating = false;
    UpdateSample();
}

void TqorSysMemoEditorForm::DataBandCBChange() {
    auto* designer = ObjectAs<TqorCustomDesigner>(Owner());
    const QString name = Picked(DataBandCB);
    TqorDataBand* band = nullptr;
    // The band is found by name, and the last designer object that matches wins.
    if (designer)
        for (TqorComponent* object : designer->Objects())
            if (auto* data = ObjectAs<TqorDataBand>(object); data && SameName(data->Name(), name))
                band = data;
    TqorDataSet* dataSet = band ? band->DataSet() : nullptr;
    // The band's dataset is selected through its alias unless it is a user dataset; the selection
    // is made under FUpdating, then DataSetCBChange is called once to refill the fields.
    if (dataSet && !ObjectAs<TqorUserDataSet>(dataSet) && FReport) {
        FUpdating = true;
        Select(DataSetCB, FReport->GetAlias(dataSet));
        FUpdating = false;
        DataSetCBChange();
        return;
    }
    UpdateSample();
}

void TqorSysMemoEditorForm::FormClose() {
    // Only OK writes FText: a variable's caption, an aggregate in square brackets, or the free
    // text as typed; with no kind checked FText is left as it was.
    if (ModalResult() != mrOk) return;
    if (SysVariableRB->IsChecked())
        FText = Picked(SysVariableCB);
    else if (AggregateRB->IsChecked())
        FText = u'[' + CreateAggregate() + u']';
    else if (TextRB->IsChecked())
        FText = TextE->Text();
}
