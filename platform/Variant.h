#pragma once
// The run-time layer's variant: the value type of scripts, expressions, aggregates and the
// cross-tab. It holds Empty, Null, the integer kinds, Single, Double, Currency, Date,
// Boolean, strings and bounded multi-dimensional arrays, and implements the platform's
// conversion, arithmetic and comparison rules with their errors.
//
// Layout: a type code and a 24-byte payload (an 8-byte scalar, a QString held in place, or a
// pointer to a shared array), 32 bytes in all. Copying a scalar copies 8 bytes; copying a
// string or an array bumps a reference count; arrays are copied on write.
//
// The operators have an inline path for Integer, Double and string operands that neither
// allocates nor calls out; every other combination goes to the out-of-line Var* routines.
// Scripts carry object references as Integer handles (0 is nil); they need nothing special.
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <span>
#include <utility>

using TVarType = uint16_t;
using TDateTime = double;

// The platform's variant type codes.
inline constexpr TVarType varEmpty = 0x0000;
inline constexpr TVarType varNull = 0x0001;
inline constexpr TVarType varSmallint = 0x0002;
inline constexpr TVarType varInteger = 0x0003;
inline constexpr TVarType varSingle = 0x0004;
inline constexpr TVarType varDouble = 0x0005;
inline constexpr TVarType varCurrency = 0x0006;
inline constexpr TVarType varDate = 0x0007;
inline constexpr TVarType varOleStr = 0x0008;
inline constexpr TVarType varDispatch = 0x0009;
inline constexpr TVarType varError = 0x000A;
inline constexpr TVarType varBoolean = 0x000B;
inline constexpr TVarType varVariant = 0x000C;
inline constexpr TVarType varUnknown = 0x000D;
inline constexpr TVarType varShortInt = 0x0010;
inline constexpr TVarType varByte = 0x0011;
inline constexpr TVarType varWord = 0x0012;
inline constexpr TVarType varLongWord = 0x0013;
inline constexpr TVarType varInt64 = 0x0014;
inline constexpr TVarType varUInt64 = 0x0015;
inline constexpr TVarType varStrArg = 0x0048;
inline constexpr TVarType varString = 0x0100;
inline constexpr TVarType varAny = 0x0101;
inline constexpr TVarType varUString = 0x0102;
inline constexpr TVarType varTypeMask = 0x0FFF;
inline constexpr TVarType varArray = 0x2000;
inline constexpr TVarType varByRef = 0x4000;

// Limits of VarArrayCreate and VarArrayRedim: beyond them EVariantArrayCreateError is raised
// instead of attempting a huge allocation.
inline constexpr int VarArrayMaxDimensions = 64;
inline constexpr int64_t VarArrayMaxElements = int64_t(1) << 24;

// Currency values are integers scaled by 10,000.
inline constexpr int64_t CurrencyScale = 10000;

class VarArrayData;

class Variant {
public:
    Variant() noexcept : FType(varEmpty), FKind(KindPlain), FInt64(0) {}
    Variant(bool value) noexcept : FType(varBoolean), FKind(KindPlain), FInt64(value ? 1 : 0) {}
    Variant(signed char value) noexcept : FType(varShortInt), FKind(KindPlain), FInt64(value) {}
    Variant(unsigned char value) noexcept : FType(varByte), FKind(KindPlain), FInt64(value) {}
    Variant(short value) noexcept : FType(varSmallint), FKind(KindPlain), FInt64(value) {}
    Variant(unsigned short value) noexcept : FType(varWord), FKind(KindPlain), FInt64(value) {}
    Variant(int value) noexcept : FType(varInteger), FKind(KindPlain), FInt64(value) {}
    Variant(unsigned value) noexcept : FType(varLongWord), FKind(KindPlain), FInt64(value) {}
    Variant(long value) noexcept : FType(varInt64), FKind(KindPlain), FInt64(value) {}
    Variant(long long value) noexcept : FType(varInt64), FKind(KindPlain), FInt64(value) {}
    Variant(unsigned long value) noexcept
        : FType(varUInt64), FKind(KindPlain), FInt64(static_cast<int64_t>(value)) {}
    Variant(unsigned long long value) noexcept
        : FType(varUInt64), FKind(KindPlain), FInt64(static_cast<int64_t>(value)) {}
    Variant(float value) noexcept : FType(varSingle), FKind(KindPlain), FDouble(value) {}
    Variant(double value) noexcept : FType(varDouble), FKind(KindPlain), FDouble(value) {}
    Variant(long double value) noexcept
        : FType(varDouble), FKind(KindPlain), FDouble(static_cast<double>(value)) {}
    Variant(const QString& value) : FType(varUString), FKind(KindString), FString(value) {}
    Variant(QString&& value) noexcept : FType(varUString), FKind(KindString), FString(std::move(value)) {}
    Variant(const char* utf8) : FType(varUString), FKind(KindString), FString(QString::fromUtf8(utf8)) {}
    // Keep other pointers and plain chars from turning silently into Booleans or Integers.
    template <typename T>
    Variant(T*) = delete;
    Variant(char) = delete;
    Variant(std::nullptr_t) = delete;

    static Variant FromCurrency(int64_t scaledValue) noexcept { return Variant(varCurrency, scaledValue); }
    static Variant FromDate(TDateTime value) noexcept {
        Variant result;
        result.FType = varDate;
        result.FDouble = value;
        return result;
    }
    // A string with the given string type code (varUString, varOleStr or varString).
    static Variant FromString(QString value, TVarType stringType);

    Variant(const Variant& other) : FType(other.FType), FKind(other.FKind) {
        if (FKind == KindPlain)
            FInt64 = other.FInt64;
        else
            CopyManaged(other);
    }
    Variant(Variant&& other) noexcept : FType(other.FType), FKind(other.FKind) {
        if (FKind == KindPlain)
            FInt64 = other.FInt64;
        else
            StealManaged(other);
    }
    Variant& operator=(const Variant& other) {
        if (FKind == KindPlain && other.FKind == KindPlain) {
            FType = other.FType;
            FInt64 = other.FInt64;
        } else if (this != &other) {
            Variant copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Variant& operator=(Variant&& other) noexcept {
        if (this == &other) return *this;
        if (FKind != KindPlain) ReleaseManaged();
        FType = other.FType;
        FKind = other.FKind;
        if (FKind == KindPlain)
            FInt64 = other.FInt64;
        else
            StealManaged(other);
        return *this;
    }
    ~Variant() {
        if (FKind != KindPlain) ReleaseManaged();
    }

    // The type code; an array's is varArray or'ed with its element type.
    TVarType VType() const noexcept { return FType; }
    bool IsEmpty() const noexcept { return FType == varEmpty; }
    bool IsNull() const noexcept { return FType == varNull; }
    bool IsArray() const noexcept { return FKind == KindArray; }
    bool IsString() const noexcept { return FKind == KindString; }

    // Conversions by the platform's rules. They raise EVariantTypeCastError
    // ("Could not convert variant of type (%s) into type (%s)") when the value has no such
    // form and EVariantOverflowError when it lies outside the target's range.
    int32_t AsInteger() const { return FType == varInteger ? static_cast<int32_t>(FInt64) : ToInteger(); }
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    double AsDouble() const { return FType == varDouble ? FDouble : ToDouble(); }
    int64_t AsCurrency() const; // scaled by 10,000
    TDateTime AsDate() const;
    bool AsBoolean() const { return FType == varBoolean ? FInt64 != 0 : ToBoolean(); }
    // Null raises here; VarToStr gives "" for it.
    QString AsString() const { return FKind == KindString ? FString : ToString(); }

private:
    friend class VarArrayData;
    friend struct VariantAccess;
    friend Variant Null() noexcept;
    friend Variant operator+(const Variant& a, const Variant& b);
    friend Variant operator-(const Variant& a, const Variant& b);
    friend Variant operator*(const Variant& a, const Variant& b);
    friend Variant operator/(const Variant& a, const Variant& b);
    friend bool operator==(const Variant& a, const Variant& b);
    friend bool operator<(const Variant& a, const Variant& b);
    friend bool operator<=(const Variant& a, const Variant& b);

    enum Kind : uint8_t { KindPlain, KindString, KindArray };

    Variant(TVarType type, int64_t bits) noexcept : FType(type), FKind(KindPlain), FInt64(bits) {}

    void CopyManaged(const Variant& other);
    void StealManaged(Variant& other) noexcept {
        if (FKind == KindString) {
            new (&FString) QString(std::move(other.FString));
            other.FString.~QString();
        } else {
            FArray = other.FArray;
        }
        other.FType = varEmpty;
        other.FKind = KindPlain;
        other.FInt64 = 0;
    }
    void ReleaseManaged() noexcept;

    int32_t ToInteger() const;
    double ToDouble() const;
    bool ToBoolean() const;
    QString ToString() const;

    // Fast-path helpers of the inline operators.
    bool BothInteger(const Variant& b) const noexcept { return FType == varInteger && b.FType == varInteger; }
    bool IsIntegerOrDouble() const noexcept { return FType == varInteger || FType == varDouble; }
    double RealValue() const noexcept { return FType == varDouble ? FDouble : static_cast<double>(FInt64); }
    // Both operands Integer or Double: their values as doubles (exact for Integer).
    bool BothReal(const Variant& b, double& x, double& y) const noexcept {
        if (!IsIntegerOrDouble() || !b.IsIntegerOrDouble()) return false;
        x = RealValue();
        y = b.RealValue();
        return true;
    }
    bool BothString(const Variant& b) const noexcept { return FKind == KindString && b.FKind == KindString; }
    static Variant IntegerResult(int64_t value) noexcept {
        return Variant(value == static_cast<int32_t>(value) ? varInteger : varInt64, value);
    }

    TVarType FType;
    uint8_t FKind;
    // Integer kinds, Boolean (0/1) and Currency use FInt64 (UInt64 keeps its bits there);
    // Single, Double and Date use FDouble.
    union {
        int64_t FInt64;
        double FDouble;
        QString FString;
        VarArrayData* FArray;
    };
};

// The platform's Null and Unassigned (Empty) values.
inline Variant Null() noexcept {
    return Variant(varNull, 0);
}
inline Variant Unassigned() noexcept {
    return Variant();
}

// Errors of the variant layer with the platform's texts.
[[noreturn]] void VarCastError(TVarType source, TVarType target);     // EVariantTypeCastError
[[noreturn]] void VarOverflowError(TVarType source, TVarType target); // EVariantOverflowError
[[noreturn]] void VarInvalidOp();          // EVariantInvalidOpError "Invalid variant operation"
[[noreturn]] void VarArithOverflowError(); // EVariantOverflowError "Variant overflow"
[[noreturn]] void VarBadIndexError();      // "Variant or safe array index out of bounds"
[[noreturn]] void VarArrayCreateError();   // "Error creating variant or safe array"
[[noreturn]] void VarNotArrayError();      // "Variant is not an array"

// Queries.
inline TVarType VarType(const Variant& value) noexcept {
    return value.VType();
}
inline bool VarIsNull(const Variant& value) noexcept {
    return value.IsNull();
}
inline bool VarIsEmpty(const Variant& value) noexcept {
    return value.IsEmpty();
}
inline bool VarIsArray(const Variant& value) noexcept {
    return value.IsArray();
}
inline bool VarIsStr(const Variant& value) noexcept {
    return value.IsString();
}
// The integer kinds, Boolean, Single, Double and Currency (not Date).
bool VarIsNumeric(const Variant& value) noexcept;
// "Integer", "UnicodeString", "Array Variant", ...
QString VarTypeAsText(TVarType type);

// Text of the value; Null gives "" (VarToStr) or the fallback (VarToStrDef).
QString VarToStr(const Variant& value);
QString VarToStrDef(const Variant& value, const QString& fallback);
// The value converted to another type code (Empty, Null, the scalar kinds, the three string
// kinds; an array only to its own type).
Variant VarAsType(const Variant& value, TVarType type);

// Arithmetic with the platform's rules: Null in, Null out; Empty acts as 0, "" or False;
// Booleans count as -1/0; strings convert to numbers (two strings added concatenate);
// Integer results that leave the 32-bit range become Int64, 64-bit overflow raises
// EVariantOverflowError; division by zero raises EDivByZero (div, mod) or EZeroDivide (/).
// Result kinds: integers give Integer or Int64 (UInt64 stays unsigned while it can); with a
// Double or a numeric string, Double; with a Currency, Currency; a Date plus or minus a
// number stays a Date, a Date minus a Date is a Double; "/" gives Double (Currency for
// Currency); div, mod, shl, shr, and, or, xor and not round their operands to integers,
// except that and, or, xor and not of Booleans give Booleans.
Variant VarAdd(const Variant& a, const Variant& b);
Variant VarSub(const Variant& a, const Variant& b);
Variant VarMul(const Variant& a, const Variant& b);
Variant VarDiv(const Variant& a, const Variant& b);    // real division "/"
Variant VarIntDiv(const Variant& a, const Variant& b); // "div"
Variant VarMod(const Variant& a, const Variant& b);
Variant VarAnd(const Variant& a, const Variant& b); // logical on Booleans, bitwise otherwise
Variant VarOr(const Variant& a, const Variant& b);
Variant VarXor(const Variant& a, const Variant& b);
Variant VarShl(const Variant& a, const Variant& b);
Variant VarShr(const Variant& a, const Variant& b);
Variant VarNot(const Variant& a);
Variant VarNeg(const Variant& a);

// Comparison with the platform's rules: Null equals Null and nothing else; strings compare
// ordinally and case-sensitively; a string against a number compares as numbers (against
// Currency, Date or Boolean as that type); Integer against Double as floating point; a Date
// against anything else as dates. Arrays raise EVariantInvalidOpError.
enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };
TVariantRelationship VarCompareValue(const Variant& a, const Variant& b);

// Arrays. Bounds come as pairs of low and high bound per dimension; dimensions are numbered
// from 1. Elements are converted to the array's element type when stored; an index outside
// the bounds raises EVariantBadIndexError.
Variant VarArrayCreate(std::span<const int32_t> bounds, TVarType elementType);
inline Variant VarArrayCreate(std::initializer_list<int32_t> bounds, TVarType elementType) {
    return VarArrayCreate(std::span<const int32_t>(bounds.begin(), bounds.size()), elementType);
}
// A one-dimensional array of Variant elements indexed from 0.
Variant VarArrayOf(std::span<const Variant> values);
inline Variant VarArrayOf(std::initializer_list<Variant> values) {
    return VarArrayOf(std::span<const Variant>(values.begin(), values.size()));
}
int VarArrayDimCount(const Variant& array) noexcept; // 0 for a non-array
int32_t VarArrayLowBound(const Variant& array, int dimension);
int32_t VarArrayHighBound(const Variant& array, int dimension);
// Sets the high bound of the last dimension, keeping the elements that remain.
void VarArrayRedim(Variant& array, int32_t highBound);
Variant VarArrayGet(const Variant& array, std::span<const int32_t> indices);
inline Variant VarArrayGet(const Variant& array, std::initializer_list<int32_t> indices) {
    return VarArrayGet(array, std::span<const int32_t>(indices.begin(), indices.size()));
}
// Writes in place (the array is copied first only when another variant shares it).
void VarArrayPut(Variant& array, const Variant& value, std::span<const int32_t> indices);
inline void VarArrayPut(Variant& array, const Variant& value, std::initializer_list<int32_t> indices) {
    VarArrayPut(array, value, std::span<const int32_t>(indices.begin(), indices.size()));
}

// Operators. "/" is real division, "%" is mod, "&" "|" "^" are and, or, xor, "<<" ">>" are
// shl and shr, "~" is not; "div" is VarIntDiv.
inline Variant operator+(const Variant& a, const Variant& b) {
    if (a.BothInteger(b)) return Variant::IntegerResult(a.FInt64 + b.FInt64);
    double x, y;
    if (a.BothReal(b, x, y) && std::isfinite(x + y)) return Variant(x + y);
    return VarAdd(a, b); // also concatenation, which allocates anyway
}
inline Variant operator-(const Variant& a, const Variant& b) {
    if (a.BothInteger(b)) return Variant::IntegerResult(a.FInt64 - b.FInt64);
    double x, y;
    if (a.BothReal(b, x, y) && std::isfinite(x - y)) return Variant(x - y);
    return VarSub(a, b);
}
inline Variant operator*(const Variant& a, const Variant& b) {
    if (a.BothInteger(b)) return Variant::IntegerResult(a.FInt64 * b.FInt64);
    double x, y;
    if (a.BothReal(b, x, y) && std::isfinite(x * y)) return Variant(x * y);
    return VarMul(a, b);
}
inline Variant operator/(const Variant& a, const Variant& b) {
    double x, y;
    if (a.BothReal(b, x, y) && y != 0 && std::isfinite(x / y)) return Variant(x / y);
    return VarDiv(a, b);
}
inline Variant operator%(const Variant& a, const Variant& b) {
    return VarMod(a, b);
}
inline Variant operator&(const Variant& a, const Variant& b) {
    return VarAnd(a, b);
}
inline Variant operator|(const Variant& a, const Variant& b) {
    return VarOr(a, b);
}
inline Variant operator^(const Variant& a, const Variant& b) {
    return VarXor(a, b);
}
inline Variant operator<<(const Variant& a, const Variant& b) {
    return VarShl(a, b);
}
inline Variant operator>>(const Variant& a, const Variant& b) {
    return VarShr(a, b);
}
inline Variant operator~(const Variant& a) {
    return VarNot(a);
}
inline Variant operator-(const Variant& a) {
    return VarNeg(a);
}

inline Variant& operator+=(Variant& a, const Variant& b) {
    return a = a + b;
}
inline Variant& operator-=(Variant& a, const Variant& b) {
    return a = a - b;
}
inline Variant& operator*=(Variant& a, const Variant& b) {
    return a = a * b;
}
inline Variant& operator/=(Variant& a, const Variant& b) {
    return a = a / b;
}

// Comparisons; "<>" is the negation of "=". With a Null operand "<", "<=", ">" and ">=" are false.
inline bool operator==(const Variant& a, const Variant& b) {
    double x, y;
    if (a.BothReal(b, x, y)) return x == y;
    if (a.BothString(b)) return a.FString == b.FString;
    return VarCompareValue(a, b) == vrEqual;
}
// Ordinal comparison of 16-bit units: negative, 0 or positive.
int VarCompareStrings(const QString& a, const QString& b) noexcept;
inline bool operator<(const Variant& a, const Variant& b) {
    double x, y;
    if (a.BothReal(b, x, y)) return x < y;
    if (a.BothString(b)) return VarCompareStrings(a.FString, b.FString) < 0;
    return VarCompareValue(a, b) == vrLessThan;
}
inline bool operator>(const Variant& a, const Variant& b) {
    return b < a;
}
inline bool operator<=(const Variant& a, const Variant& b) {
    double x, y;
    if (a.BothReal(b, x, y)) return x <= y;
    if (a.BothString(b)) return VarCompareStrings(a.FString, b.FString) <= 0;
    const TVariantRelationship relation = VarCompareValue(a, b);
    return relation == vrLessThan || (relation == vrEqual && !a.IsNull());
}
inline bool operator>=(const Variant& a, const Variant& b) {
    return b <= a;
}
