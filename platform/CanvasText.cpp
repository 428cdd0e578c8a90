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
#include <list>
#include <memory>
#include <unordered_map>

namespace {

// Widest line in layout units (far inside Qt's fixed-point range).
constexpr qreal MaxLayoutWidth = 1e7;
const QString Ellipsis = QStringLiteral("\u2026");

struct TextSettings {
    bool WordWrap = false;
    bool RightToLeft = false;
    TTextAlign HAlign = TTextAlign::taLeading;
    TTextAlign VAlign = TTextAlign::taLeading;
};

// One line of shaped text, at (0, 0) in layout units.
struct ShapedLine {
    QTextLine Line;
    int Paragraph = 0;
    int TextStart = 0; // in the whole text
    qreal Width = 0;   // canvas units
};

// A text split into paragraphs at line breaks (CR LF, LF or CR), each shaped and broken into
// lines alone. Everything here is independent of where the text is placed, so one shaping
// serves every text object that shows the same text in the same font and width.
struct ShapedText {
    TScaledFont Face;
    std::vector<std::unique_ptr<QTextLayout>> Paragraphs;
    std::vector<ShapedLine> Lines;
    // The glyphs' inked area of each line in layout units; made on first request.
    mutable std::vector<QRectF> Ink;

    const std::vector<QRectF>& InkRects() const {
        if (Ink.size() == Lines.size()) return Ink;
        Ink.clear();
        for (const ShapedLine& line : Lines) {
            // The outlines' own boxes: a run's bounding rectangle is its line's height.
            QRectF ink;
            for (const QGlyphRun& run : line.Line.glyphRuns()) {
                const QRawFont font = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g)
                    if (const QRectF box = font.boundingRect(glyphs[g]); !box.isEmpty())
                        ink = ink.united(box.translated(positions[g]));
            }
            Ink.push_back(ink);
        }
        return Ink;
    }
};

// A shaped text placed in a rectangle.
struct TextBlock {
    std::shared_ptr<const ShapedText> Shaped;
    std::vector<QRectF> Boxes; // canvas units: where each line is drawn
    QRectF Box;
};

qreal AlignedStart(TTextAlign align, qreal start, qreal available, qreal used, bool mirrored) {
    if (align == TTextAlign::taCenter) return start + (available - used) / 2;
    const bool toEnd = (align == TTextAlign::taTrailing) != mirrored;
    return toEnd ? start + available - used : start;
}

void ShapeParagraph(ShapedText& shaped, const QString& text, int textStart, qreal lineWidth,
                    const TextSettings& settings) {
    auto layout =
        std::make_unique<QTextLayout>(text, shaped.Face.Font, const_cast<QImage*>(&MeasuringImage()));
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(settings.WordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    option.setTextDirection(settings.RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
    const size_t first = shaped.Lines.size();
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF());
        shaped.Lines.push_back({line, int(shaped.Paragraphs.size()), textStart + line.textStart(), 0});
    }
    layout->endLayout();
    // A wrapped line ends at a break whose blanks hang outside; a paragraph's last line
    // counts its trailing blanks, so that measuring a blank gives its width.
    const qreal scale = shaped.Face.Scale;
    for (size_t i = first; i < shaped.Lines.size(); ++i) {
        const QTextLine& line = shaped.Lines[i].Line;
        shaped.Lines[i].Width =
            scale * (i + 1 == shaped.Lines.size() ? line.horizontalAdvance() : line.naturalTextWidth());
    }
    shaped.Paragraphs.push_back(std::move(layout));
}

std::shared_ptr<const ShapedText> Shape(const QString& text, const TFont& font, qreal lineWidth,
                                        const TextSettings& settings) {
    auto shaped = std::make_shared<ShapedText>();
    shaped->Face = MakeScaledFont(font.Family(), font.Size(), font.Style());
    if (text.isEmpty()) return shaped;
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        ShapeParagraph(*shaped, text.mid(start, end - start), int(start), lineWidth, settings);
        if (end >= text.size()) break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return shaped;
}

// Shaped texts by font, text, line width and direction, most recently used first. Report pages
// repeat the same words and numbers over and over; each thread keeps its own, as text layouts
// belong to the thread that made them.
class ShapedTextCache {
public:
    std::shared_ptr<const ShapedText> Get(const QString& text, const TFont& font, qreal lineWidth,
                                          const TextSettings& settings) {
        if (text.size() > MaxCachedLength) return Shape(text, font, lineWidth, settings);
        Key key{font.Family(), font.Size(),       int(font.Style().Bits()), text,
                lineWidth,     settings.WordWrap, settings.RightToLeft};
        if (const auto found = FIndex.find(key); found != FIndex.end()) {
            FOrder.splice(FOrder.begin(), FOrder, found->second);
            return found->second->second;
        }
        std::shared_ptr<const ShapedText> shaped = Shape(text, font, lineWidth, settings);
        if (!SeenBefore(KeyHash()(key))) return shaped;
        FOrder.emplace_front(key, shaped);
        FIndex.emplace(std::move(key), FOrder.begin());
        if (FOrder.size() > MaxEntries) {
            FIndex.erase(FOrder.back().first);
            FOrder.pop_back();
        }
        return shaped;
    }

private:
    // Long texts seldom come again; a thousand short ones cost about two megabytes.
    static constexpr size_t MaxEntries = 1024;
    static constexpr qsizetype MaxCachedLength = 256;
    static constexpr size_t SeenSlots = 1 << 15;

    // A text is kept from its second showing on: order numbers and amounts come once and
    // would push out the names and words that come again.
    bool SeenBefore(size_t hash) {
        const auto mark = quint32(hash >> 32) | 1;
        quint32& slot = FSeen[hash & (SeenSlots - 1)];
        if (slot == mark) return true;
        slot = mark;
        return false;
    }

    struct Key {
        QString Family;
        float Size;
        int Style;
        QString Text;
        qreal LineWidth;
        bool WordWrap;
        bool RightToLeft;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept {
            return qHashMulti(0, key.Family, key.Size, key.Style, key.Text, key.LineWidth, key.WordWrap,
                              key.RightToLeft);
        }
    };
    using Entry = std::pair<Key, std::shared_ptr<const ShapedText>>;

    std::list<Entry> FOrder;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> FIndex;
    std::vector<quint32> FSeen = std::vector<quint32>(SeenSlots, 0);
};

TextBlock LayOut(const QString& text, const TFont& font, const QRectF& rect, const TextSettings& settings) {
    static thread_local ShapedTextCache cache;
    TextBlock block;
    // Unwrapped lines are as long as they need; wrapped ones break at the rectangle's width.
    const qreal lineWidth =
        settings.WordWrap
            ? std::clamp<qreal>(rect.width() / MakeScaledFont(font.Family(), font.Size(), font.Style()).Scale,
                                0, MaxLayoutWidth)
            : MaxLayoutWidth;
    block.Shaped = cache.Get(text, font, lineWidth, settings);
    block.Box = QRectF(rect.topLeft(), QSizeF(0, 0));
    const ShapedText& shaped = *block.Shaped;
    const qreal scale = shaped.Face.Scale;
    if (shaped.Lines.empty()) return block;
    qreal height = 0;
    for (const ShapedLine& line : shaped.Lines)
        height += line.Line.height() * scale;
    qreal y = AlignedStart(settings.VAlign, rect.top(), rect.height(), height, false);
    QRectF box;
    for (const ShapedLine& line : shaped.Lines) {
        const qreal x =
            AlignedStart(settings.HAlign, rect.left(), rect.width(), line.Width, settings.RightToLeft);
        const QRectF lineBox(x, y, line.Width, line.Line.height() * scale);
        block.Boxes.push_back(lineBox);
        box = box.isNull() ? lineBox : box.united(lineBox);
        y += lineBox.height();
    }
    block.Box = box;
    return block;
}

TextSettings SettingsOf(bool wordWrap, TFillTextFlags flags, TTextAlign textAlign, TTextAlign vTextAlign) {
    return {wordWrap, flags.Contains(ftRightToLeft), textAlign, vTextAlign};
}

// Layout units of a line placed at its box, under the canvas transform.
QTransform LineTransform(const QRectF& box, qreal scale, const QTransform& canvas) {
    return QTransform::fromScale(scale, scale) * QTransform::fromTranslate(box.left(), box.top()) * canvas;
}

// Where the glyphs of the block put ink, in the canvas's device coordinates.
QRectF InkedArea(const TextBlock& block, const QTransform& canvas) {
    const qreal scale = block.Shaped->Face.Scale;
    const std::vector<QRectF>& ink = block.Shaped->InkRects();
    QRectF area;
    for (size_t i = 0; i < ink.size(); ++i)
        if (!ink[i].isEmpty())
            area = area.united(LineTransform(block.Boxes[i], scale, canvas).mapRect(ink[i]));
    return area;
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
    const ShapedText& shaped = *block.Shaped;
    if (shaped.Lines.empty()) return;
    const QTransform canvas = FState.Matrix.ToQt();
    const qreal scale = shaped.Face.Scale;
    // Every line is drawn under one transform, at its place in layout units: texts in faces
    // of one scale follow each other without the printer setting up its state again.
    const QTransform transform = QTransform::fromScale(scale, scale) * canvas;
    // Text drawn whole needs no clip where all its ink lies inside the clip anyway.
    QPainter* painter = trimming == ttNone && FState.Clip && FState.Clip->IsRect
                            ? Prepare(opacity, InkedArea(block, canvas), transform)
                            : Prepare(opacity, QRectF(), transform);
    if (!painter) return;
    if (painter->font() != shaped.Face.Font) painter->setFont(shaped.Face.Font);
    // The brush spans the whole text.
    painter->setPen(QPen(FState.Fill.ToQBrush(QRectF(block.Box.topLeft() / scale, block.Box.size() / scale)), 0));
    for (size_t i = 0; i < shaped.Lines.size(); ++i) {
        const ShapedLine& line = shaped.Lines[i];
        const QRectF& lineBox = block.Boxes[i];
        const QPointF origin = lineBox.topLeft() / scale;
        if (trimming == ttNone) {
            line.Line.draw(painter, origin);
            continue;
        }
        // Lines below the rectangle are dropped; the last one shown, and any line too
        // wide, is cut and ends in an ellipsis.
        const bool hidden = i > 0 && lineBox.bottom() > area.bottom() + 0.01;
        if (hidden) break;
        const bool nextHidden =
            i + 1 < shaped.Lines.size() && block.Boxes[i + 1].bottom() > area.bottom() + 0.01;
        if (!nextHidden && line.Width <= area.width() + 0.01) {
            line.Line.draw(painter, origin);
            continue;
        }
        const QFontMetricsF metrics(shaped.Face.Font, const_cast<QImage*>(&MeasuringImage()));
        const QString lineText = shaped.Paragraphs[size_t(line.Paragraph)]->text().mid(
            line.Line.textStart(), line.Line.textLength());
        const QString shown = Trimmed(lineText, metrics, area.width() / scale, trimming);
        const qreal shownWidth = metrics.horizontalAdvance(shown) * scale;
        const qreal x =
            AlignedStart(textAlign, area.left(), area.width(), shownWidth, flags.Contains(ftRightToLeft));
        painter->drawText(QPointF(x / scale, origin.y() + line.Line.ascent()), shown);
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
    const std::vector<ShapedLine>& shaped = block.Shaped->Lines;
    for (size_t i = 0; i < shaped.size(); ++i)
        lines.Metrics.push_back({shaped[i].TextStart, shaped[i].Line.textLength(), TRectF(block.Boxes[i])});
}

bool TCanvas::TextToPath(TPathData& path, const TRectF& rect, const QString& text, bool wordWrap,
                         TTextAlign textAlign, TTextAlign vTextAlign) const {
    if (text.isEmpty()) return false;
    const TextBlock block =
        LayOut(text, FState.Font, rect.ToQt(), SettingsOf(wordWrap, {}, textAlign, vTextAlign));
    QPainterPath outline;
    const std::vector<ShapedLine>& shaped = block.Shaped->Lines;
    for (size_t i = 0; i < shaped.size(); ++i) {
        const QTransform place = LineTransform(block.Boxes[i], block.Shaped->Face.Scale, QTransform());
        for (const QGlyphRun& run : shaped[i].Line.glyphRuns()) {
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
