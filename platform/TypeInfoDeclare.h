#pragma once
// The machinery behind `TClassDeclaration::Property` (included by platform/TypeInfo.h): how a
// C++ value type maps onto a property kind, and the typed accessors made from member pointers.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

namespace TypeInfoDetail {

// Traits<T>: the property kind of the C++ type T and its conversion to and from the form in
// which values cross the typed interface. Unsupported types fail here at compile time.
template <typename T, typename = void>
struct Traits;

template <typename T, typename V, Category C>
struct CastTraits {
    using Canonical = V;
    static constexpr Category category = C;
    static V ToCanonical(const T& value) { return static_cast<V>(value); }
    static T FromCanonical(const V& value) { return static_cast<T>(value); }
};

template <>
struct Traits<bool> : CastTraits<bool, int, Category::Ordinal> {
    static bool FromCanonical(int value) { return value != 0; }
};
template <typename T>
struct Traits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 4>>
    : CastTraits<T, int, Category::Ordinal> {};
template <typename T>
struct Traits<T, std::enable_if_t<std::is_integral_v<T> && sizeof(T) == 8>>
    : CastTraits<T, qint64, Category::Int64> {};
template <typename T>
struct Traits<T, std::enable_if_t<std::is_enum_v<T>>> : CastTraits<T, int, Category::Ordinal> {};
[[noreturn]] void RaiseFloatOverflow();
template <typename T>
struct Traits<T, std::enable_if_t<std::is_floating_point_v<T>>>
    : CastTraits<T, long double, Category::Float> {
    // A value the property's float type cannot hold raises EOverflow, as the FPU would.
    static T FromCanonical(long double value) {
        if constexpr (sizeof(T) < sizeof(long double))
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<T>::max())
                RaiseFloatOverflow();
        return static_cast<T>(value);
    }
};
template <>
struct Traits<QChar> {
    using Canonical = int;
    static constexpr Category category = Category::Ordinal;
    static int ToCanonical(QChar value) { return value.unicode(); }
    static QChar FromCanonical(int value) { return QChar(static_cast<char16_t>(value)); }
};
template <typename E>
struct Traits<TSet<E>> {
    using Canonical = int;
    static constexpr Category category = Category::Ordinal;
    static int ToCanonical(TSet<E> value) { return static_cast<int>(value.Bits()); }
    static TSet<E> FromCanonical(int value) { return TSet<E>::FromBits(static_cast<uint32_t>(value)); }
};
template <>
struct Traits<QString> : CastTraits<QString, QString, Category::String> {};
template <>
struct Traits<Variant> : CastTraits<Variant, Variant, Category::Variant> {};
template <>
struct Traits<QByteArray> { // 8-bit strings hold UTF-8, the system's 8-bit code page here
    using Canonical = QString;
    static constexpr Category category = Category::String;
    static QString ToCanonical(const QByteArray& value) { return QString::fromUtf8(value); }
    static QByteArray FromCanonical(const QString& value) { return value.toUtf8(); }
};
template <typename T>
struct Traits<T*, std::enable_if_t<std::is_base_of_v<TObject, T>>> {
    using Canonical = TObject*;
    static constexpr Category category = Category::Class;
    static TObject* ToCanonical(T* value) { return value; }
    // Only reached after SetObjectProp checked the class.
    static T* FromCanonical(TObject* value) { return static_cast<T*>(value); }
};
template <typename... Args>
struct Traits<TEvent<Args...>> {
    using Canonical = TMethod;
    static constexpr Category category = Category::Method;
    static TMethod ToCanonical(const TEvent<Args...>& value) { return value; }
    static TEvent<Args...> FromCanonical(const TMethod& value) { return TEvent<Args...>(value); }
};

// The type information of T; class types are looked up on use (see TPropInfo::PropType), so
// that two classes may have properties of each other's class.
template <typename T>
const TTypeInfo* ClassTypeInfoOf() {
    return std::remove_pointer_t<T>::StaticClass()->TypeInfo();
}
template <typename T>
constexpr auto TypeFunctionOf() {
    if constexpr (Traits<T>::category == Category::Class)
        return &ClassTypeInfoOf<T>;
    else
        return &TypeInfoOf<T>;
}

// Getters: a data member or a member function without arguments (any qualifiers).
template <typename G>
struct Getter;
template <typename C, typename M>
struct Getter<M C::*> {
    using Class = C;
    using Value = std::remove_cvref_t<std::invoke_result_t<M C::*, C*>>;
    M C::*member;
    Value operator()(C* instance) const { return std::invoke(member, instance); }
};

// Setters: none (nullptr), a data member or a member function of one argument.
template <typename T, typename S>
struct Setter;
template <typename T>
struct Setter<T, std::nullptr_t> {
    using Class = void;
    static constexpr bool writable = false;
    std::nullptr_t none;
    template <typename C>
    void operator()(C*, const T&) const {}
};
template <typename T, typename C, typename M>
struct Setter<T, M C::*> {
    static_assert(std::is_member_function_pointer_v<M C::*> ? std::is_invocable_v<M C::*, C*, T>
                                                            : std::is_same_v<M, T>,
                  "a setter must take the property's type");
    using Class = C;
    static constexpr bool writable = true;
    M C::*member;
    void operator()(C* instance, T value) const {
        if constexpr (std::is_member_function_pointer_v<M C::*>)
            std::invoke(member, instance, std::move(value));
        else
            instance->*member = std::move(value);
    }
};

// The more derived of a getter's and a setter's class.
template <typename G, typename S>
using AccessClass = std::conditional_t<std::is_void_v<S> || std::is_base_of_v<S, G>, G, S>;

template <typename C, typename T, typename G, typename S>
class MemberAccessor final : public TypedAccessor<typename Traits<T>::Canonical> {
    using V = typename Traits<T>::Canonical;

public:
    MemberAccessor(G getter, S setter) : FGet(std::move(getter)), FSet(std::move(setter)) {}
    V Get(TObject* instance) const override {
        return Traits<T>::ToCanonical(FGet(static_cast<C*>(instance)));
    }
    void Set(TObject* instance, const V& value) const override {
        FSet(static_cast<C*>(instance), Traits<T>::FromCanonical(value));
    }

private:
    G FGet;
    S FSet;
};

template <typename C>
class MemberStored final : public StoredCondition {
public:
    explicit MemberStored(bool (C::*condition)() const) : FCondition(condition) {}
    bool Check(TObject* instance) const override { return (static_cast<C*>(instance)->*FCondition)(); }

private:
    bool (C::*FCondition)() const;
};

} // namespace TypeInfoDetail

// Builds the information of one class; used by TClass::Declare and TClassDeclaration.
class TClassBuilder {
public:
    explicit TClassBuilder(TClass& cls) : FClass(cls) {}
    void SetName(const QString& name);
    TPropInfo& AddProperty(const QString& name, TypeInfoDetail::Category category,
                           const TTypeInfo* (*typeFunction)(),
                           std::unique_ptr<const TypeInfoDetail::Accessor> accessor, bool writable);
    void SetType(TPropInfo& prop, const TTypeInfo* type);
    void SetDefault(TPropInfo& prop, qint64 value);
    void SetStored(TPropInfo& prop, bool stored);
    void SetStored(TPropInfo& prop, std::unique_ptr<const TypeInfoDetail::StoredCondition> condition);

private:
    TClass& FClass;
};

// The fluent part of one property declaration.
template <typename Self, typename T>
class TPropertyDeclaration {
    using Traits = TypeInfoDetail::Traits<T>;

public:
    TPropertyDeclaration(TClassBuilder& builder, TPropInfo& prop) : FBuilder(builder), FProp(prop) {}

    // Another type of the same kind (TAlphaColor over quint32, TDateTime over double).
    TPropertyDeclaration& Type(const TTypeInfo* type) {
        FBuilder.SetType(FProp, type);
        return *this;
    }
    // The declared default; ordinal and 64-bit integer properties only.
    TPropertyDeclaration& Default(const T& value) {
        static_assert(Traits::category == TypeInfoDetail::Category::Ordinal ||
                          Traits::category == TypeInfoDetail::Category::Int64,
                      "only ordinal and 64-bit integer properties declare a default");
        FBuilder.SetDefault(FProp, Traits::ToCanonical(value));
        return *this;
    }
    TPropertyDeclaration& Stored(bool stored) {
        FBuilder.SetStored(FProp, stored);
        return *this;
    }
    template <typename C>
    TPropertyDeclaration& Stored(bool (C::*condition)() const) {
        static_assert(std::is_base_of_v<C, Self>, "the stored condition must be a member of the class");
        FBuilder.SetStored(FProp, std::make_unique<TypeInfoDetail::MemberStored<Self>>(condition));
        return *this;
    }

private:
    TClassBuilder& FBuilder;
    TPropInfo& FProp;
};

template <typename Self>
TClassDeclaration<Self>& TClassDeclaration<Self>::Name(const QString& name) {
    FBuilder.SetName(name);
    return *this;
}

template <typename Self>
template <typename GetterType, typename SetterType>
auto TClassDeclaration<Self>::Property(const QString& name, GetterType getter, SetterType setter) {
    using namespace TypeInfoDetail;
    using G = Getter<GetterType>;
    using T = typename G::Value;
    using S = Setter<T, SetterType>;
    using C = AccessClass<typename G::Class, typename S::Class>;
    static_assert(std::is_base_of_v<typename G::Class, Self>, "the getter must be a member of the class");
    static_assert(std::is_void_v<typename S::Class> || std::is_base_of_v<typename S::Class, Self>,
                  "the setter must be a member of the class");
    static_assert(std::is_base_of_v<TObject, C>, "properties belong to classes derived from TObject");
    auto accessor = std::make_unique<const MemberAccessor<C, T, G, S>>(G{getter}, S{setter});
    TPropInfo& prop = FBuilder.AddProperty(name, Traits<T>::category, TypeFunctionOf<T>(),
                                           std::move(accessor), S::writable);
    return TPropertyDeclaration<Self, T>(FBuilder, prop);
}
