/*
 * Builds the visual object tree and its controls on top of Qt widgets. TFmxObject keeps an ordered
 * child list with parent links and lays out aligned children; Attach is the one place a child
 * moves, and it calls ParentChanged on the child and ChildrenChanged on both parents. TControl
 * pairs each object with a QWidget and keeps that widget's parent, geometry, visibility, stacking
 * and tab chain in step with the tree from those two hooks and from TPosition::OnChange. Its
 * virtual input and paint methods pass each event on to the matching On* handler, checking TAlive
 * where a handler may free the control. Freeing runs children first, then drops the event
 * bindings, then hands the widget to DisposeWidget.
 */
#include "platform/Controls.h"

#include "platform/ControlsEvents.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Raises the same list error text that TComponent::Components uses, for an index outside the child
// list.
[[noreturn]] void IndexError(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// Converts a float coordinate to whole pixels for Qt. NaN or infinity becomes 0, and finite values
// are clamped to ±1e6 before rounding, so lround cannot overflow. For example, 12.5f gives 13 and
// 3e9f gives 1000000.
int Rounded(float value) {
    return std::isfinite(value) ? int(std::lround(std::clamp(value, -1e6f, 1e6f))) : 0;
}

// The controls among the children of `parent`, in tab order.
std::vector<TControl*> TabList(const TFmxObject* parent, const TControl* except = nullptr) {
    // Children that are not TControls, and `except`, are left out.
    std::vector<TControl*> controls;
    for (TFmxObject* child : parent->ChildList())
        if (auto* control = ObjectAs<TControl>(child); control && control != except)
            controls.push_back(control);
    // A stable sort, so controls with equal TabOrder keep their order in the child list.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return controls;
}

} // namespace

// --- TFmxObject -------------------------------------------------------------------------

TFmxObject::TFmxObject(TComponent* owner) : TPublished(owner) {}

// Also runs for an object deleted without FreeObject, when BeforeDestruction has not already
// emptied the list and detached it.
TFmxObject::~TFmxObject() {
    ReleaseChildren();
    Detach();
}

void TFmxObject::DeclareClass(TDeclare& c) {
    c.Name("TFmxObject");
}

void TFmxObject::BeforeDestruction() {
    // The component notifications go out first, while children and parent links are still intact;
    // only then is the tree taken apart.
    inherited::BeforeDestruction();
    ReleaseChildren();
    Detach();
}

// Empties the child list from the last child back. A child with an owner is only unparented,
// because its owner frees it. A child without one is freed here. FReleasing stays set, so removals
// no longer call this object's ChildrenChanged and Realign does nothing.
void TFmxObject::ReleaseChildren() {
    FReleasing = true;
    while (!FChildren.isEmpty()) {
        TFmxObject* child = FChildren.last();
        if (child->Owner()) {
            // SetParent(nullptr) goes through Attach, which takes the child out of FChildren, so
            // the loop moves on.
            child->SetParent(nullptr);
        } else {
            FreeObject(child);
            FChildren.removeOne(child); // in case its destructor could not
        }
    }
}

// Raises EListError outside 0 .. ChildCount - 1.
TFmxObject* TFmxObject::Children(int index) const {
    if (index < 0 || index >= FChildren.size()) IndexError(index);
    return FChildren[index];
}

// Setting the current parent again does nothing. Otherwise the object is added at the end of the
// new parent's children; nullptr only detaches it.
void TFmxObject::SetParent(TFmxObject* parent) {
    if (parent == FParent) return;
    // Walks up from the new parent. Finding this object means the move would make a cycle, so it
    // is refused before anything changes.
    for (const TFmxObject* p = parent; p; p = p->FParent)
        if (p == this) throw EInvalidOperation(QStringLiteral("Cannot make an object a child of itself"));
    Attach(parent, parent ? int(parent->FChildren.size()) : 0);
}

// `index` is clamped into 0 .. the new parent's child count, so any value is accepted. The object
// is fully moved before any hook runs. The order is: the child's own ParentChanged, then the old
// parent's ChildrenChanged (skipped while it is releasing), then the new parent's.
void TFmxObject::Attach(TFmxObject* parent, int index) {
    TFmxObject* old = FParent;
    if (old) old->FChildren.removeOne(this);
    FParent = parent;
    if (parent) parent->FChildren.insert(std::clamp<qsizetype>(index, 0, parent->FChildren.size()), this);
    ParentChanged();
    if (old && !old->FReleasing) old->ChildrenChanged();
    if (parent) parent->ChildrenChanged();
}

// Unlinks from the parent without calling ParentChanged, because it runs only while this object is
// being destroyed.
void TFmxObject::Detach() {
    if (FParent) {
        FParent->FChildren.removeOne(this);
        if (!FParent->FReleasing) FParent->ChildrenChanged();
        FParent = nullptr;
    }
}

void TFmxObject::AddObject(TFmxObject* object) {
    if (object) object->SetParent(this);
}

// Adds the object at the end, then moves it to `index`. SetIndex clamps the index, so 99 with
// three children leaves it last.
void TFmxObject::InsertObject(int index, TFmxObject* object) {
    if (!object) return;
    object->SetParent(this);
    object->SetIndex(index);
}

void TFmxObject::RemoveObject(TFmxObject* object) {
    // An object that belongs to another parent is left alone.
    if (object && object->FParent == this) object->SetParent(nullptr);
}

void TFmxObject::RemoveObject(int index) {
    RemoveObject(Children(index));
}

// Swaps two of this object's children. Nothing happens when either is not a child here or both are
// the same one.
void TFmxObject::Exchange(TFmxObject* object1, TFmxObject* object2) {
    const qsizetype a = FChildren.indexOf(object1), b = FChildren.indexOf(object2);
    if (a < 0 || b < 0 || a == b) return;
    FChildren.swapItemsAt(a, b);
    ChildrenChanged();
}

// Unlike ReleaseChildren, this frees every child, whether it has an owner or not, the last first.
// The removeOne covers a child whose destructor did not take itself out.
void TFmxObject::DeleteChildren() {
    while (!FChildren.isEmpty()) {
        TFmxObject* child = FChildren.last();
        FreeObject(child);
        FChildren.removeOne(child);
    }
}

// -1 when the object has no parent.
int TFmxObject::Index() const {
    return FParent ? int(FParent->FChildren.indexOf(const_cast<TFmxObject*>(this))) : -1;
}

// Moves the object within its parent's list; an object without a parent is left as it is. The
// target is clamped to the list, so with three children SetIndex(10) gives 2 and SetIndex(-4)
// gives 0.
void TFmxObject::SetIndex(int index) {
    const int current = Index();
    if (current < 0) return;
    const int target = std::clamp(index, 0, int(FParent->FChildren.size()) - 1);
    if (target == current) return;
    FParent->FChildren.move(current, target);
    FParent->ChildrenChanged();
}

// The last child is on top, since ChildrenChanged raises the widgets in list order.
void TFmxObject::BringToFront() {
    if (FParent) SetIndex(int(FParent->FChildren.size()) - 1);
}

void TFmxObject::SendToBack() {
    SetIndex(0);
}

// The nearest form among the ancestors, not counting this object; nullptr if there is none.
TCommonCustomForm* TFmxObject::ParentForm() const {
    for (TFmxObject* p = FParent; p; p = p->FParent)
        if (auto* form = ObjectAs<TCommonCustomForm>(p)) return form;
    return nullptr;
}

void TFmxObject::ChildBoundsChanged(TFmxObject* child) {
    // Only aligned children affect the layout, so moving a child with alNone does not trigger a
    // realign.
    if (auto* control = ObjectAs<TControl>(child); control && control->Align() != alNone) Realign();
}

// Lays out the aligned children inside `area`. Edge kinds take strips off a shrinking client
// rectangle; the other kinds are placed in whatever is left. FAligning stops re-entry, and
// SetBounds reads it through Aligning(), so placing a child does not start another layout.
void TFmxObject::AlignChildren(const QRectF& area) {
    if (FAligning) return;
    FAligning = true;
    QRectF client = area;
    // Negative sizes, from strips larger than the space left, are clamped to 0.
    const auto place = [](TControl* control, const QRectF& r) {
        control->SetBounds(float(r.left()), float(r.top()), float(std::max<qreal>(r.width(), 0)),
                           float(std::max<qreal>(r.height(), 0)));
    };
    // The outer kinds first, each taking its strip off the remaining area.
    const TAlignLayout order[] = {alMostTop, alMostBottom, alMostLeft, alMostRight,
                                  alTop,     alBottom,     alLeft,     alRight};
    // One pass per kind, in the order of `order`, and children in list order within a kind. So
    // every alMostTop control is placed before any alTop, whatever their positions in the list.
    for (const TAlignLayout kind : order) {
        for (TFmxObject* child : FChildren) {
            auto* c = ObjectAs<TControl>(child);
            // Hidden controls take no space.
            if (!c || c->Align() != kind || !c->Visible()) continue;
            const qreal w = c->Width(), h = c->Height();
            switch (kind) {
            case alMostTop:
            case alTop:
                // With area (0,0,200,100), an alTop child of height 20 gets (0,0,200,20) and the
                // client becomes (0,20,200,80). An alLeft child of width 30 then gets
                // (0,20,30,80), and an alClient child gets (30,20,170,80).
                place(c, QRectF(client.left(), client.top(), client.width(), h));
                client.setTop(client.top() + h);
                break;
            case alMostBottom:
            case alBottom:
                place(c, QRectF(client.left(), client.bottom() - h, client.width(), h));
                client.setBottom(client.bottom() - h);
                break;
            case alMostLeft:
            case alLeft:
                place(c, QRectF(client.left(), client.top(), w, client.height()));
                client.setLeft(client.left() + w);
                break;
            // alMostRight and alRight, the only kinds left in `order`.
            default:
                place(c, QRectF(client.right() - w, client.top(), w, client.height()));
                client.setRight(client.right() - w);
                break;
            }
        }
    }
    // Second pass: the centred, filling and fitting kinds use only what the strips left.
    // alContents alone uses the full `area`.
    for (TFmxObject* child : FChildren) {
        auto* c = ObjectAs<TControl>(child);
        if (!c || !c->Visible()) continue;
        const qreal w = c->Width(), h = c->Height();
        switch (c->Align()) {
        case alClient:
            place(c, client);
            break;
        case alContents:
            place(c, area);
            break;
        case alCenter:
            place(c, QRectF(client.center().x() - w / 2, client.center().y() - h / 2, w, h));
            break;
        case alVertCenter:
            place(c, QRectF(client.left(), client.center().y() - h / 2, client.width(), h));
            break;
        case alHorzCenter:
            place(c, QRectF(client.center().x() - w / 2, client.top(), w, client.height()));
            break;
        case alHorizontal:
            // alHorizontal keeps its own Y and alVertical its own X; only the other axis is
            // stretched.
            place(c, QRectF(client.left(), c->Position()->Y(), client.width(), h));
            break;
        case alVertical:
            place(c, QRectF(c->Position()->X(), client.top(), w, client.height()));
            break;
        case alFit:
        case alFitLeft:
        case alFitRight: {
            // The control scaled to fit, keeping its proportions.
            const qreal k = w > 0 && h > 0 ? std::min(client.width() / w, client.height() / h) : 0;
            const qreal fw = w * k, fh = h * k;
            const qreal x = c->Align() == alFitLeft    ? client.left()
                            : c->Align() == alFitRight ? client.right() - fw
                                                       : client.center().x() - fw / 2;
            place(c, QRectF(x, client.center().y() - fh / 2, fw, fh));
            break;
        }
        // alNone and the edge kinds handled in the first pass.
        default:
            break;
        }
    }
    // Reset only on a normal return.
    FAligning = false;
}

// --- TPosition ---------------------------------------------------------------------------

void TPosition::DeclareClass(TDeclare& c) {
    c.Name("TPosition");
    c.Property("X", &TPosition::X, &TPosition::SetX);
    c.Property("Y", &TPosition::Y, &TPosition::SetY);
}

// Copies the point from another TPosition; every other source goes to the inherited Assign.
void TPosition::Assign(TPersistent* source) {
    if (auto* position = ObjectAs<TPosition>(source))
        SetPoint(position->Point());
    else
        inherited::Assign(source);
}

void TPosition::SetX(float x) {
    SetPoint({x, FY});
}

void TPosition::SetY(float y) {
    SetPoint({FX, y});
}

// OnChange fires only when X or Y really changes, and once for both.
void TPosition::SetPoint(TPointF point) {
    if (point.X == FX && point.Y == FY) return;
    FX = point.X;
    FY = point.Y;
    OnChange(this);
}

// --- TPaintWidget ------------------------------------------------------------------------

void TPaintWidget::paintEvent(QPaintEvent* event) {
    // Without a target, only the frame is drawn.
    QFrame::paintEvent(event);
    if (!FTarget) return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The control's Paint is called through SafeCall with the control's input sender, so painting
    // follows the same handler path as input.
    SafeCall(FTarget->InputSender(), [&] { FTarget->Paint(painter, QRectF(rect())); });
}

// --- TControl ----------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TControl(owner, nullptr, 50, 50) {}

// With no widget given, a TPaintWidget is made that paints this control. FCanFocus starts from the
// widget's focus policy. The widget stays hidden until ParentChanged gives it a container.
TControl::TControl(TComponent* owner, QWidget* widget, float width, float height, bool clicksItself)
    : TPublished(owner), FWidget(widget ? widget : new TPaintWidget(this)), FPosition(Construct<TPosition>()),
      FCanvas(Construct<TCanvas>()), FWidth(width), FHeight(height),
      FCanFocus(FWidget->focusPolicy() != Qt::NoFocus) {
    FSignals = std::make_unique<QObject>();
    // Marks the widget as belonging to this control before the event binding is made on it.
    TWidgetEvents::MarkControlWidget(FWidget.get(), this);
    FWidget->hide();
    FEvents = std::make_unique<TWidgetEvents>(FWidget.get(), this, clicksItself);
    // From now on any change to Position moves the widget.
    FPosition->OnChange = TNotifyEvent(this, &TControl::PositionChanged);
    UpdateWidgetGeometry();
}

TControl::~TControl() {
    // Children first: their widgets live inside this one.
    ReleaseChildren();
    // No more events or signals reach this control.
    TWidgetEvents::Dispose(std::move(FEvents));
    // Drops SignalContext, so Qt connections made against it are cut before the widget goes.
    FSignals.reset();
    Detach();
    // The paint widget is orphaned before it is disposed, so that the control is no longer its
    // target.
    if (auto* paint = dynamic_cast<TPaintWidget*>(FWidget.get())) paint->Orphan();
    DisposeWidget(std::move(FWidget));
}

QObject* TControl::SignalContext() const {
    return FSignals.get();
}

// Attaches `painter` to `canvas` for the length of `events`. The canvas is detached afterwards, on
// a throw as well, but only while `owner` is still alive, because a handler may free it.
void PaintWithCanvas(const TObject* owner, TCanvas& canvas, QPainter& painter,
                     const std::function<void(const TAlive& alive)>& events) {
    // The canvas belongs to `owner`, which a handler may free.
    const TAlive alive(owner);
    canvas.AttachPainter(&painter);
    try {
        events(alive);
    } catch (...) {
        if (alive) canvas.DetachPainter();
        throw;
    }
    if (alive) canvas.DetachPainter();
}

// Hides the widget and takes it out of its Qt parent, so the parent's deletion cannot reach it. It
// is then deleted later from the event loop. With no application object, the unique_ptr deletes it
// when this function returns.
void DisposeWidget(std::unique_ptr<QWidget> widget) {
    if (!widget) return;
    widget->hide();
    widget->setParent(nullptr);
    if (QCoreApplication::instance()) widget.release()->deleteLater();
}

// Registers the streamed properties. Default marks a value that need not be written.
void TControl::DeclareClass(TDeclare& c) {
    c.Name("TControl");
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Type(CursorTypeInfo()).Default(crDefault);
    c.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
    c.Property("Height", &TControl::Height, &TControl::SetHeight);
    c.Property("Hint", &TControl::Hint, &TControl::SetHint);
    c.Property("Opacity", &TControl::Opacity, &TControl::SetOpacity);
    c.Property("Position", &TControl::Position, &TControl::SetPosition);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Default(false);
    c.Property("TabOrder", &TControl::TabOrder, &TControl::SetTabOrder).Stored(false);
    c.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
    c.Property("Width", &TControl::Width, &TControl::SetWidth);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    c.Property("OnEnter", &TControl::OnEnter, &TControl::OnEnter);
    c.Property("OnExit", &TControl::OnExit, &TControl::OnExit);
    c.Property("OnKeyDown", &TControl::OnKeyDown, &TControl::OnKeyDown);
    c.Property("OnKeyUp", &TControl::OnKeyUp, &TControl::OnKeyUp);
    c.Property("OnKeyPress", &TControl::OnKeyPress, &TControl::OnKeyPress);
    c.Property("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown);
    c.Property("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove);
    c.Property("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp);
    c.Property("OnMouseWheel", &TControl::OnMouseWheel, &TControl::OnMouseWheel);
    c.Property("OnMouseEnter", &TControl::OnMouseEnter, &TControl::OnMouseEnter);
    c.Property("OnMouseLeave", &TControl::OnMouseLeave, &TControl::OnMouseLeave);
    c.Property("OnPainting", &TControl::OnPainting, &TControl::OnPainting);
    c.Property("OnPaint", &TControl::OnPaint, &TControl::OnPaint);
    c.Property("OnResize", &TControl::OnResize, &TControl::OnResize);
    c.Property("OnCanFocus", &TControl::OnCanFocus, &TControl::OnCanFocus).Type(CanFocusEventTypeInfo());
}

// Runs before the inherited step sends the free notifications. So children are gone and events are
// cut before handlers hear of the removal.
void TControl::BeforeDestruction() {
    ReleaseChildren();
    TWidgetEvents::Dispose(std::move(FEvents));
    FSignals.reset();
    inherited::BeforeDestruction();
}

// Keeps one FreeNotification link, to the current menu only. The old link is removed before the
// new one is made.
void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (menu == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // The menu being freed clears the reference, so MouseDown never pops up a freed menu.
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

// Sets size and position with one widget update. Negative sizes become 0. Nothing happens when all
// four values match, and the comparison uses the values before clamping.
void TControl::SetBounds(float x, float y, float width, float height) {
    const bool resized = width != FWidth || height != FHeight;
    const bool moved = x != FPosition->X() || y != FPosition->Y();
    if (!resized && !moved) return;
    FWidth = std::max(width, 0.0f);
    FHeight = std::max(height, 0.0f);
    {
        // One geometry update for both.
        const TNotifyEvent changed = std::exchange(FPosition->OnChange, TNotifyEvent());
        FPosition->SetPoint({x, y});
        FPosition->OnChange = changed;
    }
    UpdateWidgetGeometry();
    // The parent is told unless it is doing the layout itself, which is what placed this control.
    if (Parent() && !Parent()->Aligning()) Parent()->ChildBoundsChanged(this);
}

void TControl::PositionChanged(TObject*) {
    UpdateWidgetGeometry();
}

void TControl::UpdateWidgetGeometry() {
    FWidget->setGeometry(Rounded(FPosition->X()), Rounded(FPosition->Y()), std::max(Rounded(FWidth), 0),
                         std::max(Rounded(FHeight), 0));
}

TRectF TControl::BoundsRect() const {
    return TRectF(FPosition->X(), FPosition->Y(), FPosition->X() + FWidth, FPosition->Y() + FHeight);
}

TPointF TControl::LocalToAbsolute(TPointF point) const {
    // Adds up the positions of this control and each TControl ancestor, and stops at the first
    // parent that is not a control, such as a form. A child at (10,5) in a control at (100,50)
    // maps (1,1) to (111,56).
    for (const TControl* c = this; c; c = ObjectAs<TControl>(c->Parent()))
        point = point + c->Position()->Point();
    return point;
}

TPointF TControl::AbsoluteToLocal(TPointF point) const {
    return point - LocalToAbsolute(TPointF());
}

TRectF TControl::AbsoluteRect() const {
    const TPointF origin = LocalToAbsolute(TPointF());
    return TRectF(origin.X, origin.Y, origin.X + FWidth, origin.Y + FHeight);
}

// The edges count as inside: x from 0 to Width inclusive.
bool TControl::PointInObject(float x, float y) const {
    const TPointF local = AbsoluteToLocal({x, y});
    return local.X >= 0 && local.Y >= 0 && local.X <= FWidth && local.Y <= FHeight;
}

void TControl::SetAlign(TAlignLayout align) {
    if (align == FAlign) return;
    FAlign = align;
    if (Parent()) Parent()->Realign();
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    // A widget without a container stays hidden; ParentChanged shows it later if FVisible is set.
    if (FWidget->parentWidget()) FWidget->setVisible(visible);
    // Only aligned controls affect the layout, so only they make the parent realign.
    if (FAlign != alNone && Parent()) Parent()->Realign();
}

void TControl::SetEnabled(bool enabled) {
    FEnabled = enabled;
    FWidget->setEnabled(enabled);
}

// False if this control or any TControl ancestor is disabled.
bool TControl::AbsoluteEnabled() const {
    for (const TControl* c = this; c; c = ObjectAs<TControl>(c->Parent()))
        if (!c->FEnabled) return false;
    return true;
}

void TControl::SetOpacity(float opacity) {
    // Clamped to 0..1. A fully opaque control gets no effect at all, and an existing effect is
    // reused instead of being made again.
    FOpacity = std::clamp(opacity, 0.0f, 1.0f);
    if (FOpacity >= 1) {
        FWidget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(FWidget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(FWidget.get());
        FWidget->setGraphicsEffect(effect);
    }
    effect->setOpacity(FOpacity);
}

// Without a parent the value is only stored. ParentChanged replaces it when the control is added.
void TControl::SetTabOrder(int tabOrder) {
    if (!Parent()) {
        FTabOrder = tabOrder;
        return;
    }
    std::vector<TControl*> list = TabList(Parent(), this);
    // The control is placed in its siblings' tab order at a position clamped to the list, and all
    // of them are renumbered 0..n-1. With A(0), B(1), C(2), SetTabOrder(1) gives A, this, B, C as
    // 0 to 3, and -5 makes it first.
    list.insert(list.begin() + std::clamp<ptrdiff_t>(tabOrder, 0, ptrdiff_t(list.size())), this);
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->FTabOrder = int(i);
    UpdateTabChain();
}

void TControl::UpdateTabChain() {
    if (!Parent()) return;
    // Qt chains only the widgets Tab can reach.
    std::vector<QWidget*> chain;
    // Built from the same sorted sibling list, so the Qt chain follows TabOrder.
    for (TControl* control : TabList(Parent()))
        if (control->Widget()->focusPolicy() & Qt::TabFocus) chain.push_back(control->Widget());
    // Each widget is chained to the one before it.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TControl::SetCanFocus(bool canFocus) {
    FCanFocus = canFocus;
    FWidget->setFocusPolicy(canFocus ? Qt::StrongFocus : Qt::NoFocus);
}

bool TControl::IsFocused() const {
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == FWidget.get() || FWidget->isAncestorOf(focused));
}

void TControl::SetFocus() {
    bool canFocus = FCanFocus && FEnabled && FVisible;
    // The handler may change `canFocus` either way, starting from CanFocus, Enabled and Visible.
    OnCanFocus(this, canFocus);
    if (canFocus) FWidget->setFocus(Qt::OtherFocusReason);
}

void TControl::SetHint(const QString& hint) {
    FHint = hint;
    // The tooltip shows the hint only while ShowHint is on. SetShowHint applies the same rule, so
    // the order of the two calls does not matter.
    FWidget->setToolTip(FShowHint ? hint : QString());
}

void TControl::SetShowHint(bool show) {
    FShowHint = show;
    FWidget->setToolTip(show ? FHint : QString());
}

void TControl::SetCursor(TCursor cursor) {
    FCursor = cursor;
    if (cursor == crDefault)
        FWidget->unsetCursor();
    else
        FWidget->setCursor(CursorShapeOf(cursor));
}

void TControl::Repaint() {
    FWidget->update();
}

void TControl::ParentChanged() {
    // The new parent's ChildContainer becomes the widget's Qt parent. The geometry is set again
    // after a reparent.
    QWidget* container = Parent() ? Parent()->ChildContainer() : nullptr;
    if (FWidget->parentWidget() != container) {
        FWidget->setParent(container);
        UpdateWidgetGeometry();
    }
    FWidget->setVisible(container && FVisible);
    // The control and everything on it may have come onto, or left, one of the program's own
    // windows, whose texts follow the application font.
    if (auto* text = ObjectAs<TTextControl>(this)) text->UpdateWidgetFont();
    ForEachControl<TTextControl>(this, [](TTextControl* text) { text->UpdateWidgetFont(); });
    if (Parent()) {
        const std::vector<TControl*> siblings = TabList(Parent(), this);
        // A newly added control goes after its siblings, one past the highest tab order.
        FTabOrder = siblings.empty() ? 0 : siblings.back()->FTabOrder + 1;
        UpdateTabChain();
        // Only aligned controls make the parent lay out again.
        if (FAlign != alNone) Parent()->Realign();
    }
}

void TControl::ChildrenChanged() {
    // Keep tab orders dense and the widgets' stacking in the children's order.
    const std::vector<TControl*> list = TabList(this);
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->FTabOrder = int(i);
    for (TFmxObject* child : ChildList())
        if (auto* control = ObjectAs<TControl>(child)) control->Widget()->raise();
    Realign();
}

QRectF TControl::ClientArea() const {
    return QRectF(0, 0, FWidth, FHeight);
}

void TControl::Realign() {
    // Skipped while children are being released, since the layout is being torn down.
    if (!IsReleasing()) AlignChildren(ClientArea());
}

// --- Input ---

void TControl::Click() {
    OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    // The OnMouseDown handler may free this control. The popup opens only if the control is still
    // alive, the button is the right one and a menu is set.
    const TAlive alive(this);
    OnMouseDown(this, button, shift, x, y);
    if (!alive || button != mbRight || !FPopupMenu) return;
    // `x` and `y` are widget-local, so they are mapped to screen coordinates for the popup.
    const QPoint screen = FWidget->mapToGlobal(QPointF(x, y).toPoint());
    FPopupMenu->Popup(float(screen.x()), float(screen.y()));
}

void TControl::MouseMove(TShiftState shift, float x, float y) {
    OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
    OnMouseWheel(this, shift, wheelDelta, handled);
}

void TControl::MouseEnter() {
    OnMouseEnter(this);
}

void TControl::MouseLeave() {
    OnMouseLeave(this);
}

void TControl::MouseClick() {
    Click();
}

void TControl::DblClick() {
    OnDblClick(this);
}

void TControl::KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    OnKeyDown(this, key, keyChar, shift);
}

void TControl::KeyUp(uint16_t& key, QChar& keyChar, TShiftState shift) {
    OnKeyUp(this, key, keyChar, shift);
}

void TControl::KeyPress(QChar& key) {
    OnKeyPress(this, key);
}

void TControl::DoEnter() {
    OnEnter(this);
}

void TControl::DoExit() {
    OnExit(this);
}

// Children are laid out in the new client area before OnResize runs.
void TControl::Resized() {
    Realign();
    OnResize(this);
}

void TControl::Paint(QPainter& painter, const QRectF& rect) {
    const TRectF area(rect);
    // OnPaint is skipped if OnPainting freed the control.
    PaintWithCanvas(this, *FCanvas, painter, [&](const TAlive& alive) {
        OnPainting(this, FCanvas.get(), area);
        if (alive) OnPaint(this, FCanvas.get(), area);
    });
}

// --- TStyledControl, TTextControl --------------------------------------------------------

void TStyledControl::DeclareClass(TDeclare& c) {
    c.Name("TStyledControl");
}

TTextControl::TTextControl(TComponent* owner, QWidget* widget, float width, float height, bool clicksItself)
    : TPublished(owner, widget, width, height, clicksItself), FFont(Construct<TFont>()) {
    // Applies the font at once as well, so the widget matches FFont from the start.
    FFont->OnChanged = TNotifyEvent(this, &TTextControl::FontChanged);
    FontChanged(nullptr);
}

TTextControl::~TTextControl() = default;

void TTextControl::DeclareClass(TDeclare& c) {
    c.Name("TTextControl");
    c.Property("Font", &TTextControl::Font, &TTextControl::SetFont);
    c.Property("FontColor", &TTextControl::FontColor, &TTextControl::SetFontColor)
        .Type(AlphaColorTypeInfo())
        .Default(claBlack);
    c.Property("Text", &TTextControl::Text, &TTextControl::SetText);
    c.Property("TextAlign", &TTextControl::TextAlign, &TTextControl::SetTextAlign)
        .Default(TTextAlign::taLeading);
    c.Property("VertTextAlign", &TTextControl::VertTextAlign, &TTextControl::SetVertTextAlign)
        .Default(TTextAlign::taCenter);
    c.Property("WordWrap", &TTextControl::WordWrap, &TTextControl::SetWordWrap).Default(false);
}

void TTextControl::SetText(const QString& text) {
    if (text == FText) return;
    FText = text;
    ApplyText();
}

void TTextControl::SetFontColor(TAlphaColor color) {
    FFontColor = color;
    QPalette palette = Widget()->palette();
    // The same colour is used for all three roles that Qt widgets draw text with. The value is
    // read as a Qt ARGB number.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor::fromRgba(color));
    Widget()->setPalette(palette);
}

void TTextControl::SetTextAlign(TTextAlign align) {
    FTextAlign = align;
    ApplyAlignment();
}

void TTextControl::SetVertTextAlign(TTextAlign align) {
    FVertTextAlign = align;
    ApplyAlignment();
}

void TTextControl::SetWordWrap(bool wordWrap) {
    FWordWrap = wordWrap;
    ApplyAlignment();
}

void TTextControl::FontChanged(TObject*) {
    UpdateWidgetFont(true);
}

// Chooses between the two font conversions according to whether the parent form has FitsTexts set.
// Without `always`, the widget is updated only when that choice changes, which makes the
// per-reparent call from ParentChanged cheap.
void TTextControl::UpdateWidgetFont(bool always) {
    const TCommonCustomForm* form = ParentForm();
    const bool follows = form && form->FitsTexts();
    if (follows == FFollowsApplicationFont && !always) return;
    FFollowsApplicationFont = follows;
    Widget()->setFont(follows ? FFont->ToGivenQFont() : FFont->ToQFont());
    ApplyFont();
}

// Horizontal and vertical are mapped on their own: leading means left or top, and trailing means
// right or bottom. A value outside the three cases adds no flag on its axis.
Qt::Alignment AlignmentOf(TTextAlign horizontal, TTextAlign vertical) {
    Qt::Alignment result;
    switch (horizontal) {
    case TTextAlign::taCenter:
        result |= Qt::AlignHCenter;
        break;
    case TTextAlign::taLeading:
        result |= Qt::AlignLeft;
        break;
    case TTextAlign::taTrailing:
        result |= Qt::AlignRight;
        break;
    }
    switch (vertical) {
    case TTextAlign::taCenter:
        result |= Qt::AlignVCenter;
        break;
    case TTextAlign::taLeading:
        result |= Qt::AlignTop;
        break;
    case TTextAlign::taTrailing:
        result |= Qt::AlignBottom;
        break;
    }
    return result;
}
