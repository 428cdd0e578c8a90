// The colour and line pickers: painting, the hot item, and the choice on release.
#include "designer/qorDesgnCtrls_selectors.h"

#include "platform/Canvas.h"
#include "report/qorClass.h"

#include <QPainter>

namespace {

// Colours of the highlighted item: HotOuter is the outer line of a hot colour cell and the border
// of a hot button or line row, and HotInner is the inner line of a hot cell.
constexpr QRgb HotOuter = 0xFFC56A31;
constexpr QRgb HotInner = 0xFFE8E6E2;

// Cells run eight to a row from a 5-pixel margin, each qorColorCell square; index 10, for example,
// is column 2, row 1, so its corner lies at (5 + 2 * qorColorCell, 5 + qorColorCell).
QRect CellRect(int index) {
    return QRect(5 + (index % 8) * qorColorCell, 5 + (index / 8) * qorColorCell, qorColorCell, qorColorCell);
}

// The button sits 4 pixels below six rows of cells and keeps 5-pixel margins on the left, right
// and bottom, hence width minus 10 and height minus six rows minus 14 (5 + 4 + 5).
QRect ButtonRect() {
    return QRect(5, 5 + 6 * qorColorCell + 4, qorColorSelectorWidth - 10,
                 qorColorSelectorHeight - 6 * qorColorCell - 14);
}

QRect RowRect(int row) {
    return QRect(5, 5 + row * qorLineRow, qorLineSelectorWidth - 10, qorLineRow);
}

} // namespace

// ---- the picker

void TqorCustomSelector::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomSelector");
}

TqorCustomSelector::TqorCustomSelector(TComponent* owner, int width, int height)
    : TPublished(owner), FclWidth(width), FclHeight(height) {
    SetBounds(0, 0, width, height);
    // Tracking delivers moves without a button held, so the hot item follows the pointer before
    // any press.
    Widget()->setMouseTracking(true);
}

// Recomputes the hot item from the point and repaints only when it changed, so moves within one
// item cost no painting.
void TqorCustomSelector::DrawEdge(float x, float y) {
    const int hot = ItemAt(x, y);
    if (hot == FHot) return;
    FHot = hot;
    Repaint();
}

void TqorCustomSelector::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    DrawEdge(x, y);
    inherited::MouseDown(button, shift, x, y);
}

void TqorCustomSelector::MouseMove(TShiftState shift, float x, float y) {
    DrawEdge(x, y);
    inherited::MouseMove(shift, x, y);
}

// ---- colours

void TqorColorSelector::DeclareClass(TDeclare& c) {
    c.Name("TqorColorSelector");
}

TqorColorSelector::TqorColorSelector(TComponent* owner)
    : TPublished(owner, qorColorSelectorWidth, qorColorSelectorHeight) {}

void TqorColorSelector::SetBtnCaption(const QString& value) {
    FBtnCaption = value;
    Repaint();
}

// A release outside every item changes nothing; otherwise the picker repaints and fires
// OnColorChanged before the inherited handling runs.
void TqorColorSelector::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    const int item = ItemAt(x, y);
    if (item != qorNoItem) {
        // The button leaves FColor as it is and adds it to the custom colours, while a cell
        // replaces FColor with its table entry.
        if (item == qorColorButton)
            qorAddCustomColor(FColor);
        else
            FColor = qorColorTable()[item];
        Repaint();
        OnColorChanged(this);
    }
    inherited::MouseUp(button, shift, x, y);
}

void TqorColorSelector::Paint(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(0, 0, Width(), Height()), Qt::white);
    const auto& table = qorColorTable();
    for (int i = 0; i < qorColorCount; ++i) {
        // Each swatch is inset 2 pixels from its cell, leaving the ring where the hot frame is
        // drawn.
        const QRect cell = CellRect(i).adjusted(2, 2, -2, -2);
        // Cell 0 is drawn white with a black cross instead of being filled from the table.
        if (i == 0) {
            painter.fillRect(cell, Qt::white);
            painter.setPen(Qt::black);
            painter.drawLine(cell.topLeft(), cell.bottomRight());
            painter.drawLine(cell.topRight(), cell.bottomLeft());
        } else {
            painter.fillRect(cell, QColor::fromRgba(table[i]));
        }
        painter.setPen(QColor(0xFF808080));
        painter.drawRect(cell);
    }
    const QRect button = ButtonRect();
    painter.setPen(FHot == qorColorButton ? QColor(HotOuter) : QColor(0xFF808080));
    painter.drawRect(button);
    painter.setPen(Qt::black);
    painter.drawText(button, Qt::AlignCenter, FBtnCaption);
    if (FHot >= 0 && FHot < qorColorCount) {
        const QRect cell = CellRect(FHot);
        painter.setPen(QColor(HotOuter));
        // Trimming the right and bottom by one keeps the outline inside the cell, since drawRect
        // of a QRect covers one pixel more each way.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(HotInner));
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
    painter.restore();
    inherited::Paint(painter, rect);
}

// ---- lines

void TqorLineSelector::DeclareClass(TDeclare& c) {
    c.Name("TqorLineSelector");
}

TqorLineSelector::TqorLineSelector(TComponent* owner)
    : TPublished(owner, qorLineSelectorWidth, qorLineSelectorHeight) {}

void TqorLineSelector::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    const int item = ItemAt(x, y);
    if (item != qorNoItem) {
        // Row indexes double as frame-style values: Paint draws row n with TqorFrameStyle(n), so
        // the picked row is the stored style.
        FStyle = uint8_t(item);
        Repaint();
        OnStyleChanged(this);
    }
    inherited::MouseUp(button, shift, x, y);
}

void TqorLineSelector::Paint(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(0, 0, Width(), Height()), Qt::white);
    {
        // The samples dash as frames do.
        TCanvas canvas(&painter);
        canvas.Stroke()->SetKind(bkSolid);
        canvas.Stroke()->SetColor(0xFF000000);
        canvas.SetStrokeThickness(1);
        for (int row = 0; row < qorLineStyleCount; ++row) {
            const QRect r = RowRect(row);
            // The extra half pixel centres the one-pixel line on a pixel row.
            const float y = r.center().y() + 0.5F;
            const float left = r.left() + 4, right = r.right() - 4;
            qorSetFrameDash(&canvas, TqorFrameStyle(row));
            // The double style is two parallel lines, 1 pixel above and below the row's centre.
            if (row == fsDouble) {
                canvas.DrawLine(TPointF(left, y - 1), TPointF(right, y - 1), 1);
                canvas.DrawLine(TPointF(left, y + 1), TPointF(right, y + 1), 1);
            } else {
                canvas.DrawLine(TPointF(left, y), TPointF(right, y), 1);
            }
        }
    }
    if (FHot >= 0) {
        painter.setPen(QColor(HotOuter));
        painter.drawRect(RowRect(FHot).adjusted(0, 0, -1, -1));
    }
    painter.restore();
    inherited::Paint(painter, rect);
}
