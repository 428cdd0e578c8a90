#pragma once
// Helpers shared by the serializer's files.
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/PropertyStream.h"
#include "platform/Streams.h"

class TComponent;
class TPersistent;

// The object's own defined properties in the binary property-stream format; empty when it
// defines none.
QByteArray qorWriteDefinedProperties(TPersistent* obj, TComponent* root);
// The property data of one object with its own reader, kept until its references resolve.
class TqorPropDataRead {
public:
    explicit TqorPropDataRead(const QByteArray& data) : Stream(data), Reader(Stream) {}
    TBytesStream Stream;
    TReader Reader;
};
// Reads such data into the object from a stream of its own; raises when the data cannot be
// read.
std::unique_ptr<TqorPropDataRead> qorReadDefinedProperties(TPersistent* obj, TComponent* root,
                                                           const QByteArray& data);
