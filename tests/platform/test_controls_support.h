/*
 * Sends synthetic mouse, key and focus events to widgets with QCoreApplication::sendEvent.
 * Delivery is synchronous, so a control's handlers have run by the time a helper returns. Click
 * and Type pair a press with its release. EventLog replaces a control's handlers with ones that
 * append one formatted line per event, so a test compares the lines with what it expects.
 */
#pragma once
// Helpers of the control tests: synthetic Qt input and a log of the events controls fire.
#include "platform/Controls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

namespace controltest {

inline void Mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A press reports its button as held. A release reports no held buttons, because that button
    // has just been let go.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // The global position is mapped from the widget, so code that reads either position sees the
    // same point.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// The point is in the widget's coordinates.
inline void Click(QWidget* widget, QPointF at = QPointF(7, 15)) {
    Mouse(widget, QEvent::MouseButtonPress, at);
    Mouse(widget, QEvent::MouseButtonRelease, at);
}

inline void Key(QWidget* widget, QEvent::Type type, int key, const QString& text = QString(),
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &event);
}

inline void Type(QWidget* widget, int key, const QString& text = QString(),
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Key(widget, QEvent::KeyPress, key, text, modifiers);
    Key(widget, QEvent::KeyRelease, key, text, modifiers);
}

// Delivers only a focus-in or focus-out event with OtherFocusReason to the widget.
inline void Focus(QWidget* widget, bool in) {
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

// Every event a control fires, as "Name" or "Name(arguments)".
struct EventLog {
    QStringList Lines;

    // Listen overwrites any handlers the control already had. Each handler captures this, so the
    // log must outlive the control's use of them.
    void Listen(TControl& control) {
        control.OnClick = [this](TObject*) { Lines << "Click"; };
        control.OnDblClick = [this](TObject*) { Lines << "DblClick"; };
        control.OnEnter = [this](TObject*) { Lines << "Enter"; };
        control.OnExit = [this](TObject*) { Lines << "Exit"; };
        control.OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, float x, float y) {
            Lines << QStringLiteral("MouseDown(%1,%2,%3,%4)").arg(button).arg(shift.Bits()).arg(x).arg(y);
        };
        control.OnMouseUp = [this](TObject*, TMouseButton button, TShiftState shift, float x, float y) {
            Lines << QStringLiteral("MouseUp(%1,%2,%3,%4)").arg(button).arg(shift.Bits()).arg(x).arg(y);
        };
        control.OnMouseMove = [this](TObject*, TShiftState shift, float x, float y) {
            Lines << QStringLiteral("MouseMove(%1,%2,%3)").arg(shift.Bits()).arg(x).arg(y);
        };
        control.OnKeyDown = [this](TObject*, uint16_t& key, QChar& keyChar, TShiftState shift) {
            // A null key character gives an empty middle field.
            Lines << QStringLiteral("KeyDown(%1,%2,%3)")
                         .arg(key)
                         .arg(keyChar.isNull() ? QString() : QString(keyChar))
                         .arg(shift.Bits());
        };
        control.OnKeyUp = [this](TObject*, uint16_t& key, QChar&, TShiftState) {
            Lines << QStringLiteral("KeyUp(%1)").arg(key);
        };
        control.OnKeyPress = [this](TObject*, QChar& key) {
            Lines << QStringLiteral("KeyPress(%1)").arg(key);
        };
        control.OnResize = [this](TObject*) { Lines << "Resize"; };
    }
    bool Has(const QString& line) const { return Lines.contains(line); }
    // Count narrows Qt's list count to int.
    int Count(const QString& line) const { return int(Lines.count(line)); }
    void Clear() { Lines.clear(); }
};

} // namespace controltest
