/*
 * Checks parsing and rounding. StrToFloat uses the settings' decimal separator. StrToInt and
 * StrToInt64 read decimal or hexadecimal and check the range. StrToCurr scales exactly to four
 * decimal places. Rounding goes half to even, and integer conversions raise exceptions instead of
 * wrapping. Try functions return false on bad input, while the plain forms raise EConvertError,
 * whose message ConvertErrorOf reads.
 */
#include "platform/Formatting.h"
#include "test_format_support.h"

#include <cmath>
#include <limits>

using formattest::ConvertErrorOf;
using formattest::Str;

namespace {

// Invariant settings with only the decimal separator replaced.
TFormatSettings WithDecimal(QChar separator) {
    TFormatSettings s = TFormatSettings::Invariant();
    s.DecimalSeparator = separator;
    return s;
}

} // namespace

TEST(StrToFloat, AcceptsTheSettingsDecimalSeparatorAndBlanks) {
    struct Case {
        const char* text;
        QChar separator;
        long double value;
    };
    // Blanks, tab and newline around the number are skipped. A sign, a missing integer or fraction
    // part and an exponent are accepted. An exponent far below the range, as in 1e-5000, gives 0
    // rather than failing. Expected values are long double literals, so "0.1" must match 0.1L
    // exactly.
    const Case cases[] = {
        {"1.5", u'.', 1.5L},  {"1,5", u',', 1.5L},         {" -2.5e3 ", u'.', -2500}, {"+.5", u'.', 0.5L},
        {"5.", u'.', 5},      {"1E-7", u'.', 1e-7L},       {"0.1", u'.', 0.1L},       {"-0", u'.', 0},
        {"1e-5000", u'.', 0}, {"00012,250", u',', 12.25L}, {"\t7\n", u'.', 7},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows whether a successful parse really stored the result.
        long double value = -1;
        ASSERT_TRUE(TryStrToFloat(c.text, value, WithDecimal(c.separator))) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(StrToFloat, RefusesWhatIsNotOneNumber) {
    // Refused inputs are: empty or blank text, a lone point or sign, and an exponent without
    // digits. Also refused are thousand separators, a second point, hexadecimal, inf and nan, and
    // exponents that overflow. Trailing text, two numbers, a doubled sign and a currency symbol
    // are refused too.
    const char* dotted[] = {"",    " ",       ".",     "-",    "1e",
                            "1e+", "1,000.5", "1.2.3", "0x10", "inf",
                            "nan", "1e5000",  "12abc", "1 2",  "1e99999999999999999",
                            "--1", "$5"};
    for (const char* text : dotted) {
        long double value = 0;
        EXPECT_FALSE(TryStrToFloat(text, value, WithDecimal(u'.'))) << text;
    }
    long double value = 0;
    // With a comma as decimal separator, the point is not accepted at all.
    EXPECT_FALSE(TryStrToFloat("1.5", value, WithDecimal(u',')));
    EXPECT_EQ(ConvertErrorOf([] { StrToFloat("abc", WithDecimal(u'.')); }),
              "'abc' is not a valid floating point value");
}

TEST(StrToFloat, ReadsBackWhatFloatToStrWrites) {
    const TFormatSettings s = WithDecimal(u',');
    // The texts are compared rather than the values. The fifteen-digit text must parse back to a
    // value that prints the same.
    for (long double v : {2.675L, 1.0L / 3, -1e-300L, 123456789012345.0L, 0.1L}) {
        const QString text = FloatToStr(v, s);
        EXPECT_EQ(Str(FloatToStr(StrToFloat(text, s), s)), Str(text));
    }
}

TEST(StrToInt, DecimalAndHexadecimalWithinRange) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // "$", "0x" and "0X" read hexadecimal, and a minus may come before "$". For 32 bits, $FFFFFFFF
    // is the full bit pattern and so gives -1. Leading zeros and a leading blank are allowed.
    const Case good32[] = {{"0", 0},
                           {"-2147483648", std::numeric_limits<int32_t>::min()},
                           {"2147483647", 2147483647},
                           {"+17", 17},
                           {" 12", 12},
                           {"$FF", 255},
                           {"0x1f", 31},
                           {"0X1F", 31},
                           {"$FFFFFFFF", -1},
                           {"-$10", -16},
                           {"007", 7}};
    for (const Case& c : good32)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    // Refused: a trailing blank, a bare sign or prefix, a point or exponent, letters, and values
    // beyond 32 bits. For example, $100000000 needs 33 bits.
    const char* bad32[] = {"2147483648",
                           "-2147483649",
                           "$100000000",
                           "12 ",
                           "",
                           "+",
                           "-",
                           "$",
                           "0x",
                           "1.0",
                           "1e3",
                           "abc",
                           "99999999999999999999",
                           "\xef\xbc\x91\xef\xbc\x92"};
    for (const char* text : bad32) {
        int32_t value = 0;
        EXPECT_FALSE(TryStrToInt(QString::fromUtf8(text), value)) << text;
    }
    // For 64 bits, $FFFFFFFFFFFFFFFF is -1 and 3000000000 fits. One past the maximum, or seventeen
    // hexadecimal digits, is refused.
    const Case good64[] = {{"9223372036854775807", std::numeric_limits<int64_t>::max()},
                           {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
                           {"$FFFFFFFFFFFFFFFF", -1},
                           {"3000000000", 3000000000}};
    for (const Case& c : good64)
        EXPECT_EQ(StrToInt64(c.text), c.value) << c.text;
    int64_t value = 0;
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", value));
    EXPECT_FALSE(TryStrToInt64("$10000000000000000", value));
}

TEST(StrToInt, ErrorsAndFallback) {
    // The message quotes the input text as given.
    EXPECT_EQ(ConvertErrorOf([] { StrToInt("12a"); }), "'12a' is not a valid integer value");
    EXPECT_EQ(ConvertErrorOf([] { StrToInt64("99999999999999999999"); }),
              "'99999999999999999999' is not a valid integer value");
    // The fallback is returned only when the text does not parse.
    EXPECT_EQ(StrToIntDef("x", 7), 7);
    EXPECT_EQ(StrToIntDef("-3", 7), -3);
}

TEST(IntToStr, DecimalAndHexadecimal) {
    EXPECT_EQ(Str(IntToStr(3000000000)), "3000000000");
    EXPECT_EQ(Str(IntToStr(std::numeric_limits<int64_t>::min())), "-9223372036854775808");
    // IntToHex pads to the requested width but never cuts digits: 0xABCDEF with width 2 keeps all
    // six, and -1 shows its full 64-bit pattern. The width is capped, so a billion gives 4096
    // characters.
    EXPECT_EQ(Str(IntToHex(255, 4)), "00FF");
    EXPECT_EQ(Str(IntToHex(0xABCDEF, 2)), "ABCDEF");
    EXPECT_EQ(Str(IntToHex(-1, 2)), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(1, 1'000'000'000).size(), 4096);
}

TEST(StrToCurr, ScalesExactlyAndRoundsHalfToEven) {
    struct Case {
        const char* text;
        int64_t scaled;
    };
    // The text is scaled by 10000 in decimal: 1.23456 becomes 12345.6 and rounds to 12346. Exact
    // halves go to the even neighbour: 0.00005 is 0.5 and gives 0, 0.00015 is 1.5 and gives 2, and
    // -0.00025 gives -2. In binary, 0.00005 times 10000 would come out just above one half.
    const Case cases[] = {{"1.23456", 12346},
                          {"0.00005", 0},
                          {"0.00015", 2},
                          {"-0.00025", -2},
                          {"0.000051", 1},
                          {"1e3", 10000000},
                          {"0e30", 0},
                          {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
                          {"-922337203685477.5808", std::numeric_limits<int64_t>::min()}};
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const Case& c : cases) {
        int64_t scaled = -99;
        ASSERT_TRUE(TryStrToCurr(c.text, scaled, s)) << c.text;
        EXPECT_EQ(scaled, c.scaled) << c.text;
    }
    int64_t scaled = 0;
    // One past the int64 maximum fails, as do a value of 1e20 scaled past the range and a comma
    // under point settings.
    EXPECT_FALSE(TryStrToCurr("922337203685477.5808", scaled, s));
    EXPECT_FALSE(TryStrToCurr("1e20", scaled, s));
    EXPECT_FALSE(TryStrToCurr("1,5", scaled, s));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // Halves go to the even integer for both signs. Other values round to the nearest integer.
    // 1e30 has no fraction and comes back unchanged.
    const std::pair<long double, long double> cases[] = {{2.5, 2},    {3.5, 4},   {-2.5, -2},
                                                         {-3.5, -4},  {0.5, 0},   {1.5, 2},
                                                         {2.4999, 2}, {-0.6, -1}, {1e30L, 1e30L}};
    for (auto [value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << double(value);
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(Rounding, IntegerConversionsRaiseInsteadOfWrapping) {
    // -2147483648.5 rounds to the even -2147483648 and fits, while 2147483647.5 rounds up to
    // 2147483648 and overflows. Magnitude decides the exception: for 32 bits, 3e9 raises
    // EIntOverflow and 1e300 raises EInvalidOp. For 64 bits, 2^63 already raises EInvalidOp, as do
    // NaN and infinity.
    EXPECT_EQ(RoundToInt(2147483647.4L), 2147483647);
    EXPECT_EQ(RoundToInt(-2147483648.5L), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TruncToInt(-2.9), -2);
    // 2^62 minus one half needs 63 mantissa bits, which long double holds. Truncation goes toward
    // zero.
    EXPECT_EQ(TruncToInt64(-4611686018427387903.5L), -4611686018427387903LL);
    EXPECT_EQ(RoundToInt64(-9223372036854775808.0L), std::numeric_limits<int64_t>::min());
    EXPECT_THROW(RoundToInt(2147483647.5L), EIntOverflow);
    EXPECT_THROW(TruncToInt(3e9), EIntOverflow);
    EXPECT_THROW(RoundToInt64(9223372036854775808.0L), EInvalidOp);
    EXPECT_THROW(TruncToInt(1e300), EInvalidOp);
    EXPECT_THROW(RoundToInt(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(TruncToInt64(-std::numeric_limits<double>::infinity()), EInvalidOp);
}
