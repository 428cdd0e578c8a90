#pragma once
// The report pack's extensions of the platform controls: a tool-bar button that paints a
// bitmap, and a tree view whose items show icons cut from one picture strip and whose texts
// the user may edit in place.
#include "platform/ControlsEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTree.h"

class TStream;

// A speed button showing its bitmap at its natural size in its middle, dimmed while the mouse
// is over it and more when the button is disabled, with a frame while it is pressed.
class TToolButton : public TPublished<TToolButton, TSpeedButton> {
public:
    explicit TToolButton(TComponent* owner = nullptr);
    ~TToolButton() override;
    static void DeclareClass(TDeclare& c);

    TBitmap* Bitmap() const { return FBitmap.get(); }
    // Copies the picture into the button's own bitmap.
    void SetBitmap(TBitmap* bitmap) { FBitmap->Assign(bitmap); }
    // Where the picture comes from (foundation/qorIcons.h): setting it draws that icon into the
    // bitmap at 16 × 16; an unknown source leaves the bitmap empty.
    const QString& IconName() const { return FIconName; }
    void SetIconName(const QString& source);
    // Kept for the button's users; it does not change the button's look.
    bool Down() const { return FDown; }
    void SetDown(bool down) { FDown = down; }
    bool IsMouseOver() const { return FMouseOver; }

    void MouseEnter() override;
    void MouseLeave() override;
    void Paint(QPainter& painter, const QRectF& rect) override;
    bool PaintsOver() const override { return true; }

private:
    TObjectPtr<TBitmap> FBitmap;
    QString FIconName;
    bool FDown = false;
    bool FMouseOver = false;
};

// An item with an icon for its collapsed and for its expanded state (-1: none), taken from
// its tree's picture strip, and an object it stands for.
class TqorTreeViewItem : public TPublished<TqorTreeViewItem, TTreeViewItem> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    int CloseImageIndex() const { return FCloseImageIndex; }
    void SetCloseImageIndex(int index);
    int OpenImageIndex() const { return FOpenImageIndex; }
    void SetOpenImageIndex(int index);
    // Not owned; nullptr once the object is freed.
    TObject* Data() const;
    void SetData(TObject* data);

    // The expand button of the item's look, and where the icon goes (0 until the look is set up).
    const TTreeItemStylePart* ExpandButton() const { return FButton; }
    float IconPosition() const { return FIconPosition; }

    void Paint(TCanvas& canvas) override;

protected:
    void ApplyStyle() override;

private:
    int FCloseImageIndex = -1;
    int FOpenImageIndex = -1;
    TObject* FData = nullptr;
    int FDataHandle = 0;
    const TTreeItemStylePart* FButton = nullptr;
    float FIconPosition = 0;
};

// The text an item gets when its editing ends; a handler may change it.
using TqorOnEditedEvent = TEvent<TObject* /*Sender*/, TTreeViewItem* /*Item*/, QString& /*S*/>;
// Before the selection moves from `OldItem` to `NewItem`.
using TqorOnBeforeChangeEvent =
    TEvent<TObject* /*Sender*/, TTreeViewItem* /*OldItem*/, TTreeViewItem* /*NewItem*/>;
template <>
const TTypeInfo* TypeInfoOf<TqorOnEditedEvent>();
template <>
const TTypeInfo* TypeInfoOf<TqorOnBeforeChangeEvent>();

// A tree whose items show icons from one picture strip (cells IconWidth × IconHeight, row by
// row) and whose selected item's text may be edited in place when Editable: a double click or
// Enter opens an edit box over the item; Enter, a click on the tree or another selection
// accepts the text, Escape or the focus leaving drops it. An empty text is never accepted.
// Items cannot be dragged.
class TqorTreeView : public TPublished<TqorTreeView, TTreeView> {
public:
    explicit TqorTreeView(TComponent* owner = nullptr);
    ~TqorTreeView() override;
    static void DeclareClass(TDeclare& c);

    // A new item with the text, owned by and placed below `root` (the tree or an item).
    TqorTreeViewItem* AddItem(TFmxObject* root, const QString& text);

    // The icon strip, or nullptr.
    TBitmap* PicPitmap() const;
    // Uses the picture without owning it (a picture the tree loaded itself is freed).
    void SetImages(TBitmap* bitmap);
    // Loads the tree's own picture from the stream, with cells of the given size.
    void LoadResouces(TStream& stream, int iconWidth, int iconHeight);
    // The cell of icon `index` in the strip; empty without a picture.
    TRectF GetBitmapRect(int index) const;
    int IconWidth() const { return FIconWidth; }
    void SetIconWidth(int width) { FIconWidth = width; }
    int IconHeight() const { return FIconHeight; }
    void SetIconHeight(int height) { FIconHeight = height; }

    bool Editable() const { return FEditable; }
    void SetEditable(bool editable) { FEditable = editable; }
    bool IsEditing() const { return FIsEditing; }
    // The in-place edit box.
    TEdit* EditBox() const { return FEdit; }
    void DoEdit();
    void EndEdit(bool accept);

    void DblClick() override;
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void DragOver(const TDragObject& data, TPointF point, TDragOperation& operation) override;
    void DragDrop(const TDragObject& data, TPointF point) override;
    void DoExit() override;
    void SetSelected(TTreeViewItem* item) override;

    TqorOnEditedEvent OnEdited;
    TqorOnBeforeChangeEvent OnBeforeChange;

private:
    void EditKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
    void EditExit(TObject* sender);
    TTreeViewItem* EditedItem() const;

    TBitmap* FPicture = nullptr;
    int FPictureHandle = 0;
    TObjectPtr<TBitmap> FOwnedPicture;
    int FIconWidth = 16;
    int FIconHeight = 16;
    bool FEditable = false;
    bool FIsEditing = false;
    TEdit* FEdit; // owned by the tree
    TTreeViewItem* FEditItem = nullptr;
    int FEditItemHandle = 0;
};

// The first form up the parent chain of the object (the object itself included), or nullptr.
TCommonCustomForm* GetCompomemtForm(TFmxObject* object);
