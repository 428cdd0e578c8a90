#pragma once
// The report pack's auxiliary controls:
//
// - `TqorScrollWin`: a scrolling window with a content area and horizontal and vertical bars.
//   It scrolls nothing by itself: a derived window (the preview's page and thumbnail
//   workspaces) sets the ranges, paints the content in `DoContentPaint` at the positions and
//   reacts to scrolling in `OnHScrollChange` / `OnVScrollChange`. A bar shows only while its
//   range is larger than the window; the arrow, Home, End and page keys and the mouse wheel
//   move the positions.
//
//       class TPages : public TqorScrollWin {
//           void DoContentPaint(TObject*, TCanvas* canvas, const TRectF&) override {
//               // draw at (-HorzPosition(), -VertPosition())
//           }
//           void OnVScrollChange(TObject*) override { Repaint(); }
//       };
//       pages->SetVertRange(pageCount * pageHeight);
//
// - `TqorSplitter`: a splitter that fires `OnMove` while the user drags it.
// - `TqorComboEdit`: the platform's combo edit, under the name the designer's dialogs use.
#include "platform/ControlsComboEdit.h"
#include "platform/ControlsExtra.h"

class QScrollBar;

class TqorScrollWin : public TPublished<TqorScrollWin, TStyledControl> {
public:
    explicit TqorScrollWin(TComponent* owner = nullptr);
    ~TqorScrollWin() override;
    static void DeclareClass(TDeclare& c);

    // What a bar holds; a hidden bar keeps its last position.
    struct TBar {
        float Position = 0;
        float Range = 0;
        float SmallChange = 1;
        float ViewportSize = 0;
        bool Visible = false;
    };
    const TBar& HorzBar() const { return FHorz.State; }
    const TBar& VertBar() const { return FVert.State; }

    // Positions stay between 0 and the range less the part in view.
    float HorzPosition() const { return FHorz.State.Position; }
    void SetHorzPosition(float position);
    float VertPosition() const { return FVert.State.Position; }
    void SetVertPosition(float position);
    float HorzRange() const { return FHorz.State.Range; }
    void SetHorzRange(float range);
    float VertRange() const { return FVert.State.Range; }
    void SetVertRange(float range);
    // The content area, in its own coordinates.
    TRectF GetClientRect() const;
    QWidget* ChildContainer() const override { return FContent; }

    // A bar's position changed (by the user or by code).
    virtual void OnHScrollChange(TObject* sender);
    virtual void OnVScrollChange(TObject* sender);
    // Paints the content; `rect` is the content area.
    virtual void DoContentPaint(TObject* sender, TCanvas* canvas, const TRectF& rect);

    void MouseWheel(TShiftState shift, int wheelDelta, bool& handled) override;
    void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void Resized() override;

    // The Qt bars, for tests.
    QScrollBar* HorzScrollBar() const { return FHorz.Widget; }
    QScrollBar* VertScrollBar() const { return FVert.Widget; }

protected:
    QRectF ClientArea() const override;

private:
    class TContent;
    struct TAxis {
        TBar State;
        QScrollBar* Widget = nullptr; // owned by the window's widget
    };

    void SetPosition(TAxis& axis, float position);
    void UpdateBars();
    void UpdateBar(TAxis& axis, float extent);
    // The Qt bar shows the axis (whole pixels).
    void ShowBar(TAxis& axis);
    void Layout();
    void BarMoved(TAxis& axis, int value);

    TAxis FHorz;
    TAxis FVert;
    QWidget* FContent; // a TContent, owned by the window's widget
};

// A splitter that tells of every move while it is dragged.
class TqorSplitter : public TPublished<TqorSplitter, TSplitter> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;

    TNotifyEvent OnMove;

private:
    bool FDragging = false;
};

class TqorComboEdit : public TPublished<TqorComboEdit, TComboEdit> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// Registers the auxiliary controls with the class registry; part of the foundation's start-up.
void qorCtrlsInitialize();
