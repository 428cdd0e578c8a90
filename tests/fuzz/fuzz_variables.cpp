// Variables files: loading raises only the reader's "Invalid file format", and saving what was
// loaded settles.
#include "FuzzSupport.h"

#include "foundation/qorXML.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "report/qorVariables.h"

namespace {

// Saves the collection into a memory stream and returns its bytes, so two collections can be
// compared byte for byte.
QByteArray Save(const TqorVariables& vars) {
    TMemoryStream stream;
    vars.SaveToStream(stream);
    return stream.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    TqorVariables vars;
    try {
        TBytesStream stream(FuzzBytes(data, size));
        vars.LoadFromStream(stream);
    } catch (const TqorInvalidXMLException&) {
        // A refused file must leave no variables behind: the count has to be zero after the reader
        // raises.
        FuzzCheck(vars.Count() == 0, "a refused file leaves the collection empty");
        return 0;
    }
    const QByteArray saved = Save(vars);
    TqorVariables again;
    TBytesStream stream(saved);
    // This second load is not guarded: bytes that the collection saved itself must load without
    // raising, and an escaping exception counts as a fault.
    again.LoadFromStream(stream);
    FuzzCheckEqual(Save(again), saved, "load then save settles");
    return 0;
}
