/*
 * A scrolling control keeps a float state for each axis (position, range, small step, viewport,
 * visibility). It mirrors that state into two Qt scroll bars and hands the painting of a content
 * widget to DoContentPaint. Range setters and Resized run UpdateBars, which recomputes each axis
 * from the control's size, clamps the positions, updates the bars and then lays out bars and
 * content. Every position change, whether from code, keys, the wheel or a dragged bar, goes
 * through SetPosition, which clamps the value and fires OnHScrollChange or OnVScrollChange only
 * when it changes. The same file gives the splitter and combo edit their class names and registers
 * all three controls.
 */
#include "foundation/qorCtrls.h"

#include "platform/ControlsEvents.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3); NaN and
// infinities give 0, and the clamp to ±1e9 keeps the result inside int.
int WholePixels(float value) {
    return std::isfinite(value) ? int(std::lround(std::clamp(value, -1e9f, 1e9f))) : 0;
}

} // namespace

// The content area: its painting is the window's DoContentPaint.
class TqorScrollWin::TContent : public QWidget {
public:
    // The window's handle is taken now, so that each paint can tell whether the window it points
    // to still exists.
    TContent(TqorScrollWin* window, QWidget* parent)
        : QWidget(parent), FWindow(window), FHandle(window->ObjectHandle()) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // The widget may outlive its window by a moment (widgets go after the events Qt delivers).
        if (ObjectFromHandle(FHandle) != FWindow) return;
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        TqorScrollWin* window = FWindow;
        SafeCall(window, [&] {
            PaintWithCanvas(window, *window->Canvas(), painter, [&](const TAlive&) {
                // rect() is in the content widget's own coordinates, so the area starts at 0,0 and
                // excludes the bars.
                window->DoContentPaint(window, window->Canvas(), TRectF(QRectF(rect())));
            });
        });
    }

private:
    TqorScrollWin* FWindow;
    int FHandle;
};

// --- TqorScrollWin ----------------------------------------------------------------------------

TqorScrollWin::TqorScrollWin(TComponent* owner) : TPublished(owner, new QWidget, 100, 100) {
    // The content and both bars are Qt children of this root widget and are destroyed with it.
    QWidget* root = Widget();
    FContent = new TContent(this, root);
    for (TAxis* axis : {&FHorz, &FVert}) {
        axis->Widget = new QScrollBar(axis == &FHorz ? Qt::Horizontal : Qt::Vertical, root);
        axis->Widget->setFocusPolicy(Qt::NoFocus);
        // Bars start hidden, matching TBar::Visible = false, so the first Layout gives them zero
        // thickness.
        axis->Widget->hide();
        // The bars' input is theirs: the window hears only of its content.
        TWidgetEvents::MarkControlWidget(axis->Widget, this);
        // Only user moves reach BarMoved: ShowBar blocks this signal while it writes to the bar.
        OnSignal(axis->Widget, &QScrollBar::valueChanged,
                 [this, axis](int value) { BarMoved(*axis, value); });
    }
    // The control can take keyboard focus, so KeyDown receives the arrow, Home, End and page keys.
    SetCanFocus(true);
    Layout();
}

TqorScrollWin::~TqorScrollWin() {
    // Child controls sit on the content, which goes with the window's widget.
    ReleaseChildren();
}

void TqorScrollWin::DeclareClass(TDeclare& c) {
    c.Name("TqorScrollWin");
}

void TqorScrollWin::SetHorzPosition(float position) {
    SetPosition(FHorz, position);
}

void TqorScrollWin::SetVertPosition(float position) {
    SetPosition(FVert, position);
}

void TqorScrollWin::SetHorzRange(float range) {
    // Negative or non-finite ranges become 0; for example, -5 gives 0.
    FHorz.State.Range = std::isfinite(range) ? std::max(range, 0.0f) : 0;
    UpdateBars();
}

void TqorScrollWin::SetVertRange(float range) {
    FVert.State.Range = std::isfinite(range) ? std::max(range, 0.0f) : 0;
    UpdateBars();
}

QRectF TqorScrollWin::ClientArea() const {
    return QRectF(FContent->geometry());
}

TRectF TqorScrollWin::GetClientRect() const {
    return TRectF(0, 0, float(FContent->width()), float(FContent->height()));
}

void TqorScrollWin::OnHScrollChange(TObject*) {}

void TqorScrollWin::OnVScrollChange(TObject*) {}

void TqorScrollWin::DoContentPaint(TObject*, TCanvas*, const TRectF&) {}

void TqorScrollWin::SetPosition(TAxis& axis, float position) {
    // The largest position is the range less the viewport: range 1000 and viewport 300 allow
    // 0..700, so 900 becomes 700.
    const float last = std::max(axis.State.Range - axis.State.ViewportSize, 0.0f);
    position = std::isfinite(position) ? std::clamp(position, 0.0f, last) : 0;
    // An unchanged position neither updates the bar nor fires the handler; this also ends the
    // round trip from BarMoved.
    if (position == axis.State.Position) return;
    axis.State.Position = position;
    // The bar is updated before the handler runs, so the handler sees it in step with the state.
    ShowBar(axis);
    if (&axis == &FHorz)
        OnHScrollChange(this);
    else
        OnVScrollChange(this);
}

void TqorScrollWin::BarMoved(TAxis& axis, int value) {
    // A bar showing the same whole pixel leaves a fractional position alone: with position 10.4
    // and bar value 10, nothing changes; with value 11, the position becomes 11.
    if (value != WholePixels(axis.State.Position)) SetPosition(axis, float(value));
}

void TqorScrollWin::ShowBar(TAxis& axis) {
    const TBar& bar = axis.State;
    QScrollBar* widget = axis.Widget;
    // Blocks valueChanged, so the clamping inside setRange and the setValue call do not re-enter
    // BarMoved.
    const QSignalBlocker quiet(widget);
    // With range 1000 and viewport 300, the bar runs from 0 to 700.
    widget->setRange(0, std::max(WholePixels(bar.Range - bar.ViewportSize), 0));
    widget->setPageStep(std::max(WholePixels(bar.ViewportSize), 1));
    widget->setSingleStep(std::max(WholePixels(bar.SmallChange), 1));
    widget->setValue(WholePixels(bar.Position));
    widget->setVisible(bar.Visible);
}

void TqorScrollWin::UpdateBar(TAxis& axis, float extent) {
    TBar& bar = axis.State;
    // The extent is the whole control's width or height, bars included. A range equal to it hides
    // the bar, and a hidden bar keeps its position and viewport unclamped.
    bar.Visible = bar.Range > extent;
    if (bar.Visible) {
        // One fifth of the view: an extent of 300 gives arrow steps of 60.
        bar.SmallChange = extent / 5;
        bar.ViewportSize = extent;
        // The position comes back inside the new range.
        SetPosition(axis, bar.Position);
    }
    ShowBar(axis);
}

void TqorScrollWin::UpdateBars() {
    // SetPosition can run handlers that free the window, so each later step runs only while it is
    // still alive.
    const TAlive alive(this);
    UpdateBar(FHorz, Width());
    if (!alive) return;
    UpdateBar(FVert, Height());
    // Layout comes last because it reads both axes' Visible flags.
    if (alive) Layout();
}

void TqorScrollWin::Layout() {
    const int w = WholePixels(Width()), h = WholePixels(Height());
    // A hidden bar takes no space; a visible one takes its Qt size hint.
    const int vertical = FVert.State.Visible ? FVert.Widget->sizeHint().width() : 0;
    const int horizontal = FHorz.State.Visible ? FHorz.Widget->sizeHint().height() : 0;
    // The horizontal bar leaves the corner to the vertical one.
    FVert.Widget->setGeometry(w - vertical, 0, vertical, h);
    FHorz.Widget->setGeometry(0, h - horizontal, std::max(w - vertical, 0), horizontal);
    // Content takes the rest, never negative: 300 × 200 with 16-pixel bars gives 284 × 184.
    FContent->setGeometry(0, 0, std::max(w - vertical, 0), std::max(h - horizontal, 0));
}

void TqorScrollWin::MouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
    const TAlive alive(this);
    inherited::MouseWheel(shift, wheelDelta, handled);
    if (!alive) return;
    // The delta is taken as pixels, so a delta of 120 moves the view up by 120; SetPosition clamps
    // the result. The wheel never scrolls horizontally.
    SetVertPosition(VertPosition() - float(wheelDelta));
    // The wheel counts as handled even when the position is already at its limit.
    handled = true;
}

void TqorScrollWin::KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    const TAlive alive(this);
    inherited::KeyDown(key, keyChar, shift);
    if (!alive) return;
    const TBar& horz = FHorz.State;
    const TBar& vert = FVert.State;
    switch (key) {
    case vk::Home:
        SetVertPosition(0);
        break;
    case vk::End:
        // Passing the range is enough, because SetPosition clamps it to the range less the
        // viewport.
        SetVertPosition(vert.Range);
        break;
    case vk::Up:
        // SmallChange stays at 1 until UpdateBar first shows the bar.
        SetVertPosition(vert.Position - vert.SmallChange);
        break;
    case vk::Down:
        SetVertPosition(vert.Position + vert.SmallChange);
        break;
    case vk::Left:
        SetHorzPosition(horz.Position - horz.SmallChange);
        break;
    case vk::Right:
        SetHorzPosition(horz.Position + horz.SmallChange);
        break;
    case vk::Prior:
        SetVertPosition(vert.Position - vert.ViewportSize);
        break;
    case vk::Next:
        SetVertPosition(vert.Position + vert.ViewportSize);
        break;
    default:
        break;
    }
}

void TqorScrollWin::Resized() {
    const TAlive alive(this);
    // The bars and layout match the new size before the base's resize handling runs.
    UpdateBars();
    if (alive) inherited::Resized();
}

// --- TqorSplitter, TqorComboEdit --------------------------------------------------------------

void TqorSplitter::DeclareClass(TDeclare& c) {
    c.Name("TqorSplitter");
    c.Property("OnMove", &TqorSplitter::OnMove, &TqorSplitter::OnMove);
}

void TqorSplitter::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    // Only a left press starts a drag; any other button's press ends one.
    FDragging = button == mbLeft;
    inherited::MouseDown(button, shift, x, y);
}

void TqorSplitter::MouseMove(TShiftState shift, float x, float y) {
    const TAlive alive(this);
    inherited::MouseMove(shift, x, y);
    // Fires after the base has handled the move, once per move while dragging, with no
    // coordinates.
    if (alive && FDragging) OnMove(this);
}

void TqorSplitter::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    // Only releasing the left button ends the drag.
    if (button == mbLeft) FDragging = false;
    inherited::MouseUp(button, shift, x, y);
}

void TqorComboEdit::DeclareClass(TDeclare& c) {
    c.Name("TqorComboEdit");
}

void qorCtrlsInitialize() {
    RegisterClasses(
        {TqorScrollWin::StaticClass(), TqorSplitter::StaticClass(), TqorComboEdit::StaticClass()});
}
