#pragma once
// Method values: what an event property holds.
//
// `TEvent<Args...>` is a handler of one event signature, e.g. `TNotifyEvent` for
// `procedure(Sender: TObject)`. It is nil (not `Assigned`) or holds a callable plus an identity
// (`Data`, the object the handler belongs to, as the platform's method pointer carries its
// object). Var parameters are reference arguments (`TEvent<TObject*, bool&>`). Calling a nil
// event does nothing.
//
// `TMethod` is the same value with the signature erased: what the reflection layer reads from and
// writes to any event property (see GetMethodProp/SetMethodProp). Converting it back to a
// `TEvent` checks the signature, so a handler can only land in a property of its own kind.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

class TObject;

class TMethod {
public:
    TMethod() = default;

    bool Assigned() const { return FCallable != nullptr; }
    // The identity given when the handler was made (nullptr when none was given).
    const void* Data() const { return FData; }
    // The signature the handler was made for; nullptr for nil.
    const std::type_info* Signature() const { return FSignature; }
    // Two method values are equal when they are copies of one assignment (or both nil).
    bool operator==(const TMethod& other) const { return FCallable == other.FCallable; }

protected:
    std::shared_ptr<const void> FCallable;
    const std::type_info* FSignature = nullptr;
    const void* FData = nullptr;
};

// Raises EInvalidCast when `method` is assigned and was made for another signature.
void CheckMethodSignature(const TMethod& method, const std::type_info& signature);

template <typename... Args>
class TEvent : public TMethod {
public:
    using Function = std::function<void(Args...)>;

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    // Any callable taking the event's arguments; `data` is the handler's identity.
    template <typename F>
    requires(!std::is_base_of_v<TMethod, std::decay_t<F>> && std::is_invocable_v<F&, Args...>)
        TEvent(F&& function, const void* data = nullptr) {
        FCallable = std::make_shared<const Function>(std::forward<F>(function));
        FSignature = &typeid(TEvent);
        FData = data;
    }
    // A member function of `object`, which becomes the identity.
    template <typename C>
    TEvent(C* object, void (C::*method)(Args...))
        : TEvent([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }, object) {
    }
    // Back from an erased method value; EInvalidCast for another signature.
    explicit TEvent(const TMethod& method) : TMethod(method) { CheckMethodSignature(method, typeid(TEvent)); }

    void operator()(Args... args) const {
        if (FCallable) (*static_cast<const Function*>(FCallable.get()))(std::forward<Args>(args)...);
    }
};

using TNotifyEvent = TEvent<TObject* /*Sender*/>;
