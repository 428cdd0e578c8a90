// FormatFloat: picture strings with digit placeholders, sections, exponents and literals.
#include "platform/Formatting.h"
#include "platform/Formatting_decimal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One piece of a picture section.
struct TToken {
    enum Kind { Literal, IntegerDigit, Point, DecimalDigit, Exponent } Kind;
    QStringView Text;  // Literal: the text; digits: the placeholder; Exponent: "E+" and its zeros
    bool Zero = false; // a '0' placeholder
    bool AlwaysSign = false;
    int ExponentDigits = 0;
};

struct TPicture {
    std::vector<TToken> Tokens;
    int IntegerDigits = 0; // placeholders before the point
    int MinInteger = 0;    // from the first '0' to the point
    int Decimals = 0;      // placeholders after the point
    int MinDecimals = 0;   // up to the last '0' after the point
    bool Thousands = false;
    bool Scientific = false;
};

// Splits at ';' outside quotes: positive, negative and zero sections.
std::vector<QStringView> Sections(QStringView format) {
    std::vector<QStringView> sections;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size() && sections.size() < 2; ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.push_back(format.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.mid(start));
    return sections;
}

TPicture Parse(QStringView section) {
    TPicture p;
    bool afterPoint = false;
    bool sawIntegerZero = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const char16_t u = c.unicode();
        if (u == u'\'' || u == u'"') {
            const qsizetype close = section.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            p.Tokens.push_back({TToken::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if ((u == u'0' || u == u'#') && !p.Scientific) {
            const bool zero = u == u'0';
            if (afterPoint) {
                ++p.Decimals;
                if (zero) p.MinDecimals = p.Decimals;
                p.Tokens.push_back({TToken::DecimalDigit, section.mid(i, 1), zero});
            } else {
                ++p.IntegerDigits;
                if (zero) sawIntegerZero = true;
                if (sawIntegerZero) ++p.MinInteger;
                p.Tokens.push_back({TToken::IntegerDigit, section.mid(i, 1), zero});
            }
        } else if (u == u'.' && !p.Scientific) {
            // Only the first point places the decimals; later ones are dropped.
            if (!afterPoint) p.Tokens.push_back({TToken::Point, section.mid(i, 1)});
            afterPoint = true;
        } else if (u == u',' && !p.Scientific) {
            p.Thousands = true;
        } else if ((u == u'E' || u == u'e') && !p.Scientific && i + 1 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            qsizetype end = i + 2;
            while (end < section.size() && section[end] == u'0')
                ++end;
            TToken exponent{TToken::Exponent, section.mid(i, end - i)};
            exponent.AlwaysSign = section[i + 1] == u'+';
            exponent.ExponentDigits = static_cast<int>(std::min<qsizetype>(end - i - 2, 4));
            p.Tokens.push_back(exponent);
            p.Scientific = true;
            i = end - 1;
        } else {
            p.Tokens.push_back({TToken::Literal, section.mid(i, 1)});
        }
    }
    return p;
}

class TPictureWriter {
public:
    TPictureWriter(const TPicture& picture, const TFormatSettings& settings, QString& out)
        : P(picture), S(settings), Out(out) {}

    // `d` already rounded for the picture; `exponent` is used by scientific pictures.
    void Write(const TDecimal& d, int exponent) {
        Digits(d);
        bool integerPlaced = false;
        int integerIndex = 0;
        int decimalIndex = 0;
        for (const TToken& t : P.Tokens) {
            if (!integerPlaced && t.Kind != TToken::Literal) {
                // Digits beyond the placeholders go before the first of them.
                for (int i = 0; i < Lead(); ++i)
                    IntegerDigit(i);
                integerPlaced = true;
            }
            switch (t.Kind) {
            case TToken::Literal:
                Out += t.Text;
                break;
            case TToken::IntegerDigit: {
                const int i =
                    Lead() + integerIndex++ - std::max(0, P.IntegerDigits - static_cast<int>(Integer.size()));
                if (i >= Lead()) IntegerDigit(i);
                break;
            }
            case TToken::Point:
                if (!Decimals.empty()) Out += S.DecimalSeparator;
                break;
            case TToken::DecimalDigit:
                if (decimalIndex < static_cast<int>(Decimals.size()))
                    Out += QLatin1Char(Decimals[decimalIndex]);
                ++decimalIndex;
                break;
            case TToken::Exponent:
                Out += t.Text[0];
                if (exponent < 0)
                    Out += u'-';
                else if (t.AlwaysSign)
                    Out += u'+';
                AppendUnsigned(Out, static_cast<uint64_t>(std::abs(exponent)), t.ExponentDigits);
                break;
            }
        }
    }

private:
    // Integer digits that have no placeholder of their own.
    int Lead() const { return std::max(0, static_cast<int>(Integer.size()) - P.IntegerDigits); }

    void IntegerDigit(int i) {
        const int count = static_cast<int>(Integer.size());
        if (P.Thousands && i > 0 && (count - i) % 3 == 0) Out += S.ThousandSeparator;
        Out += QLatin1Char(Integer[i]);
    }

    void Digits(const TDecimal& d) {
        // Where the point falls among the significant digits.
        const int point = P.Scientific ? P.IntegerDigits : d.Exponent;
        for (int i = 0; i < point; ++i)
            Integer += d.Digit(i);
        // Leading zeros only as far as the '0' placeholders ask.
        const size_t firstDigit = Integer.find_first_not_of('0');
        Integer.erase(0, std::min(firstDigit == std::string::npos ? Integer.size() : firstDigit,
                                  Integer.size() - std::min<size_t>(Integer.size(), P.MinInteger)));
        if (static_cast<int>(Integer.size()) < P.MinInteger)
            Integer.insert(0, P.MinInteger - Integer.size(), '0');
        for (int i = 0; i < P.Decimals; ++i)
            Decimals += d.Digit(point + i);
        while (static_cast<int>(Decimals.size()) > P.MinDecimals && Decimals.back() == '0')
            Decimals.pop_back();
    }

    const TPicture& P;
    const TFormatSettings& S;
    QString& Out;
    std::string Integer;
    std::string Decimals;
};

// Rounds for the picture; false when a fixed picture cannot hold the value's digits.
bool RoundFor(const TPicture& p, TDecimal& d, int& exponent) {
    if (p.Scientific) {
        RoundToDigits(d, std::max(p.IntegerDigits + p.Decimals, 1));
        exponent = d.IsZero() ? 0 : d.Exponent - p.IntegerDigits;
        return true;
    }
    RoundToDecimals(d, p.Decimals);
    return d.Exponent <= MaxFloatPrecision;
}

} // namespace

QString FormatFloat(const QString& format, long double value) {
    return FormatFloat(format, value, FormatSettings());
}

QString FormatFloat(const QString& format, long double value, const TFormatSettings& settings) {
    const TDecimal d = DecimalOf(value);
    QString out;
    if (AppendSpecial(out, d)) return out;
    const std::vector<QStringView> sections = Sections(format);
    // The zero section for zero, the negative section for negative values, else the first.
    size_t chosen = 0;
    if (d.IsZero() && sections.size() > 2 && !sections[2].isEmpty())
        chosen = 2;
    else if (d.Negative && !d.IsZero() && sections.size() > 1 && !sections[1].isEmpty())
        chosen = 1;
    // An empty picture, or an empty first section where it applies, means the general format.
    if (sections[chosen].isEmpty()) {
        AppendGeneral(out, d, 15, 0, settings);
        return out;
    }
    const TPicture picture = Parse(sections[chosen]);
    TDecimal rounded = d;
    int exponent = 0;
    if (!RoundFor(picture, rounded, exponent)) {
        AppendGeneral(out, d, 15, 0, settings);
        return out;
    }
    // Only the first section gets a minus sign, and only for a value that does not round to zero.
    if (chosen == 0 && d.Negative && !rounded.IsZero()) out += u'-';
    rounded.Negative = false;
    TPictureWriter(picture, settings, out).Write(rounded, exponent);
    return out;
}
