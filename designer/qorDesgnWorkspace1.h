#pragma once
// The workspace the designer window uses: the design workspace with guides, tools and drops.
// It paints the column lines and the page's guides under the objects, the field drop-down
// button, the alignment lines and a ruler drag's preview line over them; it applies what the
// tools ask for to the view (the hand scrolls the scroll box it sits in, the zoom tool sets
// the scale and scrolls the zoomed spot into view), opens the field list of a text object in
// a pop-up, and accepts drags from the rulers and the data tree. What all of it does to the
// page lives in `TDesignerWorkspaceLogic` (Logic()).
//
// Made with a designer window as owner, it works for that window: zooming sets the window's
// scale, and the options (field drops, restrictions, the default object size, the sample
// format, the options component's OnInsertObject), the page tabs and the data tree are the
// window's.
//
//     auto* workspace = Construct<TDesignerWorkspace>(designerForm);
//     workspace->SetParent(scrollBox);
//     workspace->SetShowGuides(true);
//     workspace->SetTool(dtZoom);                   // clicks now zoom
//     workspace->SimulateMove();                    // after a paste: the objects follow the mouse
#include "designer/qorDesgnWorkspace.h"
#include "designer/qorDesgnWorkspace1_logic.h"

class QObject;
class TListBox;
class TScrollBox;
class TqorDataTreeForm;
class TqorDesignerForm;
class TqorPopupForm;

class TDesignerWorkspace : public TPublished<TDesignerWorkspace, TqorDesignerWorkspace> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TDesignerWorkspace(TComponent* owner = nullptr);
    ~TDesignerWorkspace() override;

    TDesignerWorkspaceLogic& Logic() { return static_cast<TDesignerWorkspaceLogic&>(inherited::Logic()); }
    bool ShowGuides() { return Logic().ShowGuides(); }
    void SetShowGuides(bool value) { Logic().SetShowGuides(value); }
    // The window the workspace works for; nullptr without one.
    TqorDesignerForm* Designer() const { return FDesigner; }
    TqorDesignTool Tool() { return Logic().Tool(); }
    void SetTool(TqorDesignTool value);
    void SimulateMove() { Logic().SimulateMove(); }

    // The field drop-down while it is open.
    TqorPopupForm* PopupForm() const { return FPopupForm; }
    TListBox* ListBox() const { return FListBox; }
    // The list's choice and the pop-up's going.
    void DoLBClick(TObject* sender);
    void DoPopupHide(TObject* sender);

    // The data tree whose fields and variables may be dropped here: the one set, else the
    // designer window's.
    TqorDataTreeForm* DataTree() const;
    void SetDataTree(TqorDataTreeForm* value);

    // Drags from other controls (positions in control pixels): a ruler's, or an item of the
    // designer's data tree. True when the drop would be taken.
    bool DragOver(TObject* source, float x, float y);
    void DragDrop(TObject* source, float x, float y);
    void DragLeave();
    // Applies a zoom tool gesture to the scale and the scroll position.
    void Zoom(const TqorZoomRequest& request);

    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    void DblClick() override;

protected:
    void DrawObjects(QPainter& painter) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    class TDropFilter;
    class TDesignerSide;
    // The designer window's zoom; the workspace's own without a window.
    void SetDesignerScale(long double scale);
    // The field or variable a data-tree item offers; false for anything else.
    bool FieldDropOf(TObject* source, TqorFieldDrop& drop) const;
    void DrawColumns(QPainter& painter);
    void DrawGuides(QPainter& painter);
    void DrawDropDownButton(QPainter& painter);
    void DrawVirtualGuides(QPainter& painter);
    void DrawRulerPreview(QPainter& painter);
    void OpenDropDown(TqorMemoView* memo);
    void CloseDropDown();
    TScrollBox* ScrollBoxOf() const;
    std::pair<bool, bool> HandScroll(long double dx, long double dy);
    // The tools' own cursors, drawn in code.
    void ShowToolCursor();

    TqorDesignerForm* FDesigner;
    std::unique_ptr<TDesignerSide> FDesignerSide;
    TqorDataTreeForm* FDataTree = nullptr;
    TqorPopupForm* FPopupForm = nullptr;
    TListBox* FListBox = nullptr;
    std::unique_ptr<TDropFilter> FDropFilter;
};
