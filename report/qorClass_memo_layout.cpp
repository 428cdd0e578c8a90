// TqorCustomMemoView: the text box, drawing, measuring and splitting across pages.
#include "report/qorClass.h"

#include "foundation/qorGraphicUtils.h"
#include "platform/Canvas.h"
#include "platform/Formatting.h"

#include <cmath>

namespace {

// Measuring needs no device: one canvas without one serves every text object.
TCanvas* MeasureCanvas() {
    static TCanvas canvas;
    return &canvas;
}

// The height of the renderer's first lines that fit its rectangle, and their number.
int FittingLines(const TAdvancedTextRenderer& renderer) {
    const float available = renderer.DisplayRect().Height();
    float h = 0;
    int lines = 0;
    for (const TParagraph* paragraph : renderer.Paragraphs())
        for (size_t i = 0; i < paragraph->Lines().size(); ++i) {
            h += renderer.LineHeight();
            if (h > available) return lines;
            ++lines;
        }
    return lines;
}

// The line at which the renderer cut its text: the first line that does not fit.
const TLine* CutLine(const TAdvancedTextRenderer& renderer, int fitting) {
    for (const TParagraph* paragraph : renderer.Paragraphs())
        for (const TLine* line : paragraph->Lines())
            if (fitting-- == 0) return line;
    return nullptr;
}

} // namespace

void TqorCustomMemoView::BeginDraw(TCanvas* canvas, long double scaleX, long double scaleY,
                                   long double offsetX, long double offsetY) {
    inherited::BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    // The left and top edges move in by half the scaled frame width less half a pixel, the
    // right and bottom edges out by half the scaled width.
    const auto w = static_cast<float>(Frame()->Width());
    const float lx = (w * float(scaleX) - 1) / 2;
    const float rx = w * float(scaleX) / 2;
    const float ly = (w * float(scaleY) - 1) / 2;
    const float ry = w * float(scaleY) / 2;
    TRectF r{float(FX), float(FY), float(FX1), float(FY1)};
    const TqorFrameTypes typ = Frame()->Typ();
    if (typ.Contains(ftLeft)) r.Left += lx;
    if (typ.Contains(ftRight)) r.Right += rx;
    if (typ.Contains(ftTop)) r.Top += ly;
    if (typ.Contains(ftBottom)) r.Bottom += ry;
    const auto gx = static_cast<float>(FGapX * scaleX);
    const auto gy = static_cast<float>(FGapY * scaleY);
    FTextRect = TRectF(r.Left + gx, r.Top + gy, r.Right - gx + 1, r.Bottom - gy + 1);
}

void TqorCustomMemoView::BeginMeasure() {
    BeginDraw(MeasureCanvas(), 1, 1, 0, 0);
}

std::unique_ptr<TAdvancedTextRenderer> TqorCustomMemoView::MakeRenderer(TCanvas* canvas, const QString& text,
                                                                        TqorFont* font,
                                                                        float lineHeight) const {
    return std::make_unique<TAdvancedTextRenderer>(canvas, text, font, FTextRect, FHAlign, FVAlign,
                                                   lineHeight, FRotation, FWordWrap, false, FAllowHTMLTags,
                                                   false);
}

// ---- drawing

void TqorCustomMemoView::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                              long double offsetY) {
    TCanvasStateGuard guard(*canvas);
    if (!IsDesigning()) {
        ExtractMacros();
        // Prepared pages do not record the width of such an object: it is worked out here.
        if (FAutoWidth) SetWidth(NaturalWidth());
    }
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    // A highlight whose condition held when the object printed shows its fill and its font on
    // screen and on paper, as it does in the exports.
    const bool highlighted = !IsDesigning() && FHighlight->Active();
    if (highlighted && FHighlight->Color() != 0) {
        canvas->Fill()->SetKind(bkSolid);
        canvas->Fill()->SetColor(FHighlight->Color());
        canvas->FillRect(TRectF(FX, FY, FX1, FY1), 0, 0, AllCorners, 1);
    } else {
        DrawBackground();
    }
    DrawFrame();
    const QString text = IsDesigning() ? DesignText() : Text();

    // The text is drawn in a scaled copy of the font, so the object's own font (and with it
    // ParentFont and the children that follow it) is never touched.
    TqorFont* source = highlighted ? FHighlight->Font() : Font();
    TqorFont font;
    font.Assign(source);
    font.SetPixelsPerInch(source->PixelsPerInch());
    font.SetHeight(qorRoundPixel(source->Height() * scaleY));
    // Rotated or ruled text of the simple path goes through the renderer, which knows both.
    if (IsAdvancedRendererNeeded() || FRotation != 0 || FUnderlines) {
        const auto lineHeight = static_cast<float>(-font.Height());
        if (FUnderlines && FRotation == 0) DrawUnderlines(canvas, lineHeight);
        MakeRenderer(canvas, text, &font, lineHeight)->Draw();
    } else {
        DrawSimpleText(canvas, text, font);
    }
    if (IsPrinting()) Font()->SetPixelsPerInch(96);
}

void TqorCustomMemoView::DrawUnderlines(TCanvas* canvas, float lineHeight) {
    canvas->Stroke()->SetKind(bkSolid);
    canvas->Stroke()->SetColor(Frame()->Color());
    canvas->SetStrokeDash(sdSolid);
    canvas->SetStrokeThickness(static_cast<float>(FrameWidth()));
    // The step is the renderer's line height, which is already scaled: the rules keep to the
    // text lines at every zoom.
    const long double step = lineHeight;
    if (step <= 0) return;
    for (long double y = FY + step + (FGapY - FLineSpacing + 1) * ScaleY(); y < FY1; y += step) {
        const auto row = static_cast<float>(qorRoundPixel(y));
        canvas->DrawLine(TPointF(float(FX), row), TPointF(float(FX1), row), 1);
    }
}

void TqorCustomMemoView::DrawSimpleText(TCanvas* canvas, const QString& text, const TqorFont& font) {
    canvas->IntersectClipRect(FTextRect);
    font.AssignToCanvas(canvas);
    canvas->FillText(FTextRect, text, FWordWrap, 1, {}, qorHAlignToTextAlign(FHAlign), TTextAlign::taLeading);
}

// ---- measuring

long double TqorCustomMemoView::CalcHeight() {
    BeginMeasure();
    if (IsAdvancedRendererNeeded()) return MakeRenderer(nullptr, Text(), Font(), 0)->CalcHeight() + 4;
    const QString text = Text();
    if (text.isEmpty()) return 0;
    TCanvas* canvas = MeasureCanvas();
    Font()->AssignToCanvas(canvas);
    TRectF box(0, 0, FTextRect.Width(), 10000);
    canvas->MeasureText(box, text, FWordWrap, {}, qorHAlignToTextAlign(FHAlign),
                        qorVAlignToTextAlign(FVAlign));
    return box.Height() + 4;
}

long double TqorCustomMemoView::CalcWidth() {
    BeginMeasure();
    if (IsAdvancedRendererNeeded()) return MakeRenderer(nullptr, Text(), Font(), 0)->CalcWidth() + 4;
    const QString text = Text();
    if (text.isEmpty()) return 0;
    TCanvas* canvas = MeasureCanvas();
    Font()->AssignToCanvas(canvas);
    TRectF box(0, 0, 10000, 10000);
    canvas->MeasureText(box, text, FWordWrap, {}, qorHAlignToTextAlign(FHAlign),
                        qorVAlignToTextAlign(FVAlign));
    return box.Width() + 8;
}

long double TqorCustomMemoView::NaturalWidth() {
    BeginMeasure();
    // Lines break only at line feeds.
    FTextRect.Right = FTextRect.Left + 1e6f;
    return MakeRenderer(nullptr, Text(), Font(), 0)->CalcWidth() + 2 * FGapX;
}

// ---- splitting

void TqorCustomMemoView::InitPart() {
    FPartMemo = Text();
    FFirstParaBreak = false;
    FLastParaBreak = false;
}

long double TqorCustomMemoView::DrawPart() {
    BeginMeasure();
    const auto renderer = MakeRenderer(nullptr, FPartMemo, Font(), 0);
    int charsFit = 0;
    TStyleDescriptor style;
    const float h = renderer->CalcHeight(charsFit, style);
    if (h == 0) {
        SetText(QString());
        return Height();
    }
    const int fitting = FittingLines(*renderer);
    // A cut inside a paragraph (at a wrapped line) leaves the next part starting inside it.
    const TLine* cut = CutLine(*renderer, fitting);
    FLastParaBreak = cut && cut != cut->Paragraph()->Lines().front();
    const int taken = std::max(charsFit - 1, 0);
    SetText(FPartMemo.left(taken));
    FPartMemo.remove(0, taken);
    // At a paragraph start the rest begins with the line feed before that paragraph; it ends
    // this part, not an empty first line of the next.
    if (cut && !FLastParaBreak && FPartMemo.startsWith(u'\n')) FPartMemo.remove(0, 1);
    // The height the printed lines leave free, so that the engine keeps for the rest what its
    // lines need.
    return std::max<long double>(Height() - fitting * renderer->LineHeight(), 0);
}

QString TqorCustomMemoView::WrapText(bool) {
    BeginMeasure();
    const QString text = Text();
    const auto renderer = MakeRenderer(nullptr, text, Font(), 0);
    QStringList lines;
    for (const TParagraph* paragraph : renderer->Paragraphs()) {
        const auto& paragraphLines = paragraph->Lines();
        const qsizetype paragraphEnd = paragraph->OriginalCharIndex() + paragraph->Text().size();
        for (size_t i = 0; i < paragraphLines.size(); ++i) {
            // A paragraph's first line starts at the paragraph; later ones name the 1-based
            // position of their first character.
            const auto startOf = [&](size_t k) -> qsizetype {
                return k == 0 ? paragraph->OriginalCharIndex() : paragraphLines[k]->OriginalCharIndex() - 1;
            };
            if (i > 0 && paragraphLines[i]->Words().empty()) continue; // after an overlong word
            const qsizetype start = std::clamp<qsizetype>(startOf(i), 0, paragraphEnd);
            const qsizetype end = i + 1 < paragraphLines.size()
                                      ? std::clamp<qsizetype>(startOf(i + 1), start, paragraphEnd)
                                      : paragraphEnd;
            QString line = text.mid(start, end - start);
            // The blank or tab at which the line wrapped belongs to neither line.
            if (i + 1 < paragraphLines.size() && (line.endsWith(u' ') || line.endsWith(u'\t'))) line.chop(1);
            if (line.endsWith(u'\r')) line.chop(1);
            lines << line;
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}
