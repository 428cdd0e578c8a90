// TqorGradientView: class table, the six fill patterns and the registration.
#include "objects/qorGradient.h"

#include "foundation/qorRes.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "report/ConverterQO3toQOFMX.h"
#include "report/qorDsgnIntf.h"

#include <cmath>

template <>
const TTypeInfo* TypeInfoOf<TqorGradientStyle>() {
    return EnumTypeInfo<TqorGradientStyle>(
        "TqorGradientStyle",
        {"gsHorizontal", "gsVertical", "gsElliptic", "gsRectangle", "gsVertCenter", "gsHorizCenter"});
}

TAlphaColor RGB(uint8_t a, uint8_t b, uint8_t c) {
    return TAlphaColor(a) | (TAlphaColor(b) << 8) | (TAlphaColor(c) << 16) | 0xFF000000u;
}

namespace {

// The two colours' channels 0 to 2: start values and signed differences.
struct TRamp {
    TRamp(TAlphaColor begin, TAlphaColor end) {
        for (int k = 0; k < 3; ++k) {
            B[k] = int((begin >> (8 * k)) & 0xFF);
            D[k] = int((end >> (8 * k)) & 0xFF) - B[k];
        }
    }
    // The colour of step i of n: each channel moves i/n of the way, truncated toward zero.
    TAlphaColor At(int i, int n) const {
        auto channel = [&](int k) { return uint8_t(B[k] + (i * D[k]) / n); };
        return RGB(channel(0), channel(1), channel(2));
    }
    int B[3];
    int D[3];
};

void FillBand(TCanvas& canvas, TAlphaColor color, float left, float top, float right, float bottom) {
    canvas.Fill()->SetColor(color);
    canvas.FillRect(TRectF(left, top, right, bottom), 0, 0, AllCorners, 1);
}

// The strip styles: 256 bands across `extent` with 255 colour steps; `band` fills the band
// between two offsets from the start edge.
template <typename Band>
void DoStrips(const TRamp& ramp, int extent, Band band) {
    for (int i = 0; i <= 255; ++i)
        band(ramp.At(i, 255), int((int64_t(i) * extent) / 256), int((int64_t(i + 1) * extent) / 256));
}

void DoRectangle(TCanvas& canvas, const TRamp& ramp, int x, int y, int dx, int dy) {
    const double sx = dx / 2.0 / 255, sy = dy / 2.0 / 255;
    double x0 = x, x1 = x + dx, y0 = y, y1 = y + dy;
    for (int i = 0; i <= 255; ++i) {
        x0 += sx;
        x1 -= sx;
        y0 += sy;
        y1 -= sy;
        FillBand(canvas, ramp.At(i, 255), float(std::trunc(x0)), float(std::trunc(y0)), float(std::trunc(x1)),
                 float(std::trunc(y1)));
    }
}

// The 156 ellipses in box coordinates, the first reaching a quarter of the box beyond each edge.
void FillEllipses(TCanvas& canvas, const TRamp& ramp, int dx, int dy, float offsetX, float offsetY) {
    double x0 = -dx / 4.0, x1 = dx + dx / 4.0, y0 = -dy / 4.0, y1 = dy + dy / 4.0;
    const double sx = (dx / 4.0 + dx / 2.0) / 155, sy = (dy / 4.0 + dy / 2.0) / 155;
    for (int i = 0; i <= 155; ++i) {
        x0 += sx;
        x1 -= sx;
        y0 += sy;
        y1 -= sy;
        canvas.Fill()->SetColor(ramp.At(i, 155));
        canvas.FillEllipse(TRectF(offsetX + float(std::trunc(x0)), offsetY + float(std::trunc(y0)),
                                  offsetX + float(std::trunc(x1)), offsetY + float(std::trunc(y1))),
                           1);
    }
}

void DoElliptic(TCanvas& canvas, const TRamp& ramp, int x, int y, int dx, int dy) {
    // No bitmap exists for a box without area.
    if (dx <= 0 || dy <= 0) return;
    const TRectF box(float(x), float(y), float(x + dx), float(y + dy));
    if (qint64(dx) * dy * 4 > TBitmap::AllocationLimit()) {
        // Too large for a bitmap: the same ellipses, clipped to the box on the canvas itself.
        TCanvasStateGuard guard(canvas);
        canvas.IntersectClipRect(box);
        return FillEllipses(canvas, ramp, dx, dy, float(x), float(y));
    }
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(dx, dy));
    TCanvas& bc = bitmap->Canvas();
    bc.BeginScene();
    bc.Fill()->SetKind(bkSolid);
    FillEllipses(bc, ramp, dx, dy, 0, 0);
    bc.EndScene();
    canvas.DrawBitmap(*bitmap, TRectF(0, 0, float(dx), float(dy)), box, 1, false);
}

// The centred styles: pairs of one-pixel bands from both edges inward, `band` filling the band
// between two offsets from the start edge. Half an extent of 0 has no colour steps: the box
// gets one band of the start colour.
template <typename Band>
void DoCenter(const TRamp& ramp, int extent, Band band) {
    const int half = extent / 2;
    if (half < 0) return;
    if (half == 0) return band(ramp.At(0, 1), 0, extent);
    for (int i = 0; i <= half; ++i) {
        const TAlphaColor color = ramp.At(i, half);
        band(color, i, i + 1);
        band(color, extent - i - 1, extent - i);
    }
}

} // namespace

void TqorGradientView::DeclareClass(TDeclare& c) {
    using G = TqorGradientView;
    c.Name("TqorGradientView");
    c.Property("BeginColor", &G::BeginColor, &G::BeginColor).Type(AlphaColorTypeInfo()).Default(0xFFFFFFFF);
    c.Property("EndColor", &G::EndColor, &G::EndColor).Type(AlphaColorTypeInfo()).Default(0xFF808080);
    c.Property("Style", &G::Style, &G::Style);
    c.Property("Frame", &TqorView::Frame, &TqorView::SetFrame);
    c.Property("Color", &G::GetColor, &TqorView::SetColor).Type(AlphaColorTypeInfo());
}

TqorGradientView::TqorGradientView(TComponent* owner) : TPublished(owner) {}

QString TqorGradientView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obGrad"));
}

TAlphaColor TqorGradientView::GetColor() const {
    return TRamp(BeginColor, EndColor).At(127, 255);
}

void TqorGradientView::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                            long double offsetY) {
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawGradient(FX, FY, FX1, FY1);
    DrawFrame();
}

void TqorGradientView::DrawGradient(int x, int y, int x1, int y1) {
    TCanvas* canvas = Canvas();
    if (!canvas) return;
    TCanvasStateGuard guard(*canvas);
    // A brush kind left behind by another object must not hide the ramp.
    canvas->Fill()->SetKind(bkSolid);
    const TRamp ramp(BeginColor, EndColor);
    const int dx = x1 - x, dy = y1 - y;
    // Bands across the width (columns) or down the height (rows).
    auto columns = [&](TAlphaColor color, int from, int to) {
        FillBand(*canvas, color, float(x + from), float(y), float(x + to), float(y + dy));
    };
    auto rows = [&](TAlphaColor color, int from, int to) {
        FillBand(*canvas, color, float(x), float(y + from), float(x + dx), float(y + to));
    };
    switch (Style) {
    case gsHorizontal:
        return DoStrips(ramp, dx, columns);
    case gsVertical:
        return DoStrips(ramp, dy, rows);
    case gsElliptic:
        return DoElliptic(*canvas, ramp, x, y, dx, dy);
    case gsRectangle:
        return DoRectangle(*canvas, ramp, x, y, dx, dy);
    case gsVertCenter:
        return DoCenter(ramp, dy, rows);
    case gsHorizCenter:
        return DoCenter(ramp, dx, columns);
    }
}

void qorGradientInitialize() {
    static const bool done = [] {
        qorObjects()->RegisterObject1(TqorGradientView::StaticClass(), nullptr, QString(), QString(), 0, 38,
                                      {});
        qorConverterAddIns().Gradient = [](TqorComponent* object, TAlphaColor*& begin, TAlphaColor*& end) {
            auto* gradient = ObjectAs<TqorGradientView>(object);
            if (!gradient) return false;
            begin = &gradient->BeginColor;
            end = &gradient->EndColor;
            return true;
        };
        return true;
    }();
    (void)done;
}
