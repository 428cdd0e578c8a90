// The program's own pictures, drawn here: the button picture "BUTTONS" (PNG, 10 columns of
// 16 × 16 icons) and the four icon strips (24-bit bitmaps in gzip framing whose time field
// holds the Adler-32 of the bitmap). Each is drawn when it is first asked for.
#include "foundation/qorRes.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <zlib.h>

namespace {

// The glyphs DrawGlyph can draw; ButtonCells ties each one to a cell, so the order of the
// enumerators has no effect on the picture.
enum class TGlyph {
    Open,
    Save,
    Print,
    Export,
    Pdf,
    Mail,
    Find,
    PageWidth,
    WholePage,
    FullScreen,
    Outline,
    Thumbnails,
    PageSettings,
    Edit,
    First,
    Prior,
    Next,
    Last
};

// Where a glyph goes in the button picture, counted in whole cells: ButtonsPicture draws it with
// its top-left corner at (Column × 16, Row × 16).
struct TCell {
    int Row;
    int Column;
    TGlyph Glyph;
};

// The cells the preview, the demo and the designer use.
constexpr TCell ButtonCells[] = {
    {0, 1, TGlyph::Open},          {0, 2, TGlyph::Save},       {19, 5, TGlyph::Print},
    {17, 9, TGlyph::Export},       {20, 1, TGlyph::Pdf},       {20, 0, TGlyph::Mail},
    {18, 1, TGlyph::Find},         {23, 5, TGlyph::PageWidth}, {23, 6, TGlyph::WholePage},
    {19, 9, TGlyph::FullScreen},   {19, 6, TGlyph::Outline},   {7, 8, TGlyph::Thumbnails},
    {19, 4, TGlyph::PageSettings}, {19, 8, TGlyph::Edit},      {18, 5, TGlyph::First},
    {18, 6, TGlyph::Prior},        {18, 7, TGlyph::Next},      {18, 8, TGlyph::Last},
};

// Colours shared by every glyph: the outline, the page fill and the accent used for arrows and
// bars.
const QColor Ink(60, 60, 70);
const QColor Paper(250, 250, 245);
const QColor Accent(40, 110, 190);

// Leaves the Ink pen and the Paper brush set. Print relies on this when it draws its printer body
// with the same pen.
void DrawPage(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawRect(r);
}

// Fills a triangle inside the size × size square at (x, y). Its apex is at the middle of the left
// side when pointsLeft, otherwise at the middle of the right side. For PageWidth, (0, 5.5, 5,
// true) spans x 0 to 5 and y 5.5 to 10.5, with its apex at (0, 8) on the line drawn at y = 8.
void DrawTriangle(QPainter& p, qreal x, qreal y, qreal size, bool pointsLeft) {
    QPainterPath path;
    if (pointsLeft) {
        path.moveTo(x, y + size / 2);
        path.lineTo(x + size, y);
        path.lineTo(x + size, y + size);
    } else {
        path.moveTo(x + size, y + size / 2);
        path.lineTo(x, y);
        path.lineTo(x, y + size);
    }
    path.closeSubpath();
    p.fillPath(path, Accent);
}

// Draws one glyph into the 16 × 16 cell at the painter's origin.
void DrawGlyph(QPainter& p, TGlyph glyph) {
    // Coordinates ending in .5 with 1-pixel pens put strokes on pixel centres, so outlines stay
    // sharp with antialiasing on.
    p.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case TGlyph::Open:
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(230, 190, 80));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case TGlyph::Save:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Accent);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    case TGlyph::Print:
        DrawPage(p, QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(180, 180, 190));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        DrawPage(p, QRectF(4.5, 10.5, 7, 4));
        break;
    case TGlyph::Export:
        DrawPage(p, QRectF(1.5, 1.5, 9, 13));
        p.setPen(QPen(Accent, 2));
        p.drawLine(QPointF(6, 8), QPointF(14, 8));
        p.drawLine(QPointF(11, 5), QPointF(14, 8));
        p.drawLine(QPointF(11, 11), QPointF(14, 8));
        break;
    case TGlyph::Pdf:
        DrawPage(p, QRectF(2.5, 1.5, 11, 13));
        p.fillRect(QRectF(1, 9, 14, 4), QColor(200, 40, 40));
        break;
    case TGlyph::Mail:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
        p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
        break;
    case TGlyph::Find:
        p.setPen(QPen(Ink, 2));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
        break;
    case TGlyph::PageWidth:
        DrawPage(p, QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(Accent, 1.5));
        p.drawLine(QPointF(1, 8), QPointF(15, 8));
        DrawTriangle(p, 0, 5.5, 5, true);
        DrawTriangle(p, 11, 5.5, 5, false);
        break;
    case TGlyph::WholePage:
        DrawPage(p, QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(Ink, 1));
        // Text lines are drawn at y = 4.5, 6.5, 8.5, 10.5 and 12.5. That makes five lines, and the
        // last one is still inside the page, which ends at 14.5.
        for (qreal y = 4.5; y < 13; y += 2)
            p.drawLine(QPointF(5, y), QPointF(11, y));
        break;
    case TGlyph::FullScreen:
        p.setPen(QPen(Accent, 2));
        for (const QPointF& corner : {QPointF(2, 2), QPointF(14, 2), QPointF(2, 14), QPointF(14, 14)}) {
            // Each corner's two 4-pixel arms point towards the middle: for (14, 2), dx is −4 and
            // dy is 4.
            const qreal dx = corner.x() < 8 ? 4 : -4;
            const qreal dy = corner.y() < 8 ? 4 : -4;
            p.drawLine(corner, corner + QPointF(dx, 0));
            p.drawLine(corner, corner + QPointF(0, dy));
        }
        break;
    case TGlyph::Outline:
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(3.5, 3), QPointF(3.5, 13.5));
        for (qreal y : {5.5, 9.5, 13.5}) {
            p.drawLine(QPointF(3.5, y), QPointF(7, y));
            p.fillRect(QRectF(8, y - 1.5, 7, 3), Accent);
        }
        break;
    case TGlyph::Thumbnails:
        for (qreal x : {1.5, 8.5})
            for (qreal y : {1.5, 8.5})
                DrawPage(p, QRectF(x, y, 6, 6));
        break;
    case TGlyph::PageSettings:
        DrawPage(p, QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(Accent, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5, 3.5, 7, 9));
        break;
    case TGlyph::Edit:
        DrawPage(p, QRectF(1.5, 1.5, 10, 13));
        p.setPen(QPen(QColor(200, 120, 30), 3));
        p.drawLine(QPointF(7, 12), QPointF(14, 5));
        break;
    case TGlyph::First:
        p.fillRect(QRectF(3, 3, 2, 10), Accent);
        DrawTriangle(p, 5, 3, 10, true);
        break;
    case TGlyph::Prior:
        DrawTriangle(p, 3, 3, 10, true);
        break;
    case TGlyph::Next:
        DrawTriangle(p, 3, 3, 10, false);
        break;
    case TGlyph::Last:
        DrawTriangle(p, 1, 3, 10, false);
        p.fillRect(QRectF(11, 3, 2, 10), Accent);
        break;
    }
}

QImage ButtonsPicture() {
    // Ten 16-pixel columns make the width. The rows used go up to 23, whose cells end at y 384,
    // inside the height. Cells with no glyph stay fully transparent.
    QImage image(160, 418, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const TCell& cell : ButtonCells) {
        // save and restore keep each translation, and any pen or brush a glyph leaves set, from
        // reaching the next cell. For example, Print at row 19, column 5 is drawn at (80, 304).
        painter.save();
        painter.translate(cell.Column * 16, cell.Row * 16);
        DrawGlyph(painter, cell.Glyph);
        painter.restore();
    }
    return image;
}

// A strip of neutral tiles, one per cell, on a white ground (the strips carry no alpha).
QImage StripPicture(int width, int height, int cell) {
    // Format_RGB888 carries no alpha, so the white fill is the ground left between and around the
    // tiles.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Ink, 1));
    int index = 0;
    // Tiles are laid out row by row, and a cell that would cross the right or bottom edge is not
    // drawn. DesgnButtons (320 × 160, cell 16) gets 20 × 10 = 200 tiles; WizardButtons (192 × 32,
    // cell 32) gets 6.
    for (int y = 0; y + cell <= height; y += cell)
        for (int x = 0; x + cell <= width; x += cell, ++index) {
            // Hues step by 37 degrees and wrap at 360, so tile 10 has hue 370 mod 360 = 10. The
            // 2.5-pixel inset leaves a gap between neighbouring tiles.
            painter.setBrush(QColor::fromHsv((index * 37) % 360, 90, 230));
            painter.drawRoundedRect(QRectF(x + 2.5, y + 2.5, cell - 5, cell - 5), 2, 2);
        }
    return image;
}

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// gzip framing with the Adler-32 of the data in the time field, as the strip reader expects.
QByteArray Compress(const QByteArray& data) {
    // The Adler-32 of the uncompressed bytes, started from zlib's initial value, goes into the
    // header's time field below.
    const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
                                static_cast<uInt>(data.size()));
    z_stream z{};
    // A negative window size makes deflate produce raw data with no zlib header or trailer,
    // because the gzip framing is written by hand below.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest output this input can need, so one deflate call with Z_FINISH
    // completes the stream. The array is then cut down to the bytes actually written.
    QByteArray deflated(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))),
                        Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(deflated.data());
    z.avail_out = static_cast<uInt>(deflated.size());
    deflate(&z, Z_FINISH);
    deflated.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);

    // The gzip trailer holds the CRC-32 of the uncompressed data.
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
                            static_cast<uInt>(data.size()));
    QByteArray out;
    // The gzip header: the magic bytes, the deflate method and no flags.
    out.append("\x1f\x8b\x08\x00", 4);
    // The four bytes of the time field, most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((adler >> shift) & 0xFF));
    out.append("\x02\x03", 2);
    out.append(deflated);
    // The CRC-32 and then the input size, each written as four bytes with the least significant
    // byte first.
    for (uLong value : {crc, static_cast<uLong>(data.size())})
        for (int shift = 0; shift < 32; shift += 8)
            out.append(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

} // namespace

// Builds the named resource afresh on every call; TqorResources keeps what it decodes. Names must
// match exactly, case included.
QByteArray qorFindResourceData(const QString& name) {
    if (name == u"BUTTONS") return Encode(ButtonsPicture(), "PNG");
    struct TStrip {
        const char16_t* Name;
        int Width, Height, Cell;
    };
    // Each strip's size in pixels and its cell size; a strip gets as many tiles as whole cells
    // fit.
    static constexpr TStrip Strips[] = {
        {u"DesgnButtons", 320, 160, 16},
        {u"PreviewButtons", 400, 16, 16},
        {u"ObjectButtons", 160, 112, 16},
        {u"WizardButtons", 192, 32, 32},
    };
    for (const TStrip& strip : Strips)
        if (name == QStringView(strip.Name))
            return Compress(Encode(StripPicture(strip.Width, strip.Height, strip.Cell), "BMP"));
    throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
}
