// The data tree form: its controls, layout and tabs, the Data and Variables trees and the
// texts they insert. The Functions and Classes trees are in qorDataTree_script.cpp.
#include "designer/qorDataTree.h"

#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_dataset.h"
#include "script/vuk_xml.h"

#include <QWidget>

namespace {

// Icons of the button picture.
constexpr int IconDataSet = 72;
// GetFieldName tells a field node from a childless dataset node by this icon, since both kinds of
// node carry the dataset as their data.
constexpr int IconField = 54;
constexpr int IconFolder = 66;
constexpr int IconVariable = 80;

// Listed under the system folder of the Variables tree in this order; picking one inserts its name
// in angle brackets, so "Page#" gives <Page#>.
const char16_t* const SystemVariables[] = {u"Date",        u"Time", u"Page",  u"Page#",    u"TotalPages",
                                           u"TotalPages#", u"Line", u"Line#", u"CopyName#"};

// The collapsed dataset nodes of the last data tree a designer freed, each name followed by ",".
QString& CollapsedDataSets() {
    // A function-local static shared by every form in the process. Only a designer-owned form
    // writes it, in BeforeDestruction, and only the first fill of a new form reads it
    // (FFirstTime).
    static QString names;
    return names;
}

// The form is passed as the owner of each control. The name is set before the parent.
template <class T>
T* MakeControl(TqorDataTreeForm* form, TFmxObject* parent, const char16_t* name) {
    T* control = Construct<T>(form);
    control->SetName(QString::fromUtf16(name));
    control->SetParent(parent);
    return control;
}

// The same icon is used open and closed. In the Data tree `data` is the dataset, both on dataset
// nodes and on field nodes.
TqorTreeViewItem* AddNode(TqorTreeView* tree, TFmxObject* root, const QString& text, int icon,
                          TObject* data = nullptr) {
    TqorTreeViewItem* item = tree->AddItem(root, text);
    item->SetOpenImageIndex(icon);
    item->SetCloseImageIndex(icon);
    item->SetData(data);
    return item;
}

// A fresh string list; sorted ones keep their items in alphabetical order.
TObjectPtr<TStringList> MakeList(bool sorted) {
    // The caller picks sorting before the list is filled, so items come back in alphabetical order
    // or in the order they were added.
    TObjectPtr<TStringList> list(Construct<TStringList>());
    list->SetSorted(sorted);
    return list;
}

// The top-level item of the tree that holds `item`.
int TopLevelIndex(const TTreeView* tree, TTreeViewItem* item) {
    // Walks up to the root of the item, then searches the top level linearly. Both a null item and
    // a root that is not found give 0, so a caller cannot tell "nothing picked" from "first item".
    if (!item) return 0;
    while (item->ParentItem())
        item = item->ParentItem();
    for (int i = 0; i < tree->Count(); ++i)
        if (tree->Items(i) == item) return i;
    return 0;
}

} // namespace

void TqorDataTreeForm::DeclareClass(TDeclare& c) {
    c.Name("TqorDataTreeForm");
}

// FOwnedByDesigner is decided once, from the owner's type, and BeforeDestruction relies on it.
TqorDataTreeForm::TqorDataTreeForm(TComponent* owner)
    : TPublished(owner), FXML(std::make_unique<TvukXMLDocument>()),
      FOwnedByDesigner(ObjectAs<TqorCustomDesigner>(owner) != nullptr) {
    SetFitsTexts(true);
    SetBorderStyle(bsNone);
    SetBounds(0, 0, 240, 420);
    MainDataPanel = MakeControl<TPanel>(this, this, u"MainDataPanel");
    MainDataPanel->SetAlign(alClient);
    ClassesPn = MakeControl<TPanel>(this, MainDataPanel, u"ClassesPn");
    DataPn = MakeControl<TPanel>(this, MainDataPanel, u"DataPn");
    CBPanel = MakeControl<TPanel>(this, DataPn, u"CBPanel");
    // 66 leaves room for the three check boxes UpdateSize stacks at 21-pixel steps: the last one
    // spans 44 to 63.
    CBPanel->SetHeight(66);
    CBPanel->SetAlign(alBottom);
    CBPanel->SetVisible(false);
    InsFieldCB = MakeControl<TCheckBox>(this, CBPanel, u"InsFieldCB");
    // The panel starts hidden: a dropped field must still make its text object.
    InsFieldCB->SetIsChecked(true);
    InsCaptionCB = MakeControl<TCheckBox>(this, CBPanel, u"InsCaptionCB");
    SortCB = MakeControl<TCheckBox>(this, CBPanel, u"SortCB");
    // The hint box that FillDataTree shows in place of the tree when the report has no datasets.
    NoDataPn = MakeControl<TScrollBox>(this, DataPn, u"NoDataPn");
    NoDataL = MakeControl<TLabel>(this, NoDataPn, u"NoDataL");
    NoDataL->SetAlign(alClient);
    FunctionsPn = MakeControl<TPanel>(this, MainDataPanel, u"FunctionsPn");
    // The description sits at the very bottom, the splitter above it.
    HintPanel = MakeControl<TScrollBox>(this, FunctionsPn, u"HintPanel");
    HintPanel->SetHeight(96);
    HintPanel->SetAlign(alBottom);
    Splitter1 = MakeControl<TSplitter>(this, FunctionsPn, u"Splitter1");
    // Aligned first: a splitter starts on the left, where its height is not its own.
    Splitter1->SetAlign(alBottom);
    Splitter1->SetHeight(4);
    FunctionNameL = MakeControl<TLabel>(this, HintPanel, u"FunctionNameL");
    FunctionNameL->SetAlign(alTop);
    FunctionNameL->Font()->SetStyle(FunctionNameL->Font()->Style() + TFontStyles{fsBold});
    FunctionDescL = MakeControl<TLabel>(this, HintPanel, u"FunctionDescL");
    FunctionDescL->SetAlign(alClient);
    VariablesPn = MakeControl<TPanel>(this, MainDataPanel, u"VariablesPn");

    // Every tree forwards its double click through DataTreeDblClick to MainDataPanel->OnDblClick,
    // so the embedder sets one handler for all four.
    DataTree = MakeTree(DataPn, u"DataTree");
    VariablesTree = MakeTree(VariablesPn, u"VariablesTree");
    FunctionsTree = MakeTree(FunctionsPn, u"FunctionsTree");
    ClassesTree = MakeTree(ClassesPn, u"ClassesTree");
    FunctionsTree->OnChange = TNotifyEvent(this, &TqorDataTreeForm::FunctionsTreeChange);
    NoDataL->OnDblClick = TNotifyEvent(this, &TqorDataTreeForm::DataTreeDblClick);
    SortCB->OnChange = TNotifyEvent(this, &TqorDataTreeForm::SortCBClick);

    FTabs = MakeControl<TTabControl>(this, MainDataPanel, u"FTabs");
    // UpdateSize gives the tab control only the strip of its tab row; the pages are the panels
    // placed below it.
    FTabs->SendToBack();
    // Tab i shows panel i of ShowTab.
    for (const int caption : {2101, 2102, 2103, 2106}) {
        auto* tab = Construct<TTabItem>(this);
        tab->SetText(qorGet(caption));
        tab->SetParent(FTabs);
    }
    FTabs->OnChange = TNotifyEvent(this, &TqorDataTreeForm::TabsChange);

    SetCaption(qorGet(2100));
    InsFieldCB->SetText(qorGet(2104));
    InsCaptionCB->SetText(qorGet(2105));
    SortCB->SetText(qorGet(6004));
    OnResize = TNotifyEvent(this, &TqorDataTreeForm::FormResize);
    // The designer docks the panel elsewhere; its own size drives the layout then.
    MainDataPanel->OnResize = TNotifyEvent(this, &TqorDataTreeForm::FormResize);
    // Tab 0 does not fill anything here; the Data tree stays empty until UpdateItems runs.
    ShowTab(0);
    UpdateSize();
}

TqorDataTreeForm::~TqorDataTreeForm() = default;

void TqorDataTreeForm::BeforeDestruction() {
    // Set first, so that FunctionsTreeChange does nothing while the controls are being torn down.
    FUpdating = true;
    // Only a designer-owned form hands its collapsed dataset nodes to the next data tree.
    // Editor-made trees have no owner, so they never overwrite the stored names.
    if (FOwnedByDesigner) CollapsedDataSets() = GetCollapsedNodes();
    inherited::BeforeDestruction();
}

TqorTreeView* TqorDataTreeForm::MakeTree(TPanel* panel, const char16_t* name) {
    auto* tree = MakeControl<TqorTreeView>(this, panel, name);
    tree->SetAlign(alClient);
    tree->SetAllowDrag(true);
    tree->SetImages(qorResources()->Images());
    tree->SetIconWidth(qorResources()->ImgWidth());
    tree->SetIconHeight(qorResources()->ImgHeight());
    tree->OnDblClick = TNotifyEvent(this, &TqorDataTreeForm::DataTreeDblClick);
    return tree;
}

TqorReport* TqorDataTreeForm::Report() const {
    // The handle is resolved on every call, so a freed report gives nullptr instead of a dangling
    // pointer.
    return ObjectFromHandle<TqorReport>(FReportHandle);
}

void TqorDataTreeForm::SetReport(TqorReport* report) {
    FReportHandle = HandleOf(report);
}

void TqorDataTreeForm::UpdateItems() {
    // Functions and Classes are not filled here; ShowTab builds them when their tab is shown.
    // Clearing FFirstTime makes later fills keep this tree's own collapsed nodes.
    FillDataTree();
    FillVariablesTree();
    FFirstTime = false;
}

void TqorDataTreeForm::Lock() {
    // The maps are keyed by tree items. They are emptied before the trees free those items, so no
    // stale key is left behind.
    FFunctionItems.clear();
    FClassItems.clear();
    for (TqorTreeView* tree : {DataTree, VariablesTree, FunctionsTree, ClassesTree})
        tree->Clear();
}

// ---- Data

QString TqorDataTreeForm::GetCollapsedNodes() const {
    // Only the second level is read: the dataset nodes under the Data root. With Orders and
    // Customers collapsed the result is "Orders,Customers,".
    QString names;
    for (int i = 0; i < DataTree->Count(); ++i) {
        TTreeViewItem* root = DataTree->Items(i);
        for (int j = 0; j < root->Count(); ++j)
            if (!root->Items(j)->IsExpanded()) names += root->Items(j)->Text() + u',';
    }
    return names;
}

void TqorDataTreeForm::FillDataTree() {
    TqorReport* report = Report();
    TObjectPtr<TStringList> dataSets = MakeList(SortCB->IsChecked());
    // Without a report the list stays empty, and the tree gives way to the no-data hint.
    if (report) report->GetDataSetList(dataSets.get());
    // Whole names: "Orders," must not collapse "MyOrders".
    const QStringList collapsed = (FFirstTime ? CollapsedDataSets() : GetCollapsedNodes()).split(u',');

    DataTree->Clear();
    // Without datasets the hint stands in the tree's place.
    DataTree->SetVisible(dataSets->Count() != 0);
    if (dataSets->Count() == 0) {
        NoDataPn->BringToFront();
        NoDataPn->SetVisible(true);
        NoDataL->SetText(qorResources()->Get(QStringLiteral("dtNoData")) + QStringLiteral("\n\n") +
                         qorResources()->Get(QStringLiteral("dtNoData1")));
        return;
    }
    NoDataPn->SetVisible(false);
    TqorTreeViewItem* root =
        AddNode(DataTree, DataTree, qorResources()->Get(QStringLiteral("dtData")), IconDataSet);
    for (int i = 0; i < dataSets->Count(); ++i) {
        // Entries that are not datasets are skipped.
        auto* dataSet = ObjectAs<TqorDataSet>(dataSets->Objects(i));
        if (!dataSet) continue;
        // The node shows the report's alias for the dataset, and GetFieldName inserts that same
        // alias.
        TqorTreeViewItem* node = AddNode(DataTree, root, report->GetAlias(dataSet), IconDataSet, dataSet);
        TObjectPtr<TStringList> fields = MakeList(SortCB->IsChecked());
        try {
            dataSet->GetFieldList(fields.get());
        } catch (const Exception&) {
            // A dataset that cannot list its fields shows none.
            fields->Clear();
        }
        for (int j = 0; j < fields->Count(); ++j)
            AddNode(DataTree, node, fields->Strings(j), IconField, dataSet);
        // A dataset node stays expanded unless its alias is among the collapsed names.
        node->SetIsExpanded(!collapsed.contains(node->Text()));
    }
    root->SetIsExpanded(true);
}

void TqorDataTreeForm::SortCBClick(TObject*) {
    // Re-filling under the new sort order keeps the collapsed nodes, because FillDataTree reads
    // them before clearing.
    FillDataTree();
}

// ---- Variables

void TqorDataTreeForm::FillVariablesTree() {
    VariablesTree->Clear();
    TqorTreeViewItem* root =
        AddNode(VariablesTree, VariablesTree, qorResources()->Get(QStringLiteral("dtVar")), IconFolder);
    // Variable names are listed unsorted, in the order the report gives them.
    const auto addVariables = [this](TFmxObject* parent, const QString& category, TqorVariables* variables) {
        TObjectPtr<TStringList> names = MakeList(false);
        variables->GetVariablesList(category, names.get());
        for (int i = 0; i < names->Count(); ++i)
            AddNode(VariablesTree, parent, names->Strings(i), IconVariable);
    };
    if (TqorReport* report = Report()) {
        TObjectPtr<TStringList> categories = MakeList(false);
        report->Variables()->GetCategoriesList(categories.get());
        for (int i = 0; i < categories->Count(); ++i)
            addVariables(AddNode(VariablesTree, root, categories->Strings(i), IconFolder),
                         categories->Strings(i), report->Variables());
        // A report without categories puts its variables straight under the root, queried with an
        // empty category.
        if (categories->Count() == 0) addVariables(root, QString(), report->Variables());
    }
    // The system folder is always added, even when no report is set.
    TqorTreeViewItem* system =
        AddNode(VariablesTree, root, qorResources()->Get(QStringLiteral("dtSysVar")), IconFolder);
    for (const char16_t* name : SystemVariables)
        AddNode(VariablesTree, system, QString::fromUtf16(name), IconVariable);
    VariablesTree->ExpandAll();
}

// ---- Tabs, layout, picks

void TqorDataTreeForm::ShowTab(int index) {
    // Indexes 0 to 3 map to Data, Variables, Functions and Classes.
    if (index < 0 || index > 3) return;
    FTabs->SetTabIndex(index);
    const TPanel* panels[] = {DataPn, VariablesPn, FunctionsPn, ClassesPn};
    // Exactly one of the four panels is visible afterwards.
    for (TPanel* panel : {DataPn, VariablesPn, FunctionsPn, ClassesPn})
        panel->SetVisible(panel == panels[index]);
    // The Functions and Classes trees are rebuilt every time their tab is shown; only the XML
    // contents behind them are cached.
    if (index == 2) FillFunctionsTree();
    if (index == 3) FillClassesTree();
}

void TqorDataTreeForm::TabsChange(TObject*) {
    ShowTab(FTabs->TabIndex());
}

int TqorDataTreeForm::GetActivePage() const {
    return FTabs->TabIndex();
}

bool TqorDataTreeForm::IsDataField() const {
    return GetActivePage() == 0;
}

TqorTreeView* TqorDataTreeForm::ActiveTree() const {
    switch (GetActivePage()) {
    case 0:
        return DataTree;
    case 1:
        return VariablesTree;
    case 2:
        return FunctionsTree;
    case 3:
        return ClassesTree;
    default:
        return nullptr;
    }
}

QString TqorDataTreeForm::GetFieldName() const {
    TqorTreeView* tree = ActiveTree();
    auto* item = tree ? ObjectAs<TqorTreeViewItem>(tree->Selected()) : nullptr;
    // Nothing is inserted with no active tree, no selection, or a selected node that has children,
    // such as a folder, the Data root or a dataset with fields.
    if (!item || item->Count() > 0) return QString();
    switch (GetActivePage()) {
    case 0: {
        // Only field nodes insert: a dataset without fields is a childless node too.
        auto* dataSet = ObjectAs<TqorDataSet>(item->Data());
        TqorReport* report = Report();
        if (item->OpenImageIndex() != IconField || !dataSet || !report) return QString();
        // Alias Customers and field Company give <Customers."Company">.
        return u'<' + report->GetAlias(dataSet) + QStringLiteral(".\"") + item->Text() +
               QStringLiteral("\">");
    }
    case 1:
        // An empty category is childless too, and inserts nothing.
        return item->OpenImageIndex() == IconVariable ? u'<' + item->Text() + u'>' : QString();
    case 2:
        // Only function leaves are in FFunctionItems; category folders and the Classes tab
        // (default) insert nothing.
        return FFunctionItems.count(item) ? qorFunctionInsertText(item->Text()) : QString();
    default:
        return QString();
    }
}

QPoint TqorDataTreeForm::GetLastPosition() const {
    TqorTreeView* tree = ActiveTree();
    // x is the tab; y is the top-level index of the selection, 0 when nothing is selected.
    return QPoint(GetActivePage(), tree ? TopLevelIndex(tree, tree->Selected()) : 0);
}

void TqorDataTreeForm::SetLastPosition(QPoint position) {
    // ShowTab ignores an out-of-range tab, so the tree used next is whichever tab is already
    // active.
    ShowTab(position.x());
    TqorTreeView* tree = ActiveTree();
    // The y value is bounds-checked against the tree's top-level count before it selects anything.
    if (tree && position.y() >= 0 && position.y() < tree->Count())
        tree->SetSelected(tree->Items(position.y()));
}

void TqorDataTreeForm::UpdateSelection() {
    if (IsDataField()) DataTree->SetSelected(nullptr);
}

bool TqorDataTreeForm::IsDragSource(const TObject* source) const {
    const TTreeView* tree = nullptr;
    // A dragged item is resolved to its tree; otherwise the source itself may be one of the trees.
    if (auto* item = ObjectAs<TTreeViewItem>(const_cast<TObject*>(source)))
        tree = item->TreeView();
    else
        tree = ObjectAs<TTreeView>(const_cast<TObject*>(source));
    return tree &&
           (tree == DataTree || tree == VariablesTree || tree == FunctionsTree || tree == ClassesTree);
}

void TqorDataTreeForm::DataTreeDblClick(TObject* sender) {
    MainDataPanel->OnDblClick(sender);
}

void TqorDataTreeForm::FormResize(TObject*) {
    UpdateSize();
}

void TqorDataTreeForm::FitFunctionName() {
    // The signature wraps; the label grows to show all of it.
    const int height = FunctionNameL->Widget()->heightForWidth(std::max(int(HintPanel->Width()), 1));
    FunctionNameL->SetHeight(float(std::max(height, 17)));
}

void TqorDataTreeForm::UpdateSize() {
    // Sizes come from MainDataPanel, not the form, because the panel is what the host embeds.
    const float width = MainDataPanel->Width();
    const float height = MainDataPanel->Height();
    // Below what the host puts on top of the panel (the designer's title strip), the row of
    // tabs, then the page of the tab shown.
    float top = 0;
    for (TFmxObject* child : MainDataPanel->ChildList())
        if (auto* strip = ObjectAs<TControl>(child); strip && strip->Visible() && strip->Align() == alMostTop)
            top = std::max(top, strip->Position()->Y() + strip->Height());
    FTabs->SetBounds(0, top, width, FTabs->TabHeight());
    top += FTabs->Height();
    for (TPanel* panel : {DataPn, VariablesPn, FunctionsPn, ClassesPn})
        panel->SetBounds(0, top, width, std::max(height - top, 0.0f));
    // The no-data hint is inset 10 pixels on each side, 20 from the top, and is 140 high.
    NoDataPn->SetBounds(10, 20, std::max(DataPn->Width() - 20, 0.0f), 140);
    CBPanel->SetWidth(DataPn->Width());
    TCheckBox* const boxes[] = {InsFieldCB, InsCaptionCB, SortCB};
    for (int i = 0; i < 3; ++i)
        boxes[i]->SetBounds(4, 2 + 21 * i, std::max(DataPn->Width() - 8, 0.0f), 19);
    // Run last, because the hint panel's width may have just changed.
    FitFunctionName();
}
