// The built-in library: a table of calls with their exact results and errors, and programs for
// the routines that write back var arguments.
#include "platform/DateTime.h"
#include "test_bind_support.h"
#include "test_interp_support.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace vuktest;

namespace {

// Wraps UTF-8 text as a string Variant. Besides plain results it builds the error rows, where Eval
// of a failing call is expected to give "Class: message" text.
Variant Str(const char* text) {
    return Variant(QString::fromUtf8(text));
}

// One row: an expression evaluated alone and the value SameValue must accept.
struct CallCase {
    const char* Expression;
    Variant Expected;
};

// Fixed clock at Thursday 29 February 2024, 13:05:09.250, so Now and Date give known values.
TDateTime FixedNow() {
    return EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 250);
}

class SysFunctions : public testing::Test {
protected:
    // Installs FixedNow for the fixture's lifetime and keeps whatever clock SetNowFunction returns
    // as the previous one; the destructor puts that one back for later tests. Members initialize
    // in declaration order, so S is built before the clock is swapped.
    SysFunctions() : FPreviousClock(SetNowFunction(&FixedNow)) {}
    ~SysFunctions() override { SetNowFunction(FPreviousClock); }

    void ExpectCalls(const std::vector<CallCase>& cases) {
        for (const CallCase& call : cases) {
            // Each expression is evaluated on its own; on a mismatch both values are printed
            // through Describe.
            const Variant actual = S.Eval(QString::fromUtf8(call.Expression));
            EXPECT_TRUE(SameValue(actual, call.Expected))
                << call.Expression << ": " << Describe(actual).toStdString() << ", expected "
                << Describe(call.Expected).toStdString();
        }
    }

    BindScript S;
    // The clock function in place before construction, restored by the destructor.
    TNowFunction FPreviousClock;
};

// BoolToStr(True) gives "-1", and 1/3 prints with 15 significant digits. IntToStr and Format's %d
// both take 3000000000, past 32 bits. StrToInt skips a leading space. Dates use month/day/year and
// times a 12-hour clock. FormatFloat uses the part after ';' for negatives, and -2.25 rounds to
// (2.3).
TEST_F(SysFunctions, ConversionsAndFormatting) {
    const Variant leapDay = Variant::FromDate(EncodeDate(2024, 2, 29));
    ExpectCalls({
        {"IntToStr(3000000000)", Str("3000000000")},
        {"IntToStr(-5)", Str("-5")},
        {"FloatToStr(18.9)", Str("18.9")},
        {"FloatToStr(0.0000001)", Str("1E-7")},
        {"FloatToStr(1 / 3)", Str("0.333333333333333")},
        {"BoolToStr(True)", Str("-1")},
        {"BoolToStr(False)", Str("0")},
        {"VarToStr(Null)", Str("")},
        {"VarToStr(2.5)", Str("2.5")},
        {"StrToInt(' 42')", Variant(42)},
        {"StrToInt64('3000000000')", Variant(3000000000LL)},
        {"StrToFloat('1.5')", Variant(1.5)},
        {"StrToBool('True')", Variant(true)},
        {"StrToBool('0')", Variant(false)},
        {"StrToDate('2/29/2024')", leapDay},
        {"StrToTime('1:05:09 PM')", Variant::FromDate(EncodeTime(13, 5, 9, 0))},
        {"StrToDateTime('2/29/2024 1:05 PM')",
         Variant::FromDate(EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 0, 0))},
        {"DateToStr(EncodeDate(2024, 2, 29))", Str("2/29/2024")},
        {"TimeToStr(EncodeTime(13, 5, 9, 0))", Str("1:05:09 PM")},
        {"DateTimeToStr(EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 0, 0))", Str("2/29/2024 1:05:00 PM")},
        {"Format('%d-%s-%.2f', [7, 'x', 2.5])", Str("7-x-2.50")},
        {"Format('%5.1f|%-4d|%x', [3.14159, 42, 255])", Str("  3.1|42  |FF")},
        {"Format('%s and %d', ['a', 3000000000])", Str("a and 3000000000")},
        {"FormatFloat('#,##0.00', 1234.5)", Str("1,234.50")},
        {"FormatFloat('0.0;(0.0)', -2.25)", Str("(2.3)")},
        {"FormatDateTime('yyyy-mm-dd hh:nn', EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 0, 0))",
         Str("2024-02-29 13:05")},
        {"FormatMaskText('(000) 000;0;_', '123456')", Str("(123) 456")},
    });
}

// Dates are day counts with the time as the fraction, so 18:00 is 18/24 = 0.75. DayOfWeek counts
// from Sunday as 1: Sunday 3 March 2024 gives 1 and Thursday 29 February gives 5. Date is the day
// part of FixedNow, 45351.
TEST_F(SysFunctions, Dates) {
    ExpectCalls({
        {"EncodeDate(2024, 2, 29)", Variant::FromDate(45351)},
        {"EncodeTime(18, 0, 0, 0)", Variant::FromDate(0.75)},
        {"DayOfWeek(EncodeDate(2024, 2, 29))", Variant(5)},
        {"DayOfWeek(EncodeDate(2024, 3, 3))", Variant(1)},
        {"IsLeapYear(2000)", Variant(true)},
        {"IsLeapYear(1900)", Variant(false)},
        {"DaysInMonth(2000, 2)", Variant(29)},
        {"DaysInMonth(1900, 2)", Variant(28)},
        {"DaysInMonth(2023, 12)", Variant(31)},
        {"Now", Variant::FromDate(FixedNow())},
        {"Date", Variant::FromDate(45351)},
        {"Time", Variant::FromDate(Time())},
    });
}

// Positions count from 1. Copy moves a start below 1 up to 1, so Copy('abc', -5, 1) is "a", and
// gives "" for a start past the end or a negative count. Pos is case-sensitive and gives 0 for an
// empty needle. Length counts a number's digits and the first dimension of an array: bounds [2, 4]
// give 4 - 2 + 1 = 3. Trim drops tab and line feed but keeps Chr(160).
TEST_F(SysFunctions, TextWithOneBasedPositions) {
    ExpectCalls({
        {"Length('abcde')", Variant(5)},
        {"Length(12345)", Variant(5)},
        {"Length(VarArrayCreate([0, 4], varVariant))", Variant(5)},
        {"Length(VarArrayCreate([2, 4, 0, 9], varInteger))", Variant(3)},
        {"Copy('abc', 2, 10)", Str("bc")},
        {"Copy('abc', 0, 2)", Str("ab")},
        {"Copy('abc', -5, 1)", Str("a")},
        {"Copy('abc', 3, 1)", Str("c")},
        {"Copy('abc', 4, 1)", Str("")},
        {"Copy('abc', 2, -1)", Str("")},
        {"Pos('z', 'abc')", Variant(0)},
        {"Pos('bc', 'abcbc')", Variant(2)},
        {"Pos('', 'abc')", Variant(0)},
        {"Pos('B', 'abc')", Variant(0)},
        {"Uppercase('abé')", Str("ABÉ")},
        {"Lowercase('ABÉ')", Str("abé")},
        {"Trim(Chr(9) + ' a b ' + Chr(10))", Str("a b")},
        {"Trim(Chr(160) + 'x' + Chr(160))", Str("\u00A0x\u00A0")},
        {"Trim('   ')", Str("")},
        {"NameCase('jOHN smith')", Str("John Smith")},
        {"NameCase(' x')", Str(" X")},
        {"CompareText('abc', 'ABC')", Variant(0)},
        {"CompareText('a', 'B') < 0", Variant(true)},
        {"CompareText('b', 'A') > 0", Variant(true)},
        {"Chr(65)", Str("A")},
        {"Chr(8364)", Str("€")},
        {"Ord('A')", Variant(65)},
        {"Ord('')", Variant(0)},
    });
}

TEST_F(SysFunctions, MathematicsAndOthers) {
    ExpectCalls({
        {"Round(2.5)", Variant(2)},
        {"Round(3.5)", Variant(4)},
        {"Round(-2.5)", Variant(-2)},
        {"Round(2.51)", Variant(3)},
        {"Trunc(-2.7)", Variant(-2)},
        {"Int(2.7)", Variant(2.0)},
        {"Int(-2.7)", Variant(-2.0)},
        {"Frac(-2.5)", Variant(-0.5)},
        {"Sqrt(16)", Variant(4.0)},
        {"Abs(-3)", Variant(3.0)},
        {"Exp(0)", Variant(1.0)},
        {"Ln(1)", Variant(0.0)},
        {"Tan(0)", Variant(0.0)},
        {"ArcTan(1) * 4 = Pi", Variant(true)},
        {"Pi", Variant(std::numbers::pi)},
        {"ValidInt('12a')", Variant(false)},
        {"ValidInt('-12')", Variant(true)},
        {"ValidFloat('1.5')", Variant(true)},
        {"ValidFloat('1,5')", Variant(false)},
        {"ValidDate('2/30/2024')", Variant(false)},
        {"ValidDate('1/31/2024')", Variant(true)},
        {"ExtractFilePath('/a/b/c.txt')", Str("/a/b/")},
        {"ExtractFilePath('dir\\c.txt')", Str("dir\\")},
        {"ExtractFilePath('c.txt')", Str("")},
        {"VarType(Null)", Variant(1)},
        {"VarType(5)", Variant(3)},
        {"VarType(2.5)", Variant(5)},
        {"VarType(EncodeDate(2000, 1, 1))", Variant(7)},
        {"VarType(VarArrayCreate([0, 1], varInteger))", Variant(0x2003)},
        {"varShortInt + varByRef", Variant(16400)},
    });
    // Random cannot go in the table, so only its type and the range from 0 up to but not including
    // 1 are checked.
    const Variant random = S.Eval(QStringLiteral("Random"));
    EXPECT_EQ(VarType(random), varDouble);
    EXPECT_TRUE(random.AsDouble() >= 0 && random.AsDouble() < 1);
}

// A failing call yields its error class and message as a string, and the text is compared whole.
// Round of 3000000000.0 overflows even though IntToStr accepts that value, and DaysInMonth with
// month 0 or 13 reports the date-encode message.
TEST_F(SysFunctions, BadArgumentsRaiseThePlatformErrors) {
    ExpectCalls({
        {"StrToInt('12a')", Str("EConvertError: '12a' is not a valid integer value")},
        {"StrToFloat('x')", Str("EConvertError: 'x' is not a valid floating point value")},
        {"StrToDate('2/30/2024')", Str("EConvertError: '2/30/2024' is not a valid date")},
        {"EncodeDate(2023, 2, 29)", Str("EConvertError: Invalid argument to date encode")},
        {"DaysInMonth(2000, 13)", Str("EConvertError: Invalid argument to date encode")},
        {"DaysInMonth(2000, 0)", Str("EConvertError: Invalid argument to date encode")},
        {"Chr(65536)", Str("ERangeError: Range check error")},
        {"Chr(-1)", Str("ERangeError: Range check error")},
        {"Round(3000000000.0)", Str("EIntOverflow: Integer overflow")},
        {"Trunc(-1e30)", Str("EInvalidOp: Invalid floating point operation")},
        {"Sqrt(-1)", Str("EInvalidOp: Invalid floating point operation")},
        {"Ln(0)", Str("EZeroDivide: Floating point division by zero")},
        {"Exp(1000)", Str("EOverflow: Floating point overflow")},
        {"Format('%d', ['x'])", Str("EConvertError: Format '%d' invalid or incompatible with argument")},
        {"Format('%s %s', ['x'])",
         Str("EConvertError: Format '%s %s' invalid or incompatible with argument")},
        {"VarArrayCreate([0], varVariant)",
         Str("EVariantArrayCreateError: Error creating variant or safe array")},
        {"VarArrayCreate([0, 100000000], varVariant)",
         Str("EVariantArrayCreateError: Error creating variant or safe array")},
        {"VarArrayCreate([0, 2147483647, 0, 2147483647], varByte)",
         Str("EVariantArrayCreateError: Error creating variant or safe array")},
        {"Length(Null)",
         Str("EVariantTypeCastError: Could not convert variant of type (Null) into type (UnicodeString)")},
    });
}

// One program calls every routine that writes back a var argument, and the variables are read
// after it ends; Run returns an empty string on success. SetLength on a variant array keeps the
// existing elements, so a[0] is still 7 after growing to three.
TEST_F(SysFunctions, VarArgumentsAreWrittenBack) {
    ASSERT_EQ(
        S.Run(QStringLiteral("var s, t, u, w, x: String; y, m, d, h, n, sec, ms, i, k, len, first: Integer;\n"
                             "  a, day: Variant; valid: Boolean;\n"
                             "begin\n"
                             "  day := EncodeDate(2024, 1, 31); valid := ValidDate(day);\n"
                             "  s := 'abcdef'; Delete(s, 2, 3);\n"
                             "  t := 'abc'; Delete(t, 0, 1); Delete(t, 3, 100); DeleteStr(t, 4, 1);\n"
                             "  u := 'abc'; Insert('XY', u, 2); Insert('<', u, -3); Insert('>', u, 99);\n"
                             "  DecodeDate(EncodeDate(2024, 2, 29), y, m, d);\n"
                             "  DecodeTime(EncodeTime(13, 5, 9, 250), h, n, sec, ms);\n"
                             "  i := 10; Inc(i); Inc(i, 5); Dec(i); Dec(i, 10); k := 1; Inc(k, -4);\n"
                             "  w := 'abc'; SetLength(w, 2); x := 'ab'; SetLength(x, 4); len := Length(x);\n"
                             "  a := VarArrayCreate([0, 1], varVariant); a[0] := 7; SetLength(a, 3);\n"
                             "  first := a[0]; a[2] := 9\n"
                             "end.")),
        QString());
    // Delete(s, 2, 3) removes "bcd" from "abcdef", leaving "aef". In t, a start of 0 deletes
    // nothing, Delete(t, 3, 100) cuts "abc" to "ab", and DeleteStr past the end changes nothing.
    // Insert at 2 gives "aXYbc"; a start of -3 prepends and 99 appends. i goes 10, 11, 16, 15, 5,
    // and k is 1 - 4 = -3.
    const std::vector<std::pair<const char*, Variant>> expected = {
        {"s", Str("aef")},   {"t", Str("ab")},     {"u", Str("<aXYbc>")}, {"y", Variant(2024)},
        {"m", Variant(2)},   {"d", Variant(29)},   {"h", Variant(13)},    {"n", Variant(5)},
        {"sec", Variant(9)}, {"ms", Variant(250)}, {"i", Variant(5)},     {"k", Variant(-3)},
        {"w", Str("ab")},    {"len", Variant(4)},  {"first", Variant(7)}, {"valid", Variant(true)}};
    for (const auto& [name, value] : expected)
        EXPECT_TRUE(SameValue(S.Var(QString::fromLatin1(name)), value))
            << name << ": " << Describe(S.Var(QString::fromLatin1(name))).toStdString();
    // x is checked separately because growing a string with SetLength pads it with NUL characters,
    // here two.
    EXPECT_EQ(S.Var(QStringLiteral("x")).AsString(), QStringLiteral("ab") + QChar(0) + QChar(0));
    // Growing from bounds [0, 1] to length 3 makes the high bound 2.
    EXPECT_EQ(VarArrayHighBound(S.Var(QStringLiteral("a")), 1), 2);
}

// RaiseException gives the class name Exception, while a library failure keeps its own class,
// EConvertError, inside an except block.
TEST_F(SysFunctions, RaisedErrorsReachTryExcept) {
    ASSERT_EQ(
        S.Run(QStringLiteral(
            "var cls, msg, cls2: String;\n"
            "begin\n"
            "  try RaiseException('boom') except cls := ExceptionClassName; msg := ExceptionMessage end;\n"
            "  try StrToInt('z') except cls2 := ExceptionClassName end\n"
            "end.")),
        QString());
    EXPECT_EQ(S.Var(QStringLiteral("cls")).AsString(), QStringLiteral("Exception"));
    EXPECT_EQ(S.Var(QStringLiteral("msg")).AsString(), QStringLiteral("boom"));
    EXPECT_EQ(S.Var(QStringLiteral("cls2")).AsString(), QStringLiteral("EConvertError"));
}

// ShowMessage must produce exactly one request on S.Dialogs, holding the joined text and an OK
// button.
TEST_F(SysFunctions, ShowMessageGoesThroughTheInteractionService) {
    ASSERT_EQ(S.Run(QStringLiteral("begin ShowMessage('Hello ' + IntToStr(42)) end.")), QString());
    ASSERT_EQ(S.Dialogs->Requests().size(), 1u);
    const TMessageBoxRequest& box = S.Dialogs->Requests()[0].Message;
    EXPECT_EQ(box.Text, QStringLiteral("Hello 42"));
    EXPECT_TRUE(box.Buttons.Contains(mbOK));
}

} // namespace
