// Separated text, the matcher of expression delimiters and text alignments.
#include "foundation/qorUtils.h"

#include "platform/CanvasTypes.h"
#include "platform/Strings.h"

void qorSetCommaText(const QString& text, QStringList& list, QChar comma) {
    list.clear();
    if (text.isEmpty()) return;
    list = text.split(comma);
    // A final separator ends the last piece; it does not start an empty one.
    if (text.endsWith(comma)) list.removeLast();
}

void qorSetCommaText(const QString& text, TStrings& list, QChar comma) {
    QStringList pieces;
    qorSetCommaText(text, pieces, comma);
    list.Clear();
    list.AddStrings(pieces);
}

QString qorGetBrackedVariableW(const QString& str, QStringView openBracket, QStringView closeBracket, int& i,
                               int& j) {
    j = i;
    if (openBracket.isEmpty() || closeBracket.isEmpty() || i < 0 || i >= str.size()) return QString();
    const QStringView text(str);
    if (!text.sliced(i).startsWith(openBracket)) return QString();

    // With equal delimiters nesting cannot be told apart: an open pair is closed first.
    const bool sameDelimiters = openBracket == closeBracket;
    bool outsideSingle = true;
    bool outsideDouble = true;
    int depth = 0;
    qsizetype k = i;
    // The first character decides most positions without a comparison of the whole delimiter.
    const auto startsAt = [&](qsizetype at, QStringView delimiter) {
        return text[at] == delimiter[0] && text.sliced(at).startsWith(delimiter);
    };
    while (k < text.size()) {
        if (outsideSingle && outsideDouble) {
            if (startsAt(k, openBracket) && !(sameDelimiters && depth > 0)) {
                ++depth;
                k += openBracket.size();
                continue;
            }
            if (startsAt(k, closeBracket)) {
                if (--depth == 0) {
                    const qsizetype inner = i + openBracket.size();
                    j = static_cast<int>(k + closeBracket.size() - 1);
                    return str.mid(inner, k - inner);
                }
                k += closeBracket.size();
                continue;
            }
        }
        const QChar c = text[k];
        if (c == u'"' && outsideSingle) outsideDouble = !outsideDouble;
        if (c == u'\'' && outsideDouble) outsideSingle = !outsideSingle;
        ++k;
    }
    // No match: the opening delimiter stays literal text.
    return QString();
}

TTextAlign qorHAlignToTextAlign(TqorHAlign align) {
    switch (align) {
    case haLeft:
        return TTextAlign::taLeading;
    case haRight:
        return TTextAlign::taTrailing;
    case haCenter:
    case haBlock:
        break;
    }
    return TTextAlign::taCenter;
}

TTextAlign qorVAlignToTextAlign(TqorVAlign align) {
    switch (align) {
    case vaTop:
        return TTextAlign::taLeading;
    case vaBottom:
        return TTextAlign::taTrailing;
    case vaCenter:
        break;
    }
    return TTextAlign::taCenter;
}
