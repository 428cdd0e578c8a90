// Float and currency to text in the platform's float formats.
#include "platform/Formatting_decimal.h"

#include <algorithm>

QString FloatToStr(long double value) {
    return FloatToStr(value, FormatSettings());
}

QString FloatToStr(long double value, const TFormatSettings& settings) {
    QString out;
    // Room for 15 digits, sign, separator and exponent.
    out.reserve(24);
    AppendGeneral(out, DecimalOfRounded(value, 15), 15, 0, settings);
    return out;
}

QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings) {
    precision = std::clamp(precision, 1, MaxFloatPrecision);
    // Digits counts exponent digits for the first two formats, decimals for the others.
    const bool exponential = format == TFloatFormat::ffGeneral || format == TFloatFormat::ffExponent;
    digits = std::clamp(digits, 0, exponential ? 4 : MaxFloatPrecision);
    QString out;
    AppendFloat(out, DecimalOf(value), format, precision, digits, settings);
    return out;
}

QString CurrToStr(int64_t scaledValue) {
    return CurrToStr(scaledValue, FormatSettings());
}

QString CurrToStr(int64_t scaledValue, const TFormatSettings& settings) {
    QString out;
    // A currency value has at most 19 digits, all of them shown.
    AppendGeneral(out, DecimalOfCurrency(scaledValue), 19, 0, settings);
    return out;
}
