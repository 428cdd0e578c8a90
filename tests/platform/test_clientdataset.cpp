/*
 * Tests TClientDataSet loading XML data packets and reading them back: the field class, value type
 * and display of each field type, blob bytes, navigation, sorting by index fields, bookmarks,
 * master-detail links, listeners, packet errors, change-log rows, created tables and decimal
 * precision. The helpers load a packet from the test data folder, collect one field over all
 * records, and turn a thrown Exception into "ClassName: Message" text.
 */
#include "common/TestSupport.h"

#include "platform/ClientDataSet.h"
#include "platform/DataSource.h"
#include "platform/DateTime.h"
#include "platform/Fields.h"
#include "platform/Streams.h"
#include "platform/Strings.h"

#include <gtest/gtest.h>

namespace {

QString Packet(const QString& name) {
    return qortest::dataPath("platform/" + name);
}

TObjectPtr<TClientDataSet> Loaded(const QString& name) {
    TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
    dataSet->LoadFromFile(Packet(name));
    return dataSet;
}

// The values of one field over all records shown, as text.
QStringList Column(TDataSet& dataSet, const QString& field) {
    QStringList values;
    // Column leaves the cursor at Eof, so callers that rely on the current record afterwards must
    // move it first.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        values << dataSet.FieldByName(field)->AsString();
    return values;
}

QString ErrorOf(const std::function<void()>& action) {
    try {
        // Only Exception and its subclasses are caught; if nothing is thrown the text "no
        // exception" makes the comparison fail with a readable value.
        action();
    } catch (const Exception& e) {
        return e.ClassName() + ": " + e.Message();
    }
    return "no exception";
}

// Wraps field definitions and row elements into a minimal version 2.0 packet.
QByteArray PacketText(const QString& fields, const QString& rows) {
    return ("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields + "</FIELDS></METADATA><ROWDATA>" +
            rows + "</ROWDATA></DATAPACKET>")
        .toUtf8();
}

} // namespace

TEST(ClientDataSet, ReadsEveryFieldKind) {
    // Invariant settings fix the date, time and number texts compared below.
    FormatSettingsScope settings(TFormatSettings::Invariant());
    auto dataSet = Loaded("kinds.xml");
    ASSERT_TRUE(dataSet->Active());
    EXPECT_EQ(dataSet->RecordCount(), 2);
    struct Case {
        const char* field;
        const char* fieldClass;
        TVarType type;
        QString display;
        int width;
    } cases[] = {
        {"Name", "TStringField", varUString, "Harbor & Sons", 20},
        {"Wide", "TWideStringField", varUString, "Ωmega", 8},
        {"Small", "TSmallintField", varInteger, "-12", 6},
        {"Int", "TIntegerField", varInteger, "123456", 11},
        {"Id", "TAutoIncField", varInteger, "7", 11},
        {"Big", "TLargeintField", varInt64, "9007199254740993", 15},
        {"Word", "TWordField", varInteger, "65535", 5},
        {"Ratio", "TFloatField", varDouble, "18.9", 10},
        {"Price", "TCurrencyField", varDouble, "$1,234.50", 10},
        {"Amount", "TBCDField", varCurrency, "12345.67", 14},
        {"Flag", "TBooleanField", varBoolean, "True", 5},
        {"Day", "TDateField", varDate, "1/31/2024", 10},
        {"Clock", "TTimeField", varDate, "2:30:05 PM", 10},
        {"Stamp", "TDateTimeField", varDate, "1/31/2024 2:30:05 PM", 18},
        {"Length (cm)", "TFloatField", varDouble, "30.5", 10},
        {"Notes", "TMemoField", varUString, "(MEMO)", 10},
        {"WideNotes", "TWideMemoField", varUString, "(WIDEMEMO)", 10},
        {"Picture", "TGraphicField", varArray | varByte, "(GRAPHIC)", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TField* field = dataSet->FieldByName(c.field);
        EXPECT_EQ(field->ClassName(), c.fieldClass);
        EXPECT_EQ(field->Value().VType(), c.type);
        EXPECT_EQ(field->DisplayText(), c.display);
        EXPECT_EQ(field->DisplayWidth(), c.width);
    }
    // 9007199254740993 is 2^53 + 1, which no double can hold, so the value must stay a 64-bit
    // integer.
    EXPECT_EQ(dataSet->FieldByName("Big")->AsLargeInt(), 9007199254740993LL);
    // Currency is a scaled integer with four decimals: 12345.67 becomes 123456700.
    EXPECT_EQ(dataSet->FieldByName("Amount")->AsCurrency(), 123456700);
    EXPECT_EQ(dataSet->FieldByName("Stamp")->AsDateTime(),
              EncodeDate(2024, 1, 31) + EncodeTime(14, 30, 5, 0));
    // The time keeps its 250 ms even though the display shows whole seconds.
    EXPECT_EQ(dataSet->FieldByName("Clock")->AsDateTime(), EncodeTime(14, 30, 5, 250));
    // Text, unlike DisplayText, drops the currency sign and group separator.
    EXPECT_EQ(dataSet->FieldByName("Price")->Text(), "1234.50");

    // The second record has every field null.
    dataSet->Next();
    for (TField* field : dataSet->Fields()->List()) {
        EXPECT_TRUE(field->IsNull()) << field->FieldName().toStdString();
        EXPECT_TRUE(field->Value().IsNull());
    }
    // A null memo shows "(Memo)", while the memo holding text on the first record shows "(MEMO)".
    EXPECT_EQ(dataSet->FieldByName("Notes")->DisplayText(), "(Memo)");
    EXPECT_EQ(dataSet->FieldByName("Ratio")->DisplayText(), "");
}

TEST(ClientDataSet, BlobsKeepTheirBytesAndMemosDecodeTheirText) {
    auto dataSet = Loaded("kinds.xml");
    auto* picture = static_cast<TBlobField*>(dataSet->FieldByName("Picture"));
    // The length 12 is passed because the literal holds a zero byte that would otherwise end it.
    const QByteArray png("\x89PNG\r\n\x1a\n\x00\xff\xc3\x28", 12);
    EXPECT_EQ(picture->AsBytes(), png);
    const Variant bytes = picture->Value();
    // Twelve bytes give a variant array bounded 0 to 11; element 9 is the 0xff byte.
    ASSERT_EQ(VarArrayHighBound(bytes, 1), 11);
    EXPECT_EQ(VarArrayGet(bytes, {9}).AsInteger(), 0xFF);
    TMemoryStream stream;
    picture->SaveToStream(stream);
    EXPECT_EQ(stream.Bytes(), png);

    EXPECT_EQ(dataSet->FieldByName("Notes")->AsString(), QString::fromUtf8("Grüße\r\nsecond line"));
    EXPECT_EQ(dataSet->FieldByName("Notes")->Value().AsString(), QString::fromUtf8("Grüße\r\nsecond line"));
    EXPECT_EQ(dataSet->FieldByName("WideNotes")->AsString(), QString::fromUtf8("Ω wide"));
}

TEST(ClientDataSet, NavigatesWithBofEofAndRecNo) {
    auto dataSet = Loaded("customers.xml");
    EXPECT_TRUE(dataSet->Bof());
    EXPECT_FALSE(dataSet->Eof());
    EXPECT_EQ(dataSet->RecNo(), 1);
    // Prior on the first record stays there and keeps Bof set.
    dataSet->Prior();
    EXPECT_TRUE(dataSet->Bof());
    EXPECT_EQ(dataSet->RecNo(), 1);
    // MoveBy returns the records actually moved: from 1 by 2 lands on 3 (CustNo 20); from 3 by 5
    // only 1 move reaches record 4, then sets Eof.
    EXPECT_EQ(dataSet->MoveBy(2), 2);
    EXPECT_EQ(dataSet->FieldByName("CustNo")->AsInteger(), 20);
    EXPECT_EQ(dataSet->MoveBy(5), 1);
    EXPECT_TRUE(dataSet->Eof());
    EXPECT_EQ(dataSet->RecNo(), 4);
    dataSet->Next();
    EXPECT_TRUE(dataSet->Eof());
    EXPECT_EQ(dataSet->RecNo(), 4);
    dataSet->Last();
    EXPECT_TRUE(dataSet->Eof());
    EXPECT_FALSE(dataSet->Bof());
    dataSet->SetRecNo(2);
    EXPECT_EQ(dataSet->FieldByName("Company")->AsString(), "atlas Tools");
    // The file order is 30, 10, 20, 40, which the index tests below rely on.
    EXPECT_EQ(Column(*dataSet, "CustNo"), QStringList({"30", "10", "20", "40"}));

    dataSet->Close();
    // A closed dataset reports both Bof and Eof and has no fields, and moving in it throws.
    EXPECT_TRUE(dataSet->Eof() && dataSet->Bof());
    EXPECT_EQ(dataSet->FieldCount(), 0);
    EXPECT_EQ(ErrorOf([&] { dataSet->Next(); }),
              "EDatabaseError: Cannot perform this operation on a closed dataset");
    dataSet->Open(); // closing keeps the records
    EXPECT_EQ(dataSet->RecordCount(), 4);
    EXPECT_EQ(ErrorOf([&] { dataSet->FieldByName("Nope"); }), "EDatabaseError: Field 'Nope' not found");
}

TEST(ClientDataSet, IndexFieldNamesSortAndKeepTheCurrentRecord) {
    auto dataSet = Loaded("customers.xml");
    dataSet->SetRecNo(3); // CustNo 20
    dataSet->SetIndexFieldNames("Company");
    EXPECT_EQ(dataSet->FieldByName("CustNo")->AsInteger(), 20);
    // Sorting ignores case first and puts upper case first on a tie, so both Atlas rows come
    // before Blue, "Atlas" ahead of "atlas".
    EXPECT_EQ(Column(*dataSet, "Company"),
              QStringList({"Atlas Tools", "atlas Tools", "Blue Fern Cafe", "Harbor Lights"}));
    dataSet->SetIndexFieldNames("CustNo");
    EXPECT_EQ(Column(*dataSet, "CustNo"), QStringList({"10", "20", "30", "40"}));

    // A failed index change leaves the previous index and order in place.
    EXPECT_THROW(dataSet->SetIndexFieldNames("Missing"), EDatabaseError);
    EXPECT_EQ(dataSet->IndexFieldNames(), "CustNo");
    EXPECT_EQ(Column(*dataSet, "CustNo"), QStringList({"10", "20", "30", "40"}));
}

TEST(ClientDataSet, BookmarksFindTheirRecordAfterReordering) {
    auto dataSet = Loaded("customers.xml");
    // Record 2 in file order is CustNo 10, which becomes the first record once sorted by CustNo.
    dataSet->SetRecNo(2);
    const TBookmark mark = dataSet->GetBookmark();
    EXPECT_TRUE(dataSet->BookmarkValid(mark));
    dataSet->SetIndexFieldNames("CustNo");
    dataSet->Last();
    EXPECT_LT(dataSet->CompareBookmarks(mark, dataSet->GetBookmark()), 0);
    dataSet->GotoBookmark(mark);
    EXPECT_EQ(dataSet->FieldByName("CustNo")->AsInteger(), 10);
    EXPECT_EQ(dataSet->RecNo(), 1);
    EXPECT_EQ(dataSet->CompareBookmarks(mark, dataSet->GetBookmark()), 0);
    // A bookmark of unknown bytes is reported invalid, and going to an empty one throws.
    EXPECT_FALSE(dataSet->BookmarkValid(TBookmark("xx")));
    EXPECT_EQ(ErrorOf([&] { dataSet->GotoBookmark(TBookmark()); }), "EDatabaseError: Record not found");
}

TEST(ClientDataSet, DetailsFollowTheirMastersThroughTwoLevels) {
    // The owner holds every component, so all of them go away with it at the end of the test.
    TComponent owner;
    auto* customers = Construct<TClientDataSet>(&owner);
    auto* orders = Construct<TClientDataSet>(&owner);
    auto* items = Construct<TClientDataSet>(&owner);
    auto* customerSource = Construct<TDataSource>(&owner);
    auto* orderSource = Construct<TDataSource>(&owner);
    customers->SetIndexFieldNames("CustNo");
    customerSource->SetDataSet(customers);
    orderSource->SetDataSet(orders);
    orders->SetIndexFieldNames("CustNo;OrderNo");
    orders->SetMasterFields("CustNo");
    orders->SetMasterSource(customerSource);
    items->SetMasterFields("OrderNo"); // no index: matched on the field of that name
    items->SetMasterSource(orderSource);
    // Details loaded before their master show nothing until it opens.
    items->LoadFromFile(Packet("items.xml"));
    orders->LoadFromFile(Packet("orders.xml"));
    EXPECT_EQ(orders->RecordCount(), 0);
    customers->LoadFromFile(Packet("customers.xml"));

    // Sorted by CustNo, customer 10 is current, and its orders are 101 and 103.
    EXPECT_EQ(customers->FieldByName("CustNo")->AsInteger(), 10);
    EXPECT_EQ(Column(*orders, "OrderNo"), QStringList({"101", "103"}));
    // First is needed because Column left orders at Eof, and items follows the current order.
    orders->First();
    EXPECT_EQ(Column(*items, "PartNo"), QStringList({"900", "902"}));
    orders->Next();
    EXPECT_EQ(Column(*items, "PartNo"), QStringList({"901"}));

    customers->Next(); // 20
    EXPECT_EQ(Column(*orders, "OrderNo"), QStringList({"102"}));
    EXPECT_EQ(Column(*items, "Qty"), QStringList({"4"}));
    customers->Last(); // 40 has no orders
    EXPECT_TRUE(orders->Eof());
    EXPECT_EQ(orders->RecordCount(), 0);
    EXPECT_EQ(items->RecordCount(), 0);
    EXPECT_TRUE(orders->FieldByName("OrderNo")->IsNull());

    customers->First();
    // Closing the master empties the detail; opening it again brings back customer 10's two
    // orders.
    customers->Close();
    EXPECT_EQ(orders->RecordCount(), 0);
    customers->Open();
    EXPECT_EQ(orders->RecordCount(), 2);

    // After the master is freed the detail shows no records; clearing its master source shows all
    // four orders.
    FreeObject(customers); // the source lets go; the details show nothing and do not crash
    EXPECT_EQ(orders->RecordCount(), 0);
    orders->SetMasterSource(nullptr);
    EXPECT_EQ(orders->RecordCount(), 4);
}

TEST(ClientDataSet, ListenersHearOpenAndCloseBesideTheHostsHandlers) {
    struct Listener : TDataSetListener {
        QStringList& log;
        QString name;
        Listener(QStringList& l, QString n) : log(l), name(std::move(n)) {}
        void DataSetAfterOpen(TDataSet*) override { log << name + " opened"; }
        void DataSetBeforeClose(TDataSet*) override { log << name + " closing"; }
    };
    QStringList log;
    auto dataSet = Loaded("customers.xml");
    dataSet->AfterOpen =
        TDataSetNotifyEvent([&](TDataSet* d) { log << "host opened " + QString::number(d->RecordCount()); });
    dataSet->BeforeClose = TDataSetNotifyEvent([&](TDataSet*) { log << "host closing"; });
    Listener first(log, "first"), second(log, "second");
    dataSet->AddListener(&first);
    dataSet->AddListener(&second);
    dataSet->Close();
    dataSet->Open();
    dataSet->RemoveListener(&first);
    dataSet->Close();
    // On close the host handler runs before the listeners; on open the listeners run before the
    // host; a removed listener hears nothing more.
    EXPECT_EQ(log, QStringList({"host closing", "first closing", "second closing", "first opened",
                                "second opened", "host opened 4", "host closing", "second closing"}));
}

TEST(ClientDataSet, MalformedPacketsAreClearErrorsAndLeaveTheDataAlone) {
    // A valid 4-byte integer field definition reused by several cases.
    const QString f = "<FIELD attrname=\"N\" fieldtype=\"i4\"/>";
    struct Case {
        QByteArray packet;
        QString message;
    } cases[] = {
        {"", "Invalid data packet: Premature end of document. (line 1, column 1)"},
        {"<DATAPACKET><METADATA>", "Invalid data packet: Premature end of document."},
        {"<OTHER/>", "Invalid data packet: the root is no DATAPACKET"},
        {"<DATAPACKET/>", "Invalid data packet: no METADATA"},
        {"<DATAPACKET><METADATA><FIELDS/></METADATA></DATAPACKET>", "no FIELDS in METADATA"},
        {"<DATAPACKET><ROWDATA/><METADATA/></DATAPACKET>", "ROWDATA before METADATA"},
        {PacketText("<FIELD fieldtype=\"i4\"/>", ""), "a FIELD without attrname"},
        {PacketText("<FIELD attrname=\"N\" fieldtype=\"nested\"/>", ""),
         "field 'N' is of the unknown type 'nested'"},
        {PacketText(f + f, ""), "a second field with the attrname 'N'"},
        {PacketText("<FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"x\"/>", ""),
         "WIDTH of field 'N' is no number"},
        {PacketText(f, "<ROW N=\"12a\"/>"), "'12a' is not a valid value for field 'N'"},
        {PacketText(f, "<ROW N=\"99999999999\"/>"), "'99999999999' is not a valid value for field 'N'"},
        {PacketText("<FIELD attrname=\"D\" fieldtype=\"date\"/>", "<ROW D=\"20240230\"/>"),
         "'20240230' is not a valid value for field 'D'"},
        {PacketText("<FIELD attrname=\"B\" fieldtype=\"bin.hex\"/>", "<ROW B=\"not base64!\"/>"),
         "'not base64!' is not a valid value for field 'B'"},
        {PacketText(f, "<ROW N=\"1\" N=\"2\"/>"), "Attribute 'N' redefined."},
    };
    // Each failing load must leave the dataset active with its earlier four records.
    auto dataSet = Loaded("customers.xml");
    for (const Case& c : cases) {
        const QString error = ErrorOf([&] { dataSet->LoadFromPacket(c.packet); });
        EXPECT_TRUE(error.startsWith("EDatabaseError: Invalid data packet: ")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    }
    EXPECT_TRUE(dataSet->Active());
    EXPECT_EQ(dataSet->RecordCount(), 4);
    EXPECT_THROW(dataSet->LoadFromFile(Packet("missing.xml")), EFOpenError);
}

TEST(ClientDataSet, ChangeLogRowsAreMerged) {
    const QString fields =
        "<FIELD attrname=\"N\" fieldtype=\"i4\"/><FIELD attrname=\"S\" fieldtype=\"string\"/>";
    TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
    // The RowState 8 row changes only S of the row before it, keeping N = 3, and the RowState 2
    // row adds no record, leaving three.
    dataSet->LoadFromPacket(PacketText(fields,
                                       "<ROW N=\"1\" S=\"a\"/><ROW RowState=\"4\" N=\"2\" S=\"b\"/>"
                                       "<ROW RowState=\"1\" N=\"3\" S=\"c\"/><ROW RowState=\"8\" S=\"C\"/>"
                                       "<ROW RowState=\"2\" N=\"4\"/>"));
    EXPECT_EQ(Column(*dataSet, "S"), QStringList({"a", "b", "C"}));
    EXPECT_EQ(Column(*dataSet, "N"), QStringList({"1", "2", "3"}));
}

TEST(ClientDataSet, CreatedTablesTakeAppendedRecords) {
    TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
    dataSet->FieldDefs()->Add("Name", ftString, 10);
    dataSet->FieldDefs()->Add("Qty", ftSmallint);
    dataSet->FieldDefs()->Add("Price", ftBCD)->Precision = 10;
    dataSet->FieldDefs()->Add("Note", ftMemo);
    dataSet->CreateDataSet();
    dataSet->SetIndexFieldNames("Name");
    // Values follow field order; a shorter list leaves later fields null, and the text "7" is
    // converted for the smallint field.
    dataSet->AppendRecord({"pear", 3, 1.25, "ripe"});
    dataSet->AppendRecord({"apple", "7"});
    // The appended record becomes current, and sorted by Name "apple" comes first.
    EXPECT_EQ(dataSet->FieldByName("Name")->AsString(), "apple");
    EXPECT_TRUE(dataSet->FieldByName("Price")->IsNull());
    EXPECT_EQ(
        ErrorOf([&] {
            dataSet->AppendRecord({"fig", 40000});
        }),
        "EDatabaseError: 40000 is not a valid value for field 'Qty'. The allowed range is -32768 to 32767");
    EXPECT_EQ(dataSet->RecordCount(), 2);
    dataSet->Last();
    EXPECT_EQ(dataSet->FieldByName("Price")->Value().VType(), varCurrency);
    // Price 1.25 is held as currency, scaled by 10000 to 12500.
    EXPECT_EQ(dataSet->FieldByName("Price")->AsCurrency(), 12500);
    EXPECT_EQ(dataSet->FieldByName("Note")->AsString(), "ripe");

    TStringList names;
    dataSet->GetFieldNames(&names);
    EXPECT_EQ(names.ToStringList(), QStringList({"Name", "Qty", "Price", "Note"}));
    dataSet->Close();
    // While closed, the names come from the field definitions instead of the open fields.
    dataSet->GetFieldNames(&names); // from the definitions while closed
    EXPECT_EQ(names.Count(), 4);
}

TEST(ClientDataSet, AppendedRecordsFollowEqualKeysAndTheIndexStaysWhole) {
    TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
    dataSet->FieldDefs()->Add("K", ftString, 5);
    dataSet->FieldDefs()->Add("N", ftInteger);
    dataSet->CreateDataSet();
    dataSet->SetIndexFieldNames("K");
    const char* keys[] = {"b", "a", "c", "a", "b"};
    for (int i = 0; i < 5; ++i) {
        dataSet->AppendRecord({keys[i], i + 1});
        EXPECT_EQ(dataSet->FieldByName("N")->AsInteger(), i + 1); // the new record is current
    }
    // Records with equal keys keep their appending order: a(2), a(4), b(1), b(5), c(3).
    EXPECT_EQ(Column(*dataSet, "N"), QStringList({"2", "4", "1", "5", "3"}));
    // An empty index returns records in appending order, and the new sixth record goes last.
    dataSet->SetIndexFieldNames("");
    dataSet->AppendRecord({"a", 6});
    EXPECT_EQ(Column(*dataSet, "N"), QStringList({"1", "2", "3", "4", "5", "6"}));
    dataSet->SetIndexFieldNames("K");
    // Re-sorting puts record 6 after the other "a" records appended before it.
    EXPECT_EQ(Column(*dataSet, "N"), QStringList({"2", "4", "6", "1", "5", "3"}));
}

TEST(ClientDataSet, DecimalsStayExactWhileTheyFitACurrency) {
    struct Case {
        const char* decimals;
        const char* text;
        TVarType type;
        double value;
    } cases[] = {
        {"2", "-12.05", varCurrency, -12.05},
        {"2", "922337203685477.5807", varCurrency, 922337203685477.5807},
        {"2", "9007199254740993000", varDouble, 9007199254740993000.0},
        {"2", "1.5e3", varCurrency, 1500},
        {"6", "0.123456", varDouble, 0.123456},
    };
    for (const Case& c : cases) {
        TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
        dataSet->LoadFromPacket(PacketText(
            QStringLiteral("<FIELD attrname=\"D\" fieldtype=\"fixed\" DECIMALS=\"%1\"/>").arg(c.decimals),
            QStringLiteral("<ROW D=\"%1\"/>").arg(c.text)));
        const Variant value = dataSet->FieldByName("D")->Value();
        EXPECT_EQ(value.VType(), c.type) << c.text;
        EXPECT_DOUBLE_EQ(value.AsDouble(), c.value) << c.text;
    }
}
