/*
 * Mirrors a tree of TTreeViewItem objects in a QTreeWidget: each item owns one TNode row that
 * points back at it, and the row's place follows the item's parent and its order among its
 * siblings (ParentChanged, ChildrenChanged, SyncNodeOrder). Qt-side subclasses route user actions
 * back to the control: selections go through TTreeView::SetSelected, drags carry the selected
 * item's handle as MIME data and drops call DragOver and DragDrop, and the delegate paints each
 * row by calling its item's Paint on the control's canvas. Items keep their own expanded flag,
 * because Qt loses it when a row leaves the tree, and show it again when the row comes back. Count
 * and Items read the rows, so they list only items whose rows hang under the tree or item.
 */
#include "platform/ControlsTree.h"

#include "platform/ControlsEvents.h"
#include "platform/Exceptions.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// Minimum row height in pixels; the delegate raises smaller size hints to it.
constexpr float DefaultItemHeight = 19;
// MIME format of drag data holding a tree item's handle as decimal text.
const char* const ItemMimeType = "application/x-qor-treeviewitem";

// Being noreturn, it can stand as the out-of-range branch with no return value after it.
[[noreturn]] void IndexError(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// A row of the Qt tree, pointing back at its item.
class TNode : public QTreeWidgetItem {
public:
    // A type of its own lets ItemOfNode tell these rows from other QTreeWidgetItems before
    // casting.
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;
    explicit TNode(TTreeViewItem* item) : QTreeWidgetItem(NodeType), Item(item) {}
    TTreeViewItem* const Item;
};

// The node the items below `parent` hang from: an item's own node, the tree's top level, or
// none for other parents.
QTreeWidgetItem* ContainerNode(TFmxObject* parent) {
    if (auto* item = ObjectAs<TTreeViewItem>(parent)) return item->Node();
    if (auto* tree = ObjectAs<TTreeView>(parent)) return tree->RootNode();
    return nullptr;
}

void TakeNode(QTreeWidgetItem* node) {
    // Top-level rows have no parent() but hang from the invisible root, so they are taken from
    // there; a row in no tree and with no parent is left alone.
    QTreeWidgetItem* container = node->parent();
    if (!container && node->treeWidget()) container = node->treeWidget()->invisibleRootItem();
    if (container) container->removeChild(node);
}

// Qt forgets the expanded state of rows taken out of the tree: the items keep it.
void ShowExpansion(const TTreeViewItem* item) {
    // A row outside any tree cannot be expanded, and neither can rows below it, so the recursion
    // stops here.
    if (!item->Node()->treeWidget()) return;
    item->Node()->setExpanded(item->IsExpanded());
    // The whole subtree is restored, because Qt loses the state of every row below too.
    for (int i = 0; i < item->Count(); ++i)
        ShowExpansion(item->Items(i));
}

// Expands or collapses the item and every item below it.
void ExpandTree(TTreeViewItem* item, bool expanded) {
    // SetIsExpanded sets both the item's flag and its row, parent before children.
    item->SetIsExpanded(expanded);
    for (int i = 0; i < item->Count(); ++i)
        ExpandTree(item->Items(i), expanded);
}

// Puts the nodes of the items below `parent` in the order of the items.
void SyncNodeOrder(const TFmxObject* parent, QTreeWidgetItem* container) {
    // No container means the parent is neither an item nor a tree, so its items have no rows to
    // order.
    if (!container) return;
    int row = 0;
    // Example: children A, B, C with rows B, A, C: at row 0 A is expected and B found, so A is
    // moved to row 0; B and C then match rows 1 and 2.
    for (TFmxObject* child : parent->ChildList()) {
        auto* item = ObjectAs<TTreeViewItem>(child);
        if (!item) continue;
        if (container->child(row) != item->Node()) {
            TakeNode(item->Node());
            container->insertChild(row, item->Node());
            // Reinsertion loses the expanded state of the moved rows, so it is shown again.
            ShowExpansion(item);
        }
        ++row;
    }
}

} // namespace

// Reads back the handle that startDrag stored; no data, or data without the format, gives a drag
// object with no source.
TDragObject DragObjectOf(const QMimeData* data) {
    return TDragObject(
        data && data->hasFormat(ItemMimeType) ? ObjectFromHandle(data->data(ItemMimeType).toInt()) : nullptr);
}

// --- The Qt side ---------------------------------------------------------------------------

class TTreeView::TTreeWidget : public QTreeWidget {
public:
    explicit TTreeWidget(TTreeView* control) : FControl(control) {}
    // Cuts the link to the control so Qt callbacks during teardown do not reach it; every override
    // checks FControl first.
    void Orphan() { FControl = nullptr; }
    TTreeView* Control() const { return FControl; }
    using QTreeWidget::indexFromItem;
    using QTreeWidget::itemFromIndex;

protected:
    // The column holds the widest row and is never narrower than the tree, so selections and
    // clicks reach across the whole width.
    void updateGeometries() override {
        // With the section sized to contents, this floor keeps the single column at least as wide
        // as the visible area.
        header()->setMinimumSectionSize(viewport()->width());
        QTreeWidget::updateGeometries();
    }

    // Every selection the user makes goes through the control's SetSelected. Qt's own moves
    // of the current row (a row removed) select nothing.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // A null event means Qt is moving the current row by itself, e.g. after a row was removed;
        // that selects nothing.
        if (!event) return QItemSelectionModel::NoUpdate;
        const QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
        // Without a control, with nothing to change or with an invalid index, Qt's own flags
        // stand.
        if (!FControl || flags == QItemSelectionModel::NoUpdate || !index.isValid()) return flags;
        TTreeViewItem* target = nullptr;
        // Select targets the row's item, a pure Deselect (such as a Ctrl-click on the selected
        // row) targets no item, and other flag mixes go to Qt unchanged.
        if (flags & QItemSelectionModel::Select)
            target = TTreeViewItem::ItemOfNode(itemFromIndex(index));
        else if (!(flags & QItemSelectionModel::Deselect))
            return flags;
        TTreeView* control = FControl;
        // SetSelected changes the selection model itself, so Qt is told NoUpdate to keep it from
        // applying the selection a second time.
        if (target != control->Selected()) SafeCall(control, [&] { control->SetSelected(target); });
        return QItemSelectionModel::NoUpdate;
    }

    // Drags carry the handle of the selected item; Qt never moves rows by itself.
    void startDrag(Qt::DropActions) override {
        // The selected item is dragged; without a selection no drag starts.
        TTreeViewItem* item = FControl ? FControl->Selected() : nullptr;
        if (!item) return;
        auto* data = new QMimeData;
        // The item travels as its handle, which DragObjectOf turns back into the object on the
        // drop side.
        data->setData(ItemMimeType, QByteArray::number(item->ObjectHandle()));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // exec runs until the drag ends; a move is the only action offered.
        drag->exec(Qt::MoveAction);
    }
    void dragEnterEvent(QDragEnterEvent* event) override { Over(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { Over(event); }
    void dropEvent(QDropEvent* event) override {
        if (TTreeView* control = FControl)
            SafeCall(control, [&] { control->DragDrop(DragData(*event), PointOf(*event)); });
        // The drop is accepted with no action, so neither side of Qt's drag moves or removes rows;
        // DragDrop has already moved the item.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }

private:
    static TDragObject DragData(const QDropEvent& event) { return DragObjectOf(event.mimeData()); }
    TPointF PointOf(const QDropEvent& event) const {
        // Drop positions are in viewport coordinates; adding the viewport's offset gives tree
        // widget coordinates, which ItemByPoint expects.
        return TPointF(QPointF(viewport()->pos()) + event.position());
    }
    void Over(QDragMoveEvent* event) {
        // Stays None when there is no control, which refuses the drag.
        TDragOperation operation = TDragOperation::None;
        if (TTreeView* control = FControl)
            SafeCall(control, [&] { control->DragOver(DragData(*event), PointOf(*event), operation); });
        switch (operation) {
        case TDragOperation::None:
            // Ignored, the event refuses a drop at this point.
            event->ignore();
            return;
        case TDragOperation::Copy:
            event->setDropAction(Qt::CopyAction);
            break;
        case TDragOperation::Link:
            event->setDropAction(Qt::LinkAction);
            break;
        case TDragOperation::Move:
            event->setDropAction(Qt::MoveAction);
            break;
        }
        event->accept();
    }

    TTreeView* FControl;
};

// Rows are drawn by their items, on the tree's canvas.
class TTreeView::TItemDelegate : public QStyledItemDelegate {
public:
    explicit TItemDelegate(TTreeWidget* tree) : QStyledItemDelegate(tree), FTree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        TTreeView* control = FTree->Control();
        TTreeViewItem* item = TTreeViewItem::ItemOfNode(FTree->itemFromIndex(index));
        if (!control || !item) return;
        // The item's row starts at its expand button, left of the cell Qt gives.
        const TPointF origin(float(option.rect.left() - FTree->indentation()), float(option.rect.top()));
        // The canvas leaves its pen, brush, clip and matrix on the painter; the rows below still
        // draw their expand arrows with it.
        painter->save();
        // The guard restores the painter on every way out of the lambda, an exception included.
        const auto restore = qScopeGuard([painter] { painter->restore(); });
        SafeCall(control, [&] {
            PaintWithCanvas(control, *control->Canvas(), *painter, [&](const TAlive&) {
                TCanvas& canvas = *control->Canvas();
                const TMatrix matrix = canvas.Matrix();
                // The translation replaces the canvas matrix so the item paints in row
                // coordinates; the old matrix goes back after.
                canvas.SetMatrix(TMatrix::CreateTranslation(origin.X, origin.Y));
                // The style parts must exist before Paint, which draws nothing without the text
                // part.
                item->ApplyStyleLookup();
                if (item->Visible()) item->Paint(canvas);
                canvas.SetMatrix(matrix);
            });
        });
    }

    // A text the tree's edges cut shows whole in a tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        TTreeViewItem* item = TTreeViewItem::ItemOfNode(FTree->itemFromIndex(index));
        // Other events, rows without items, hidden items and items without a text start get Qt's
        // default help.
        if (event->type() != QEvent::ToolTip || !item || !item->Visible() || item->TextStart() <= 0)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // The text rect in viewport coordinates: cell left minus indentation plus TextStart, as
        // wide as the text in the tree's font.
        const int left = option.rect.left() - FTree->indentation() + int(item->TextStart());
        const QRect text(left, option.rect.top(), FTree->fontMetrics().horizontalAdvance(item->Text()),
                         option.rect.height());
        // A text shown whole gets Qt's default handling, so only cut texts get the tool tip.
        if (view->viewport()->rect().contains(text))
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // option.rect is the tip's area, so the tip hides when the mouse leaves the row.
        QToolTip::showText(event->globalPos(), item->Text(), view->viewport(), option.rect);
        return true;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows are at least 19 pixels high.
        size.setHeight(std::max(size.height(), int(DefaultItemHeight)));
        if (TTreeViewItem* item = TTreeViewItem::ItemOfNode(FTree->itemFromIndex(index))) {
            // Rows not painted yet are measured with their look too.
            item->ApplyStyleLookup();
            // The width grows by the text part's left padding.
            if (const TTreeItemStylePart* text = item->FindStyleResource(QStringLiteral("text")))
                size.rwidth() += int(text->PaddingLeft);
        }
        return size;
    }

private:
    TTreeWidget* FTree;
};

// --- TTreeViewItem ---------------------------------------------------------------------------

void TTreeViewItem::TNodeDeleter::operator()(QTreeWidgetItem* node) const {
    // The row leaves its container or the tree's top level first.
    TakeNode(node);
    // Rows below belong to their own items.
    node->takeChildren();
    // The row is deleted alone, its children taken off beforehand.
    delete node;
}

TTreeViewItem::TTreeViewItem(TComponent* owner) : TPublished(owner), FNode(new TNode(this)) {}

TTreeViewItem::~TTreeViewItem() {
    // The children go here too when BeforeDestruction did not run first.
    ReleaseChildren();
}

void TTreeViewItem::DeclareClass(TDeclare& c) {
    c.Name("TTreeViewItem");
    c.Property("IsExpanded", &TTreeViewItem::IsExpanded, &TTreeViewItem::SetIsExpanded).Default(false);
    // The selection is not stored with the item.
    c.Property("IsSelected", &TTreeViewItem::IsSelected, &TTreeViewItem::SetIsSelected).Stored(false);
    c.Property("Text", &TTreeViewItem::Text, &TTreeViewItem::SetText);
    c.Property("Visible", &TTreeViewItem::Visible, &TTreeViewItem::SetVisible).Default(true);
}

void TTreeViewItem::BeforeDestruction() {
    // The row goes before the parent hears of the change.
    ReleaseChildren();
    TakeNode(FNode.get());
    inherited::BeforeDestruction();
}

TTreeViewItem* TTreeViewItem::ItemOfNode(const QTreeWidgetItem* node) {
    // Null and foreign rows give nullptr; only TNode rows are cast.
    return node && node->type() == TNode::NodeType ? static_cast<const TNode*>(node)->Item : nullptr;
}

void TTreeViewItem::SetText(const QString& text) {
    FText = text;
    // The tree has one column, and column 0 holds the caption.
    FNode->setText(0, text);
}

void TTreeViewItem::SetIsExpanded(bool expanded) {
    // The flag is kept even outside a tree; ShowExpansion shows it when the row enters one.
    FExpanded = expanded;
    if (FNode->treeWidget()) FNode->setExpanded(expanded);
}

bool TTreeViewItem::IsSelected() const {
    // A row outside any tree is never selected.
    return FNode->treeWidget() && FNode->isSelected();
}

void TTreeViewItem::SetIsSelected(bool selected) {
    TTreeView* tree = TreeView();
    if (!tree) return;
    // Unselecting clears the tree's selection only when this item is the selected one; unselecting
    // another item leaves it alone.
    if (selected)
        tree->SetSelected(this);
    else if (IsSelected())
        tree->SetSelected(nullptr);
}

void TTreeViewItem::SetVisible(bool visible) {
    // Hidden items keep their rows; the delegate skips painting them, so only a repaint is needed.
    if (visible == FVisible) return;
    FVisible = visible;
    if (TTreeView* tree = TreeView()) tree->RepaintItems();
}

int TTreeViewItem::Count() const {
    // Counts the item's rows, i.e. child items placed under it.
    return FNode->childCount();
}

TTreeViewItem* TTreeViewItem::Items(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return ItemOfNode(FNode->child(index));
}

TTreeView* TTreeViewItem::TreeView() const {
    // The walk climbs through items only: item, item, tree gives the tree, while item, panel, tree
    // gives nullptr.
    for (TFmxObject* p = Parent(); p; p = p->Parent()) {
        if (auto* tree = ObjectAs<TTreeView>(p)) return tree;
        if (!ObjectAs<TTreeViewItem>(p)) return nullptr;
    }
    return nullptr;
}

TRectF TTreeViewItem::BoundsRect() const {
    QTreeWidget* widget = FNode->treeWidget();
    if (!widget) return {};
    // An empty cell (a row collapsed away or scrolled out) gives an empty rect.
    const QRect cell = widget->visualItemRect(FNode.get());
    if (cell.isEmpty()) return {};
    const QPoint offset = widget->viewport()->pos();
    // The left edge moves back by the indentation to include the expand button, and the viewport
    // offset turns viewport into tree widget coordinates; right and bottom get +1 because QRect's
    // edges are inclusive.
    return TRectF(float(cell.left() - widget->indentation() + offset.x()), float(cell.top() + offset.y()),
                  float(cell.right() + 1 + offset.x()), float(cell.bottom() + 1 + offset.y()));
}

TRectF TTreeViewItem::LocalRect() const {
    const TRectF bounds = BoundsRect();
    return TRectF(0, 0, bounds.Width(), bounds.Height());
}

void TTreeViewItem::ApplyStyleLookup() {
    // Styling runs once per tree: FStyledFor keeps the tree's handle, so moving into another tree
    // styles again, and no tree styles nothing.
    const int tree = HandleOf(TreeView());
    if (!tree || tree == FStyledFor) return;
    FStyledFor = tree;
    ApplyStyle();
}

void TTreeViewItem::ApplyStyle() {
    const float indent = TreeView()->Indent();
    // The button part covers 0 to the indent; the text part starts at the indent with width 0,
    // which Paint reads as reaching to the row's right edge.
    FStyleParts[0] = {TTreeItemStylePart::Button, 0, indent, 0};
    FStyleParts[1] = {TTreeItemStylePart::Text, indent, 0, 0};
}

TTreeItemStylePart* TTreeViewItem::FindStyleResource(const QString& name) {
    // Before the first styling there are no parts to find.
    if (!FStyledFor) return nullptr;
    if (name == QLatin1String("button")) return &FStyleParts[0];
    if (name == QLatin1String("text")) return &FStyleParts[1];
    return nullptr;
}

void TTreeViewItem::Paint(TCanvas& canvas) {
    TTreeView* tree = TreeView();
    const TTreeItemStylePart* text = FindStyleResource(QStringLiteral("text"));
    if (!tree || !text) return;
    const TRectF rect = LocalRect();
    const QPalette& palette = tree->Widget()->palette();
    const bool selected = IsSelected();
    if (selected) {
        canvas.Fill()->SetColor(palette.color(QPalette::Highlight).rgba());
        // The highlight starts at the text part's left, so the expand button area stays
        // unhighlighted.
        canvas.FillRect(TRectF(text->Left, 0, rect.Right, rect.Bottom), 0, 0, AllCorners, 1);
    }
    const QFontInfo font(tree->Widget()->font());
    canvas.Font()->SetFamily(font.family());
    // QFontInfo gives the pixel size actually used, even for a font set in points.
    canvas.Font()->SetSize(float(font.pixelSize()));
    canvas.Font()->SetStyle({});
    canvas.Fill()->SetColor(palette.color(selected ? QPalette::HighlightedText : QPalette::Text).rgba());
    const float right = text->Width > 0 ? text->Left + text->Width : rect.Right;
    canvas.FillText(TRectF(TextStart(), 0, right, rect.Bottom), FText, false, 1, {}, TTextAlign::taLeading,
                    TTextAlign::taCenter, ttCharacter);
}

float TTreeViewItem::TextStart() {
    ApplyStyleLookup();
    const TTreeItemStylePart* text = FindStyleResource(QStringLiteral("text"));
    // With indentation 16 and no padding the text starts at 18; an item with no parts found gives
    // 0.
    return text ? text->Left + text->PaddingLeft + 2 : 0;
}

void TTreeViewItem::ParentChanged() {
    // The row leaves wherever it was, then goes under the new parent's container at the number of
    // tree items before this one among the siblings: siblings item, panel, this give row 1.
    TakeNode(FNode.get());
    QTreeWidgetItem* container = ContainerNode(Parent());
    // Under any other parent the row stays outside every tree.
    if (!container) return;
    int row = 0;
    for (TFmxObject* sibling : Parent()->ChildList()) {
        if (sibling == this) break;
        if (ObjectAs<TTreeViewItem>(sibling)) ++row;
    }
    container->insertChild(row, FNode.get());
    // Inserted rows lose their expanded state, so the item's own flags are shown again.
    ShowExpansion(this);
}

void TTreeViewItem::ChildrenChanged() {
    // Rows below the item follow the new child order.
    SyncNodeOrder(this, FNode.get());
}

// --- TTreeView -------------------------------------------------------------------------------

TTreeView::TTreeView(TComponent* owner) : TPublished(owner, new TTreeWidget(this), 120, 100) {
    TTreeWidget* tree = Tree();
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setIndentation(16);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform heights let Qt measure a single row for every row.
    tree->setUniformRowHeights(true);
    tree->header()->setStretchLastSection(false);
    // Resizing to contents, with updateGeometries's minimum, keeps the column as wide as the
    // widest row or the visible area, whichever is wider.
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->setItemDelegate(new TItemDelegate(tree));
    // Fires for user selections and for SetSelected alike.
    OnSignal(tree, &QTreeWidget::itemSelectionChanged, [this] { OnChange(this); });
    OnSignal(tree, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* node) { NodeExpanded(node, true); });
    OnSignal(tree, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* node) { NodeExpanded(node, false); });
    SetAllowDrag(false);
}

TTreeView::~TTreeView() {
    // Blocked and orphaned, the widget sends nothing to the control while its rows are taken down.
    Tree()->blockSignals(true);
    Tree()->Orphan();
}

void TTreeView::DeclareClass(TDeclare& c) {
    c.Name("TTreeView");
    c.Property("AllowDrag", &TTreeView::AllowDrag, &TTreeView::SetAllowDrag).Default(false);
    c.Property("OnChange", &TTreeView::OnChange, &TTreeView::OnChange);
}

void TTreeView::BeforeDestruction() {
    // Items leaving change the selection: nobody hears of it any more.
    Tree()->blockSignals(true);
    // From here on the Qt subclasses see no control and route nothing back.
    Tree()->Orphan();
    inherited::BeforeDestruction();
}

TTreeView::TTreeWidget* TTreeView::Tree() const {
    return static_cast<TTreeWidget*>(Widget());
}

QTreeWidgetItem* TTreeView::RootNode() const {
    return Tree()->invisibleRootItem();
}

int TTreeView::Count() const {
    return RootNode()->childCount();
}

TTreeViewItem* TTreeView::Items(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return TTreeViewItem::ItemOfNode(RootNode()->child(index));
}

TTreeViewItem* TTreeView::ItemByPoint(float x, float y) const {
    // Control coordinates are mapped into the viewport, where itemAt looks.
    const QPoint at = Tree()->viewport()->mapFrom(Tree(), QPointF(x, y).toPoint());
    return TTreeViewItem::ItemOfNode(Tree()->itemAt(at));
}

void TTreeView::Clear() {
    // The list is copied because freeing items changes it during the loop; children that are not
    // items stay.
    for (TFmxObject* child : QList<TFmxObject*>(ChildList()))
        if (ObjectAs<TTreeViewItem>(child)) FreeObject(child);
}

void TTreeView::ExpandAll() {
    for (int i = 0; i < Count(); ++i)
        ExpandTree(Items(i), true);
}

void TTreeView::CollapseAll() {
    for (int i = 0; i < Count(); ++i)
        ExpandTree(Items(i), false);
}

TTreeViewItem* TTreeView::Selected() const {
    const QList<QTreeWidgetItem*> nodes = Tree()->selectedItems();
    // Single selection mode leaves at most one selected row.
    return nodes.isEmpty() ? nullptr : TTreeViewItem::ItemOfNode(nodes.first());
}

void TTreeView::SetSelected(TTreeViewItem* item) {
    // Items of other trees, and the item already selected, change nothing and fire no OnChange.
    if ((item && item->TreeView() != this) || item == Selected()) return;
    QItemSelectionModel* selection = Tree()->selectionModel();
    if (!item) {
        selection->clearSelection();
        return;
    }
    // Moves the current row and selects it in one step; this runs with no event, so
    // selectionCommand is not involved, and itemSelectionChanged fires OnChange.
    selection->setCurrentIndex(Tree()->indexFromItem(item->Node()),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TTreeView::SetAllowDrag(bool allow) {
    FAllowDrag = allow;
    TTreeWidget* tree = Tree();
    tree->setDragEnabled(allow);
    tree->setAcceptDrops(allow);
    // Item views receive drops on their viewport, so it must accept them too.
    tree->viewport()->setAcceptDrops(allow);
    tree->setDragDropMode(allow ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

bool TTreeView::DropTarget(const TDragObject& data, TPointF point, TTreeViewItem*& source,
                           TTreeViewItem*& target) const {
    source = ObjectAs<TTreeViewItem>(data.Source);
    // Only items of this tree are accepted, and only while dragging is allowed.
    if (!FAllowDrag || !source || source->TreeView() != this) return false;
    // No item under the point means empty space, where a drop makes the item top-level.
    target = ItemByPoint(point.X, point.Y);
    // Never onto the item itself or one of its own items.
    for (const TTreeViewItem* p = target; p; p = p->ParentItem())
        if (p == source) return false;
    return true;
}

void TTreeView::DragOver(const TDragObject& data, TPointF point, TDragOperation& operation) {
    TTreeViewItem *source, *target;
    operation = DropTarget(data, point, source, target) ? TDragOperation::Move : TDragOperation::None;
}

void TTreeView::DragDrop(const TDragObject& data, TPointF point) {
    TTreeViewItem *source, *target;
    if (!DropTarget(data, point, source, target)) return;
    // The item moves under the item it was dropped on, or to the top level on empty space;
    // ParentChanged then moves its row.
    if (target)
        source->SetParent(target);
    else
        source->SetParent(this);
}

float TTreeView::Indent() const {
    return float(Tree()->indentation());
}

void TTreeView::RepaintItems() {
    // Repainting the viewport redraws every visible row through the delegate.
    Tree()->viewport()->update();
}

void TTreeView::ChildrenChanged() {
    inherited::ChildrenChanged();
    // The tree's top-level rows follow the new child order after the base's handling.
    SyncNodeOrder(this, RootNode());
}

void TTreeView::NodeExpanded(QTreeWidgetItem* node, bool expanded) {
    // The item's flag follows user expands and collapses, so the state survives the row leaving
    // the tree.
    if (TTreeViewItem* item = TTreeViewItem::ItemOfNode(node)) item->FExpanded = expanded;
}
