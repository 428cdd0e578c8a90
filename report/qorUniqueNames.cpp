// TqorUniqueNames: the names in use in a report, for naming many objects in one pass.
#include "report/qorUniqueNames.h"

#include "report/qorClass.h"

TqorUniqueNames::TqorUniqueNames(TqorComponent* scope) {
    if (!scope) return;
    for (TqorComponent* object : scope->AllObjects())
        Add(object->Name());
    for (int i = 0; i < scope->ComponentCount(); ++i)
        Add(scope->Components(i)->Name());
}

void TqorUniqueNames::Add(const QString& name) {
    if (!name.isEmpty()) FNames.insert(name);
}

QString TqorUniqueNames::Take(const QString& base) {
    int& n = FNext.try_emplace(base, 1).first->second;
    QString name = base + QString::number(n);
    while (Contains(name))
        name = base + QString::number(++n);
    ++n;
    FNames.insert(name);
    return name;
}
