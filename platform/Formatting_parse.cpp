// Text to numbers and integers to text.
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Formatting_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Every code unit up to the space, control characters included, counts as blank.
bool IsBlank(QChar c) {
    return c.unicode() <= u' ';
}

// A decimal number as written: its digits without leading zeros and the power of ten that
// turns that integer into the value.
struct TScannedNumber {
    bool Negative = false;
    // Leading zeros are dropped but trailing ones kept: "0.0500" gives "500" with Exponent -4. A
    // zero has no digits at all.
    std::string Digits;
    int Exponent = 0;
};

// The result is capped at 1'000'000.
int AddDigit(int value, char16_t digit) {
    // Exponents beyond any float's range stay out of range without overflowing the int.
    return std::min(value * 10 + (digit - u'0'), 1'000'000);
}

// Optional blanks, sign, digits with one decimal separator, exponent, blanks; nothing else.
bool ScanNumber(const QString& text, QChar decimalSeparator, TScannedNumber& n) {
    // Blanks are trimmed at both ends. At least one mantissa digit is needed before or after the
    // separator, so ".5" and "5." pass but "." fails.
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end && IsBlank(*p))
        ++p;
    while (end > p && IsBlank(end[-1]))
        --end;
    if (p < end && (*p == u'+' || *p == u'-')) n.Negative = *p++ == u'-';
    int mantissaDigits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; p < end; ++p) {
        if (p->unicode() >= u'0' && p->unicode() <= u'9') {
            ++mantissaDigits;
            if (inFraction) ++fractionDigits;
            if (!n.Digits.empty() || *p != u'0') n.Digits += static_cast<char>(p->unicode());
        } else if (*p == decimalSeparator && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return false;
    int exponent = 0;
    if (p < end && (*p == u'e' || *p == u'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == u'+' || *p == u'-')) negativeExponent = *p++ == u'-';
        // An 'e' with nothing after it, or with only a sign, fails. "1ex" also fails, because the
        // check below finds text left over.
        if (p == end) return false;
        for (; p < end && p->unicode() >= u'0' && p->unicode() <= u'9'; ++p)
            exponent = AddDigit(exponent, p->unicode());
        if (negativeExponent) exponent = -exponent;
    }
    // Digits after the separator lower the power: "12.5e3" gives digits "125" and Exponent 2,
    // which is 12500.
    n.Exponent = exponent - fractionDigits;
    return p == end;
}

[[noreturn]] void RaiseNotInteger(const QString& text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Decimal or '$'/"0x" hexadecimal; `limit` is the largest magnitude of a positive value, the
// negative side allowing one more. Hexadecimal accepts the full unsigned width and wraps.
bool ScanInteger(const QString& text, uint64_t limit, unsigned hexBits, uint64_t& magnitude, bool& negative) {
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end && IsBlank(*p))
        ++p;
    negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) negative = *p++ == u'-';
    bool hex = false;
    if (p < end && *p == u'$') {
        hex = true;
        ++p;
    } else if (end - p > 1 && *p == u'0' && (p[1] == u'x' || p[1] == u'X')) {
        hex = true;
        p += 2;
    }
    // Fails on empty text, a bare sign, or a prefix with no digits such as "$" or "0x".
    if (p == end) return false;
    uint64_t value = 0;
    for (; p < end; ++p) {
        const char16_t c = p->unicode();
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        if (hex) {
            // This rejects a digit whose shift would push set bits out of hexBits. An int32
            // therefore takes eight significant hex digits, and leading zeros are free.
            if (value >> (hexBits - 4)) return false;
            value = value << 4 | digit;
        } else {
            // Overflow is tested before multiplying, allowing up to limit + 1. For int32,
            // "2147483648" passes here and "2147483649" fails.
            if (value > (limit + 1 - digit) / 10) return false;
            value = value * 10 + digit;
        }
    }
    // Only a negative value may use that extra one, so "-2147483648" is accepted and "2147483648"
    // is not.
    if (!hex && value > limit + (negative ? 1 : 0)) return false;
    magnitude = value;
    return true;
}

template <typename Int>
bool TryStrToSigned(const QString& text, Int& value) {
    using Unsigned = std::make_unsigned_t<Int>;
    uint64_t magnitude = 0;
    bool negative = false;
    if (!ScanInteger(text, static_cast<uint64_t>(std::numeric_limits<Int>::max()), sizeof(Int) * 8, magnitude,
                     negative))
        return false;
    const Unsigned bits = static_cast<Unsigned>(magnitude);
    // Negation is done in the unsigned type, so hex wraps: "$FFFFFFFF" is -1 as int32, and
    // "-$FFFFFFFF" is 1.
    value = static_cast<Int>(negative ? static_cast<Unsigned>(0 - bits) : bits);
    return true;
}

} // namespace

bool TryStrToFloat(const QString& text, long double& value) {
    return TryStrToFloat(text, value, FormatSettings());
}

bool TryStrToFloat(const QString& text, long double& value, const TFormatSettings& settings) {
    TScannedNumber n;
    if (!ScanNumber(text, settings.DecimalSeparator, n)) return false;
    long double result = 0;
    // All-zero input skips conversion. A sign still applies, so "-0" yields negative zero.
    if (!n.Digits.empty()) {
        // The scaled digits are handed to from_chars whole, as "125e2", so the library rounds the
        // exact decimal once.
        n.Digits += 'e';
        n.Digits += std::to_string(n.Exponent);
        const char* first = n.Digits.data();
        const std::from_chars_result r = std::from_chars(first, first + n.Digits.size(), result);
        if (r.ec == std::errc::result_out_of_range) {
            // Too small is zero; too large is no value.
            const int magnitude = static_cast<int>(n.Digits.find('e')) + n.Exponent;
            if (magnitude > 0) return false;
            result = 0;
        } else if (r.ec != std::errc()) {
            return false;
        }
    }
    value = n.Negative ? -result : result;
    return true;
}

long double StrToFloat(const QString& text) {
    return StrToFloat(text, FormatSettings());
}

long double StrToFloat(const QString& text, const TFormatSettings& settings) {
    long double value = 0;
    if (!TryStrToFloat(text, value, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool TryStrToCurr(const QString& text, int64_t& scaledValue, const TFormatSettings& settings) {
    TScannedNumber n;
    if (!ScanNumber(text, settings.DecimalSeparator, n)) return false;
    if (n.Digits.empty()) {
        scaledValue = 0;
        return true;
    }
    // Scaled by 10,000 exactly on the decimal digits, then rounded half to even.
    const long long integerDigits = static_cast<long long>(n.Digits.size()) + n.Exponent + 4;
    // Nineteen digits always fit in uint64_t, but twenty may not.
    if (integerDigits > 19) return false;
    uint64_t magnitude = 0;
    for (long long i = 0; i < integerDigits; ++i)
        magnitude = magnitude * 10 + (i < static_cast<long long>(n.Digits.size()) ? n.Digits[i] - '0' : 0);
    // When integerDigits is negative, the value lies below half a ten-thousandth and stays 0.
    // "0.000009" gives 0, while "0.00009" (integerDigits 0, rest "9") rounds up to 1.
    if (integerDigits >= 0 && integerDigits < static_cast<long long>(n.Digits.size())) {
        const std::string rest = n.Digits.substr(integerDigits);
        const bool above =
            rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        const bool half = rest[0] == '5' && !above;
        // Ties go to even: "0.00005" stays 0 and "0.00015" becomes 2.
        if (above || (half && magnitude % 2 == 1)) ++magnitude;
    }
    // A carry can reach 10^19 and is caught here. The negative side allows INT64_MIN.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (n.Negative ? 1 : 0);
    if (magnitude > limit) return false;
    scaledValue = n.Negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool TryStrToInt(const QString& text, int32_t& value) {
    return TryStrToSigned(text, value);
}

bool TryStrToInt64(const QString& text, int64_t& value) {
    return TryStrToSigned(text, value);
}

int32_t StrToInt(const QString& text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value)) RaiseNotInteger(text);
    return value;
}

int64_t StrToInt64(const QString& text) {
    int64_t value = 0;
    if (!TryStrToInt64(text, value)) RaiseNotInteger(text);
    return value;
}

// Any failure, including overflow, gives the fallback instead of raising.
int32_t StrToIntDef(const QString& text, int32_t fallback) {
    int32_t value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

QString IntToStr(int64_t value) {
    QString out;
    if (value < 0) out += u'-';
    // Negating in unsigned arithmetic keeps INT64_MIN exact.
    AppendUnsigned(out, value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
    return out;
}

QString IntToHex(int64_t value, int digits) {
    QString out;
    // A negative value shows its 64-bit two's complement, so -1 gives 16 F's. The padding is
    // capped at 4096 digits.
    AppendHex(out, static_cast<uint64_t>(value), std::min(digits, 4096));
    return out;
}
