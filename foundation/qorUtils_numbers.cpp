// Numbers as text: either decimal separator, whole numbers without decimals, page lists.
#include "foundation/qorUtils.h"

#include "platform/Formatting.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cmath>

namespace {

// Both separators become the current one and blanks go.
QString NormalizedFloatText(const QString& s, QChar decimalSeparator) {
    // Blanks are dropped and both ',' and '.' become the current separator, so with '.' current,
    // "1 234,5" becomes "1234.5".
    QString text;
    text.reserve(s.size());
    for (const QChar c : s) {
        if (c == u' ') continue;
        text += (c == u',' || c == u'.') ? decimalSeparator : c;
    }
    return text;
}

// Calls `add` for every page number of `text` within 1 .. `total`, in order.
template <typename Add>
void ParsePageNumbers(const QString& text, int total, Add add) {
    QString s = text;
    s.remove(u' ');
    if (s.isEmpty()) return;
    // A trailing '-' runs to the last page: "5-" with total 8 becomes "5-8". The added ',' makes
    // the final piece end like any other.
    if (s.endsWith(u'-')) s += QString::number(total);
    s += u',';
    const auto addPage = [&](int64_t number) {
        if (number >= 1 && number <= total) add(QString::number(number));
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
                const int64_t to = std::min<int64_t>(number, total);
                // The range start is raised to 1, and a reversed range such as "7-3" adds nothing.
                // With total 5, "2-4,9" gives 2, 3 and 4; 9 is out of range.
                for (int64_t n = std::max(rangeStart, 1); n <= to; ++n)
                    addPage(n);
            } else {
                addPage(number);
            }
            range = false;
            start = i + 1;
        }
    }
}

} // namespace

long double qorStrToFloat(const QString& s) {
    const TFormatSettings& settings = FormatSettings();
    // Either separator is accepted, since both are mapped to the settings' one before StrToFloat.
    return StrToFloat(NormalizedFloatText(s, settings.DecimalSeparator), settings);
}

bool qorIsValidFloat(const QString& s) {
    const TFormatSettings& settings = FormatSettings();
    long double value = 0;
    return TryStrToFloat(NormalizedFloatText(s, settings.DecimalSeparator), value, settings);
}

QString qorFloatToStr(long double d) {
    // Finite whole numbers go through FloatToStr, so 3 gives "3". Anything else gets two decimals,
    // so 2.5 gives "2.50".
    if (std::isfinite(d) && d == std::trunc(d)) return FloatToStr(d);
    return Format(QStringLiteral("%2.2f"), {d});
}

void qorParsePageNumbers(const QString& text, QStringList& list, int total) {
    // The list is emptied first, then pages are appended as text in order, duplicates included:
    // "3,3" gives two entries.
    list.clear();
    ParsePageNumbers(text, total, [&](const QString& page) { list.append(page); });
}

void qorParsePageNumbers(const QString& text, TStrings& list, int total) {
    list.Clear();
    ParsePageNumbers(text, total, [&](const QString& page) { list.Add(page); });
}
