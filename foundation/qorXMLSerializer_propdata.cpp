// Property data: the values a class defines outside its published properties, in the binary
// property-stream format; and the memo-line lists, which the serializer treats apart.
#include "foundation/qorXMLSerializer_private.h"

#include "platform/Exceptions.h"
#include "platform/Persistent.h"
#include "platform/TypeInfo.h"

bool qorIsWideStringsClass(const TClass* cls) {
    const TClass* wide = GetClass(u"TqorWideStrings");
    return wide && cls->InheritsFrom(wide);
}

void qorSetWideStringsText(TPersistent* list, const QString& text) {
    SetStrProp(list, u"Text", text);
}

QByteArray qorWriteDefinedProperties(TPersistent* obj, TComponent* root) {
    TMemoryStream stream;
    TWriter writer(stream);
    writer.SetRoot(root);
    obj->DefineProperties(&writer);
    return stream.Bytes();
}

std::unique_ptr<TqorPropDataRead> qorReadDefinedProperties(TPersistent* obj, TComponent* root,
                                                           const QByteArray& data) {
    auto read = std::make_unique<TqorPropDataRead>(data);
    read->Reader.SetRoot(root);
    while (!read->Reader.EndOfStream())
        read->Reader.ReadProperty(obj);
    return read;
}

void qorFixupPropData(TqorPropDataRead& read) {
    read.Reader.FixupReferences();
}
