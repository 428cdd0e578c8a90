#pragma once
// What the designer's own workspace adds to the plain one, without a window: guides, tools,
// drops, the field drop-down and the paste move.
//
// Guides. Page
// guides are the report page's horizontal and vertical lines (its HGuides and VGuides, y and x
// positions in page units); objects being moved, sized or inserted snap their edges onto them
// within 6 page units. They are dragged out of the rulers (AddGuide), moved by the pointer, and
// removed by dragging them off the page. Virtual guides are the alignment lines drawn while an
// edge of the moving object lines up with an edge of another object; the control draws them
// once and clears them.
//
//     TDesignerWorkspaceLogic logic;
//     logic.SetLists(&objects, &selected);
//     logic.SetPage(page);
//     logic.SetShowGuides(true);
//     logic.AddGuide(true, 120);          // a vertical guide dropped at control pixel x = 120
//     // dragging an object's left edge within 6 units of x = 120 / Scale puts it on the guide
//
// Guide positions are written with "." whatever the locale and read with either separator.
//
// Tools (SetTool): the hand scrolls the view by the pointer's motion (OnHandScroll), the zoom
// tool zooms on a click or to a dragged rectangle (OnZoom), the text tool writes into the text
// object clicked or into a new one drawn, the format painter gives the text object clicked the
// look of the first selected one. Text objects of data bands offer a drop-down of their data
// set's fields (OnDropDown opens it, DoLBClick takes the choice). Fields and variables dragged
// from the data tree become text objects (DragOverField, DropField), drags from a ruler become
// guides (DragOverRuler, DropRuler). After a paste the pasted objects follow the pointer until
// a click (SimulateMove); Esc then removes them.
//
//     logic.SetHost(&designerSide);                  // options and call-backs of the window
//     logic.DragOverField(drop, 200, 120);           // a text object of the field's width
//     logic.DropField(drop, 200, 120);               // ... created there, with its caption above
#include "designer/qorDesgnWorkspace1_tools.h"
#include "designer/qorDesgnWorkspace_logic.h"
#include "report/qorClass_page_units.h"

#include <QStringList>

class TStrings;
class TqorDataSet;
class TqorMemoView;

// A line from (Left, Top) to (Right, Bottom) in page units.
struct TqorGuideItem {
    long double Left = 0;
    long double Top = 0;
    long double Right = 0;
    long double Bottom = 0;
};

// The alignment lines to draw.
class TqorVirtualGuides {
public:
    void Add(long double left, long double top, long double right, long double bottom) {
        FItems.append({left, top, right, bottom});
    }
    const TqorGuideItem& Guides(int index) const { return FItems.at(index); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    QList<TqorGuideItem> FItems;
};

// The positions of a guide list, one per line; a line that is not a number reads as NaN, which
// nothing snaps to or hits.
QList<long double> qorReadGuides(const TStrings* guides);
// Writes a position rounded to 8 decimals.
QString qorGuideText(long double position);

// What the workspace asks of the designer window. The defaults stand for a workspace without
// one: fields may be dropped, nothing is restricted, nothing is called back.
class TDesignerWorkspaceHost {
public:
    virtual ~TDesignerWorkspaceHost() = default;
    // The window's DropFields: the field drop-down of text objects opens.
    virtual bool DropFields() const { return true; }
    // Objects may be inserted from drops.
    virtual bool AllowsEditing() const { return true; }
    // The height of a new object in the window's units.
    virtual long double DefaultObjectHeight() const { return 5 * qo01cm; }
    // Gives a dropped text object the look of the copy-formatting sample.
    virtual void ApplySampleFormat(TqorCustomMemoView*) {}
    // The options component's OnInsertObject.
    virtual void ObjectInserted(TqorComponent*) {}
    // Rebuilds the page tabs and shows page `index` (a subreport object went).
    virtual void ReloadPages(int) {}
};

// A field or variable dragged from the data tree.
struct TqorFieldDrop {
    // The item's own text: the field's or variable's name.
    QString Name;
    // What the tree inserts for it: Alias."Field" for a field (the angle brackets may stay).
    QString Text;
    // A field of a data set (else a variable).
    bool IsDataField = false;
    // The data tree's check boxes "Create field" and "Create caption".
    bool InsField = true;
    bool InsCaption = false;
};

// What the zoom tool asks for, in control pixels.
struct TqorZoomRequest {
    TqorRect Rect; // normalised: Left <= Right, Top <= Bottom
    TMouseButton Button = mbLeft;
    bool Click = false; // at most 5 pixels wide or high
};

class TDesignerWorkspaceLogic : public TqorWorkspaceLogic {
public:
    TDesignerWorkspaceLogic();

    bool ShowGuides() const { return FShowGuides; }
    void SetShowGuides(bool value);
    TqorVirtualGuides& VirtualGuides() { return FVirtualGuides; }
    // The page's guides, when it is a report page; nullptr otherwise.
    TStrings* GetHGuides() const;
    TStrings* GetVGuides() const;
    // The index of the guide being moved (while Mode() is dmMoveGuide), and whether it is
    // a vertical one.
    int Guide() const { return FGuide; }
    bool GuideVertical() const { return FGuideVertical; }

    // A ruler drop at control pixel `at` (x for the vertical ruler, else y); guides shown on a
    // report page only.
    void AddGuide(bool vertical, long double at);
    // Takes the page's objects as the ones to align against.
    void CreateVirtualGuides();

    // ---- the designer window
    TDesignerWorkspaceHost& Host() const { return *FHost; }
    void SetHost(TDesignerWorkspaceHost* host);

    // ---- tools (designer/qorDesgnWorkspace1_input.cpp)
    TqorDesignTool Tool() const { return FTool; }
    void SetTool(TqorDesignTool value);
    // Starts moving the selection as if pressed 20 pixels right of and below its top-left
    // corner; it follows the pointer until the next release.
    void SimulateMove();
    bool IsSimulatingMove() const { return FSimulateMove; }

    // ---- the field drop-down
    // The text object under the pointer that offers it, or nullptr (also once it is freed or
    // its page is no longer shown, as after an undo).
    TqorMemoView* DropDownMemo() const;
    bool DropDownVisible() const { return FPopupFormVisible; }
    // The field names of the drop-down memo's data set.
    QStringList DropDownFields() const;
    // The list's choice: the memo shows that field.
    void DoLBClick(const QString& field);
    void DoPopupHide() { FPopupFormVisible = false; }

    // ---- drops (designer/qorDesgnWorkspace1_drops.cpp); positions in control pixels
    // True when accepted; the preview line then stands at the pointer.
    bool DragOverRuler(bool vertical, long double x, long double y);
    // True when accepted; the text object to create follows the pointer.
    bool DragOverField(const TqorFieldDrop& drop, long double x, long double y);
    // The drag left the workspace.
    void DragLeave();
    void DropRuler(bool vertical, long double x, long double y);
    void DropField(const TqorFieldDrop& drop, long double x, long double y);
    // The preview line of a ruler drag: whether shown, vertical or not, its position (page units).
    bool RulerPreviewShown() const { return FRulerPreview; }
    bool RulerPreviewVertical() const { return FRulerPreviewVertical; }
    long double RulerPreviewPosition() const { return FRulerPreviewAt; }

    void SetInsertion(const TClass* cls, long double width, long double height, uint16_t flags) override;
    void DeleteObjects() override;
    void MouseDown(TMouseButton button, TShiftState shift, long double x, long double y) override;
    void MouseMove(TShiftState shift, long double x, long double y) override;
    void MouseUp(TMouseButton button, TShiftState shift, long double x, long double y) override;
    bool KeyDown(uint16_t key, TShiftState shift) override;

    // ---- events for the window
    // The hand tool's motion: the view scrolls back by it; answers, per axis, whether the
    // scroll position changed.
    std::function<std::pair<bool, bool>(long double dx, long double dy)> OnHandScroll;
    std::function<void(const TqorZoomRequest&)> OnZoom;
    // Opens the field list under the memo.
    std::function<void(TqorMemoView*)> OnDropDown;

protected:
    void CheckGuides(long double& dx, long double& dy, bool& accepted) override;

private:
    void HitGuide(long double x, long double y);
    void MoveGuide(TShiftState shift, long double x, long double y);
    void ReleaseGuide();
    // Snaps the step so that the edge e lands on the first guide within 6 units.
    void SnapX(long double e, long double& dx) const;
    void SnapY(long double e, long double& dy) const;
    // Alignment lines from the point (moved by the step) to the edges it lines up with.
    void AlignX(long double x, long double y, long double dx, long double dy);
    void AlignY(long double x, long double y, long double dx, long double dy);

    // Tools.
    void ToolMove(long double cx, long double cy);
    void ReleaseZoom(TMouseButton button);
    void ReleaseText();
    void PaintFormat(long double x, long double y);
    void FindDropDownMemo(long double x, long double y);
    bool PressDropDown(long double x, long double y);
    // Drops.
    TqorComponent* CreateDroppedMemo(const QString& name, TqorDataSet* dataSet, const QString& field,
                                     const QString& text);
    void EndDrop();

    TDesignerWorkspaceHost* FHost;
    bool FShowGuides = false;
    int FGuide = -1;
    bool FGuideVertical = false;
    bool FGuideHeld = false;
    long double FGuideLastX = 0;
    long double FGuideLastY = 0;
    TqorVirtualGuides FVirtualGuides;
    QList<TqorComponent*> FVirtualGuideObjects;

    TqorDesignTool FTool = dtSelect;
    bool FToolHeld = false;
    TMouseButton FToolButton = mbLeft;
    long double FToolX = 0;
    long double FToolY = 0;
    bool FSimulateMove = false;
    TqorMemoView* FMemo = nullptr;
    int FMemoHandle = 0;
    bool FPopupFormVisible = false;
    bool FRulerPreview = false;
    bool FRulerPreviewVertical = false;
    long double FRulerPreviewAt = 0;
};
