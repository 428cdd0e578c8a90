/*
 * Event adapters link a host object's method property to a script procedure. The adapter holds the
 * instance by handle and the handler through its life token, so either may vanish first. Install
 * writes the adapter's method into the property, and the destructor clears it only while it still
 * holds that method.
 */
#include "script/vuk_iinterpreter_events.h"

#include "platform/TypeInfo.h"
#include "script/vuk_iinterpreter_variables.h"

#include <algorithm>

TvukCustomEvent::TvukCustomEvent(TObject* instance, TvukProcVariable* handler)
    : FToken(std::make_shared<TvukCustomEvent*>(this)),
      FHandler(handler ? handler->LifeToken() : std::make_shared<TvukProcVariable*>(nullptr)),
      FInstance(HandleOf(instance)) {}

TvukCustomEvent::~TvukCustomEvent() {
    *FToken = nullptr;
    TObject* instance = Instance();
    if (instance && FProp && GetMethodProp(instance, FProp) == FInstalled)
        SetMethodProp(instance, FProp, TMethod());
}

TvukProcVariable* TvukCustomEvent::Handler() const noexcept {
    return *FHandler;
}

TObject* TvukCustomEvent::Instance() const {
    return ObjectFromHandle(FInstance);
}

void TvukCustomEvent::Install(const TPropInfo* prop) {
    TObject* instance = Instance();
    if (!instance) return;
    FProp = prop;
    FInstalled = GetMethod();
    SetMethodProp(instance, prop, FInstalled);
}

void TvukCustomEvent::CallHandler(std::span<const Variant> params) {
    TvukProcVariable* handler = Handler();
    // A handler already running is not re-entered; surplus arguments are dropped.
    if (!handler || handler->Executing()) return;
    const int count = std::min(handler->ParamCount(), static_cast<int>(params.size()));
    for (int i = 0; i < count; ++i)
        handler->Param(i)->SetValue(params[static_cast<size_t>(i)]);
    handler->GetValue();
}
