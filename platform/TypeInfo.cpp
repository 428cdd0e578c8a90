/*
 * Builds the type descriptors that published properties point to, converts enumeration and set
 * values to and from their names, and fills a class's property table. The factory functions return
 * a TTypeInfo by value. Each TypeInfoOf specialization and each named-type function keeps one
 * function-local static and returns its address, so types can be compared by pointer.
 * TClassBuilder adds each declared TPropInfo to the class it builds and returns it, so the caller
 * can then set its type, default and stored rule. A property redeclared by a descendant keeps the
 * ancestor's index because it takes over that slot in the property list.
 */
#include "platform/TypeInfo.h"

#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"

#include <algorithm>

using TypeInfoDetail::Category;

// Type information ------------------------------------------------------------------------------

TTypeInfo TTypeInfo::Ordinal(const QString& name, TTypeKind kind, TOrdType ordType) {
    TTypeInfo info(name, kind);
    info.FOrdType = ordType;
    return info;
}

TTypeInfo TTypeInfo::Enumeration(const QString& name, const QStringList& names) {
    TTypeInfo info(name, tkEnumeration);
    info.FNames = names;
    // One byte holds ordinals 0..255, so up to 256 names fit. For example, 3 names give otUByte
    // and 300 names give otUWord. An empty list also gives otUByte.
    info.FOrdType = names.size() <= 256 ? otUByte : otUWord;
    return info;
}

TTypeInfo TTypeInfo::Set(const QString& name, const TTypeInfo* elementType) {
    // A set value is a 32-bit mask with one bit per element ordinal, so the element type must be
    // an enumeration of at most 32 names. A null element type or a 33-name enumeration throws
    // EInvalidOperation.
    if (!elementType || elementType->Kind() != tkEnumeration || elementType->EnumNames().size() > 32)
        throw EInvalidOperation(
            QStringLiteral("The set %1 needs an enumeration of at most 32 values").arg(name));
    TTypeInfo info(name, tkSet);
    info.FCompType = elementType;
    info.FOrdType = otULong;
    return info;
}

TTypeInfo TTypeInfo::Float(const QString& name, TFloatType floatType) {
    TTypeInfo info(name, tkFloat);
    info.FFloatType = floatType;
    return info;
}

TTypeInfo TTypeInfo::Plain(const QString& name, TTypeKind kind) {
    return TTypeInfo(name, kind);
}

TTypeInfo TTypeInfo::Class(const TClass* cls) {
    // The type takes its name from the class, so it has no separate name argument.
    TTypeInfo info(cls->ClassName(), tkClass);
    info.FClass = cls;
    return info;
}

TTypeInfo TTypeInfo::Method(const QString& name, const std::type_info& signature) {
    TTypeInfo info(name, tkMethod);
    // The address stays valid because the object that typeid refers to has static storage
    // duration.
    info.FSignature = &signature;
    return info;
}

template <>
const TTypeInfo* TypeInfoOf<bool>() {
    // Boolean is an ordinary enumeration, so False is ordinal 0 and True is ordinal 1, and
    // GetEnumName and StringToSet work on it.
    return EnumTypeInfo<bool>("Boolean", {"False", "True"});
}
template <>
const TTypeInfo* TypeInfoOf<qint8>() {
    // The static is built on the first call and returned on every later call. That gives one
    // instance per C++ type, which comparing types by address depends on.
    static const TTypeInfo info = TTypeInfo::Ordinal("ShortInt", tkInteger, otSByte);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<quint8>() {
    static const TTypeInfo info = TTypeInfo::Ordinal("Byte", tkInteger, otUByte);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<qint16>() {
    static const TTypeInfo info = TTypeInfo::Ordinal("SmallInt", tkInteger, otSWord);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<quint16>() {
    static const TTypeInfo info = TTypeInfo::Ordinal("Word", tkInteger, otUWord);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<qint32>() {
    static const TTypeInfo info = TTypeInfo::Ordinal("Integer", tkInteger, otSLong);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<quint32>() {
    static const TTypeInfo info = TTypeInfo::Ordinal("Cardinal", tkInteger, otULong);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<char>() {
    static const TTypeInfo info = TTypeInfo::Ordinal("AnsiChar", tkChar, otUByte);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<QChar>() {
    static const TTypeInfo info = TTypeInfo::Ordinal("Char", tkWChar, otUWord);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<qint64>() {
    // Int64 and UInt64 share tkInt64 and differ only in name and address.
    static const TTypeInfo info = TTypeInfo::Plain("Int64", tkInt64);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<quint64>() {
    static const TTypeInfo info = TTypeInfo::Plain("UInt64", tkInt64);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<float>() {
    static const TTypeInfo info = TTypeInfo::Float("Single", ftSingle);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<double>() {
    static const TTypeInfo info = TTypeInfo::Float("Double", ftDouble);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<long double>() {
    static const TTypeInfo info = TTypeInfo::Float("Extended", ftExtended);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<QString>() {
    static const TTypeInfo info = TTypeInfo::Plain("string", tkUString);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<QByteArray>() {
    // QByteArray returns the same object as AnsiStringTypeInfo, so the two compare equal by
    // address.
    return AnsiStringTypeInfo();
}
template <>
const TTypeInfo* TypeInfoOf<Variant>() {
    static const TTypeInfo info = TTypeInfo::Plain("Variant", tkVariant);
    return &info;
}
template <>
const TTypeInfo* TypeInfoOf<TNotifyEvent>() {
    // Records typeid(TNotifyEvent) as the signature, which event writes are checked against.
    return MethodTypeInfo<TNotifyEvent>("TNotifyEvent");
}

const TTypeInfo* DateTimeTypeInfo() {
    // TDateTime, TDate and TTime have the same float type as Double but are separate instances, so
    // `.Type()` can tell them apart by address.
    static const TTypeInfo info = TTypeInfo::Float("TDateTime", ftDouble);
    return &info;
}
const TTypeInfo* DateTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Float("TDate", ftDouble);
    return &info;
}
const TTypeInfo* TimeTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Float("TTime", ftDouble);
    return &info;
}
const TTypeInfo* CurrencyTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Float("Currency", ftCurr);
    return &info;
}
const TTypeInfo* WideStringTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain("WideString", tkWString);
    return &info;
}
const TTypeInfo* AnsiStringTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain("AnsiString", tkLString);
    return &info;
}
const TTypeInfo* ShortStringTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain("ShortString", tkString);
    return &info;
}
const TTypeInfo* WideCharTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Ordinal("WideChar", tkWChar, otUWord);
    return &info;
}
const TTypeInfo* ComponentNameTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain("TComponentName", tkUString);
    return &info;
}

// Value names -----------------------------------------------------------------------------------

QString GetEnumName(const TTypeInfo* type, int value) {
    // A type that is not an enumeration gives its value as decimal text, so 7 becomes "7".
    if (type->Kind() != tkEnumeration) return QString::number(value);
    // Out-of-range values give an empty string instead of indexing. With 3 names, value 3 gives
    // "". An empty enumeration has MaxValue -1, so every value gives "".
    return value >= type->MinValue() && value <= type->MaxValue() ? type->EnumNames()[value] : QString();
}

int GetEnumValue(const TTypeInfo* type, QStringView name) {
    const QStringList& names = type->EnumNames();
    // A linear search with case ignored. If two names match, the lower ordinal is returned.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (SameName(names[i], name)) return static_cast<int>(i);
    return -1;
}

QString SetToString(const TTypeInfo* setType, int value, bool brackets) {
    const QStringList& names = setType->CompType()->EnumNames();
    QStringList members;
    // Bit i stands for names[i]. With names {a, b, c}, value 5 (binary 101) gives "a,c", or
    // "[a,c]" with brackets. Bits above the last name are ignored, and 0 gives "" or "[]".
    for (qsizetype i = 0; i < names.size(); ++i)
        if (static_cast<uint32_t>(value) & (uint32_t{1} << i)) members.append(names[i]);
    const QString text = members.join(u',');
    return brackets ? u'[' + text + u']' : text;
}

int StringToSet(const TTypeInfo* setType, QStringView text) {
    // Strips at most one leading "[" and one trailing "]" after trimming. For example, " [a, c] "
    // yields elements "a" and "c".
    text = text.trimmed();
    if (text.startsWith(u'[')) text = text.mid(1);
    if (text.endsWith(u']')) text.chop(1);
    uint32_t bits = 0;
    for (QStringView element : text.split(u',')) {
        element = element.trimmed();
        // Empty elements are skipped, so "", "[]" and "a,,c" parse without error. A repeated name
        // just sets the same bit again.
        if (element.isEmpty()) continue;
        const int ordinal = GetEnumValue(setType->CompType(), element);
        if (ordinal < 0)
            throw EPropertyConvertError(QStringLiteral("Invalid property element: %1").arg(element));
        // With names {a, b, c}, "a,c" sets bits 0 and 2, giving 5.
        bits |= uint32_t{1} << ordinal;
    }
    return static_cast<int>(bits);
}

// Declaring properties --------------------------------------------------------------------------

Category TypeInfoDetail::CategoryOf(TTypeKind kind) {
    // The four string kinds share one value form (QString). Every kind not listed, such as
    // integers, characters, enumerations and sets, travels as an int.
    switch (kind) {
    case tkInt64:
        return Category::Int64;
    case tkFloat:
        return Category::Float;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return Category::String;
    case tkVariant:
        return Category::Variant;
    case tkClass:
        return Category::Class;
    case tkMethod:
        return Category::Method;
    default:
        return Category::Ordinal;
    }
}

void TypeInfoDetail::RaiseFloatOverflow() {
    // Always throws, so callers never get control back.
    throw EOverflow(QStringLiteral("Floating point overflow"));
}

void TClassBuilder::SetName(const QString& name) {
    FClass.FName = name;
}

TPropInfo& TClassBuilder::AddProperty(const QString& name, Category category,
                                      const TTypeInfo* (*typeFunction)(),
                                      std::unique_ptr<const TypeInfoDetail::Accessor> accessor,
                                      bool writable) {
    // Duplicates are checked only among this class's own properties. A name already inherited is
    // allowed and replaces the inherited entry below.
    for (const auto& own : FClass.FOwnProperties)
        if (SameName(own->Name(), name))
            throw EInvalidOperation(
                QStringLiteral("Property %1 declared twice in %2").arg(name, FClass.FName));
    std::unique_ptr<TPropInfo> prop(new TPropInfo);
    prop->FName = name;
    prop->FCategory = category;
    prop->FClass = &FClass;
    prop->FWritable = writable;
    prop->FAccessor = std::move(accessor);
    // A class property keeps its type function, and PropType calls it on each read. Other
    // properties resolve their type now and take their kind from it.
    if (category == Category::Class) {
        prop->FKind = tkClass;
        prop->FTypeFunction = typeFunction;
    } else {
        prop->FType = typeFunction();
        prop->FKind = prop->FType->Kind();
    }
    // A property redeclared by a descendant takes the place of the ancestor's.
    std::vector<const TPropInfo*>& list = FClass.FProperties;
    auto same =
        std::find_if(list.begin(), list.end(), [&](const TPropInfo* p) { return SameName(p->Name(), name); });
    // The index is the position of the same-named entry, or the list size before appending. With 4
    // entries and no match, the index is 4 and the entry is appended. A match at 2 gives index 2
    // and replaces that slot.
    prop->FIndex = static_cast<int>(same - list.begin());
    if (same == list.end())
        list.push_back(prop.get());
    else
        *same = prop.get();
    // The reference is taken before the move; moving the unique_ptr keeps the object's address.
    // FOwnProperties owns the entry, and FProperties only points to it.
    TPropInfo& result = *prop;
    FClass.FOwnProperties.push_back(std::move(prop));
    return result;
}

void TClassBuilder::SetType(TPropInfo& prop, const TTypeInfo* type) {
    // The new type must be non-null and of the property's own category. For example, a double
    // property can take DateTimeTypeInfo but not a string type. Class properties keep their type
    // function and cannot be retyped.
    if (!type || prop.FCategory == Category::Class ||
        TypeInfoDetail::CategoryOf(type->Kind()) != prop.FCategory)
        throw EInvalidOperation(
            QStringLiteral("The type of property %1 does not fit its value").arg(prop.FName));
    prop.FType = type;
    prop.FKind = type->Kind();
}

void TClassBuilder::SetDefault(TPropInfo& prop, qint64 value) {
    prop.FDefault = value;
}

void TClassBuilder::SetStored(TPropInfo& prop, bool stored) {
    // The constant and the condition exclude each other: setting one clears the other. IsStored
    // checks the constant first.
    prop.FStoredConstant = stored;
    prop.FStored.reset();
}

void TClassBuilder::SetStored(TPropInfo& prop,
                              std::unique_ptr<const TypeInfoDetail::StoredCondition> condition) {
    prop.FStoredConstant.reset();
    prop.FStored = std::move(condition);
}
