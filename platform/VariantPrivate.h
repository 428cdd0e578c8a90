#pragma once
// Internals shared by the files that implement Variant (core and conversions, arithmetic,
// comparison, arrays). Nothing else includes this header.
#include "platform/Variant.h"

#include <atomic>
#include <vector>

using VarInt128 = __int128;

struct TVarArrayBound {
    int32_t LowBound;
    int64_t ElementCount;
};

// The shared body of an array variant. Elements are stored first index fastest, so that
// resizing the last dimension keeps every element in place.
class VarArrayData {
public:
    std::atomic<int> Ref{1};
    TVarType ElementType = varVariant;
    std::vector<TVarArrayBound> Bounds;
    std::vector<Variant> Elements;
};

// Raw access to a variant's payload for the implementation files.
struct VariantAccess {
    static int64_t Bits(const Variant& value) noexcept { return value.FInt64; }
    static double Real(const Variant& value) noexcept { return value.FDouble; }
    static const QString& Text(const Variant& value) noexcept { return value.FString; }
    static VarArrayData* Array(const Variant& value) noexcept { return value.FArray; }
    static Variant Make(TVarType type, int64_t bits) noexcept { return Variant(type, bits); }
    // A new array variant that adopts one reference to data.
    static Variant AdoptArray(VarArrayData* data) noexcept {
        Variant result;
        result.FType = varArray | data->ElementType;
        result.FKind = Variant::KindArray;
        result.FArray = data;
        return result;
    }
    // Turns a variant into Empty without releasing what it held (the caller has).
    static void Forget(Variant& value) noexcept {
        value.FType = varEmpty;
        value.FKind = Variant::KindPlain;
        value.FInt64 = 0;
    }
    // Makes an array variant the only owner of its body (copy on write) and returns it.
    static VarArrayData& Unshare(Variant& array);
};

// The operand classes that decide how two values are combined or compared.
enum class TVarClass : uint8_t {
    Empty,
    Null,
    Int,
    Int64,
    UInt64,
    Double,
    Currency,
    Date,
    String,
    Boolean,
    Invalid
};

inline TVarClass VarClassOf(TVarType type) noexcept {
    switch (type) {
    case varEmpty:
        return TVarClass::Empty;
    case varNull:
        return TVarClass::Null;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
        return TVarClass::Int;
    case varLongWord:
    case varInt64:
        return TVarClass::Int64;
    case varUInt64:
        return TVarClass::UInt64;
    case varSingle:
    case varDouble:
        return TVarClass::Double;
    case varCurrency:
        return TVarClass::Currency;
    case varDate:
        return TVarClass::Date;
    case varOleStr:
    case varString:
    case varUString:
        return TVarClass::String;
    case varBoolean:
        return TVarClass::Boolean;
    default:
        return TVarClass::Invalid;
    }
}

inline bool VarIsIntegerClass(TVarClass c) noexcept {
    return c == TVarClass::Int || c == TVarClass::Int64 || c == TVarClass::UInt64;
}

// The class in which two operands meet: Null and invalid operands win; Empty takes the other
// side's class; Date, then Currency dominate; a string meets a number as Double and a
// Boolean as Boolean; a Boolean meets an integer as that integer (-1/0).
inline TVarClass VarCommonClass(TVarClass a, TVarClass b) noexcept {
    using C = TVarClass;
    if (a == C::Invalid || b == C::Invalid) return C::Invalid;
    if (a == C::Null || b == C::Null) return C::Null;
    if (a == b) return a;
    if (a == C::Empty) return b;
    if (b == C::Empty) return a;
    if (a == C::Date || b == C::Date) return C::Date;
    if (a == C::Currency || b == C::Currency) return C::Currency;
    if (a == C::Double || b == C::Double) return C::Double;
    if (a == C::String || b == C::String)
        return (a == C::Boolean || b == C::Boolean) ? C::Boolean : C::Double;
    if (a == C::Boolean) return b;
    if (b == C::Boolean) return a;
    // Two different integer classes: the wider one.
    return (a == C::UInt64 || b == C::UInt64) ? C::UInt64 : C::Int64;
}

// The classes whose values VarIntegerValue reads exactly: the integers, Boolean and Empty.
inline bool VarHasIntegerValue(TVarClass c) noexcept {
    return VarIsIntegerClass(c) || c == TVarClass::Boolean || c == TVarClass::Empty;
}

// The integer value of an operand of an integer, Boolean (-1/0) or Empty (0) class.
inline VarInt128 VarIntegerValue(const Variant& value) noexcept {
    switch (value.VType()) {
    case varEmpty:
        return 0;
    case varBoolean:
        return VariantAccess::Bits(value) != 0 ? -1 : 0;
    case varUInt64:
        return static_cast<uint64_t>(VariantAccess::Bits(value));
    default:
        return VariantAccess::Bits(value);
    }
}

// Quotient rounded half to even (currency products and quotients); d is not zero.
inline VarInt128 VarDivideRounded(VarInt128 n, VarInt128 d) noexcept {
    VarInt128 q = n / d;
    const VarInt128 r = n % d;
    const VarInt128 twice = (r < 0 ? -r : r) * 2;
    const VarInt128 absD = d < 0 ? -d : d;
    if (twice > absD || (twice == absD && (q & 1) != 0)) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}
