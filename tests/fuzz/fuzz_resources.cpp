// Language files into the resource-string manager: any bytes load or are refused with the
// reader's own errors (a malformed document, a code page or a character reference that is no
// number), and loading the same file again replaces texts in place, adding no key.
#include "FuzzSupport.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"

namespace {

// False when the file was refused.
bool Load(TqorResources& resources, const QByteArray& bytes) {
    try {
        TBytesStream stream(bytes);
        resources.LoadFromStream(stream);
        return true;
    } catch (const TqorInvalidXMLException&) {
    } catch (const EConvertError&) {
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    const QByteArray input = FuzzBytes(data, size);
    TqorResources resources;
    if (!Load(resources, input)) return 0;
    const int count = resources.Count();
    FuzzCheck(Load(resources, input), "a file that loaded loads again");
    FuzzCheck(resources.Count() == count, "loading a file again adds no key");
    (void)resources.Get(QStringLiteral("1"));
    return 0;
}
