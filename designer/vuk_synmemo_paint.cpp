// Painting of the script editor: frame, gutter and footer, the coloured text in its character
// grid, bookmarks and the executing-line mark, the caret position or a message, the caret.
#include "designer/vuk_synmemo.h"

#include "platform/ControlsExtra.h"
#include "platform/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// The platform colour is read as a QRgb, that is an ARGB value, so its alpha is kept.
QColor ColorOf(TAlphaColor color) {
    return QColor::fromRgba(color);
}

// A face at the exact pixel size: a font loaded at a fixed size, drawn scaled.
struct TFace {
    TScaledFont Scaled;
    qreal Ascent = 0;
    qreal Descent = 0;
    QColor Color;

    TFace() = default;
    // Ascent and descent are measured with the unscaled font against the shared measuring image
    // and then multiplied by the scale, so both are in drawn pixels; with a scale of 0.5 an ascent
    // of 22 becomes 11.
    TFace(const QString& family, double size, TFontStyles style, TAlphaColor color)
        : Scaled(MakeScaledFont(family, size, style)), Color(ColorOf(color)) {
        const QFontMetricsF metrics(Scaled.Font, const_cast<QImage*>(&MeasuringImage()));
        Ascent = metrics.ascent() * Scaled.Scale;
        Descent = metrics.descent() * Scaled.Scale;
    }
    qreal Height() const { return Ascent + Descent; }
    // Measured anew on every call; PaintLines calls this once per character when the font is not
    // monospaced.
    qreal Advance(QChar c) const {
        return QFontMetricsF(Scaled.Font, const_cast<QImage*>(&MeasuringImage())).horizontalAdvance(c) *
               Scaled.Scale;
    }

    // Draws `text` with its baseline at (x, baseline).
    void Draw(QPainter& painter, qreal x, qreal baseline, const QString& text, const QColor& color) const {
        // Save and restore keep the translation, scale, font and pen out of later drawing;
        // translating before scaling keeps (x, baseline) in unscaled coordinates while the glyphs
        // shrink or grow around it.
        painter.save();
        painter.translate(x, baseline);
        painter.scale(Scaled.Scale, Scaled.Scale);
        painter.setFont(Scaled.Font);
        painter.setPen(color);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }
};

// Takes the family, size and style from the setting's font and the colour from its fill.
TFace FaceOf(const TvukFontSettings& settings) {
    const TFont& font = *settings.Font();
    return TFace(font.Family(), font.Size(), font.Style(), settings.Fill()->Color());
}

} // namespace

// The look of each attribute code; saNone (and saBlock, never stored) take the base font.
struct TvukSyntaxMemo::TPaintFaces {
    std::array<TFace, 6> ByAttr;
    const TFace& Of(char attr) const {
        // Read unsigned so that a negative char cannot index below the array; codes 6 and above
        // fall back to the base face.
        const auto index = size_t(uint8_t(attr));
        return index < ByAttr.size() ? ByAttr[index] : ByAttr[saNone];
    }
};

void TvukSyntaxMemo::Paint(QPainter& painter, const QRectF& rect) {
    const TAlive alive(this);
    {
        // The faces are rebuilt from the current settings on every paint, so a changed font or
        // colour shows at the next repaint.
        TPaintFaces faces;
        faces.ByAttr[saNone] = faces.ByAttr[saBlock] = FaceOf(*FFontSettings);
        faces.ByAttr[saText] = FaceOf(*FTextAttr);
        faces.ByAttr[saComment] = FaceOf(*FCommentAttr);
        faces.ByAttr[saKeyword] = FaceOf(*FKeywordAttr);
        faces.ByAttr[saString] = FaceOf(*FStringAttr);
        // Order matters: the frame is the background, the gutter marks go over the gutter fill,
        // and the caret is drawn last so that nothing covers it.
        painter.save();
        PaintFrame(painter);
        PaintLines(painter, faces);
        PaintGutterMarks(painter);
        PaintStatus(painter);
        PaintCaret(painter);
        painter.restore();
    }
    // The inherited painting runs only if alive still tests true once the memo's own drawing is
    // done.
    if (alive) inherited::Paint(painter, rect);
}

void TvukSyntaxMemo::PaintFrame(QPainter& painter) {
    const qreal w = Width(), h = Height();
    const qreal border = FBorder->Width();
    const qreal gutter = FShowGutter ? GutterSize : 0;
    const qreal footer = FShowFooter ? FooterSize : 0;
    const QRectF client = ClientRect().ToQt();
    const QColor borderColor = ColorOf(FBorder->Fill()->Color());
    // The whole control is filled with the border colour and the client area is painted over it,
    // so the border is the rim left uncovered.
    painter.fillRect(QRectF(0, 0, w, h), borderColor);
    painter.fillRect(client, FFill->ToQBrush(client));
    // The gutter runs from the client top down to the footer, inset by the border on both sides.
    const QRectF gutterRect(border, client.top(), gutter - 2 * border, h - border - footer - client.top());
    if (gutter > 0) painter.fillRect(gutterRect, FGutterFill->ToQBrush(gutterRect));
    const QRectF footerRect(border, h - border - footer, w - 2 * border, footer);
    if (footer > 0) painter.fillRect(footerRect, FGutterFill->ToQBrush(footerRect));
    if (border <= 0) return;
    // The separator lies in the gutter's last border-wide strip: a gutter of 30 with a border of 1
    // puts it at x 29.
    const qreal lineX = gutter - border;
    if (gutter > 0)
        painter.fillRect(QRectF(lineX, client.top() + 1, border, footerRect.top() - client.top() - 1),
                         borderColor);
    if (footer > 0)
        painter.fillRect(QRectF(lineX, footerRect.top(), client.right() - 1 - lineX, border), borderColor);
}

void TvukSyntaxMemo::PaintLines(QPainter& painter, const TPaintFaces& faces) {
    // Nothing can be placed on the grid until the control has measured a character cell.
    if (FCharWidth <= 0 || FCharHeight <= 0) return;
    const QRectF client = ClientRect().ToQt();
    const qreal left = (FShowGutter ? GutterSize : 0) + FBorder->Width();
    const qreal bottom = Height() - FBorder->Width() - (FShowFooter ? FooterSize : 0);
    // The gutter and the footer can leave no room for text on a very small control.
    if (bottom <= client.top() || client.right() <= left) return;
    painter.save();
    painter.setClipRect(QRectF(left, client.top(), client.right() - left, bottom - client.top()));
    const TvukSynPoint offset = FModel.Offset();
    const TFace& base = faces.ByAttr[saNone];
    // The base face's height is centred in the cell and its ascent added, which gives the
    // baseline's distance from the cell top: a cell 16 high with a face 14 high and ascent 11
    // gives 1 + 11 = 12. Every attribute uses this one baseline.
    const qreal baselineShift = (FCharHeight - base.Height()) / 2 + base.Ascent;
    const QColor fillColor = ColorOf(FFill->Color());
    // Whole and partly visible cells.
    const int columns = int(std::ceil((client.right() - left) / FCharWidth));
    const int rows = int(std::ceil((bottom - client.top()) / FCharHeight));
    for (int row = 0; row < rows; ++row) {
        const int line = offset.Y + row;
        if (line >= FModel.LineCount()) break;
        const QString& text = FModel.Text()[line];
        const QByteArray& attrs = FModel.Attributes(line);
        const qreal top = client.top() + row * FCharHeight;
        // Runs of cells with one attribute and one selection state.
        for (int cell = 0; cell < columns;) {
            // Cells past the attribute array, beyond the line's end, count as saText, so a
            // selection reaching past the text still forms one run; IsSelected takes columns and
            // lines from 1, hence the +1.
            const auto cellOf = [&](int c) {
                const int index = offset.X + c;
                const char attr = index < attrs.size() ? attrs[index] : char(saText);
                return std::pair{attr, FModel.IsSelected(index + 1, line + 1)};
            };
            const auto [attr, selected] = cellOf(cell);
            int end = cell + 1;
            while (end < columns && cellOf(end) == std::pair{attr, selected})
                ++end;
            const qreal x = left + cell * FCharWidth;
            const QColor background = selected ? ColorOf(FBlockColor) : fillColor;
            // Only selected cells get their own background; all others already show the client
            // fill.
            if (background != fillColor)
                painter.fillRect(QRectF(x, top, (end - cell) * FCharWidth, FCharHeight), background);
            const int from = offset.X + cell;
            // Cells past the line's end draw no characters but may still have received a selection
            // background above.
            if (from < text.size()) {
                const QString run = text.mid(from, end - cell);
                const TFace& face = faces.Of(attr);
                const QColor color = selected ? ColorOf(FBlockFontColor) : face.Color;
                // A monospaced font already matches the grid, so the whole run is one draw call.
                if (FIsMonoType) {
                    face.Draw(painter, x, top + baselineShift, run, color);
                } else {
                    // Any font keeps the grid: each character centred in its cell.
                    for (qsizetype k = 0; k < run.size(); ++k)
                        face.Draw(painter, x + k * FCharWidth + (FCharWidth - face.Advance(run[k])) / 2,
                                  top + baselineShift, QString(run[k]), color);
                }
            }
            cell = end;
        }
    }
    painter.restore();
}

void TvukSyntaxMemo::PaintGutterMarks(QPainter& painter) {
    if (!FShowGutter || FCharHeight <= 0) return;
    const QRectF client = ClientRect().ToQt();
    const qreal border = FBorder->Width();
    const qreal bottom = Height() - border - (FShowFooter ? FooterSize : 0);
    // The bookmark digit uses its own small bold white face, independent of the editor's font
    // settings.
    const TFace digits(QStringLiteral("Tahoma"), 7, {fsBold}, claWhite);
    const TvukSynPoint offset = FModel.Offset();
    painter.save();
    painter.setClipRect(QRectF(0, client.top(), GutterSize, bottom - client.top()));
    for (int line = offset.Y; line < FModel.LineCount(); ++line) {
        const qreal top = client.top() + (line - offset.Y) * FCharHeight;
        // Stops at the first line starting below the text area; a partly visible last line is cut
        // by the clip.
        if (top >= bottom) break;
        const int bookmark = FModel.IsBookmark(line);
        // A line holding several bookmarks shows only the first one IsBookmark reports.
        if (bookmark >= 0) {
            // The black box, one pixel right of and above the green one, shows as its shadow edge.
            painter.fillRect(QRectF(border + 3, top + 1, 10, 11), Qt::black);
            painter.fillRect(QRectF(border + 2, top + 2, 10, 11), ColorOf(claGreen));
            digits.Draw(painter, border + 4, top + 2 + digits.Ascent, QString::number(bookmark),
                        digits.Color);
        }
        // The executing line is marked by a red dot at a fixed x, independent of the border width.
        if (line == FModel.ActiveLine()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ColorOf(claRed));
            painter.drawEllipse(QRectF(4, top + 4, 7, 11));
        }
    }
    painter.restore();
}

void TvukSyntaxMemo::PaintStatus(QPainter& painter) {
    const QRectF client = ClientRect().ToQt();
    // A message takes the place of the footer text: its bar covers the bottom of the client area,
    // and the early return leaves the caret position unshown.
    if (!FModel.Message().isEmpty()) {
        const TFace face(QStringLiteral("Tahoma"), 8, {fsBold}, claWhite);
        const qreal height = face.Height() + 6;
        const QRectF bar(client.left(), client.bottom() - height, client.width(), height);
        painter.fillRect(bar, ColorOf(claMaroon));
        face.Draw(painter, client.left() + 6, bar.top() + 3 + face.Ascent, FModel.Message(), face.Color);
        return;
    }
    if (!FShowFooter) return;
    const TFace face(QStringLiteral("Tahoma"), 11, {}, claBlack);
    const qreal top = Height() - FBorder->Width() - FooterSize;
    const TvukSynPoint pos = FModel.Pos();
    // Line first, then column, so a caret at (5, 12) reads "12 : 5".
    face.Draw(painter, (FShowGutter ? GutterSize : 0) + FBorder->Width() + 2,
              top + (FooterSize - face.Height()) / 2 + face.Ascent,
              QStringLiteral("%1 : %2    ").arg(pos.Y).arg(pos.X), face.Color);
}

void TvukSyntaxMemo::PaintCaret(QPainter& painter) {
    // No caret is drawn while CaretShown is false or before a cell height is known.
    if (!CaretShown() || FCharHeight <= 0) return;
    const TvukSynPoint pos = FModel.Pos();
    const TvukSynPoint offset = FModel.Offset();
    const qreal gutter = FShowGutter ? GutterSize : 0;
    // Column 5 with no scrolling, cells 8 wide, a 30 gutter and a border of 1 gives 4 * 8 + 30 + 1
    // - 1 = 62.
    const qreal x = (pos.X - 1 - offset.X) * FCharWidth + gutter + FBorder->Width() - 1;
    const qreal y = (pos.Y - 1 - offset.Y) * FCharHeight + 1;
    const QRectF client = ClientRect().ToQt();
    // The caret is skipped when scrolled off to the left into the gutter, or when its line does
    // not fit completely in the client area.
    if (x < gutter || x > client.right() || y < 0 || y + FCharHeight > client.bottom()) return;
    painter.fillRect(QRectF(x, y, 2, FCharHeight), ColorOf(FFontSettings->Fill()->Color()));
}
