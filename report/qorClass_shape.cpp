// TqorShapeView: class table, drawing and differences.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "platform/Canvas.h"

#include <algorithm>

// The names follow the enum's declaration order, so each name's position is that kind's value,
// from skRectangle at 0 to skDiagonal2 at 6.
template <>
const TTypeInfo* TypeInfoOf<TqorShapeKind>() {
    return EnumTypeInfo<TqorShapeKind>("TqorShapeKind",
                                       {"skRectangle", "skRoundRectangle", "skEllipse", "skTriangle",
                                        "skDiamond", "skDiagonal1", "skDiagonal2"});
}

void TqorShapeView::DeclareClass(TDeclare& c) {
    c.Name("TqorShapeView");
    c.Property("Color", &TqorView::Color, &TqorView::SetColor).Type(AlphaColorTypeInfo()).Default(0);
    c.Property("Cursor", &TqorView::Cursor, &TqorView::SetCursor).Type(CursorTypeInfo()).Default(0);
    // Curve 0 is the default and, in Draw, means a corner radius taken from the box size rather
    // than from Curve.
    c.Property("Curve", &TqorShapeView::Curve, &TqorShapeView::SetCurve).Default(0);
    c.Property("Frame", &TqorView::Frame, &TqorView::SetFrame);
    c.Property("Shape", &TqorShapeView::Shape, &TqorShapeView::SetShape).Default(skRectangle);
    c.Property("TagStr", &TqorView::TagStr, &TqorView::SetTagStr);
    c.Property("URL", &TqorView::URL, &TqorView::SetURL);
}

TqorShapeView::TqorShapeView(TComponent* owner) : TPublished(owner) {
    // TqorView's constructor adds csDefaultDiff; a shape view takes it off again, so it does not
    // keep that style flag.
    SetqoComponentStyle(qoComponentStyle() - TqorComponentStyle{csDefaultDiff});
}

void TqorShapeView::ApplyDesignFlags(uint16_t flags) {
    // Keeps the low byte and clamps it to the last kind: flags 0x0103 give 3 (skTriangle), and
    // 0x00FF gives 255, clamped to 6 (skDiagonal2).
    FShape = static_cast<TqorShapeKind>(std::min<int>(flags & 0xFF, skDiagonal2));
}

QString TqorShapeView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obShape"));
}

void TqorShapeView::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                         long double offsetY) {
    TCanvasStateGuard guard(*canvas);
    // BeginDraw fills FX, FY, FX1, FY1, FDX and FDY for this scale and offset, so it must run
    // before any of them are read below.
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    canvas->Stroke()->SetKind(bkSolid);
    canvas->Stroke()->SetColor(Frame()->Color());
    canvas->SetStrokeThickness(static_cast<float>(FrameWidth()));
    qorSetFrameDash(canvas, Frame()->Style());
    canvas->Fill()->SetKind(bkSolid);
    canvas->Fill()->SetColor(Color());

    const auto x = static_cast<float>(FX), y = static_cast<float>(FY);
    const auto x1 = static_cast<float>(FX1), y1 = static_cast<float>(FY1);
    // The right and bottom edges get one extra pixel so the last column and row are covered: FX 10
    // and FX1 19 give a width of 10.
    const TRectF r(x, y, x1 + 1, y1 + 1);
    switch (FShape) {
    case skRectangle:
        canvas->FillRect(r, 0, 0, AllCorners, 1);
        canvas->DrawRect(r, 0, 0, AllCorners, 1);
        break;
    case skRoundRectangle: {
        // With Curve 0, the radius is a quarter of the shorter side in integer division: FDX 100
        // and FDY 50 give 12. Otherwise it is Curve × ScaleX × 10, rounded: Curve 2 at ScaleX 1.5
        // gives 30.
        const auto radius =
            static_cast<float>(FCurve == 0 ? std::min(FDX, FDY) / 4 : qorRoundPixel(FCurve * ScaleX() * 10));
        canvas->FillRect(r, radius, radius, AllCorners, 1);
        canvas->DrawRect(r, radius, radius, AllCorners, 1);
        break;
    }
    case skEllipse:
        canvas->FillEllipse(r, 1);
        canvas->DrawEllipse(r, 1);
        break;
    case skTriangle: {
        // The base runs along the bottom edge and the apex sits at the top, FDX / 2 from the left
        // (FDX 101 gives 50). The first corner is repeated so the outline closes.
        const TPolygon points{{x1, y1}, {x, y1}, {x + static_cast<float>(FDX / 2), y}, {x1, y1}};
        canvas->FillPolygon(points, 1);
        canvas->DrawPolygon(points, 1);
        break;
    }
    case skDiamond: {
        const float cx = x + static_cast<float>(FDX / 2);
        const float cy = y + static_cast<float>(FDY / 2);
        // Closed like the triangle: the outline returns to its first corner.
        const TPolygon points{{cx, y}, {x1, cy}, {cx, y1}, {x, cy}, {cx, y}};
        canvas->FillPolygon(points, 1);
        canvas->DrawPolygon(points, 1);
        break;
    }
    case skDiagonal1:
        // Diagonals are only stroked and never filled. This one runs from bottom-left to
        // top-right; skDiagonal2 runs from top-left to bottom-right.
        canvas->DrawLine(TPointF(x, y1), TPointF(x1, y), 1);
        break;
    case skDiagonal2:
        canvas->DrawLine(TPointF(x, y), TPointF(x1, y1), 1);
        break;
    }
}

QString TqorShapeView::Diff(TqorComponent* component) {
    QString out = inherited::Diff(component);
    // A Shape entry is added only when the other component is also a shape view of a different
    // kind. It is written as the enum number, for example 2 for skEllipse.
    if (auto* shape = ObjectAs<TqorShapeView>(component); shape && FShape != shape->FShape)
        qorAppendDiff(out, u"Shape", QString::number(FShape));
    return out;
}
