// The chart editor window: its controls, the tree of series, adding, deleting and moving
// series, and OK.
#include "designer/qorEditDialog.h"
#include "designer/qorInsp.h"
#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "objects/chart/ChartGallery.h"
#include "objects/chart/ChartStandardSeries.h"
#include "objects/qorChart.h"
#include "objects/qorChartEditor.h"
#include "objects/qorChartGallery.h"
#include "objects/qorChartHelpers.h"
#include "platform/ControlsFit.h"
#include "report/qorClass_band.h"
#include "report/qorClass_seams.h"
#include "report/qorModalForm.h"

namespace {

// Rows of the values group.
constexpr float RowTop = 20;
// Row k of the values group starts at RowTop + k·RowStep; a step of 24 with a height of 20 leaves
// 4 between rows, e.g. row 5 spans 140 to 160.
constexpr float RowStep = 24;
constexpr float RowHeight = 20;

} // namespace

void TqorChartEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorChartEditorForm");
}

TqorChartEditorForm::TqorChartEditorForm(TComponent* owner)
    : TPublished(owner), FChart(Construct<TqorChartView>(nullptr)) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetClientWidth(527);
    SetClientHeight(444);
    // Controls are built before their events and texts, because WireEvents and FormCreate use the
    // members that BuildControls sets.
    BuildControls();
    WireEvents();
    FormCreate(this);
    // FReport stays nullptr without a designer, and every dataset and band lookup then yields
    // none.
    if (TqorCustomDesigner* designer = Designer()) FReport = designer->Report;
    // The inspector works for the designer but lives only as long as this window.
    FInspector = Construct<TqorObjectInspector>(owner);
    // The inspector belongs to the owner, so FreeNotification lets Notification clear FInspector
    // if the inspector is freed first.
    FreeNotification(FInspector);
    FInspector->SetSplitterPos(InspSite->Width() / 2);
    FInspector->Box->SetParent(InspSite);
    FInspector->Box->SetAlign(alClient);
    // With the designed layout the group is 20 + 6·24 + 2 = 166 high and its last row ends at 160,
    // so the margin is 6.
    FValuesGBMargin = ValuesGB->Height() - RowBottom(int(ValuesCB.size()) - 1);
}

TqorChartEditorForm::~TqorChartEditorForm() = default;

void TqorChartEditorForm::BeforeDestruction() {
    // The inspector's grid sits in this window: it goes first.
    if (TqorObjectInspector* inspector = std::exchange(FInspector, nullptr)) FreeObject(inspector);
    // The binding pointer is dropped before the chart that holds it goes.
    FCurSeries = nullptr;
    FChart.reset();
    inherited::BeforeDestruction();
}

void TqorChartEditorForm::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // A freed inspector is forgotten here, so BeforeDestruction and OkBClick do not reach it.
    if (operation == opRemove && component == FInspector) FInspector = nullptr;
}

TqorCustomDesigner* TqorChartEditorForm::Designer() const {
    // Returns nullptr when the owner is no designer; then there is no report and no band list.
    return ObjectAs<TqorCustomDesigner>(Owner());
}

// ---- controls

void TqorChartEditorForm::BuildControls() {
    // Four tool buttons sit 26 apart along the top; EditB is made but kept hidden.
    AddB = qorNewControl<TSpeedButton>(this, this, u"AddB", 4, 4, 24, 24);
    DeleteB = qorNewControl<TSpeedButton>(this, this, u"DeleteB", 30, 4, 24, 24);
    UPB = qorNewControl<TSpeedButton>(this, this, u"UPB", 56, 4, 24, 24);
    DownB = qorNewControl<TSpeedButton>(this, this, u"DownB", 82, 4, 24, 24);
    EditB = qorNewControl<TSpeedButton>(this, this, u"EditB", 108, 4, 24, 24);
    EditB->SetVisible(false);
    for (TSpeedButton* button : {AddB, DeleteB}) {
        button->Font()->SetStyle(TFontStyles{fsBold});
        button->Font()->SetSize(16);
    }
    AddB->SetText(QStringLiteral("+"));
    DeleteB->SetText(QStringLiteral("-"));
    UPB->SetText(QString(QChar(0x25B2)));
    DownB->SetText(QString(QChar(0x25BC)));
    ChartTree = qorNewControl<TqorTreeView>(this, this, u"ChartTree", 4, 32, 210, 150);
    ChartTree->SetEditable(false);
    InspSite = qorNewControl<TPanel>(this, this, u"InspSite", 4, 186, 210, 254);
    HintL = qorNewControl<TLabel>(this, this, u"HintL", 218, 4, 305, 60);
    HintL->SetWordWrap(true);
    // SourcePanel covers HintL's place; SetCurSeries shows exactly one of the two.
    SourcePanel = qorNewControl<TPanel>(this, this, u"SourcePanel", 218, 4, 305, 407);
    BuildSourcePanel();
    BuildValuesGroup();
    BuildOptionsGroup();
    OkB = qorNewControl<TButton>(this, this, u"OkB");
    CancelB = qorNewControl<TButton>(this, this, u"CancelB");
    qorPlaceOkCancel(this, OkB, CancelB, 523, 414);
    // OK closes only once the panel is stored (OkBClick).
    OkB->SetModalResult(mrNone);
}

void TqorChartEditorForm::BuildSourcePanel() {
    DataSourceGB = qorNewControl<TGroupBox>(this, SourcePanel, u"DataSourceGB", 0, 0, 305, 100);
    // The order of the three choices matches the data types, because ShowSeriesData picks the
    // button with DataType() as an index.
    DBSourceRB = qorNewControl<TRadioButton>(this, DataSourceGB, u"DBSourceRB", 8, 20, 100, RowHeight);
    BandSourceRB = qorNewControl<TRadioButton>(this, DataSourceGB, u"BandSourceRB", 8, 46, 100, RowHeight);
    FixedDataRB = qorNewControl<TRadioButton>(this, DataSourceGB, u"FixedDataRB", 8, 72, 100, RowHeight);
    for (TRadioButton* button : {DBSourceRB, BandSourceRB, FixedDataRB})
        button->SetGroupName(QStringLiteral("Source"));
    DatasetsCB = qorNewControl<TComboBox>(this, DataSourceGB, u"DatasetsCB", 112, 20, 185, 22);
    DatabandsCB = qorNewControl<TComboBox>(this, DataSourceGB, u"DatabandsCB", 112, 46, 185, 22);
}

void TqorChartEditorForm::BuildValuesGroup() {
    // The row count follows the size of ValuesCB, so labels and lists stay paired.
    constexpr int rows = int(std::tuple_size_v<decltype(ValuesCB)>);
    ValuesGB =
        qorNewControl<TGroupBox>(this, SourcePanel, u"ValuesGB", 0, 104, 305, RowTop + rows * RowStep + 2);
    for (int k = 0; k < rows; ++k) {
        const float top = RowTop + k * RowStep;
        const QString number = QString::number(k + 1);
        ValuesL[size_t(k)] = qorNewControl<TLabel>(this, ValuesGB, u"", 8, top, 100, RowHeight);
        // Names are set afterwards from k + 1: Values1L and Values1CB for the first row, up to
        // Values6L and Values6CB.
        ValuesL[size_t(k)]->SetName(QStringLiteral("Values%1L").arg(number));
        ValuesCB[size_t(k)] = qorNewControl<TComboBox>(this, ValuesGB, u"", 112, top, 185, RowHeight);
        ValuesCB[size_t(k)]->SetName(QStringLiteral("Values%1CB").arg(number));
    }
}

void TqorChartEditorForm::BuildOptionsGroup() {
    // Placed 8 below the values group, at 104 + 166 + 8 = 278; ShowSeriesData moves it the same
    // way when the group shrinks.
    const float top = ValuesGB->Position()->Y() + ValuesGB->Height() + 8;
    OptionsGB = qorNewControl<TGroupBox>(this, SourcePanel, u"OptionsGB", 0, top, 305, 122);
    SortLbl = qorNewControl<TLabel>(this, OptionsGB, u"SortLbl", 8, 20, 100, RowHeight);
    SortCB = qorNewControl<TComboBox>(this, OptionsGB, u"SortCB", 112, 20, 185, RowHeight);
    ShowTopLbl = qorNewControl<TLabel>(this, OptionsGB, u"ShowTopLbl", 8, 44, 100, RowHeight);
    TopNE = qorNewControl<TEdit>(this, OptionsGB, u"TopNE", 112, 44, 185, RowHeight);
    TopNE->SetText(QStringLiteral("0"));
    CaptionLbl = qorNewControl<TLabel>(this, OptionsGB, u"CaptionLbl", 8, 68, 100, RowHeight);
    TopNCaptionE = qorNewControl<TEdit>(this, OptionsGB, u"TopNCaptionE", 112, 68, 185, RowHeight);
    XLbl = qorNewControl<TLabel>(this, OptionsGB, u"XLbl", 8, 92, 100, RowHeight);
    XTypeCB = qorNewControl<TComboBox>(this, OptionsGB, u"XTypeCB", 112, 92, 185, RowHeight);
}

void TqorChartEditorForm::WireEvents() {
    const auto on = [this](void (TqorChartEditorForm::*handler)(TObject*)) {
        // Turns a member handler into a notify event that calls it on this form.
        return TNotifyEvent([this, handler](TObject* sender) { (this->*handler)(sender); }, this);
    };
    ChartTree->OnClick = on(&TqorChartEditorForm::ChartTreeClick);
    AddB->OnClick = on(&TqorChartEditorForm::AddBClick);
    DeleteB->OnClick = on(&TqorChartEditorForm::DeleteBClick);
    UPB->OnClick = on(&TqorChartEditorForm::UPBClick);
    DownB->OnClick = on(&TqorChartEditorForm::DownBClick);
    OkB->OnClick = on(&TqorChartEditorForm::OkBClick);
    // A radio button reports its own checking only: one call per choice.
    for (TRadioButton* button : {DBSourceRB, BandSourceRB, FixedDataRB})
        button->OnChange = TNotifyEvent(
            [this, button](TObject* sender) {
                // All three choices go to DBSourceRBClick, which empties the dataset choice, the
                // band choice and the value lists, then marks the panel modified.
                if (button->IsChecked()) DBSourceRBClick(sender);
            },
            this);
    DatasetsCB->OnChange = on(&TqorChartEditorForm::DatasetsCBClick);
    DatabandsCB->OnChange = on(&TqorChartEditorForm::DatabandsCBClick);
    for (TComboBox* list : ValuesCB)
        list->OnChange = on(&TqorChartEditorForm::DoClick);
    SortCB->OnChange = on(&TqorChartEditorForm::DoClick);
    // These edits report every keystroke, so typing alone marks the panel modified.
    TopNE->OnChangeTracking = on(&TqorChartEditorForm::DoClick);
    TopNCaptionE->OnChangeTracking = on(&TqorChartEditorForm::DoClick);
    XTypeCB->OnChange = on(&TqorChartEditorForm::DoClick);
    qorHelpOnF1(this);
}

void TqorChartEditorForm::FormCreate(TObject*) {
    SetCaption(qorGet(4100));
    qorSetTexts({{DataSourceGB, 4107},
                 {DBSourceRB, 4106},
                 {BandSourceRB, 4104},
                 {FixedDataRB, 4105},
                 {ValuesGB, 4108},
                 {OptionsGB, 4114},
                 {SortLbl, 4117},
                 {ShowTopLbl, 4115},
                 {CaptionLbl, 4116},
                 {XLbl, 4126},
                 {HintL, 4109}});
    // The entry order must stay the enum order: UpdateSeriesData casts the list index to
    // TqorSeriesSortOrder or TqorSeriesXType, and ShowSeriesData casts back.
    for (const char* key : {"chsoNone", "chsoAscending", "chsoDescending"})
        SortCB->Items()->Add(qorResources()->Get(QString::fromLatin1(key)));
    for (const char* key : {"chxtText", "chxtNumber", "chxtDate"})
        XTypeCB->Items()->Add(qorResources()->Get(QString::fromLatin1(key)));
}

// ---- the tree

TTreeViewItem* TqorChartEditorForm::Root() const {
    return ChartTree->Count() > 0 ? ChartTree->Items(0) : nullptr;
}

QString TqorChartEditorForm::ItemText(int series) const {
    const TChartSeries* s = FChart->Chart()->Series(series);
    // The series' gallery name and its own name, joined by " - ".
    return GetGallerySeriesName(s) + QStringLiteral(" - ") + s->Name();
}

int TqorChartEditorForm::IndexOf(const TqorSeriesItem* item) const {
    // A binding's collection index is its series index for as long as the form keeps the two lists
    // paired.
    return item ? item->Index() : -1;
}

void TqorChartEditorForm::PairSeriesAndBindings() {
    // Series i goes with binding i: a series without one gets a new binding, and bindings
    // beyond the series bind nothing and go.
    TqorSeriesData* bindings = FChart->SeriesData();
    const int series = FChart->Chart()->SeriesCount();
    // Example: three series and one binding add two bindings; one series and three bindings free
    // bindings 2 and then 1.
    while (bindings->Count() < series)
        bindings->Add();
    while (bindings->Count() > series)
        FreeObject(bindings->Items(bindings->Count() - 1));
}

float TqorChartEditorForm::RowBottom(int k) const {
    const auto bottom = [](const TControl* c) { return c->Position()->Y() + c->Height(); };
    // Takes the larger bottom of the row's label and list, since fitting to texts may size them
    // differently.
    return std::max(bottom(ValuesL[size_t(k)]), bottom(ValuesCB[size_t(k)]));
}

void TqorChartEditorForm::FitToDataPanel() {
    // The panel shows only with a series, and its row names follow the series' kind: fitted once
    // with the panel showing and every row named as long as any kind names one, the window holds
    // whatever series is picked, and picking one never makes it grow.
    if (!FitsTexts()) return;
    // Finds the longest of both helpers' parameter names by pixel width; the labels show it only
    // while fitting, and ShowSeriesData later sets the real names.
    const QFontMetrics metrics = ValuesL[0]->Widget()->fontMetrics();
    QString longest;
    for (const QString& names :
         {TqorStdSeriesHelper().GetParamNames(), TqorPieSeriesHelper().GetParamNames()})
        for (const QString& name : names.split(u';'))
            if (metrics.horizontalAdvance(name) > metrics.horizontalAdvance(longest)) longest = name;
    // The panel is shown so that fitting counts its controls; SetCurSeries at the end of FormShow
    // hides it again.
    SourcePanel->SetVisible(true);
    for (TLabel* label : ValuesL)
        label->SetText(longest);
    FitControlsToTexts(*this);
}

void TqorChartEditorForm::FormShow() {
    // Pairing comes first, so every series has a binding before the tree and Select refer to it by
    // index.
    PairSeriesAndBindings();
    FitToDataPanel();
    TqorTreeViewItem* root = ChartTree->AddItem(ChartTree, QStringLiteral("Root"));
    DatasetsCB->Items()->Clear();
    // The dataset list holds what GetDataSetList gives and the band list holds the names of the
    // designer's data bands; both stay empty without a report or designer.
    if (FReport) FReport->GetDataSetList(DatasetsCB->Items());
    DatabandsCB->Items()->Clear();
    if (TqorCustomDesigner* designer = Designer())
        for (TqorComponent* object : designer->Objects())
            if (ObjectAs<TqorDataBand>(object)) DatabandsCB->Items()->Add(object->Name());
    for (int i = 0; i < FChart->Chart()->SeriesCount(); ++i) {
        TqorTreeViewItem* item = ChartTree->AddItem(root, ItemText(i));
        item->SetOpenImageIndex(0);
        item->SetCloseImageIndex(0);
    }
    ChartTree->ExpandAll();
    ChartTree->SetSelected(root);
    // The chart is shown first: it goes into the inspector, and the hint replaces the panel.
    SetCurSeries(nullptr);
}

void TqorChartEditorForm::Select(int index) {
    TTreeViewItem* root = Root();
    // Expects one tree item per series under the root.
    ChartTree->SetSelected(index < 0 ? root : root->Items(index));
    SetCurSeries(index < 0 ? nullptr : FChart->SeriesData()->Items(index));
}

bool TqorChartEditorForm::StorePanel() {
    try {
        // A refused TopN raises before the binding changes and leaves FModified set, so the edits
        // stay pending for the next try.
        if (FModified) UpdateSeriesData();
        return true;
    } catch (const Exception& e) {
        qorErrorMsg(e.Message());
        // The tree goes back to the binding still shown, which keeps the edits.
        TTreeViewItem* root = Root();
        const int shown = IndexOf(FCurSeries);
        if (root) ChartTree->SetSelected(shown < 0 ? root : root->Items(shown));
        return false;
    }
}

void TqorChartEditorForm::ChartTreeClick(TObject*) {
    TTreeViewItem* selected = ChartTree->Selected();
    int k = -1;
    // k is the selected child's position under the root; the root itself, or no selection, gives
    // -1, meaning the chart.
    if (TTreeViewItem* root = Root(); selected && selected->ParentItem() == root)
        for (int i = 0; i < root->Count() && k < 0; ++i)
            if (root->Items(i) == selected) k = i;
    // The tree already shows the new selection, so a refused store moves it back in StorePanel and
    // the shown binding stays.
    if (!StorePanel()) return;
    // After a successful store FModified is clear, so SetCurSeries does not store a second time.
    SetCurSeries(k >= 0 ? FChart->SeriesData()->Items(k) : nullptr);
}

// ---- series

void TqorChartEditorForm::AddBClick(TObject*) {
    // The pending edits first: a refused TopN adds nothing.
    if (!StorePanel()) return;
    TObjectPtr<TqorChartGalleryForm> gallery(Construct<TqorChartGalleryForm>(nullptr));
    // Cancelling the gallery, or a gallery that names no series class, adds nothing.
    if (qorShowModal(*gallery) != mrOk) return;
    const TClass* seriesClass = nullptr;
    const TClass* functionClass = nullptr;
    int subIndex = 0;
    if (!gallery->GetGallery()->GetSeriesClass(seriesClass, functionClass, subIndex)) return;
    TCustomChart* chart = FChart->Chart();
    TChartSeries* series = CreateNewSeries(nullptr, chart, seriesClass, functionClass);
    // When no series is made no binding is added either, so the pairing holds.
    if (!series) return;
    FChart->SeriesData()->Add();
    // The same view rule as TqorChartView::AddSeries: a pie turns the orthogonal view, axes and
    // walls off, and any other series turns them on.
    const bool pie = ObjectAs<TPieSeries>(series) != nullptr;
    chart->View3DOptions()->Orthogonal = !pie;
    chart->AxisVisible = !pie;
    chart->View3DWalls = !pie;
    // The new series is last, so its tree item is appended under the root and then selected.
    const int index = chart->SeriesCount() - 1;
    TqorTreeViewItem* item = ChartTree->AddItem(Root(), ItemText(index));
    item->SetOpenImageIndex(0);
    item->SetCloseImageIndex(0);
    Select(index);
}

void TqorChartEditorForm::DeleteBClick(TObject*) {
    const int n = IndexOf(FCurSeries);
    if (n < 0) return;
    // The tree item is fetched while n still indexes it.
    TTreeViewItem* item = Root()->Items(n);
    FreeObject(FChart->Chart()->Series(n));
    TqorSeriesItem* binding = std::exchange(FCurSeries, nullptr);
    FreeObject(binding);
    FreeObject(item);
    // The deleted binding's unsaved edits go with it.
    FModified = false;
    ChartTree->SetFocus();
    // With FCurSeries and FModified both clear, Select(-1) stores nothing.
    Select(-1);
}

void TqorChartEditorForm::MoveSeries(int from, int to) {
    if (!StorePanel()) return;
    TCustomChart* chart = FChart->Chart();
    QList<TChartSeries*> order = chart->SeriesList();
    // A copy of the list is reordered: moving 2 to 1 turns A B C into A C B.
    order.move(from, to);
    // The chart shows its series in the order they are added.
    for (TChartSeries* series : order)
        chart->RemoveSeries(series);
    for (TChartSeries* series : order)
        chart->AddSeries(series);
    // The binding moves to the same place, keeping series i with binding i.
    FChart->SeriesData()->Items(from)->SetIndex(to);
    TTreeViewItem* root = Root();
    // Tree items stay where they are and take the texts of the series now at their places.
    for (int i = 0; i < chart->SeriesCount(); ++i)
        root->Items(i)->SetText(ItemText(i));
    Select(to);
}

void TqorChartEditorForm::UPBClick(TObject*) {
    const int n = IndexOf(FCurSeries);
    if (n > 0) MoveSeries(n, n - 1);
}

void TqorChartEditorForm::DownBClick(TObject*) {
    const int n = IndexOf(FCurSeries);
    // The last series cannot move down, and neither button acts while the chart is shown.
    if (n >= 0 && n < FChart->Chart()->SeriesCount() - 1) MoveSeries(n, n + 1);
}

void TqorChartEditorForm::OkBClick(TObject*) {
    if (FInspector) FInspector->FormDeactivate(FInspector);
    // A refused TopN keeps the window open on that binding, because OkB has no modal result of its
    // own.
    if (!StorePanel()) return;
    SetCurSeries(nullptr);
    SetModalResult(mrOk);
}
