// Property data: the values a class defines outside its published properties, in the binary
// property-stream format.
#include "foundation/qorXMLSerializer_private.h"

#include "platform/Persistent.h"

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
