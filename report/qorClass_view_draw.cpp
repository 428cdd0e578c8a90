// TqorView: the device box, the background and the border.
#include "report/qorClass.h"

#include "platform/Canvas.h"
#include "platform/Formatting.h"

#include <algorithm>
#include <cmath>

// NaN is turned into 0 here because std::clamp passes NaN through unchanged and casting NaN to int
// is undefined. Any other value is clamped to ±2^30 and then rounded with RoundHalfEven.
int qorRoundPixel(long double value) {
    // Far outside any device; keeps absurd geometry from overflowing instead of raising.
    constexpr long double limit = 1 << 30;
    if (std::isnan(value)) return 0;
    return static_cast<int>(RoundHalfEven(std::clamp(value, -limit, limit)));
}

// Styles without a case of their own fall to the solid dash, fsDouble among them. DrawSide builds
// a double frame from separate solid lines.
void qorSetFrameDash(TCanvas* canvas, TqorFrameStyle style) {
    switch (style) {
    case fsDash:
        canvas->SetStrokeDash(sdDash);
        break;
    case fsDot:
        canvas->SetStrokeDash(sdDot);
        break;
    case fsDashDot:
        canvas->SetStrokeDash(sdDashDot);
        break;
    case fsDashDotDot:
        canvas->SetStrokeDash(sdDashDotDot);
        break;
    default:
        canvas->SetStrokeDash(sdSolid);
        break;
    }
}

// BeginDraw has to run first, because DrawBackground and DrawFrame only read the pixel box, scales
// and canvas that it stores in the view's fields.
void TqorView::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                    long double offsetY) {
    TCanvasStateGuard guard(*canvas);
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground();
    DrawFrame();
}

// Maps the view's rectangle to device pixels as position * scale + offset. For example, AbsLeft
// 10, Width 50, scaleX 2 and offsetX 5 give FX 25 and FX1 125.
void TqorView::BeginDraw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                         long double offsetY) {
    FCanvas = canvas;
    FScaleX = scaleX;
    FScaleY = scaleY;
    FOffsetX = offsetX;
    FOffsetY = offsetY;
    FX = qorRoundPixel(AbsLeft() * scaleX + offsetX);
    FY = qorRoundPixel(AbsTop() * scaleY + offsetY);
    FX1 = qorRoundPixel((AbsLeft() + Width()) * scaleX + offsetX);
    FY1 = qorRoundPixel((AbsTop() + Height()) * scaleY + offsetY);
    // A drop shadow is drawn outside the right and bottom edges, so the box shrinks by the scaled
    // shadow width. A width of 4 at scale 2 turns FX1 125 into 117, and FDX becomes 92.
    if (FFrame->DropShadow()) {
        FX1 -= qorRoundPixel(FFrame->ShadowWidth() * scaleX);
        FY1 -= qorRoundPixel(FFrame->ShadowWidth() * scaleY);
    }
    FDX = FX1 - FX;
    FDY = FY1 - FY;
    // The frame width is scaled by scaleX only and stays fractional, so vertical and horizontal
    // sides get the same thickness.
    FFrameWidth = FFrame->Width() * scaleX;
}

void TqorView::DrawBackground() {
    // A colour value of 0 draws no background.
    if (FColor == 0) return;
    FCanvas->Fill()->SetKind(bkSolid);
    FCanvas->Fill()->SetColor(FColor);
    // The fill covers FX..FX1 and FY..FY1 only, which is the box already reduced by the shadow.
    FCanvas->FillRect(TRectF(FX, FY, FX1, FY1), 0, 0, AllCorners, 1);
}

namespace {

TPointF Point(long double x, long double y) {
    return TPointF(static_cast<float>(x), static_cast<float>(y));
}

// One side from (x, y) to (x1, y1). A double side draws an outer and an inner line `w` apart
// (and the centre line in the view's colour when it has one); the corner flags tell whether
// the neighbouring sides are drawn, so that the lines meet them.
void DrawSide(TCanvas* canvas, const TqorView& view, long double x, long double y, long double x1,
              long double y1, bool startCorner, bool endCorner, TqorFrameType side) {
    const TqorFrame* frame = view.Frame();
    if (frame->Style() != fsDouble) {
        canvas->DrawLine(Point(x, y), Point(x1, y1), 1);
        return;
    }
    // For a double side, g1 and g2 move the line ends by w where a neighbouring side is drawn. On
    // left and top they are negated, so each outer line grows by w and each inner line shrinks by
    // w. Left side with w 2 and both corners: outer runs (x-2, y-2) to (x-2, y1+2), inner runs
    // (x+2, y+2) to (x+2, y1-2).
    const long double w = view.FrameWidth();
    long double g1 = startCorner ? w : 0;
    long double g2 = endCorner ? w : 0;
    if (side == ftLeft || side == ftTop) {
        g1 = -g1;
        g2 = -g2;
    }
    const bool vertical = side == ftLeft || side == ftRight;
    if (vertical)
        canvas->DrawLine(Point(x - w, y + g1), Point(x1 - w, y1 - g2), 1);
    else
        canvas->DrawLine(Point(x + g1, y - w), Point(x1 - g2, y1 - w), 1);
    // The centre line changes the stroke colour, so the frame colour is set again before the
    // second line. Later sides rely on it.
    if (view.Color() != 0) {
        canvas->Stroke()->SetColor(view.Color());
        canvas->DrawLine(Point(x, y), Point(x1, y1), 1);
    }
    canvas->Stroke()->SetColor(frame->Color());
    if (vertical)
        canvas->DrawLine(Point(x + w, y - g1), Point(x1 + w, y1 + g2), 1);
    else
        canvas->DrawLine(Point(x - g1, y + w), Point(x1 + g2, y1 + w), 1);
}

} // namespace

void TqorView::DrawFrame() {
    TCanvas* canvas = FCanvas;
    canvas->Stroke()->SetKind(bkSolid);
    const TqorFrame* frame = FFrame.get();

    // The shadow lines are centred h outside the edge. With d 4 and h 2, the right line at FX1+2
    // covers FX1..FX1+4 from FY+4 to FY1. The bottom line runs to FX1+4 and so fills the corner.
    if (frame->DropShadow()) {
        const int d = qorRoundPixel(frame->ShadowWidth() * FScaleX);
        const int h = d / 2;
        canvas->Stroke()->SetColor(frame->ShadowColor());
        canvas->SetStrokeDash(sdSolid);
        canvas->SetStrokeThickness(static_cast<float>(d));
        canvas->DrawLine(Point(FX1 + h, FY + d), Point(FX1 + h, FY1), 1);
        canvas->SetStrokeThickness(static_cast<float>(qorRoundPixel(frame->ShadowWidth() * FScaleY)));
        canvas->DrawLine(Point(FX + d, FY1 + h), Point(FX1 + d, FY1 + h), 1);
    }

    const TqorFrameTypes typ = frame->Typ();
    // A frame with no sides, colour 0 or width 0 still gets its shadow, since the shadow is drawn
    // before this return.
    if (typ.IsEmpty() || frame->Color() == 0 || frame->Width() == 0) return;
    canvas->Stroke()->SetColor(frame->Color());
    canvas->SetStrokeThickness(static_cast<float>(FFrameWidth));
    qorSetFrameDash(canvas, frame->Style());
    const bool left = typ.Contains(ftLeft);
    const bool right = typ.Contains(ftRight);
    const bool top = typ.Contains(ftTop);
    const bool bottom = typ.Contains(ftBottom);
    // Vertical sides take the top and bottom flags as their corners, and horizontal sides take
    // left and right.
    if (left) DrawSide(canvas, *this, FX, FY, FX, FY1, top, bottom, ftLeft);
    if (right) DrawSide(canvas, *this, FX1, FY, FX1, FY1, top, bottom, ftRight);
    if (top) DrawSide(canvas, *this, FX, FY, FX1, FY, left, right, ftTop);
    // A hairline bottom reaches one pixel further, to close the corner with the right side.
    const int e = FFrameWidth == 1 ? 1 : 0;
    if (bottom) DrawSide(canvas, *this, FX, FY1, FX1 + e, FY1, left, right, ftBottom);
}
