/*
 * Exposes a platform stream as an unbuffered, random-access QIODevice whose position zero is the
 * stream's position at construction.
 */
#include "foundation/qorXMLSerializer_device.h"

#include "platform/Streams.h"

#include <algorithm>

TqorSerializerDevice::TqorSerializerDevice(TStream& stream) : FStream(stream), FBase(stream.Position()) {
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

qint64 TqorSerializerDevice::size() const {
    return std::max<qint64>(0, FStream.Size() - FBase);
}

bool TqorSerializerDevice::seek(qint64 pos) {
    // The stream is moved first, and QIODevice's own position changes only once that seek
    // succeeded.
    if (pos < 0 || FStream.Seek(FBase + pos, soBeginning) < 0) return false;
    return QIODevice::seek(pos);
}

qint64 TqorSerializerDevice::readData(char* data, qint64 maxSize) {
    return FStream.Read(data, maxSize);
}

qint64 TqorSerializerDevice::writeData(const char* data, qint64 maxSize) {
    return FStream.Write(data, maxSize);
}
