// Text to dates and times, in the order and with the separators of the format settings.
#include "platform/DateTime.h"

#include "platform/Exceptions.h"

namespace {

enum class TDateOrder { MDY, DMY, YMD };

// The order of the short date picture's first field decides how numbers are read.
TDateOrder DateOrderOf(const QString& shortDateFormat) {
    // The first d, y or m in the picture wins: "yyyy-mm-dd" gives YMD and "dd.mm.yy" gives DMY. A
    // picture with none of them falls back to MDY.
    for (QChar c : shortDateFormat) {
        switch (c.toLower().unicode()) {
        case u'd':
            return TDateOrder::DMY;
        case u'y':
            return TDateOrder::YMD;
        case u'm':
            return TDateOrder::MDY;
        default:
            break;
        }
    }
    return TDateOrder::MDY;
}

// Walks Text with the cursor Pos. Each Scan call restores Pos when it fails, so the caller can try
// another reading from the same point.
class TDateTimeScanner {
public:
    TDateTimeScanner(const QString& text, const TFormatSettings& settings) : Text(text), S(settings) {}

    // Only the space character counts as a blank, so trailing tabs make the text fail.
    bool AtEnd() {
        SkipBlanks();
        return Pos == Text.size();
    }

    // Needs at least two numbers split by DateSeparator, and the third is optional. With DMY,
    // "5/3" is 5 March of the current year and "5/3/24" passes 24 through WithCentury. A
    // two-number date never gets a century.
    bool ScanDate(TDateTime& value) {
        const qsizetype start = Pos;
        int n[3] = {0, 0, 0};
        int lengths[3] = {0, 0, 0};
        int count = 0;
        if (!Number(n[0], lengths[0]) || !Char(S.DateSeparator) || !Number(n[1], lengths[1]))
            return Fail(start);
        count = 2;
        if (Char(S.DateSeparator)) {
            if (!Number(n[2], lengths[2])) return Fail(start);
            count = 3;
        }
        int year = 0, month = 0, day = 0, yearLength = 4;
        const TDateOrder order = DateOrderOf(S.ShortDateFormat);
        if (count == 2) {
            // Day and month of the current year.
            year = DecodeDateTime(Now()).Year;
            month = order == TDateOrder::DMY ? n[1] : n[0];
            day = order == TDateOrder::DMY ? n[0] : n[1];
        } else if (order == TDateOrder::MDY) {
            month = n[0], day = n[1], year = n[2], yearLength = lengths[2];
        } else if (order == TDateOrder::DMY) {
            day = n[0], month = n[1], year = n[2], yearLength = lengths[2];
        } else {
            // In YMD order the year comes first, so "24/3/5" has yearLength 2 and gets a century.
            year = n[0], yearLength = lengths[0], month = n[1], day = n[2];
        }
        if (yearLength <= 2) year = WithCentury(year);
        return TryEncodeDate(year, month, day, value) || Fail(start);
    }

    // The AM/PM marker may come before or after the numbers. A bare hour is accepted only with a
    // marker: "5 PM" gives 17 and "5" fails. Milliseconds are read only after seconds. length is
    // scratch space and is never checked here.
    bool ScanTime(TDateTime& value) {
        const qsizetype start = Pos;
        int hour = 0, minute = 0, second = 0, msec = 0, length = 0;
        int baseHour = AmPm();
        if (!Number(hour, length)) return Fail(start);
        bool hasMinute = false;
        if (Char(S.TimeSeparator)) {
            if (!Number(minute, length)) return Fail(start);
            hasMinute = true;
            if (Char(S.TimeSeparator)) {
                if (!Number(second, length)) return Fail(start);
                if (Char(S.DecimalSeparator) && !Number(msec, length)) return Fail(start);
            }
        }
        if (baseHour < 0) baseHour = AmPm();
        if (baseHour >= 0) {
            // With a marker, "12 AM" gives 0 and "12 PM" gives 12, while "13 PM" fails.
            if (hour > 12) return Fail(start);
            hour = hour % 12 + baseHour;
        } else if (!hasMinute) {
            return Fail(start);
        }
        return TryEncodeTime(hour, minute, second, msec, value) || Fail(start);
    }

private:
    void SkipBlanks() {
        while (Pos < Text.size() && Text[Pos] == u' ')
            ++Pos;
    }

    bool Fail(qsizetype start) {
        Pos = start;
        return false;
    }

    // Allows at most nine digits, so the value stays below 1,000,000,000 and fits an int. A tenth
    // digit fails the whole number.
    bool Number(int& value, int& length) {
        SkipBlanks();
        value = 0;
        length = 0;
        while (Pos < Text.size() && Text[Pos].unicode() >= u'0' && Text[Pos].unicode() <= u'9') {
            if (++length > 9) return false;
            value = value * 10 + (Text[Pos++].unicode() - u'0');
        }
        return length > 0;
    }

    bool Char(QChar c) {
        SkipBlanks();
        if (Pos >= Text.size() || Text[Pos] != c) return false;
        ++Pos;
        return true;
    }

    // An empty settings string never matches, so AM/PM falls back to the English words. Unlike
    // Char, this skips no blanks itself.
    bool Word(const QString& word) {
        if (word.isEmpty() || QStringView(Text).mid(Pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        Pos += word.size();
        return true;
    }

    // 0 after an AM marker, 12 after a PM marker, -1 when there is none.
    int AmPm() {
        SkipBlanks();
        if (Word(S.TimeAMString) || Word(QStringLiteral("AM"))) return 0;
        if (Word(S.TimePMString) || Word(QStringLiteral("PM"))) return 12;
        return -1;
    }

    // A year written with one or two digits falls in the window that ends
    // TwoDigitYearCenturyWindow years after the current year (the current century when 0).
    int WithCentury(int year) const {
        const int currentYear = DecodeDateTime(Now()).Year;
        const int window = S.TwoDigitYearCenturyWindow;
        if (window == 0) return year + currentYear / 100 * 100;
        const int base = currentYear - window;
        year += base / 100 * 100;
        return year < base ? year + 100 : year;
    }

    const QString& Text;
    const TFormatSettings& S;
    qsizetype Pos = 0;
};

// The whole text must be one date (or time); `value` is left alone otherwise.
bool ScanWhole(const QString& text, const TFormatSettings& settings,
               bool (TDateTimeScanner::*scan)(TDateTime&), TDateTime& value) {
    TDateTimeScanner scanner(text, settings);
    TDateTime result = 0;
    if (!(scanner.*scan)(result) || !scanner.AtEnd()) return false;
    value = result;
    return true;
}

// Always parses with the global FormatSettings(), and %1 in the message becomes the rejected text.
template <typename Scan>
TDateTime ParseOrRaise(const QString& text, const char* message, Scan scan) {
    TDateTime value = 0;
    if (!scan(text, value, FormatSettings())) throw EConvertError(QString::fromLatin1(message).arg(text));
    return value;
}

} // namespace

bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    return ScanWhole(text, settings, &TDateTimeScanner::ScanDate, value);
}

bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    return ScanWhole(text, settings, &TDateTimeScanner::ScanTime, value);
}

// When no date leads the text, the whole text is tried as a time, with date 0. A date may stand
// alone or be followed by a time. Date -1.0 with time 0.25 gives -1.25.
bool TryStrToDateTime(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    TDateTimeScanner scanner(text, settings);
    TDateTime date = 0;
    TDateTime time = 0;
    if (!scanner.ScanDate(date)) return TryStrToTime(text, value, settings);
    if (!scanner.AtEnd() && (!scanner.ScanTime(time) || !scanner.AtEnd())) return false;
    // Before 1899-12-30 the time of day counts away from zero.
    value = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDate(const QString& text) {
    return ParseOrRaise(text, "'%1' is not a valid date", TryStrToDate);
}

TDateTime StrToTime(const QString& text) {
    return ParseOrRaise(text, "'%1' is not a valid time", TryStrToTime);
}

TDateTime StrToDateTime(const QString& text) {
    return ParseOrRaise(text, "'%1' is not a valid date and time", TryStrToDateTime);
}
