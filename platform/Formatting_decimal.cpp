// Decimal digits of floats, decimal rounding, and the text builders of the float formats.
#include "platform/Formatting_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Trailing zeros carry no value in the 0.ddd × 10^Exponent form. When no digits remain, the
// exponent is reset to 0, so every zero has the same form.
void StripTrailingZeros(TDecimal& d) {
    while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
        --d.Count;
    if (d.Count == 0) d.Exponent = 0;
}

// Stores magnitude / 10^scale. For 1234500 with scale 4, the digits are "1234500" with Exponent 7
// − 4 = 3 (0.1234500 × 10^3 = 123.45), and stripping leaves "12345".
void SetDigitsOf(TDecimal& d, uint64_t magnitude, int scale) {
    char buffer[24];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    d.Count = static_cast<int>(r.ptr - buffer);
    std::copy(buffer, r.ptr, d.Digits.begin());
    d.Exponent = d.Count - scale;
    // to_chars writes "0" for zero; clearing the count makes StripTrailingZeros reset the exponent
    // as well.
    if (magnitude == 0) d.Count = 0;
    StripTrailingZeros(d);
}

// Adds one to the last of the kept digits, carrying; a carry out of the first digit leaves 1
// one power higher.
void RoundUpLastDigit(TDecimal& d) {
    // Nines turn to zeros as the carry moves left: kept digits "1299" become "1300".
    int i = d.Count - 1;
    while (i >= 0 && d.Digits[i] == '9')
        d.Digits[i--] = '0';
    if (i >= 0) {
        ++d.Digits[i];
        return;
    }
    // Every kept digit was 9, as in "999" (0.999 × 10^1 = 9.99), which becomes "100" with Exponent
    // 2, that is 10. With Count 0 this still yields the single digit 1.
    d.Digits[0] = '1';
    d.Count = std::max(d.Count, 1);
    ++d.Exponent;
}

// Keeps the first `keep` significant digits, rounding half away from zero.
void RoundAt(TDecimal& d, int keep) {
    // Nothing is done when the value already has no more than `keep` digits, which includes zero
    // (Count 0).
    if (d.NaN || d.Infinite || keep >= d.Count) return;
    // A negative keep, or keep 0 with a first digit below 5, rounds the whole value to zero. Keep
    // 0 with a first digit of 5 or more falls through and rounds up to one unit in the next place:
    // 0.7 to no decimals (keep 0 + 0) becomes 1.
    if (keep < 0 || (keep == 0 && d.Digits[0] < '5')) {
        d.Count = 0;
        d.Exponent = 0;
        return;
    }
    // Only the first dropped digit decides, and the sign is held apart in Negative, so ties go
    // away from zero: digits 2675 kept to three give 268.
    const bool up = d.Digits[keep] >= '5';
    d.Count = keep;
    if (up) RoundUpLastDigit(d);
    StripTrailingZeros(d);
}

void AppendDigits(QString& out, const TDecimal& d, int from, int to) {
    for (int i = from; i < to; ++i)
        out += QLatin1Char(d.Digit(i));
}

// The sign is written for negative exponents, and for others only with alwaysSign. The magnitude
// is zero-padded to minDigits: −7 with 0 gives "E-7", and 3 with 3 and a sign gives "E+003".
void AppendExponentPart(QString& out, int exponent, int minDigits, bool alwaysSign) {
    out += u'E';
    if (exponent < 0)
        out += u'-';
    else if (alwaysSign)
        out += u'+';
    AppendUnsigned(out, static_cast<uint64_t>(std::abs(exponent)), minDigits);
}

// Rounds for the fixed formats; false when the integer part has more digits than `precision`.
bool RoundFixed(TDecimal& d, int precision, int decimals) {
    // Keeps the integer digits plus the decimals, capped at precision: 123.456 (Exponent 3) with 2
    // decimals keeps 5 digits, 123.46.
    RoundAt(d, std::min(precision, d.Exponent + decimals));
    // Rounding can raise the exponent (99.99 to one decimal gives 100), so the integer-part test
    // comes after it.
    return d.Exponent <= precision;
}

// Integer part, optionally grouped by thousands, and exactly `decimals` decimals; no sign.
void AppendFixedDigits(QString& out, const TDecimal& d, int decimals, bool thousands,
                       const TFormatSettings& s) {
    // A value below one has no integer digits, so a single 0 is written.
    if (d.Exponent <= 0) out += u'0';
    for (int i = 0; i < d.Exponent; ++i) {
        // A separator goes before each digit that starts a group of three counted back from the
        // point: with Exponent 7 it falls before indexes 1 and 4, giving 1,234,567.
        if (thousands && i > 0 && (d.Exponent - i) % 3 == 0) out += s.ThousandSeparator;
        out += QLatin1Char(d.Digit(i));
    }
    if (decimals <= 0) return;
    out += s.DecimalSeparator;
    AppendDigits(out, d, d.Exponent, d.Exponent + decimals);
}

} // namespace

// NaN and infinity are flagged instead of given digits. Because the sign comes from signbit, −0
// keeps Negative but has no digits.
TDecimal DecimalOf(long double value) {
    TDecimal d;
    if (std::isnan(value)) {
        d.NaN = true;
        return d;
    }
    d.Negative = std::signbit(value);
    if (std::isinf(value)) {
        d.Infinite = true;
        return d;
    }
    if (value == 0) return d;
    char buffer[64];
    // A value that is exactly a double is printed at double precision, so 0.1 gives "1e-01"
    // instead of the longer form that reads back only as the 80-bit value.
    const double asDouble = static_cast<double>(value);
    const std::to_chars_result r =
        static_cast<long double>(asDouble) == value
            ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(asDouble),
                            std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    // r is "d.ddde+xx": at most 21 significant digits for an 80-bit value.
    const char* p = buffer;
    int count = 0;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.' && count < static_cast<int>(d.Digits.size())) d.Digits[count++] = *p;
    int exponent = 0;
    // from_chars rejects a leading '+', so it is stepped over; a '-' is parsed as part of the
    // number.
    if (p < r.ptr) std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    d.Count = count;
    // Scientific d.ddd × 10^e equals 0.dddd × 10^(e+1), so "1.234e+02" gives Exponent 3.
    d.Exponent = exponent + 1;
    StripTrailingZeros(d);
    return d;
}

namespace {

constexpr uint64_t TenPow19 = 10000000000000000000ull;

// The rounded digits of a positive 80-bit value that is no double, from its exact value
// mantissa / 2^shift scaled by 10^19; false where that cannot tell the rounding of the shortest
// form: too few digits, or too near a half-way point. The shortest form lies within 2^-64 of
// the value (relative), far inside the margin below for 15 digits.
bool RoundExactly(long double magnitude, int digits, TDecimal& d) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    // frexp gives a fraction in [0.5, 1), so scaling it by 2^64 turns all 64 mantissa bits of an
    // 80-bit value into an integer, with magnitude = mantissa / 2^(64 − binaryExponent).
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
    const int shift = 64 - binaryExponent;
    // Magnitudes of 2^63 and more, or below 2^-64, put the shift outside 1..127, and the general
    // path handles them.
    if (shift <= 0 || shift >= 128) return false;
    // mantissa × 10^19 fits in 128 bits, and shifting right gives floor(magnitude × 10^19), the
    // value's digits down to 10^-19.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * TenPow19;
    const unsigned __int128 whole = scaled >> shift;
    const auto high = static_cast<uint64_t>(whole / TenPow19);
    const auto low = static_cast<uint64_t>(whole % TenPow19);

    char text[48];
    char* end = text;
    if (high != 0) {
        end = std::to_chars(text, text + 20, high).ptr;
        char lowText[20];
        const char* lowEnd = std::to_chars(lowText, lowText + 20, low).ptr;
        // The low half is padded to 19 digits so that it reads as the continuation of the high
        // half.
        end = std::fill_n(end, 19 - (lowEnd - lowText), '0');
        end = std::copy(static_cast<const char*>(lowText), lowEnd, end);
    } else {
        end = std::to_chars(text, text + 20, low).ptr;
    }
    const int count = static_cast<int>(end - text);
    constexpr int TailDigits = 5;
    // Five digits past the kept ones are needed to judge the rounding. Leading zeros of a small
    // value are not in the text, so very small values can fail here.
    if (count < digits + TailDigits) return false;
    int tail = 0;
    for (int i = digits; i < digits + TailDigits; ++i)
        tail = tail * 10 + (text[i] - '0');
    // Half-way is 50000; the binary value's digits beyond the tail move it by less than 1.
    if (tail >= 49970 && tail <= 50030) return false;

    // The text is the value times 10^19, so all but its last 19 digits lie before the point: 12.5
    // gives a 21-digit text and Exponent 2.
    d.Exponent = count - 19;
    std::copy(text, text + digits, d.Digits.begin());
    d.Count = digits;
    // Outside the refused band, a tail above 50030 rounds the kept digits up and a tail below
    // 49970 leaves them as they are.
    if (tail > 50000) RoundUpLastDigit(d);
    StripTrailingZeros(d);
    return true;
}

} // namespace

TDecimal DecimalOfRounded(long double value, int digits) {
    // Only finite, nonzero values with 1 to 15 digits that are no double take the exact route.
    // Everything else, and any case RoundExactly declines, rounds the shortest digits from
    // DecimalOf.
    if (std::isfinite(value) && value != 0 && digits >= 1 && digits <= 15 &&
        static_cast<long double>(static_cast<double>(value)) != value) {
        TDecimal d;
        d.Negative = std::signbit(value);
        if (RoundExactly(std::fabs(value), digits, d)) return d;
    }
    TDecimal d = DecimalOf(value);
    RoundAt(d, digits);
    return d;
}

TDecimal DecimalOfCurrency(int64_t scaledValue) {
    TDecimal d;
    d.Negative = scaledValue < 0;
    // Negating through uint64_t also yields the magnitude of the most negative int64, which has no
    // positive int64. Scale 4 puts the point four digits from the right, so 12345 reads as 1.2345.
    SetDigitsOf(d, d.Negative ? 0 - static_cast<uint64_t>(scaledValue) : static_cast<uint64_t>(scaledValue),
                4);
    return d;
}

void RoundToDigits(TDecimal& d, int digits) {
    RoundAt(d, digits);
}

void RoundToDecimals(TDecimal& d, int decimals) {
    // Decimals count from the point, so the kept digits are the integer digits plus the decimals:
    // 3.14159 (Exponent 1) with 2 decimals keeps 3 digits.
    RoundAt(d, d.Exponent + decimals);
}

bool AppendSpecial(QString& out, const TDecimal& d) {
    if (d.NaN)
        out += QLatin1String("NAN");
    else if (d.Infinite)
        out += d.Negative ? QLatin1String("-INF") : QLatin1String("INF");
    return d.NaN || d.Infinite;
}

void AppendUnsigned(QString& out, uint64_t value, int minDigits) {
    char buffer[24];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (int i = static_cast<int>(r.ptr - buffer); i < minDigits; ++i)
        out += u'0';
    out += QLatin1String(buffer, r.ptr - buffer);
}

void AppendHex(QString& out, uint64_t value, int minDigits) {
    char buffer[20];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    for (int i = static_cast<int>(r.ptr - buffer); i < minDigits; ++i)
        out += u'0';
    // to_chars writes lowercase hex, which is raised to uppercase here: 255 gives "FF".
    for (const char* p = buffer; p < r.ptr; ++p)
        out += QLatin1Char(*p >= 'a' ? *p - 'a' + 'A' : *p);
}

// Rounding comes first because it can change the exponent that decides the notation.
void AppendGeneral(QString& out, TDecimal d, int precision, int exponentDigits, const TFormatSettings& s) {
    if (AppendSpecial(out, d)) return;
    RoundAt(d, precision);
    if (d.IsZero()) {
        out += u'0';
        return;
    }
    if (d.Negative) out += u'-';
    // 0.00001 (Exponent −4) stays in fixed notation, while 0.0000001 (Exponent −6) becomes "1E-7";
    // 12345 with precision 4 rounds to Exponent 5 and becomes "1.235E4".
    if (d.Exponent > precision || d.Exponent < -4) {
        out += QLatin1Char(d.Digits[0]);
        if (d.Count > 1) {
            out += s.DecimalSeparator;
            AppendDigits(out, d, 1, d.Count);
        }
        AppendExponentPart(out, d.Exponent - 1, exponentDigits, false);
    } else if (d.Exponent <= 0) {
        out += u'0';
        out += s.DecimalSeparator;
        AppendDigits(out, d, d.Exponent, d.Count);
    } else {
        AppendDigits(out, d, 0, d.Exponent);
        if (d.Count > d.Exponent) {
            out += s.DecimalSeparator;
            AppendDigits(out, d, d.Exponent, d.Count);
        }
    }
}

void AppendExponent(QString& out, TDecimal d, int precision, int exponentDigits, const TFormatSettings& s) {
    if (AppendSpecial(out, d)) return;
    RoundAt(d, precision);
    // The number of digits is set by precision rather than by the digits left after rounding: 1.5
    // with precision 3 and three exponent digits gives "1.50E+000".
    if (d.Negative && !d.IsZero()) out += u'-';
    out += QLatin1Char(d.Digit(0));
    if (precision > 1) {
        out += s.DecimalSeparator;
        AppendDigits(out, d, 1, precision);
    }
    // Zero has no digits and Exponent 0, which would print E-1, so its exponent is forced to 0.
    AppendExponentPart(out, d.IsZero() ? 0 : d.Exponent - 1, exponentDigits, true);
}

void AppendFixed(QString& out, TDecimal d, int precision, int decimals, bool thousands,
                 const TFormatSettings& s) {
    if (AppendSpecial(out, d)) return;
    // When the integer part does not fit in precision digits, the general format takes over, and
    // its Exponent > precision test then chooses scientific notation.
    if (!RoundFixed(d, precision, decimals)) {
        AppendGeneral(out, d, precision, 0, s);
        return;
    }
    if (d.Negative && !d.IsZero()) out += u'-';
    AppendFixedDigits(out, d, decimals, thousands, s);
}

void AppendCurrency(QString& out, TDecimal d, int precision, int decimals, const TFormatSettings& s) {
    if (AppendSpecial(out, d)) return;
    QString number;
    // The sign is taken after rounding, so −0.001 with two decimals loses its minus. The number is
    // built unsigned because the currency layout places the sign.
    const bool fixed = RoundFixed(d, precision, decimals);
    const bool negative = d.Negative && !d.IsZero();
    d.Negative = false;
    if (fixed)
        AppendFixedDigits(number, d, decimals, true, s);
    else
        AppendGeneral(number, d, precision, 0, s);
    AppendCurrencyLayout(out, negative, negative ? s.NegCurrFormat : s.CurrencyFormat, s.CurrencyString,
                         number);
}

void AppendCurrencyLayout(QString& out, bool negative, int code, const QString& currency,
                          const QString& number) {
    // '$' stands for the currency string, '1' for the number.
    static const char* const positiveLayouts[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const negativeLayouts[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                                  "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                                  "$ -1", "1- $", "($ 1)", "(1 $)"};
    // The code is reduced modulo the table's size, so NegCurrFormat 17 acts as 1 ("-$1").
    // NegCurrFormat 0 with "$" and "1.50" gives "($1.50)".
    const char* layout = negative ? negativeLayouts[code % 16] : positiveLayouts[code % 4];
    for (; *layout; ++layout) {
        if (*layout == '$')
            out += currency;
        else if (*layout == '1')
            out += number;
        else
            out += QLatin1Char(*layout);
    }
}

void AppendFloat(QString& out, const TDecimal& d, TFloatFormat format, int precision, int digits,
                 const TFormatSettings& s) {
    switch (format) {
    case TFloatFormat::ffGeneral:
        return AppendGeneral(out, d, precision, digits, s);
    case TFloatFormat::ffExponent:
        return AppendExponent(out, d, precision, digits, s);
    case TFloatFormat::ffFixed:
        return AppendFixed(out, d, precision, digits, false, s);
    case TFloatFormat::ffNumber:
        return AppendFixed(out, d, precision, digits, true, s);
    case TFloatFormat::ffCurrency:
        return AppendCurrency(out, d, precision, digits, s);
    }
}
