// The XML document: whole and partial loading, and load then save settling.
// Seeds: foundation/*.xml script/*.xml script/lang/*.xml
#include "FuzzSupport.h"

#include "foundation/qorXML.h"

#include <QBuffer>
#include <memory>

namespace {

QByteArray Save(TqorXMLDocument& document, bool indent = false) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    document.SetAutoIndent(indent);
    document.SaveToStream(buffer);
    return buffer.data();
}

void Load(TqorXMLDocument& document, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    document.LoadFromStream(buffer);
}

bool LoadPartially(TqorXMLDocument& document, const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    try {
        document.LoadFromStream(std::move(buffer), true);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Attribute look-ups over every item; a bad character reference may raise, nothing else.
void ReadAttributes(const TqorXMLItem* item) {
    for (const QString& name : {QStringLiteral("Name"), QStringLiteral("x"), QStringLiteral("ld")}) {
        try {
            (void)item->Prop(name);
        } catch (const EConvertError&) {
        }
    }
    for (int i = 0; i < item->Count(); ++i)
        ReadAttributes(item->Items(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = FuzzBytes(data, size);
    TqorXMLDocument whole;
    bool loaded = true;
    try {
        Load(whole, input);
    } catch (const Exception&) {
        loaded = false;
    }
    TqorXMLDocument partial;
    FuzzCheck(LoadPartially(partial, input) == loaded, "partial and whole loading agree on failure");
    if (!loaded) return 0;

    ReadAttributes(whole.Root());
    const QByteArray saved = Save(whole);
    FuzzCheckEqual(Save(partial), saved, "a partially loaded document saves as the whole one");

    // What was saved loads again and saves the same, also through an indented copy.
    Load(whole, saved);
    FuzzCheckEqual(Save(whole), saved, "load then save settles");
    Load(whole, Save(whole, true));
    FuzzCheckEqual(Save(whole), saved, "indenting changes nothing but the layout");

    // Items moved to the temporary file and back keep their subtrees.
    TqorXMLItem* root = partial.Root();
    for (int i = 0; i < root->Count() && i < 4; ++i) {
        TqorXMLItem* item = root->Items(i);
        partial.LoadItem(item);
        partial.UnloadItem(item);
    }
    FuzzCheckEqual(Save(partial), saved, "unloading keeps every item");
    return 0;
}
