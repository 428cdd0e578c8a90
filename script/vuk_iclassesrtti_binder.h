#pragma once
// What every binding module shares: the arguments of a call converted by their declared types,
// results turned into script values, the objects scripts own, and a registrar that binds each
// member of a host class to its own handler (so a call runs its handler directly instead of
// searching a chain of names).
//
// Handlers are plain functions or captureless lambdas:
//   methods            R f(T& self, TvukArgs& args)           (R may be void)
//   constructors       TObject* f(const TClass* cls, TvukArgs& args)
//   properties         R get(T& self);   void set(T& self, const Variant& value)
//   indexed properties R get(T& self, TvukArgs& args);   void set(T& self, TvukArgs& args, const Variant&
//   value) routines           R f(TvukArgs& args)
#include "platform/Exceptions.h"
#include "platform/Geometry.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_classes.h"

#include <QString>
#include <concepts>
#include <type_traits>

class TvukRectF;
class TvukPointF;
class TvukVector;
class TvukMatrix;

// A nil object where an object is needed: EInvalidPointer "Invalid pointer operation".
[[noreturn]] void vukNilObjectError();

// --- Objects scripts own. A script may free an object it created (or received as a new
// result), a component that has an owner, and a collection item (their owners let go of
// them); freeing anything else would free what C++ code still holds, and raises
// EInvalidPointer "Invalid pointer operation".
void vukAdoptObject(TObject* object);
void vukFreeObject(TObject* object);

// The handle under which scripts see an object that a list holds by address. An object a
// script stored is recognised by the handle it had, also after it was freed (the handle then
// names no live object, so using it raises instead of reaching freed memory).
void vukRememberObject(const TObject* object);
int vukHandleOfStored(const TObject* object);

// The arguments of one call, converted by their declared types.
class TvukArgs {
public:
    explicit TvukArgs(TvukMethodHelper* caller) : FCaller(caller) {}

    // The argument in place (no copy): the parameter's stored value.
    const Variant& Value(int index) const { return *FCaller->GetParam(index)->PValue(); }
    QString Str(int index) const { return Value(index).AsString(); }
    int32_t Int(int index) const { return Value(index).AsInteger(); }
    int64_t Int64(int index) const { return Value(index).AsInt64(); }
    bool Bool(int index) const { return Value(index).AsBoolean(); }
    double Float(int index) const { return Value(index).AsDouble(); }
    // A colour: any 32-bit pattern, also one above the signed range.
    uint32_t Color(int index) const { return static_cast<uint32_t>(Value(index).AsInt64()); }
    // An object of class T or nil; raises for a dead handle or an object of another class.
    template <typename T>
    T* Obj(int index) const {
        return static_cast<T*>(vukObjectOf(Value(index), T::StaticClass()));
    }
    // As Obj, but nil raises.
    template <typename T>
    T& Ref(int index) const {
        T* object = Obj<T>(index);
        if (!object) vukNilObjectError();
        return *object;
    }
    // The records held by geometry wrapper arguments.
    TRectF Rect(int index) const;
    TRectF& RectRef(int index) const;
    TPointF Point(int index) const;
    TVector Vector(int index) const;
    TMatrix Matrix(int index) const;

    // Writes a var argument back to the script.
    void Set(int index, const Variant& value) { FCaller->SetVParam(index, value); }
    int Count() const { return FCaller->ParamCount(); }
    TvukMethodHelper* Caller() const { return FCaller; }

private:
    TvukMethodHelper* FCaller;
};

// --- Results as script values: objects as their handles, records as new wrapper objects
// that the script owns.
Variant vukResult(const TRectF& rect);
Variant vukResult(const TPointF& point);
Variant vukResult(const TVector& vector);
Variant vukResult(const TMatrix& matrix);
inline Variant vukResult(const Variant& value) {
    return value;
}
inline Variant vukResult(const QString& value) {
    return Variant(value);
}
inline Variant vukResult(bool value) {
    return Variant(value);
}
inline Variant vukResult(float value) {
    return Variant(static_cast<double>(value));
}
inline Variant vukResult(double value) {
    return Variant(value);
}
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T> Variant vukResult(T value) {
    if constexpr (sizeof(T) > 4)
        return Variant(static_cast<long long>(value));
    else
        return Variant(static_cast<int>(value));
}
template <typename T>
requires std::is_base_of_v<TObject, T> Variant vukResult(T* object) {
    return Variant(HandleOf(object));
}

namespace vukdetail {

// Calls `f` and turns what it returns into a script value (0 for nothing).
template <typename F, typename... Args>
Variant Invoke(F& f, Args&&... args) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
        f(std::forward<Args>(args)...);
        return Variant(0);
    } else {
        return vukResult(f(std::forward<Args>(args)...));
    }
}

template <typename T>
T& Self(TObject* instance) {
    if (!instance) vukNilObjectError();
    return *static_cast<T*>(instance);
}

// Whether an indexed-property call is the write (its name ends in ".SET").
inline bool IsIndexedWrite(const QString& name) {
    return name.size() > 3 && name.at(name.size() - 3) == u'S';
}

} // namespace vukdetail

// Registers host class T (under the script name of its class information) with the name of
// its ancestor, then its members. When the script chain has the class already, AddClass gives
// nil and the members are left as they are: every call does nothing.
template <typename T>
class TvukClassBinder {
public:
    TvukClassBinder(TvukScript* script, const QString& ancestor)
        : FClass(script->AddClass(T::StaticClass(), ancestor)) {}

    TvukClassVariable* Class() const { return FClass; }

    template <typename F>
    TvukClassBinder& Method(const QString& syntax, F f) {
        if (FClass)
            FClass->AddMethod(syntax, [f](TObject* instance, const TClass*, const QString&,
                                          TvukMethodHelper* caller) mutable {
                TvukArgs args(caller);
                return vukdetail::Invoke(f, vukdetail::Self<T>(instance), args);
            });
        return *this;
    }

    // A constructor called on a class name makes an object of the class the script named,
    // which the script then owns; called on an object it leaves the object as it is.
    template <typename F>
    TvukClassBinder& Constructor(const QString& syntax, F f) {
        if (FClass)
            FClass->AddConstructor(syntax, [f](TObject* instance, const TClass*, const QString&,
                                               TvukMethodHelper* caller) mutable {
                const TClass* cls = caller->ConstructClass();
                if (!cls) return Variant(HandleOf(instance));
                TvukArgs args(caller);
                TObject* object = f(cls, args);
                vukAdoptObject(object);
                return Variant(HandleOf(object));
            });
        return *this;
    }

    // Read-only when no setter is given.
    template <typename G, typename S = std::nullptr_t>
    TvukClassBinder& Property(const QString& name, const QString& typ, G get, S set = nullptr) {
        if (!FClass) return *this;
        TvukGetValueEvent getter = [get](TObject* instance, const TClass*, const QString&) mutable {
            return vukdetail::Invoke(get, vukdetail::Self<T>(instance));
        };
        TvukSetValueEvent setter;
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            setter = [set](TObject* instance, const TClass*, const QString&, const Variant& value) mutable {
                set(vukdetail::Self<T>(instance), value);
            };
        FClass->AddProperty(name, typ, getter, setter);
        return *this;
    }

    template <typename G, typename S = std::nullptr_t>
    TvukClassBinder& IndexProperty(const QString& name, const QString& params, const QString& typ, G get,
                                   S set = nullptr) {
        if (FClass)
            FClass->AddIndexProperty(name, params, typ, Indexed(get, set), std::is_same_v<S, std::nullptr_t>);
        return *this;
    }
    template <typename G, typename S = std::nullptr_t>
    TvukClassBinder& DefaultProperty(const QString& name, const QString& params, const QString& typ, G get,
                                     S set = nullptr) {
        if (FClass)
            FClass->AddDefaultProperty(name, params, typ, Indexed(get, set),
                                       std::is_same_v<S, std::nullptr_t>);
        return *this;
    }

    TvukClassBinder& Event(const QString& name, TvukEventClass adapter) {
        if (FClass) FClass->AddEvent(name, adapter);
        return *this;
    }

private:
    template <typename G, typename S>
    static TvukCallMethodNewEvent Indexed(G get, S set) {
        return [get, set](TObject* instance, const TClass*, const QString& name,
                          TvukMethodHelper* caller) mutable {
            TvukArgs args(caller);
            T& self = vukdetail::Self<T>(instance);
            (void)set; // read-only properties have no setter to call
            if constexpr (!std::is_same_v<S, std::nullptr_t>) {
                if (vukdetail::IsIndexedWrite(name)) {
                    set(self, args, caller->GetVParam(caller->ParamCount()));
                    return Variant(0);
                }
            }
            return vukdetail::Invoke(get, self, args);
        };
    }

    TvukClassVariable* FClass;
};

// A script-level routine of a binding module.
template <typename F>
void vukAddRoutine(TvukScript* script, const QString& syntax, const QString& category, F f) {
    script->AddMethod(
        syntax,
        [f](TObject*, const TClass*, const QString&, TvukMethodHelper* caller) mutable {
            TvukArgs args(caller);
            return vukdetail::Invoke(f, args);
        },
        category);
}

// An ordinal as a value of enumeration E (0 to `last`); vukRangeError outside.
template <typename E>
E vukEnumValue(const Variant& value, E last) {
    const int ordinal = value.AsInteger();
    if (ordinal < 0 || ordinal > static_cast<int>(last)) vukRangeError();
    return static_cast<E>(ordinal);
}

// Enumerations of binding modules: values 0, 1, 2 ... (or set bits 1, 2, 4 ... with `asSet`).
// A value name that already names a value of another enumeration keeps that meaning, so that
// a later module cannot change what an assignment a script makes with it means.
void vukAddEnum(TvukScript* script, const QString& typ, const QString& names, bool asSet = false);
// One more value of an enumeration, with a value of its own (by the same rule).
void vukAddEnumValue(TvukScript* script, const QString& typ, const QString& name, int value);
// Integer constants, each with its value.
void vukAddIntConsts(TvukScript* script, std::initializer_list<std::pair<const char*, int>> constants);
