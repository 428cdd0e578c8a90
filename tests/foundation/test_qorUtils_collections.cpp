// Collections in the property data of templates.
#include "foundation/qorUtils.h"

#include "platform/Collection.h"
#include "platform/Exceptions.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

namespace {

// Declares three published properties. Legacy is typed as a wide string and Value is a Variant, so
// the platform form writes them differently from the plain QString Text.
class TLegacyItem : public TPublished<TLegacyItem, TCollectionItem> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) {
        c.Name("TLegacyItem");
        c.Property("Text", &TLegacyItem::FText, &TLegacyItem::FText);
        c.Property("Legacy", &TLegacyItem::FLegacy, &TLegacyItem::FLegacy).Type(WideStringTypeInfo());
        c.Property("Value", &TLegacyItem::FValue, &TLegacyItem::FValue);
    }
    QString FText, FLegacy;
    Variant FValue;
};

// Stands for a report object and its serializer: an item's text is `Text="..."`.
class TFakeOwner : public TqorCollectionOwner {
public:
    // The Writing flag chooses the form: true writes each item as one XML text string from
    // ItemToXML, and false uses the platform property form.
    bool IsWriting() const override { return Writing; }
    QString ItemToXML(TCollectionItem* item) override {
        auto* legacy = static_cast<TLegacyItem*>(item);
        if (legacy->FText == "fail") throw EInvalidOperation("cannot write");
        return " Text=\"" + legacy->FText + "\"";
    }
    void XMLToItem(TCollectionItem* item, const QString& text) override {
        // Reading back keeps only what lies between the first pair of double quotes, so `
        // Text="a"` becomes "a".
        static_cast<TLegacyItem*>(item)->FText = text.section(u'"', 1, 1);
    }
    bool Writing = true;
};

// A failure while writing appends '!' after whatever was already written, so tests can see the
// bytes that came before it.
QByteArray Write(TCollection& collection, TFakeOwner& owner) {
    TMemoryStream stream;
    TWriter writer(stream);
    try {
        qorWriteCollection(&collection, writer, owner);
    } catch (const EInvalidOperation&) {
        stream.WriteBuffer(QByteArray("!"));
    }
    return stream.Bytes();
}

QStringList Texts(const TCollection& collection) {
    QStringList texts;
    for (int i = 0; i < collection.Count(); ++i)
        texts << static_cast<TLegacyItem*>(collection.Items(i))->FText;
    return texts;
}

void Read(TCollection& collection, const QByteArray& bytes, TFakeOwner& owner) {
    TBytesStream stream(bytes);
    TReader reader(stream);
    qorReadCollection(&collection, reader, owner);
}

TEST(qorUtilsCollections, ListFormWhileWritingXML) {
    TFakeOwner owner;
    TCollection collection(TLegacyItem::StaticClass());
    collection.Add<TLegacyItem>()->FText = "a";
    collection.Add<TLegacyItem>()->FText = "b";
    const QByteArray bytes = Write(collection, owner);
    EXPECT_EQ(bytes, QByteArray("\x01"
                                "\x01\x06\x09 Text=\"a\"\x00"
                                "\x01\x06\x09 Text=\"b\"\x00"
                                "\x00",
                                28));

    TCollection read(TLegacyItem::StaticClass());
    // The collection being read already holds one item, and the result being exactly a, b shows
    // that reading replaces existing items.
    read.Add();
    Read(read, bytes, owner);
    EXPECT_EQ(Texts(read), (QStringList{"a", "b"}));

    // A failing item still closes the list.
    collection.Add<TLegacyItem>()->FText = "fail";
    EXPECT_TRUE(Write(collection, owner).endsWith(QByteArray("\x01\x00!", 3)));
}

// Each malformed input raises EReadError. The item read before the fault stays in the collection
// with text "a".
TEST(qorUtilsCollections, MalformedListsRaiseKeepingWhatWasRead) {
    TFakeOwner owner;
    const QByteArray cases[] = {
        QByteArray("\x01\x01\x06\x03x\"a\x00\x06\x01z\x00", 13),        // an item without its list
        QByteArray("\x01\x01\x06\x03x\"a\x00\x01\x02\x05\x00\x00", 14), // not a string
        QByteArray("\x01\x01\x06\x03x\"a\x00", 8),                      // cut short
    };
    for (const QByteArray& bytes : cases) {
        TCollection read(TLegacyItem::StaticClass());
        EXPECT_THROW(Read(read, bytes, owner), EReadError) << bytes.toHex().toStdString();
        ASSERT_GE(read.Count(), 1);
        EXPECT_EQ(static_cast<TLegacyItem*>(read.Items(0))->FText, "a");
    }
}

TEST(qorUtilsCollections, PlatformFormDecodesOldHighCharacters) {
    TFakeOwner owner;
    // Writing is false, so the platform form is used; its first byte must be the vaCollection
    // marker.
    owner.Writing = false;
    TCollection collection(TLegacyItem::StaticClass());
    auto* item = collection.Add<TLegacyItem>();
    const QString encoded = QString("caf") + QChar(1) + QChar(0x69) + QChar(1); // é = 0x69 + 128
    item->FText = encoded;
    item->FLegacy = encoded;
    item->FValue = Variant(encoded);
    const QByteArray bytes = Write(collection, owner);
    EXPECT_EQ(bytes.at(0), char(vaCollection));

    TCollection read(TLegacyItem::StaticClass());
    Read(read, bytes, owner);
    ASSERT_EQ(read.Count(), 1);
    auto* back = static_cast<TLegacyItem*>(read.Items(0));
    // The marker pair decodes to é, while the final QChar(1), which has nothing after it, stays as
    // it is. Only the wide-string and Variant properties are decoded.
    const QString decoded = QString::fromUtf8("café") + QChar(1);
    EXPECT_EQ(back->FLegacy, decoded);
    EXPECT_EQ(back->FValue.AsString(), decoded);
    EXPECT_EQ(back->FText, encoded); // Unicode strings were never written that way
}

} // namespace
