#pragma once
// The design surface of the report designer: one page of a template at the current zoom, with
// its grid, the bands and their caption strips, every object drawn through its own Draw, the
// selection handles, the rubber band and the object being inserted. It sits over the printable
// area of a margins panel (the sheet of paper with its margins) and hosts the in-place text
// editor.
//
// The control is thin: what the mouse does to the page, the band stacking, selecting,
// grouping and deleting live in `TqorWorkspaceLogic` (Logic()); the control paints, shows the
// cursor and turns input into logic calls. The designer gives it its lists and page and wires
// the logic's events:
//
//     auto* workspace = Construct<TqorDesignerWorkspace>(designerForm);
//     workspace->SetParent(scrollBox);
//     workspace->Logic().SetLists(&designer->Objects(), &designer->SelectedObjects());
//     workspace->Logic().SetPage(page);
//     workspace->Logic().OnModify = [&] { ... };
//     workspace->SetPageDimensions(794, 1123, QMargins(38, 38, 38, 38));
//     workspace->SetScale(1.5);
#include "designer/qorDesgnWorkspace_logic.h"
#include "platform/ControlsStandard.h"

#include <QMargins>

class QPainter;
class TInplaceMemo;
class TqorDesignerWorkspace;

// The sheet behind the workspace: the whole page with its margins. Mouse input on it goes to
// the workspace.
class TMarginsPanel : public TPublished<TMarginsPanel, TPanel> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TMarginsPanel(TComponent* owner = nullptr);

    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value) { FColor = value; }
    TqorDesignerWorkspace* Workspace() const { return FWorkspace; }
    void SetWorkspace(TqorDesignerWorkspace* value) { FWorkspace = value; }

    void Paint(QPainter& painter, const QRectF& rect) override;
    bool PaintsOver() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;

private:
    TAlphaColor FColor = 0xFFFFFFFF;
    TqorDesignerWorkspace* FWorkspace = nullptr;
};

class TqorDesignerWorkspace : public TPublished<TqorDesignerWorkspace, TPanel> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDesignerWorkspace(TComponent* owner = nullptr);
    ~TqorDesignerWorkspace() override;

    TqorWorkspaceLogic& Logic() { return *FLogic; }
    TMarginsPanel* MarginsPanel() const { return FMarginsPanel; }
    TInplaceMemo* InplaceMemo() const { return FInplaceMemo; }

    // Page size and margins in page pixels; places the control
    // and restacks the bands.
    void SetPageDimensions(int width, int height, const QMargins& margins);
    const QMargins& Margins() const { return FMargins; }
    long double Scale() const { return FLogic->Scale(); }
    // Sizes the margins panel to the page and lays the control over its printable area.
    void SetScale(long double value);
    void SetGridType(TqorGridType value) { FLogic->SetGridType(value); }
    void SetShowBandCaptions(bool value) { FLogic->SetShowBandCaptions(value); }
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool value);
    bool GridLCD() const { return FGridLCD; }
    void SetGridLCD(bool value) { FGridLCD = value; }
    bool ShowEdges() const { return FShowEdges; }
    void SetShowEdges(bool value) { FShowEdges = value; }
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value) { FColor = value; }
    long double OffsetX() const { return FOffsetX; }
    long double OffsetY() const { return FOffsetY; }
    void SetOffsetX(long double value) { FOffsetX = value; }
    void SetOffsetY(long double value) { FOffsetY = value; }
    // The control's position in its parent.
    QPoint Origin() const;

    // Repaints and reports the selection bounds.
    void UpdateView();

    void Paint(QPainter& painter, const QRectF& rect) override;
    bool PaintsOver() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseLeave() override;
    void DblClick() override;
    void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void KeyUp(uint16_t& key, QChar& keyChar, TShiftState shift) override;

protected:
    // For a derived workspace that brings logic of its own.
    TqorDesignerWorkspace(TComponent* owner, std::unique_ptr<TqorWorkspaceLogic> logic);
    // Every object of the page, then the selection handles (not while the button is held).
    virtual void DrawObjects(QPainter& painter);

private:
    // Painting (designer/qorDesgnWorkspace_paint.cpp).
    void DrawGrid(QPainter& painter);
    void DrawObject(QPainter& painter, TCanvas& canvas, TqorComponent* object);
    void DrawBand(QPainter& painter, TqorBand* band);
    void DrawEdges(QPainter& painter, TqorComponent* object);
    void DrawEventMark(QPainter& painter, TqorComponent* object);
    void DrawAncestorMark(QPainter& painter, TqorComponent* object);
    void DrawSquares(QPainter& painter);
    void DrawInsertion(QPainter& painter);
    void FollowLogic();

    std::unique_ptr<TqorWorkspaceLogic> FLogic;
    TMarginsPanel* FMarginsPanel;
    TInplaceMemo* FInplaceMemo;
    TAlphaColor FColor = 0xFFFFFFFF;
    bool FGridLCD = false;
    bool FShowEdges = true;
    bool FShowGrid = true;
    long double FOffsetX = 0;
    long double FOffsetY = 0;
    int FPageWidth = 0;
    int FPageHeight = 0;
    QMargins FMargins;
};
