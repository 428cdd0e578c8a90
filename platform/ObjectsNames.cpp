#include "platform/ObjectsNames.h"

#include <QChar>

bool SameName(QStringView a, QStringView b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

size_t NameHash(QStringView name) {
    // FNV-1a over case-folded code points, the folding Qt's case-insensitive compare uses.
    size_t hash = 14695981039346656037ull;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t code = name[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        hash = (hash ^ QChar::toCaseFolded(code)) * 1099511628211ull;
    }
    return hash;
}
