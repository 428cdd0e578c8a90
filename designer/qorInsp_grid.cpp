// The object inspector's grid: painting the rows and the mouse on them.
#include "designer/qorInsp.h"

#include "designer/qorDesgnEditors_props.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace {

constexpr QRgb Gray = 0xFF808080;
constexpr QRgb Navy = 0xFF000080;
constexpr int Indent = 12;

// Top-level rows with one of these five names are drawn in bold; see `NameFont`.
bool IsBoldName(const QString& name) {
    for (const char* bold : {"Name", "Width", "Height", "Left", "Top"})
        if (name == QLatin1String(bold)) return true;
    return false;
}

// Shows the text the box names for the point of a tool-tip event, or no tip.
class TToolTipFilter : public QObject {
public:
    // Parented to the box's widget, so it is deleted together with that widget.
    explicit TToolTipFilter(TqorInspPaintBox* box) : QObject(box->Widget()), FBox(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only tool-tip events on the box's own widget are handled, and only when `OnToolTip` is
        // set; all others pass through.
        if (event->type() != QEvent::ToolTip || watched != parent() || !FBox->OnToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QRectF cell;
        const QString text = FBox->OnToolTip(QPointF(help->pos()), cell);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, FBox->Widget(), cell.toAlignedRect());
        return true;
    }

private:
    TqorInspPaintBox* FBox;
};

} // namespace

// ---- TqorInspPaintBox

void TqorInspPaintBox::DeclareClass(TDeclare& c) {
    c.Name("TqorInspPaintBox");
}

TqorInspPaintBox::TqorInspPaintBox(TComponent* owner) : TPublished(owner) {
    // The widget owns the filter through its parent.
    Widget()->installEventFilter(new TToolTipFilter(this));
}

void TqorInspPaintBox::Paint(QPainter& painter, const QRectF&) {
    if (OnPaintGrid) OnPaintGrid(painter);
}

// ---- drawing the grid

void TqorObjectInspector::DrawGrid(QPainter& painter) {
    // While `FUpdatingPB` is set nothing is drawn, not even the white background.
    if (FUpdatingPB) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(0, 0, PB->Width(), PB->Height()), Qt::white);
    // Rows read their objects; objects that went unannounced are not read.
    if (!FDisableUpdate && TargetsAlive()) {
        painter.setFont(Widget()->font());
        for (int i = 0; i < Count(); ++i)
            if (i != FItemIndex) DrawOneLine(painter, i, false);
        // The selected row is drawn last, over whatever the other rows drew.
        if (FItemIndex >= 0 && FItemIndex < Count()) DrawOneLine(painter, FItemIndex, true);
    }
    painter.restore();
}

QFont TqorObjectInspector::NameFont(int index) const {
    QFont font = Widget()->font();
    font.setBold(GetDepth(index) == 0 && IsBoldName(GetItem(index)->Editor()->GetName()));
    return font;
}

QRectF TqorObjectInspector::NameRect(int index) const {
    // Behind the expand box, where a row has one, or where it would be.
    const float left = 13 + Indent * GetDepth(index);
    // The width never goes below zero when the splitter sits left of the name's start.
    return QRectF(left, index * FRowHeight, std::max(0.f, FSplitterPos - 1 - left), FRowHeight - 1);
}

QRectF TqorObjectInspector::ValueRect(int index) const {
    // Inset 2 pixels right of the splitter and 1 pixel from the row's top and bottom lines.
    return QRectF(FSplitterPos + 2, index * FRowHeight + 1, std::max(0.f, PB->Width() - FSplitterPos - 2),
                  FRowHeight - 2);
}

float TqorObjectInspector::NamesWidth() const {
    float width = 0;
    for (int i = 0; i < Count(); ++i) {
        // As DrawOneLine places the name, and the line left of the splitter.
        const float advance = QFontMetricsF(NameFont(i)).horizontalAdvance(GetItem(i)->Editor()->GetName());
        // Right edge of the widest name plus 2: at depth 1 (left 25) a 60-pixel name gives 87.
        width = std::max(width, float(NameRect(i).left() + advance + 2));
    }
    return width;
}

QString TqorObjectInspector::CutTextAt(QPointF point, QRectF& cell) const {
    // y 45 with 18-pixel rows gives row 2. Negative y is rejected before the row is read.
    const int index = int(std::floor(point.y() / FRowHeight));
    if (point.y() < 0 || index >= Count() || FDisableUpdate || !TargetsAlive()) return QString();
    TqorPropertyEditor* editor = GetItem(index)->Editor();
    const bool onName = point.x() < FSplitterPos;
    cell = onName ? NameRect(index) : ValueRect(index);
    const QString text = onName ? editor->GetName() : editor->GetValue();
    const QFont font = onName ? NameFont(index) : Widget()->font();
    // The full text is returned only when it does not fit its cell, so tips appear only for cut
    // texts.
    return QFontMetricsF(font).horizontalAdvance(text) > cell.width() ? text : QString();
}

void TqorObjectInspector::DrawOneLine(QPainter& painter, int index, bool selected) {
    TqorPropertyItem* item = GetItem(index);
    TqorPropertyEditor* editor = item->Editor();
    const float top = index * FRowHeight;
    // The editor's `ItemHeight` is refreshed on every draw with the rounded row height.
    editor->ItemHeight = int(std::lround(FRowHeight));
    const float width = PB->Width();

    painter.setPen(QColor::fromRgba(Gray));
    painter.drawLine(QPointF(0, top + FRowHeight - 1), QPointF(width, top + FRowHeight - 1));
    // A selected row gets a gray name area and no value text; other rows get the splitter line and
    // their value in navy.
    if (selected) {
        painter.fillRect(QRectF(0, top, FSplitterPos, FRowHeight - 1), QColor::fromRgba(Gray));
    } else {
        painter.drawLine(QPointF(FSplitterPos - 1, top), QPointF(FSplitterPos - 1, top + FRowHeight - 1));
        painter.setPen(QColor::fromRgba(Navy));
        painter.drawText(ValueRect(index), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         editor->GetValue());
    }

    const QRectF name = NameRect(index);
    // A 9x9 box 12 pixels left of the name always holds a minus sign; its vertical stroke is added
    // while collapsed, which makes a plus.
    if (item->SubProperty()) {
        const float x = name.left() - 12;
        painter.setPen(QColor::fromRgba(Gray));
        painter.fillRect(QRectF(x + 1, top + 2, 9, 9), Qt::white);
        painter.drawRect(QRectF(x + 1, top + 2, 9, 9));
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(x + 3, top + 6.5), QPointF(x + 8, top + 6.5));
        if (!item->Expanded) painter.drawLine(QPointF(x + 5.5, top + 4), QPointF(x + 5.5, top + 9));
    }
    const QFont plain = painter.font();
    painter.setFont(NameFont(index));
    painter.setPen(Qt::black);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, editor->GetName());
    painter.setFont(plain);
}

// ---- the mouse on the grid

void TqorObjectInspector::ToggleExpanded(int index) {
    TqorPropertyItem* item = GetItem(index);
    if (!item || !item->SubProperty()) return;
    item->Expanded = !item->Expanded;
    // `FormResize` lays the grid out again for the changed number of visible rows.
    FormResize(nullptr);
}

void TqorObjectInspector::PBMouseDown(TObject*, TMouseButton, TShiftState, float x, float y) {
    // Reset on every press so that only a press on an expand box can block the double click that
    // follows it.
    FDisableDblClick = false;
    if (Count() == 0) return;
    // The split cursor, set by `PBMouseMove` near the splitter, turns this press into a splitter
    // drag.
    if (PB->Cursor() == crHSplit) {
        FDown = true;
        return;
    }
    // Integer division of rounded values: y 40.4 with 18-pixel rows gives row 2.
    const int row = int(std::lround(y)) / int(std::lround(FRowHeight));
    TqorPropertyItem* item = GetItem(row);
    // A click in the 15 pixels right of the splitter on a boolean row toggles it without selecting
    // the row.
    if (item && x > FSplitterPos && x < FSplitterPos + 15 && ObjectAs<TqorBooleanProperty>(item->Editor())) {
        if (!TargetsAlive()) return;
        try {
            item->Editor()->Edit();
        } catch (const std::exception& e) {
            ShowError(e);
            return;
        }
        DoModify();
        if (row == FItemIndex) FillEdit(item->Editor()->GetValue());
        PB->Repaint();
        return;
    }
    SetItemIndex(row);
    Edit1->SetFocus();
    const int depth = GetDepth(row);
    // A click on the expand box area, 12*depth to 12*depth+13, toggles the row. It also blocks the
    // following double click from toggling it back.
    if (item && item->SubProperty() && x > Indent * depth && x < Indent * depth + 13) {
        ToggleExpanded(row);
        FDisableDblClick = true;
    }
}

void TqorObjectInspector::PBMouseMove(TObject*, TShiftState, float x, float) {
    if (FDown) {
        // The splitter follows the mouse only while it stays at least 30 pixels from either grid
        // edge.
        if (x > 30 && x < GridWidth() - 30) {
            FSplitterPos = x;
            FSplitterDragged = true;
            AdjustControls();
        }
        return;
    }
    // The split cursor shows from 4 pixels left to 2 pixels right of the splitter.
    PB->SetCursor(x > FSplitterPos - 4 && x < FSplitterPos + 2 ? crHSplit : crDefault);
}

void TqorObjectInspector::PBMouseUp(TObject*, TMouseButton, TShiftState, float, float) {
    FDown = false;
}

void TqorObjectInspector::PBDblClick(TObject*) {
    if (FDisableDblClick) return;
    ToggleExpanded(FItemIndex);
}

void TqorObjectInspector::PBMouseWheel(TObject*, TShiftState, int wheelDelta, bool& handled) {
    const TPointF scroll = Box->ViewportPosition();
    // Each 120 units of wheel delta scroll one row: a delta of 240 moves the view up by two rows.
    Box->SetViewportPosition({scroll.X, scroll.Y - float(wheelDelta) / 120 * FRowHeight});
    handled = true;
}
