// Format, FormatFloat and FormatDateTime pictures, and the number and date parsers. The first
// byte picks the routine; the rest is the picture or the text.
#include "FuzzSupport.h"

#include "platform/Exceptions.h"

#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/Variant.h"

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
        default: {
            // Settings pictures from the input, as a template's format may bring them.
            TFormatSettings custom = settings;
            custom.ShortDateFormat = text;
            custom.LongTimeFormat = text.left(text.size() / 2);
            (void)FormatDateTime(QStringLiteral("c"), static_cast<double>(number), custom);
            (void)DateTimeToStr(static_cast<double>(number), custom);
            TDateTime value = 0;
            (void)TryStrToDateTime(text.right(text.size() / 2), value, custom);
            break;
        }
        }
    } catch (const EConvertError&) {
        // A picture that does not fit its value.
    }
    return 0;
}
