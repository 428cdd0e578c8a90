#pragma once
// What the design workspace does with a page, without a window: it keeps the bands stacked in
// report order and objects in the band that holds them, selects, groups and deletes, and turns
// pointer input into hovering, selecting, moving, sizing, scaling, rubber-band selection and
// insertion, with the grid snapping and handle zones of the designer. The workspace widget
// paints what this holds and feeds it its mouse events; tests drive it directly.
//
// Positions given to the mouse calls are control pixels; everything else is in page units
// (pixels at 96 per inch, the objects' own), a control pixel being 1 / Scale page units. The
// workspace's origin is the top-left corner of the page's printable area.
//
//     TqorWorkspaceLogic logic;
//     logic.SetLists(&designer->Objects(), &designer->SelectedObjects());
//     logic.SetPage(page);
//     logic.OnModify = [&] { undo.AddUndo(report); };
//     logic.MouseMove({}, 120, 45);                 // hover: chooses the gesture and the cursor
//     logic.MouseDown(mbLeft, {}, 120, 45);
//     logic.MouseMove({ssLeft}, 160, 45);           // drags the selection
//     logic.MouseUp(mbLeft, {}, 160, 45);           // restacks the bands, fires OnModify
//
// The workspace does not own the page or the objects: it works on the designer's lists.
#include "designer/qorDesgnWorkspace_types.h"
#include "foundation/qorUtils.h"

#include <QList>
#include <functional>

class TControl;
class TqorBand;
class TqorComponent;
class TqorCustomMemoView;
class TqorPage;

class TqorWorkspaceLogic {
public:
    using enum TqorDesignMode1;

    TqorWorkspaceLogic();
    virtual ~TqorWorkspaceLogic() = default;
    TqorWorkspaceLogic(const TqorWorkspaceLogic&) = delete;
    TqorWorkspaceLogic& operator=(const TqorWorkspaceLogic&) = delete;

    // ---- what is shown
    // The designer's lists: every object of the page, and the selection (the page itself when
    // nothing else is selected).
    void SetLists(QList<TqorComponent*>* objects, QList<TqorComponent*>* selectedObjects);
    QList<TqorComponent*>& Objects() { return *FObjects; }
    QList<TqorComponent*>& SelectedObjects() { return *FSelectedObjects; }
    TqorPage* Page() const { return FPage; }
    void SetPage(TqorPage* page);
    // The control that shows the workspace: container objects get it as the sender of their
    // mouse calls and may set its cursor while the mouse is over them. None in plain logic.
    TControl* Control() const { return FControl; }
    void SetControl(TControl* control) { FControl = control; }

    long double Scale() const { return FScale; }
    void SetScale(long double value) { FScale = value; }
    TqorGridType GridType() const { return FGridType; }
    // Also sets the caption height and restacks the bands.
    void SetGridType(TqorGridType value);
    bool ShowBandCaptions() const { return FShowBandCaptions; }
    void SetShowBandCaptions(bool value);
    long double BandHeader() const { return FBandHeader; }
    void SetBandHeader(long double value) { FBandHeader = value; }
    long double GridX() const { return FGridX; }
    long double GridY() const { return FGridY; }
    void SetGridX(long double value) { FGridX = value; }
    void SetGridY(long double value) { FGridY = value; }
    bool GridAlign() const { return FGridAlign; }
    void SetGridAlign(bool value) { FGridAlign = value; }
    bool FreeBandsPlacement() const { return FFreeBandsPlacement; }
    void SetFreeBandsPlacement(bool value) { FFreeBandsPlacement = value; }
    int GapBetweenBands() const { return FGapBetweenBands; }
    void SetGapBetweenBands(int value) { FGapBetweenBands = value; }

    // ---- state for painting
    TqorDesignMode DesignMode() const { return FMode; }
    TqorDesignMode1 Mode() const { return FMode1; }
    TqorCursorType CursorType() const { return FCT; }
    TCursor Cursor() const { return FCursor; }
    bool IsMouseDown() const { return FMouseDown; }
    const TqorInsertion& Insertion() const { return FInsertion; }
    // The rubber band in control pixels, shown while DrawSelection is set.
    const TqorRect& SelectionRect() const { return FSelectionRect; }
    bool DrawSelection() const { return FDrawSelection; }
    TqorBand* SizedBand() const { return FSizedBand; }
    TqorCustomMemoView* InplaceObject() const { return FInplaceObject; }
    bool UpdateDisabled() const { return FDisableUpdate; }

    // ---- operations
    // Paints nothing but the background and ignores input until EnableUpdate.
    void DisableUpdate();
    void EnableUpdate() { FDisableUpdate = false; }
    // Sorts the bands into report order, stacks them under each other (unless placed freely),
    // and, with `attachObjects`, gives every object to the band that holds its top edge.
    void AdjustBands(bool attachObjects = true);
    // Raises the band's height to hold its children (never lowers it).
    void AdjustBandHeight(TqorComponent* band);
    // Gives the selection the smallest group number the page does not use; Ungroup clears it.
    void GroupObjects();
    void UngroupObjects();
    // Adds the other members of the selected objects' groups, then reports the change.
    void SelectionChanged();
    // Deletes the selection except objects restricted from deletion. An object introduced in
    // the ancestor template refuses the whole deletion before anything is freed.
    virtual void DeleteObjects();
    // Asks the designer to edit the single selected object.
    virtual void EditObject();
    // Prepares the insertion of `cls` (nullptr: back to selecting) at its default size.
    virtual void SetInsertion(const TClass* cls, long double width, long double height, uint16_t flags);

    // The number of selected objects; 0 when only the page or the report is selected.
    int SelectedCount() const;
    // One object: its own Left, Top, Width and Height; several: the union of their page
    // rectangles. Held in the rectangle as Left, Top, Right = width, Bottom = height.
    TqorRect GetSelectionBounds() const;
    // The selected object reaching furthest right (ties: the lower one); nullptr for none.
    TqorComponent* GetRightBottomObject() const;

    // ---- input (control pixels)
    virtual void MouseDown(TMouseButton button, TShiftState shift, long double x, long double y);
    virtual void MouseMove(TShiftState shift, long double x, long double y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, long double x, long double y);
    void MouseLeave();
    // Edits the object. The double click's own press (flagged ssDouble) is swallowed.
    void DblClick();
    // Closes an open in-place edit, writing its text to the object (OnInplaceDone).
    void FinishInplaceEdit();
    // Fires OnModify when something changed since the last time.
    void DoModify();

    // ---- keyboard (designer/qorDesgnWorkspace_keys.cpp)
    // Arrows: Ctrl nudges (by grid steps with Shift too), Shift resizes, Alt sticks to the next
    // object, plain selects the nearest; Tab walks, Enter edits, Delete deletes. True when the
    // key was one of these, so that the control keeps it from moving the focus or scrolling.
    virtual bool KeyDown(uint16_t key, TShiftState shift);
    // Fires OnModify once per key press that changed something.
    void KeyUp();
    // dx and dy are -1, 0 or 1; each works on the selection in page units.
    void DoNudge(int dx, int dy, bool gridStep);
    void DoSize(int dx, int dy);
    void DoStick(int dx, int dy);
    void FindNearest(int dx, int dy);
    void DoTab();
    // The control's size in pixels, which weighs objects off the arrow's line in FindNearest.
    void SetViewSize(long double width, long double height) {
        FViewWidth = width;
        FViewHeight = height;
    }
    long double ViewWidth() const { return FViewWidth; }
    long double ViewHeight() const { return FViewHeight; }
    void SetModifyFlag() { FModifyFlag = true; }

    // ---- events
    std::function<void()> OnModify;
    std::function<void()> OnEdit;
    std::function<void()> OnInsert;
    std::function<void()> OnSelectionChanged;
    std::function<void(const TqorRect&)> OnNotifyPosition;
    // For the designer's scroll box; this workspace never fires it.
    std::function<void()> OnTopLeftChanged;
    // The view must be painted again.
    std::function<void()> OnRepaint;
    // Opens the in-place editor on the object; closes an open one (committing what it holds).
    std::function<void(TqorCustomMemoView*)> OnInplaceEdit;
    std::function<void()> OnInplaceDone;
    // A right click: shows the designer's pop-up menu at the pointer; false when there is none.
    std::function<bool(long double x, long double y)> OnPopup;

protected:
    // For gestures a derived workspace runs itself (moving a guide).
    void SetGesture(TqorDesignMode1 mode, TCursor cursor) {
        FMode1 = mode;
        FCursor = cursor;
    }
    // For the tools and drops of a derived workspace: what the designer is doing, where the
    // object being inserted or dropped stands, and the rubber band a tool draws.
    void SetDesignMode(TqorDesignMode mode) { FMode = mode; }
    void MoveInsertion(long double left, long double top) {
        FInsertion.Left = left;
        FInsertion.Top = top;
    }
    void SetSelectionRect(const TqorRect& rect, bool shown) {
        FSelectionRect = rect;
        FDrawSelection = shown;
    }
    // Lets guides adjust a drag step; the plain workspace has none.
    virtual void CheckGuides(long double& /*dx*/, long double& /*dy*/, bool& /*accepted*/) {}

private:
    bool CheckMove(TShiftState shift, long double x, long double y, long double& dx, long double& dy);
    void Hover(TShiftState shift, long double x, long double y);
    void Drag(TShiftState shift, long double x, long double y);
    // Each returns the bounds to report.
    TqorRect DragMove(long double dx, long double dy);
    TqorRect DragSize(long double dx, long double dy);
    TqorRect DragScale(long double dx, long double dy);
    // Selects what the press hit; false when it hit nothing.
    bool PressObject(TShiftState shift, long double x, long double y, long double cx, long double cy);
    void ParkInsertion();
    void ReleaseInsertion();
    void ReleaseSelectionRect();
    void ReportSelection();
    void NotifyPosition(const TqorRect& rect);
    // After a key moved or resized the selection.
    void KeyChanged();
    void Repaint();
    void SetCursor(TCursor cursor) { FCursor = cursor; }
    void SelectPageOnly();
    void ForgetGesture();
    bool IsPageSelected() const;

    QList<TqorComponent*> FOwnObjects;
    QList<TqorComponent*> FOwnSelection;
    QList<TqorComponent*>* FObjects;
    QList<TqorComponent*>* FSelectedObjects;
    TqorPage* FPage = nullptr;
    TControl* FControl = nullptr;

    long double FBandHeader;
    TqorCursorType FCT = ct0;
    TCursor FCursor = crDefault;
    bool FDisableUpdate = false;
    bool FFreeBandsPlacement = false;
    int FGapBetweenBands = 0;
    bool FGridAlign = true;
    TqorGridType FGridType = gt1cm;
    long double FGridX;
    long double FGridY;
    TqorCustomMemoView* FInplaceObject = nullptr;
    TqorInsertion FInsertion;
    long double FLastMousePointX = 0;
    long double FLastMousePointY = 0;
    TqorDesignMode FMode = dmSelect;
    TqorDesignMode1 FMode1 = TqorDesignMode1::dmNone;
    bool FModifyFlag = false;
    bool FMouseDown = false;
    long double FScale = 1;
    TqorRect FScaleRect;
    TqorRect FScaleRect1;
    QList<int> FSavedAlign;
    TqorRect FSelectionRect;
    bool FShowBandCaptions = true;
    TqorBand* FSizedBand = nullptr;
    bool FDrawSelection = false;
    // Objects that move with a vertical band being dragged.
    QList<TqorComponent*> FMovedWithBand;
    bool FFirstMoveStep = false;
    // The pointer's last position in page units, for the hover an Alt press refreshes.
    long double FPointerX = 0;
    long double FPointerY = 0;
    long double FViewWidth = 0;
    long double FViewHeight = 0;
};
