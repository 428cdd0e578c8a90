/*
 * Tests whole-object streaming: WriteProperties turns an object's stored published properties,
 * sub-object values and DefineProperties entries into a run of name-and-value records, and
 * ReadProperties followed by FixupReferences applies such records to another instance. Local
 * classes add a collection, a defined integer and binary value, and a string list kept as a
 * defined property. The helpers write against an optional root, read back while demanding that
 * every byte is used, and list record names. Hand-checked byte fixtures pin the format, and
 * corrupt inputs must end in EReadError.
 */
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "test_objects_fixture.h"

#include <gtest/gtest.h>

namespace {

// A control with a collection and two values kept besides its published properties.
class TStreamedControl : public TPublished<TStreamedControl, TTestControl> {
public:
    using TPublished::TPublished;
    // Items is the only new published property; Extra and Blob exist only through
    // DefineProperties.
    static void DeclareClass(TDeclare& c) {
        c.Name("TStreamedControl");
        c.Property("Items", &TStreamedControl::Items);
    }
    TCollection* Items() { return &FItems; }
    // The last argument of each definition says whether it is stored, so a zero Extra or an empty
    // Blob writes no record. Calling inherited first lets the base class define its records before
    // these two.
    void DefineProperties(TFiler* filer) override {
        inherited::DefineProperties(filer);
        filer->DefineProperty(
            "Extra", [this](TReader& r) { FExtra = r.ReadInteger(); },
            [this](TWriter& w) { w.WriteInteger(FExtra); }, FExtra != 0);
        filer->DefineBinaryProperty(
            "Blob", [this](TStream& s) { FBlob = s.ReadToEnd(); },
            [this](TStream& s) { s.WriteBuffer(FBlob); }, !FBlob.isEmpty());
    }

    // The collection creates TTestItem items and is constructed with this object.
    TCollection FItems{TTestItem::StaticClass(), this};
    int FExtra = 0;
    QByteArray FBlob;
};

// A list of strings kept as a defined property, the way string lists store their lines.
class TTestLines : public TPublished<TTestLines, TPersistent> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestLines"); }
    void DefineProperties(TFiler* filer) override {
        // The reader clears FLines before filling it, so a read replaces the lines rather than
        // appending to them. The record is stored only when there are lines, so an empty object
        // writes nothing.
        filer->DefineProperty(
            "Lines",
            [this](TReader& r) {
                FLines.clear();
                r.ReadListBegin();
                while (!r.EndOfList())
                    FLines.append(r.ReadString());
                r.ReadListEnd();
            },
            [this](TWriter& w) {
                w.WriteListBegin();
                for (const QString& line : FLines)
                    w.WriteString(line);
                w.WriteListEnd();
            },
            !FLines.isEmpty());
    }
    QStringList FLines;
};

// An object with a published collection.
class TItemsOwner : public TPublished<TItemsOwner, TPersistent> {
public:
    static void DeclareClass(TDeclare& c) {
        c.Name("TItemsOwner");
        c.Property("Items", &TItemsOwner::Items);
    }
    TCollection* Items() { return &FItems; }
    TCollection FItems{TTestItem::StaticClass(), this};
};

// Writes only the instance's property records, with no header, so the bytes begin directly with
// the first record's name, as the fixtures below show. The root is handed to the writer because
// reference values are named against it.
QByteArray WrittenProperties(TPersistent* instance, TComponent* root = nullptr) {
    TMemoryStream stream;
    TWriter writer(stream);
    writer.SetRoot(root);
    writer.WriteProperties(instance);
    return stream.Bytes();
}

// FixupReferences has to follow ReadProperties because references are only assigned at fixup. The
// final check turns trailing bytes into the same EReadError that corrupt data raises.
void ReadInto(TPersistent* instance, const QByteArray& bytes, TComponent* root = nullptr) {
    TBytesStream stream(bytes);
    TReader reader(stream);
    reader.SetRoot(root);
    reader.ReadProperties(instance);
    reader.FixupReferences();
    if (!reader.EndOfStream()) throw EReadError(QStringLiteral("data left over"));
}

// The record names of property data, joined by blanks.
QString RecordNames(const QByteArray& bytes) {
    TBytesStream stream(bytes);
    TReader reader(stream);
    QStringList names;
    while (!reader.EndOfStream()) {
        // Each record is a name followed by exactly one value, so skipping the value lands on the
        // next name.
        names.append(reader.ReadStr());
        reader.SkipValue();
    }
    return names.join(u' ');
}

} // namespace

TEST(PropertyStreamProperties, StoredValuesOtherThanTheDefaultsAreWritten) {
    TTestControl fresh;
    // The font's values show up as dotted names rather than as a nested record.
    EXPECT_EQ(RecordNames(WrittenProperties(&fresh)), "Letter Font.Name Font.Size")
        << "defaults, zero floats, empty texts, Name (not stored), read-only and event properties stay out";
}

TEST(PropertyStreamProperties, EveryPropertyKindRoundTripsWithReferencesResolvedByName) {
    TComponent sourceRoot;
    // Source and Other share sourceRoot, so Buddy is named against that root and can be found
    // again by the same name under targetRoot.
    auto* source = new TStreamedControl(&sourceRoot);
    source->SetName("Source");
    auto* other = new TTestControl(&sourceRoot);
    other->SetName("Other");
    source->SetTag(-5);
    source->FLeft = 12.5;
    source->FVisible = false;
    source->FShape = tsEllipse;
    source->FSides = {sdLeft, sdBottom};
    source->FCaption = QString::fromUtf8("Grüße");
    source->FColor = 0x80FF0000;
    source->FBig = qint64(1) << 40;
    source->FLetter = u'Q';
    source->FPrecise = 1.0L / 3;
    source->FSingle = 2.5f;
    source->FValue = Variant(QStringLiteral("v"));
    source->FBytes = "8-bit";
    source->Font()->FName = "Courier";
    source->Font()->FSize = 12;
    source->SetBuddy(other);
    // OnClick is set yet is missing from the expected records: event properties are not written.
    source->FOnClick = TNotifyEvent([](TObject*) {});
    auto* item = source->FItems.Add<TTestItem>();
    item->FText = "first";
    source->FItems.Add<TTestItem>()->FNumber = 300;
    source->FExtra = 9;
    source->FBlob = QByteArray("\x00\xFFz", 3);

    const QByteArray bytes = WrittenProperties(source, &sourceRoot);
    // Tag from the component comes first, the font's values follow under dotted names, and the
    // defined Extra and Blob come after every published property.
    EXPECT_EQ(RecordNames(bytes),
              "Tag Left Visible Shape Sides Caption Color Big Letter Precise Single Value Bytes "
              "Font.Name Font.Size Buddy Items Extra Blob");

    // targetRoot holds a control named Other, so the name written for Buddy resolves to
    // otherTarget. target itself stays unnamed because Name is not stored.
    TComponent targetRoot;
    auto* target = new TStreamedControl(&targetRoot);
    auto* otherTarget = new TTestControl(&targetRoot);
    otherTarget->SetName("Other");
    target->FItems.Add(); // replaced by the two items read
    ReadInto(target, bytes, &targetRoot);
    EXPECT_EQ(target->Tag(), -5);
    EXPECT_EQ(target->FLeft, 12.5);
    EXPECT_FALSE(target->FVisible);
    EXPECT_EQ(target->FShape, tsEllipse);
    EXPECT_EQ(target->FSides, TTestSides({sdLeft, sdBottom}));
    EXPECT_EQ(target->FCaption, QString::fromUtf8("Grüße"));
    EXPECT_EQ(target->FColor, 0x80FF0000u);
    EXPECT_EQ(target->FBig, qint64(1) << 40);
    EXPECT_EQ(target->FLetter, u'Q');
    EXPECT_EQ(target->FPrecise, 1.0L / 3);
    EXPECT_EQ(target->FSingle, 2.5f);
    EXPECT_EQ(target->FValue.AsString(), "v");
    EXPECT_EQ(target->FBytes, "8-bit");
    EXPECT_EQ(target->Font()->FName, "Courier");
    EXPECT_EQ(target->Font()->FSize, 12);
    EXPECT_EQ(target->Buddy(), otherTarget);
    // ASSERT stops the test before it indexes items that might not exist.
    ASSERT_EQ(target->FItems.Count(), 2);
    EXPECT_EQ(static_cast<TTestItem*>(target->FItems.Items(0))->FText, "first");
    EXPECT_EQ(static_cast<TTestItem*>(target->FItems.Items(1))->FNumber, 300);
    EXPECT_EQ(target->FExtra, 9);
    EXPECT_EQ(target->FBlob, QByteArray("\x00\xFFz", 3));
}

TEST(PropertyStreamProperties, ReferencesAreNamedAgainstTheRootAndResolvedLater) {
    TComponent form;
    form.SetName("Form1");
    auto* onForm = new TTestControl(&form);
    onForm->SetName("Data1");
    TComponent report;
    auto* control = new TTestControl(&report);
    control->SetBuddy(onForm);
    const QByteArray bytes = WrittenProperties(control, &report);
    EXPECT_NE(bytes.indexOf("Form1.Data1"), -1) << "a component of another owner is named with its owner";

    TComponent report2;
    auto* target = new TTestControl(&report2);
    // No component of report2 answers to Form1.Data1.
    ReadInto(target, bytes, &report2);
    EXPECT_EQ(target->Buddy(), nullptr) << "unresolved: unchanged";

    TBytesStream stream(bytes);
    TReader reader(stream);
    reader.SetRoot(&report2);
    // The resolver maps the qualified name back to onForm, yet the assignment still waits for
    // FixupReferences, as the next check shows.
    reader.SetReferenceResolver(
        [&](const QString& name) { return name == "Form1.Data1" ? onForm : nullptr; });
    reader.ReadProperties(target);
    EXPECT_EQ(target->Buddy(), nullptr) << "references wait for FixupReferences";
    reader.FixupReferences();
    EXPECT_EQ(target->Buddy(), onForm);
}

// Hand-checked bytes of the platform's format.
TEST(PropertyStreamFixtures, AListOfStrings) {
    // Each string takes its own form. One ASCII character goes 8-bit. "Grüße" is 7 UTF-8 bytes
    // against 10 in UTF-16. The empty string uses the wide form with a count of zero, and "日本"
    // stays UTF-16 at 4 bytes against 6.
    const QByteArray expected = QByteArray::fromHex("05 4C696E6573"              // name "Lines"
                                                    "01"                         // list
                                                    "06 01 61"                   // "a": 8-bit
                                                    "14 07000000 4772C3BCC39F65" // "Grüße": UTF-8
                                                    "12 00000000"                // "": wide, empty
                                                    "12 02000000 E5652C67"       // "日本": wide
                                                    "00");                       // list end
    TTestLines lines;
    lines.FLines = {"a", QString::fromUtf8("Grüße"), "", QString::fromUtf8("日本")};
    EXPECT_EQ(Hex(WrittenProperties(&lines)), Hex(expected));

    TTestLines back;
    ReadInto(&back, expected);
    EXPECT_EQ(back.FLines, lines.FLines);
    TTestLines empty;
    EXPECT_TRUE(WrittenProperties(&empty).isEmpty()) << "an empty list writes nothing";
}

TEST(PropertyStreamFixtures, ACollection) {
    // Each item is a list of only its non-default records, closed by 00, and one more 00 closes
    // the collection. Number 300 takes the two-byte integer form 03 2C 01.
    const QByteArray expected = QByteArray::fromHex("05 4974656D73"        // name "Items"
                                                    "0E"                   // collection
                                                    "01"                   // item 1
                                                    "04 54657874 06 01 78" // Text "x"
                                                    "00" // end of item 1 (Number 0 is the default)
                                                    "01" // item 2
                                                    "06 4E756D626572 03 2C01" // Number 300
                                                    "00"                      // end of item 2 (Text empty)
                                                    "00");                    // end of the collection
    TItemsOwner owner;
    owner.FItems.Add<TTestItem>()->FText = "x";
    owner.FItems.Add<TTestItem>()->FNumber = 300;
    EXPECT_EQ(Hex(WrittenProperties(&owner)), Hex(expected));

    TItemsOwner back;
    ReadInto(&back, expected);
    ASSERT_EQ(back.FItems.Count(), 2);
    EXPECT_EQ(static_cast<TTestItem*>(back.FItems.Items(0))->FText, "x");
    EXPECT_EQ(static_cast<TTestItem*>(back.FItems.Items(1))->FNumber, 300);

    // Items may carry an order value before their list.
    TItemsOwner ordered;
    // The order values here are the small integers 0 and 1, each in the 02 form ahead of its
    // item's list. The items still come out in stream order.
    ReadInto(&ordered, QByteArray::fromHex("05 4974656D73 0E 02 00 01 04 54657874 06 01 61 00"
                                           "02 01 01 00 00"));
    ASSERT_EQ(ordered.FItems.Count(), 2);
    EXPECT_EQ(static_cast<TTestItem*>(ordered.FItems.Items(0))->FText, "a");

    // Every cut of the data raises the read error and keeps the items read before it.
    for (qsizetype length = 1; length < expected.size(); ++length) {
        // Every prefix, from one byte up to one short of the whole, must raise EReadError, whether
        // the cut lands inside a name, inside a value or before a closing marker.
        TItemsOwner cut;
        EXPECT_THROW(ReadInto(&cut, expected.left(length)), EReadError) << length;
    }
}

TEST(PropertyStreamCorruptData, RaisesTheReadErrorAndNeverReadsOutside) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const QString readError = "Stream read error";
    const QString invalid = "Invalid property value";
    // A property name followed by 100000 bytes of 01, the list marker in the fixtures above; the
    // reader must stop with its nesting error.
    const QByteArray deep = QByteArray::fromHex("07 4F6E436C69636B") + QByteArray(100000, '\x01');
    // The cases named for lengths or counts put a size larger than the remaining data, which must
    // raise the read error. An empty expected message only requires that some EReadError is
    // thrown.
    const Case cases[] = {
        {"name cut", QByteArray::fromHex("05 4C656674"), readError},
        {"value missing", QByteArray::fromHex("03 546167"), readError},
        {"integer cut", QByteArray::fromHex("03 546167 04 0102"), readError},
        {"long string longer than the data", QByteArray::fromHex("07 43617074696F6E 0C FFFFFF7F 61"),
         readError},
        {"negative length", QByteArray::fromHex("07 43617074696F6E 14 00000080"), readError},
        {"wide count beyond the data", QByteArray::fromHex("07 43617074696F6E 12 00000040 6100"), readError},
        {"binary count beyond the data", QByteArray::fromHex("04 426C6F62 0A 10000000 01"), readError},
        {"extended cut", QByteArray::fromHex("07 50726563697365 05 0000000000"), readError},
        {"unknown marker", QByteArray::fromHex("07 43617074696F6E 16"), invalid},
        {"integer for a string", QByteArray::fromHex("07 43617074696F6E 02 01"), invalid},
        {"string for an integer", QByteArray::fromHex("03 546167 06 01 31"), invalid},
        {"unknown enumeration name", QByteArray::fromHex("05 5368617065 07 08 7473436972636C65"), invalid},
        {"number for an enumeration", QByteArray::fromHex("05 5368617065 02 01"), invalid},
        {"unknown set element", QByteArray::fromHex("05 5369646573 0B 06 73644C656674 05 7364587878 00"),
         invalid},
        {"set without its end", QByteArray::fromHex("05 5369646573 0B 06 73644C656674"), readError},
        {"two characters for a character", QByteArray::fromHex("06 4C6574746572 06 02 6162"), invalid},
        {"single out of range", QByteArray::fromHex("06 53696E676C65 15 9C7500883CE4377E"), invalid},
        {"item without its list", QByteArray::fromHex("05 4974656D73 0E 05"), invalid},
        {"collection for a string", QByteArray::fromHex("07 43617074696F6E 0E 00"), invalid},
        {"collection for a non-collection", QByteArray::fromHex("04 466F6E74 0E 00"), ""},
        {"unknown property", QByteArray::fromHex("07 4E6F7468696E67 02 01"),
         "Property Nothing does not exist"},
        {"unknown sub-property", QByteArray::fromHex("0C 466F6E742E4E6F7468696E67 02 01"),
         "Property Font.Nothing does not exist"},
        {"path through a reference", QByteArray::fromHex("0D 42756464792E43617074696F6E 06 01 61"),
         "Property Buddy.Caption does not exist"},
        {"deep nesting", deep, "Property data nested too deeply"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh root, target and buddy, with Buddy already set, so a partial read
        // in one case cannot carry into the next.
        TComponent root;
        auto* target = new TStreamedControl(&root);
        auto* buddy = new TTestControl(&root);
        target->SetBuddy(buddy);
        try {
            ReadInto(target, c.bytes, &root);
            // Reaching this line means the bytes were accepted, and every case must be rejected.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EReadError& e) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.Message(), c.message) << c.what;
            }
        }
    }
}
