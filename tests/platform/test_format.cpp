/*
 * Tests Format with TVarRec argument lists and explicit settings. The cases cover each directive
 * letter, width and precision (written or taken with *), argument indexes, separators from the
 * settings, Variant arguments, and the single error message for any bad directive or mismatched
 * argument. Width and precision are capped. FormatWith wraps a vector as a span, and Currency
 * builds a currency record from a scaled integer.
 */
#include "platform/Formatting.h"
#include "platform/Variant.h"
#include "test_format_support.h"

#include <vector>

using formattest::ConvertErrorOf;
using formattest::Str;

namespace {

struct FormatCase {
    const char* format;
    std::vector<TVarRec> args;
    const char* text;
};

QString FormatWith(const char* format, const std::vector<TVarRec>& args, const TFormatSettings& s) {
    return Format(QString::fromUtf8(format), std::span<const TVarRec>(args), s);
}

// The value is scaled by 10,000: 12345 is 1.2345 and prints as $1.23 with %m.
TVarRec Currency(int64_t scaled) {
    TVarRec r;
    r.VType = TVarRec::vtCurrency;
    r.VInt64 = scaled;
    return r;
}

} // namespace

TEST(Format, Directives) {
    const int64_t minusOne = -1;
    TVarRec pointer;
    pointer.VType = TVarRec::vtPointer;
    pointer.VPointer = reinterpret_cast<const void*>(uintptr_t(0x1234));
    // %u and %x read 32 bits for an int (-1 gives 4294967295) and 64 bits for an int64. %e prints
    // 15 significant digits and a three-digit exponent. %m shows negatives in parentheses. After
    // "%0:s" the next plain %s takes index 1, so "%1:s %0:s %s" gives "b a b". Each * takes the
    // next argument as width or precision.
    const FormatCase cases[] = {
        {"%d", {42}, "42"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%.5d", {-42}, "-00042"},
        {"%d", {int64_t(-9000000000)}, "-9000000000"},
        {"%u", {-1}, "4294967295"},
        {"%u", {minusOne}, "18446744073709551615"},
        {"%x %.4x %X", {255, 255, -1}, "FF 00FF FFFFFFFF"},
        {"%x", {minusOne}, "FFFFFFFFFFFFFFFF"},
        {"%e", {1000.0}, "1.00000000000000E+003"},
        {"%.3e", {1234.5}, "1.23E+003"},
        {"%e", {-0.000123}, "-1.23000000000000E-004"},
        {"%f|%.0f|%.3f", {1234.5, 2.5, 2.675}, "1234.50|3|2.675"},
        {"%f", {2.675}, "2.68"},
        {"%g|%g|%g", {1234.5, 1e20, 0.0000001}, "1234.5|1E020|1E-007"},
        {"%.3g", {1234.5}, "1.23E003"},
        {"%n|%.0n", {1234567.891, 1234567.891}, "1,234,567.89|1,234,568"},
        {"%m|%m", {1234.5, -5.0}, "$1,234.50|($5.00)"},
        {"%m %f", {Currency(12345), Currency(-50000)}, "$1.23 -5.00"},
        {"%s|%.2s|%5s|%-5s|", {"abc", "abc", "abc", "abc"}, "abc|ab|  abc|abc  |"},
        {"%s%s", {QChar(u'x'), QString::fromUtf8("ü")}, "xü"},
        {"%p", {pointer}, "0000000000001234"},
        {"100%% of %s", {"it"}, "100% of it"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d|%-*.*f|%.*s", {5, 42, 8, 1, 3.14159, 2, "abcd"}, "   42|3.1     |ab"},
        {"Page %d of %d", {3, 10}, "Page 3 of 10"},
        {"no directives", {}, "no directives"},
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const FormatCase& c : cases)
        EXPECT_EQ(Str(FormatWith(c.format, c.args, s)), c.text) << c.format;
}

TEST(Format, SeparatorsComeFromTheSettings) {
    TFormatSettings s = TFormatSettings::Invariant();
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    // %f, %n and %e all take the decimal and thousand separators from the settings. The scope
    // makes these settings the default for the Format call without settings.
    EXPECT_EQ(Str(FormatWith("%.2f %n %e", {1.5, 1234.5, 1.5}, s)), "1,50 1.234,50 1,50000000000000E+000");
    FormatSettingsScope scope(s);
    EXPECT_EQ(Str(Format("%g", {0.5})), "0,5");
}

TEST(Format, MismatchesAndBadDirectivesRaise) {
    // Every case must raise the same message: wrong argument type, too few arguments, a trailing
    // %, an unknown letter, a misplaced flag or index, an index past the end, a non-integer *
    // argument, %p on an integer, and "*:" with -1.
    const FormatCase cases[] = {
        {"%d", {"x"}, ""},     {"%s", {5}, ""},          {"%f", {5}, ""},  {"%d", {1.5}, ""},
        {"%d", {true}, ""},    {"%d", {}, ""},           {"%", {1}, ""},   {"abc %", {1}, ""},
        {"%z", {1}, ""},       {"%5-d", {1}, ""},        {"%1:", {1}, ""}, {"%*d", {"x", 5}, ""},
        {"%3:d", {1}, ""},     {"%.*f", {1.5, 2.0}, ""}, {"%p", {1}, ""},  {"%d %d", {1}, ""},
        {"%*:d", {-1, 5}, ""},
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const FormatCase& c : cases) {
        const std::string expected =
            "Format '" + std::string(c.format) + "' invalid or incompatible with argument";
        EXPECT_EQ(ConvertErrorOf([&] { FormatWith(c.format, c.args, s); }), expected) << c.format;
    }
}

TEST(Format, HugeWidthsAndPrecisionsAreCapped) {
    const TFormatSettings s = TFormatSettings::Invariant();
    // Widths and digit counts stop at 65,536 characters and %f precision at 18 decimals. A
    // negative width from * gives no padding.
    EXPECT_EQ(FormatWith("%999999999999d", {1}, s).size(), 65536);
    EXPECT_EQ(FormatWith("%.99999999999d", {1}, s).size(), 65536);
    EXPECT_EQ(Str(FormatWith("%.999999999f", {1.0}, s)), "1.000000000000000000");
    EXPECT_EQ(FormatWith("%*s", {2147483647, "x"}, s).size(), 65536);
    EXPECT_EQ(Str(FormatWith("%*s|", {-7, "x"}, s)), "x|");
}

TEST(Format, VariantsFormatByTheirKind) {
    // A variant's kind decides which directives accept it. A currency variant uses the same 10,000
    // scale, a date variant prints as its number under %g, and an integer variant can supply a *
    // width. Real, text, boolean, null and empty variants fail %d, and an integer fails %s.
    const Variant integer(42), wide(int64_t(-9000000000)), real(2.5), text(QStringLiteral("abc"));
    const Variant currency = Variant::FromCurrency(12345), date = Variant::FromDate(1.5), flag(true);
    const Variant null = Null(), empty;
    const TFormatSettings s = TFormatSettings::Invariant();
    EXPECT_EQ(
        Str(FormatWith("%d|%5d|%x|%.1f|%s|%m|%g", {integer, wide, integer, real, text, currency, date}, s)),
        "42|-9000000000|2A|2.5|abc|$1.23|1.5");
    EXPECT_EQ(Str(FormatWith("%*d", {Variant(3), integer}, s)), " 42");
    const std::vector<TVarRec> mismatches[] = {{real}, {text}, {flag}, {null}, {empty}};
    for (const std::vector<TVarRec>& args : mismatches)
        EXPECT_EQ(ConvertErrorOf([&] { FormatWith("%d", args, s); }),
                  "Format '%d' invalid or incompatible with argument");
    EXPECT_THROW(FormatWith("%s", {integer}, s), EConvertError);
}
