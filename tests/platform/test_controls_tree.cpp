// The tree view: items as children of the tree and of each other, selection, expansion,
// painting by the items, long items, and dragging items onto items.
#include "platform/ControlsTree.h"
#include "platform/Forms.h"
#include "test_controls_support.h"

#include <QHelpEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace controltest;

namespace {

// Records what reaches the overridable parts of items and trees.
class TLoggingItem : public TPublished<TLoggingItem, TTreeViewItem> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) { c.Name("TLoggingItem"); }
    void Paint(TCanvas& canvas) override {
        inherited::Paint(canvas);
        Painted << QStringLiteral("%1@%2").arg(Text()).arg(canvas.Matrix().m32);
    }
    void ApplyStyle() override {
        inherited::ApplyStyle();
        if (TTreeItemStylePart* text = FindStyleResource(QStringLiteral("text"))) text->PaddingLeft = 30;
        ++Styled;
    }
    static inline QStringList Painted;
    int Styled = 0;
};

class TLoggingTree : public TPublished<TLoggingTree, TTreeView> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) { c.Name("TLoggingTree"); }
    void SetSelected(TTreeViewItem* item) override {
        Log << QStringLiteral("SetSelected(%1)").arg(item ? item->Text() : QStringLiteral("nil"));
        inherited::SetSelected(item);
    }
    QStringList Log;
};

struct TreeTest : testing::Test {
    TreeTest() : Form(Construct<TForm>(nullptr)) {
        RegisterFormsClasses();
        Form->SetBounds(0, 0, 300, 300);
        Tree = Construct<TLoggingTree>(Form.get());
        Tree->SetParent(Form.get());
        Tree->SetBounds(10, 10, 200, 250);
        Form->Show();
    }
    TTreeViewItem* Add(TFmxObject* parent, const QString& text) {
        auto* item = Construct<TLoggingItem>(Form.get());
        item->SetText(text);
        parent->AddObject(item);
        return item;
    }
    QStringList Texts(const TFmxObject* parent) const {
        QStringList texts;
        const auto* item = ObjectAs<TTreeViewItem>(const_cast<TFmxObject*>(parent));
        const int count = item ? item->Count() : Tree->Count();
        for (int i = 0; i < count; ++i)
            texts << (item ? item->Items(i) : Tree->Items(i))->Text();
        return texts;
    }
    QTreeWidget* Widget() const { return static_cast<QTreeWidget*>(Tree->Widget()); }
    QPoint RowCentre(const TTreeViewItem* item) const {
        return Widget()->visualItemRect(item->Node()).center();
    }

    TObjectPtr<TForm> Form;
    TLoggingTree* Tree;
};

} // namespace

TEST_F(TreeTest, ItemsFollowTheControlTree) {
    EXPECT_TRUE(GetClass(u"TTreeView") && GetClass(u"TTreeViewItem"));
    TTreeViewItem* a = Add(Tree, "A");
    TTreeViewItem* b = Add(Tree, "B");
    TTreeViewItem* a1 = Add(a, "A1");
    TTreeViewItem* a2 = Add(a, "A2");
    EXPECT_EQ(Texts(Tree), QStringList({"A", "B"}));
    EXPECT_EQ(Texts(a), QStringList({"A1", "A2"}));
    EXPECT_EQ(a1->TreeView(), Tree);
    EXPECT_EQ(a1->ParentItem(), a);
    EXPECT_THROW(Tree->Items(2), EListError);
    EXPECT_THROW(a->Items(-1), EListError);

    // Reordering, moving a branch with its expanded state, and freeing.
    a->SetIsExpanded(true);
    b->SendToBack();
    EXPECT_EQ(Texts(Tree), QStringList({"B", "A"}));
    EXPECT_TRUE(a->Node()->isExpanded());
    a->Exchange(a1, a2);
    EXPECT_EQ(Texts(a), QStringList({"A2", "A1"}));
    a->SetParent(b);
    EXPECT_EQ(Texts(Tree), QStringList({"B"}));
    EXPECT_EQ(Texts(b), QStringList({"A"}));
    b->SetIsExpanded(true);
    EXPECT_TRUE(a->IsExpanded() && a->Node()->isExpanded());
    EXPECT_FALSE(Widget()->visualItemRect(a1->Node()).isEmpty());
    FreeObject(a);
    EXPECT_EQ(b->Count(), 0);
    EXPECT_EQ(Tree->Count(), 1);

    // A branch built outside any tree shows whole when it goes in.
    auto* c = Construct<TTreeViewItem>(nullptr);
    c->SetText("C");
    c->SetIsExpanded(true);
    Add(c, "C1");
    EXPECT_EQ(c->TreeView(), nullptr);
    Tree->AddObject(c);
    EXPECT_EQ(Texts(Tree), QStringList({"B", "C"}));
    EXPECT_TRUE(c->Node()->isExpanded());
    // Clear frees the items of the top level; an owned item below one of them only leaves.
    TTreeViewItem* c1 = c->Items(0);
    const int live = LiveObjectCount();
    Tree->Clear();
    EXPECT_EQ(Tree->Count(), 0);
    EXPECT_EQ(LiveObjectCount(), live - 2);
    EXPECT_EQ(c1->Parent(), nullptr);
}

TEST_F(TreeTest, UserExpansionReachesTheItems) {
    TTreeViewItem* a = Add(Tree, "A");
    TTreeViewItem* a1 = Add(a, "A1");
    Add(a1, "A11");
    Widget()->expandItem(a->Node());
    EXPECT_TRUE(a->IsExpanded());
    Tree->ExpandAll();
    EXPECT_TRUE(a1->IsExpanded() && a1->Node()->isExpanded());
    Tree->CollapseAll();
    EXPECT_FALSE(a->IsExpanded() || a1->IsExpanded());
}

TEST_F(TreeTest, EverySelectionGoesThroughSetSelected) {
    TTreeViewItem* a = Add(Tree, "A");
    TTreeViewItem* b = Add(Tree, "B");
    // The items leave when the form goes, after this body: the handler must outlive it.
    static int changes;
    changes = 0;
    Tree->OnChange = [](TObject*) { ++changes; };

    Tree->SetSelected(a);
    EXPECT_EQ(Tree->Selected(), a);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(changes, 1);
    // By the mouse and by the keyboard.
    Click(Widget()->viewport(), RowCentre(b));
    EXPECT_EQ(Tree->Selected(), b);
    Type(Widget(), Qt::Key_Up);
    EXPECT_EQ(Tree->Selected(), a);
    EXPECT_EQ(Tree->Log, QStringList({"SetSelected(A)", "SetSelected(B)", "SetSelected(A)"}));
    EXPECT_EQ(changes, 3);
    // A click on the selected item changes nothing.
    Click(Widget()->viewport(), RowCentre(a));
    EXPECT_EQ(Tree->Log.size(), 3);

    // Items of other trees and items outside trees are not selected.
    TObjectPtr<TTreeView> other(Construct<TTreeView>(nullptr));
    auto* foreign = Construct<TTreeViewItem>(other.get());
    other->AddObject(foreign);
    Tree->SetSelected(foreign);
    EXPECT_EQ(Tree->Selected(), a);
    b->SetIsSelected(true);
    EXPECT_EQ(Tree->Selected(), b);
    a->SetIsSelected(false);
    EXPECT_EQ(Tree->Selected(), b);
    b->SetIsSelected(false);
    EXPECT_EQ(Tree->Selected(), nullptr);

    // Freeing the selected item selects no other one.
    Tree->SetSelected(a);
    const int calls = int(Tree->Log.size());
    FreeObject(a);
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(Tree->Log.size(), calls);
}

TEST_F(TreeTest, ItemsPaintTheirRowsInTheirOwnCoordinates) {
    TTreeViewItem* a = Add(Tree, "A");
    TTreeViewItem* a1 = Add(a, "A1");
    a->SetIsExpanded(true);
    const TRectF ra = a->BoundsRect(), r1 = a1->BoundsRect();
    EXPECT_EQ(r1.Left - ra.Left, Tree->Indent());
    EXPECT_EQ(r1.Top, ra.Bottom);
    EXPECT_EQ(a->LocalRect(), TRectF(0, 0, ra.Width(), ra.Height()));
    EXPECT_EQ(Tree->ItemByPoint(ra.Left + 40, ra.Top + 2), a);
    EXPECT_EQ(Tree->ItemByPoint(r1.Left + 40, r1.Bottom - 2), a1);

    TLoggingItem::Painted.clear();
    QImage image(Widget()->size(), QImage::Format_ARGB32_Premultiplied);
    Widget()->render(&image);
    // Each row painted at its own top, relative to the viewport.
    const float top = float(Widget()->viewport()->y());
    EXPECT_TRUE(TLoggingItem::Painted.contains(QStringLiteral("A@%1").arg(ra.Top - top)))
        << TLoggingItem::Painted.join(' ').toStdString();
    EXPECT_TRUE(TLoggingItem::Painted.contains(QStringLiteral("A1@%1").arg(r1.Top - top)));
    // The look is set up once per tree; a derived item adjusts it.
    EXPECT_EQ(static_cast<TLoggingItem*>(a)->Styled, 1);
    Widget()->render(&image);
    EXPECT_EQ(static_cast<TLoggingItem*>(a)->Styled, 1);

    // The text starts after the button and the padding; a hidden item keeps its row empty.
    const auto inkIn = [&](const TRectF& row, int from, int to) {
        QImage shot(Widget()->size(), QImage::Format_ARGB32_Premultiplied);
        Widget()->render(&shot);
        const QRgb background = shot.pixel(int(row.Right) - 3, int(row.Top) + 2);
        int ink = 0;
        for (int x = int(row.Left) + from; x < int(row.Left) + to; ++x)
            for (int y = int(row.Top); y < int(row.Bottom); ++y)
                ink += shot.pixel(x, y) != background;
        return ink;
    };
    EXPECT_EQ(inkIn(ra, 16, 16 + 30), 0);
    EXPECT_GT(inkIn(ra, 16 + 30, 16 + 60), 0);
    a->SetVisible(false);
    EXPECT_EQ(inkIn(ra, 16 + 30, 16 + 60), 0);
    EXPECT_EQ(a1->BoundsRect(), r1);
}

TEST_F(TreeTest, ALongItemScrollsSidewaysAndShowsItsTextInATip) {
    const QString longText = QStringLiteral("TBarSeries = class(TCustomBarSeries), a class with a long name");
    TTreeViewItem* root = Add(Tree, "Classes");
    TTreeViewItem* shortItem = Add(root, "TObject");
    TTreeViewItem* longItem = Add(root, longText);
    root->SetIsExpanded(true);
    QCoreApplication::processEvents();
    QTreeWidget* widget = Widget();
    const int viewport = widget->viewport()->width();
    ASSERT_GT(widget->fontMetrics().horizontalAdvance(longText), viewport);
    // The column holds the long row whole; the tree scrolls to it.
    EXPECT_GT(widget->columnWidth(0), widget->fontMetrics().horizontalAdvance(longText));
    EXPECT_GT(widget->horizontalScrollBar()->maximum(), 0);

    // Hovering: the short row shows no tip, the cut one its text whole.
    const auto tipAt = [&](const TTreeViewItem* item) {
        const QPoint at = widget->visualItemRect(item->Node()).topLeft() + QPoint(30, 4);
        QHelpEvent help(QEvent::ToolTip, at, widget->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(widget->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(shortItem), QString());
    EXPECT_EQ(tipAt(longItem), longText);

    // Without long rows the column fills the tree again, so a click right of a short text
    // still hits its row.
    FreeObject(longItem);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->columnWidth(0), widget->viewport()->width());
    EXPECT_EQ(widget->horizontalScrollBar()->maximum(), 0);
    const TRectF row = shortItem->BoundsRect();
    EXPECT_EQ(Tree->ItemByPoint(row.Right - 4, row.Top + 2), shortItem);
}

TEST_F(TreeTest, DraggingMovesItemsOntoOthersWhenAllowed) {
    TTreeViewItem* a = Add(Tree, "A");
    TTreeViewItem* b = Add(Tree, "B");
    TTreeViewItem* a1 = Add(a, "A1");
    a->SetIsExpanded(true);
    const auto centre = [](const TTreeViewItem* item) { return item->BoundsRect().CenterPoint(); };
    TDragObject drag{a};
    TDragOperation operation = TDragOperation::Copy;
    Tree->DragOver(drag, centre(b), operation);
    EXPECT_EQ(operation, TDragOperation::None);

    Tree->SetAllowDrag(true);
    Tree->DragOver(drag, centre(b), operation);
    EXPECT_EQ(operation, TDragOperation::Move);
    // Never onto itself or its own items, nor anything that is not an item of this tree.
    for (const TDragObject& bad : {TDragObject{a}, TDragObject{Form.get()}, TDragObject{}}) {
        Tree->DragOver(bad, centre(bad.Source == a ? a1 : b), operation);
        EXPECT_EQ(operation, TDragOperation::None);
    }
    Tree->DragDrop(TDragObject{a}, centre(a1));
    EXPECT_EQ(Texts(Tree), QStringList({"A", "B"}));

    // A drop that arrives through Qt.
    QMimeData data;
    data.setData("application/x-qor-treeviewitem", QByteArray::number(b->ObjectHandle()));
    const QPointF at = QPointF(RowCentre(a1));
    QDragEnterEvent over(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget()->viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget()->viewport(), &drop);
    EXPECT_EQ(Texts(Tree), QStringList({"A"}));
    EXPECT_EQ(Texts(a1), QStringList({"B"}));
    EXPECT_EQ(b->TreeView(), Tree);
}

TEST_F(TreeTest, FreeingTheTreeFreesItsUnownedItems) {
    const int live = LiveObjectCount();
    auto* tree = Construct<TTreeView>(nullptr);
    tree->SetParent(Form.get());
    auto* item = Construct<TTreeViewItem>(nullptr);
    tree->AddObject(item);
    auto* nested = Construct<TTreeViewItem>(nullptr);
    item->AddObject(nested);
    auto* kept = Construct<TTreeViewItem>(Form.get());
    tree->AddObject(kept);
    int changes = 0;
    tree->OnChange = [&](TObject*) { ++changes; };
    tree->SetSelected(nested);
    EXPECT_EQ(changes, 1);
    FreeObject(tree);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(kept->Parent(), nullptr);
    EXPECT_EQ(kept->Node()->treeWidget(), nullptr);
    EXPECT_EQ(LiveObjectCount(), live + 1);
}
