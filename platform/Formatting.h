#pragma once
// Number formatting and parsing of the run-time layer: the process-wide format settings,
// `Format`, float-to-text in the platform's general format, picture strings, and the
// text-to-number conversions with their conversion errors.
#include <QChar>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <span>

class Variant;

// Process-wide number, currency and date conventions. Seeded from the locale at start-up;
// tests fix them with `SetFormatSettings` (or a `FormatSettingsScope`).
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    QString CurrencyString = QStringLiteral("$");
    uint8_t CurrencyFormat = 0; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    uint8_t NegCurrFormat = 0;  // 0 "($1)" ... 15, as the platform numbers them
    uint8_t CurrencyDecimals = 2;
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:mm AMPM");
    QString LongTimeFormat = QStringLiteral("h:mm:ss AMPM");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString ShortMonthNames[12] = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                   QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                   QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                   QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    QString LongMonthNames[12] = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    QString ShortDayNames[7] = { // Sunday first
        QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    QString LongDayNames[7] = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                               QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                               QStringLiteral("Thursday"), QStringLiteral("Friday"),
                               QStringLiteral("Saturday")};
    uint16_t TwoDigitYearCenturyWindow = 50;

    // The values above (English names, "M/d/yyyy", '.' decimals): the same on every machine.
    static TFormatSettings Invariant();
    // Separators, formats and names of the given locale ("" = the system's).
    static TFormatSettings FromLocale(const QString& localeName = QString());
};

const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);

// Sets the process-wide settings for a scope and restores the old ones afterwards (tests).
class FormatSettingsScope {
public:
    explicit FormatSettingsScope(const TFormatSettings& settings);
    ~FormatSettingsScope();
    FormatSettingsScope(const FormatSettingsScope&) = delete;
    FormatSettingsScope& operator=(const FormatSettingsScope&) = delete;

private:
    TFormatSettings FSaved;
};

// One argument of `Format`: the platform's open-array record.
struct TVarRec {
    enum Kind : uint8_t {
        vtInteger,
        vtBoolean,
        vtChar,
        vtExtended,
        vtString,
        vtPointer,
        vtPChar,
        vtObject,
        vtClass,
        vtWideChar,
        vtPWideChar,
        vtAnsiString,
        vtCurrency,
        vtVariant,
        vtInterface,
        vtWideString,
        vtInt64,
        vtUnicodeString
    };
    Kind VType = vtInteger;
    int32_t VInteger = 0;
    bool VBoolean = false;
    QChar VChar;
    long double VExtended = 0;
    int64_t VInt64 = 0; // vtInt64; vtCurrency: the value times 10,000
    const void* VPointer = nullptr;
    QString VString; // vtString (at most 255), vtAnsiString, vtWideString, vtUnicodeString
    const Variant* VVariant = nullptr;

    TVarRec() = default;
    TVarRec(int v) : VType(vtInteger), VInteger(v) {}
    TVarRec(int64_t v) : VType(vtInt64), VInt64(v) {}
    TVarRec(double v) : VType(vtExtended), VExtended(v) {}
    TVarRec(long double v) : VType(vtExtended), VExtended(v) {}
    TVarRec(bool v) : VType(vtBoolean), VBoolean(v) {}
    TVarRec(QChar v) : VType(vtWideChar), VChar(v) {}
    TVarRec(const QString& v) : VType(vtUnicodeString), VString(v) {}
    TVarRec(const char* v) : VType(vtUnicodeString), VString(QString::fromUtf8(v)) {}
    TVarRec(const Variant& v) : VType(vtVariant), VVariant(&v) {}
};

// The platform's Format: %d %u %e %f %g %n %m %p %s %x with "%[index:][-][width][.prec]type",
// '*' for width or precision from the arguments, "%%" for a percent sign. A directive that
// does not match its argument raises EConvertError
// "Format '%s' invalid or incompatible with argument". Never handed to the printf family.
// A vtVariant argument counts as the argument of its kind (integer kinds, floats and dates,
// currency, Boolean, strings); Empty, Null and arrays match no directive.
QString Format(const QString& format, std::span<const TVarRec> args);
QString Format(const QString& format, std::span<const TVarRec> args, const TFormatSettings& settings);
inline QString Format(const QString& format, std::initializer_list<TVarRec> args) {
    return Format(format, std::span<const TVarRec>(args.begin(), args.size()));
}

// Every float formatter rounds on decimal digits, half away from zero, starting from the
// shortest decimal that reads back as the value (at double precision when the value is
// exactly a double): 2.675 and 1.005 give "2.68" and "1.01" with two decimals. A negative
// value that rounds to zero is written without its minus sign. NaN and infinities are
// "NAN", "INF" and "-INF" in every format.
//
// ffGeneral: `precision` significant digits, fixed notation unless the integer part needs
// more than `precision` digits or the value is below 0.00001; then "1.5E-7" with at least
// `digits` (0..4) exponent digits. ffExponent: "1.50E+003", `precision` digits in all.
// ffFixed, ffNumber (thousands separators), ffCurrency: `digits` decimals, at most
// `precision` significant digits; a value too large for that falls back to ffGeneral.
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits: 10 -> "10", 18.9 -> "18.9", 0.0000001 -> "1E-7".
QString FloatToStr(long double value);
QString FloatToStr(long double value, const TFormatSettings& settings);
QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings);
// Picture strings: '0' digit or zero, '#' digit or nothing, the first '.' the decimal
// separator (later ones are dropped), ',' anywhere for thousands separators, "E+00"/"E-00"
// (or 'e') for an exponent, text in single or double quotes and any other character as
// itself. Up to three sections separated by ';' apply to positive, negative and zero values;
// an empty or missing section uses the first, with a minus sign for negative values. Empty
// pictures, an empty first section and values of 1E18 and more use the general format.
QString FormatFloat(const QString& format, long double value);
QString FormatFloat(const QString& format, long double value, const TFormatSettings& settings);
// Currency values are integers scaled by 10,000.
QString CurrToStr(int64_t scaledValue);
QString CurrToStr(int64_t scaledValue, const TFormatSettings& settings);

// Text to numbers. The Str* forms raise EConvertError with the platform's message
// ("'%s' is not a valid floating point value", "'%s' is not a valid integer value").
bool TryStrToFloat(const QString& text, long double& value);
bool TryStrToFloat(const QString& text, long double& value, const TFormatSettings& settings);
long double StrToFloat(const QString& text);
long double StrToFloat(const QString& text, const TFormatSettings& settings);
bool TryStrToCurr(const QString& text, int64_t& scaledValue, const TFormatSettings& settings);
bool TryStrToInt(const QString& text, int32_t& value); // decimal, or hexadecimal with '$' or 0x
bool TryStrToInt64(const QString& text, int64_t& value);
int32_t StrToInt(const QString& text);
int64_t StrToInt64(const QString& text);
int32_t StrToIntDef(const QString& text, int32_t fallback);

QString IntToStr(int64_t value);
QString IntToHex(int64_t value, int digits);

// The platform's rounding: to the nearest integer, halves to the even neighbour.
long double RoundHalfEven(long double value);
// Round and Trunc to integers, raising rather than wrapping: NaN, infinities and values
// outside the 64-bit range raise EInvalidOp "Invalid floating point operation"; a result
// that fits 64 but not 32 bits raises EIntOverflow "Integer overflow".
int32_t RoundToInt(long double value);
int64_t RoundToInt64(long double value);
int32_t TruncToInt(long double value);
int64_t TruncToInt64(long double value);
