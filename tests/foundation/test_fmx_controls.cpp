// The report pack's controls: the tool button, the tree with icons and in-place editing, and
// the form lookup.
#include "foundation/qorFMX.h"
#include "foundation/qorFMX_controls.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Streams.h"
#include "platform/Strings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Tests the report pack's tool button painting, the tree view's icon strip, ownership and in-place
// editing, the image list, the form lookup and the font lists. Free helpers send synthetic mouse,
// key and focus events to a widget and render a widget onto a white image. Strip builds a grid of
// 16 × 16 single-colour cells, the icon source the tree cuts from. FormTest shows a 300 × 300 form
// and makes controls on it. TreeTest adds a tree and a second edit to that form, together with
// helpers that turn an item's bounds into viewport points and icon-cell pixels.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void SendKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // A release follows each press, as a real keystroke would.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void SendFocus(QWidget* widget, bool in) {
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

QImage Render(QWidget* widget) {
    // Sized to the widget and filled white first, so pixels the widget leaves unpainted read as
    // white.
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// A strip of `count` cells of 16 × 16, each of one colour.
const TAlphaColor CellColours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFF00, 0xFF00FFFF};

TObjectPtr<TBitmap> Strip(int columns, int rows) {
    TObjectPtr<TBitmap> strip(Construct<TBitmap>(columns * 16, rows * 16));
    // Cell i lies at column i % columns and row i / columns. For Strip(4, 3), cell 5 covers (16,
    // 16) to (32, 32). Colours repeat every five cells.
    for (int i = 0; i < columns * rows; ++i)
        strip->ClearRect(TRectF(float(i % columns * 16), float(i / columns * 16),
                                float(i % columns * 16 + 16), float(i / columns * 16 + 16)),
                         CellColours[i % 5]);
    return strip;
}

struct FormTest : testing::Test {
    FormTest() : Form(Construct<TForm>(nullptr)) {
        RegisterFormsClasses();
        qorFMXInitialize();
        Form->SetBounds(0, 0, 300, 300);
        Form->Show();
    }
    template <typename T>
    T* Make(float x, float y, float width, float height) {
        T* control = Construct<T>(Form.get());
        control->SetParent(Form.get());
        control->SetBounds(x, y, width, height);
        return control;
    }
    TObjectPtr<TForm> Form;
};

using ToolButtonTest = FormTest;

} // namespace

TEST_F(ToolButtonTest, PaintsItsBitmapDimmedByStateAndFramedWhilePressed) {
    EXPECT_EQ(GetClass(u"TToolButton"), TToolButton::StaticClass());
    auto* button = Make<TToolButton>(10, 10, 40, 30);
    TBitmap red(8, 8);
    red.Clear(0xFFFF0000);
    button->SetDown(true);
    EXPECT_TRUE(button->Down());
    EXPECT_TRUE(button->Bitmap()->IsEmpty());

    // The bitmap sits in the middle, at ((40 - 8) / 2, (30 - 8) / 2) = (16, 11).
    const auto pixelAt = [&](int x, int y) { return QColor(Render(button->Widget()).pixel(x, y)); };
    // pixelAt renders afresh on each call, so each read reflects the button's current state.
    const QImage plain = Render(button->Widget());
    // The background at the bitmap's place is kept to compare the hover blend against.
    const QColor background = plain.pixel(19, 14);
    button->SetBitmap(&red);
    // SetBitmap keeps its own copy, so the local bitmap may go out of scope.
    EXPECT_NE(button->Bitmap(), &red);
    EXPECT_EQ(pixelAt(19, 14), QColor(Qt::red));
    // (15, 14) and (19, 10) lie just left of and just above the 8 × 8 bitmap, so they keep the
    // plain rendering.
    EXPECT_EQ(pixelAt(15, 14), QColor(plain.pixel(15, 14)));
    EXPECT_EQ(pixelAt(19, 10), QColor(plain.pixel(19, 10)));
    // Checks a colour against the bitmap's red drawn at the given opacity over the colour beneath,
    // within 5 per channel.
    const auto expectBlend = [&](const QColor& seen, const QColor& under, double opacity) {
        EXPECT_NEAR(seen.red(), under.red() * (1 - opacity) + 255 * opacity, 5);
        EXPECT_NEAR(seen.green(), under.green() * (1 - opacity), 5);
    };
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button->Widget(), &enter);
    EXPECT_TRUE(button->IsMouseOver());
    // Under the mouse, the bitmap is drawn at 0.4 opacity.
    expectBlend(pixelAt(19, 14), background, 0.4);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button->Widget(), &leave);
    EXPECT_EQ(pixelAt(19, 14), QColor(Qt::red));

    button->SetEnabled(false);
    TBitmap none;
    // Clearing the bitmap while disabled gives the disabled background to blend against.
    button->SetBitmap(&none);
    const QColor disabledBackground = pixelAt(19, 14);
    button->SetBitmap(&red);
    // Disabled, the bitmap is drawn at 0.2 opacity.
    expectBlend(pixelAt(19, 14), disabledBackground, 0.2);
    button->SetEnabled(true);

    // Pressed: a frame along the button's edges, two units wide, black at 0.3.
    const QColor before = pixelAt(39, 14);
    button->SetIsPressed(true);
    const QColor side = pixelAt(39, 14), inside = pixelAt(34, 14);
    EXPECT_LT(side.value(), before.value() * 0.8) << side.name().toStdString();
    EXPECT_LT(side.value(), inside.value() * 0.8) << side.name().toStdString();
}

namespace {

struct TreeTest : FormTest {
    TreeTest() {
        Tree = Make<TqorTreeView>(10, 10, 200, 250);
        Other = Make<TEdit>(10, 270, 100, 20);
    }
    // The tree control's widget is a QTreeWidget; mouse input goes to its viewport.
    QTreeWidget* Widget() const { return static_cast<QTreeWidget*>(Tree->Widget()); }
    QWidget* Viewport() const { return Widget()->viewport(); }
    QPoint RowCentre(const TTreeViewItem* item) const {
        // Item bounds are in the tree widget's coordinates, while events go to the viewport, hence
        // the mapping.
        return Viewport()->mapFrom(Widget(), item->BoundsRect().CenterPoint().ToQt().toPoint());
    }
    void DoubleClick(const TTreeViewItem* item) {
        // The Qt sequence of a real double click: press, release, double-click, release.
        SendMouse(Viewport(), QEvent::MouseButtonPress, RowCentre(item));
        SendMouse(Viewport(), QEvent::MouseButtonRelease, RowCentre(item));
        SendMouse(Viewport(), QEvent::MouseButtonDblClick, RowCentre(item));
        SendMouse(Viewport(), QEvent::MouseButtonRelease, RowCentre(item));
    }
    // The colour of the item's icon cell, (16, 0) to (34, 16) of its row.
    QColor IconColour(const TTreeViewItem* item) const {
        const TRectF row = item->BoundsRect();
        // (25, 8) from the row's top left is the centre of the icon cell.
        return QColor(Render(Widget()).pixel(int(row.Left) + 25, int(row.Top) + 8));
    }
    QLineEdit* Box() const { return static_cast<QLineEdit*>(Tree->EditBox()->Widget()); }

    TqorTreeView* Tree;
    TEdit* Other;
};

} // namespace

TEST(qorTreeViewTest, BitmapRectangles) {
    TqorTreeView* tree = Construct<TqorTreeView>(nullptr);
    TObjectPtr<TqorTreeView> owner(tree);
    // Before any images are set, every index yields an empty rectangle.
    EXPECT_EQ(tree->GetBitmapRect(0), TRectF());
    TObjectPtr<TBitmap> strip = Strip(4, 3);
    tree->SetImages(strip.get());
    const struct {
        int Index;
        TRectF Rect;
    } cases[] = {
        {0, {0.5f, 0, 15.5f, 16}},
        {3, {48.5f, 0, 63.5f, 16}},
        {5, {16.5f, 16, 31.5f, 32}},
        {11, {48.5f, 32, 63.5f, 48}},
    };
    // Each rectangle is the cell inset by half a unit on the left and right. Index 11 is column 3,
    // row 2: (48.5, 32, 63.5, 48).
    for (const auto& c : cases)
        EXPECT_EQ(tree->GetBitmapRect(c.Index), c.Rect) << c.Index;
    // Cells of 20 × 10: three to a row.
    tree->SetIconWidth(20);
    tree->SetIconHeight(10);
    // A 64-wide strip holds three 20-wide cells. Index 4 is then column 1, row 1: x 20.5 to 39.5,
    // y 10 to 20.
    EXPECT_EQ(tree->GetBitmapRect(4), TRectF(20.5f, 10, 39.5f, 20));
    // A picture narrower than one cell has no icons.
    tree->SetIconWidth(65);
    // A 65-wide cell does not fit in 64, so there are no columns and no icons.
    EXPECT_EQ(tree->GetBitmapRect(0), TRectF());
}

TEST(qorTreeViewTest, OwnsOnlyThePictureItLoads) {
    TObjectPtr<TqorTreeView> tree(Construct<TqorTreeView>(nullptr));
    auto lent = Strip(2, 1);
    tree->SetImages(lent.get());
    // A picture set with SetImages is used as given, not copied.
    EXPECT_EQ(tree->PicPitmap(), lent.get());

    QByteArray png = Strip(3, 1)->SaveToData("PNG");
    TBytesStream stream(png);
    // Loading creates a picture of the tree's own instead of writing into the lent one.
    tree->LoadResouces(stream, 8, 8);
    TBitmap* own = tree->PicPitmap();
    ASSERT_NE(own, lent.get());
    EXPECT_EQ(lent->Width(), 32); // the lent picture is not loaded over
    EXPECT_EQ(own->Width(), 48);
    EXPECT_EQ(tree->IconWidth(), 8);
    // With 8 × 8 cells, the 48-wide picture holds six columns, so index 6 starts row 1: (0.5, 8,
    // 7.5, 16).
    EXPECT_EQ(tree->GetBitmapRect(6), TRectF(0.5f, 8, 7.5f, 16));
    // Loading again reuses the tree's own picture.
    png = Strip(1, 1)->SaveToData("PNG");
    TBytesStream again(png);
    tree->LoadResouces(again, 16, 16);
    EXPECT_EQ(tree->PicPitmap(), own);
    EXPECT_EQ(own->Width(), 16);

    // A lent picture its owner frees is no longer drawn from.
    const int live = LiveObjectCount();
    tree->SetImages(lent.get());
    // Setting a lent picture again frees the one the tree loaded.
    EXPECT_EQ(LiveObjectCount(), live - 1); // the tree's own picture went
    lent.reset();
    // After the lent picture is freed, the tree's reference to it is cleared.
    EXPECT_EQ(tree->PicPitmap(), nullptr);
    EXPECT_EQ(tree->GetBitmapRect(0), TRectF());
}

TEST_F(TreeTest, ItemsShowTheirIconsCutFromTheStrip) {
    EXPECT_EQ(GetClass(u"TqorTreeView"), TqorTreeView::StaticClass());
    EXPECT_EQ(GetClass(u"TqorTreeViewItem"), TqorTreeViewItem::StaticClass());
    TqorTreeViewItem* a = Tree->AddItem(Tree, "A");
    TqorTreeViewItem* a1 = Tree->AddItem(a, "A1");
    TqorTreeViewItem* b = Tree->AddItem(Tree, "B");
    // Adding under an item makes that item both owner and parent.
    EXPECT_EQ(a1->Owner(), a);
    EXPECT_EQ(a1->Parent(), a);
    EXPECT_EQ(a1->Text(), QStringLiteral("A1"));
    a->SetCloseImageIndex(1);
    a->SetOpenImageIndex(2);
    a1->SetCloseImageIndex(3);
    // b has no image index, so its icon cell shows the plain row colour.
    const QColor plain = IconColour(b);

    // No picture: no icons, but the look is set up.
    Render(Widget());
    EXPECT_EQ(IconColour(a), plain);
    // These layout values are asserted even with no images.
    EXPECT_EQ(a->IconPosition(), 14);
    ASSERT_NE(a->ExpandButton(), nullptr);
    EXPECT_EQ(a->ExpandButton()->Width, 16);

    auto strip = Strip(4, 1);
    Tree->SetImages(strip.get());
    // Collapsed, a draws its close index (1); expanded, it draws its open index (2).
    EXPECT_EQ(IconColour(a), QColor::fromRgba(CellColours[1]));
    EXPECT_EQ(IconColour(b), plain); // no index
    a->SetIsExpanded(true);
    EXPECT_EQ(IconColour(a), QColor::fromRgba(CellColours[2]));
    EXPECT_EQ(IconColour(a1), QColor::fromRgba(CellColours[3]));
    // Selected rows keep their icons.
    Tree->SetSelected(a1);
    EXPECT_EQ(IconColour(a1), QColor::fromRgba(CellColours[3]));

    // Data is a reference: freeing the object leaves no dangling pointer behind.
    auto* data = Construct<TComponent>(nullptr);
    a->SetData(data);
    EXPECT_EQ(a->Data(), data);
    FreeObject(data);
    // The item's Data is cleared once the referenced component is freed.
    EXPECT_EQ(a->Data(), nullptr);
}

TEST_F(TreeTest, EditsItemTextsInPlace) {
    TqorTreeViewItem* a = Tree->AddItem(Tree, "Alpha");
    TqorTreeViewItem* b = Tree->AddItem(Tree, "Beta");
    QStringList log;
    Tree->OnEdited = [&](TObject* sender, TTreeViewItem* item, QString& text) {
        EXPECT_EQ(sender, Tree);
        log << QStringLiteral("Edited(%1,%2)").arg(item->Text(), text);
        text += QStringLiteral("!");
    };
    Tree->OnBeforeChange = [&](TObject*, TTreeViewItem* oldItem, TTreeViewItem* newItem) {
        log << QStringLiteral("BeforeChange(%1,%2)")
                   .arg(oldItem ? oldItem->Text() : QStringLiteral("nil"), newItem ? newItem->Text() : "nil");
    };

    // Not editable: a double click only selects.
    DoubleClick(a);
    EXPECT_EQ(Tree->Selected(), a);
    EXPECT_FALSE(Tree->IsEditing());
    // The double click only selected, so no Edited entry appears.
    EXPECT_EQ(log, QStringList({"BeforeChange(nil,Alpha)"}));

    Tree->SetEditable(true);
    DoubleClick(a);
    ASSERT_TRUE(Tree->IsEditing());
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Box()->text(), QStringLiteral("Alpha"));
    // The box covers the item's row, and the item is hidden meanwhile.
    EXPECT_EQ(Tree->EditBox()->BoundsRect(), a->BoundsRect());
    EXPECT_FALSE(a->Visible());
    // Enter in the box accepts; the handler has the last word.
    Tree->EditBox()->SetText(QStringLiteral("Gamma"));
    SendKey(Box(), Qt::Key_Return);
    EXPECT_FALSE(Tree->IsEditing());
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(a->Text(), QStringLiteral("Gamma!"));
    // By the time the handler runs, the item already shows the typed text. The text with "!"
    // appended is what is kept.
    EXPECT_EQ(log.last(), QStringLiteral("Edited(Gamma,Gamma)"));

    // Enter on the tree opens the box; Escape drops the text.
    log.clear();
    SendKey(Widget(), Qt::Key_Return);
    ASSERT_TRUE(Tree->IsEditing());
    Tree->EditBox()->SetText(QStringLiteral("Dropped"));
    SendKey(Box(), Qt::Key_Escape);
    EXPECT_FALSE(Tree->IsEditing());
    EXPECT_EQ(a->Text(), QStringLiteral("Gamma!"));
    // Escape ends editing without calling OnEdited.
    EXPECT_TRUE(log.isEmpty());

    // A press on the tree accepts, as does another selection (after OnBeforeChange).
    Tree->DoEdit();
    Tree->EditBox()->SetText(QStringLiteral("Pressed"));
    SendMouse(Viewport(), QEvent::MouseButtonPress, RowCentre(a));
    SendMouse(Viewport(), QEvent::MouseButtonRelease, RowCentre(a));
    EXPECT_FALSE(Tree->IsEditing());
    EXPECT_EQ(a->Text(), QStringLiteral("Pressed!"));
    Tree->DoEdit();
    Tree->EditBox()->SetText(QStringLiteral("Moved"));
    log.clear();
    Tree->SetSelected(b);
    // The selection change is announced before the pending edit is accepted.
    EXPECT_EQ(log, QStringList({"BeforeChange(Pressed!,Beta)", "Edited(Moved,Moved)"}));
    EXPECT_EQ(a->Text(), QStringLiteral("Moved!"));
    EXPECT_EQ(Tree->Selected(), b);
}

TEST_F(TreeTest, EmptyTextsAndLostFocus) {
    TqorTreeViewItem* a = Tree->AddItem(Tree, "Alpha");
    TqorTreeViewItem* b = Tree->AddItem(Tree, "Beta");
    Tree->SetEditable(true);
    Tree->SetSelected(a);

    // An empty text is not accepted: the editing goes on, and a later text still goes to the
    // item being edited, though the selection moved meanwhile.
    Tree->DoEdit();
    Tree->EditBox()->SetText(QString());
    SendKey(Box(), Qt::Key_Return);
    // After an empty text and Return, the box stays open.
    EXPECT_TRUE(Tree->IsEditing());
    Tree->SetSelected(b);
    EXPECT_TRUE(Tree->IsEditing());
    EXPECT_EQ(Tree->Selected(), b);
    Tree->EditBox()->SetText(QStringLiteral("Late"));
    Tree->EndEdit(true);
    // EndEdit(true) writes to the item whose editing began, a, not to the current selection, b.
    EXPECT_EQ(a->Text(), QStringLiteral("Late"));
    EXPECT_EQ(b->Text(), QStringLiteral("Beta"));
    EXPECT_TRUE(a->Visible());

    // Dropping needs no text.
    Tree->DoEdit();
    Tree->EditBox()->SetText(QString());
    // Escape ends editing even with an empty text.
    SendKey(Box(), Qt::Key_Escape);
    EXPECT_FALSE(Tree->IsEditing());
    EXPECT_EQ(b->Text(), QStringLiteral("Beta"));

    // The box or the tree losing the focus drops the text, and the focus stays where it went.
    for (QWidget* leaving : {static_cast<QWidget*>(Box()), static_cast<QWidget*>(Widget())}) {
        Tree->DoEdit();
        ASSERT_TRUE(Tree->IsEditing());
        Tree->EditBox()->SetText(QStringLiteral("Lost"));
        // Focus is given and then taken away, so each widget truly loses it.
        SendFocus(leaving, true);
        SendFocus(leaving, false);
        EXPECT_FALSE(Tree->IsEditing());
        EXPECT_EQ(b->Text(), QStringLiteral("Beta"));
        EXPECT_TRUE(b->Visible());
    }
}

TEST_F(TreeTest, TheFocusComesBackFromTheBoxOnly) {
    QCoreApplication::processEvents(); // the form becomes the active window
    TqorTreeViewItem* a = Tree->AddItem(Tree, "Alpha");
    Tree->SetEditable(true);
    Tree->SetSelected(a);
    Tree->DoEdit();
    // Starting an edit moves the focus into the box.
    ASSERT_TRUE(Tree->EditBox()->IsFocused());
    SendKey(Box(), Qt::Key_Escape);
    // Escape from the box hands the focus back to the tree.
    EXPECT_TRUE(Tree->IsFocused() && !Tree->EditBox()->IsFocused());

    // The user moves on to another control: editing ends there, and the focus stays.
    Tree->DoEdit();
    Tree->EditBox()->SetText(QStringLiteral("Elsewhere"));
    Other->SetFocus();
    EXPECT_FALSE(Tree->IsEditing());
    // Here the focus leaves for another control: editing ends without accepting "Elsewhere", and
    // the focus is not pulled back.
    EXPECT_TRUE(Other->IsFocused());
    EXPECT_EQ(a->Text(), QStringLiteral("Alpha"));
}

TEST_F(TreeTest, ItemsCannotBeDragged) {
    TqorTreeViewItem* a = Tree->AddItem(Tree, "A");
    TqorTreeViewItem* b = Tree->AddItem(Tree, "B");
    Tree->SetAllowDrag(true);
    TDragOperation operation = TDragOperation::None;
    // Even with AllowDrag set, DragOver leaves the operation at None, and DragDrop does not
    // re-parent the item.
    Tree->DragOver(TDragObject{a}, b->BoundsRect().CenterPoint(), operation);
    EXPECT_EQ(operation, TDragOperation::None);
    Tree->DragDrop(TDragObject{a}, b->BoundsRect().CenterPoint());
    EXPECT_EQ(a->Parent(), Tree);
    EXPECT_EQ(Tree->Count(), 2);
}

TEST_F(FormTest, GetCompomemtFormWalksUpToTheForm) {
    auto* panel = Make<TPanel>(0, 0, 100, 100);
    auto* tree = Construct<TqorTreeView>(panel);
    tree->SetParent(panel);
    TqorTreeViewItem* item = tree->AddItem(tree, "A");
    // The walk from a nested item goes through items, tree and panel up to the form.
    EXPECT_EQ(GetCompomemtForm(tree->AddItem(item, "A1")), Form.get());
    EXPECT_EQ(GetCompomemtForm(Form.get()), Form.get());
    EXPECT_EQ(GetCompomemtForm(nullptr), nullptr);
    TObjectPtr<TPanel> loose(Construct<TPanel>(nullptr));
    // A control with no form above it gives null.
    EXPECT_EQ(GetCompomemtForm(loose.get()), nullptr);
}

TEST(qorImageListTest, KeepsReferencesAndDrawsNothing) {
    TObjectPtr<TImageList> list(Construct<TImageList>(nullptr));
    auto first = Strip(1, 1), second = Strip(2, 1);
    EXPECT_EQ(list->AddMasked(first.get(), claWhite), 0);
    EXPECT_EQ(list->AddMasked(second.get(), claWhite), 1);
    EXPECT_EQ(list->Count(), 2);
    // Get returns the bitmap added, not a copy.
    EXPECT_EQ(list->Get(1), second.get());
    EXPECT_THROW(list->Get(2), EListError);
    // Indices outside 0 to Count − 1 throw EListError.
    EXPECT_THROW(list->Get(-1), EListError);

    TBitmap page(20, 20);
    page.Clear(claWhite);
    list->Draw(&page.Canvas(), 0, 0, 0);
    // Draw paints nothing, so the page stays white.
    EXPECT_EQ(QColor(page.Image().pixel(5, 5)), QColor(Qt::white));

    // The bitmaps stay their owners'.
    const int live = LiveObjectCount();
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    // Clear frees none of the bitmaps: the live object count is unchanged, and the first strip
    // keeps its width.
    EXPECT_EQ(LiveObjectCount(), live);
    EXPECT_EQ(first->Width(), 16);
}

TEST(FontLists, InstalledFamiliesAndUsualSizes) {
    // The caller's entries stay; the installed families and the Windows names that stand for
    // installed faces follow, sorted, each once.
    TStringList fonts;
    fonts.Add(u"Mine"_qs);
    FillFontsList(&fonts);
    EXPECT_EQ(fonts.Get(0), u"Mine");
    const int arial = fonts.IndexOf(u"Arial"_qs), liberation = fonts.IndexOf(u"Liberation Sans"_qs);
    EXPECT_GT(arial, 0);
    EXPECT_GT(liberation, arial);
    EXPECT_GT(fonts.IndexOf(u"Courier New"_qs), arial);
    const int count = fonts.Count();
    // A second fill adds nothing that is already present.
    FillFontsList(&fonts);
    EXPECT_EQ(fonts.Count(), count);

    TStringList sizes;
    FillFontSizesList(&sizes);
    EXPECT_EQ(sizes.Get(0), u"6");
    EXPECT_GE(sizes.IndexOf(u"12"_qs), 0);
    // The sizes run from "6" to "72" and include "12".
    EXPECT_EQ(sizes.Get(sizes.Count() - 1), u"72");
}
