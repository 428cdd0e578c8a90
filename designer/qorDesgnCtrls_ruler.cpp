// The rulers: their marks worked out along the scale, then painted.
#include "designer/qorDesgnCtrls_ruler.h"

#include "platform/Formatting.h"
#include "report/qorClass_page_units.h"

#include <QApplication>
#include <QDrag>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace {

// A format of its own, so drops carrying other data are never taken for a ruler.
const char* const RulerMimeType = "application/x-qor-ruler";

constexpr TAlphaColor Back = 0xFF808080;
// The band across the ruler that ticks are centred in.
constexpr int BandFrom = 3;
constexpr int BandSize = 13;

QFont RulerFont() {
    QFont font(QStringLiteral("Arial"));
    // Seven points at 96 pixels per inch, rounded to 9 pixels.
    font.setPixelSize(qRound(7 * 96 / 72.0));
    return font;
}

} // namespace

TqorRuler::TqorRuler(TComponent* owner) : TPublished(owner) {}

QMimeData* qorRulerMimeData(const TqorRuler* ruler) {
    auto* data = new QMimeData;
    // The ruler travels as its object handle in decimal text, which qorRulerOf turns back into the
    // object.
    data->setData(RulerMimeType, QByteArray::number(ruler->ObjectHandle()));
    return data;
}

TqorRuler* qorRulerOf(const QMimeData* data) {
    if (!data || !data->hasFormat(RulerMimeType)) return nullptr;
    // Null data or data without the ruler format gives nullptr.
    return ObjectAs<TqorRuler>(ObjectFromHandle(data->data(RulerMimeType).toInt()));
}

void TqorRuler::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    // Only a left press arms a drag.
    FPressed = button == mbLeft;
    FPressedAt = QPointF(x, y);
    inherited::MouseDown(button, shift, x, y);
}

// Pulling out of the ruler drags a new guide.
void TqorRuler::MouseMove(TShiftState shift, float x, float y) {
    inherited::MouseMove(shift, x, y);
    // Releasing the left button or a non-left press disarms, so a drag needs the left button held
    // from the press.
    if (!FPressed || !shift.Contains(ssLeft)) {
        FPressed = false;
        return;
    }
    if ((QPointF(x, y) - FPressedAt).manhattanLength() < QApplication::startDragDistance()) return;
    // Disarmed before exec, so one press starts at most one drag.
    FPressed = false;
    auto* drag = new QDrag(Widget());
    drag->setMimeData(qorRulerMimeData(this));
    drag->exec(Qt::CopyAction);
}

void TqorRuler::DeclareClass(TDeclare& c) {
    c.Name("TqorRuler");
}

// Each setter repaints at once, even when the value is unchanged.
void TqorRuler::SetOffset(int value) {
    FOffset = value;
    Repaint();
}
void TqorRuler::SetScale(long double value) {
    FScale = value;
    Repaint();
}
void TqorRuler::SetStart(int value) {
    FStart = value;
    Repaint();
}
void TqorRuler::SetUnits(TqorRulerUnits value) {
    FUnits = value;
    Repaint();
}
void TqorRuler::SetRulePosition(long double value) {
    FPosition = value;
    Repaint();
}
void TqorRuler::SetSize(int value) {
    FSize = value;
    Repaint();
}

QList<TqorRulerMark> TqorRuler::Marks(int length, const std::function<int(const QString&)>& textWidth) const {
    const bool vertical = IsVertical();
    const bool pixels = FUnits == ruPixels;
    // Tick spacing in pixels: scale per pixel, or a tenth of a centimetre, inch or character cell
    // times the scale.
    const long double cell = vertical ? qo1CharY : qo1CharX;
    long double step = FScale;
    switch (FUnits) {
    case ruCM:
        step = qo01cm * FScale;
        break;
    case ruInches:
        step = qo01in * FScale;
        break;
    case ruChars:
        step = cell * FScale / 10;
        break;
    case ruPixels:
        break;
    }
    QList<TqorRulerMark> marks;
    // A zero, negative or NaN scale gives no marks, not even the position marker.
    if (!(step > 0)) return marks;
    const int medium = pixels ? 50 : 5;
    const int group = pixels ? 100 : 10;
    int shift = FOffset - FStart;
    // In character units ticks are shifted by half a cell at the current scale.
    if (FUnits == ruChars) shift += RoundToInt(cell * FScale / 2);
    // The length walked is FSize when set, else the visible length plus the start.
    const long double walked = FSize != 0 ? FSize : length + FStart;
    const long double groupWidth = group * step;
    // Short ticks show only when a group of ten is at least 41 pixels wide, and medium ticks from
    // 21. For example, pixel units at scale 0.2 give 20 pixels per 100-pixel group, so neither
    // shows.
    const bool shortTicks = !pixels && groupWidth >= 41;
    const bool mediumTicks = groupWidth >= 21;

    // Outside pixel units ten ticks make one unit, so the label is the tick index over ten.
    auto number = [&](long double n) { return QString::number(pixels ? qint64(n) : qint64(n) / 10); };
    const int widest = textWidth(number(std::round(walked / step) + FStart));
    // The widest label, estimated from the last index, sets how many groups a label spans. For
    // example, with groups 30 wide and labels 25 wide: 21 < 25 but 45 >= 25, so every second group
    // is labelled.
    const int labelEvery = 0.7L * groupWidth >= widest ? 1 : 1.5L * groupWidth >= widest ? 2 : 4;

    for (qint64 i = 0;; ++i) {
        const long double p = i * step;
        if (!(p < walked)) break;
        // Ticks that would fall before FOffset, as happens when FStart is positive, are left out.
        if (shift + p < FOffset) continue;
        const int at = shift + RoundToInt(p);
        // A labelled group mark carries length 0 and takes the tick's place.
        if (i % group == 0 && (i / group) % labelEvery == 0) {
            marks.append({at, 0, number(i)});
            continue;
        }
        if (i == 0) continue;
        // Lengths are 6 for a group, 4 for a medium tick and 2 for a short one; 0 drops the tick.
        const int tick = i % group == 0 ? 6 : i % medium == 0 ? (mediumTicks ? 4 : 0) : (shortTicks ? 2 : 0);
        if (tick) marks.append({at, tick, {}});
    }
    // The position marker has length -1.
    const long double marker = pixels ? FPosition * step : FPosition * step * 10;
    if (shift + marker >= FOffset) marks.append({shift + RoundToInt(marker), -1, {}});
    return marks;
}

void TqorRuler::Paint(QPainter& painter, const QRectF& rect) {
    const bool vertical = IsVertical();
    const int along = int(vertical ? Height() : Width());
    const int across = int(vertical ? Width() : Height());
    painter.save();
    // Ticks sit on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(0, 0, Width(), Height()), QColor::fromRgba(Back));
    const int scaleEnd = FSize != 0 ? FOffset + FSize : along;
    const QRect scale(FOffset, 3, scaleEnd - FOffset, across - 8);
    painter.fillRect(vertical ? scale.transposed() : scale, Qt::white);
    const QFont font = RulerFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const TqorRulerMark& mark :
         Marks(along, [&](const QString& t) { return metrics.horizontalAdvance(t); })) {
        if (!mark.Label.isEmpty()) {
            const int w = metrics.horizontalAdvance(mark.Label);
            if (vertical) {
                painter.save();
                // Vertical labels are rotated to read upwards, centred on their position.
                painter.translate(4, mark.Position + w / 2 - 1);
                painter.rotate(-90);
                painter.drawText(0, metrics.ascent(), mark.Label);
                painter.restore();
            } else {
                painter.drawText(mark.Position - w / 2 + 1, 4 + metrics.ascent(), mark.Label);
            }
            continue;
        }
        // Ticks are centred in the band. For example, length 6 runs from 3 + 7/2 = 6 to 12, and
        // the marker spans the whole band from 3 to 16.
        const int from = mark.Length < 0 ? BandFrom : BandFrom + (BandSize - mark.Length) / 2;
        const int to = mark.Length < 0 ? BandFrom + BandSize : from + mark.Length;
        if (vertical)
            painter.drawLine(from, mark.Position, to, mark.Position);
        else
            painter.drawLine(mark.Position, from, mark.Position, to);
    }
    painter.restore();
    inherited::Paint(painter, rect);
}

// ---- scroll box

void TqorScrollBox::DeclareClass(TDeclare& c) {
    c.Name("TqorScrollBox");
}

TqorScrollBox::TqorScrollBox(TComponent* owner) : TPublished(owner) {
    QWidget* content = ChildContainer();
    QLinearGradient gradient(0, 0, 1, 1);
    // In ObjectMode the stops (0,0) to (1,1) run diagonally across the content widget at any size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor::fromRgba(0xFF808080));
    gradient.setColorAt(1, QColor::fromRgba(0xFFC0C0C0));
    QPalette palette = content->palette();
    palette.setBrush(QPalette::Window, QBrush(gradient));
    content->setPalette(palette);
    // Without this the Window brush set above would not be painted.
    content->setAutoFillBackground(true);
}
