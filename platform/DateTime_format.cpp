// Date and time to text: the picture strings of FormatDateTime.
#include "platform/DateTime.h"

#include "platform/Exceptions.h"
#include "platform/Formatting_decimal.h"

namespace {

// Pictures may name other pictures (ddddd, t, c); the settings' own pictures may not loop.
constexpr int MaxNesting = 3;
// Nesting alone still lets long settings pictures multiply: the text written and the pictures
// read are bounded together.
constexpr qsizetype MaxExpansion = qsizetype{1} << 20;

// Lowers only ASCII A to Z and leaves every other character as it is, so specifiers match in
// either case while non-ASCII letters never turn into one.
char16_t AsciiLower(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u;
}

// Checks that enough characters remain before comparing, so a marker cut off by the end of the
// picture never matches.
bool StartsWithAt(const QString& text, qsizetype at, QLatin1String word) {
    return text.size() - at >= word.size() &&
           QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Appends to the caller's string and holds references to the settings and the decoded parts, so
// all three must outlive the writer. One writer serves every nested Write, so FRead adds up across
// all levels.
class TDateTimeWriter {
public:
    TDateTimeWriter(const TFormatSettings& settings, const TDateTimeParts& parts, QString& out)
        : S(settings), P(parts), Out(out) {}

    // Depth 0 is the caller's picture, and settings pictures run at depths 1 and 2. A picture
    // reached at depth 3 returns at once and writes nothing.
    void Write(const QString& format, int depth = 0) {
        if (depth >= MaxNesting) return;
        FRead += format.size();
        // Each picture chooses its own clock, so a picture expanded from 't' follows only its own
        // am/pm marker.
        const bool twelveHour = HasAmPm(format);
        bool afterHour = false;
        qsizetype i = 0;
        while (i < format.size()) {
            // Checked before every specifier, so a run of nested settings pictures throws
            // EConvertError once characters read plus written pass 1,048,576.
            if (FRead + Out.size() > MaxExpansion)
                throw EConvertError(
                    QStringLiteral("Date and time format expands past %1 characters").arg(MaxExpansion));
            const QChar c = format[i];
            const char16_t lower = AsciiLower(c);
            // Counts the whole same-letter run regardless of case: "dddd" gives 4 and "Dd" gives
            // 2.
            const qsizetype n = RunLength(format, i);
            switch (lower) {
            // A quoted literal is copied up to the next matching quote; an unclosed quote copies
            // the rest of the picture. Quotes, separators and other literals skip the afterHour
            // update, so "hh:mm" and "h'h'mm" still read mm as minutes.
            case u'\'':
            case u'"': {
                const qsizetype close = format.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? format.size() : close;
                Out += QStringView(format).mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case u'd':
                WriteDay(n, depth);
                break;
            // "hh:mm" gives minutes; "mm/dd" and "hh:mmm" give months.
            case u'm':
                if (afterHour && n <= 2)
                    Number(P.Minute, n);
                else
                    WriteMonth(n);
                break;
            // yy writes the year modulo 100 (2024 → 24); a run of three or more writes the full
            // year, and the whole run is consumed.
            case u'y':
                if (n <= 2)
                    AppendUnsigned(Out, static_cast<uint64_t>(P.Year % 100), 2);
                else
                    AppendUnsigned(Out, static_cast<uint64_t>(P.Year), 4);
                break;
            case u'h':
                // The 12-hour formula turns hour 0 into 12, 13 into 1 and 12 into 12.
                Number(twelveHour ? (P.Hour + 11) % 12 + 1 : P.Hour, n);
                break;
            case u'n':
                Number(P.Minute, n);
                break;
            case u's':
                Number(P.Second, n);
                break;
            // At most three z are consumed, so in "zzzzz" the last two are read again as one-digit
            // milliseconds.
            case u'z':
                AppendUnsigned(Out, static_cast<uint64_t>(P.MSec), n >= 3 ? 3 : 1);
                i += n >= 3 ? 3 : 1;
                afterHour = false;
                continue;
            // Consuming at most two means "ttt" writes the long time and then the short time.
            case u't':
                Write(n == 1 ? S.ShortTimeFormat : S.LongTimeFormat, depth + 1);
                i += std::min<qsizetype>(n, 2);
                afterHour = false;
                continue;
            case u'c':
                WriteDateAndTime(depth);
                break;
            case u'a':
                i += WriteAmPm(format, i);
                continue;
            case u'/':
                Out += S.DateSeparator;
                ++i;
                continue;
            case u':':
                Out += S.TimeSeparator;
                ++i;
                continue;
            default:
                Out += c;
                ++i;
                continue;
            }
            // A date or time specifier: 'm' right after an hour means minutes.
            afterHour = lower == u'h';
            i += n;
        }
    }

    // Milliseconds are ignored when deciding whether there is a time. Value 0.5 writes only the
    // time, 45000.0 only the date, and 45000.5 the date, a space, then the time. Midnight of day 0
    // still writes the date.
    void WriteDateAndTime(int depth) {
        const bool hasTime = P.Hour != 0 || P.Minute != 0 || P.Second != 0;
        if (P.DayNumber != 0 || !hasTime) Write(S.ShortDateFormat, depth + 1);
        if (!hasTime) return;
        if (P.DayNumber != 0) Out += u' ';
        Write(S.LongTimeFormat, depth + 1);
    }

private:
    static qsizetype RunLength(const QString& format, qsizetype at) {
        const char16_t c = AsciiLower(format[at]);
        qsizetype end = at + 1;
        while (end < format.size() && AsciiLower(format[end]) == c)
            ++end;
        return end - at;
    }

    // A 12-hour clock applies to a picture with an am/pm marker outside quotes.
    static bool HasAmPm(const QString& format) {
        // An unclosed quote hides the rest of the picture from the check.
        QChar quote;
        for (qsizetype i = 0; i < format.size(); ++i) {
            const QChar c = format[i];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (AmPmLength(format, i) > 0) {
                return true;
            }
        }
        return false;
    }

    // The longest marker is tried first so "am/pm" is not taken for "ampm" or "a/p".
    static int AmPmLength(const QString& format, qsizetype at) {
        if (AsciiLower(format[at]) != u'a') return 0;
        if (StartsWithAt(format, at, QLatin1String("am/pm"))) return 5;
        if (StartsWithAt(format, at, QLatin1String("ampm"))) return 4;
        if (StartsWithAt(format, at, QLatin1String("a/p"))) return 3;
        return 0;
    }

    // Writes the marker at `at` and returns its length; a lone 'a' is a literal.
    int WriteAmPm(const QString& format, qsizetype at) {
        const bool am = P.Hour < 12;
        switch (AmPmLength(format, at)) {
        case 5:
            Out += QStringView(format).mid(am ? at : at + 3, 2);
            return 5;
        case 4:
            Out += am ? S.TimeAMString : S.TimePMString;
            return 4;
        case 3:
            Out += format[am ? at : at + 2];
            return 3;
        default:
            Out += format[at];
            return 1;
        }
    }

    // A run of one writes the value with width 1; any longer run uses width 2.
    void Number(int value, qsizetype count) {
        AppendUnsigned(Out, static_cast<uint64_t>(value), count >= 2 ? 2 : 1);
    }

    // Day-name indexes come from WeekDay, which is 0 for Sunday. A run of five expands the short
    // date picture; six or more expands the long one.
    void WriteDay(qsizetype count, int depth) {
        const int weekDay = P.WeekDay();
        switch (count) {
        case 1:
        case 2:
            Number(P.Day, count);
            break;
        case 3:
            Out += S.ShortDayNames[weekDay];
            break;
        case 4:
            Out += S.LongDayNames[weekDay];
            break;
        case 5:
            Write(S.ShortDateFormat, depth + 1);
            break;
        default:
            Write(S.LongDateFormat, depth + 1);
            break;
        }
    }

    // Month is 1 to 12, so the name arrays are indexed from 0.
    void WriteMonth(qsizetype count) {
        if (count <= 2)
            Number(P.Month, count);
        else if (count == 3)
            Out += S.ShortMonthNames[P.Month - 1];
        else
            Out += S.LongMonthNames[P.Month - 1];
    }

    const TFormatSettings& S;
    const TDateTimeParts& P;
    QString& Out;
    qsizetype FRead = 0; // characters of pictures read so far
};

} // namespace

QString FormatDateTime(const QString& format, TDateTime value) {
    return FormatDateTime(format, value, FormatSettings());
}

// DecodeDateTime throws before anything is written when the value is outside years 1 to 9999. An
// empty picture behaves like "c".
QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings) {
    const TDateTimeParts parts = DecodeDateTime(value);
    QString out;
    out.reserve(format.size() + 16);
    TDateTimeWriter writer(settings, parts, out);
    if (format.isEmpty())
        writer.WriteDateAndTime(0);
    else
        writer.Write(format);
    return out;
}

QString DateToStr(TDateTime value) {
    return DateToStr(value, FormatSettings());
}

QString DateToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString TimeToStr(TDateTime value) {
    return TimeToStr(value, FormatSettings());
}

QString TimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

QString DateTimeToStr(TDateTime value) {
    return DateTimeToStr(value, FormatSettings());
}

// Writes the same text as FormatDateTime with an empty picture.
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
    const TDateTimeParts parts = DecodeDateTime(value);
    QString out;
    TDateTimeWriter(settings, parts, out).WriteDateAndTime(0);
    return out;
}
