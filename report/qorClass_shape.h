#pragma once
// `TqorShapeView`: the shape object, a rectangle, rounded rectangle, ellipse, triangle, diamond
// or diagonal drawn with the frame's colour, width and style and filled with the view's
// `Color`. Part of report/qorClass.h; include that. The frame's sides and shadow play no part.
#include "report/qorClass_view.h"

enum TqorShapeKind {
    skRectangle,
    skRoundRectangle,
    skEllipse,
    skTriangle,
    skDiamond,
    skDiagonal1,
    skDiagonal2
};
template <>
const TTypeInfo* TypeInfoOf<TqorShapeKind>();

class TqorShapeView : public TPublished<TqorShapeView, TqorView> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorShapeView(TComponent* owner = nullptr);
    // The designer's flags: their low byte is the shape kind, so that one toolbar entry per
    // kind creates the right shape.
    void ApplyDesignFlags(uint16_t flags) override;

    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;
    QString Diff(TqorComponent* component) override;
    QString GetDescription() const override;

    int Curve() const { return FCurve; }
    void SetCurve(int value) { FCurve = value; }
    TqorShapeKind Shape() const { return FShape; }
    void SetShape(TqorShapeKind value) { FShape = value; }

private:
    int FCurve = 0;
    TqorShapeKind FShape = skRectangle;
};
