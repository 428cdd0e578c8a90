// Typed reads and writes of published properties.
#include "platform/Exceptions.h"
#include "platform/TypeInfo.h"

using TypeInfoDetail::Category;
using TypeInfoDetail::TypedAccessor;

namespace {

// A null property or null instance also fails here. Read, Write and the public reads and writes
// call this before using the property's accessor.
void CheckInstance(TObject* instance, const TPropInfo* prop) {
    // The accessors cast the instance to the declaring class: anything else must not reach them.
    if (!prop || !instance || !instance->InheritsFrom(prop->DeclaringClass()))
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

// The message names the property's type, not the property. For a class property this calls its
// type function. Being noreturn lets the switch defaults below end without a return.
[[noreturn]] void KindError(const TPropInfo* prop) {
    throw EPropertyError(QStringLiteral("Invalid property type: %1").arg(prop->PropType()->Name()));
}

void CheckWritable(const TPropInfo* prop) {
    if (!prop->IsWritable()) throw EPropertyError(QStringLiteral("Property is read-only"));
}

template <typename V>
const TypedAccessor<V>& Access(const TPropInfo* prop) {
    // An unchecked downcast, so V must match the accessor built for the category. The forms are
    // Ordinal int, Int64 qint64, Float long double, String QString, Variant Variant, Class
    // TObject* and Method TMethod; callers check the category first.
    return static_cast<const TypedAccessor<V>&>(prop->Access());
}

// A read or write of one kind.
template <typename V>
V Read(TObject* instance, const TPropInfo* prop, Category category) {
    // The instance check comes first, so a null property throws EInvalidCast before KindError
    // dereferences it.
    CheckInstance(instance, prop);
    if (prop->Category() != category) KindError(prop);
    return Access<V>(prop).Get(instance);
}

template <typename V>
void Write(TObject* instance, const TPropInfo* prop, Category category, const V& value) {
    CheckInstance(instance, prop);
    if (prop->Category() != category) KindError(prop);
    // Writability is checked after the kind, so a read-only property of the wrong kind reports the
    // kind error.
    CheckWritable(prop);
    Access<V>(prop).Set(instance, value);
}

// An enumeration or a set holds only the values of its type.
void CheckOrdinalRange(const TPropInfo* prop, int value) {
    const TTypeInfo* type = prop->PropType();
    bool inRange = true;
    if (type->Kind() == tkEnumeration) {
        // With 3 names, only values 0..2 pass.
        inRange = value >= type->MinValue() && value <= type->MaxValue();
    } else if (type->Kind() == tkSet) {
        const qsizetype count = type->CompType()->EnumNames().size();
        // Shifting out the valid bits must leave zero. With 5 elements, 0x1F passes and 0x20
        // fails. At 32 elements every mask fits, and the shift would be undefined, so it is
        // skipped. Integers and characters get no range check.
        inRange = count >= 32 || (static_cast<uint32_t>(value) >> count) == 0;
    }
    if (!inRange) throw ERangeError(QStringLiteral("Range check error"));
}

const TTypeInfo* CheckedType(const TPropInfo* prop, TTypeKind kind) {
    const TTypeInfo* type = prop->PropType();
    // Requires the exact kind, because the Ordinal category also covers integers and characters.
    if (type->Kind() != kind) KindError(prop);
    return type;
}

} // namespace

bool TPropInfo::IsStored(TObject* instance) const {
    // A constant wins, and no condition means stored. The instance is checked only when the
    // condition will actually run on it.
    if (FStoredConstant) return *FStoredConstant;
    if (!FStored) return true;
    CheckInstance(instance, this);
    return FStored->Check(instance);
}

const TPropInfo* GetPropInfo(const TClass* cls, QStringView name) {
    // A null class gives nullptr; otherwise the class's own lookup decides.
    return cls ? cls->FindProperty(name) : nullptr;
}

const TPropInfo* GetPropInfo(const TObject* instance, QStringView name) {
    return instance ? instance->ClassType()->FindProperty(name) : nullptr;
}

const TPropInfo* FindPropInfo(const TObject* instance, QStringView name) {
    const TPropInfo* prop = GetPropInfo(instance, name);
    // A null instance also ends here, because GetPropInfo returns nullptr for it.
    if (!prop) throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(name));
    return prop;
}

bool IsPublishedProp(const TObject* instance, QStringView name) {
    return GetPropInfo(instance, name) != nullptr;
}

bool IsStoredProp(TObject* instance, const TPropInfo* prop) {
    // The instance is checked even when a constant would answer.
    CheckInstance(instance, prop);
    return prop->IsStored(instance);
}

// Ordinal and 64-bit integer properties serve each other's reads and writes.
int GetOrdProp(TObject* instance, const TPropInfo* prop) {
    CheckInstance(instance, prop);
    switch (prop->Category()) {
    case Category::Ordinal:
        return Access<int>(prop).Get(instance);
    case Category::Int64:
        // Narrowing drops the high 32 bits, so 4294967301 (2^32 + 5) reads as 5.
        return static_cast<int>(Access<qint64>(prop).Get(instance));
    default:
        KindError(prop);
    }
}

void SetOrdProp(TObject* instance, const TPropInfo* prop, int value) {
    CheckInstance(instance, prop);
    // Writability is checked before the category, and only ordinals get the range check. An Int64
    // property takes the int widened with its sign kept.
    CheckWritable(prop);
    switch (prop->Category()) {
    case Category::Ordinal:
        CheckOrdinalRange(prop, value);
        return Access<int>(prop).Set(instance, value);
    case Category::Int64:
        return Access<qint64>(prop).Set(instance, value);
    default:
        KindError(prop);
    }
}

qint64 GetInt64Prop(TObject* instance, const TPropInfo* prop) {
    CheckInstance(instance, prop);
    switch (prop->Category()) {
    case Category::Ordinal:
        // The int is widened with its sign kept, so -1 reads as -1.
        return Access<int>(prop).Get(instance);
    case Category::Int64:
        return Access<qint64>(prop).Get(instance);
    default:
        KindError(prop);
    }
}

void SetInt64Prop(TObject* instance, const TPropInfo* prop, qint64 value) {
    CheckInstance(instance, prop);
    // An ordinal target is narrowed first and goes through SetOrdProp, so it gets the range check
    // on the narrowed value. For example, 4294967298 becomes 2.
    if (prop->Category() == Category::Ordinal) return SetOrdProp(instance, prop, static_cast<int>(value));
    Write<qint64>(instance, prop, Category::Int64, value);
}

long double GetFloatProp(TObject* instance, const TPropInfo* prop) {
    return Read<long double>(instance, prop, Category::Float);
}

void SetFloatProp(TObject* instance, const TPropInfo* prop, long double value) {
    Write<long double>(instance, prop, Category::Float, value);
}

QString GetStrProp(TObject* instance, const TPropInfo* prop) {
    return Read<QString>(instance, prop, Category::String);
}

void SetStrProp(TObject* instance, const TPropInfo* prop, const QString& value) {
    Write<QString>(instance, prop, Category::String, value);
}

Variant GetVariantProp(TObject* instance, const TPropInfo* prop) {
    return Read<Variant>(instance, prop, Category::Variant);
}

void SetVariantProp(TObject* instance, const TPropInfo* prop, const Variant& value) {
    Write<Variant>(instance, prop, Category::Variant, value);
}

TObject* GetObjectProp(TObject* instance, const TPropInfo* prop) {
    return Read<TObject*>(instance, prop, Category::Class);
}

bool SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value) {
    CheckInstance(instance, prop);
    if (prop->Category() != Category::Class) KindError(prop);
    // A null value is allowed. A value of another class returns false before any write or
    // writability check; Write then repeats the instance and kind checks.
    if (value && !value->InheritsFrom(prop->PropType()->ClassType())) return false;
    Write<TObject*>(instance, prop, Category::Class, value);
    return true;
}

TMethod GetMethodProp(TObject* instance, const TPropInfo* prop) {
    return Read<TMethod>(instance, prop, Category::Method);
}

void SetMethodProp(TObject* instance, const TPropInfo* prop, const TMethod& value) {
    Write<TMethod>(instance, prop, Category::Method, value);
}

QString GetEnumProp(TObject* instance, const TPropInfo* prop) {
    CheckInstance(instance, prop);
    // A set or integer property throws the kind error here. A stored value outside the enumeration
    // reads as an empty string.
    return GetEnumName(CheckedType(prop, tkEnumeration), GetOrdProp(instance, prop));
}

void SetEnumProp(TObject* instance, const TPropInfo* prop, QStringView name) {
    CheckInstance(instance, prop);
    const int value = GetEnumValue(CheckedType(prop, tkEnumeration), name);
    // An unknown name throws before the write. SetOrdProp still checks writability and range.
    if (value < 0) throw EPropertyConvertError(QStringLiteral("Invalid enumeration value: %1").arg(name));
    SetOrdProp(instance, prop, value);
}

QString GetSetProp(TObject* instance, const TPropInfo* prop, bool brackets) {
    CheckInstance(instance, prop);
    return SetToString(CheckedType(prop, tkSet), GetOrdProp(instance, prop), brackets);
}

void SetSetProp(TObject* instance, const TPropInfo* prop, QStringView text) {
    CheckInstance(instance, prop);
    // StringToSet may throw EPropertyConvertError before the property's writability has been
    // checked.
    SetOrdProp(instance, prop, StringToSet(CheckedType(prop, tkSet), text));
}

// By name ---------------------------------------------------------------------------------------

int GetOrdProp(TObject* instance, QStringView name) {
    // FindPropInfo throws EPropertyError for an unknown name or a null instance before the typed
    // function runs. Each by-name function below works the same way.
    return GetOrdProp(instance, FindPropInfo(instance, name));
}
void SetOrdProp(TObject* instance, QStringView name, int value) {
    SetOrdProp(instance, FindPropInfo(instance, name), value);
}
qint64 GetInt64Prop(TObject* instance, QStringView name) {
    return GetInt64Prop(instance, FindPropInfo(instance, name));
}
void SetInt64Prop(TObject* instance, QStringView name, qint64 value) {
    SetInt64Prop(instance, FindPropInfo(instance, name), value);
}
long double GetFloatProp(TObject* instance, QStringView name) {
    return GetFloatProp(instance, FindPropInfo(instance, name));
}
void SetFloatProp(TObject* instance, QStringView name, long double value) {
    SetFloatProp(instance, FindPropInfo(instance, name), value);
}
QString GetStrProp(TObject* instance, QStringView name) {
    return GetStrProp(instance, FindPropInfo(instance, name));
}
void SetStrProp(TObject* instance, QStringView name, const QString& value) {
    SetStrProp(instance, FindPropInfo(instance, name), value);
}
Variant GetVariantProp(TObject* instance, QStringView name) {
    return GetVariantProp(instance, FindPropInfo(instance, name));
}
void SetVariantProp(TObject* instance, QStringView name, const Variant& value) {
    SetVariantProp(instance, FindPropInfo(instance, name), value);
}
TObject* GetObjectProp(TObject* instance, QStringView name) {
    return GetObjectProp(instance, FindPropInfo(instance, name));
}
bool SetObjectProp(TObject* instance, QStringView name, TObject* value) {
    return SetObjectProp(instance, FindPropInfo(instance, name), value);
}
TMethod GetMethodProp(TObject* instance, QStringView name) {
    return GetMethodProp(instance, FindPropInfo(instance, name));
}
void SetMethodProp(TObject* instance, QStringView name, const TMethod& value) {
    SetMethodProp(instance, FindPropInfo(instance, name), value);
}
QString GetEnumProp(TObject* instance, QStringView name) {
    return GetEnumProp(instance, FindPropInfo(instance, name));
}
void SetEnumProp(TObject* instance, QStringView name, QStringView value) {
    SetEnumProp(instance, FindPropInfo(instance, name), value);
}
