/*
 * Compares and hashes names without regard to case, with a fast path for ASCII. From the first
 * non-ASCII character on, the rest of the text goes to Qt's case-insensitive compare or case
 * folding.
 */
#include "platform/ObjectsNames.h"

#include <QChar>
#include <algorithm>

namespace {

// Names are nearly always ASCII: fold those without a table lookup.
inline char16_t FoldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
}

} // namespace

bool SameName(QStringView a, QStringView b) {
    // Names of different lengths are unequal without looking at characters. "Ab" and "aB" pass
    // this test and then fold equal character by character.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y) continue;
        // Only the remainder from i is handed to Qt, because the prefix before it already matched.
        if (x >= 0x80 || y >= 0x80) return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive) == 0;
        if (FoldAscii(x) != FoldAscii(y)) return false;
    }
    return true;
}

int CompareNames(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        // Beyond ASCII (surrogate pairs, folding onto an ASCII letter) Qt orders the rest.
        if (x >= 0x80 || y >= 0x80) return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x == y) continue;
        const char16_t fx = FoldAscii(x);
        const char16_t fy = FoldAscii(y);
        if (fx != fy) return fx < fy ? -1 : 1;
    }
    // When the common prefix is equal ignoring case, the shorter name comes first: "ab" against
    // "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

size_t NameHash(QStringView name) {
    // FNV-1a over case-folded code points, the folding Qt's case-insensitive compare uses.
    size_t hash = 14695981039346656037ull;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t code = name[i].unicode();
        if (code < 0x80) {
            code = FoldAscii(static_cast<char16_t>(code));
        } else {
            // A surrogate pair is folded as one code point and hashed once. A lone surrogate is
            // folded on its own.
            if (QChar::isHighSurrogate(code) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(name[i], name[i + 1]);
                ++i;
            }
            code = QChar::toCaseFolded(code);
        }
        hash = (hash ^ code) * 1099511628211ull;
    }
    return hash;
}
