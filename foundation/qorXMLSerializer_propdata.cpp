// Property data: the values a class defines outside its published properties, and the
// memo-line lists, which the serializer treats apart from other objects.
#include "foundation/qorXMLSerializer_private.h"

#include "platform/Exceptions.h"
#include "platform/Objects.h"

bool qorIsWideStringsClass(const TClass* cls) {
    const TClass* wide = GetClass(u"TqorWideStrings");
    return wide && cls->InheritsFrom(wide);
}

void qorSetWideStringsText(TPersistent*, const QString&) {}

QByteArray qorWriteDefinedProperties(TPersistent*, TComponent*) {
    return QByteArray();
}

void qorReadDefinedProperties(TPersistent*, TComponent*, const QByteArray&) {
    throw EReadError(QStringLiteral("Property data cannot be read"));
}
