#pragma once
// The tree view. Its items are objects of the control tree: a top-level item is a child of the
// tree, a nested item a child of another item, so items are added, moved and freed like any
// control (SetParent, AddObject, Free). The tree shows them through a Qt tree widget.
//
// Each item draws itself (`Paint`) into its row: the expand button of its level on the left
// (drawn by the tree), then its text. The parts of the item's look ("button", "text") are set
// up by `ApplyStyle` before the item is first painted, and a derived item may adjust them
// there. A hidden item keeps its row, which stays empty (it is not painted).
//
// Every change of the selection, by code or by the user, goes through `SetSelected`, so a
// derived tree sees it before it happens.
//
// Items wider than the tree scroll sideways; an item whose text the tree's edges cut shows it
// whole in a tool tip.
#include "platform/Controls.h"

#include <array>

class QMimeData;
class QTreeWidgetItem;
class TTreeView;

enum class TDragOperation { None, Move, Copy, Link };
// What a Qt drag carries: the dragged tree item (nullptr for drags from elsewhere).
TDragObject DragObjectOf(const QMimeData* data);

// A part of an item's look, placed along its row (item coordinates).
struct TTreeItemStylePart {
    enum TKind { Button, Text };
    TKind Kind = Button;
    float Left = 0;
    // 0: up to the end of the row.
    float Width = 0;
    // Text: the space left free before the text.
    float PaddingLeft = 0;
};

class TTreeViewItem : public TPublished<TTreeViewItem, TFmxObject> {
public:
    explicit TTreeViewItem(TComponent* owner = nullptr);
    ~TTreeViewItem() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;

    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    bool IsExpanded() const { return FExpanded; }
    void SetIsExpanded(bool expanded);
    bool IsSelected() const;
    void SetIsSelected(bool selected);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);

    // The items below this one.
    int Count() const;
    // EListError "List index out of bounds (%d)" outside 0 .. Count - 1.
    TTreeViewItem* Items(int index) const;
    TTreeViewItem* ParentItem() const { return ObjectAs<TTreeViewItem>(Parent()); }
    // The tree the item is in, or nullptr.
    TTreeView* TreeView() const;
    // The item's row in the tree's coordinates; empty while the row is not shown.
    TRectF BoundsRect() const;
    TRectF LocalRect() const;

    // Sets the look up for the item's tree, once (again after a move to another tree).
    void ApplyStyleLookup();
    // Draws the item in its own coordinates: (0, 0) is the top left of its row.
    virtual void Paint(TCanvas& canvas);
    // Where the item's text begins in its row (0 until the look is set up).
    float TextStart();

    // The tree's handle of the item.
    QTreeWidgetItem* Node() const { return FNode.get(); }
    static TTreeViewItem* ItemOfNode(const QTreeWidgetItem* node);

protected:
    // Sets the parts of the look up; derived items adjust them after calling it.
    virtual void ApplyStyle();
    // The part of that name ("button", "text") once the style is applied, else nullptr.
    TTreeItemStylePart* FindStyleResource(const QString& name);

    void ParentChanged() override;
    void ChildrenChanged() override;

private:
    friend class TTreeView;
    struct TNodeDeleter {
        void operator()(QTreeWidgetItem* node) const;
    };

    QString FText;
    bool FExpanded = false;
    bool FVisible = true;
    std::unique_ptr<QTreeWidgetItem, TNodeDeleter> FNode;
    std::array<TTreeItemStylePart, 2> FStyleParts;
    int FStyledFor = 0; // the handle of the tree the look was set up for
};

class TTreeView : public TPublished<TTreeView, TStyledControl> {
public:
    explicit TTreeView(TComponent* owner = nullptr);
    ~TTreeView() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;

    // The top-level items.
    int Count() const;
    // EListError "List index out of bounds (%d)" outside 0 .. Count - 1.
    TTreeViewItem* Items(int index) const;
    // The item whose row lies at the point (tree coordinates), or nullptr.
    TTreeViewItem* ItemByPoint(float x, float y) const;
    // Frees every item.
    void Clear();
    void ExpandAll();
    void CollapseAll();

    TTreeViewItem* Selected() const;
    // Selects the item (nullptr: none); nothing happens for an item of another tree.
    virtual void SetSelected(TTreeViewItem* item);

    // Items may be dragged onto other items.
    bool AllowDrag() const { return FAllowDrag; }
    void SetAllowDrag(bool allow);
    // A drag over the point (tree coordinates): sets the operation a drop would do.
    virtual void DragOver(const TDragObject& data, TPointF point, TDragOperation& operation);
    // A drop at the point: an item of the tree moves below the item there (to the top level
    // when there is none).
    virtual void DragDrop(const TDragObject& data, TPointF point);

    // The width of one level of indentation (the expand button's cell).
    float Indent() const;
    // Redraws the rows.
    void RepaintItems();
    // The tree's handle of its top level (the parent of the top-level items' nodes).
    QTreeWidgetItem* RootNode() const;

    // After the selection changed.
    TNotifyEvent OnChange;

protected:
    void ChildrenChanged() override;

private:
    class TTreeWidget;
    class TItemDelegate;
    TTreeWidget* Tree() const;
    void NodeExpanded(QTreeWidgetItem* node, bool expanded);
    // The item a drag carries and the item it would land under, when it may land there.
    bool DropTarget(const TDragObject& data, TPointF point, TTreeViewItem*& source,
                    TTreeViewItem*& target) const;

    bool FAllowDrag = false;
};
