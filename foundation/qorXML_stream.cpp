// Streams of the run-time layer as Qt devices.
#include "foundation/qorXML_stream.h"

#include "platform/Streams.h"

TqorStreamDevice::TqorStreamDevice(TStream& stream) : FStream(stream) {
    // Unbuffered, so the device's position is always the stream's.
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    QIODevice::seek(FStream.Position());
}

TqorStreamDevice::TqorStreamDevice(std::unique_ptr<TStream> stream) : TqorStreamDevice(*stream) {
    FOwned = std::move(stream);
}

TqorStreamDevice::~TqorStreamDevice() = default;

qint64 TqorStreamDevice::size() const {
    return FStream.Size();
}

bool TqorStreamDevice::seek(qint64 pos) {
    if (FStream.Seek(pos, soBeginning) != pos) return false;
    return QIODevice::seek(pos);
}

qint64 TqorStreamDevice::readData(char* data, qint64 maxSize) {
    return FStream.Read(data, maxSize);
}

qint64 TqorStreamDevice::writeData(const char* data, qint64 size) {
    return FStream.Write(data, size);
}
