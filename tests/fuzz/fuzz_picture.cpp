// Picture decoding: every format a template or a prepared report may hold.
#include "FuzzSupport.h"

#include "platform/Exceptions.h"

#include "platform/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    TBitmap bitmap;
    try {
        bitmap.LoadFromData(FuzzBytes(data, size));
    } catch (const Exception&) {
        return 0;
    }
    // A picture that loaded can be written again.
    if (bitmap.Width() > 0 && bitmap.Width() * bitmap.Height() < 1 << 20) (void)bitmap.SaveToData("GIF");
    return 0;
}
