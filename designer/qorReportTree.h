#pragma once
// The designer's report tree: the edited report's components (the report, its pages, their
// bands and objects) as a tree with an icon per kind, kept in step with the designer's
// selection both ways.
//
// The designer window creates it with itself as owner, binds `OnSelectionChanged`, moves
// `ReportTree` into one of its panels (the form stays hidden), and calls `UpdateItems` after
// every structural change and `UpdateSelection` after every change of its selection. Picking
// a node makes its component the designer's only selected object and fires
// `OnSelectionChanged` with the form as sender; `UpdateSelection` never fires it.
//
//     auto* tree = Construct<TqorReportTreeForm>(designer);
//     tree->OnSelectionChanged = TNotifyEvent(designer, &Designer::SelectionChanged);
//     tree->UpdateItems();
//
// Nodes refer to their components through the live-object registry, so a node of a deleted
// component stands for nothing until the next rebuild; `Lock` empties the tree while the
// designer reloads.
#include "foundation/qorFMX_controls.h"
#include "platform/Forms.h"

#include <vector>

class TqorComponent;
class TqorCustomDesigner;
class TqorReport;

class TqorReportTreeForm : public TPublished<TqorReportTreeForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorReportTreeForm(TComponent* owner = nullptr);
    ~TqorReportTreeForm() override;

    TqorReport* Report() const;
    void SetReport(TqorReport* report);
    TqorTreeView* ReportTree() const { return Tree; }

    // Rebuilds the tree from the report and selects the designer's first selected object.
    void UpdateItems();
    // Selects the node of the designer's first selected object, without OnSelectionChanged.
    void UpdateSelection();
    // Empties the tree (the designer is locked or reloading).
    void Lock();
    void SetColor(TAlphaColor) { UpdateItems(); }

    // The designer (the owner), or nullptr.
    TqorCustomDesigner* Designer() const;
    // The node of the component, or nullptr.
    TqorTreeViewItem* NodeOf(const TqorComponent* component) const;
    // The icon of a component's node (-1: none).
    static int IconOf(const TqorComponent* component);

    TqorTreeView* Tree;
    // After the user picked a node; the sender is the form.
    TNotifyEvent OnSelectionChanged;

    void FormCreate(TObject* sender);
    void TreeChange(TObject* sender);

private:
    void EnumItems(TqorComponent* component, TFmxObject* parent);

    int FReportHandle = 0;
    // The nodes in tree order; each node's Data is its component.
    std::vector<TqorTreeViewItem*> FNodes;
    bool FUpdating = false;
};
