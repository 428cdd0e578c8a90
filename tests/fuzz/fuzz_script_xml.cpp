// The script engine's own XML document (language definitions, intermediate programs): any
// bytes load or are refused with "Invalid file format" only; attributes read, or raise for a
// character reference that is no number; and what was loaded saves, loads and saves the same,
// also through an indented copy.
// Seeds: script/*.xml script/lang/*.xml
#include "FuzzSupport.h"

#include "platform/Exceptions.h"
#include "script/vuk_xml.h"

#include <vector>

namespace {

QByteArray Save(TvukXMLDocument& document, bool indent = false) {
    document.SetAutoIndent(indent);
    return document.SaveToBytes();
}

// Every attribute the grammar and program readers look up, on every item; walked without
// recursion, since a document may nest deeper than the stack.
void ReadAttributes(const TvukXMLItem* root) {
    std::vector<const TvukXMLItem*> pending{root};
    while (!pending.empty()) {
        const TvukXMLItem* item = pending.back();
        pending.pop_back();
        for (const QString& name : {QStringLiteral("text"), QStringLiteral("pos"), QStringLiteral("name")}) {
            try {
                (void)item->GetProp(name);
            } catch (const EConvertError&) {
                // A character reference that is no number: the readers of programs refuse it.
            }
        }
        for (int i = 0; i < item->Count(); ++i)
            pending.push_back(item->GetItems(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    TvukXMLDocument document;
    try {
        document.LoadFromBytes(FuzzBytes(data, size));
    } catch (const Exception& e) {
        FuzzCheckEqual(e.Message(), QStringLiteral("Invalid file format"), "a refused document says why");
        return 0;
    }
    ReadAttributes(document.Root());
    const QByteArray saved = Save(document);
    TvukXMLDocument again;
    again.LoadFromBytes(saved);
    FuzzCheckEqual(Save(again), saved, "load then save settles");
    again.LoadFromBytes(Save(document, true));
    FuzzCheckEqual(Save(again), saved, "indenting changes nothing but the layout");
    return 0;
}
