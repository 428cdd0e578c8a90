/*
 * Assign and AssignTo form a double dispatch: Assign hands the copy to the source's AssignTo, and
 * the base AssignTo hands it back to the destination's AssignError. A pair that neither side's
 * overrides handle therefore ends in EConvertError naming both classes.
 */
#include "platform/Persistent.h"

#include "platform/Exceptions.h"
#include "platform/TypeInfo.h"

void TPersistent::DeclareClass(TDeclare& c) {
    c.Name("TPersistent");
}

void TPersistent::Assign(TPersistent* source) {
    if (!source) AssignError(nullptr);
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) {
    dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* source) {
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}

void TPersistent::DefineProperties(TFiler*) {}

QString TPersistent::GetNamePath() {
    QString path = ClassName();
    if (TPersistent* owner = GetOwner()) {
        const QString ownerPath = owner->GetNamePath();
        // An owner whose path is empty adds no leading dot.
        if (!ownerPath.isEmpty()) path = ownerPath + u'.' + path;
    }
    return path;
}
