/*
 * Builds a tree of the edited report's components and keeps the designer's selection and the
 * tree's selected node in step. `UpdateItems` empties the tree through `Lock`, then `EnumItems`
 * adds one node per component recursively, storing the component as the node's data and recording
 * the node in `FNodes`. `NodeOf` searches `FNodes`, which lets `UpdateSelection` select a
 * component's node. `FUpdating` is raised around every change the code makes to the tree itself,
 * so `TreeChange` reacts only to picks by the user. The report is kept as a handle and looked up
 * again on each use.
 */
#include "designer/qorReportTree.h"

#include "foundation/qorRes.h"
#include "platform/TryFinally.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDsgnIntf.h"

#include <utility>

namespace {

// Pairs a class's getter with the image index of its nodes.
struct TKindIcon {
    const TClass* (*Class)();
    int Icon;
};

// Tested in order; the first class the component inherits from wins.
const TKindIcon KindIcons[] = {
    {&TqorReport::StaticClass, 134},       {&TqorReportPage::StaticClass, 135},
    {&TqorDialogPage::StaticClass, 136},   {&TqorDataPage::StaticClass, 53},
    {&TqorReportTitle::StaticClass, 154},  {&TqorReportSummary::StaticClass, 155},
    {&TqorPageHeader::StaticClass, 156},   {&TqorPageFooter::StaticClass, 157},
    {&TqorColumnHeader::StaticClass, 158}, {&TqorColumnFooter::StaticClass, 159},
    {&TqorHeader::StaticClass, 160},       {&TqorFooter::StaticClass, 161},
    {&TqorDataBand::StaticClass, 162},     {&TqorGroupHeader::StaticClass, 163},
    {&TqorGroupFooter::StaticClass, 164},  {&TqorChild::StaticClass, 165},
    {&TqorOverlay::StaticClass, 166},
};

} // namespace

void TqorReportTreeForm::DeclareClass(TDeclare& c) {
    c.Name("TqorReportTreeForm");
}

TqorReportTreeForm::TqorReportTreeForm(TComponent* owner)
    : TPublished(owner), Tree(Construct<TqorTreeView>(this)) {
    SetFitsTexts(true);
    SetBorderStyle(bsSizeToolWin);
    SetBounds(0, 0, 200, 300);
    Tree->SetName(QStringLiteral("ReportTree"));
    Tree->SetParent(this);
    Tree->SetAlign(alClient);
    Tree->SetImages(qorResources()->Images());
    Tree->SetIconWidth(qorResources()->ImgWidth());
    Tree->SetIconHeight(qorResources()->ImgHeight());
    Tree->OnChange = TNotifyEvent(this, &TqorReportTreeForm::TreeChange);
    // The tree is rebuilt each time the form is shown.
    OnShow = TNotifyEvent([this](TObject*) { UpdateItems(); }, this);
    // Runs last, after the tree exists, and takes the report from the designer when the owner is
    // one.
    FormCreate(this);
}

TqorReportTreeForm::~TqorReportTreeForm() = default;

void TqorReportTreeForm::FormCreate(TObject*) {
    if (TqorCustomDesigner* designer = Designer()) SetReport(designer->Report);
    SetCaption(qorGet(2200));
}

TqorCustomDesigner* TqorReportTreeForm::Designer() const {
    return ObjectAs<TqorCustomDesigner>(Owner());
}

TqorReport* TqorReportTreeForm::Report() const {
    // Looked up on each call; `UpdateItems` skips the rebuild when this gives nullptr.
    return ObjectFromHandle<TqorReport>(FReportHandle);
}

void TqorReportTreeForm::SetReport(TqorReport* report) {
    FReportHandle = HandleOf(report);
}

int TqorReportTreeForm::IconOf(const TqorComponent* component) {
    // The fixed table first, in order, then the registered object classes by exact class; -1 when
    // neither matches.
    for (const TKindIcon& kind : KindIcons)
        if (component->InheritsFrom(kind.Class())) return kind.Icon;
    const TqorObjectCollection* objects = qorObjects();
    for (int i = 0; i < objects->Count(); ++i)
        if (objects->Items(i)->ClassRef == component->ClassType()) return objects->Items(i)->ButtonImageIndex;
    return -1;
}

void TqorReportTreeForm::Lock() {
    // `FNodes` is emptied before the tree is cleared, so `NodeOf` never returns a cleared node.
    FNodes.clear();
    const bool wasUpdating = std::exchange(FUpdating, true);
    // The earlier `FUpdating` value is restored even if `Clear` throws, and changes made while
    // clearing never reach `TreeChange`.
    TryFinally([&] { Tree->Clear(); }, [&] { FUpdating = wasUpdating; });
}

void TqorReportTreeForm::UpdateItems() {
    Lock();
    if (TqorReport* report = Report()) EnumItems(report, Tree);
    Tree->ExpandAll();
    UpdateSelection();
}

void TqorReportTreeForm::EnumItems(TqorComponent* component, TFmxObject* parent) {
    TqorTreeViewItem* node =
        Tree->AddItem(parent, ObjectAs<TqorReport>(component) ? QStringLiteral("Report") : component->Name());
    const int icon = IconOf(component);
    node->SetOpenImageIndex(icon);
    node->SetCloseImageIndex(icon);
    node->SetData(component);
    FNodes.push_back(node);
    // A data page shows only its data components.
    const bool dataPage = ObjectAs<TqorDataPage>(component) != nullptr;
    for (TqorComponent* child : component->Objects())
        if (!dataPage || ObjectAs<TqorDialogComponent>(child)) EnumItems(child, node);
}

TqorTreeViewItem* TqorReportTreeForm::NodeOf(const TqorComponent* component) const {
    if (!component) return nullptr;
    for (TqorTreeViewItem* node : FNodes)
        if (node->Data() == component) return node;
    return nullptr;
}

void TqorReportTreeForm::UpdateSelection() {
    TqorCustomDesigner* designer = Designer();
    if (!designer || designer->SelectedObjects().isEmpty()) return;
    // Only the first selected object gets its node selected.
    TqorTreeViewItem* node = NodeOf(designer->SelectedObjects().first());
    if (!node) return;
    const bool wasUpdating = std::exchange(FUpdating, true);
    // Selecting by code must not echo back as a user pick, hence the raised flag.
    TryFinally([&] { Tree->SetSelected(node); }, [&] { FUpdating = wasUpdating; });
}

void TqorReportTreeForm::TreeChange(TObject*) {
    if (FUpdating) return;
    TTreeViewItem* selected = Tree->Selected();
    auto* node = ObjectAs<TqorTreeViewItem>(selected);
    auto* component = node ? ObjectAs<TqorComponent>(node->Data()) : nullptr;
    TqorCustomDesigner* designer = Designer();
    // Nodes whose data is not a component, or a missing designer, change nothing.
    if (!component || !designer) return;
    // The picked component becomes the designer's only selected object.
    designer->SelectedObjects().clear();
    designer->SelectedObjects().append(component);
    OnSelectionChanged(this);
}
