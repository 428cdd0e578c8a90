/*
 * Tree items carry collapsed and expanded icon indices and a data object held only by handle. The
 * tree holds one icon strip, either lent by a caller or loaded and owned itself, and cuts cells
 * out of it. The tree also runs an in-place edit session: DoEdit hides the selected item and shows
 * the edit box over it, and EndEdit closes the session. EditKeyDown, EditExit, MouseDown,
 * SetSelected and DoExit each end the session, accepting or dropping the text. Pointers to objects
 * the tree does not own are always checked against their stored handles before use.
 */
#include "foundation/qorFMX_controls.h"

#include "platform/Bitmap.h"
#include "platform/Streams.h"

#include <QGuiApplication>

// --- TqorTreeViewItem ------------------------------------------------------------------------

void TqorTreeViewItem::DeclareClass(TDeclare& c) {
    c.Name("TqorTreeViewItem");
    c.Property("CloseImageIndex", &TqorTreeViewItem::CloseImageIndex, &TqorTreeViewItem::SetCloseImageIndex)
        .Default(-1);
    c.Property("Data", &TqorTreeViewItem::Data, &TqorTreeViewItem::SetData).Stored(false);
    c.Property("OpenImageIndex", &TqorTreeViewItem::OpenImageIndex, &TqorTreeViewItem::SetOpenImageIndex)
        .Default(-1);
}

void TqorTreeViewItem::SetCloseImageIndex(int index) {
    FCloseImageIndex = index;
    // The items are repainted even when the index has not changed.
    if (TTreeView* tree = TreeView()) tree->RepaintItems();
}

void TqorTreeViewItem::SetOpenImageIndex(int index) {
    FOpenImageIndex = index;
    if (TTreeView* tree = TreeView()) tree->RepaintItems();
}

TObject* TqorTreeViewItem::Data() const {
    // Once the object is freed, its handle no longer maps back to it, so nullptr is returned.
    return ObjectFromHandle(FDataHandle) == FData ? FData : nullptr;
}

void TqorTreeViewItem::SetData(TObject* data) {
    FData = data;
    FDataHandle = HandleOf(data);
}

void TqorTreeViewItem::ApplyStyle() {
    inherited::ApplyStyle();
    const TTreeItemStylePart* button = FindStyleResource(QStringLiteral("button"));
    // Without a button part, FButton and FIconPosition keep their earlier values (nullptr and 0 at
    // first), so Paint draws no icon.
    if (!button || button->Kind != TTreeItemStylePart::Button) return;
    FButton = button;
    if (TTreeItemStylePart* text = FindStyleResource(QStringLiteral("text"));
        text && text->Kind == TTreeItemStylePart::Text) {
        const auto* tree = ObjectAs<TqorTreeView>(TreeView());
        // Indents the text by the tree's icon width to leave room for the icon.
        text->PaddingLeft = tree ? float(tree->IconWidth()) : 0;
    }
    // The icon position is two pixels left of the button's right edge.
    FIconPosition = button->Left + button->Width - 2;
}

void TqorTreeViewItem::Paint(TCanvas& canvas) {
    inherited::Paint(canvas);
    const int index = IsExpanded() ? FOpenImageIndex : FCloseImageIndex;
    const auto* tree = ObjectAs<TqorTreeView>(TreeView());
    // Nothing is drawn for index -1, for an item of another tree type, without a picture, or
    // before a style has given an icon position.
    if (index == -1 || !tree || !tree->PicPitmap() || FIconPosition <= 0) return;
    // The strip cell is drawn into the fixed box from x 16 to 34 and y 0 to 16 of the item.
    canvas.DrawBitmap(*tree->PicPitmap(), tree->GetBitmapRect(index), TRectF(16, 0, 34, 16), 1);
}

// --- TqorTreeView ----------------------------------------------------------------------------

template <>
const TTypeInfo* TypeInfoOf<TqorOnEditedEvent>() {
    return MethodTypeInfo<TqorOnEditedEvent>("TqorOnEditedEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TqorOnBeforeChangeEvent>() {
    return MethodTypeInfo<TqorOnBeforeChangeEvent>("TqorOnBeforeChangeEvent");
}

// The edit box is owned by the tree and starts hidden. Its Enter, Escape and focus loss are routed
// to the tree's handlers.
TqorTreeView::TqorTreeView(TComponent* owner) : TPublished(owner), FEdit(Construct<TEdit>(this)) {
    FEdit->SetVisible(false);
    FEdit->SetParent(this);
    FEdit->OnKeyDown = TKeyEvent(this, &TqorTreeView::EditKeyDown);
    FEdit->OnExit = TNotifyEvent(this, &TqorTreeView::EditExit);
}

TqorTreeView::~TqorTreeView() = default;

void TqorTreeView::DeclareClass(TDeclare& c) {
    c.Name("TqorTreeView");
    c.Property("Editable", &TqorTreeView::Editable, &TqorTreeView::SetEditable).Default(false);
    c.Property("IconHeight", &TqorTreeView::IconHeight, &TqorTreeView::SetIconHeight).Default(16);
    c.Property("IconWidth", &TqorTreeView::IconWidth, &TqorTreeView::SetIconWidth).Default(16);
    c.Property("OnBeforeChange", &TqorTreeView::OnBeforeChange, &TqorTreeView::OnBeforeChange);
    c.Property("OnEdited", &TqorTreeView::OnEdited, &TqorTreeView::OnEdited);
}

TqorTreeViewItem* TqorTreeView::AddItem(TFmxObject* root, const QString& text) {
    // The item is owned by root and is added to root's children before it is returned.
    auto* item = Construct<TqorTreeViewItem>(root);
    item->SetText(text);
    root->AddObject(item);
    return item;
}

TBitmap* TqorTreeView::PicPitmap() const {
    // A picture lent to the tree may be freed by its owner.
    return ObjectFromHandle(FPictureHandle) == FPicture ? FPicture : nullptr;
}

void TqorTreeView::SetImages(TBitmap* bitmap) {
    // An owned picture is freed before the lent one replaces it.
    FOwnedPicture.reset();
    FPicture = bitmap;
    FPictureHandle = HandleOf(bitmap);
    RepaintItems();
}

void TqorTreeView::LoadResouces(TStream& stream, int iconWidth, int iconHeight) {
    FIconWidth = iconWidth;
    FIconHeight = iconHeight;
    // The stream is read into a new bitmap first. A reload of the tree's own picture then copies
    // into the existing bitmap, which keeps its pointer and handle.
    TObjectPtr<TBitmap> loaded(Construct<TBitmap>());
    loaded->LoadFromStream(stream);
    // A picture of the tree's own is reloaded in place; a lent one is left to its owner.
    if (FOwnedPicture && FPicture == FOwnedPicture.get()) {
        FOwnedPicture->Assign(loaded.get());
    } else {
        FOwnedPicture = std::move(loaded);
        FPicture = FOwnedPicture.get();
        FPictureHandle = HandleOf(FPicture);
    }
    RepaintItems();
}

TRectF TqorTreeView::GetBitmapRect(int index) const {
    const TBitmap* picture = PicPitmap();
    // A missing picture or a zero icon width gives an empty rect, which also avoids dividing by
    // zero.
    if (!picture || FIconWidth <= 0) return {};
    const int columns = picture->Width() / FIconWidth;
    if (columns == 0) return {};
    // A strip 64 wide with 16-pixel cells has 4 columns, so index 5 is row 1, column 1, and gives
    // (16.5, 16, 31.5, 32).
    const int row = index / columns, column = index % columns;
    const float left = float(FIconWidth * column), top = float(FIconHeight * row);
    return TRectF(left + 0.5f, top, left + float(FIconWidth) - 0.5f, top + float(FIconHeight));
}

TTreeViewItem* TqorTreeView::EditedItem() const {
    return ObjectFromHandle(FEditItemHandle) == FEditItem ? FEditItem : nullptr;
}

void TqorTreeView::DoEdit() {
    TTreeViewItem* item = Selected();
    // Does nothing without a selection or while the tree is not Editable.
    if (!item || !FEditable) return;
    FEdit->SetText(item->Text());
    FEdit->SetBoundsRect(item->BoundsRect());
    // The item is hidden so that its text does not show beside the box.
    item->SetVisible(false);
    FEdit->SetVisible(true);
    FEdit->Widget()->raise();
    FEdit->SetFocus();
    FEditItem = item;
    // The handle lets EndEdit notice if the item is freed during editing.
    FEditItemHandle = item->ObjectHandle();
    FIsEditing = true;
}

void TqorTreeView::EndEdit(bool accept) {
    // Ending an edit that is not open does nothing, so the several exit paths can all call this.
    if (!FIsEditing) return;
    // A freed item reads as nullptr and turns the call into a drop.
    TTreeViewItem* item = EditedItem();
    // An empty text is never accepted: the editing goes on.
    if (accept && item && FEdit->Text().isEmpty()) return;
    // The flag is cleared before any handler runs, so nested EndEdit calls, such as those from
    // focus changes, return at once.
    FIsEditing = false;
    const TAlive alive(this);
    if (accept && item) {
        QString text = FEdit->Text();
        item->SetText(text);
        const TAlive itemAlive(item);
        // The handler receives the text by reference. If the item survives, whatever the handler
        // left (say "A" trimmed from " A ") becomes the final text.
        OnEdited(this, item, text);
        if (!alive) return;
        if (itemAlive) item->SetText(text);
    }
    // The focus comes back from the box; focus the user moved elsewhere stays there.
    if (FEdit->IsFocused()) SetFocus();
    FEdit->SetVisible(false);
    // The item is looked up again because the handler may have freed it.
    if (TTreeViewItem* edited = EditedItem()) edited->SetVisible(true);
    FEditItem = nullptr;
    FEditItemHandle = 0;
}

void TqorTreeView::EditKeyDown(TObject*, uint16_t& key, QChar& keyChar, TShiftState) {
    // All other keys are left to the edit box.
    if (key != vk::Return && key != vk::Escape) return;
    const bool accept = key == vk::Return;
    // The box keeps these keys: the tree must not see Enter again.
    key = 0;
    keyChar = QChar();
    EndEdit(accept);
}

void TqorTreeView::EditExit(TObject*) {
    // A click on the tree takes the focus before the tree hears of the press; the press
    // accepts the text, as a press on the tree does.
    EndEdit(QGuiApplication::mouseButtons() != Qt::NoButton && IsFocused());
}

void TqorTreeView::DblClick() {
    const TAlive alive(this);
    inherited::DblClick();
    if (alive) DoEdit();
}

void TqorTreeView::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    const TAlive alive(this);
    // A pending edit is accepted before the base handles the press, which may move the selection.
    EndEdit(true);
    if (alive) inherited::MouseDown(button, shift, x, y);
}

void TqorTreeView::KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    const TAlive alive(this);
    inherited::KeyDown(key, keyChar, shift);
    if (!alive || key != vk::Return) return;
    DoEdit();
    // Enter that opened the box is used up.
    if (FIsEditing) key = 0;
}

// Empty drag handlers keep items from being dragged or dropped.
void TqorTreeView::DragOver(const TDragObject&, TPointF, TDragOperation&) {}

void TqorTreeView::DragDrop(const TDragObject&, TPointF) {}

void TqorTreeView::DoExit() {
    const TAlive alive(this);
    // Leaving the tree drops the edit.
    EndEdit(false);
    if (alive) inherited::DoExit();
}

void TqorTreeView::SetSelected(TTreeViewItem* item) {
    // Reselecting the current item, or selecting an item of another tree, does nothing.
    if (item == Selected() || (item && item->TreeView() != this)) return;
    const TAlive alive(this);
    // The handle detects an item freed by OnBeforeChange or by the OnEdited call inside EndEdit.
    const int itemHandle = HandleOf(item);
    OnBeforeChange(this, Selected(), item);
    if (!alive) return;
    // The pending edit is accepted before the selection moves.
    EndEdit(true);
    if (!alive || ObjectFromHandle(itemHandle) != item) return;
    inherited::SetSelected(item);
}
