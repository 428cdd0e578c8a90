// Variant arithmetic: the operands meet in their common class (VarCommonClass) and are
// combined there. Integer results are computed in 128 bits and then given the narrowest
// kind of their class that holds them, so nothing wraps silently.
#include "platform/Exceptions.h"
#include "platform/VariantPrivate.h"

#include <limits>

namespace {

using A = VariantAccess;
using C = TVarClass;

// The operations Arithmetic computes in the operands' common class; division goes through VarDiv
// instead, because it gives a double even for integers.
enum class TArithOp : uint8_t { Add, Sub, Mul };
// The operations IntegerOperation works on once both operands are integers; Shl and Shr go through
// Shift, which masks the shift count.
enum class TIntOp : uint8_t { IntDiv, Mod, And, Or, Xor, Shl, Shr };

bool FitsInt32(VarInt128 value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}
bool FitsInt64(VarInt128 value) {
    return value >= std::numeric_limits<int64_t>::min() && value <= std::numeric_limits<int64_t>::max();
}

// Int results leave the 32-bit range as Int64; UInt64 results below zero become Int64;
// anything beyond 64 bits overflows.
Variant IntegerResult(VarInt128 value, C cls) {
    // Example: in class Int, 2147483647 + 1 = 2147483648 fails FitsInt32 and leaves at the Int64
    // return below; in class UInt64, a result of -1 fails this test and also becomes Int64.
    if (cls == C::Int && FitsInt32(value)) return Variant(static_cast<int32_t>(value));
    if (cls == C::UInt64 && value >= 0 && value <= std::numeric_limits<uint64_t>::max())
        return Variant(static_cast<uint64_t>(value));
    // Int64-class results are never promoted to UInt64: a value of 2^63 in class Int64 reaches the
    // overflow call even though a uint64_t could hold it.
    if (FitsInt64(value)) return Variant(static_cast<int64_t>(value));
    VarArithOverflowError();
}

// Floats: an infinite result from finite operands is the platform's overflow.
Variant FloatResult(double result, double a, double b) {
    // Example: 1e308 * 10 is infinite with both operands finite, so it raises EOverflow; an
    // infinite operand plus 1 stays infinite without raising.
    if (!std::isfinite(result) && std::isfinite(a) && std::isfinite(b))
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return Variant(result);
}

// Shared by FloatDivide and the Currency branch of VarDiv: 0/0 (or NaN/0) raises EInvalidOp, while
// any other dividend over zero raises EZeroDivide.
[[noreturn]] void ZeroDivisorError(bool zeroDividend) {
    if (zeroDividend) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    throw EZeroDivide(QStringLiteral("Floating point division by zero"));
}

double FloatDivide(double a, double b) {
    // The test b == 0 also matches -0.0, so 5 / -0.0 raises EZeroDivide rather than giving
    // negative infinity.
    if (b == 0) ZeroDivisorError(a == 0 || std::isnan(a));
    return a / b;
}

// The argument is the scaled integer form of a currency value; the only range rule is that it must
// fit in 64 bits.
Variant CurrencyResult(VarInt128 scaled) {
    if (!FitsInt64(scaled)) VarArithOverflowError();
    return Variant::FromCurrency(static_cast<int64_t>(scaled));
}

// This is instantiated for VarInt128 and for double; the trailing return covers only values
// outside the enumeration.
template <typename T>
T Apply(TArithOp op, T a, T b) {
    switch (op) {
    case TArithOp::Add:
        return a + b;
    case TArithOp::Sub:
        return a - b;
    case TArithOp::Mul:
        return a * b;
    }
    return a;
}

// Two strings, or a string and Empty; mixed string kinds give a UnicodeString.
Variant Concatenate(const Variant& a, const Variant& b) {
    // When one side is not a string, the other side is returned as it is and keeps its own string
    // kind.
    if (!a.IsString()) return b;
    if (!b.IsString()) return a;
    // Example: a varString joined with a varUString gives a varUString, while two varString values
    // stay varString.
    return Variant::FromString(A::Text(a) + A::Text(b), a.VType() == b.VType() ? a.VType() : varUString);
}

Variant Arithmetic(const Variant& a, const Variant& b, TArithOp op) {
    C cls = VarCommonClass(VarClassOf(a.VType()), VarClassOf(b.VType()));
    // Only Add is special-cased for strings; Sub and Mul on the String class parse both sides as
    // doubles in the Double branch.
    if (cls == C::String && op == TArithOp::Add) return Concatenate(a, b);
    switch (cls) {
    case C::Null:
        return Null();
    case C::Invalid:
        VarInvalidOp();
    case C::Empty:
    case C::Boolean:
        // Empty and Boolean are computed as Int, so their results come back as Int, or as Int64
        // once they leave the 32-bit range.
        cls = C::Int;
        [[fallthrough]];
    case C::Int:
    case C::Int64:
    case C::UInt64:
        // The operation runs in 128 bits, so INT64_MAX + 1 or the product of two 64-bit values
        // cannot wrap; IntegerResult then decides the kind or overflows.
        return IntegerResult(Apply(op, VarIntegerValue(a), VarIntegerValue(b)), cls);
    case C::Currency: {
        const VarInt128 x = a.AsCurrency(), y = b.AsCurrency();
        // Both operands carry the scale S, so their product carries S twice; dividing once by S
        // with rounding restores one scale: (x·S)(y·S)/S = xy·S.
        if (op == TArithOp::Mul) return CurrencyResult(VarDivideRounded(x * y, CurrencyScale));
        // Sums and differences of scaled values already carry exactly one scale.
        return CurrencyResult(Apply(op, x, y));
    }
    case C::Date: {
        const double x = a.AsDate(), y = b.AsDate();
        const Variant result = FloatResult(Apply(op, x, y), x, y);
        // Date minus date is a number of days; other sums and differences stay dates.
        const bool bothDates = a.VType() == varDate && b.VType() == varDate;
        // Mul always gives a plain double. Add always gives a date. Sub gives a date unless both
        // operands are dates, so a date minus a double stays a date.
        const bool isDate = op == TArithOp::Add || (op == TArithOp::Sub && !bothDates);
        return isDate ? Variant::FromDate(result.AsDouble()) : result;
    }
    case C::Double:
    case C::String: {
        // Strings reach this branch only for Sub and Mul, because Add was turned into
        // concatenation above.
        const double x = a.AsDouble(), y = b.AsDouble();
        return FloatResult(Apply(op, x, y), x, y);
    }
    }
    VarInvalidOp();
}

// The Int class shifts the 32-bit pattern with the count masked to 0–31. So 1 shl 31 gives
// -2147483648, -1 shr 1 gives 2147483647 (a logical shift), and a shift by 33 acts as a shift by
// 1.
VarInt128 Shift(TIntOp op, VarInt128 value, VarInt128 count, C cls) {
    if (cls == C::Int) {
        const uint32_t bits = static_cast<uint32_t>(value);
        const unsigned n = static_cast<unsigned>(count & 31);
        return static_cast<int32_t>(op == TIntOp::Shl ? bits << n : bits >> n);
    }
    // Int64 and UInt64 shift the 64-bit pattern with the count masked to 0–63. Only UInt64 keeps
    // the result unsigned; the others read it back as signed, so IntegerResult never overflows
    // here.
    const uint64_t bits = static_cast<uint64_t>(value);
    const unsigned n = static_cast<unsigned>(count & 63);
    const uint64_t shifted = op == TIntOp::Shl ? bits << n : bits >> n;
    if (cls == C::UInt64) return shifted;
    return static_cast<int64_t>(shifted);
}

Variant IntegerOperation(const Variant& a, const Variant& b, TIntOp op) {
    C cls = VarCommonClass(VarClassOf(a.VType()), VarClassOf(b.VType()));
    if (cls == C::Null) return Null();
    if (cls == C::Invalid) VarInvalidOp();
    // Booleans stay logical only for And, Or and Xor; IntDiv, Mod, Shl and Shr on Booleans
    // continue on the integer path below.
    if (cls == C::Boolean) {
        const bool x = a.AsBoolean(), y = b.AsBoolean();
        if (op == TIntOp::And) return Variant(x && y);
        if (op == TIntOp::Or) return Variant(x || y);
        if (op == TIntOp::Xor) return Variant(x != y);
    }
    VarInt128 x = 0, y = 0;
    if (VarHasIntegerValue(cls)) {
        x = VarIntegerValue(a);
        y = VarIntegerValue(b);
        // A class that carries an integer value but is not itself an integer class is computed as
        // Int.
        if (!VarIsIntegerClass(cls)) cls = C::Int;
    } else {
        // Floats, currency, dates and texts are rounded to integers first.
        x = a.AsInt64();
        y = b.AsInt64();
        // The class is chosen from the converted operands: it is Int when both fit in 32 bits,
        // otherwise Int64.
        cls = FitsInt32(x) && FitsInt32(y) ? C::Int : C::Int64;
    }
    switch (op) {
    case TIntOp::IntDiv:
    case TIntOp::Mod:
        // An integer zero divisor raises EDivByZero, not the floating-point errors that VarDiv
        // uses.
        if (y == 0) throw EDivByZero(QStringLiteral("Division by zero"));
        // Example: INT32_MIN div -1 gives 2^31, which leaves class Int as an Int64; INT64_MIN div
        // -1 gives 2^63, which overflows in class Int64.
        return IntegerResult(op == TIntOp::IntDiv ? x / y : x % y, cls);
    case TIntOp::And:
        return IntegerResult(x & y, cls);
    case TIntOp::Or:
        return IntegerResult(x | y, cls);
    case TIntOp::Xor:
        return IntegerResult(x ^ y, cls);
    case TIntOp::Shl:
    case TIntOp::Shr:
        return IntegerResult(Shift(op, x, y, cls), cls);
    }
    VarInvalidOp();
}

} // namespace

Variant VarAdd(const Variant& a, const Variant& b) {
    return Arithmetic(a, b, TArithOp::Add);
}
Variant VarSub(const Variant& a, const Variant& b) {
    return Arithmetic(a, b, TArithOp::Sub);
}
Variant VarMul(const Variant& a, const Variant& b) {
    return Arithmetic(a, b, TArithOp::Mul);
}

Variant VarDiv(const Variant& a, const Variant& b) {
    // Outside Currency, division always gives a double, so 7 / 2 gives 3.5 and dividing one date
    // by another gives a plain number.
    switch (VarCommonClass(VarClassOf(a.VType()), VarClassOf(b.VType()))) {
    case C::Null:
        return Null();
    case C::Invalid:
        VarInvalidOp();
    case C::Currency: {
        const VarInt128 x = a.AsCurrency(), y = b.AsCurrency();
        if (y == 0) ZeroDivisorError(x == 0);
        // The dividend is scaled up once more so that the quotient keeps one scale: (x·S·S)/(y·S)
        // = (x/y)·S, rounded by VarDivideRounded.
        return CurrencyResult(VarDivideRounded(x * CurrencyScale, y));
    }
    default: {
        const double x = a.AsDouble(), y = b.AsDouble();
        return FloatResult(FloatDivide(x, y), x, y);
    }
    }
}

Variant VarIntDiv(const Variant& a, const Variant& b) {
    return IntegerOperation(a, b, TIntOp::IntDiv);
}
Variant VarMod(const Variant& a, const Variant& b) {
    return IntegerOperation(a, b, TIntOp::Mod);
}
Variant VarAnd(const Variant& a, const Variant& b) {
    return IntegerOperation(a, b, TIntOp::And);
}
Variant VarOr(const Variant& a, const Variant& b) {
    return IntegerOperation(a, b, TIntOp::Or);
}
Variant VarXor(const Variant& a, const Variant& b) {
    return IntegerOperation(a, b, TIntOp::Xor);
}
Variant VarShl(const Variant& a, const Variant& b) {
    return IntegerOperation(a, b, TIntOp::Shl);
}
Variant VarShr(const Variant& a, const Variant& b) {
    return IntegerOperation(a, b, TIntOp::Shr);
}

Variant VarNeg(const Variant& a) {
    switch (VarClassOf(a.VType())) {
    case C::Null:
        return Null();
    case C::Invalid:
        VarInvalidOp();
    case C::Empty:
    case C::Boolean:
    case C::Int:
        // Example: negating -2147483648 gives 2147483648, which no longer fits Int and comes back
        // as Int64.
        return IntegerResult(-VarIntegerValue(a), C::Int);
    case C::Int64:
    case C::UInt64:
        // A UInt64 operand is negated in class Int64, so 5 gives -5, while values above 2^63 fall
        // below the Int64 range and overflow.
        return IntegerResult(-VarIntegerValue(a), C::Int64);
    case C::Currency:
        // This negates the raw scaled value; negating the lowest 64-bit value gives 2^63, which
        // CurrencyResult rejects.
        return CurrencyResult(-static_cast<VarInt128>(A::Bits(a)));
    case C::Date:
        return Variant::FromDate(-A::Real(a));
    case C::Double:
    case C::String:
        // A string is parsed as a double first, so the result is a Double and never a string.
        return Variant(-a.AsDouble());
    }
    VarInvalidOp();
}

Variant VarNot(const Variant& a) {
    switch (VarClassOf(a.VType())) {
    case C::Null:
        return Null();
    case C::Invalid:
        VarInvalidOp();
    case C::Boolean:
        // Booleans take a logical not, not a bitwise complement.
        return Variant(!a.AsBoolean());
    case C::Empty:
    case C::Int:
        // The complement of any 32-bit value is itself a 32-bit value, so this result always stays
        // Int.
        return IntegerResult(~VarIntegerValue(a), C::Int);
    case C::Int64:
        return IntegerResult(~VarIntegerValue(a), C::Int64);
    case C::UInt64:
        // A UInt64 is complemented as its 64-bit pattern and stays UInt64, since its complement
        // can exceed the Int64 range.
        return Variant(~static_cast<uint64_t>(A::Bits(a)));
    default: {
        // Other classes are converted to a 64-bit integer first; the result is Int when that value
        // fits in 32 bits.
        const int64_t value = a.AsInt64();
        return IntegerResult(~static_cast<VarInt128>(value), FitsInt32(value) ? C::Int : C::Int64);
    }
    }
}
