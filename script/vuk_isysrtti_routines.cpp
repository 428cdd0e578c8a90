// The built-in routines. Arguments arrive as the call's parameter values: "text of" a value is
// its conversion to a string, which raises the variant cast error for Null, as the platform's
// implicit conversion does.
#include "script/vuk_isysrtti.h"

#include "platform/DateTime.h"
#include "platform/EditMask.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Interaction.h"
#include "script/vuk_iinterpreter_classes.h"
#include "script/vuk_itools_types.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

// --- Text routines

int vukPos(const QString& subStr, const QString& s) {
    // An empty needle is ruled out first and gives 0. Otherwise indexOf's 0-based result shifts to
    // 1-based, and its -1 for no match becomes 0. Example: Pos("lo", "hello") finds index 3 and
    // returns 4.
    if (subStr.isEmpty()) return 0;
    return static_cast<int>(s.indexOf(subStr)) + 1;
}

QString vukCopy(const QString& s, int index, int count) {
    const qsizetype length = s.size();
    // An index below 1 starts at the front. Example: Copy("hello", 4, 10) gives start 3 and a
    // count cut to 5 - 3 = 2, so "lo". Copy("hello", 6, 1) has start 5, equal to the length, and
    // gives "".
    const qsizetype start = index < 1 ? 0 : qsizetype(index) - 1;
    if (count <= 0 || start >= length) return QString();
    return s.mid(start, std::min<qsizetype>(count, length - start));
}

void vukDelete(QString& s, int index, int count) {
    const qsizetype length = s.size();
    // Example: Delete on "hello" with index 2 and count 10 removes min(10, 5 - 2 + 1) = 4
    // characters from index 1, leaving "h".
    if (index < 1 || index > length || count <= 0) return;
    s.remove(index - 1, std::min<qsizetype>(count, length - index + 1));
}

void vukInsert(const QString& source, QString& s, int index) {
    // Example: with s = "abc", index 0 clamps to position 0 (the front) and index 9 clamps to 3
    // (the end).
    const qsizetype position = std::clamp<qsizetype>(qsizetype(index) - 1, 0, s.size());
    s.insert(position, source);
}

QString vukTrim(const QString& s) {
    qsizetype first = 0, last = s.size();
    // Every code up to U+0020 counts as blank here, control characters and NUL included. Other
    // white space, such as U+00A0, stays.
    while (first < last && s[first] <= u' ')
        ++first;
    while (last > first && s[last - 1] <= u' ')
        --last;
    return s.mid(first, last - first);
}

QString vukNameCase(const QString& s) {
    QString result = s.toLower();
    // Only U+0020 starts a new word, so after a tab or an apostrophe the next character stays
    // lower case. Example: "jOHN o'neil" becomes "John O'neil".
    for (qsizetype i = 0; i < result.size(); ++i)
        if (i == 0 || result[i - 1] == u' ') result[i] = result[i].toUpper();
    return result;
}

namespace {

// --- Arguments

// The argument in place (no copy): the parameter's stored value.
const Variant& Arg(TvukMethodHelper* caller, int index) {
    // The reference points into the parameter's storage. Routines that change the value before
    // writing it back take a copy first, as CallFormat and CallSetLength do.
    return *caller->GetParam(index)->PValue();
}
QString Text(TvukMethodHelper* caller, int index) {
    return Arg(caller, index).AsString();
}
int Int(TvukMethodHelper* caller, int index) {
    return Arg(caller, index).AsInteger();
}
double Number(TvukMethodHelper* caller, int index) {
    return Arg(caller, index).AsDouble();
}
Variant DateValue(TDateTime value) {
    // Marks the value as a date rather than a plain float. ValidityText checks for exactly this
    // date type.
    return Variant::FromDate(value);
}
// What the routines declared as procedures return.
const Variant None = Variant(0);

// A float result as the platform's floating-point unit reports it: an invalid operation or an
// overflow raises instead of giving NaN or an infinity.
Variant Real(double value) {
    // Example: Sqrt(-1) gives NaN and raises EInvalidOp. Exp(1000) gives an infinity and raises
    // EOverflow.
    if (std::isnan(value)) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    if (std::isinf(value)) throw EOverflow(QStringLiteral("Floating point overflow"));
    return Variant(value);
}

// --- Conversions

Variant CallIntToStr(TvukMethodHelper* c) {
    // Read as 64-bit, so a value beyond the 32-bit range prints in full even though the
    // declaration says Integer.
    return Variant(IntToStr(Arg(c, 0).AsInt64()));
}
Variant CallFloatToStr(TvukMethodHelper* c) {
    // Widened to long double for the platform's FloatToStr. The value still carries only double
    // precision.
    return Variant(FloatToStr(static_cast<long double>(Number(c, 0))));
}
Variant CallDateToStr(TvukMethodHelper* c) {
    return Variant(DateToStr(Number(c, 0)));
}
Variant CallTimeToStr(TvukMethodHelper* c) {
    return Variant(TimeToStr(Number(c, 0)));
}
Variant CallDateTimeToStr(TvukMethodHelper* c) {
    return Variant(DateTimeToStr(Number(c, 0)));
}
Variant CallBoolToStr(TvukMethodHelper* c) {
    // True is written "-1" and false "0", never "True" or "False".
    return Variant(Arg(c, 0).AsBoolean() ? QStringLiteral("-1") : QStringLiteral("0"));
}
Variant CallVarToStr(TvukMethodHelper* c) {
    return Variant(VarToStr(Arg(c, 0)));
}
Variant CallStrToInt(TvukMethodHelper* c) {
    return Variant(StrToInt(Text(c, 0)));
}
Variant CallStrToInt64(TvukMethodHelper* c) {
    return Variant(static_cast<long long>(StrToInt64(Text(c, 0))));
}
Variant CallStrToFloat(TvukMethodHelper* c) {
    return Variant(static_cast<double>(StrToFloat(Text(c, 0))));
}
Variant CallStrToDate(TvukMethodHelper* c) {
    return DateValue(StrToDate(Text(c, 0)));
}
Variant CallStrToTime(TvukMethodHelper* c) {
    return DateValue(StrToTime(Text(c, 0)));
}
Variant CallStrToDateTime(TvukMethodHelper* c) {
    return DateValue(StrToDateTime(Text(c, 0)));
}
Variant CallStrToBool(TvukMethodHelper* c) {
    // The text is not parsed here. The argument goes through the variant's boolean cast, so the
    // result depends on that cast for the value's type.
    return Variant(Arg(c, 0).AsBoolean());
}

// --- Formatting

Variant CallFormat(TvukMethodHelper* c) {
    // A local copy of the argument array is converted into records. ClearVarRec runs on them once
    // Format has returned.
    const Variant args = Arg(c, 1);
    TVarRecArray records;
    VariantToVarRec(args, records);
    QString result = Format(Text(c, 0), std::span<const TVarRec>(records.data(), records.size()));
    ClearVarRec(records);
    return Variant(std::move(result));
}
Variant CallFormatFloat(TvukMethodHelper* c) {
    return Variant(FormatFloat(Text(c, 0), static_cast<long double>(Number(c, 1))));
}
Variant CallFormatDateTime(TvukMethodHelper* c) {
    return Variant(FormatDateTime(Text(c, 0), Number(c, 1)));
}
Variant CallFormatMaskText(TvukMethodHelper* c) {
    return Variant(FormatMaskText(Text(c, 0), Text(c, 1)));
}

// --- Dates

Variant CallEncodeDate(TvukMethodHelper* c) {
    return DateValue(EncodeDate(Int(c, 0), Int(c, 1), Int(c, 2)));
}
Variant CallDecodeDate(TvukMethodHelper* c) {
    int year, month, day;
    // The date is split, and each part is written back into var parameters 1 to 3 through
    // SetVParam; only these writes change the script's variables.
    DecodeDate(Number(c, 0), year, month, day);
    c->SetVParam(1, Variant(year));
    c->SetVParam(2, Variant(month));
    c->SetVParam(3, Variant(day));
    return None;
}
Variant CallEncodeTime(TvukMethodHelper* c) {
    return DateValue(EncodeTime(Int(c, 0), Int(c, 1), Int(c, 2), Int(c, 3)));
}
Variant CallDecodeTime(TvukMethodHelper* c) {
    int hour, minute, second, msec;
    // Same pattern as DecodeDate, with four parts, milliseconds last, going into var parameters 1
    // to 4.
    DecodeTime(Number(c, 0), hour, minute, second, msec);
    c->SetVParam(1, Variant(hour));
    c->SetVParam(2, Variant(minute));
    c->SetVParam(3, Variant(second));
    c->SetVParam(4, Variant(msec));
    return None;
}
Variant CallDate(TvukMethodHelper*) {
    return DateValue(Date());
}
Variant CallTime(TvukMethodHelper*) {
    return DateValue(Time());
}
Variant CallNow(TvukMethodHelper*) {
    return DateValue(Now());
}
Variant CallDayOfWeek(TvukMethodHelper* c) {
    return Variant(DayOfWeek(Number(c, 0)));
}
Variant CallIsLeapYear(TvukMethodHelper* c) {
    return Variant(IsLeapYear(Int(c, 0)));
}
Variant CallDaysInMonth(TvukMethodHelper* c) {
    return Variant(DaysInAMonth(Int(c, 0), Int(c, 1)));
}

// --- Text

Variant CallLength(TvukMethodHelper* c) {
    const Variant& value = Arg(c, 0);
    // An array's length is the element count of its first dimension: bounds 0 to 4 give 4 - 0 + 1
    // = 5. Any other value is measured as text.
    if (VarIsArray(value)) return Variant(VarArrayHighBound(value, 1) - VarArrayLowBound(value, 1) + 1);
    return Variant(static_cast<int>(value.AsString().size()));
}
Variant CallCopy(TvukMethodHelper* c) {
    return Variant(vukCopy(Text(c, 0), Int(c, 1), Int(c, 2)));
}
Variant CallPos(TvukMethodHelper* c) {
    return Variant(vukPos(Text(c, 0), Text(c, 1)));
}
Variant CallDelete(TvukMethodHelper* c) {
    // The text is changed in a copy and written back to var parameter 0 with SetVParam. Without
    // that write the script's variable would stay as it was.
    QString s = Text(c, 0);
    vukDelete(s, Int(c, 1), Int(c, 2));
    c->SetVParam(0, Variant(std::move(s)));
    return None;
}
Variant CallInsert(TvukMethodHelper* c) {
    // Arguments follow the declaration. Index 0 is the text to insert, index 1 is the var target
    // and index 2 is the position.
    QString s = Text(c, 1);
    vukInsert(Text(c, 0), s, Int(c, 2));
    c->SetVParam(1, Variant(std::move(s)));
    return None;
}
Variant CallUppercase(TvukMethodHelper* c) {
    return Variant(Text(c, 0).toUpper());
}
Variant CallLowercase(TvukMethodHelper* c) {
    return Variant(Text(c, 0).toLower());
}
Variant CallTrim(TvukMethodHelper* c) {
    return Variant(vukTrim(Text(c, 0)));
}
Variant CallNameCase(TvukMethodHelper* c) {
    return Variant(vukNameCase(Text(c, 0)));
}
Variant CallCompareText(TvukMethodHelper* c) {
    // Case is ignored, and the sign of the result gives the order. "abc" and "ABC" give 0.
    return Variant(QString::compare(Text(c, 0), Text(c, 1), Qt::CaseInsensitive));
}
Variant CallChr(TvukMethodHelper* c) {
    const int code = Int(c, 0);
    // Only one UTF-16 unit can be made. 65 gives "A", while 0x1F600 or -1 raises the range error.
    if (code < 0 || code > 0xFFFF) vukRangeError();
    return Variant(QString(QChar(static_cast<char16_t>(code))));
}
Variant CallOrd(TvukMethodHelper* c) {
    // An empty text converts to the character 0.
    const QString s = Text(c, 0);
    // Only the first character counts: Ord("AB") is 65.
    return Variant(s.isEmpty() ? 0 : static_cast<int>(s[0].unicode()));
}

// Longest string SetLength makes: beyond it the platform runs out of memory.
constexpr int MaxStringLength = 1 << 28;

Variant CallSetLength(TvukMethodHelper* c) {
    // Taken as a copy so the string or array can be resized before it is written back to var
    // parameter 0.
    Variant value = Arg(c, 0);
    const int length = Int(c, 1);
    // For a string, a length above 2^28 raises EOutOfMemory before any resizing.
    if (VarIsStr(value)) {
        if (length > MaxStringLength) throw EOutOfMemory(QStringLiteral("Out of memory"));
        // A negative length empties the string. Example: "ab" with length 4 becomes "ab" followed
        // by two NUL characters.
        QString s = value.AsString();
        // New characters are the character 0.
        s.resize(std::max(length, 0), QChar(0));
        // The old VarType is passed on with the new text, so the variant keeps its string type.
        c->SetVParam(0, Variant::FromString(std::move(s), VarType(value)));
    } else {
        // Anything that is not a string is resized as an array whose high bound is length - 1.
        // Example: length 3 gives high bound 2.
        VarArrayRedim(value, length - 1);
        c->SetVParam(0, value);
    }
    return None;
}

// --- Mathematics

Variant CallRound(TvukMethodHelper* c) {
    return Variant(RoundToInt(Number(c, 0)));
}
Variant CallTrunc(TvukMethodHelper* c) {
    return Variant(TruncToInt(Number(c, 0)));
}
Variant CallInt(TvukMethodHelper* c) {
    // The result is a float, not an integer, despite the declaration: -2.7 gives -2.0.
    return Real(std::trunc(Number(c, 0)));
}
Variant CallFrac(TvukMethodHelper* c) {
    const double x = Number(c, 0);
    // The sign follows x: Frac(-2.75) = -2.75 - (-2) = -0.75.
    return Real(x - std::trunc(x));
}
Variant CallSqrt(TvukMethodHelper* c) {
    return Real(std::sqrt(Number(c, 0)));
}
Variant CallAbs(TvukMethodHelper* c) {
    return Real(std::fabs(Number(c, 0)));
}
Variant CallSin(TvukMethodHelper* c) {
    return Real(std::sin(Number(c, 0)));
}
Variant CallCos(TvukMethodHelper* c) {
    return Real(std::cos(Number(c, 0)));
}
Variant CallArcTan(TvukMethodHelper* c) {
    return Real(std::atan(Number(c, 0)));
}
Variant CallTan(TvukMethodHelper* c) {
    const double x = Number(c, 0);
    // Computed as sin over cos. A quotient too large for a double goes through Real and raises.
    return Real(std::sin(x) / std::cos(x));
}
Variant CallExp(TvukMethodHelper* c) {
    return Real(std::exp(Number(c, 0)));
}
Variant CallLn(TvukMethodHelper* c) {
    const double x = Number(c, 0);
    // Zero is tested first so that it raises a division by zero, not the overflow that Real would
    // give for log's negative infinity. A negative x gives NaN and raises EInvalidOp.
    if (x == 0) throw EZeroDivide(QStringLiteral("Floating point division by zero"));
    return Real(std::log(x));
}
Variant CallPi(TvukMethodHelper*) {
    // Pi is finite, so it needs no Real check.
    return Variant(std::numbers::pi);
}

// --- Other

Variant CallInc(TvukMethodHelper* c) {
    // The sum comes from the variant + operator and is written back to var parameter 0. When the
    // call leaves out incr, the declared default of 1 is used.
    c->SetVParam(0, Arg(c, 0) + Arg(c, 1));
    return None;
}
Variant CallDec(TvukMethodHelper* c) {
    c->SetVParam(0, Arg(c, 0) - Arg(c, 1));
    return None;
}
Variant CallRaiseException(TvukMethodHelper* c) {
    // Never returns. The text becomes the message of a plain Exception thrown out of the routine.
    throw Exception(Text(c, 0));
}
Variant CallShowMessage(TvukMethodHelper* c) {
    ShowMessage(Text(c, 0));
    return None;
}

// The generator of Random: a fixed start, as the platform's, until Randomize.
std::mt19937_64& Generator() {
    // Built once with seed 0 and shared by every call in the process. Random therefore repeats the
    // same sequence after each start until Randomize reseeds it.
    static std::mt19937_64 generator(0);
    return generator;
}
Variant CallRandomize(TvukMethodHelper*) {
    // The steady clock's tick count is the new seed, so two calls within one tick give the same
    // sequence.
    Generator().seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return None;
}
// Shifting the 64-bit draw right by 11 keeps 53 bits, 0 to 2^53 - 1. Multiplied by 2^-53 this
// spans 0 to 1 - 2^-53, and each value is exact in a double.
Variant CallRandom(TvukMethodHelper*) {
    // 53 random bits: at least 0 and always below 1.
    return Variant(static_cast<double>(Generator()() >> 11) * 0x1.0p-53);
}

// The text of a validity test's argument: a date value is first written as its date text.
QString ValidityText(const Variant& value) {
    // A varDate value is turned into its date text first, so ValidDate sees a date rather than the
    // float behind it.
    return VarType(value) == varDate ? DateToStr(value.AsDouble()) : value.AsString();
}
template <typename Test>
Variant Valid(TvukMethodHelper* c, Test test) {
    const Variant& value = Arg(c, 0);
    // Null answers false instead of raising the cast error that the other routines give.
    if (value.IsNull()) return Variant(false);
    return Variant(test(ValidityText(value)));
}
Variant CallValidInt(TvukMethodHelper* c) {
    return Valid(c, [](const QString& s) {
        int32_t value;
        return TryStrToInt(s, value);
    });
}
Variant CallValidFloat(TvukMethodHelper* c) {
    return Valid(c, [](const QString& s) {
        long double value;
        return TryStrToFloat(s, value);
    });
}
Variant CallValidDate(TvukMethodHelper* c) {
    return Valid(c, [](const QString& s) {
        TDateTime value;
        return TryStrToDate(s, value, FormatSettings());
    });
}
Variant CallExtractFilePath(TvukMethodHelper* c) {
    const QString name = Text(c, 0);
    // Both slash kinds count as separators. With neither present, separator is -1 and the result
    // is "". Example: "C:\dir\a.txt" gives "C:\dir\".
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return Variant(name.left(separator + 1));
}
Variant CallVarArrayCreate(TvukMethodHelper* c) {
    const Variant boundsArray = Arg(c, 0);
    // The bounds must arrive as an array; anything else raises the create error.
    if (!VarIsArray(boundsArray)) VarArrayCreateError();
    const int32_t high = VarArrayHighBound(boundsArray, 1);
    // Bounds come from index 0 on; the platform caps dimensions and element counts.
    if (high >= 2 * VarArrayMaxDimensions) VarArrayCreateError();
    std::vector<int32_t> bounds;
    for (int32_t i = 0; i <= high; ++i)
        bounds.push_back(VarArrayGet(boundsArray, {i}).AsInteger());
    // The second argument is taken as the platform's variant type code, the same codes as the
    // registered var constants.
    return VarArrayCreate(bounds, static_cast<TVarType>(Int(c, 1)));
}
Variant CallVarType(TvukMethodHelper* c) {
    // Gives the code named by the constants varEmpty to varByRef that the module registers.
    return Variant(static_cast<int>(VarType(Arg(c, 0))));
}

using R = TvukSysRoutine;

// Kept in registration order. Each declaration is handed to AddMethod as text, and Delete and
// DeleteStr share one function.
const TvukSysRoutine Routines[] = {
    {"function IntToStr(i: Integer): String", R::ctConv, CallIntToStr},
    {"function FloatToStr(e: Extended): String", R::ctConv, CallFloatToStr},
    {"function DateToStr(e: Extended): String", R::ctConv, CallDateToStr},
    {"function TimeToStr(e: Extended): String", R::ctConv, CallTimeToStr},
    {"function DateTimeToStr(e: Extended): String", R::ctConv, CallDateTimeToStr},
    {"function BoolToStr(B: Boolean): string;", R::ctConv, CallBoolToStr},
    {"function VarToStr(v: Variant): String", R::ctConv, CallVarToStr},
    {"function StrToInt(s: String): Integer", R::ctConv, CallStrToInt},
    {"function StrToInt64(s: String): Int64", R::ctConv, CallStrToInt64},
    {"function StrToFloat(s: String): Extended", R::ctConv, CallStrToFloat},
    {"function StrToDate(s: String): Extended", R::ctConv, CallStrToDate},
    {"function StrToTime(s: String): Extended", R::ctConv, CallStrToTime},
    {"function StrToDateTime(s: String): Extended", R::ctConv, CallStrToDateTime},
    {"function StrToBool(const S: string): Boolean;", R::ctConv, CallStrToBool},
    {"function Format(Fmt: String; Args: array): String", R::ctFormat, CallFormat},
    {"function FormatFloat(Fmt: String; Value: Extended): String", R::ctFormat, CallFormatFloat},
    {"function FormatDateTime(Fmt: String; DateTime: TDateTime): String", R::ctFormat, CallFormatDateTime},
    {"function FormatMaskText(EditMask: string; Value: string): string", R::ctFormat, CallFormatMaskText},
    {"function EncodeDate(Year, Month, Day: Word): TDateTime", R::ctDate, CallEncodeDate},
    {"procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)", R::ctDate, CallDecodeDate},
    {"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", R::ctDate, CallEncodeTime},
    {"procedure DecodeTime(Time: TDateTime; var Hour, Min, Sec, MSec: Word)", R::ctDate, CallDecodeTime},
    {"function Date: TDateTime", R::ctDate, CallDate},
    {"function Time: TDateTime", R::ctDate, CallTime},
    {"function Now: TDateTime", R::ctDate, CallNow},
    {"function DayOfWeek(aDate: TDateTime): Integer", R::ctDate, CallDayOfWeek},
    {"function IsLeapYear(Year: Word): Boolean", R::ctDate, CallIsLeapYear},
    {"function DaysInMonth(nYear, nMonth: Integer): Integer", R::ctDate, CallDaysInMonth},
    {"function Length(s: Variant): Integer", R::ctString, CallLength},
    {"function Copy(s: String; from, count: Integer): String", R::ctString, CallCopy},
    {"function Pos(substr, s: String): Integer", R::ctString, CallPos},
    {"procedure Delete(var s: String; from, count: Integer)", R::ctString, CallDelete},
    {"procedure DeleteStr(var s: String; from, count: Integer)", R::ctString, CallDelete},
    {"procedure Insert(s: String; var s2: String; pos: Integer)", R::ctString, CallInsert},
    {"function Uppercase(s: String): String", R::ctString, CallUppercase},
    {"function Lowercase(s: String): String", R::ctString, CallLowercase},
    {"function Trim(s: String): String", R::ctString, CallTrim},
    {"function NameCase(s: String): String", R::ctString, CallNameCase},
    {"function CompareText(s, s1: String): Integer", R::ctString, CallCompareText},
    {"function Chr(i: Integer): Char", R::ctString, CallChr},
    {"function Ord(ch: Char): Integer", R::ctString, CallOrd},
    {"procedure SetLength(var S: Variant; L: Integer)", R::ctString, CallSetLength},
    {"function Round(e: Extended): Integer", R::ctMath, CallRound},
    {"function Trunc(e: Extended): Integer", R::ctMath, CallTrunc},
    {"function Int(e: Extended): Integer", R::ctMath, CallInt},
    {"function Frac(X: Extended): Extended", R::ctMath, CallFrac},
    {"function Sqrt(e: Extended): Extended", R::ctMath, CallSqrt},
    {"function Abs(e: Extended): Extended", R::ctMath, CallAbs},
    {"function Sin(e: Extended): Extended", R::ctMath, CallSin},
    {"function Cos(e: Extended): Extended", R::ctMath, CallCos},
    {"function ArcTan(X: Extended): Extended", R::ctMath, CallArcTan},
    {"function Tan(X: Extended): Extended", R::ctMath, CallTan},
    {"function Exp(X: Extended): Extended", R::ctMath, CallExp},
    {"function Ln(X: Extended): Extended", R::ctMath, CallLn},
    {"function Pi: Extended", R::ctMath, CallPi},
    {"procedure Inc(var i: Integer; incr: Integer = 1)", R::ctOther, CallInc},
    {"procedure Dec(var i: Integer; decr: Integer = 1)", R::ctOther, CallDec},
    {"procedure RaiseException(Param: String)", R::ctOther, CallRaiseException},
    {"procedure ShowMessage(Msg: Variant)", R::ctOther, CallShowMessage},
    {"procedure Randomize", R::ctOther, CallRandomize},
    {"function Random: Extended", R::ctOther, CallRandom},
    {"function ValidInt(cInt: String): Boolean", R::ctOther, CallValidInt},
    {"function ValidFloat(cFlt: String): Boolean", R::ctOther, CallValidFloat},
    {"function ValidDate(cDate: String): Boolean", R::ctOther, CallValidDate},
    {"function ExtractFilePath(const FileName: string): string;", R::ctOther, CallExtractFilePath},
    {"function VarArrayCreate(Bounds: Array; Typ: Integer): Variant", R::ctOther, CallVarArrayCreate},
    {"function VarType(V: Variant): Integer", R::ctOther, CallVarType},
};

} // namespace

std::span<const TvukSysRoutine> vukSysRoutines() {
    // A view over the static table that stays valid for the whole run.
    return Routines;
}
