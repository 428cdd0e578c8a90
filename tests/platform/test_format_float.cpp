/*
 * Checks the float and currency formatters against exact expected strings: FloatToStr's
 * fifteen-digit general form, each FloatToStrF layout, CurrToStr on values scaled by 10000, and
 * FormatFloat pictures. Most tests pass explicit invariant settings. The separator tests instead
 * install comma-decimal settings for the whole process through a FormatSettingsScope, and the
 * change lasts only as long as that scope. One test checks that DecimalOfRounded, which rounds in
 * a single step, gives the same digits as DecimalOf followed by RoundToDigits. It runs this over
 * generated 80-bit values.
 */
#include "platform/Formatting.h"
#include "platform/Formatting_decimal.h"
#include "test_format_support.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>

using formattest::Str;

namespace {

// One expectation: the value given to FloatToStr and the exact text it must return.
struct FloatCase {
    long double value;
    const char* text;
};

// A FormatFloat picture, the value to format and the exact expected output.
struct PictureCase {
    const char* format;
    long double value;
    const char* text;
};

// Invariant settings with the decimal and thousand separators swapped, so a test can tell which
// one a formatter used. For example, 1234.5 with "#,##0.00" becomes "1.234,50".
TFormatSettings CommaDecimals() {
    TFormatSettings s = TFormatSettings::Invariant();
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    return s;
}

} // namespace

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    const long double inf = std::numeric_limits<long double>::infinity();
    // Exponent form starts at 1E15 and below 1E-5. So 1E14 prints all fifteen digits and 0.00001
    // stays fixed, while 0.000001 becomes 1E-6. 999999999999999.9 rounds to 1E15 at fifteen
    // digits, so it goes exponential too. Negative zero loses its sign, and NaN and the infinities
    // print as NAN, INF and -INF.
    const FloatCase cases[] = {
        {10, "10"},
        {18.9, "18.9"},
        {0.0000001, "1E-7"},
        {1E15, "1E15"},
        {1E14, "100000000000000"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {999999999999999.9, "1E15"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {-1.5, "-1.5"},
        {12345.678, "12345.678"},
        {1.5e-300, "1.5E-300"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    // The value is streamed as a double so that a failure names its input.
    for (const FloatCase& c : cases)
        EXPECT_EQ(Str(FloatToStr(c.value, s)), c.text) << double(c.value);
}

// 80-bit values are rounded from their exact value where that decides as the shortest form
// does: sums of millimetres as page positions are, values of every size, and values at and
// beside half-way points, where the shortest form has to decide.
TEST(FloatToStr, EightyBitValuesRoundAsTheirShortestForm) {
    // Three families of inputs go into one list, and each value is then checked with both signs.
    std::vector<long double> values;
    long double position = 0;
    for (int i = 0; i < 2000; ++i) {
        // Adding 4 * 3.77953 two thousand times builds sums whose binary errors accumulate, as
        // positions built from millimetre steps do.
        position += 4 * 3.77953L;
        values.push_back(position);
    }
    // A fixed seed makes every run test the same values.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Setting bit 63 gives a full 64-bit mantissa, and ldexp by -64 places it in [0.5, 1).
        // Every mantissa bit of the long double is then in use.
        const long double mantissa = std::ldexp(static_cast<long double>(random() | (1ull << 63)), -64);
        // The exponent runs from -40 to 99, so values range from 2^-41 (about 4.5e-13) up to just
        // below 2^99 (about 6.3e29).
        values.push_back(std::ldexp(mantissa, static_cast<int>(random() % 140) - 40));
    }
    // For each power of ten from 0 to 18, each fifteen-digit pattern gets 5 as its sixteenth
    // significant digit. For k = 2, (123456789012345 + 0.5) / 100 is 1234567890123.455.
    for (int k = 0; k <= 18; ++k) {
        const long double scale = std::pow(10.0L, k);
        for (const long double digits : {123456789012345.0L, 999999999999999.0L, 100000000000000.0L}) {
            const long double half = (digits + 0.5L) / scale;
            // Besides the half-way value itself, the test uses its neighbour one step below and
            // one step above, and points just under and just over the half. These test the
            // rounding decision from both sides.
            values.insert(values.end(), {half, std::nextafter(half, 0.0L), std::nextafter(half, 1e30L),
                                         (digits + 0.49999L) / scale, (digits + 0.50001L) / scale});
        }
    }
    // Renders a TDecimal as its digits, then "e", the exponent and a trailing minus for negatives.
    // ASSERT_EQ can then compare whole decimals and print them readably.
    const auto text = [](const TDecimal& d) {
        return std::string(d.Digits.data(), static_cast<size_t>(d.Count)) + 'e' + std::to_string(d.Exponent) +
               (d.Negative ? "-" : "");
    };
    for (const long double value : values)
        for (const long double signed_ : {value, -value}) {
            // The reference rounds the shortest decimal to fifteen digits afterwards, and
            // DecimalOfRounded must reach the same digits, exponent and sign directly. ASSERT
            // stops at the first mismatch instead of reporting thousands of them.
            TDecimal expected = DecimalOf(signed_);
            RoundToDigits(expected, 15);
            ASSERT_EQ(text(DecimalOfRounded(signed_, 15)), text(expected)) << double(signed_);
        }
}

TEST(FloatToStr, UsesTheProcessDecimalSeparator) {
    // FloatToStr without settings reads the process settings, which this scope replaces until the
    // test ends.
    FormatSettingsScope scope(CommaDecimals());
    EXPECT_EQ(Str(FloatToStr(1.5)), "1,5");
    // The exponent form uses the same separator.
    EXPECT_EQ(Str(FloatToStr(2.5e-9)), "2,5E-9");
}

TEST(FloatToStrF, EachFormat) {
    struct Case {
        long double value;
        TFloatFormat format;
        int precision, digits;
        const char* text;
    };
    using F = TFloatFormat;
    // Precision counts significant digits. Digits counts places after the point, or sets the
    // minimum exponent width for ffExponent and ffGeneral: "1E020" pads to three. Precision 4
    // turns 123.456 into 123.5 before two places are shown. Values too large for ffFixed fall back
    // to the general form. The double nearest 2.675 lies just below it, so rounding in binary
    // would give 2.67. Here 99 places come out as 18, and for ffExponent 99 gives a four-digit
    // exponent.
    const Case cases[] = {
        {1234.5678, F::ffFixed, 15, 2, "1234.57"},
        {1234.5678, F::ffNumber, 15, 2, "1,234.57"},
        {-1234567.891, F::ffNumber, 15, 0, "-1,234,568"},
        {123.456, F::ffFixed, 4, 2, "123.50"},
        {1000, F::ffExponent, 15, 3, "1.00000000000000E+003"},
        {1000, F::ffExponent, 4, 0, "1.000E+3"},
        {-0.00012345, F::ffExponent, 3, 2, "-1.23E-04"},
        {0, F::ffExponent, 3, 2, "0.00E+00"},
        {0.000123, F::ffGeneral, 15, 0, "0.000123"},
        {1e20, F::ffGeneral, 15, 3, "1E020"},
        {123456, F::ffGeneral, 3, 0, "1.23E5"},
        {1e20, F::ffFixed, 15, 2, "1E20"},
        // Decimal rounding, half away from zero, on the number as written.
        {2.675, F::ffFixed, 15, 2, "2.68"},
        {1.005, F::ffFixed, 15, 2, "1.01"},
        {1.005L, F::ffFixed, 15, 2, "1.01"},
        {9.995, F::ffFixed, 15, 2, "10.00"},
        {-2.5, F::ffFixed, 15, 0, "-3"},
        {0.5, F::ffFixed, 15, 0, "1"},
        // A negative value that rounds to zero loses its sign.
        {-0.001, F::ffFixed, 15, 2, "0.00"},
        {1234.5, F::ffCurrency, 15, 2, "$1,234.50"},
        {-1234.5, F::ffCurrency, 15, 2, "($1,234.50)"},
        {std::numeric_limits<double>::quiet_NaN(), F::ffCurrency, 15, 2, "NAN"},
        // Precision and digits are capped, never trusted.
        {1.0 / 3, F::ffFixed, 99, 99, "0.333333333333333300"},
        {2, F::ffExponent, -5, 99, "2E+0000"},
    };
    // The invariant settings use a point and commas, and "$" before the number for currency.
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const Case& c : cases)
        EXPECT_EQ(Str(FloatToStrF(c.value, c.format, c.precision, c.digits, s)), c.text) << c.text;
}

TEST(FloatToStrF, CurrencyLayoutsFollowTheSettings) {
    // CurrencyFormat 3 puts the symbol after the number with a space between them. NegCurrFormat 8
    // adds a leading minus with the symbol still trailing. NegCurrFormat 14 gives parentheses with
    // the symbol and a space in front.
    TFormatSettings s = CommaDecimals();
    s.CurrencyString = QString::fromUtf8("€");
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffCurrency, 15, 2, s), QString::fromUtf8("1.234,50 €"));
    EXPECT_EQ(FloatToStrF(-1234.5, TFloatFormat::ffCurrency, 15, 2, s), QString::fromUtf8("-1.234,50 €"));
    s.NegCurrFormat = 14;
    EXPECT_EQ(FloatToStrF(-7, TFloatFormat::ffCurrency, 15, 0, s), QString::fromUtf8("(€ 7)"));
}

// CurrToStr takes the value scaled by 10000, so 125000 is 12.5 and -1 is -0.0001. Trailing
// fractional zeros are dropped. Both int64 extremes print all nineteen digits, more than a double
// can hold.
TEST(CurrToStr, ShowsEveryDigitOfTheScaledValue) {
    const TFormatSettings s = TFormatSettings::Invariant();
    EXPECT_EQ(Str(CurrToStr(123450000, s)), "12345");
    EXPECT_EQ(Str(CurrToStr(125000, s)), "12.5");
    EXPECT_EQ(Str(CurrToStr(-1, s)), "-0.0001");
    EXPECT_EQ(Str(CurrToStr(0, s)), "0");
    EXPECT_EQ(Str(CurrToStr(std::numeric_limits<int64_t>::max(), s)), "922337203685477.5807");
    EXPECT_EQ(Str(CurrToStr(std::numeric_limits<int64_t>::min(), s)), "-922337203685477.5808");
}

// Semicolons split the picture into positive, negative and zero sections. A negative section is
// used without adding a sign, so "(#,##0.00)" gives (1,234.50), whereas a single section adds the
// minus itself: "(0)" with -5 gives -(5). An empty section falls back to the first or general
// form. So "0.00;;Zero" formats -3 as -3.00, and ";(0)" rounds -1.5 away from zero to (2).
TEST(FormatFloat, Pictures) {
    // "0" is a required digit and "#" an optional one, so "#" with 0 prints nothing. A comma turns
    // on grouping. Quoted text and plain characters such as "-" or " %" are copied. E or e
    // followed by + or - gives scientific form, where E- prints only a negative exponent's sign.
    // "Energy" has no sign after its E, so it stays literal. An empty picture gives the general
    // form, and a second point is ignored.
    const PictureCase cases[] = {
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.00", -0.001, "0.00"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 0, "0"},
        {"#,##0", -999.5, "-1,000"},
        {"#.##", 0.5, ".5"},
        {"#", 0, ""},
        {"00000", 123, "00123"},
        {"0", 1234567, "1234567"},
        {"0.###", 1.5, "1.5"},
        {"0.000", 1.5, "1.500"},
        {"0.0##", 1.23456, "1.235"},
        {"0.00", 0.05, "0.05"},
        {"$#,##0.00", -5, "-$5.00"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
        {"#,##0.00;(#,##0.00);Zero", 0, "Zero"},
        {"0.00;;Zero", -3, "-3.00"},
        {"0.00;-0.00;'nothing'", 0, "nothing"},
        {"'a;b'0;(0)", -1, "(1)"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.###E+0", 12345, "1.235E+4"},
        {"0.00E-00", 12345, "1.23E04"},
        {"0.00e-00", 0.000123, "1.23e-04"},
        {"00.0E+0", 1234, "12.3E+2"},
        {"0.0E+000", 0, "0.0E+000"},
        {"'Total: '0.00", 5, "Total: 5.00"},
        {"\"#\"0", 5, "#5"},
        {"000-000", 123456, "123-456"},
        {"0 %", 50, "50 %"},
        {"0.00 'kg'", 1.5, "1.50 kg"},
        {"(0)", -5, "-(5)"},
        {"Energy", 5, "Energy"},
        {"", 1.5, "1.5"},
        {";;", 5, "5"},
        {";(0)", -1.5, "(2)"},
        {";;Zero", -1.5, "-1.5"},
        {"0.0.0", 1.25, "1.25"},
        {"0.00", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"0.00", -std::numeric_limits<double>::infinity(), "-INF"},
        {"0.00", 1e18, "1E18"},
        {"0", 123456789012345678.0L, "123456789012345678"},
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    // The picture is streamed so that a failure names it.
    for (const PictureCase& c : cases)
        EXPECT_EQ(Str(FormatFloat(c.format, c.value, s)), c.text) << c.format;
}

TEST(FormatFloat, SeparatorsAndLongPictures) {
    FormatSettingsScope scope(CommaDecimals());
    EXPECT_EQ(Str(FormatFloat("#,##0.00", 1234.5)), "1.234,50");
    // The picture holds 20000 zeros and 20000 optional places. Formatting 1.5 needs every zero,
    // the point and one decimal: 20002 characters. So picture length has no small fixed limit.
    const QString longPicture = QString(20000, u'0') + u'.' + QString(20000, u'#');
    EXPECT_EQ(FormatFloat(longPicture, 1.5).size(), 20002);
}
