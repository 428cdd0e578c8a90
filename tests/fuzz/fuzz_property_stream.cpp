// The binary property-stream reader: the values a class stores besides its published
// properties. The first byte picks what the records are read into.
#include "FuzzSupport.h"

#include "platform/Exceptions.h"

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "platform/Variant.h"

namespace {

template <typename T>
void ReadInto(TReader& reader) {
    TObjectPtr<T> target(Construct<T>());
    reader.ReadProperties(target.get());
    reader.FixupReferences();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzInitialize();
    TBytesStream stream(
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    TReader reader(stream);
    try {
        switch (data[0] % 4) {
        case 0:
            while (!reader.EndOfStream())
                (void)reader.ReadVariant();
            break;
        case 1:
            while (!reader.EndOfStream())
                reader.SkipValue();
            break;
        case 2:
            ReadInto<TFont>(reader);
            break;
        default:
            ReadInto<TBitmap>(reader);
            break;
        }
    } catch (const Exception&) {
        // Data the reader refuses.
    }
    return 0;
}
