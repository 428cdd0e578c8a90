// Format, FormatFloat and FormatDateTime pictures, and the number and date parsers. The first
// byte picks the routine; the rest is the picture, the text, or (routines 5 to 7) the format
// settings themselves followed by a picture.
#include "FuzzSupport.h"

#include "platform/Exceptions.h"

#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/Variant.h"

#include <QStringList>
#include <array>

namespace {

const TFormatSettings& Settings(uint8_t selector) {
    static const TFormatSettings invariant = TFormatSettings::Invariant();
    static const TFormatSettings comma = [] {
        TFormatSettings s = TFormatSettings::Invariant();
        s.DecimalSeparator = u',';
        s.ThousandSeparator = u'.';
        s.DateSeparator = u'.';
        s.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        return s;
    }();
    return selector & 0x80 ? comma : invariant;
}

// Settings from the input, as a template's or a script's format settings may bring them: the
// text's lines in turn are the short date, long time, long date and short time pictures, the
// currency string, the AM and PM strings and a month and a day name; the separators are their
// first characters. Everything then formats and parses with them.
TFormatSettings SettingsFrom(const QString& text, uint8_t selector) {
    const QStringList lines = text.split(u'\n');
    const auto line = [&](int index) { return index < lines.size() ? lines[index] : QString(); };
    const auto first = [&](int index, QChar otherwise) {
        const QString value = line(index);
        return value.isEmpty() ? otherwise : value.front();
    };
    TFormatSettings s = TFormatSettings::Invariant();
    s.ShortDateFormat = line(0);
    s.LongTimeFormat = line(1);
    s.LongDateFormat = line(2);
    s.ShortTimeFormat = line(3);
    s.CurrencyString = line(4);
    s.TimeAMString = line(5);
    s.TimePMString = line(6);
    s.LongMonthNames[selector % 12] = line(7);
    s.ShortDayNames[selector % 7] = line(8);
    s.DecimalSeparator = first(9, u'.');
    s.ThousandSeparator = first(10, u',');
    s.DateSeparator = first(11, u'/');
    s.TimeSeparator = first(12, u':');
    s.CurrencyFormat = selector % 4;
    s.NegCurrFormat = selector % 16;
    s.CurrencyDecimals = selector % 5;
    s.TwoDigitYearCenturyWindow = selector;
    return s;
}

void FormatWithSettingsFrom(const QString& text, long double number) {
    const uint8_t selector = static_cast<uint8_t>(text.size());
    const TFormatSettings settings = SettingsFrom(text, selector);
    const QString picture = text.section(u'\n', 13);
    const auto attempt = [](auto&& run) {
        try {
            run();
        } catch (const EConvertError&) {
            // A picture that does not fit its value.
        }
    };
    const double moment = static_cast<double>(number);
    attempt([&] { (void)FormatDateTime(QStringLiteral("c"), moment, settings); });
    attempt([&] { (void)FormatDateTime(QStringLiteral("dddddd tt ampm"), moment, settings); });
    attempt([&] { (void)FormatDateTime(picture, moment, settings); });
    attempt([&] { (void)DateTimeToStr(moment, settings); });
    attempt([&] {
        (void)FormatFloat(picture.isEmpty() ? QStringLiteral("#,##0.00") : picture, number, settings);
    });
    attempt([&] {
        const std::array<TVarRec, 3> args = {TVarRec(number), TVarRec(number), TVarRec(number)};
        (void)Format(QStringLiteral("%m %n %.3f"), args, settings);
    });
    for (const QString& input : {DateTimeToStr(0, settings), picture}) {
        TDateTime value = 0;
        long double parsed = 0;
        (void)TryStrToDate(input, value, settings);
        (void)TryStrToTime(input, value, settings);
        (void)TryStrToDateTime(input, value, settings);
        (void)TryStrToFloat(input, parsed, settings);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t selector = data[0];
    const QString text = FuzzText(data + 1, size - 1);
    const TFormatSettings& settings = Settings(selector);
    static const long double numbers[] = {0, -1.5L, 1234567.891L, 1e300L, -1e-300L, 45000.75L};
    const long double number = numbers[(selector >> 3) % std::size(numbers)];
    try {
        switch (selector & 7) {
        case 0: {
            const Variant variant(QStringLiteral("v"));
            const std::array<TVarRec, 5> args = {TVarRec(42), TVarRec(number), TVarRec(QStringLiteral("s")),
                                                 TVarRec(int64_t(-7)), TVarRec(variant)};
            (void)Format(text, args, settings);
            break;
        }
        case 1:
            (void)FormatFloat(text, number, settings);
            break;
        case 2:
            (void)FormatDateTime(text, static_cast<double>(number), settings);
            break;
        case 3: {
            long double value = 0;
            int64_t currency = 0;
            int32_t integer = 0;
            int64_t wide = 0;
            (void)TryStrToFloat(text, value, settings);
            (void)TryStrToCurr(text, currency, settings);
            (void)TryStrToInt(text, integer);
            (void)TryStrToInt64(text, wide);
            break;
        }
        case 4: {
            TDateTime value = 0;
            (void)TryStrToDate(text, value, settings);
            (void)TryStrToTime(text, value, settings);
            (void)TryStrToDateTime(text, value, settings);
            break;
        }
        default:
            FormatWithSettingsFrom(text, number);
            break;
        }
    } catch (const EConvertError&) {
        // A picture that does not fit its value.
    }
    return 0;
}
