#pragma once
// Published properties: their type information, their declaration next to a class, and typed
// reads and writes by property.
//
// Declaring a class's table (in the file that defines the class):
//
//     void TShape::DeclareClass(TDeclare& c) {
//         c.Name("TShape");
//         c.Property("Kind", &TShape::Kind, &TShape::SetKind).Default(skRectangle);
//         c.Property("Color", &TShape::FColor, &TShape::SetColor).Type(AlphaColorTypeInfo()).Default(0);
//         c.Property("Caption", &TShape::Caption, &TShape::SetCaption).Stored(&TShape::IsCaptionStored);
//         c.Property("Font", &TShape::Font, &TShape::SetFont);
//         c.Property("OnClick", &TShape::FOnClick, &TShape::SetOnClick);
//     }
//
// A getter is a data member or a member function without arguments; a setter a data member or
// a member function of one argument; no setter makes the property read-only. The property's
// kind and type come from the C++ type of its value (see the list at `TypeInfoOf`); `.Type()`
// names another type of the same kind (TAlphaColor for a 32-bit unsigned, TDateTime for a
// double). Enumerations, sets and events declare their type once, next to themselves:
//
//     enum TShapeKind { skRectangle, skEllipse };
//     template <> const TTypeInfo* TypeInfoOf<TShapeKind>();   // header
//     template <> const TTypeInfo* TypeInfoOf<TShapeKind>() {  // source
//         return EnumTypeInfo<TShapeKind>("TShapeKind", {"skRectangle", "skEllipse"});
//     }
//
// Values cross the typed interface in one form per kind: ordinals (integers, characters,
// enumerations, sets as bit masks) as a signed 32-bit int, 64-bit integers as int64, floats as
// long double, strings as QString, variants as Variant, objects as TObject*, events as TMethod.
#include "platform/Objects.h"
#include "platform/TypeInfoSet.h"
#include "platform/Variant.h"

#include <QByteArray>
#include <QChar>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <typeinfo>

enum TTypeKind : uint8_t {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkInt64,
    tkUString
};
enum TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// The type of a property. One instance per type: compare types by address.
class TTypeInfo {
public:
    // tkInteger, tkChar, tkWChar.
    static TTypeInfo Ordinal(const QString& name, TTypeKind kind, TOrdType ordType);
    // Values 0 .. names.size() - 1.
    static TTypeInfo Enumeration(const QString& name, const QStringList& names);
    // A set of the values of `elementType` (an enumeration of at most 32 values).
    static TTypeInfo Set(const QString& name, const TTypeInfo* elementType);
    static TTypeInfo Float(const QString& name, TFloatType floatType);
    // tkString, tkLString, tkWString, tkUString, tkVariant, tkInt64.
    static TTypeInfo Plain(const QString& name, TTypeKind kind);
    static TTypeInfo Class(const TClass* cls);
    static TTypeInfo Method(const QString& name, const std::type_info& signature);

    const QString& Name() const { return FName; }
    TTypeKind Kind() const { return FKind; }
    TOrdType OrdType() const { return FOrdType; }
    TFloatType FloatType() const { return FFloatType; }
    // Enumerations: the value names in ordinal order.
    const QStringList& EnumNames() const { return FNames; }
    int MinValue() const { return 0; }
    int MaxValue() const { return static_cast<int>(FNames.size()) - 1; }
    // Sets: the element enumeration.
    const TTypeInfo* CompType() const { return FCompType; }
    const TClass* ClassType() const { return FClass; }
    const std::type_info* MethodSignature() const { return FSignature; }

private:
    TTypeInfo(const QString& name, TTypeKind kind) : FName(name), FKind(kind) {}

    QString FName;
    TTypeKind FKind;
    TOrdType FOrdType = otSLong;
    TFloatType FFloatType = ftDouble;
    QStringList FNames;
    const TTypeInfo* FCompType = nullptr;
    const TClass* FClass = nullptr;
    const std::type_info* FSignature = nullptr;
};

// The type information of an enumeration or a set type, made once per C++ type.
template <typename E>
const TTypeInfo* EnumTypeInfo(const QString& name, const QStringList& names) {
    static const TTypeInfo info = TTypeInfo::Enumeration(name, names);
    return &info;
}
template <typename E>
const TTypeInfo* SetTypeInfo(const QString& name) {
    static const TTypeInfo info = TTypeInfo::Set(name, TypeInfoOf<E>());
    return &info;
}
template <typename Event>
const TTypeInfo* MethodTypeInfo(const QString& name) {
    static const TTypeInfo info = TTypeInfo::Method(name, typeid(Event));
    return &info;
}

// Types of the built-in C++ value types (`TypeInfoOf<T>()`): bool "Boolean" (enumeration
// False, True), qint8 "ShortInt", quint8 "Byte", qint16 "SmallInt", quint16 "Word", qint32
// "Integer", quint32 "Cardinal", qint64 "Int64", quint64 "UInt64", char "AnsiChar", QChar
// "Char", float "Single", double "Double", long double "Extended", QString "string", QByteArray
// "AnsiString", Variant "Variant", TNotifyEvent "TNotifyEvent". Pointers to classes derived
// from TObject are class properties of that class.
template <>
const TTypeInfo* TypeInfoOf<bool>();
template <>
const TTypeInfo* TypeInfoOf<qint8>();
template <>
const TTypeInfo* TypeInfoOf<quint8>();
template <>
const TTypeInfo* TypeInfoOf<qint16>();
template <>
const TTypeInfo* TypeInfoOf<quint16>();
template <>
const TTypeInfo* TypeInfoOf<qint32>();
template <>
const TTypeInfo* TypeInfoOf<quint32>();
template <>
const TTypeInfo* TypeInfoOf<qint64>();
template <>
const TTypeInfo* TypeInfoOf<quint64>();
template <>
const TTypeInfo* TypeInfoOf<char>();
template <>
const TTypeInfo* TypeInfoOf<QChar>();
template <>
const TTypeInfo* TypeInfoOf<float>();
template <>
const TTypeInfo* TypeInfoOf<double>();
template <>
const TTypeInfo* TypeInfoOf<long double>();
template <>
const TTypeInfo* TypeInfoOf<QString>();
template <>
const TTypeInfo* TypeInfoOf<QByteArray>();
template <>
const TTypeInfo* TypeInfoOf<Variant>();
template <>
const TTypeInfo* TypeInfoOf<TNotifyEvent>();

// Named types over the same C++ types, for `.Type()`.
const TTypeInfo* DateTimeTypeInfo();      // "TDateTime", double
const TTypeInfo* DateTypeInfo();          // "TDate", double
const TTypeInfo* TimeTypeInfo();          // "TTime", double
const TTypeInfo* CurrencyTypeInfo();      // "Currency", a float of the currency kind
const TTypeInfo* WideStringTypeInfo();    // "WideString", tkWString
const TTypeInfo* AnsiStringTypeInfo();    // "AnsiString", tkLString
const TTypeInfo* ShortStringTypeInfo();   // "ShortString", tkString
const TTypeInfo* WideCharTypeInfo();      // "WideChar", tkWChar
const TTypeInfo* ComponentNameTypeInfo(); // "TComponentName", tkUString

// The value names of enumerations and sets.
// The name of `value`; empty outside the enumeration.
QString GetEnumName(const TTypeInfo* type, int value);
// The ordinal of `name`, case ignored; -1 for a name the enumeration lacks.
int GetEnumValue(const TTypeInfo* type, QStringView name);
// The element names of a set value joined by "," (in ordinal order), in "[" "]" with `brackets`.
QString SetToString(const TTypeInfo* setType, int value, bool brackets = false);
// The reverse; blanks and brackets are allowed. EPropertyConvertError "Invalid property element:
// %s" for a name the element type lacks.
int StringToSet(const TTypeInfo* setType, QStringView text);

namespace TypeInfoDetail {

// How a property's value crosses the typed interface.
enum class Category : uint8_t { Ordinal, Int64, Float, String, Variant, Class, Method };
Category CategoryOf(TTypeKind kind);

class Accessor {
public:
    virtual ~Accessor() = default;
};
template <typename V>
class TypedAccessor : public Accessor {
public:
    virtual V Get(TObject* instance) const = 0;
    virtual void Set(TObject* instance, const V& value) const = 0;
};

class StoredCondition {
public:
    virtual ~StoredCondition() = default;
    virtual bool Check(TObject* instance) const = 0;
};

} // namespace TypeInfoDetail

class TPropInfo {
public:
    const QString& Name() const { return FName; }
    TTypeKind Kind() const { return FKind; }
    const TTypeInfo* PropType() const { return FType ? FType : FTypeFunction(); }
    // The class whose table declares the property.
    const TClass* DeclaringClass() const { return FClass; }
    // The position in the property list of the declaring class (and of its descendants).
    int Index() const { return FIndex; }
    bool IsWritable() const { return FWritable; }
    // The declared default of an ordinal or 64-bit integer property.
    bool HasDefault() const { return FDefault.has_value(); }
    qint64 Default() const { return FDefault.value_or(0); }
    // The stored condition for `instance` (true when none was declared).
    bool IsStored(TObject* instance) const;

    TypeInfoDetail::Category Category() const { return FCategory; }
    const TypeInfoDetail::Accessor& Access() const { return *FAccessor; }

private:
    friend class TClassBuilder;
    TPropInfo() = default;

    QString FName;
    TTypeKind FKind = tkUnknown;
    TypeInfoDetail::Category FCategory = TypeInfoDetail::Category::Ordinal;
    const TTypeInfo* FType = nullptr;
    const TTypeInfo* (*FTypeFunction)() = nullptr; // class types, resolved on use
    const TClass* FClass = nullptr;
    int FIndex = 0;
    bool FWritable = false;
    std::optional<qint64> FDefault;
    std::optional<bool> FStoredConstant;
    std::unique_ptr<const TypeInfoDetail::StoredCondition> FStored;
    std::unique_ptr<const TypeInfoDetail::Accessor> FAccessor;
};

// Lookup by name, case ignored; nullptr when there is none.
const TPropInfo* GetPropInfo(const TClass* cls, QStringView name);
const TPropInfo* GetPropInfo(const TObject* instance, QStringView name);
// As GetPropInfo, raising EPropertyError "Property %s does not exist" for an unknown name.
const TPropInfo* FindPropInfo(const TObject* instance, QStringView name);
bool IsPublishedProp(const TObject* instance, QStringView name);
bool IsStoredProp(TObject* instance, const TPropInfo* prop);

// Typed reads and writes. The instance must be of the property's class (else EInvalidCast
// "Invalid class typecast"), the property of a matching kind (else EPropertyError "Invalid
// property type: %s") and, for writes, writable (else EPropertyError "Property is read-only").
// Ordinal reads and writes also serve 64-bit integer properties (truncated to 32 bits) and
// 64-bit ones also serve the other ordinals. An enumeration or set refuses a value outside its
// range with ERangeError "Range check error".
int GetOrdProp(TObject* instance, const TPropInfo* prop);
void SetOrdProp(TObject* instance, const TPropInfo* prop, int value);
qint64 GetInt64Prop(TObject* instance, const TPropInfo* prop);
void SetInt64Prop(TObject* instance, const TPropInfo* prop, qint64 value);
long double GetFloatProp(TObject* instance, const TPropInfo* prop);
void SetFloatProp(TObject* instance, const TPropInfo* prop, long double value);
QString GetStrProp(TObject* instance, const TPropInfo* prop);
void SetStrProp(TObject* instance, const TPropInfo* prop, const QString& value);
Variant GetVariantProp(TObject* instance, const TPropInfo* prop);
void SetVariantProp(TObject* instance, const TPropInfo* prop, const Variant& value);
TObject* GetObjectProp(TObject* instance, const TPropInfo* prop);
// Leaves the property unchanged and returns false when `value` is not nil and not of the
// property's class.
bool SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value);
TMethod GetMethodProp(TObject* instance, const TPropInfo* prop);
// EInvalidCast when `value` is assigned and made for another event signature.
void SetMethodProp(TObject* instance, const TPropInfo* prop, const TMethod& value);
// Enumeration and set properties by value names. EPropertyConvertError "Invalid enumeration
// value: %s" for an unknown name.
QString GetEnumProp(TObject* instance, const TPropInfo* prop);
void SetEnumProp(TObject* instance, const TPropInfo* prop, QStringView name);
QString GetSetProp(TObject* instance, const TPropInfo* prop, bool brackets = false);
void SetSetProp(TObject* instance, const TPropInfo* prop, QStringView text);

// The same by property name (EPropertyError "Property %s does not exist" for an unknown one).
int GetOrdProp(TObject* instance, QStringView name);
void SetOrdProp(TObject* instance, QStringView name, int value);
qint64 GetInt64Prop(TObject* instance, QStringView name);
void SetInt64Prop(TObject* instance, QStringView name, qint64 value);
long double GetFloatProp(TObject* instance, QStringView name);
void SetFloatProp(TObject* instance, QStringView name, long double value);
QString GetStrProp(TObject* instance, QStringView name);
void SetStrProp(TObject* instance, QStringView name, const QString& value);
Variant GetVariantProp(TObject* instance, QStringView name);
void SetVariantProp(TObject* instance, QStringView name, const Variant& value);
TObject* GetObjectProp(TObject* instance, QStringView name);
bool SetObjectProp(TObject* instance, QStringView name, TObject* value);
TMethod GetMethodProp(TObject* instance, QStringView name);
void SetMethodProp(TObject* instance, QStringView name, const TMethod& value);
QString GetEnumProp(TObject* instance, QStringView name);
void SetEnumProp(TObject* instance, QStringView name, QStringView value);

#include "platform/TypeInfoDeclare.h"
