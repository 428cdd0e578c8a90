// Variant core: lifetime, type names, errors and the conversions between kinds.
#include "platform/Variant.h"

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/VariantPrivate.h"

#include <cfloat>
#include <limits>

// Fails the build if the type code, kind byte and union payload together make Variant any size
// other than 32 bytes.
static_assert(sizeof(Variant) == 32, "Variant is a type code and a 24-byte payload");

namespace {

using A = VariantAccess;

constexpr VarInt128 Int32Min = std::numeric_limits<int32_t>::min();
constexpr VarInt128 Int32Max = std::numeric_limits<int32_t>::max();
constexpr VarInt128 Int64Min = std::numeric_limits<int64_t>::min();
constexpr VarInt128 Int64Max = std::numeric_limits<int64_t>::max();
constexpr VarInt128 UInt64Max = std::numeric_limits<uint64_t>::max();
// This is 2^64, the exclusive upper limit of the unsigned 64-bit range; RoundedIntegral uses its
// half, 2^63, as the lower limit of the signed range.
constexpr long double TwoPow64 = 18446744073709551616.0L;

// A float rounded half to even to an integer; values beyond the 64-bit ranges overflow.
VarInt128 RoundedIntegral(long double value, TVarType source, TVarType target) {
    // NaN and the infinities cannot be rounded, so they raise overflow before RoundHalfEven sees
    // them.
    if (!std::isfinite(value)) VarOverflowError(source, target);
    const long double rounded = RoundHalfEven(value);
    // Accepts [-2^63, 2^64), the union of the Int64 and UInt64 ranges, so 2^64 overflows while
    // -2^63 passes. Narrower targets are checked afterwards by CheckedIntegral.
    if (rounded >= TwoPow64 || rounded < -TwoPow64 / 2) VarOverflowError(source, target);
    // Negative values go through their magnitude because converting a negative long double to
    // uint64_t is undefined. For -2^63 the magnitude is 2^63, which still fits uint64_t.
    return rounded < 0 ? -static_cast<VarInt128>(static_cast<uint64_t>(-rounded))
                       : static_cast<VarInt128>(static_cast<uint64_t>(rounded));
}

// The integral value of any scalar: floats, dates and currency round half to even; text is
// read as an integer or else as a float. Raises for Null, arrays and text that is no number.
VarInt128 IntegralValue(const Variant& value, TVarType target) {
    const TVarType type = value.VType();
    switch (VarClassOf(type)) {
    case TVarClass::Empty:
    case TVarClass::Int:
    case TVarClass::Int64:
    case TVarClass::UInt64:
    case TVarClass::Boolean:
        return VarIntegerValue(value);
    case TVarClass::Double:
    case TVarClass::Date:
        return RoundedIntegral(A::Real(value), type, target);
    case TVarClass::Currency:
        return VarDivideRounded(A::Bits(value), CurrencyScale);
    case TVarClass::String: {
        const QString& text = A::Text(value);
        int64_t integer = 0;
        // Text is tried as an integer first so that integral text is taken exactly. "2.5" fails
        // that test, is read as a float, and rounds half to even to 2.
        if (TryStrToInt64(text, integer)) return integer;
        long double real = 0;
        if (TryStrToFloat(text, real)) return RoundedIntegral(real, type, target);
        break;
    }
    default:
        break;
    }
    // Null, arrays, other classes and unreadable text all end here. VarCastError never returns, so
    // no value is needed after it.
    VarCastError(type, target);
}

// The range is checked after conversion, so 300 converted to varByte (0..255) raises overflow
// rather than a cast error. The message names the value's own type as the source.
VarInt128 CheckedIntegral(const Variant& value, TVarType target, VarInt128 low, VarInt128 high) {
    const VarInt128 result = IntegralValue(value, target);
    if (result < low || result > high) VarOverflowError(value.VType(), target);
    return result;
}

double DoubleValue(const Variant& value, TVarType target) {
    const TVarType type = value.VType();
    switch (VarClassOf(type)) {
    case TVarClass::Empty:
    case TVarClass::Int:
    case TVarClass::Int64:
    case TVarClass::UInt64:
    case TVarClass::Boolean:
        // Integers beyond 2^53 can lose low bits when they become a double.
        return static_cast<double>(VarIntegerValue(value));
    case TVarClass::Double:
    case TVarClass::Date:
        return A::Real(value);
    case TVarClass::Currency:
        // Currency 12345 is stored scaled and becomes 1.2345 here.
        return static_cast<double>(A::Bits(value)) / CurrencyScale;
    case TVarClass::String: {
        long double real = 0;
        if (!TryStrToFloat(A::Text(value), real)) break;
        const double result = static_cast<double>(real);
        // Text whose parsed value does not fit a double becomes infinite on narrowing and is
        // raised as overflow instead of being returned.
        if (!std::isfinite(result)) VarOverflowError(type, target);
        return result;
    }
    default:
        break;
    }
    VarCastError(type, target);
}

int64_t CurrencyValue(const Variant& value, TVarType target) {
    const TVarType type = value.VType();
    VarInt128 scaled = 0;
    switch (VarClassOf(type)) {
    case TVarClass::Empty:
    case TVarClass::Int:
    case TVarClass::Int64:
    case TVarClass::UInt64:
    case TVarClass::Boolean:
        // Integer 7 becomes 70000. The 128-bit product cannot wrap, so range is checked once at
        // the end.
        scaled = VarIntegerValue(value) * CurrencyScale;
        break;
    case TVarClass::Double:
    case TVarClass::Date:
        // The double is widened before scaling. 1.23456 scales to 12345.6 and rounds to 12346.
        scaled = RoundedIntegral(static_cast<long double>(A::Real(value)) * CurrencyScale, type, target);
        break;
    case TVarClass::Currency:
        return A::Bits(value);
    case TVarClass::String: {
        int64_t result = 0;
        // Text is parsed directly as currency with the current format settings; there is no
        // integer or float fallback.
        if (TryStrToCurr(A::Text(value), result, FormatSettings())) return result;
        VarCastError(type, target);
    }
    default:
        VarCastError(type, target);
    }
    // Catches products that left the signed 64-bit range; for example, Int64 max times 10,000
    // overflows here.
    if (scaled < Int64Min || scaled > Int64Max) VarOverflowError(type, target);
    return static_cast<int64_t>(scaled);
}

TDateTime DateValue(const Variant& value, TVarType target) {
    // Only strings get date parsing. Every other kind goes through DoubleValue, so Integer 2
    // becomes the date value 2.0 and Currency becomes its unscaled value.
    if (value.IsString()) {
        TDateTime result = 0;
        if (!TryStrToDateTime(A::Text(value), result, FormatSettings())) VarCastError(value.VType(), target);
        return result;
    }
    return DoubleValue(value, target);
}

bool BooleanValue(const Variant& value, TVarType target) {
    const TVarType type = value.VType();
    switch (VarClassOf(type)) {
    case TVarClass::Empty:
        // Empty converts to False without raising, unlike Null, which falls to the cast error.
        return false;
    case TVarClass::Int:
    case TVarClass::Int64:
    case TVarClass::UInt64:
    case TVarClass::Boolean:
    case TVarClass::Currency:
        // This compares the raw payload, so Currency 0.5 (stored as 5000) is True.
        return A::Bits(value) != 0;
    case TVarClass::Double:
    case TVarClass::Date:
        return A::Real(value) != 0;
    case TVarClass::String: {
        const QString& text = A::Text(value);
        // "True" and "False" match in any letter case and are checked before numeric text. After
        // that, "0" gives False and "2" gives True.
        if (text.compare(u"True", Qt::CaseInsensitive) == 0) return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0) return false;
        long double real = 0;
        if (TryStrToFloat(text, real)) return real != 0;
        break;
    }
    default:
        break;
    }
    VarCastError(type, target);
}

// Whole days show as a date, times on day 0 as a time, anything else as both.
QString DateText(TDateTime value) {
    // The checks run in this order: 0.5 shows as a time, 45000.0 as a date and 45000.5 as both.
    // Zero itself takes the first branch, and so does any value between -1 and 1.
    if (std::trunc(value) == 0) return TimeToStr(value);
    if (value == std::trunc(value)) return DateToStr(value);
    return DateTimeToStr(value);
}

QString StringValue(const Variant& value, TVarType target) {
    const TVarType type = value.VType();
    switch (VarClassOf(type)) {
    case TVarClass::Empty:
        return QString();
    case TVarClass::Int:
    case TVarClass::Int64:
        // These classes print the signed 64-bit payload.
        return QString::number(A::Bits(value));
    case TVarClass::UInt64:
        // The same bits are reinterpreted as unsigned, so values above Int64 max do not print as
        // negatives.
        return QString::number(static_cast<uint64_t>(A::Bits(value)));
    case TVarClass::Double:
        // A Single shows the digits it holds, not those of its widened double.
        if (type == varSingle) return FloatToStrF(A::Real(value), TFloatFormat::ffGeneral, 7, 0);
        return FloatToStr(A::Real(value));
    case TVarClass::Currency:
        // CurrToStr receives the scaled integer, not a float.
        return CurrToStr(A::Bits(value));
    case TVarClass::Date:
        return DateText(A::Real(value));
    case TVarClass::Boolean:
        // These texts are the ones BooleanValue reads back, so a Boolean survives a round trip
        // through a string.
        return A::Bits(value) != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case TVarClass::String:
        return A::Text(value);
    default:
        // Null, arrays and any other class cannot become text here; VarToStr handles Null before
        // it reaches this point.
        VarCastError(type, target);
    }
}

QString TypeNameOf(TVarType type) {
    switch (type) {
    case varEmpty:
        return QStringLiteral("Empty");
    case varNull:
        return QStringLiteral("Null");
    case varSmallint:
        return QStringLiteral("Smallint");
    case varInteger:
        return QStringLiteral("Integer");
    case varSingle:
        return QStringLiteral("Single");
    case varDouble:
        return QStringLiteral("Double");
    case varCurrency:
        return QStringLiteral("Currency");
    case varDate:
        return QStringLiteral("Date");
    case varOleStr:
        return QStringLiteral("OleStr");
    case varDispatch:
        return QStringLiteral("Dispatch");
    case varError:
        return QStringLiteral("Error");
    case varBoolean:
        return QStringLiteral("Boolean");
    case varVariant:
        return QStringLiteral("Variant");
    case varUnknown:
        return QStringLiteral("Unknown");
    case varShortInt:
        return QStringLiteral("ShortInt");
    case varByte:
        return QStringLiteral("Byte");
    case varWord:
        return QStringLiteral("Word");
    case varLongWord:
        return QStringLiteral("LongWord");
    case varInt64:
        return QStringLiteral("Int64");
    case varUInt64:
        return QStringLiteral("UInt64");
    case varStrArg:
        return QStringLiteral("StrArg");
    case varString:
        return QStringLiteral("String");
    case varAny:
        return QStringLiteral("Any");
    case varUString:
        return QStringLiteral("UnicodeString");
    default:
        // Codes without a name show as "$" and four upper-case hex digits; for example, 0x00FF
        // gives "$00FF".
        return QStringLiteral("$%1").arg(type, 4, 16, QLatin1Char('0')).toUpper();
    }
}

// Frees an array body and, without recursion, every nested array it alone held.
void DestroyArrayData(VarArrayData* data) noexcept {
    // An explicit work list replaces recursion, so deeply nested arrays do not grow the call
    // stack.
    std::vector<VarArrayData*> pending{data};
    while (!pending.empty()) {
        VarArrayData* current = pending.back();
        pending.pop_back();
        // Only arrays whose elements are Variants can hold nested arrays.
        if (current->ElementType == varVariant) {
            for (Variant& element : current->Elements) {
                if (!element.IsArray()) continue;
                VarArrayData* nested = A::Array(element);
                // A nested body is queued only when this was its last reference; bodies still
                // shared elsewhere stay alive.
                if (nested->Ref.fetch_sub(1, std::memory_order_acq_rel) == 1) pending.push_back(nested);
                A::Forget(element);
            }
        }
        delete current;
    }
}

} // namespace

// ---- Errors ----

void VarCastError(TVarType source, TVarType target) {
    // For example, a string that is not a number converted to Integer gives "Could not convert
    // variant of type (UnicodeString) into type (Integer)".
    throw EVariantTypeCastError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                    .arg(VarTypeAsText(source), VarTypeAsText(target)));
}

void VarOverflowError(TVarType source, TVarType target) {
    throw EVariantOverflowError(
        QStringLiteral("Overflow while converting variant of type (%1) into type (%2)")
            .arg(VarTypeAsText(source), VarTypeAsText(target)));
}

void VarInvalidOp() {
    throw EVariantInvalidOpError(QStringLiteral("Invalid variant operation"));
}
void VarArithOverflowError() {
    throw EVariantOverflowError(QStringLiteral("Variant overflow"));
}
void VarBadIndexError() {
    throw EVariantBadIndexError(QStringLiteral("Variant or safe array index out of bounds"));
}
void VarArrayCreateError() {
    throw EVariantArrayCreateError(QStringLiteral("Error creating variant or safe array"));
}
void VarNotArrayError() {
    throw EVariantNotAnArrayError(QStringLiteral("Variant is not an array"));
}

// ---- Lifetime ----

Variant Variant::FromString(QString value, TVarType stringType) {
    // Only the three string codes are meant here; Q_ASSERT checks this in debug builds only.
    Q_ASSERT(stringType == varUString || stringType == varOleStr || stringType == varString);
    Variant result(std::move(value));
    // The QString constructor sets varUString. The code is overwritten afterwards, while the kind
    // stays KindString.
    result.FType = stringType;
    return result;
}

// Called from the copy constructor after FType and FKind were copied. No union member is live yet,
// hence the placement new for the string.
void Variant::CopyManaged(const Variant& other) {
    if (FKind == KindString) {
        new (&FString) QString(other.FString);
    } else {
        FArray = other.FArray;
        // A relaxed increment is enough because the source already holds a reference. Only the
        // decrement that may free the body needs acq_rel ordering.
        FArray->Ref.fetch_add(1, std::memory_order_relaxed);
    }
}

// Whoever drops the count from 1 to 0 frees the body.
void Variant::ReleaseManaged() noexcept {
    if (FKind == KindString)
        FString.~QString();
    else if (FArray->Ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DestroyArrayData(FArray);
}

// ---- Conversions ----

int32_t Variant::ToInteger() const {
    // AsInteger reaches this only for types other than Integer. For example, Double 2147483647.5
    // rounds half to even to 2147483648 and overflows.
    return static_cast<int32_t>(CheckedIntegral(*this, varInteger, Int32Min, Int32Max));
}

int64_t Variant::AsInt64() const {
    const TVarClass cls = VarClassOf(FType);
    // These classes already hold their value in FInt64, so they skip conversion and range checks.
    if (cls == TVarClass::Int || cls == TVarClass::Int64) return FInt64;
    return static_cast<int64_t>(CheckedIntegral(*this, varInt64, Int64Min, Int64Max));
}

uint64_t Variant::AsUInt64() const {
    // UInt64 bits are reinterpreted, so values above Int64 max come back intact. Any other type
    // must lie in 0..UInt64Max, so Integer -1 overflows.
    if (FType == varUInt64) return static_cast<uint64_t>(FInt64);
    return static_cast<uint64_t>(CheckedIntegral(*this, varUInt64, 0, UInt64Max));
}

double Variant::ToDouble() const {
    return DoubleValue(*this, varDouble);
}
int64_t Variant::AsCurrency() const {
    return CurrencyValue(*this, varCurrency);
}
TDateTime Variant::AsDate() const {
    return DateValue(*this, varDate);
}
bool Variant::ToBoolean() const {
    return BooleanValue(*this, varBoolean);
}
QString Variant::ToString() const {
    return StringValue(*this, varUString);
}

Variant VarAsType(const Variant& value, TVarType type) {
    // Returning a copy for the same type is also the only conversion an array allows.
    if (value.VType() == type) return value;
    if (value.IsArray() || (type & varArray) != 0) VarCastError(value.VType(), type);
    switch (type) {
    case varEmpty:
        return Variant();
    case varNull:
        return Null();
    case varShortInt:
        // For example, Integer 200 converted to ShortInt overflows, since 127 is the limit.
        return Variant(static_cast<signed char>(CheckedIntegral(value, type, INT8_MIN, INT8_MAX)));
    case varByte:
        return Variant(static_cast<unsigned char>(CheckedIntegral(value, type, 0, UINT8_MAX)));
    case varSmallint:
        return Variant(static_cast<short>(CheckedIntegral(value, type, INT16_MIN, INT16_MAX)));
    case varWord:
        return Variant(static_cast<unsigned short>(CheckedIntegral(value, type, 0, UINT16_MAX)));
    case varInteger:
        return Variant(static_cast<int>(CheckedIntegral(value, type, Int32Min, Int32Max)));
    case varLongWord:
        return Variant(static_cast<unsigned>(CheckedIntegral(value, type, 0, UINT32_MAX)));
    case varInt64:
        return Variant(static_cast<long long>(CheckedIntegral(value, type, Int64Min, Int64Max)));
    case varUInt64:
        return Variant(static_cast<unsigned long long>(CheckedIntegral(value, type, 0, UInt64Max)));
    case varSingle: {
        const double real = DoubleValue(value, type);
        // The narrowing to float would not raise by itself, so values beyond FLT_MAX are caught
        // explicitly; 1e39 overflows here.
        if (std::fabs(real) > FLT_MAX) VarOverflowError(value.VType(), type);
        return Variant(static_cast<float>(real));
    }
    case varDouble:
        return Variant(DoubleValue(value, type));
    case varCurrency:
        return Variant::FromCurrency(CurrencyValue(value, type));
    case varDate:
        return Variant::FromDate(DateValue(value, type));
    case varBoolean:
        return Variant(BooleanValue(value, type));
    case varOleStr:
    case varString:
    case varUString:
        // The requested string code is kept, so a target of varOleStr yields an OleStr.
        return Variant::FromString(StringValue(value, type), type);
    default:
        // Types such as varDispatch, varError or varAny have no conversion.
        VarCastError(value.VType(), type);
    }
}

QString VarToStr(const Variant& value) {
    // Only Null is special. Empty goes through AsString, and StringValue gives an empty string for
    // it.
    return value.IsNull() ? QString() : value.AsString();
}

QString VarToStrDef(const Variant& value, const QString& fallback) {
    return value.IsNull() ? fallback : value.AsString();
}

// ---- Queries ----

bool VarIsNumeric(const Variant& value) noexcept {
    // Empty, Date, strings and arrays are not numeric, even when the text holds digits.
    switch (VarClassOf(value.VType())) {
    case TVarClass::Int:
    case TVarClass::Int64:
    case TVarClass::UInt64:
    case TVarClass::Double:
    case TVarClass::Currency:
    case TVarClass::Boolean:
        return true;
    default:
        return false;
    }
}

QString VarTypeAsText(TVarType type) {
    QString prefix;
    // Both flags can prefix the name; for example, 0x200C gives "Array Variant".
    if ((type & varArray) != 0) prefix += QStringLiteral("Array ");
    if ((type & varByRef) != 0) prefix += QStringLiteral("ByRef ");
    // The mask strips the flag bits so that only the base code is named.
    return prefix + TypeNameOf(type & varTypeMask);
}
