/*
 * Implements the scroll box, the value controls, the expander, the splitter and the smaller
 * controls on Qt widgets. TValueControl keeps Min, Max and Value as floats and maps them to whole
 * widget positions 0..Steps. Changes from code go through SetValue and ShowValue, the user's moves
 * come back from widget signals through ValueOfPosition and ValueFromWidget, and both paths end in
 * ValueChanged, which subclasses turn into their events. The track and dial block the widget's
 * signals while showing a value, so a shown value is never read back. The scroll box grows its
 * content widget in Realign to hold every visible child.
 */
#include "platform/ControlsExtra.h"

#include <QDial>
#include <QGroupBox>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QToolButton>
#include <cmath>

template <>
const TTypeInfo* TypeInfoOf<TOrientation>() {
    // The names follow the enum's order, orHorizontal then orVertical.
    return EnumTypeInfo<TOrientation>("TOrientation", {"orHorizontal", "orVertical"});
}

namespace {

Qt::Orientation QtOrientation(TOrientation orientation) {
    return orientation == orVertical ? Qt::Vertical : Qt::Horizontal;
}

} // namespace

// --- TScrollBox -----------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* owner)
    : TPublished(owner, new QScrollArea, 200, 200), FContent(new QWidget) {
    Area()->setWidget(FContent);
    // With widgetResizable off the scroll area never stretches the content widget; its size comes
    // only from Realign.
    Area()->setWidgetResizable(false);
}

TScrollBox::~TScrollBox() {
    // The children's widgets sit on the content area, which goes with the scroll area.
    ReleaseChildren();
}

void TScrollBox::DeclareClass(TDeclare& c) {
    c.Name("TScrollBox");
}

QScrollArea* TScrollBox::Area() const {
    return static_cast<QScrollArea*>(Widget());
}

QRectF TScrollBox::ClientArea() const {
    // The visible viewport from the origin, so aligned children fill what shows, not the whole
    // content.
    return QRectF(QPointF(), QSizeF(Area()->viewport()->size()));
}

void TScrollBox::Realign() {
    if (IsReleasing()) return;
    AlignChildren(ClientArea());
    // The content holds every child and at least fills the view.
    QRectF bounds = ClientArea();
    // Example: a 200×150 viewport and a visible child at (50, 100) sized 300×80 give a right edge
    // of 350 and a bottom of 180; hidden children do not count.
    for (TFmxObject* child : ChildList())
        if (auto* control = ObjectAs<TControl>(child); control && control->Visible())
            bounds = bounds.united(control->BoundsRect().ToQt());
    // Measured from the content's origin and rounded up, so the example above gives 350×180 and a
    // right edge of 120.2 would give a width of 121.
    FContent->resize(int(std::ceil(bounds.right())), int(std::ceil(bounds.bottom())));
}

void TScrollBox::ChildBoundsChanged(TFmxObject*) {
    Realign();
}

TSizeF TScrollBox::ContentBounds() const {
    return {float(FContent->width()), float(FContent->height())};
}

TPointF TScrollBox::ViewportPosition() const {
    // Both positions are the scroll bars' values; SetViewportPosition rounds to whole values and
    // Qt clamps them to each bar's range.
    return {float(Area()->horizontalScrollBar()->value()), float(Area()->verticalScrollBar()->value())};
}

void TScrollBox::SetViewportPosition(TPointF position) {
    Area()->horizontalScrollBar()->setValue(int(std::lround(position.X)));
    Area()->verticalScrollBar()->setValue(int(std::lround(position.Y)));
}

// --- Value controls --------------------------------------------------------------------------

TValueControl::TValueControl(TComponent* owner, QWidget* widget, float width, float height)
    : TPublished(owner, widget, width, height) {}

void TValueControl::DeclareClass(TDeclare& c) {
    c.Name("TValueControl");
    c.Property("Max", &TValueControl::Max, &TValueControl::SetMax);
    c.Property("Min", &TValueControl::Min, &TValueControl::SetMin);
    c.Property("Orientation", &TValueControl::Orientation, &TValueControl::SetOrientation)
        .Default(orHorizontal);
    c.Property("Value", &TValueControl::Value, &TValueControl::SetValue);
}

void TValueControl::SetMin(float value) {
    FMin = value;
    // Raising Min above Max drags Max along: with Min 0, Max 100 and Value 50, SetMin(150) leaves
    // Min, Max and Value all at 150.
    FMax = std::max(FMax, FMin);
    SetValue(FValue);
    // ShowValue runs even when the value stayed, because the widget's range changed; SetValue
    // shows only a changed value.
    ShowValue();
}

void TValueControl::SetMax(float value) {
    FMax = value;
    FMin = std::min(FMin, FMax);
    SetValue(FValue);
    ShowValue();
}

void TValueControl::SetValue(float value) {
    // NaN and infinities fall back to Min; an unchanged value raises no ValueChanged.
    const float kept = std::isfinite(value) ? std::clamp(value, FMin, FMax) : FMin;
    if (kept == FValue) return;
    FValue = kept;
    // The widget shows the new value before ValueChanged runs, so handlers find the two in
    // agreement.
    ShowValue();
    ValueChanged();
}

void TValueControl::SetOrientation(TOrientation orientation) {
    FOrientation = orientation;
    ShowValue();
}

int TValueControl::WidgetPosition() const {
    // Min 0, Max 100, Value 25 and 10000 steps give position 2500; a zero range gives 0.
    return FMax > FMin ? int(std::lround((FValue - FMin) / (FMax - FMin) * FSteps)) : 0;
}

float TValueControl::ValueOfPosition(int position) const {
    // The inverse of WidgetPosition: position 2500 of 10000 between 0 and 100 gives 25.
    return FMin + (FMax - FMin) * float(position) / float(FSteps);
}

void TValueControl::ValueFromWidget(float value) {
    // The widget already shows this position, so unlike SetValue no ShowValue follows.
    const float kept = std::clamp(value, FMin, FMax);
    if (kept == FValue) return;
    FValue = kept;
    ValueChanged();
}

TProgressBar::TProgressBar(TComponent* owner) : TPublished(owner, new QProgressBar, 100, 20) {
    static_cast<QProgressBar*>(Widget())->setTextVisible(false);
    // The constructor shows the initial range and value, since ShowValue is pure in the base
    // class.
    ShowValue();
}

void TProgressBar::DeclareClass(TDeclare& c) {
    c.Name("TProgressBar");
}

void TProgressBar::ShowValue() {
    auto* bar = static_cast<QProgressBar*>(Widget());
    bar->setOrientation(QtOrientation(Orientation()));
    bar->setRange(0, Steps());
    bar->setValue(WidgetPosition());
}

TCustomTrack::TCustomTrack(TComponent* owner, QAbstractSlider* slider, float width, float height)
    : TPublished(owner, slider, width, height) {
    // valueChanged arrives only for the user's moves, because ShowValue blocks the signal while
    // code sets the widget.
    OnSignal(slider, &QAbstractSlider::valueChanged, [this](int position) {
        const TAlive alive(this);
        // OnTracking fires only while the handle is held down; the alive check keeps a handler
        // that frees the control from reaching ValueFromWidget.
        if (Slider()->isSliderDown()) OnTracking(this);
        if (alive) ValueFromWidget(ValueOfPosition(position));
    });
    ShowValue();
}

void TCustomTrack::DeclareClass(TDeclare& c) {
    c.Name("TCustomTrack");
    c.Property("OnChange", &TCustomTrack::OnChange, &TCustomTrack::OnChange);
    c.Property("OnTracking", &TCustomTrack::OnTracking, &TCustomTrack::OnTracking);
}

QAbstractSlider* TCustomTrack::Slider() const {
    return static_cast<QAbstractSlider*>(Widget());
}

void TCustomTrack::ShowValue() {
    QAbstractSlider* slider = Slider();
    // Blocking keeps the rounded position from coming back through valueChanged: Value 33.3333
    // shows as position 3333, which read back would become 33.33.
    const QSignalBlocker quiet(slider);
    slider->setOrientation(QtOrientation(Orientation()));
    slider->setRange(0, Steps());
    slider->setValue(WidgetPosition());
}

void TCustomTrack::ValueChanged() {
    OnChange(this);
}

TTrack::TTrack(TComponent* owner) : TPublished(owner, new QSlider, 100, 20) {}

void TTrack::DeclareClass(TDeclare& c) {
    c.Name("TTrack");
}

TTrackBar::TTrackBar(TComponent* owner) : TPublished(owner, new QSlider, 100, 20) {}

void TTrackBar::DeclareClass(TDeclare& c) {
    c.Name("TTrackBar");
}

void TBitmapTrackBar::DeclareClass(TDeclare& c) {
    c.Name("TBitmapTrackBar");
}

TScrollBar::TScrollBar(TComponent* owner) : TPublished(owner, new QScrollBar, 150, 18) {}

void TScrollBar::DeclareClass(TDeclare& c) {
    c.Name("TScrollBar");
    c.Property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange);
    c.Property("ViewportSize", &TScrollBar::ViewportSize, &TScrollBar::SetViewportSize);
}

void TScrollBar::SetViewportSize(float size) {
    FViewportSize = std::max(size, 0.0f);
    ShowValue();
}

void TScrollBar::SetSmallChange(float change) {
    FSmallChange = std::max(change, 0.0f);
    ShowValue();
}

void TScrollBar::ShowValue() {
    inherited::ShowValue();
    const float range = Max() - Min();
    const auto steps = [&](float amount) {
        return range > 0 ? int(std::lround(amount / range * Steps())) : 0;
    };
    // Viewport size and small change in widget positions, at least 1: Min 0, Max 1000,
    // ViewportSize 100 and 10000 steps give a page step of 1000, and SmallChange 1 gives 10.
    Slider()->setPageStep(std::max(steps(FViewportSize), 1));
    Slider()->setSingleStep(std::max(steps(FSmallChange), 1));
}

void TSmallScrollBar::DeclareClass(TDeclare& c) {
    c.Name("TSmallScrollBar");
}

TSwitch::TSwitch(TComponent* owner) : TPublished(owner, new QSlider, 78, 27) {
    // One step and Max 1, with the default Min 0, leave the slider two positions: off at 0 and on
    // at 1.
    SetSteps(1);
    SetMax(1);
}

void TSwitch::DeclareClass(TDeclare& c) {
    c.Name("TSwitch");
    c.Property("IsChecked", &TSwitch::IsChecked, &TSwitch::SetIsChecked).Stored(false);
    c.Property("OnSwitch", &TSwitch::OnSwitch, &TSwitch::OnSwitch);
}

void TSwitch::ValueChanged() {
    const TAlive alive(this);
    // OnChange runs first; OnSwitch runs only if that handler left the control alive.
    inherited::ValueChanged();
    if (alive) OnSwitch(this);
}

TArcDial::TArcDial(TComponent* owner) : TPublished(owner, new QDial, 50, 50) {
    auto* dial = static_cast<QDial*>(Widget());
    // Wrapping lets the dial turn past its end; 360 steps with Max 360 make each position one
    // degree.
    dial->setWrapping(true);
    SetSteps(360);
    SetMax(360);
    OnSignal(dial, &QDial::valueChanged,
             [this](int position) { ValueFromWidget(ValueOfPosition(position)); });
    ShowValue();
}

void TArcDial::DeclareClass(TDeclare& c) {
    c.Name("TArcDial");
    c.Property("OnChange", &TArcDial::OnChange, &TArcDial::OnChange);
}

void TArcDial::ShowValue() {
    auto* dial = static_cast<QDial*>(Widget());
    // As in the track, setting the dial does not feed back through valueChanged; a dial has no
    // orientation to show.
    const QSignalBlocker quiet(dial);
    dial->setRange(0, Steps());
    dial->setValue(WidgetPosition());
}

void TArcDial::ValueChanged() {
    OnChange(this);
}

// --- Expander, splitter and small controls ----------------------------------------------------

TExpander::TExpander(TComponent* owner) : TPublished(owner, new QGroupBox, 150, 150) {
    auto* box = static_cast<QGroupBox*>(Widget());
    // The check box in the group box's caption is the fold switch; it starts checked, matching
    // FExpanded.
    box->setCheckable(true);
    box->setChecked(true);
    OnSignal(box, &QGroupBox::toggled, [this](bool on) { SetIsExpanded(on); });
}

void TExpander::DeclareClass(TDeclare& c) {
    c.Name("TExpander");
    c.Property("IsExpanded", &TExpander::IsExpanded, &TExpander::SetIsExpanded).Default(true);
    c.Property("OnCheckChange", &TExpander::OnCheckChange, &TExpander::OnCheckChange);
}

void TExpander::ApplyText() {
    static_cast<QGroupBox*>(Widget())->setTitle(Text());
}

QRectF TExpander::ClientArea() const {
    return CaptionedClientArea(*this);
}

void TExpander::SetIsExpanded(bool expanded) {
    if (expanded == FExpanded) return;
    FExpanded = expanded;
    auto* box = static_cast<QGroupBox*>(Widget());
    {
        // Blocked so that checking the box from code does not come back through toggled.
        const QSignalBlocker quiet(box);
        box->setChecked(expanded);
    }
    // Folded, only the caption shows; unfolded, the height comes back.
    if (!expanded) FExpandedHeight = Height();
    // Each child's own Visible still counts: unfolding shows only the children that are visible
    // themselves.
    for (TFmxObject* child : ChildList())
        if (auto* control = ObjectAs<TControl>(child))
            control->Widget()->setVisible(expanded && control->Visible());
    // Folded, the height is one text line plus 4; unfolding restores the height saved when
    // folding.
    SetHeight(expanded ? FExpandedHeight : float(Widget()->fontMetrics().height() + 4));
    // Fires for changes from code and from the user's click alike.
    OnCheckChange(this);
}

TExpanderButton::TExpanderButton(TComponent* owner) : TPublished(owner, new QToolButton, 25, 25) {
    SetStaysPressed(true);
}

void TExpanderButton::DeclareClass(TDeclare& c) {
    c.Name("TExpanderButton");
}

TSplitter::TSplitter(TComponent* owner) : TPublished(owner, nullptr, 5, 5) {
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

void TSplitter::DeclareClass(TDeclare& c) {
    c.Name("TSplitter");
}

TControl* TSplitter::Neighbour() const {
    // The control before the splitter aligned to the same side.
    if (!Parent()) return nullptr;
    TControl* found = nullptr;
    for (TFmxObject* child : Parent()->ChildList()) {
        // Stops at the splitter, so the last match before it wins: children A(alLeft), B(alTop),
        // C(alLeft), splitter(alLeft) give C.
        if (child == this) break;
        if (auto* control = ObjectAs<TControl>(child); control && control->Align() == Align())
            found = control;
    }
    return found;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    const TAlive alive(this);
    inherited::MouseDown(button, shift, x, y);
    // A handler may have freed the splitter, so no field is touched after that.
    if (!alive) return;
    FDragging = button == mbLeft;
    // Drag points are absolute because the splitter moves as its neighbour resizes, which would
    // shift its local coordinates.
    FStart = LocalToAbsolute({x, y});
}

void TSplitter::MouseMove(TShiftState shift, float x, float y) {
    const TAlive alive(this);
    inherited::MouseMove(shift, x, y);
    TControl* neighbour = alive ? Neighbour() : nullptr;
    // Without a neighbour or a left-button drag, the move is only passed on.
    if (!neighbour || !FDragging) return;
    const TPointF at = LocalToAbsolute({x, y});
    const float dx = at.X - FStart.X, dy = at.Y - FStart.Y;
    // Each move applies only the step since the last one: an alLeft neighbour 100 wide, dragged
    // from x 105 to 120, becomes 115.
    FStart = at;
    switch (Align()) {
    case alLeft:
        neighbour->SetWidth(std::max(neighbour->Width() + dx, 0.0f));
        break;
    case alRight:
        // For alRight and alBottom the sign flips, so dragging left or up widens the neighbour; no
        // size goes below 0.
        neighbour->SetWidth(std::max(neighbour->Width() - dx, 0.0f));
        break;
    case alTop:
        neighbour->SetHeight(std::max(neighbour->Height() + dy, 0.0f));
        break;
    case alBottom:
        neighbour->SetHeight(std::max(neighbour->Height() - dy, 0.0f));
        break;
    default:
        break;
    }
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    // A release of any button ends the drag.
    FDragging = false;
    inherited::MouseUp(button, shift, x, y);
}

TSizeGrip::TSizeGrip(TComponent* owner) : TPublished(owner, new QSizeGrip(nullptr), 16, 16) {}

void TSizeGrip::DeclareClass(TDeclare& c) {
    c.Name("TSizeGrip");
}

TAniIndicator::TAniIndicator(TComponent* owner) : TPublished(owner, new QProgressBar, 50, 50) {
    auto* bar = static_cast<QProgressBar*>(Widget());
    bar->setRange(0, 0); // Qt's busy animation
    bar->setTextVisible(false);
}

void TAniIndicator::DeclareClass(TDeclare& c) {
    c.Name("TAniIndicator");
}

TPathLabel::TPathLabel(TComponent* owner)
    : TPublished(owner, nullptr, 50, 50), FData(Construct<TPathData>()) {}

TPathLabel::~TPathLabel() = default;

void TPathLabel::DeclareClass(TDeclare& c) {
    c.Name("TPathLabel");
    c.Property("FillColor", &TPathLabel::FillColor, &TPathLabel::SetFillColor).Type(AlphaColorTypeInfo());
}

void TPathLabel::SetData(TPathData* data) {
    FData->Assign(data);
    Repaint();
}

void TPathLabel::SetFillColor(TAlphaColor color) {
    FFillColor = color;
    Repaint();
}

void TPathLabel::Paint(QPainter& painter, const QRectF& rect) {
    const QPainterPath path = FData->ToQt();
    const QRectF bounds = path.boundingRect();
    // Empty paths and paths with no width or height, such as a straight horizontal line, are not
    // filled, which also avoids dividing by zero.
    if (!path.isEmpty() && bounds.width() > 0 && bounds.height() > 0) {
        // One scale for both axes: bounds of 10×20 in a 100×100 rect give k = min(10, 5) = 5, so
        // the path fills 50×100.
        const qreal k = std::min(rect.width() / bounds.width(), rect.height() / bounds.height());
        QTransform fit = QTransform::fromTranslate(rect.center().x(), rect.center().y());
        fit.scale(k, k);
        // Points take these steps in reverse: the path's centre moves to the origin, is scaled,
        // then moves to the rect's centre.
        fit.translate(-bounds.center().x(), -bounds.center().y());
        painter.fillPath(fit.map(path), QColor::fromRgba(FFillColor));
    }
    // The inherited painting follows and draws over the filled path.
    inherited::Paint(painter, rect);
}

TThumb::TThumb(TComponent* owner) : TPublished(owner, nullptr, 10, 10) {
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::Box | QFrame::Plain);
}

void TThumb::DeclareClass(TDeclare& c) {
    c.Name("TThumb");
}
