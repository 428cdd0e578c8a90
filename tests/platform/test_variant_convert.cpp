/*
 * Checks how variants convert and describe themselves: VarAsType across the type codes, VarToStr
 * text, dates from text and numbers, the type code each constructor picks, the kind queries, type
 * names, and copy and move behaviour. The table tests give each outcome as one string from
 * Outcome, either the resulting type and text or the error class and message, so one row pins the
 * result type, the value and the failure kind together. Tests on the VariantTest fixture format
 * numbers and dates with the invariant settings.
 */
#include "test_variant_support.h"

#include <limits>

namespace {

// One table row: a source value, the target type code and the string Outcome must produce.
struct ConversionCase {
    Variant Value;
    TVarType Target;
    const char* Expected;
};

} // namespace

TEST_F(VariantTest, ConversionsFollowThePlatformRules) {
    // A value outside the target's range, including NaN for Integer, raises EVariantOverflowError
    // naming both types. Text that is no number, the empty string among them, raises
    // EVariantTypeCastError, as do Null for a value type, arrays and Dispatch. Boolean accepts
    // True and False in any case or numbers, where any non-zero value, 0.5 included, is True.
    // Converting to Null or Empty drops the value.
    const ConversionCase cases[] = {
        // Integers from text, floats, Booleans and Empty; floats round half to even.
        {Variant("12"), varInteger, "Integer 12"},
        {Variant("$FF"), varInteger, "Integer 255"},
        {Variant("1.5"), varInteger, "Integer 2"},
        {Variant("2.5"), varInteger, "Integer 2"},
        {Variant(3.5), varInteger, "Integer 4"},
        {Variant(-2.5), varInteger, "Integer -2"},
        {Variant::FromCurrency(25000), varInteger, "Integer 2"},
        {Variant::FromCurrency(35000), varInteger, "Integer 4"},
        {Variant::FromCurrency(-12345), varInteger, "Integer -1"},
        {Variant(true), varInteger, "Integer -1"},
        {Variant(false), varSmallint, "Smallint 0"},
        {Variant(), varInteger, "Integer 0"},
        {Variant(255), varByte, "Byte 255"},
        {Variant(2147483648LL), varLongWord, "LongWord 2147483648"},
        {Variant(std::numeric_limits<uint64_t>::max()), varString, "String 18446744073709551615"},
        // Range checks.
        {Variant(300), varByte,
         "EVariantOverflowError: Overflow while converting variant of type (Integer) into type (Byte)"},
        {Variant(-1), varWord,
         "EVariantOverflowError: Overflow while converting variant of type (Integer) into type (Word)"},
        {Variant(5000000000LL), varInteger,
         "EVariantOverflowError: Overflow while converting variant of type (Int64) into type (Integer)"},
        {Variant(1e20), varInt64,
         "EVariantOverflowError: Overflow while converting variant of type (Double) into type (Int64)"},
        {Variant(std::numeric_limits<uint64_t>::max()), varInt64,
         "EVariantOverflowError: Overflow while converting variant of type (UInt64) into type (Int64)"},
        {Variant(1e300), varCurrency,
         "EVariantOverflowError: Overflow while converting variant of type (Double) into type (Currency)"},
        {Variant(1e39), varSingle,
         "EVariantOverflowError: Overflow while converting variant of type (Double) into type (Single)"},
        {Variant(std::nan("")), varInteger,
         "EVariantOverflowError: Overflow while converting variant of type (Double) into type (Integer)"},
        // Text that is no number, Null, arrays and kinds that cannot hold a value.
        {Variant("abc"), varInteger,
         "EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Integer)"},
        {Variant(""), varDouble,
         "EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Double)"},
        {Variant::FromString("abc", varOleStr), varDouble,
         "EVariantTypeCastError: Could not convert variant of type (OleStr) into type (Double)"},
        {Variant::FromString("abc", varString), varDate,
         "EVariantTypeCastError: Could not convert variant of type (String) into type (Date)"},
        {Null(), varInteger,
         "EVariantTypeCastError: Could not convert variant of type (Null) into type (Integer)"},
        {Null(), varString,
         "EVariantTypeCastError: Could not convert variant of type (Null) into type (String)"},
        {Null(), varBoolean,
         "EVariantTypeCastError: Could not convert variant of type (Null) into type (Boolean)"},
        {VarArrayOf({1}), varInteger,
         "EVariantTypeCastError: Could not convert variant of type (Array Variant) into type (Integer)"},
        {Variant(3), varArray | varVariant,
         "EVariantTypeCastError: Could not convert variant of type (Integer) into type (Array Variant)"},
        {Variant(3), varDispatch,
         "EVariantTypeCastError: Could not convert variant of type (Integer) into type (Dispatch)"},
        // Booleans: the texts True and False in any case, or numbers.
        {Variant("TRUE"), varBoolean, "Boolean True"},
        {Variant("false"), varBoolean, "Boolean False"},
        {Variant("0"), varBoolean, "Boolean False"},
        {Variant("2"), varBoolean, "Boolean True"},
        {Variant(0.5), varBoolean, "Boolean True"},
        {Variant("yes"), varBoolean,
         "EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Boolean)"},
        // Currency, floats, Null, Empty and the string kinds.
        {Variant(1.5), varCurrency, "Currency 1.5"},
        {Variant("2.25"), varCurrency, "Currency 2.25"},
        {Variant(7), varCurrency, "Currency 7"},
        {Variant::FromCurrency(12345), varDouble, "Double 1.2345"},
        {Variant(true), varDouble, "Double -1"},
        {Variant("18.9"), varDouble, "Double 18.9"},
        {Variant(1.5), varSingle, "Single 1.5"},
        {Variant(7), varNull, "Null"},
        {Variant("x"), varEmpty, "Empty"},
        {Variant(), varString, "String "},
        {Variant(12), varOleStr, "OleStr 12"},
        {Variant::FromString("x", varOleStr), varUString, "UnicodeString x"},
    };
    // On failure the message names the source value and the target type.
    for (const ConversionCase& c : cases)
        EXPECT_EQ(Outcome([&] { return VarAsType(c.Value, c.Target); }), c.Expected)
            << Describe(c.Value) << " as " << VarTypeAsText(c.Target).toStdString();
}

TEST_F(VariantTest, TextOfEveryKind) {
    // Empty and Null both give empty text, Double uses the shortest digits and switches to
    // exponent form for small values, and a Single is shown from its own precision so 0.1f does
    // not print the widened double digits. A Date with a zero day part prints as a time only.
    const std::pair<Variant, const char*> cases[] = {
        {Variant(), ""},
        {Null(), ""},
        {Variant(-42), "-42"},
        {Variant(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Variant(10.0), "10"},
        {Variant(18.9), "18.9"},
        {Variant(0.0000001), "1E-7"},
        {Variant(0.1f), "0.1"}, // a Single shows its own digits
        {Variant::FromCurrency(15000), "1.5"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant::FromDate(45292), "1/1/2024"},
        {Variant::FromDate(45292.5), "1/1/2024 12:00:00 PM"},
        {Variant::FromDate(0.75), "6:00:00 PM"},
        {Variant::FromString("ole", varOleStr), "ole"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(VarToStr(value).toStdString(), text) << VarTypeAsText(value.VType()).toStdString();
    // The default replaces Null only; Empty still gives empty text.
    EXPECT_EQ(VarToStrDef(Null(), "none"), "none");
    EXPECT_EQ(VarToStrDef(Variant(), "none"), "");
    // AsString raises on Null and on arrays, whereas VarToStr returns empty text for Null.
    EXPECT_EQ(Outcome([] { return Variant(Null().AsString()); }),
              "EVariantTypeCastError: Could not convert variant of type (Null) into type (UnicodeString)");
    EXPECT_EQ(
        Outcome([] { return Variant(VarArrayOf({}).AsString()); }),
        "EVariantTypeCastError: Could not convert variant of type (Array Variant) into type (UnicodeString)");
}

TEST_F(VariantTest, DatesFromTextAndNumbers) {
    EXPECT_EQ(Variant("1/2/2024").AsDate(), 45293);
    EXPECT_EQ(Variant(45293).AsDate(), 45293);
    EXPECT_EQ(Variant::FromCurrency(5000).AsDate(), 0.5);
    EXPECT_EQ(Describe(VarAsType(Variant(45293.25), varDate)), "Date 1/2/2024 6:00:00 AM");
}

TEST(Variant, ConstructorsGiveTheMatchingTypeCodes) {
    // long double folds into Double and long long into Int64; a literal or QString gives
    // UnicodeString, while String and OleStr need FromString with an explicit code.
    const std::pair<Variant, TVarType> cases[] = {
        {Variant(), varEmpty},
        {Null(), varNull},
        {Variant(static_cast<signed char>(-1)), varShortInt},
        {Variant(static_cast<unsigned char>(1)), varByte},
        {Variant(static_cast<short>(1)), varSmallint},
        {Variant(static_cast<unsigned short>(1)), varWord},
        {Variant(1), varInteger},
        {Variant(1u), varLongWord},
        {Variant(int64_t(1)), varInt64},
        {Variant(1LL), varInt64},
        {Variant(uint64_t(1)), varUInt64},
        {Variant(1.0f), varSingle},
        {Variant(1.0), varDouble},
        {Variant(1.0L), varDouble},
        {Variant::FromCurrency(1), varCurrency},
        {Variant::FromDate(1), varDate},
        {Variant(true), varBoolean},
        {Variant("text"), varUString},
        {Variant(QString("text")), varUString},
        {VarArrayCreate({0, 1}, varByte), varArray | varByte},
    };
    for (const auto& [value, type] : cases)
        EXPECT_EQ(VarType(value), type) << VarTypeAsText(type).toStdString();
}

TEST(Variant, KindQueries) {
    EXPECT_TRUE(VarIsNull(Null()));
    EXPECT_TRUE(VarIsEmpty(Variant()));
    EXPECT_FALSE(VarIsEmpty(Null()));
    EXPECT_TRUE(VarIsStr(Variant::FromString("a", varString)));
    EXPECT_TRUE(VarIsArray(VarArrayOf({1})));
    // Integers of any width, floats, Currency and Boolean count as numeric; Date, numeric text,
    // Empty, Null and arrays do not.
    for (const Variant& numeric :
         {Variant(1), Variant(uint64_t(1)), Variant(1.0f), Variant::FromCurrency(1), Variant(true)})
        EXPECT_TRUE(VarIsNumeric(numeric)) << Describe(numeric);
    for (const Variant& other : {Variant(), Null(), Variant::FromDate(1), Variant("1"), VarArrayOf({1})})
        EXPECT_FALSE(VarIsNumeric(other)) << Describe(other);
}

TEST(Variant, TypeNames) {
    // An array code prints as "Array" followed by its element type's name, and a code with no name
    // prints as $ and four hex digits.
    const std::pair<TVarType, const char*> cases[] = {
        {varEmpty, "Empty"},
        {varNull, "Null"},
        {varSmallint, "Smallint"},
        {varInteger, "Integer"},
        {varSingle, "Single"},
        {varDouble, "Double"},
        {varCurrency, "Currency"},
        {varDate, "Date"},
        {varOleStr, "OleStr"},
        {varBoolean, "Boolean"},
        {varVariant, "Variant"},
        {varShortInt, "ShortInt"},
        {varByte, "Byte"},
        {varWord, "Word"},
        {varLongWord, "LongWord"},
        {varInt64, "Int64"},
        {varUInt64, "UInt64"},
        {varString, "String"},
        {varUString, "UnicodeString"},
        {varArray | varVariant, "Array Variant"},
        {0x63, "$0063"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(VarTypeAsText(type).toStdString(), name);
}

TEST(Variant, CopiesAndMovesKeepValuesApart) {
    Variant text(QString("shared"));
    Variant copy = text;
    // Moving leaves the source Empty, which the next check relies on.
    Variant moved = std::move(copy);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(moved.AsString(), "shared");
    moved = Variant(5); // string replaced by a scalar
    text = moved;       // and the other way round
    EXPECT_EQ(Describe(text), "Integer 5");
    Variant array = VarArrayOf({"a", 1});
    // The array is copied, so replacing the source afterwards must leave this copy's elements as
    // they were.
    text = array;
    array = Variant("b");
    EXPECT_EQ(Describe(VarArrayGet(text, {0})), "UnicodeString a");
    Variant& same = text;
    text = std::move(same); // self-move leaves the value intact
    EXPECT_TRUE(text.IsArray());
}
