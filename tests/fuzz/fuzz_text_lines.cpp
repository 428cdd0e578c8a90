// Text files into string lists, as scripts, memo texts and settings read them: the platform's
// list (byte-order mark, else UTF-8, else Latin-1) and the text objects' list (UTF-16 after
// FF FE, else UTF-8 or Latin-1). Any bytes load; what a list saves loads back to the same lines.
#include "FuzzSupport.h"

#include "foundation/qorUnicodeUtils.h"
#include "platform/Streams.h"
#include "platform/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    const QByteArray input = FuzzBytes(data, size);

    TStringList list;
    {
        TBytesStream stream(input);
        list.LoadFromStream(stream);
    }
    const QByteArray encoded = list.Encoded();
    TStringList again;
    {
        TBytesStream stream(encoded);
        again.LoadFromStream(stream);
    }
    FuzzCheck(again.ToStringList() == list.ToStringList(), "saved lines load back the same");
    FuzzCheckEqual(again.Encoded(), encoded, "load then save settles");

    TqorWideStrings wide;
    {
        TBytesStream stream(input);
        wide.LoadFromStream(stream);
    }
    TMemoryStream saved;
    wide.SaveToStream(saved);
    saved.SetPosition(0);
    TqorWideStrings wideAgain;
    wideAgain.LoadFromWStream(saved);
    FuzzCheck(wideAgain.Count() == wide.Count(), "saved text lines load back as many lines");
    for (int i = 0; i < wide.Count(); ++i)
        FuzzCheckEqual(wideAgain.Get(i), wide.Get(i), "saved text lines load back the same");
    return 0;
}
