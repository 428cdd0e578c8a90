// The cross-tab editor's style sheet file: reading any bytes (older-edition sheets converted
// on the way), and what was read saving, reading and saving the same.
#include "FuzzSupport.h"

#include "objects/qorCross_styles.h"
#include "platform/Streams.h"
#include "report/qorClass.h"

namespace {

QByteArray Save(const TqorStyleSheet& sheet) {
    TMemoryStream stream;
    sheet.SaveToStream(stream);
    return stream.Bytes();
}

void Read(TqorStyleSheet& sheet, const QByteArray& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.SetPosition(0);
    qorReadCrossStyleSheet(sheet, stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    TqorStyleSheet first;
    try {
        Read(first, FuzzBytes(data, size));
    } catch (const Exception&) {
        return 0; // refused as no style sheet: fine
    }
    // A saved sheet is of this edition's form: reading it converts nothing again.
    const QByteArray saved = Save(first);
    TqorStyleSheet second;
    Read(second, saved);
    FuzzCheckEqual(Save(second), saved, "read then save settles");
    return 0;
}
