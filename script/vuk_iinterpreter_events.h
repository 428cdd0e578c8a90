#pragma once
// Script events: the adapter base class that routes an event of a platform object to a script
// procedure. An event member installs an adapter when a script assigns a procedure's name to
// an event property (see TvukEventHelper); each adapter class serves one event signature.
//
// Adapters never call a freed procedure or serve a freed object: the method value installed
// in the object calls the adapter only while it lives, the adapter calls its handler only
// while the procedure lives, and an adapter that is freed (with the script that holds it)
// takes its method value back out of the object when the object still holds it.
#include "platform/ObjectsEvents.h"
#include "script/vuk_iinterpreter_symbols.h"

#include <initializer_list>
#include <memory>
#include <span>

class TObject;
class TPropInfo;
class TvukProcVariable;

class TvukCustomEvent : public TvukObject {
public:
    TvukCustomEvent(TObject* instance, TvukProcVariable* handler);
    ~TvukCustomEvent() override;

    // The method value to install in the object's event property.
    virtual TMethod GetMethod() = 0;

    // The handler, or nullptr once its procedure is gone.
    TvukProcVariable* Handler() const noexcept;
    // The object, or nullptr once it is freed.
    TObject* Instance() const;

    // Calls the handler with the values as its parameters 0, 1, 2 ... (a handler declaring
    // fewer parameters receives the first ones). Nothing happens while the handler runs, so an
    // event raised from inside its own handler is not handled again.
    void CallHandler(std::span<const Variant> params);
    void CallHandler(std::initializer_list<Variant> params) {
        CallHandler(std::span<const Variant>(params.begin(), params.size()));
    }

    // Writes the adapter's method value into the instance's event property.
    void Install(const TPropInfo* prop);

protected:
    // A method value of the adapter's DoEvent that calls it only while the adapter lives.
    template <typename Adapter, typename... Args>
    TEvent<Args...> BindEvent(void (Adapter::*doEvent)(Args...)) {
        std::shared_ptr<TvukCustomEvent*> token = FToken;
        return TEvent<Args...>(
            [token, doEvent](Args... args) {
                if (TvukCustomEvent* self = *token)
                    (static_cast<Adapter*>(self)->*doEvent)(std::forward<Args>(args)...);
            },
            this);
    }

private:
    std::shared_ptr<TvukCustomEvent*> FToken;
    std::shared_ptr<TvukProcVariable*> FHandler;
    int FInstance;
    const TPropInfo* FProp = nullptr;
    TMethod FInstalled;
};

// The event class (a factory) of adapter class T.
template <typename T>
std::unique_ptr<TvukCustomEvent> vukCreateEvent(TObject* instance, TvukProcVariable* handler) {
    return std::make_unique<T>(instance, handler);
}
