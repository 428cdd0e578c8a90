// Collections in the property data of templates.
#include "foundation/qorUtils.h"

#include "platform/Collection.h"
#include "platform/PropertyStream.h"
#include "platform/TypeInfo.h"
#include "platform/Variant.h"

namespace {

// Older writers kept a character above 127 as the character 1 followed by the character 128
// below it.
QString DecodeHighCharacters(const QString& text) {
    // Text without the marker character 1 is returned as it is, with no copy built.
    if (!text.contains(QChar(1))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The limit keeps the sum within 16 bits. A marker at the end, or one before a higher
        // character, is copied literally. For example 1 followed by 'i' (0x69) becomes 0xE9.
        if (c == 1 && i + 1 < text.size() && text[i + 1].unicode() <= 0xFFFF - 128) {
            out += QChar(static_cast<char16_t>(text[++i].unicode() + 128));
            continue;
        }
        out += text[i];
    }
    return out;
}

// Decodes only writable string properties and variants holding a string. A value is written back
// only when decoding changed it, and the variant keeps its original VType.
void DecodeItemStrings(TCollectionItem* item) {
    for (const TPropInfo* prop : item->ClassType()->Properties()) {
        if (!prop->IsWritable()) continue;
        switch (prop->Kind()) {
        case tkString:
        case tkLString:
        case tkWString: {
            const QString text = GetStrProp(item, prop);
            const QString decoded = DecodeHighCharacters(text);
            if (decoded != text) SetStrProp(item, prop, decoded);
            break;
        }
        case tkVariant: {
            const Variant value = GetVariantProp(item, prop);
            if (!value.IsString()) break;
            const QString text = value.AsString();
            const QString decoded = DecodeHighCharacters(text);
            if (decoded != text) SetVariantProp(item, prop, Variant::FromString(decoded, value.VType()));
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

TqorCollectionOwner::~TqorCollectionOwner() = default;

void qorWriteCollection(TCollection* collection, TWriter& writer, TqorCollectionOwner& owner) {
    // Without owner writing, the platform's own collection format is used. Otherwise the output is
    // one outer list holding one single-string list per item, the string being the item's XML from
    // the owner.
    if (!owner.IsWriting()) {
        writer.WriteCollection(collection);
        return;
    }
    writer.WriteListBegin();
    try {
        for (int i = 0; i < collection->Count(); ++i) {
            writer.WriteListBegin();
            writer.WriteString(owner.ItemToXML(collection->Items(i)));
            writer.WriteListEnd();
        }
    } catch (...) {
        writer.WriteListEnd();
        throw;
    }
    writer.WriteListEnd();
}

void qorReadCollection(TCollection* collection, TReader& reader, TqorCollectionOwner& owner) {
    // The value tag decides the format. The platform format is read and its item strings are then
    // decoded for the old high-character marker. Any other value means the list form written by
    // qorWriteCollection.
    if (reader.ReadValue() == vaCollection) {
        reader.ReadCollection(collection);
        for (int i = 0; i < collection->Count(); ++i)
            DecodeItemStrings(collection->Items(i));
        return;
    }
    collection->Clear();
    while (!reader.EndOfList()) {
        reader.ReadListBegin();
        // The item is created before its XML is applied. The final ReadListEnd closes the outer
        // list once every item's inner list is consumed.
        TCollectionItem* item = collection->Add();
        owner.XMLToItem(item, reader.ReadString());
        reader.ReadListEnd();
    }
    reader.ReadListEnd();
}
