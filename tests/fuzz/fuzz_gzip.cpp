// The gzip reader, with a small limit on the unpacked size.
#include "FuzzSupport.h"

#include "platform/Exceptions.h"

#include "foundation/qorGZip.h"
#include "platform/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBytesStream source(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    TMemoryStream dest;
    QByteArray name;
    try {
        qorDecompressStream(source, dest, name, int64_t{1} << 22);
    } catch (const Exception&) {
    }
    return 0;
}
