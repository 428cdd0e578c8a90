#pragma once
// What the dialog-control classes share inside this library: the declaration of the script
// events each class publishes, the types of those events, and the relays the base class
// leaves to its descendants (key presses and changes).
#include "objects/qorDCtrl.h"
#include "platform/TypeInfo.h"

// The script events a control class publishes; OnChange is declared by the classes that have it.
enum TqorControlEvent : uint16_t {
    ceClick = 1 << 0,
    ceDblClick = 1 << 1,
    ceEnter = 1 << 2,
    ceExit = 1 << 3,
    ceKeyDown = 1 << 4,
    ceKeyPress = 1 << 5,
    ceKeyUp = 1 << 6,
    ceMouseDown = 1 << 7,
    ceMouseMove = 1 << 8,
    ceMouseUp = 1 << 9,
};
constexpr uint16_t ceMouse = ceMouseDown | ceMouseMove | ceMouseUp;
constexpr uint16_t ceKeys = ceKeyDown | ceKeyPress | ceKeyUp;
constexpr uint16_t ceFocus = ceEnter | ceExit;

// "TqorKeyEvent", "TqorKeyPressEvent", "TqorMouseEvent", "TqorMouseMoveEvent": names of script
// procedures, like "TqorNotifyEvent".
const TTypeInfo* qorKeyEventTypeInfo();
const TTypeInfo* qorKeyPressEventTypeInfo();
const TTypeInfo* qorMouseEventTypeInfo();
const TTypeInfo* qorMouseMoveEventTypeInfo();

// Declares the events of `events` in the order the designer lists them.
template <typename D>
void qorDeclareControlEvents(D& c, uint16_t events) {
    using C = TqorDialogControl;
    struct TEvent {
        uint16_t Bit;
        const char* Name;
        QString C::*Field;
        const TTypeInfo* (*Type)();
    };
    static const TEvent all[] = {
        {ceClick, "OnClick", &C::OnClick, qorNotifyEventTypeInfo},
        {ceDblClick, "OnDblClick", &C::OnDblClick, qorNotifyEventTypeInfo},
        {ceEnter, "OnEnter", &C::OnEnter, qorNotifyEventTypeInfo},
        {ceExit, "OnExit", &C::OnExit, qorNotifyEventTypeInfo},
        {ceKeyDown, "OnKeyDown", &C::OnKeyDown, qorKeyEventTypeInfo},
        {ceKeyPress, "OnKeyPress", &C::OnKeyPress, qorKeyPressEventTypeInfo},
        {ceKeyUp, "OnKeyUp", &C::OnKeyUp, qorKeyEventTypeInfo},
        {ceMouseDown, "OnMouseDown", &C::OnMouseDown, qorMouseEventTypeInfo},
        {ceMouseMove, "OnMouseMove", &C::OnMouseMove, qorMouseMoveEventTypeInfo},
        {ceMouseUp, "OnMouseUp", &C::OnMouseUp, qorMouseEventTypeInfo},
    };
    for (const TEvent& e : all)
        if (events & e.Bit) c.Property(QString::fromLatin1(e.Name), e.Field, e.Field).Type(e.Type());
}

// The base's public Caption and TabStop, published by most classes.
template <typename D>
void qorDeclareCaption(D& c) {
    c.Property("Caption", &TqorDialogControl::Caption, &TqorDialogControl::SetCaption);
}
template <typename D>
void qorDeclareTabStop(D& c) {
    c.Property("TabStop", &TqorDialogControl::TabStop, &TqorDialogControl::SetTabStop).Default(true);
}

// Hands `control` to InitControl and relays its key presses to the procedure OnKeyPress names
// (the base relays every other input).
void qorInitDialogControl(TqorDialogControl* self, TControl* control);
// Runs the procedure `handler` names with the control, also outside preparation; nothing
// outside a report or for an empty name.
void qorRunChangeHandler(TqorDialogControl* self, const QString& handler);
// The designer's name of a control: the text of its resource key.
QString qorControlDescription(const char* key);
