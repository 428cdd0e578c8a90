/*
 * Keeps a process-wide list of script languages, each a name with its definition text, in one
 * function-local static vector that registration, lookup, listing and shutdown share. Names match
 * without regard to case. It also splits an error position text into a point.
 */
#include "script/vuk_itools.h"

#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "script/vuk_iconst.h"

#include <utility>
#include <vector>

namespace {

struct TvukLanguageEntry {
    QString Name;
    QString Grammar;
};

// Being a function-local static, the list exists from its first use, whatever order static
// initialization runs in.
std::vector<TvukLanguageEntry>& Languages() {
    static std::vector<TvukLanguageEntry> languages;
    return languages;
}

TvukLanguageEntry* FindLanguage(const QString& name) {
    for (TvukLanguageEntry& entry : Languages())
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) return &entry;
    return nullptr;
}

} // namespace

void vukRegisterLanguage(const QString& name, const QString& grammar) {
    if (TvukLanguageEntry* entry = FindLanguage(name))
        *entry = {name, grammar};
    else
        Languages().push_back({name, grammar});
}

QString vukGetLanguage(const QString& name) {
    if (const TvukLanguageEntry* entry = FindLanguage(name)) return entry->Grammar;
    throw Exception(Format(SLangNotFound, {name}));
}

void vukGetLanguageList(QStringList& list) {
    list.clear();
    for (const TvukLanguageEntry& entry : Languages())
        if (!entry.Name.startsWith(u'@')) list.append(entry.Name);
}

void vukFreeLanguages() {
    // Swapping with an empty vector gives back the storage as well as the entries.
    std::vector<TvukLanguageEntry>().swap(Languages());
}

QPoint vukPosToPoint(const QString& errorPos) {
    if (errorPos.isEmpty()) return QPoint(0, 0);
    const qsizetype colon = errorPos.indexOf(u':');
    const QString line = colon < 0 ? errorPos : errorPos.left(colon);
    const QString column = colon < 0 ? QString() : errorPos.mid(colon + 1);
    // For "12:5" the column text is "5" and the line text is "12", giving QPoint(5, 12).
    return QPoint(StrToInt(column), StrToInt(line));
}
