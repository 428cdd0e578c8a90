// The process-wide format settings and their seeding from a locale.
#include "platform/Formatting.h"
#include "platform/Formatting_decimal.h"

#include <QLocale>

namespace {

// Built on the first call from FromLocale() and shared afterwards. FormatSettings reads it,
// SetFormatSettings overwrites it, and FormatSettingsScope swaps it for a time.
TFormatSettings& Current() {
    static TFormatSettings current = TFormatSettings::FromLocale();
    return current;
}

bool IsFormatLetter(QChar c) {
    return c.isLetter();
}

// The first separator character of a locale's date or time pattern ('.' in "dd.MM.yyyy").
QChar SeparatorOf(const QString& pattern, QChar fallback) {
    // Flips on each apostrophe, so punctuation inside quoted text is never taken. "dd.MM.yyyy"
    // gives '.', while a pattern of only letters and blanks gives the fallback.
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !IsFormatLetter(c) && c != u' ')
            return c;
    }
    return fallback;
}

// Rewrites a locale pattern in our picture syntax: months are 'm', minutes 'n', the 12-hour
// marker "AMPM", the given separators '/' and ':' (so that changing a separator applies).
QString PictureOfLocalePattern(const QString& pattern, QChar dateSeparator, QChar timeSeparator) {
    // For "dd.MM.yyyy h:mm AP" with separators '.' and ':', the loop yields "dd/mm/yyyy h:nn
    // AMPM". A null separator matches no ordinary character, so that punctuation is copied as
    // text.
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
        } else if (quoted) {
            result += c;
        } else if (c == u'M') {
            result += u'm';
        } else if (c == u'm') {
            result += u'n';
        } else if (c == u'H') {
            result += u'h';
        } else if (c == u'A' || c == u'a') {
            result += QStringLiteral("AMPM");
            // An "AP" or "ap" pair becomes one marker. A lone 'A' or 'a' also becomes "AMPM".
            if (i + 1 < pattern.size() && pattern[i + 1].toUpper() == u'P') ++i;
        } else if (c == u't') {
            // Time zones have no place in our pictures; drop them with their blank.
            if (result.endsWith(u' ')) result.chop(1);
        } else if (c == dateSeparator) {
            // The date separator is tested first, so when both separators are the same character
            // it turns into '/'.
            result += u'/';
        } else if (c == timeSeparator) {
            result += u':';
        } else {
            result += c;
        }
    }
    // Removes a blank left at either end, such as the one after a dropped leading time zone.
    return result.trimmed();
}

// The platform's currency layout codes that match how the locale writes one unit.
void CurrencyLayoutOf(const QLocale& locale, TFormatSettings& s) {
    // No-break and narrow no-break spaces become plain blanks, so the locale's text can equal a
    // candidate built with plain blanks.
    auto normalise = [](QString text) {
        text.replace(QChar(0x00A0), u' ');
        text.replace(QChar(0x202F), u' ');
        return text;
    };
    // Precision 0 writes the amount without decimals, matching the "1" each candidate is built
    // from.
    const QString positive = normalise(locale.toCurrencyString(1.0, s.CurrencyString, 0));
    const QString negative = normalise(locale.toCurrencyString(-1.0, s.CurrencyString, 0));
    auto layoutOf = [&](const QString& written, bool negativeValue, int codes) {
        // Codes are tried in order and the first exact match wins. If none matches, positive falls
        // back to 0 and negative to 1.
        for (int code = 0; code < codes; ++code) {
            QString candidate;
            AppendCurrencyLayout(candidate, negativeValue, code, s.CurrencyString, QStringLiteral("1"));
            if (candidate == written) return static_cast<uint8_t>(code);
        }
        return static_cast<uint8_t>(negativeValue ? 1 : 0);
    };
    s.CurrencyFormat = layoutOf(positive, false, 4);
    s.NegCurrFormat = layoutOf(negative, true, 16);
    // Uses the locale's own precision and counts the digits after the last DecimalSeparator, so
    // the separators must be set before this call. "1.00" with '.' gives 2, and a sample without
    // the separator gives 0.
    const QString sample = locale.toCurrencyString(1.0, s.CurrencyString);
    const qsizetype point = sample.lastIndexOf(s.DecimalSeparator);
    uint8_t decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < sample.size() && sample[i].isDigit(); ++i)
            ++decimals;
    s.CurrencyDecimals = decimals;
}

} // namespace

TFormatSettings TFormatSettings::Invariant() {
    return TFormatSettings();
}

TFormatSettings TFormatSettings::FromLocale(const QString& localeName) {
    const QLocale locale = localeName.isEmpty() ? QLocale::system() : QLocale(localeName);
    TFormatSettings s;
    // The C locale keeps the defaults, the same result as Invariant().
    if (locale.language() == QLocale::C) return s;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // A separator longer than one character cannot be stored, so the default stays.
    if (decimal.size() == 1) s.DecimalSeparator = decimal[0];
    if (group.size() == 1) s.ThousandSeparator = group[0] == QChar(0x202F) ? QChar(0x00A0) : group[0];
    // Becomes ';' only when the decimal separator is a comma, so the two never collide.
    s.ListSeparator = s.DecimalSeparator == u',' ? u';' : u',';

    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString longDate = locale.dateFormat(QLocale::LongFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    const QString longTime = locale.timeFormat(QLocale::LongFormat);
    // Found first because the pictures below turn these separators into '/' and ':'.
    s.DateSeparator = SeparatorOf(shortDate, u'/');
    s.TimeSeparator = SeparatorOf(shortTime, u':');
    s.ShortDateFormat = PictureOfLocalePattern(shortDate, s.DateSeparator, s.TimeSeparator);
    // A long date's punctuation is text ("d. MMMM"), not the date separator.
    s.LongDateFormat = PictureOfLocalePattern(longDate, QChar(), QChar());
    s.ShortTimeFormat = PictureOfLocalePattern(shortTime, s.DateSeparator, s.TimeSeparator);
    s.LongTimeFormat = PictureOfLocalePattern(longTime, s.DateSeparator, s.TimeSeparator);
    if (!locale.amText().isEmpty()) s.TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty()) s.TimePMString = locale.pmText();

    for (int i = 0; i < 12; ++i) {
        s.ShortMonthNames[i] = locale.monthName(i + 1, QLocale::ShortFormat);
        s.LongMonthNames[i] = locale.monthName(i + 1, QLocale::LongFormat);
    }
    for (int i = 0; i < 7; ++i) {
        // Index 0 is Sunday, Qt's day 7. Indices 1 to 6 are Monday to Saturday, Qt's days 1 to 6.
        const int qtDay = i == 0 ? 7 : i; // Qt counts from Monday
        s.ShortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    // Must come before CurrencyLayoutOf, which builds its candidates with this symbol.
    s.CurrencyString = locale.currencySymbol(QLocale::CurrencySymbol);
    CurrencyLayoutOf(locale, s);
    return s;
}

const TFormatSettings& FormatSettings() {
    return Current();
}

void SetFormatSettings(const TFormatSettings& settings) {
    Current() = settings;
}

// Keeps the current settings in FSaved before installing the new ones, and the destructor installs
// FSaved again.
FormatSettingsScope::FormatSettingsScope(const TFormatSettings& settings) : FSaved(FormatSettings()) {
    SetFormatSettings(settings);
}

FormatSettingsScope::~FormatSettingsScope() {
    SetFormatSettings(FSaved);
}
