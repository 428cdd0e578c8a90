// Painting the design surface: grid, objects, band frames and captions, corner marks, event
// and inheritance marks, selection handles, the rubber band and the insertion.
#include "designer/qorDesgnWorkspace.h"

#include "designer/qorDesgnWorkspace_geometry.h"
#include "foundation/qorRes.h"
#include "platform/Canvas.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page_units.h"

#include <QPainter>

namespace {

// Every workspace mark goes through this rounding, so it lands on whole pixels. The objects' own
// drawing does not use it.
int R(long double value) {
    return RoundToInt(value);
}

// QColor::fromRgba reads the value as 0xAARRGGBB, so the 0xFF prefix on every literal here makes
// the color opaque.
QColor Rgb(TAlphaColor color) {
    return QColor::fromRgba(color);
}

// One pen shared by the selection rectangle, the insertion rectangle and the data band column
// frames.
QPen DashedBlack() {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DashLine);
    return pen;
}

// A caption font: "Tahoma" at `points` (pixels at 96 per inch).
QFont CaptionFont(int points, bool bold) {
    // Points become pixels at 96/72. For example, 10 points gives 10 * 96 / 72 = 13.33, which
    // rounds to 13 pixels. std::max keeps at least 1 pixel when a small scale rounds the size down
    // to 0.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(std::max(1, R(points * 96.0L / 72)));
    font.setBold(bold);
    return font;
}

bool HasScriptEvents(TqorComponent* object) {
    // A band whose OnAfterCalcHeight is empty does not return false here. It falls through to the
    // dialog control and report component checks below.
    if (auto* band = ObjectAs<TqorBand>(object); band && !band->OnAfterCalcHeight.isEmpty()) return true;
    // A dialog control is decided by its own ten handlers alone and returns before the report
    // component handlers are looked at.
    if (auto* control = ObjectAs<TqorDialogControl>(object))
        return !(control->OnClick.isEmpty() && control->OnDblClick.isEmpty() && control->OnEnter.isEmpty() &&
                 control->OnExit.isEmpty() && control->OnKeyDown.isEmpty() && control->OnKeyUp.isEmpty() &&
                 control->OnKeyPress.isEmpty() && control->OnMouseDown.isEmpty() &&
                 control->OnMouseUp.isEmpty() && control->OnMouseMove.isEmpty());
    auto* c = ObjectAs<TqorReportComponent>(object);
    return c && !(c->OnBeforePrint.isEmpty() && c->OnAfterPrint.isEmpty() && c->OnAfterData.isEmpty() &&
                  c->OnPreviewClick.isEmpty());
}

// The workspace's own marks sit on whole pixels; objects draw as they like, in between.
void Crisp(QPainter& painter) {
    // Applied again after each object draws, because an object may leave antialiasing on.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

// The layers go back to front: background, grid, page, objects with their handles, the insertion,
// and the rubber band. While updates are disabled, only the background, the grid and the rubber
// band are drawn.
void TqorDesignerWorkspace::Paint(QPainter& painter, const QRectF& rect) {
    painter.save();
    Crisp(painter);
    painter.fillRect(QRectF(0, 0, Width(), Height()), Rgb(FColor));
    if (FShowGrid) DrawGrid(painter);
    if (!FLogic->UpdateDisabled()) {
        const long double s = Scale();
        if (auto* page = ObjectAs<TqorReportPage>(FLogic->Page())) {
            TCanvas canvas(&painter);
            // The page is drawn at the workspace scale and shifted up and left by the scaled
            // margins.
            page->Draw(&canvas, s, s, -FMargins.left() * s, -FMargins.top() * s);
        }
        DrawObjects(painter);
        DrawInsertion(painter);
    }
    if (FLogic->DrawSelection()) {
        // The selection rectangle is used as workspace pixels and is not multiplied by the scale.
        // normalized() makes a rectangle dragged up or left still draw.
        const TqorRect& r = FLogic->SelectionRect();
        painter.setPen(DashedBlack());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(QPointF(double(r.Left), double(r.Top)), QPointF(double(r.Right), double(r.Bottom)))
                .normalized());
    }
    painter.restore();
    // The base class paints after restore(), so it starts from the painter's state as it was on
    // entry.
    inherited::Paint(painter, rect);
}

void TqorDesignerWorkspace::DrawGrid(QPainter& painter) {
    const long double s = Scale();
    const int w = R(Width()), h = R(Height());
    const TqorGridType type = FLogic->GridType();
    // Centimetre and inch grids are lines at 0.1-unit steps. Every tenth line is strong. On the
    // centimetre grid, the fifth lines are light and the others are skipped. On the inch grid, all
    // lines that are not tenth are light.
    if (type == gt1cm || type == gt1in) {
        const QColor strong = Rgb(FGridLCD ? 0xFFE2E2E2 : 0xFFE8E8E8);
        const QColor light = Rgb(FGridLCD ? 0xFFF2F2F2 : 0xFFF8F8F8);
        const long double step = (type == gt1cm ? qo01cm : qo01in) * s;
        // A step of zero or less would never advance the lines, so no grid is drawn.
        if (step <= 0) return;
        // Each index draws one vertical and one horizontal line at the same offset, so the count
        // covers the longer side. For example, w=800 with a step of 4 gives 201 lines, at 0 to
        // 800.
        const int count = int(std::max(w, h) / step) + 1;
        for (int i = 0; i < count; ++i) {
            QColor color = light;
            if (i % 10 == 0)
                color = strong;
            else if (i % 5 != 0 && type == gt1cm)
                continue;
            const int at = R(i * step);
            painter.setPen(color);
            painter.drawLine(at, 0, at, h);
            painter.drawLine(0, at, w, at);
        }
        return;
    }
    if (type == gtNone) return;
    const long double gx = FLogic->GridX() * s, gy = FLogic->GridY() * s;
    // At 2 pixels or less between dots the grid would be nearly solid, so none is drawn. gt1pt and
    // gtChar also use these dots, in gray.
    if (gx <= 2 || gy <= 2) return;
    QVector<QPoint> dots;
    for (long double y = 0; y < h; y += gy)
        for (long double x = 0; x < w; x += gx)
            dots.append(QPoint(R(x), R(y)));
    painter.setPen(type == gtDialog ? QColor(Qt::black) : Rgb(0xFF808080));
    painter.drawPoints(dots.constData(), int(dots.size()));
}

void TqorDesignerWorkspace::DrawObjects(QPainter& painter) {
    // Children are aligned first, so each object is drawn at its current position.
    if (auto* page = ObjectAs<TqorReportPage>(FLogic->Page())) page->AlignChildren();
    TCanvas canvas(&painter);
    Crisp(painter);
    for (TqorComponent* object : FLogic->Objects())
        if (ObjectAs<TqorReportComponent>(object)) DrawObject(painter, canvas, object);
    // Handles are hidden while the mouse is down, that is, during a drag or resize.
    if (!FLogic->IsMouseDown()) DrawSquares(painter);
}

void TqorDesignerWorkspace::DrawObject(QPainter& painter, TCanvas& canvas, TqorComponent* object) {
    const long double s = Scale();
    auto* band = ObjectAs<TqorBand>(object);
    // A horizontal band's left edge is forced back to 0 on every paint.
    if (band && !band->Vertical) band->SetLeft(0);
    object->SetIsDesigning(true);
    // save/restore keeps the object's pen, brush and transform from reaching the frames and marks
    // drawn after it.
    painter.save();
    static_cast<TqorReportComponent*>(object)->Draw(&canvas, s, s, FOffsetX, FOffsetY);
    painter.restore();
    Crisp(painter);
    // Bands get a frame and caption. Other objects get corner marks. The event and inheritance
    // marks go on top of either.
    if (band)
        DrawBand(painter, band);
    else
        DrawEdges(painter, object);
    if (HasScriptEvents(object)) DrawEventMark(painter, object);
    if (object->IsAncestor()) DrawAncestorMark(painter, object);
}

void TqorDesignerWorkspace::DrawBand(QPainter& painter, TqorBand* band) {
    const long double s = Scale();
    const long double header = FLogic->BandHeader();
    const bool vertical = band->Vertical;
    const bool isData = ObjectAs<TqorDataBand>(band) != nullptr;
    // The frame around the band and its caption strip.
    QRect frame;
    // The frame takes in the caption strip. For a vertical band the strip lies left of it,
    // BandHeader wide. For a horizontal band it lies above, and the frame runs from x=0 across the
    // band width.
    if (vertical)
        frame = QRect(
            QPoint(R((band->Left() - header) * s), R(band->Top() * s)),
            QPoint(R((band->Left() + band->Width()) * s) + 1, R((band->Top() + band->Height()) * s) + 1));
    else
        frame = QRect(QPoint(0, R((band->Top() - header) * s)),
                      QPoint(R(band->Width() * s) + 1, R((band->Top() + band->Height()) * s) + 1));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The rectangle's right and bottom were pushed out by 1. Pulling them back here keeps the
    // outline on the band's last pixel.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    if (FLogic->ShowBandCaptions() && header > 0) {
        QString right;
        // The right-hand text is the dataset alias when there is a dataset. A data band with no
        // dataset shows its row count when that is not zero, and a group header shows its
        // condition.
        if (auto* data = ObjectAs<TqorDataBand>(band)) {
            if (data->DataSet() && data->Report())
                right = static_cast<TqorReport*>(data->Report())->GetAlias(data->DataSet());
            else if (!data->DataSet() && data->RowCount() != 0)
                right = QString::number(data->RowCount());
        } else if (auto* group = ObjectAs<TqorGroupHeader>(band)) {
            right = group->Condition;
        }
        const QString kind = qorResources()->Get(band->GetBandName());
        painter.save();
        QRect strip;
        if (vertical) {
            strip = QRect(QPoint(frame.left() + 1, frame.top() + 1),
                          QPoint(R(band->Left() * s) - 1, frame.bottom() - 1));
            painter.fillRect(strip, Rgb(isData ? 0xFFEEBB00 : 0xFF808080));
            // Written upwards along the strip.
            painter.translate(strip.left(), strip.bottom());
            painter.rotate(-90);
            strip = QRect(0, 0, strip.height(), strip.width());
        } else {
            strip = QRect(QPoint(frame.left() + 1, frame.top() + 1),
                          QPoint(frame.right() - 1, R(band->Top() * s) - 1));
            painter.fillRect(strip, Rgb(isData ? 0xFFE0A730 : 0xFF808080));
        }
        // The point size scales with zoom. For example, a horizontal caption at scale 1.5 is 15
        // points, which is 20 pixels.
        const int points = R((vertical ? 8 : 10) * s);
        painter.setPen(Qt::black);
        painter.setFont(CaptionFont(points, true));
        // The kind at 6 pixels from the frame, the data source 3 pixels from its right edge.
        const QRect textRect = strip.adjusted(5, 0, -2, 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, kind);
        // The width is measured while the bold font is still set, so the normal ": Name" starts
        // right after the bold kind.
        const int kindWidth = painter.fontMetrics().horizontalAdvance(kind);
        painter.setFont(CaptionFont(points, false));
        painter.drawText(textRect.adjusted(kindWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral(": ") + band->Name());
        if (!right.isEmpty()) painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, right);
        painter.restore();
    }

    auto* data = ObjectAs<TqorDataBand>(band);
    // A multi-column data band shows one dashed rectangle per column. Column i starts at (i-1) *
    // (width + gap). For example, width 100 and gap 10 give columns at 0, 110 and 220.
    if (data && data->Columns() > 1) {
        painter.setPen(DashedBlack());
        const long double stride = data->ColumnWidth() + data->ColumnGap();
        for (int i = 1; i <= data->Columns(); ++i) {
            const long double left = band->AbsLeft() + (i - 1) * stride;
            painter.drawRect(
                QRect(QPoint(R(left * s), R(band->AbsTop() * s)),
                      QPoint(R((left + data->ColumnWidth()) * s), R((band->AbsTop() + band->Height()) * s))));
        }
    }
}

void TqorDesignerWorkspace::DrawEdges(QPainter& painter, TqorComponent* object) {
    auto* view = ObjectAs<TqorView>(object);
    // Lines, views on a data page, and views without the edge option get no corner marks.
    if (!FShowEdges || !view || ObjectAs<TqorCustomLineView>(view) || ObjectAs<TqorDataPage>(FLogic->Page()))
        return;
    const TqorFrameTypes sides = view->Frame()->Typ();
    // A frame on all four sides already shows the bounds, so the marks are skipped.
    if (sides.Contains(ftLeft) && sides.Contains(ftRight) && sides.Contains(ftTop) &&
        sides.Contains(ftBottom))
        return;
    const long double s = Scale();
    const long double l = view->AbsLeft(), t = view->AbsTop(), r = l + view->Width(), b = t + view->Height();
    auto stroke = [&](long double x1, long double y1, long double x2, long double y2) {
        painter.drawLine(QPoint(R(x1 * s), R(y1 * s)), QPoint(R(x2 * s), R(y2 * s)));
    };
    painter.setPen(Qt::black);
    // The arms are in page units. The left corners have a vertical arm of 3 and a horizontal arm
    // of 4. The right corners are the other way round.
    stroke(l, t, l, t + 3);
    stroke(l, t, l + 4, t);
    stroke(l, b, l, b - 3);
    stroke(l, b, l + 4, b);
    stroke(r, t, r - 3, t);
    stroke(r, t, r, t + 4);
    stroke(r, b, r - 3, b);
    stroke(r, b, r, b - 4);
}

void TqorDesignerWorkspace::DrawEventMark(QPainter& painter, TqorComponent* object) {
    const long double s = Scale();
    long double left = object->AbsLeft() + 2, top = object->AbsTop();
    // On a horizontal band the mark moves up into the caption strip.
    if (auto* band = ObjectAs<TqorBand>(object); band && !band->Vertical) top -= FLogic->BandHeader();
    painter.setPen(Rgb(0xFFFF0000));
    // Four red rows, 3.5 to 1 page units long, starting 2 units in and 1 unit below the top, form
    // a small stepped triangle.
    const long double rows[] = {3.5L, 2.5L, 1.5L, 1};
    for (int i = 0; i < 4; ++i) {
        const long double y = top + 1 + i;
        painter.drawLine(QPointF(double(left * s), double(y * s)),
                         QPointF(double((left + rows[i]) * s), double(y * s)));
    }
}

void TqorDesignerWorkspace::DrawAncestorMark(QPainter& painter, TqorComponent* object) {
    // The inherited mark: a small padlock, drawn rather than taken from an image.
    const long double s = Scale();
    // Only the anchor point scales. The padlock itself is a fixed 8-pixel shape.
    const QPoint at(R((object->AbsLeft() + 2) * s), R((object->AbsTop() + 1) * s));
    painter.setPen(Rgb(0xFF404040));
    painter.setBrush(Rgb(0xFFFFD700));
    painter.drawRect(QRect(at + QPoint(0, 4), QSize(8, 6)));
    painter.setBrush(Qt::NoBrush);
    // The shackle is the upper half of an ellipse. Qt's arc angles are in sixteenths of a degree,
    // so 180 * 16 is a half turn.
    painter.drawArc(QRect(at + QPoint(1, 0), QSize(6, 8)), 0, 180 * 16);
}

void TqorDesignerWorkspace::DrawSquares(QPainter& painter) {
    const int count = FLogic->SelectedCount();
    if (count == 0) return;
    const long double s = Scale();
    // The handle size follows the zoom: 7 pixels above 1.7, 3 below 0.7, and 5 in between.
    const int n = s > 1.7L ? 7 : s < 0.7L ? 3 : 5;
    auto square = [&](long double px, long double py, TAlphaColor color) {
        // n / 2 is integer division, so with n=5 the square covers the point from 2 pixels before
        // it to 2 pixels after.
        const QRect r(R(px * s) - n / 2, R(py * s) - n / 2, n, n);
        painter.fillRect(r, Rgb(color));
        if (color == 0xFFFFFFFF) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
    };
    // With several objects selected, the one GetRightBottomObject returns has its bottom-right
    // handle drawn in a second color.
    TqorComponent* rightBottom = count > 1 ? FLogic->GetRightBottomObject() : nullptr;
    for (TqorComponent* c : FLogic->SelectedObjects()) {
        const long double l = c->AbsLeft(), t = c->AbsTop(), r = l + c->Width(), b = t + c->Height();
        const bool line = ObjectAs<TqorCustomLineView>(c) != nullptr;
        square(l, t, 0xFF000000);
        square(r, b, c == rightBottom ? 0xFF008080 : 0xFF000000);
        // A line has handles only at its two ends.
        if (!line) {
            square(r, t, 0xFF000000);
            square(l, b, 0xFF000000);
        }
        // Only a single selected object that is not a line gets the four white, outlined mid-edge
        // handles.
        if (count == 1 && !line) {
            square((l + r) / 2, t, 0xFFFFFFFF);
            square((l + r) / 2, b, 0xFFFFFFFF);
            square(l, (t + b) / 2, 0xFFFFFFFF);
            square(r, (t + b) / 2, 0xFFFFFFFF);
        }
    }
}

void TqorDesignerWorkspace::DrawInsertion(QPainter& painter) {
    const TqorInsertion& ins = FLogic->Insertion();
    const long double s = Scale();
    // The object being inserted is shown as a dashed rectangle in scaled page units. normalized()
    // copes with negative sizes from dragging up or left.
    if (FLogic->Mode() == TqorDesignMode1::dmInsertObject) {
        painter.setPen(DashedBlack());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(double(ins.Left * s), double(ins.Top * s), double(ins.Width * s), double(ins.Height * s))
                .normalized());
    } else if (FLogic->Mode() == TqorDesignMode1::dmInsertLine) {
        long double endX = ins.Left, endY = ins.Top;
        if (FLogic->IsMouseDown()) {
            // When Flags is 0, the line keeps only its larger extent. For example, width 30 and
            // height 10 end at (Left+30, Top). Any other Flags value keeps both extents, giving a
            // diagonal.
            const bool straight = ins.Flags == 0;
            const bool wide = std::abs(ins.Width) > std::abs(ins.Height);
            endX = ins.Left + (!straight || wide ? ins.Width : 0);
            endY = ins.Top + (!straight || !wide ? ins.Height : 0);
            painter.setPen(Qt::black);
            painter.drawLine(QPoint(R(ins.Left * s), R(ins.Top * s)), QPoint(R(endX * s), R(endY * s)));
        }
        // The gray cross marks the line's end, or its start point before the mouse is pressed. Its
        // arms run from -4 to +5 pixels.
        const QPoint mark(R(endX * s), R(endY * s));
        painter.setPen(Rgb(0xFFC0C0C0));
        painter.drawLine(mark + QPoint(-4, 0), mark + QPoint(5, 0));
        painter.drawLine(mark + QPoint(0, -4), mark + QPoint(0, 5));
    }
}

// ---- margins panel

void TMarginsPanel::Paint(QPainter& painter, const QRectF& rect) {
    // The 1-pixel-inset dark outline, together with lighter lines along the right and bottom
    // edges, gives the panel a bevel.
    painter.save();
    const int w = RoundToInt(Width()), h = RoundToInt(Height());
    painter.fillRect(QRect(0, 0, w, h), QColor::fromRgba(FColor));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor::fromRgba(0xFF505050));
    painter.drawRect(QRect(0, 0, w - 2, h - 2));
    painter.setPen(QColor::fromRgba(0xFF808080));
    painter.drawLine(w - 1, 1, w - 1, h - 1);
    painter.drawLine(1, h - 1, w - 1, h - 1);
    if (FWorkspace) {
        // One pixel outside the printable area.
        const QMargins& m = FWorkspace->Margins();
        const long double scale = FWorkspace->Scale();
        // The printable area is the panel minus the scaled margins. It is grown by 1 pixel on each
        // side so the outline sits just outside it.
        const QRect printable(
            QPoint(RoundToInt(m.left() * scale) - 1, RoundToInt(m.top() * scale) - 1),
            QPoint(w - RoundToInt(m.right() * scale) + 1, h - RoundToInt(m.bottom() * scale) + 1));
        painter.setPen(QColor::fromRgba(0xFFC0C0C0));
        painter.drawRect(printable);
    }
    painter.restore();
    inherited::Paint(painter, rect);
}
