#include "test_variant_support.h"

#include <limits>

namespace {

struct CompareCase {
    Variant Left;
    Variant Right;
    // The six operators in the order = <> < <= > >=, as 0/1, or the error raised.
    const char* Expected;
};

std::string SixOperators(const Variant& a, const Variant& b) {
    try {
        std::string result;
        for (bool value : {a == b, a != b, a<b, a <= b, a> b, a >= b})
            result += value ? '1' : '0';
        return result;
    } catch (const Exception& error) {
        return (error.ClassName() + QStringLiteral(": ") + error.Message()).toStdString();
    }
}

} // namespace

TEST_F(VariantTest, ComparisonsFollowThePlatformRules) {
    const CompareCase cases[] = {
        //                                   = <> < <= > >=
        // Null equals only Null, and orders against nothing.
        {Null(), Null(), "100000"},
        {Null(), 1, "010000"},
        {1, Null(), "010000"},
        {Null(), Variant(), "010000"},
        {VarArrayOf({1}), Null(), "010000"},
        // Numbers of every kind meet exactly.
        {1, 2, "011100"},
        {1, 1.0, "100101"},
        {std::numeric_limits<uint64_t>::max(), int64_t(-1), "010011"},
        {int64_t(9007199254740993), int64_t(9007199254740992), "010011"},
        {Variant::FromCurrency(15000), 1.5, "100101"},
        {Variant::FromCurrency(15000), std::numeric_limits<int64_t>::max(), "011100"},
        {Variant::FromDate(45292), 45292.5, "011100"},
        {std::nan(""), std::nan(""), "010000"},
        // Strings: ordinal and case-sensitive over 16-bit units.
        {"a", "b", "011100"},
        {"B", "a", "011100"},
        {"a", "A", "010011"},
        {"ab", "a", "010011"},
        {QString(QChar(0xFFFF)), QString::fromUtf8("\xF0\x9F\x98\x80"), "010011"},
        {Variant::FromString("x", varOleStr), "x", "100101"},
        // A string meets a number as a number, a Currency as currency, a Boolean as a Boolean.
        {"1", 1, "100101"},
        {"1.50", 1.5, "100101"},
        {"10", 9, "010011"},
        {"1.5", Variant::FromCurrency(15000), "100101"},
        {"True", true, "100101"},
        {"abc", 1,
         "EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Double)"},
        // Empty is 0, "" or False; Booleans order False before True and meet numbers as -1/0.
        {Variant(), Variant(), "100101"},
        {Variant(), 0, "100101"},
        {Variant(), "", "100101"},
        {Variant(), -1, "010011"},
        {true, false, "010011"},
        {true, -1, "100101"},
        {true, 1, "011100"},
        // Arrays compare with nothing but Null.
        {VarArrayOf({1}), VarArrayOf({1}), "EVariantInvalidOpError: Invalid variant operation"},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(SixOperators(c.Left, c.Right), c.Expected)
            << Describe(c.Left) << " vs " << Describe(c.Right);
}

TEST_F(VariantTest, CompareValueReportsTheRelationship) {
    EXPECT_EQ(VarCompareValue(1, 2), vrLessThan);
    EXPECT_EQ(VarCompareValue("b", "a"), vrGreaterThan);
    EXPECT_EQ(VarCompareValue(Null(), Null()), vrEqual);
    EXPECT_EQ(VarCompareValue(Null(), 0), vrNotEqual);
}
