#pragma once
// `TqorUniqueNames`: the names in use in a report, gathered once, so that many new objects (a
// paste of thousands) are named in one pass instead of each walking the whole report. A name
// handed out or added counts as used from then on; names compare without case, as object
// names do.
//
//     TqorUniqueNames names(report);
//     for (TqorComponent* object : pasted)
//         object->CreateUniqueName(names);   // Memo1, Memo2, ... past every name in use
#include "platform/ObjectsNames.h"

#include <QString>
#include <unordered_map>
#include <unordered_set>

class TqorComponent;

class TqorUniqueNames {
public:
    // The names of every object below `scope` and of every component it owns; none for nullptr.
    explicit TqorUniqueNames(TqorComponent* scope);

    bool Contains(const QString& name) const { return FNames.count(name) > 0; }
    void Add(const QString& name);
    // `base` followed by the smallest number that makes a name not in use; in use from now on.
    QString Take(const QString& base);

private:
    std::unordered_set<QString, TNameHash, TNameEqual> FNames;
    // Per base name, the number below which every name is known to be in use.
    std::unordered_map<QString, int, TNameHash, TNameEqual> FNext;
};
