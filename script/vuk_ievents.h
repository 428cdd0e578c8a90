#pragma once
// The script event adapters: for each event signature of controls and forms, the adapter that
// turns the platform's call into a call of the script procedure (the handler's parameters 0,
// 1, 2 ... take the event's arguments in the platform's order) and stores what the handler left
// in its var parameters back into the platform's variables. Objects pass as handles, mouse
// buttons and close actions as ordinals, shift states as the bits of their eight low flags
// (the pen and command keys do not reach scripts), coordinates as floats, characters as
// one-character strings. Rectangles, points and drag objects are wrapped for the one call.
//
// An error of a handler leaves the adapter towards whoever raised the event: a script's call
// (Show, ShowModal ...) gets it as a script error; Qt's input reaches handlers only through the
// platform's guard, which reports the error through the application object.
#include "platform/ControlsTypes.h"
#include "platform/Persistent.h"
#include "platform/Variant.h"
#include "script/vuk_iinterpreter_events.h"

#include <QStringList>
#include <initializer_list>

class TStringList;

using TDragOverEvent = TEvent<TObject* /*Sender*/, const TDragObject&, const TPointF&, bool& /*Accept*/>;
using TDragDropEvent = TEvent<TObject* /*Sender*/, const TDragObject&, const TPointF&>;

// What scripts see of a drag record for the length of one handler call.
class TvukDragObject : public TPublished<TvukDragObject, TPersistent> {
public:
    TvukDragObject();
    explicit TvukDragObject(const TDragObject& dragObject);
    ~TvukDragObject() override;
    static void DeclareClass(TDeclare& c);

    TObject* Source() const { return FRecord.Source; }
    void SetSource(TObject* source) { FRecord.Source = source; }
    Variant Data() const { return FRecord.Data; }
    void SetData(const Variant& data) { FRecord.Data = data; }
    TStringList* Files() const { return FFiles.get(); }

    // The record with the list's current file names.
    TDragObject GetRect();
    TDragObject* GetRectP();

private:
    TDragObject FRecord;
    TObjectPtr<TStringList> FFiles;
};

// The common part of the adapters (it adds no state).
class TvukScriptEvent : public TvukCustomEvent {
public:
    using TvukCustomEvent::TvukCustomEvent;

protected:
    // Calls the handler; false when it did not run (gone, or running already).
    bool Run(std::initializer_list<Variant> arguments);
    // The value the handler left in parameter `index`; false when it has no such parameter.
    bool Returned(int index, Variant& value);
    static Variant Shift(TShiftState shift);
};

class TvukNotifyEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukNotifyEvent::DoEvent); }
    void DoEvent(TObject* sender);
};

class TvukMouseEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukMouseEvent::DoEvent); }
    void DoEvent(TObject* sender, TMouseButton button, TShiftState shift, float x, float y);
};

class TvukMouseMoveEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukMouseMoveEvent::DoEvent); }
    void DoEvent(TObject* sender, TShiftState shift, float x, float y);
};

class TvukKeyEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukKeyEvent::DoEvent); }
    void DoEvent(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
};

class TvukCloseEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukCloseEvent::DoEvent); }
    void DoEvent(TObject* sender, TCloseAction& action);
};

class TvukCloseQueryEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukCloseQueryEvent::DoEvent); }
    void DoEvent(TObject* sender, bool& canClose);
};

class TvukMouseWheelEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukMouseWheelEvent::DoEvent); }
    void DoEvent(TObject* sender, TShiftState shift, int wheelDelta, bool& handled);
};

class TvukOnPaintEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukOnPaintEvent::DoEvent); }
    void DoEvent(TObject* sender, TCanvas* canvas, const TRectF& rect);
};

class TvukCanFocusEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukCanFocusEvent::DoEvent); }
    void DoEvent(TObject* sender, bool& canFocus);
};

class TvukDragOverEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukDragOverEvent::DoEvent); }
    void DoEvent(TObject* sender, const TDragObject& data, const TPointF& point, bool& accept);
};

class TvukDragDropEvent : public TvukScriptEvent {
public:
    using TvukScriptEvent::TvukScriptEvent;
    TMethod GetMethod() override { return BindEvent(&TvukDragDropEvent::DoEvent); }
    void DoEvent(TObject* sender, const TDragObject& data, const TPointF& point);
};
