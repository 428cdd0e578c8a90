// The renderer's drawing: runs in their fonts and colours, then the lines of underlined and
// struck-out spans, all inside the rectangle and turned by the angle.
#include "foundation/qorGraphicUtils.h"

#include "platform/Canvas.h"
#include "platform/Formatting.h"

#include <numbers>

namespace {

// Odd stroke widths are centred on half pixels so that they cover whole pixels.
float SnapToPixels(float y, float thickness) {
    const float snapped = float(RoundHalfEven(y));
    return int(thickness) % 2 == 1 ? snapped + 0.5f : snapped;
}

} // namespace

void TAdvancedTextRenderer::Draw() {
    if (!FCanvas) return;
    TCanvas& canvas = *FCanvas;
    // Font, fill, stroke, matrix and clip come back on every path.
    const TCanvasStateGuard state(canvas);
    canvas.IntersectClipRect(FDisplayRect);
    if (FAngle != 0) {
        // The layout is centred on the origin; it turns about the rectangle's centre.
        TMatrix rotation = TMatrix::CreateRotation(-float(FAngle) * std::numbers::pi_v<float> / 180);
        rotation.m31 = FDisplayRect.Left + FDisplayRect.Width() / 2;
        rotation.m32 = FDisplayRect.Top + FDisplayRect.Height() / 2;
        canvas.SetMatrix(rotation * canvas.Matrix());
    }
    canvas.Fill()->SetKind(bkSolid);
    for (const TParagraph* paragraph : FParagraphs) {
        for (const TLine* line : paragraph->Lines()) {
            DrawLine(canvas, *line);
            DrawSegments(canvas, *line);
        }
    }
}

void TAdvancedTextRenderer::DrawLine(TCanvas& canvas, const TLine& line) const {
    TFont& font = *canvas.Font();
    for (const TWord* word : line.Words()) {
        for (const TRun& run : word->Runs()) {
            const TTextFont runFont = RunFont(run.Style(), true);
            font.SetFamily(runFont.Family);
            font.SetSize(runFont.PixelSize);
            font.SetStyle(runFont.Style);
            canvas.Fill()->SetColor(run.Style().Color);
            const float left = run.Left(), top = run.Top();
            canvas.FillText(TRectF(left, top, left + 10000, top + 10000), run.Text().toString(), false, 1, {},
                            TTextAlign::taLeading, TTextAlign::taLeading);
        }
    }
}

void TAdvancedTextRenderer::DrawSegments(TCanvas& canvas, const TLine& line) const {
    if (line.Underlines().empty() && line.Strikeouts().empty()) return;
    const float h = FFontLineHeight;
    const float w = 0.1f * h;
    const float thickness = float(RoundHalfEven(0.1L * FFont->Size()));
    canvas.Stroke()->SetKind(bkSolid);
    canvas.Stroke()->SetColor(FFont->Color());
    canvas.SetStrokeThickness(thickness);
    canvas.SetStrokeDash(sdSolid);
    const auto draw = [&](const TRectF& segment, float y) {
        y = SnapToPixels(y, thickness);
        canvas.DrawLine({segment.Left + w, y}, {segment.Right + w, y}, 1);
    };
    for (const TRectF& segment : line.Underlines())
        draw(segment, segment.Top + h - w);
    for (const TRectF& segment : line.Strikeouts())
        draw(segment, segment.Top + h / 2);
}
