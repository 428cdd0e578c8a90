// Style files and style-sheet files: loading any bytes, and load then save settling.
#include "FuzzSupport.h"

#include "platform/Streams.h"
#include "report/qorClass.h"

namespace {

template <typename T>
QByteArray Save(const T& styles) {
    TMemoryStream stream;
    styles.SaveToStream(stream);
    return stream.Bytes();
}

template <typename T>
void Load(T& styles, const QByteArray& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.SetPosition(0);
    styles.LoadFromStream(stream);
}

// Loads the input into a fresh `T`; when that works, what it saves loads and saves the same.
template <typename T>
void Check(const QByteArray& input) {
    T first;
    try {
        Load(first, input);
    } catch (const Exception&) {
        return; // refused as no XML: fine
    }
    const QByteArray saved = Save(first);
    T second;
    Load(second, saved);
    FuzzCheckEqual(Save(second), saved, "load then save settles");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    const QByteArray input = FuzzBytes(data, size);
    Check<TqorStyles>(input);
    Check<TqorStyleSheet>(input);
    return 0;
}
