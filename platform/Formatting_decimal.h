#pragma once
// The decimal form of a float that every number formatter of the run-time layer works on.
//
// Rounding is decided on decimal digits, never on the binary value: a value is first turned
// into the shortest decimal that reads back as the same value (at double precision when the
// value is exactly a double, else at 80-bit precision), and that decimal is rounded half away
// from zero. So 2.675 rounds to 2.68 and 1.005 to 1.01 with two decimals, as the user wrote
// them, whether they arrive as double or as 80-bit values.
#include "platform/Formatting.h"

#include <array>
#include <cstdint>

struct TDecimal {
    bool Negative = false;
    bool NaN = false;
    bool Infinite = false;
    // Significant digits as '0'..'9' without leading or trailing zeros; none for zero.
    std::array<char, 32> Digits{};
    int Count = 0;
    // value = 0.D1D2D3... * 10^Exponent
    int Exponent = 0;

    bool IsZero() const { return Count == 0; }
    char Digit(int index) const { return index >= 0 && index < Count ? Digits[index] : '0'; }
};

TDecimal DecimalOf(long double value);
// The same rounded to at most `digits` (1 to 15) significant digits, half away from zero, as
// RoundToDigits(DecimalOf(value), digits) gives it; an 80-bit value that lies clearly off a
// half-way point is rounded from its exact binary value, without its slow shortest form.
TDecimal DecimalOfRounded(long double value, int digits);
TDecimal DecimalOfCurrency(int64_t scaledValue);

// Keeps at most `digits` significant digits, rounding half away from zero.
void RoundToDigits(TDecimal& d, int digits);
// Keeps at most `decimals` digits after the decimal point (may be negative), same rule.
void RoundToDecimals(TDecimal& d, int decimals);

// Largest precision the formatters honour: the 80-bit float's significant decimals.
constexpr int MaxFloatPrecision = 18;

// "NAN", "INF", "-INF"; true when `d` was one of them.
bool AppendSpecial(QString& out, const TDecimal& d);

// The text builders behind FloatToStrF; `d` is not yet rounded.
void AppendGeneral(QString& out, TDecimal d, int precision, int exponentDigits, const TFormatSettings& s);
void AppendExponent(QString& out, TDecimal d, int precision, int exponentDigits, const TFormatSettings& s);
void AppendFixed(QString& out, TDecimal d, int precision, int decimals, bool thousands,
                 const TFormatSettings& s);
void AppendCurrency(QString& out, TDecimal d, int precision, int decimals, const TFormatSettings& s);
// The currency string and the number in the layout numbered `code` (CurrencyFormat for positive
// values, NegCurrFormat for negative ones).
void AppendCurrencyLayout(QString& out, bool negative, int code, const QString& currency,
                          const QString& number);
void AppendFloat(QString& out, const TDecimal& d, TFloatFormat format, int precision, int digits,
                 const TFormatSettings& s);

// Decimal digits of `value`, padded with leading zeros to `minDigits`.
void AppendUnsigned(QString& out, uint64_t value, int minDigits = 1);
// Upper-case hexadecimal digits of `value`, padded with leading zeros to `minDigits`.
void AppendHex(QString& out, uint64_t value, int minDigits);
