/*
 * Turns the Qt events of a control's widget tree into calls on the platform's input target. The
 * constructor puts one filter on the root and its existing descendants, and ChildPolished adds
 * parts Qt builds later. eventFilter sends each event to Mouse, Key, Focus or PaintOver, or to the
 * enter, leave and resize calls, which count only on the root. Every call to the target runs
 * through SafeCall with the target's sender, and FTarget is checked again after a handler because
 * that handler may orphan the filter. SeenInside keeps an event that bubbles from a child to its
 * parents from reaching the target twice.
 */
#include "platform/ControlsEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// The handle of the control a widget shows.
const char* const ControlWidgetProperty = "qorControlHandle";

// True for a widget that MarkControlWidget tagged with a control's handle; ChildPolished uses it
// to leave nested controls' widgets to their own filters.
bool IsControlWidget(const QObject* object) {
    return object->property(ControlWidgetProperty).isValid();
}

// Buttons other than right and middle, side buttons included, count as the left button.
TMouseButton MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

// The character a key event types, or a null character for keys that type none.
QChar TypedChar(const QKeyEvent& event) {
    // Multi-character text and control characters, such as those of Return or Backspace, give a
    // null character.
    const QString text = event.text();
    return text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
}

} // namespace

TWidgetEvents::TWidgetEvents(QWidget* root, TInputTarget* target, bool clicksItself)
    : FRoot(root), FTarget(target), FClicksItself(clicksItself) {
    // Only the widgets present now are watched here; parts added later arrive through the
    // ChildPolished case of eventFilter.
    Watch(root);
    for (QWidget* inner : root->findChildren<QWidget*>())
        Watch(inner);
}

TWidgetEvents::~TWidgetEvents() = default;

TControl* ControlOfWidget(const QWidget* widget) {
    const QVariant handle = widget ? widget->property(ControlWidgetProperty) : QVariant();
    return handle.isValid() ? ObjectFromHandle<TControl>(handle.toInt()) : nullptr;
}

void TWidgetEvents::MarkControlWidget(QWidget* widget, const TControl* control) {
    widget->setProperty(ControlWidgetProperty, control->ObjectHandle());
    // A control's mouse input stays with it, as on the platform.
    widget->setAttribute(Qt::WA_NoMousePropagation);
}

void TWidgetEvents::Watch(QWidget* widget) {
    widget->installEventFilter(this);
    // Mouse tracking makes Qt send moves with no button down, so MouseMove follows the pointer
    // over the whole control.
    widget->setMouseTracking(true);
}

bool TWidgetEvents::SeenInside(QWidget* widget, QEvent* event) {
    // Only key, mouse and wheel events come here, and all of them are input events, so the cast
    // holds.
    const auto* input = static_cast<QInputEvent*>(event);
    const int key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
                        ? static_cast<QKeyEvent*>(event)->key()
                        : 0;
    // Bubbled means the previous event had the same type, timestamp and key on a widget strictly
    // inside this one; a key press that a child line edit ignored reaches the parent this way and
    // is skipped there.
    const bool bubbled = FLastWidget && FLastWidget != widget && widget->isAncestorOf(FLastWidget) &&
                         FLastType == event->type() && FLastTimestamp == input->timestamp() &&
                         FLastKey == key;
    // The record is updated even for a bubbled event, so in a chain of three widgets each level is
    // compared with the one below it; the QPointer clears itself if that widget is deleted.
    FLastWidget = widget;
    FLastType = event->type();
    FLastTimestamp = input->timestamp();
    FLastKey = key;
    return bubbled;
}

void TWidgetEvents::Orphan() {
    // eventFilter tests FTarget first, so from now on every event passes to the widgets untouched.
    FTarget = nullptr;
}

void TWidgetEvents::Dispose(std::unique_ptr<TWidgetEvents> events) {
    if (!events) return;
    events->Orphan();
    // deleteLater keeps the filter alive until control returns to the event loop, in case a
    // handler running inside it disposes it; with no application the unique_ptr deletes it on
    // return.
    if (QCoreApplication::instance()) events.release()->deleteLater();
}

bool TWidgetEvents::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !FTarget) return false;
    switch (event->type()) {
    case QEvent::ChildPolished: {
        // Qt builds parts of composite widgets late; they belong to this control too.
        auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        // Only direct children of a watched widget are added, and other controls' widgets are
        // skipped; returning false lets Qt handle the event as usual.
        if (child && !IsControlWidget(child) && child->parentWidget() == widget) Watch(child);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        // Mouse returns true only for a wheel event that a handler marked handled.
        return !SeenInside(widget, event) && Mouse(widget, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A replacement key event that Key is sending must not be filtered again, or the handlers
        // would run on it a second time.
        return !FReplaying && !SeenInside(widget, event) && Key(widget, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        Focus(event);
        return false;
    case QEvent::Enter:
        if (widget == FRoot) SafeCall(FTarget->InputSender(), [this] { FTarget->MouseEnter(); });
        return false;
    case QEvent::Leave:
        if (widget == FRoot) SafeCall(FTarget->InputSender(), [this] { FTarget->MouseLeave(); });
        return false;
    case QEvent::Resize:
        if (widget == FRoot) SafeCall(FTarget->InputSender(), [this] { FTarget->Resized(); });
        return false;
    case QEvent::Paint:
        return widget == FRoot && PaintOver(event);
    default:
        return false;
    }
}

bool TWidgetEvents::Mouse(QWidget* widget, QEvent* event) {
    TObject* sender = FTarget->InputSender();
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        bool handled = false;
        SafeCall(sender, [&] {
            FTarget->MouseWheel(ShiftStateOf(wheel->modifiers(), wheel->buttons()), wheel->angleDelta().y(),
                                handled);
        });
        return handled;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at =
        widget->mapTo(FRoot, mouse->position().toPoint()) + (mouse->position() - mouse->position().toPoint());
    const float x = float(at.x()), y = float(at.y());
    TShiftState shift = ShiftStateOf(mouse->modifiers(), mouse->buttons());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press of another button clears FPressed, so a left press, then a right press, then a
        // left release makes no click.
        FPressed = mouse->button() == Qt::LeftButton;
        SafeCall(sender, [&] { FTarget->MouseDown(MouseButtonOf(mouse->button()), shift, x, y); });
        break;
    case QEvent::MouseButtonDblClick:
        // Qt sends a double-click in place of the second press, so it becomes a MouseDown with
        // ssDouble, followed by DblClick for the left button.
        shift.Include(ssDouble);
        SafeCall(sender, [&] {
            FTarget->MouseDown(MouseButtonOf(mouse->button()), shift, x, y);
            if (FTarget && mouse->button() == Qt::LeftButton) FTarget->DblClick();
        });
        break;
    case QEvent::MouseButtonRelease: {
        // The button is no longer down, but the platform reports it as part of the shift state.
        shift = shift + ShiftStateOf(Qt::NoModifier, mouse->button());
        // A click needs a left press seen by this filter and a release inside the root's
        // rectangle; `at` is already in root coordinates.
        const bool click =
            FPressed && mouse->button() == Qt::LeftButton && FRoot->rect().contains(at.toPoint());
        if (mouse->button() == Qt::LeftButton) FPressed = false;
        SafeCall(sender, [&] {
            FTarget->MouseUp(MouseButtonOf(mouse->button()), shift, x, y);
            if (FTarget && click && !FClicksItself) FTarget->MouseClick();
        });
        break;
    }
    default:
        SafeCall(sender, [&] { FTarget->MouseMove(shift, x, y); });
        break;
    }
    return false;
}

bool TWidgetEvents::Key(QWidget* widget, QKeyEvent* event) {
    uint16_t key = VirtualKeyOf(event->key(), event->modifiers());
    const QChar typed = TypedChar(*event);
    QChar keyChar = typed;
    const TShiftState shift = ShiftStateOf(event->modifiers());
    TObject* sender = FTarget->InputSender();
    if (event->type() == QEvent::KeyRelease) {
        SafeCall(sender, [&] { FTarget->KeyUp(key, keyChar, shift); });
        // A release is swallowed only when both the key and the character are clear after KeyUp.
        return key == 0 && keyChar.isNull();
    }
    SafeCall(sender, [&] {
        FTarget->KeyDown(key, keyChar, shift);
        if (FTarget && !keyChar.isNull()) FTarget->KeyPress(keyChar);
    });
    // A handler that clears the key swallows it; one that changes the character types its own.
    if (keyChar.isNull() && (key == 0 || !typed.isNull())) return true;
    // No replacement is needed when the character is unchanged, as for an arrow key with none, or
    // when the target went away.
    if (keyChar == typed || !FTarget) return false;
    // The replacement keeps the key code and modifiers but carries the new text: a handler that
    // turns 'a' into 'b' makes the widget insert 'b', and returning true drops the original 'a'.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(keyChar),
                       event->isAutoRepeat());
    FReplaying = true;
    QCoreApplication::sendEvent(widget, &replaced);
    FReplaying = false;
    return true;
}

bool TWidgetEvents::PaintOver(QEvent* event) {
    // A TPaintWidget lets the platform paint all by itself.
    if (dynamic_cast<TPaintWidget*>(FRoot) || !FTarget->PaintsOver()) return false;
    // The widget's own painting first (its event handler, past this filter), then the platform's.
    static_cast<QObject*>(FRoot)->event(event);
    // QObject::event runs the widget's own painting without any event filter, so this filter is
    // not entered again; returning true keeps Qt from painting the widget a second time.
    QPainter painter(FRoot);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    SafeCall(FTarget->InputSender(), [&] { FTarget->Paint(painter, QRectF(FRoot->rect())); });
    return true;
}

void TWidgetEvents::Focus(QEvent* event) {
    // Focus moving between the parts of one control is no focus change of the control.
    const QWidget* focused = QApplication::focusWidget();
    // A FocusOut whose focus went to another part of this control leaves gained true and raises
    // nothing.
    const bool inside = focused && (focused == FRoot || FRoot->isAncestorOf(focused));
    const bool gained = event->type() == QEvent::FocusIn || inside;
    // FFocused makes DoEnter and DoExit alternate; a FocusIn on a second part while already
    // focused is ignored.
    if (gained == FFocused) return;
    FFocused = gained;
    SafeCall(FTarget->InputSender(), [&] {
        if (gained)
            FTarget->DoEnter();
        else
            FTarget->DoExit();
    });
}
