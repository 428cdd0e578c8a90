// Text on the canvas: layout in a rectangle (line breaks, word wrap, alignment, trimming),
// filling, measuring and outlines. Text is laid out with a face loaded at a fixed size and
// scaled to the font's exact pixel size; advances are the font's design metrics, so widths
// depend neither on hinting nor on the machine.
#include "platform/Canvas.h"

#include "platform/Fonts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace {

// Widest line in layout units (far inside Qt's fixed-point range).
constexpr qreal MaxLayoutWidth = 1e7;
const QString Ellipsis = QStringLiteral("\u2026");

struct LaidOutLine {
    QTextLine Line; // in layout units, at (0, 0)
    int Paragraph = 0;
    int TextStart = 0; // in the whole text
    qreal Width = 0;   // canvas units
    QRectF Box;        // canvas units: where the line is drawn
};

// The text split into paragraphs at line breaks (CR LF, LF or CR), each laid out alone.
struct TextBlock {
    std::vector<std::unique_ptr<QTextLayout>> Paragraphs;
    std::vector<LaidOutLine> Lines;
    QRectF Box;
    TScaledFont Face;
};

struct TextSettings {
    bool WordWrap = false;
    bool RightToLeft = false;
    TTextAlign HAlign = TTextAlign::taLeading;
    TTextAlign VAlign = TTextAlign::taLeading;
};

qreal AlignedStart(TTextAlign align, qreal start, qreal available, qreal used, bool mirrored) {
    if (align == TTextAlign::taCenter) return start + (available - used) / 2;
    const bool toEnd = (align == TTextAlign::taTrailing) != mirrored;
    return toEnd ? start + available - used : start;
}

void LayOutParagraph(TextBlock& block, const QString& text, int textStart, qreal wrapWidth,
                     const TextSettings& settings) {
    auto layout =
        std::make_unique<QTextLayout>(text, block.Face.Font, const_cast<QImage*>(&MeasuringImage()));
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(settings.WordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    option.setTextDirection(settings.RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
    const qreal scale = block.Face.Scale;
    const qreal lineWidth =
        settings.WordWrap ? std::clamp<qreal>(wrapWidth / scale, 0, MaxLayoutWidth) : MaxLayoutWidth;
    const size_t first = block.Lines.size();
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF());
        block.Lines.push_back({line, int(block.Paragraphs.size()), textStart + line.textStart(), 0, {}});
    }
    layout->endLayout();
    // A wrapped line ends at a break whose blanks hang outside; a paragraph's last line
    // counts its trailing blanks, so that measuring a blank gives its width.
    for (size_t i = first; i < block.Lines.size(); ++i) {
        const QTextLine& line = block.Lines[i].Line;
        block.Lines[i].Width =
            scale * (i + 1 == block.Lines.size() ? line.horizontalAdvance() : line.naturalTextWidth());
    }
    block.Paragraphs.push_back(std::move(layout));
}

TextBlock LayOut(const QString& text, const TFont& font, const QRectF& rect, const TextSettings& settings) {
    TextBlock block;
    block.Face = MakeScaledFont(font.Family(), font.Size(), font.Style());
    block.Box = QRectF(rect.topLeft(), QSizeF(0, 0));
    if (text.isEmpty()) return block;
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        LayOutParagraph(block, text.mid(start, end - start), int(start), rect.width(), settings);
        if (end >= text.size()) break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    qreal height = 0;
    for (const LaidOutLine& line : block.Lines)
        height += line.Line.height() * block.Face.Scale;
    qreal y = AlignedStart(settings.VAlign, rect.top(), rect.height(), height, false);
    QRectF box;
    for (LaidOutLine& line : block.Lines) {
        const qreal x =
            AlignedStart(settings.HAlign, rect.left(), rect.width(), line.Width, settings.RightToLeft);
        line.Box = QRectF(x, y, line.Width, line.Line.height() * block.Face.Scale);
        box = box.isNull() ? line.Box : box.united(line.Box);
        y += line.Box.height();
    }
    block.Box = box;
    return block;
}

TextSettings SettingsOf(bool wordWrap, TFillTextFlags flags, TTextAlign textAlign, TTextAlign vTextAlign) {
    return {wordWrap, flags.Contains(ftRightToLeft), textAlign, vTextAlign};
}

// Layout units of a line placed at its box, under the canvas transform.
QTransform LineTransform(const LaidOutLine& line, qreal scale, const QTransform& canvas) {
    return QTransform::fromScale(scale, scale) * QTransform::fromTranslate(line.Box.left(), line.Box.top()) *
           canvas;
}

// The longest start of `text` that fits `width` (layout units) with an ellipsis after it,
// cut at a character, or at a word while one remains.
QString Trimmed(const QString& text, const QFontMetricsF& metrics, qreal width, TTextTrimming trimming) {
    QString kept = text;
    while (!kept.isEmpty()) {
        const QString candidate = kept.trimmed() + Ellipsis;
        if (metrics.horizontalAdvance(candidate) <= width) return candidate;
        const qsizetype blank = trimming == ttWord ? kept.trimmed().lastIndexOf(u' ') : -1;
        kept.truncate(blank > 0 ? blank : kept.size() - 1);
    }
    return QString();
}

} // namespace

void TCanvas::FillText(const TRectF& rect, const QString& text, bool wordWrap, float opacity,
                       TFillTextFlags flags, TTextAlign textAlign, TTextAlign vTextAlign,
                       TTextTrimming trimming) {
    if (text.isEmpty() || !FState.Fill.IsVisible()) return;
    const QRectF area = rect.ToQt();
    const TextBlock block =
        LayOut(text, FState.Font, area, SettingsOf(wordWrap, flags, textAlign, vTextAlign));
    QPainter* painter = Prepare(opacity);
    if (!painter) return;
    const qreal scale = block.Face.Scale;
    const QTransform canvas = painter->transform();
    const QFontMetricsF metrics(block.Face.Font, const_cast<QImage*>(&MeasuringImage()));
    painter->setFont(block.Face.Font);
    for (size_t i = 0; i < block.Lines.size(); ++i) {
        const LaidOutLine& line = block.Lines[i];
        painter->setTransform(LineTransform(line, scale, canvas));
        // The brush spans the whole text, in the line's units.
        const QRectF brushBounds = block.Box.translated(-line.Box.topLeft());
        painter->setPen(
            QPen(FState.Fill.ToQBrush(QRectF(brushBounds.topLeft() / scale, brushBounds.size() / scale)), 0));
        if (trimming == ttNone) {
            line.Line.draw(painter, QPointF());
            continue;
        }
        // Lines below the rectangle are dropped; the last one shown, and any line too
        // wide, is cut and ends in an ellipsis.
        const bool hidden = i > 0 && line.Box.bottom() > area.bottom() + 0.01;
        if (hidden) break;
        const bool nextHidden =
            i + 1 < block.Lines.size() && block.Lines[i + 1].Box.bottom() > area.bottom() + 0.01;
        if (!nextHidden && line.Width <= area.width() + 0.01) {
            line.Line.draw(painter, QPointF());
            continue;
        }
        const QString lineText = block.Paragraphs[size_t(line.Paragraph)]->text().mid(line.Line.textStart(),
                                                                                      line.Line.textLength());
        const QString shown = Trimmed(lineText, metrics, area.width() / scale, trimming);
        const qreal shownWidth = metrics.horizontalAdvance(shown) * scale;
        const qreal x =
            AlignedStart(textAlign, area.left(), area.width(), shownWidth, flags.Contains(ftRightToLeft));
        painter->setTransform(QTransform::fromScale(scale, scale) *
                              QTransform::fromTranslate(x, line.Box.top()) * canvas);
        painter->drawText(QPointF(0, line.Line.ascent()), shown);
        if (nextHidden) break;
    }
}

void TCanvas::MeasureText(TRectF& rect, const QString& text, bool wordWrap, TFillTextFlags flags,
                          TTextAlign textAlign, TTextAlign vTextAlign) const {
    rect = TRectF(
        LayOut(text, FState.Font, rect.ToQt(), SettingsOf(wordWrap, flags, textAlign, vTextAlign)).Box);
}

void TCanvas::MeasureLines(TLineMetricInfo& lines, const TRectF& rect, const QString& text, bool wordWrap,
                           TFillTextFlags flags, TTextAlign textAlign, TTextAlign vTextAlign) const {
    const TextBlock block =
        LayOut(text, FState.Font, rect.ToQt(), SettingsOf(wordWrap, flags, textAlign, vTextAlign));
    lines.Metrics.clear();
    for (const LaidOutLine& line : block.Lines)
        lines.Metrics.push_back({line.TextStart, line.Line.textLength(), TRectF(line.Box)});
}

bool TCanvas::TextToPath(TPathData& path, const TRectF& rect, const QString& text, bool wordWrap,
                         TTextAlign textAlign, TTextAlign vTextAlign) const {
    if (text.isEmpty()) return false;
    const TextBlock block =
        LayOut(text, FState.Font, rect.ToQt(), SettingsOf(wordWrap, {}, textAlign, vTextAlign));
    QPainterPath outline;
    for (const LaidOutLine& line : block.Lines) {
        const QTransform place = LineTransform(line, block.Face.Scale, QTransform());
        for (const QGlyphRun& run : line.Line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g)
                outline.addPath(place.map(font.pathForGlyph(glyphs[g]).translated(positions[g])));
        }
    }
    path.AddPath(outline);
    return true;
}

float TCanvas::TextWidth(const QString& text) const {
    TRectF rect(0, 0, 10000, 10000);
    MeasureText(rect, text, false, {}, TTextAlign::taLeading, TTextAlign::taLeading);
    return rect.Width();
}

float TCanvas::TextHeight(const QString& text) const {
    TRectF rect(0, 0, 10000, 10000);
    MeasureText(rect, text, false, {}, TTextAlign::taLeading, TTextAlign::taLeading);
    return rect.Height();
}
