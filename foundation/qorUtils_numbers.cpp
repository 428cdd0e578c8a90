// Numbers as text: either decimal separator, whole numbers without decimals, page lists.
#include "foundation/qorUtils.h"

#include "platform/Formatting.h"

#include <algorithm>
#include <cmath>

namespace {

// Both separators become the current one and blanks go.
QString NormalizedFloatText(const QString& s, QChar decimalSeparator) {
    QString text;
    text.reserve(s.size());
    for (const QChar c : s) {
        if (c == u' ') continue;
        text += (c == u',' || c == u'.') ? decimalSeparator : c;
    }
    return text;
}

} // namespace

long double qorStrToFloat(const QString& s) {
    const TFormatSettings& settings = FormatSettings();
    return StrToFloat(NormalizedFloatText(s, settings.DecimalSeparator), settings);
}

bool qorIsValidFloat(const QString& s) {
    const TFormatSettings& settings = FormatSettings();
    long double value = 0;
    return TryStrToFloat(NormalizedFloatText(s, settings.DecimalSeparator), value, settings);
}

QString qorFloatToStr(long double d) {
    if (std::isfinite(d) && d == std::trunc(d)) return FloatToStr(d);
    return Format(QStringLiteral("%2.2f"), {d});
}

void qorParsePageNumbers(const QString& text, QStringList& list, int total) {
    list.clear();
    QString s = text;
    s.remove(u' ');
    if (s.isEmpty()) return;
    if (s.endsWith(u'-')) s += QString::number(total);
    s += u',';
    const auto add = [&](int64_t number) {
        if (number >= 1 && number <= total) list.append(QString::number(number));
    };
    qsizetype start = 0;
    bool range = false;
    int rangeStart = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'-') {
            range = true;
            rangeStart = StrToInt(s.mid(start, i - start));
            start = i + 1;
        } else if (s[i] == u',') {
            const int number = StrToInt(s.mid(start, i - start));
            if (range) {
                // Only the part of the range inside the document is walked.
                const int64_t from = std::max<int64_t>(rangeStart, 1);
                const int64_t to = std::min<int64_t>(number, total);
                for (int64_t n = from; n <= to; ++n)
                    add(n);
            } else {
                add(number);
            }
            range = false;
            start = i + 1;
        }
    }
}
