#pragma once
// The rulers along the design workspace and the scroll box that hosts it. A ruler shows a scale
// in centimetres, inches, character cells or pixels at the workspace's zoom, shifted by the
// scroll position, with a marker at the pointer's position; the vertical one is the ruler
// aligned to the left. What a ruler draws is worked out by Marks() without painting, so tests
// read it directly.
//
//     auto* ruler = Construct<TqorRuler>(designerForm);
//     ruler->SetAlign(alTop);
//     ruler->SetUnits(ruCM);
//     ruler->SetOffset(workspaceLeft);    // where the page's zero lies on the ruler
//     ruler->SetStart(scrollX);           // follows the scroll box
//     ruler->SetScale(zoom);
//
// A ruler is a drag source: dragging out of it carries the ruler (qorRulerOf on the drop's
// data), which the designer's workspace turns into a guide.
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"

#include <QList>
#include <QString>
#include <functional>

class QMimeData;

enum TqorRulerUnits { ruCM, ruInches, ruPixels, ruChars };

// One line across the ruler, or a label drawn in its place; positions in ruler pixels along it.
struct TqorRulerMark {
    int Position = 0;
    int Length = 0; // of the tick line, from 3 + (13 - Length) / 2; 0 for a label
    QString Label;  // the number written centred on Position, when not empty
};

class TqorRuler : public TPublished<TqorRuler, TPanel> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorRuler(TComponent* owner = nullptr);

    int Offset() const { return FOffset; }
    void SetOffset(int value);
    long double Scale() const { return FScale; }
    void SetScale(long double value);
    int Start() const { return FStart; }
    void SetStart(int value);
    TqorRulerUnits Units() const { return FUnits; }
    void SetUnits(TqorRulerUnits value);
    long double RulePosition() const { return FPosition; }
    void SetRulePosition(long double value);
    // The scale's length in pixels; 0: the control's length.
    int Size() const { return FSize; }
    void SetSize(int value);

    bool IsVertical() const { return Align() == alLeft; }
    // The ticks and labels over `length` pixels of control, labels measured by `textWidth`;
    // the marker is the last mark, with Length -1, when it lies on the scale.
    QList<TqorRulerMark> Marks(int length, const std::function<int(const QString&)>& textWidth) const;

    void Paint(QPainter& painter, const QRectF& rect) override;
    bool PaintsOver() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;

private:
    bool FPressed = false;
    QPointF FPressedAt;
    int FOffset = 0;
    long double FScale = 1;
    int FStart = 0;
    TqorRulerUnits FUnits = ruPixels;
    long double FPosition = 0;
    int FSize = 0;
};

// What a drag out of `ruler` carries (the caller owns it), and the ruler a drag started from,
// or nullptr.
QMimeData* qorRulerMimeData(const TqorRuler* ruler);
TqorRuler* qorRulerOf(const QMimeData* data);

// The scroll box that hosts the workspace and its margins panel, its content painted with a
// grey diagonal gradient. Keys reach it through the public KeyDown and KeyUp, so the designer
// can forward them to the workspace.
class TqorScrollBox : public TPublished<TqorScrollBox, TScrollBox> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorScrollBox(TComponent* owner = nullptr);
};
