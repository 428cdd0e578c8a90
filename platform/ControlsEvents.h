#pragma once
// The event filter that turns the Qt input of a control's or form's widget tree into the
// platform's events (used by platform/Controls.cpp and platform/Forms.cpp).
#include "platform/Controls.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

// Runs paint events on `canvas` (of `owner`), attached to the widget's painter meanwhile.
void PaintWithCanvas(const TObject* owner, TCanvas& canvas, QPainter& painter,
                     const std::function<void(const TAlive& alive)>& events);

class TWidgetEvents : public QObject {
public:
    // Watches `root` and the widgets Qt places inside it, except other controls' widgets.
    // `clicksItself`: the widget reports clicks through a signal, so presses do not click.
    TWidgetEvents(QWidget* root, TInputTarget* target, bool clicksItself);
    ~TWidgetEvents() override;

    // The target goes: no more events reach it. Safe while the filter delivers an event to
    // the target (a handler may free its own control): the filter itself goes later.
    void Orphan();
    static void Dispose(std::unique_ptr<TWidgetEvents> events);

    // Marks a widget as the control's own (other controls' filters leave it alone).
    static void MarkControlWidget(QWidget* widget, const TControl* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* widget);
    // True when `event` already reached this filter on a widget inside `widget` (Qt passes
    // an ignored event on to the parent widget).
    bool SeenInside(QWidget* widget, QEvent* event);
    bool Mouse(QWidget* widget, QEvent* event);
    bool Key(QWidget* widget, QKeyEvent* event);
    void Focus(QEvent* event);
    bool PaintOver(QEvent* event);

    QWidget* FRoot;
    TInputTarget* FTarget;
    bool FClicksItself;
    bool FPressed = false;
    bool FFocused = false;
    bool FReplaying = false;
    // The last input event seen, to recognise it when it bubbles up.
    QPointer<QWidget> FLastWidget;
    QEvent::Type FLastType = QEvent::None;
    quint64 FLastTimestamp = 0;
    int FLastKey = 0;
};
