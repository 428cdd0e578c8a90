/*
 * Checks Variant arithmetic against the expected result kinds and values. It covers the binary
 * operators under their script names, negation and not, whether the inline +, -, *, / agree with
 * VarAdd, VarSub, VarMul and VarDiv, and compound assignment. Each expected string is either the
 * result's kind and value or an exception class and message, compared with what Outcome reports
 * for the call.
 */
#include "test_variant_support.h"

#include <limits>
#include <map>

namespace {

using BinaryOp = Variant (*)(const Variant&, const Variant&);

// The operators as scripts spell them; "+" to "/" go through the inline fast paths.
const std::map<std::string, BinaryOp>& Operators() {
    // Built once, on first use; "div" maps straight to VarIntDiv and the others wrap the
    // overloaded operators, and at() throws for a name missing from the table.
    static const std::map<std::string, BinaryOp> operators = {
        {"+", [](const Variant& a, const Variant& b) { return a + b; }},
        {"-", [](const Variant& a, const Variant& b) { return a - b; }},
        {"*", [](const Variant& a, const Variant& b) { return a * b; }},
        {"/", [](const Variant& a, const Variant& b) { return a / b; }},
        {"div", VarIntDiv},
        {"mod", [](const Variant& a, const Variant& b) { return a % b; }},
        {"and", [](const Variant& a, const Variant& b) { return a & b; }},
        {"or", [](const Variant& a, const Variant& b) { return a | b; }},
        {"xor", [](const Variant& a, const Variant& b) { return a ^ b; }},
        {"shl", [](const Variant& a, const Variant& b) { return a << b; }},
        {"shr", [](const Variant& a, const Variant& b) { return a >> b; }},
    };
    return operators;
}

// One row of the table: the left operand, the operator's script name, the right operand and the
// expected outcome text.
struct BinaryCase {
    Variant Left;
    const char* Op;
    Variant Right;
    const char* Expected;
};

// The integer limits push results across the Integer, Int64 and UInt64 boundaries.
constexpr int32_t MaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t MinInt = std::numeric_limits<int32_t>::min();
constexpr int64_t MaxInt64 = std::numeric_limits<int64_t>::max();
constexpr int64_t MinInt64 = std::numeric_limits<int64_t>::min();
constexpr uint64_t MaxUInt64 = std::numeric_limits<uint64_t>::max();

} // namespace

// MaxInt + 1 leaves 32 bits and becomes Int64 2147483648, and two bytes 200 + 100 give Integer
// 300, not a wrapped byte. UInt64 max - 1 stays UInt64, while 5 - 10 on a UInt64 gives Int64 -5.
// div truncates toward zero (-7 div 2 = -3) and mod takes the dividend's sign (-1). A float
// operand of div is rounded first, so 7.6 div 2 is 8 div 2 = 4, and MinInt64 mod -1 is 0 with no
// overflow.
TEST_F(VariantTest, BinaryOperatorsGiveThePlatformsKindsAndValues) {
    // True counts as -1, so True + 1 is 0 and True and 3 is 3. 1 shl 33 on an Integer gives 2, as
    // if the count were 33 mod 32. FromCurrency takes the value times 10000, so 15000 is 1.5,
    // which doubles to 3. Date 45292 + 1 shows as 1/2/2024. Two dates subtract to a Double count
    // of days, a date minus 1.5 stays a date at noon the day before, and a date times 2 is a
    // Double.
    const BinaryCase cases[] = {
        // Integers stay Integer, leave 32 bits as Int64, and 64-bit overflow raises.
        {1, "+", 2, "Integer 3"},
        {MaxInt, "+", 1, "Int64 2147483648"},
        {MinInt, "-", 1, "Int64 -2147483649"},
        {65536, "*", 65536, "Int64 4294967296"},
        {MaxInt64, "+", 1, "EVariantOverflowError: Variant overflow"},
        {MinInt64, "*", -1, "EVariantOverflowError: Variant overflow"},
        {static_cast<unsigned char>(200), "+", static_cast<unsigned char>(100), "Integer 300"},
        {MaxUInt64, "-", 1, "UInt64 18446744073709551614"},
        {MaxUInt64, "+", 1, "EVariantOverflowError: Variant overflow"},
        {uint64_t(5), "-", 10, "Int64 -5"},
        // Floats, mixed kinds and the division kinds.
        {1, "+", 1.5, "Double 2.5"},
        {1.5f, "+", 1.0f, "Double 2.5"},
        {7, "/", 2, "Double 3.5"},
        {6, "/", 3, "Double 2"},
        {7, "div", 2, "Integer 3"},
        {-7, "div", 2, "Integer -3"},
        {-7, "mod", 2, "Integer -1"},
        {7.6, "div", 2, "Integer 4"},
        {MinInt, "div", -1, "Int64 2147483648"},
        {MinInt64, "div", -1, "EVariantOverflowError: Variant overflow"},
        {MinInt64, "mod", -1, "Int64 0"},
        {1, "div", 0, "EDivByZero: Division by zero"},
        {1, "mod", 0, "EDivByZero: Division by zero"},
        {1, "/", 0, "EZeroDivide: Floating point division by zero"},
        {1.5, "/", 0.0, "EZeroDivide: Floating point division by zero"},
        {0, "/", 0, "EInvalidOp: Invalid floating point operation"},
        {1e308, "*", 10.0, "EOverflow: Floating point overflow"},
        {1e308, "+", 1e308, "EOverflow: Floating point overflow"},
        // Strings: two added concatenate and keep their kind; otherwise they are numbers.
        {"a", "+", "b", "UnicodeString ab"},
        {Variant::FromString("a", varOleStr), "+", Variant::FromString("b", varOleStr), "OleStr ab"},
        {Variant::FromString("a", varOleStr), "+", "b", "UnicodeString ab"},
        {"1", "+", 2, "Double 3"},
        {"6", "*", "2", "Double 12"},
        {"10", "-", 4, "Double 6"},
        {"7", "div", "2", "Integer 3"},
        {"a", "+", 1,
         "EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Double)"},
        {"a", "-", "b",
         "EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Double)"},
        // Null propagates, Empty is 0 or "", Booleans are -1/0.
        {Null(), "+", 1, "Null"},
        {1, "*", Null(), "Null"},
        {"x", "+", Null(), "Null"},
        {Null(), "div", 0, "Null"},
        {Variant(), "+", 1, "Integer 1"},
        {Variant(), "+", "a", "UnicodeString a"},
        {Variant(), "+", Variant(), "Integer 0"},
        {true, "+", 1, "Integer 0"},
        {true, "+", true, "Integer -2"},
        // and, or, xor: logical on Booleans, bitwise otherwise.
        {6, "and", 3, "Integer 2"},
        {6, "or", 3, "Integer 7"},
        {6, "xor", 3, "Integer 5"},
        {true, "and", false, "Boolean False"},
        {true, "or", false, "Boolean True"},
        {true, "xor", true, "Boolean False"},
        {true, "and", 3, "Integer 3"},
        {"True", "and", true, "Boolean True"},
        // Shifts work on 32 bits for Integer and 64 bits for Int64.
        {1, "shl", 4, "Integer 16"},
        {1, "shl", 31, "Integer -2147483648"},
        {-1, "shr", 1, "Integer 2147483647"},
        {int64_t(1), "shl", 40, "Int64 1099511627776"},
        {1, "shl", 33, "Integer 2"},
        // Currency stays exact; dates add as dates and subtract to days.
        {Variant::FromCurrency(15000), "*", 2, "Currency 3"},
        {Variant::FromCurrency(10000), "/", Variant::FromCurrency(30000), "Currency 0.3333"},
        {Variant::FromCurrency(10000), "+", 0.25, "Currency 1.25"},
        {Variant::FromCurrency(10000), "/", 0, "EZeroDivide: Floating point division by zero"},
        {Variant::FromCurrency(MaxInt64), "+", Variant::FromCurrency(1),
         "EVariantOverflowError: Variant overflow"},
        {Variant::FromDate(45292), "+", 1, "Date 1/2/2024"},
        {Variant::FromDate(45293), "-", Variant::FromDate(45292), "Double 1"},
        {Variant::FromDate(45293), "-", 1.5, "Date 12/31/2023 12:00:00 PM"},
        {Variant::FromDate(2), "*", 2, "Double 4"},
        // Arrays take part in no arithmetic.
        {VarArrayOf({1}), "+", 1, "EVariantInvalidOpError: Invalid variant operation"},
        {1, "and", VarArrayOf({1}), "EVariantInvalidOpError: Invalid variant operation"},
    };
    // Each row runs its operator through the table; the streamed text shows the operands of a
    // failing row.
    for (const BinaryCase& c : cases)
        EXPECT_EQ(Outcome([&] { return Operators().at(c.Op)(c.Left, c.Right); }), c.Expected)
            << Describe(c.Left) << ' ' << c.Op << ' ' << Describe(c.Right);
}

// -MinInt needs Int64, and -UInt64 5 gives Int64 -5. True (-1) negates to Integer 1 and Empty to
// Integer 0, and a numeric string becomes a Double. FromCurrency(5) is 0.0005, so its negation is
// -0.0005.
TEST_F(VariantTest, UnaryOperators) {
    const std::pair<Variant, const char*> negations[] = {
        {5, "Integer -5"},
        {MinInt, "Int64 2147483648"},
        {MinInt64, "EVariantOverflowError: Variant overflow"},
        {uint64_t(5), "Int64 -5"},
        {2.5, "Double -2.5"},
        {"2.5", "Double -2.5"},
        {true, "Integer 1"},
        {Variant::FromCurrency(5), "Currency -0.0005"},
        {Null(), "Null"},
        {Variant(), "Integer 0"},
        {VarArrayOf({}), "EVariantInvalidOpError: Invalid variant operation"},
    };
    for (const auto& [value, expected] : negations)
        EXPECT_EQ(Outcome([&value = value] { return -value; }), expected) << Describe(value);
    // not is bitwise on integers: not 0 is -1, and on UInt64 0 it gives the largest UInt64. A
    // Double is rounded first, so not 2.4 is not 2 = -3, while a non-numeric string fails to
    // convert to Int64.
    const std::pair<Variant, const char*> nots[] = {
        {true, "Boolean False"},
        {0, "Integer -1"},
        {int64_t(0), "Int64 -1"},
        {uint64_t(0), "UInt64 18446744073709551615"},
        {2.4, "Integer -3"},
        {Null(), "Null"},
        {"x", "EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Int64)"},
    };
    for (const auto& [value, expected] : nots)
        EXPECT_EQ(Outcome([&value = value] { return ~value; }), expected) << Describe(value);
}

// The inline paths of the operators must agree with the general routines, also at the edges
// where the fast path hands over (overflow, zero divisors, mixed kinds).
TEST_F(VariantTest, FastPathsAgreeWithTheGeneralRoutines) {
    // Thirteen values give 169 ordered pairs per operator and 676 comparisons in all, covering
    // 32-bit overflow, the double limits, strings and an OleStr.
    const Variant values[] = {
        0, 1, -1, 7, MaxInt, MinInt, 0.0, 2.5, -1e308, 1e308, "a", "12", Variant::FromString("b", varOleStr)};
    const std::pair<BinaryOp, BinaryOp> pairs[] = {
        {Operators().at("+"), VarAdd},
        {Operators().at("-"), VarSub},
        {Operators().at("*"), VarMul},
        {Operators().at("/"), VarDiv},
    };
    // Both paths must produce the same outcome text, exceptions included.
    for (const auto& [fast, general] : pairs)
        for (const Variant& a : values)
            for (const Variant& b : values)
                EXPECT_EQ(Outcome([&, &fast = fast] { return fast(a, b); }),
                          Outcome([&, &general = general] { return general(a, b); }))
                    << Describe(a) << ", " << Describe(b);
}

// 1 to 10 sums to Integer 55; *2 gives 110; -0.5 turns it into Double 109.5; /2 gives 54.75.
TEST_F(VariantTest, CompoundAssignmentUpdatesInPlace) {
    Variant total = 0;
    for (int i = 1; i <= 10; ++i)
        total += i;
    total *= 2;
    total -= 0.5;
    total /= 2;
    EXPECT_EQ(Describe(total), "Double 54.75");
    // += on two strings concatenates them and keeps the UnicodeString kind.
    Variant text = "a";
    text += "b";
    EXPECT_EQ(Describe(text), "UnicodeString ab");
}
