// The database dataset adapter over client datasets: aliases, ranges, values, blobs, the
// binding for a run and master and detail.
#include "test_report_doubles.h"

#include "common/TestSupport.h"
#include "foundation/qorRes.h"
#include "foundation/qorUnicodeUtils.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSource.h"
#include "platform/Fields.h"
#include "platform/Streams.h"
#include "platform/Strings.h"
#include "report/qorDBSet.h"

namespace {

// Each test gets a four-record client dataset with ID, Name, Price and Notes, opened on its first
// record, and an adapter named "Customers" bound to it. Both are owned by `owner`, so they are
// freed with the fixture.
class DBSetTest : public ReportObjectTest {
protected:
    // These resources supply the message texts that later checks compare against: "dbNotConn" has
    // its %s filled with the adapter name, and "dbFldNotFound" is the prefix of each not-found
    // line. They are registered once for the whole suite.
    static void SetUpTestSuite() {
        ReportObjectTest::SetUpTestSuite();
        qorResources()->Add(QStringLiteral("dbNotConn"),
                            QStringLiteral("DataSet %s is not connected to data"));
        qorResources()->Add(QStringLiteral("dbFldNotFound"), QStringLiteral("Field not found:"));
    }
    void SetUp() override {
        ReportObjectTest::SetUp();
        table = Construct<TClientDataSet>(&owner);
        table->FieldDefs()->Add("ID", ftInteger);
        table->FieldDefs()->Add("Name", ftString, 20);
        // Price is BCD with precision 10; ValuesAndTextsByKind relies on it for the
        // double/currency switch under BCDToCurrency and for a display width of 12.
        table->FieldDefs()->Add("Price", ftBCD)->Precision = 10;
        table->FieldDefs()->Add("Notes", ftMemo);
        table->CreateDataSet();
        // Only the first record has Notes, and only the first two have a Price, so record 3 (Cleo)
        // reads Price as null.
        table->AppendRecord({1, "Anna", 2.5, "line one\r\nline two"});
        table->AppendRecord({2, "Bert", 10});
        table->AppendRecord({3, "Cleo"});
        table->AppendRecord({4, "Dora"});
        // The adapter is bound only after the cursor is back on Anna, so every test starts on the
        // first record.
        table->First();
        adapter = Construct<TqorDBDataset>(&owner);
        adapter->SetName("Customers");
        adapter->SetDataSet(table);
    }

    // Walks the adapter from First to Eof and collects each Name as text. It moves the shared
    // table cursor, so the table is left at its end unless Finalize restores a record.
    QStringList Names() {
        QStringList names;
        for (adapter->First(); !adapter->Eof(); adapter->Next())
            names << VarToStr(adapter->GetValue("Name"));
        return names;
    }

    TComponent owner;
    TClientDataSet* table = nullptr;
    TqorDBDataset* adapter = nullptr;
};

TEST_F(DBSetTest, AliasesRenameAndHideFields) {
    // With aliases set, only aliased fields that are not hidden are listed. The leading minus
    // hides ID, and Price and Notes are not named, so exactly one field, "Customer Name", remains.
    adapter->FieldAliases()->SetText("Name=Customer Name\r\n-ID=Id");
    TStringList list;
    adapter->GetFieldList(&list);
    EXPECT_EQ(list.ToStringList(), QStringList({"Customer Name"}));
    EXPECT_EQ(adapter->FieldsCount(), 1);
    adapter->First();
    EXPECT_EQ(adapter->GetValue("Customer Name"), Variant("Anna"));
    // Lookup by alias ignores case.
    EXPECT_EQ(adapter->GetValue("customer name"), Variant("Anna"));
    // Clearing the aliases brings back every field under its own name, in dataset order.
    adapter->FieldAliases()->Clear();
    adapter->GetFieldList(&list);
    EXPECT_EQ(list.ToStringList(), QStringList({"ID", "Name", "Price", "Notes"}));
}

TEST_F(DBSetTest, RangesStartAndEndAtTheCurrentRecord) {
    // `after`: the current record once the run is over (the one held, when one is).
    struct Case {
        TqorRangeBegin begin;
        TqorRangeEnd end;
        // Only used with reCount; every other case leaves it at zero.
        int count;
        QStringList names;
        QString after;
    } cases[] = {
        {rbFirst, reLast, 0, {"Anna", "Bert", "Cleo", "Dora"}, "Dora"},
        {rbCurrent, reCurrent, 0, {"Cleo"}, "Cleo"},
        {rbFirst, reCurrent, 0, {"Anna", "Bert", "Cleo"}, "Cleo"},
        {rbCurrent, reLast, 0, {"Cleo", "Dora"}, "Cleo"},
        {rbFirst, reCount, 2, {"Anna", "Bert"}, "Cleo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join(',').toStdString());
        // Record 3 is Cleo, so rbCurrent and reCurrent anchor there. For example,
        // rbFirst/reCurrent yields Anna to Cleo, and rbFirst/reCount with count 2 yields Anna and
        // Bert. After Finalize each case is back on Cleo except First-to-Last, which stays on
        // Dora.
        table->SetRecNo(3); // current when the report starts
        adapter->RangeBegin = c.begin;
        adapter->RangeEnd = c.end;
        adapter->RangeEndCount = c.count;
        adapter->Initialize();
        EXPECT_EQ(Names(), c.names);
        adapter->Finalize();
        EXPECT_EQ(table->FieldByName("Name")->AsString(), c.after);
    }
}

TEST_F(DBSetTest, ValuesAndTextsByKind) {
    // The invariant format settings make the decimal separator '.', so the display text below is
    // "2.5".
    FormatSettingsScope settings(TFormatSettings::Invariant());
    adapter->First();
    // A BCD field reads as a double by default. With BCDToCurrency it reads as currency, whose raw
    // value is 25000, that is 2.5 scaled by 10000.
    EXPECT_EQ(adapter->GetValue("Price").VType(), varDouble);
    EXPECT_EQ(adapter->GetValue("Price"), Variant(2.5));
    adapter->BCDToCurrency = true;
    EXPECT_EQ(adapter->GetValue("Price").VType(), varCurrency);
    EXPECT_EQ(adapter->GetValue("Price").AsCurrency(), 25000);
    EXPECT_EQ(adapter->GetDisplayText("Price"), "2.5");
    // A memo displays as "(MEMO)", while GetValue returns its full text, line break included.
    EXPECT_EQ(adapter->GetDisplayText("Notes"), "(MEMO)");
    EXPECT_EQ(adapter->GetValue("Notes"), Variant("line one\r\nline two"));
    adapter->Next();
    adapter->Next();
    EXPECT_TRUE(adapter->GetValue("Price").IsNull());
    EXPECT_EQ(adapter->RecordCount(), 4);

    struct Case {
        const char* field;
        int width;
        TqorFieldType type;
        bool blob;
    } cases[] = {
        {"ID", 11, fftNumeric, false},  {"Name", 20, fftString, false},     {"Price", 12, fftNumeric, false},
        {"Notes", 10, fftString, true}, {"Missing", 10, fftNumeric, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(adapter->GetDisplayWidth(c.field), c.width) << c.field;
        EXPECT_EQ(adapter->GetFieldType(c.field), c.type) << c.field;
        EXPECT_EQ(adapter->IsBlobField(c.field), c.blob) << c.field;
    }
    // Closed: the field definitions still know the widths.
    table->Close();
    // Once the table is closed, the width still comes from the field definitions.
    EXPECT_EQ(adapter->GetDisplayWidth("Name"), 20);
}

TEST_F(DBSetTest, UnknownFieldsGiveErrorLinesNotExceptions) {
    adapter->First();
    EXPECT_TRUE(adapter->GetValue("Nope").IsNull()); // no report yet: nothing is written
    report->CurObject = "Memo1";
    // Adding the adapter to the report's datasets and initializing them ties it to the report.
    // From then on, an unknown field logs an error line prefixed with the report's CurObject.
    report->DataSets()->Add(adapter);
    report->DataSets()->Initialize();
    EXPECT_TRUE(adapter->GetValue("Nope").IsNull());
    // The display text of a missing field is the same message as the logged line, with the adapter
    // name and the field name in quotes.
    EXPECT_EQ(adapter->GetDisplayText("Nope"), "Field not found: Customers.\"Nope\"");
    EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"Memo1: Field not found: Customers.\"Nope\""}));

    // An adapter without a dataset displays Name."Field" for any field, and Initialize throws the
    // dbNotConn message with %s replaced by "Orders".
    TObjectPtr<TqorDBDataset> unbound(Construct<TqorDBDataset>());
    unbound->SetName("Orders");
    EXPECT_EQ(unbound->GetDisplayText("Name"), "Orders.\"Name\"");
    try {
        unbound->Initialize();
        FAIL() << "an unbound adapter initialized";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "DataSet Orders is not connected to data");
    }
}

TEST_F(DBSetTest, BlobsGoIntoListsAndStreamsUnchanged) {
    TObjectPtr<TClientDataSet> pictures(Construct<TClientDataSet>());
    pictures->LoadFromFile(qortest::dataPath("platform/kinds.xml"));
    // The adapter is rebound to a second dataset loaded from kinds.xml, which holds narrow and
    // wide memos and a binary picture.
    adapter->SetDataSet(pictures.get());
    adapter->First();

    TObjectPtr<TqorWideStrings> lines(Construct<TqorWideStrings>());
    // A memo is split into list lines at its line breaks; both narrow and wide memos arrive as
    // Unicode text.
    adapter->AssignBlobTo("Notes", lines.get());
    EXPECT_EQ(lines->ToStringList(), QStringList({QString::fromUtf8("Grüße"), "second line"}));
    adapter->AssignBlobTo("WideNotes", lines.get());
    EXPECT_EQ(lines->ToStringList(), QStringList({QString::fromUtf8("Ω wide")}));

    TMemoryStream stream;
    // A binary blob is copied byte for byte into a memory stream, and the stream is rewound to
    // position 0.
    adapter->AssignBlobTo("Picture", &stream);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(stream.Bytes(), QByteArray("\x89PNG\r\n\x1a\n\x00\xff\xc3\x28", 12));
    TStringStream text;
    // A string stream receives the wide memo as text.
    adapter->AssignBlobTo("WideNotes", &text);
    EXPECT_EQ(text.DataString(), QString::fromUtf8("Ω wide"));

    // A field that is no blob leaves the object alone.
    adapter->AssignBlobTo("Name", lines.get());
    // Count stays 1 because the line from WideNotes is still there.
    EXPECT_EQ(lines->Count(), 1);
}

TEST_F(DBSetTest, ARunFollowsTheDatasetBesideTheHostAndOtherAdapters) {
    // Counts the host dataset's own open and close events, to show what the adapters cause.
    int hostOpens = 0, hostCloses = 0;
    table->AfterOpen = TDataSetNotifyEvent([&](TDataSet*) { ++hostOpens; });
    table->BeforeClose = TDataSetNotifyEvent([&](TDataSet*) { ++hostCloses; });
    auto* second = Construct<TqorDBDataset>(&owner);
    second->SetName("Second");
    second->SetDataSet(table);
    adapter->Initialize();
    second->Initialize();
    adapter->First();
    second->First();
    // The second adapter ends its run while the first is still inside its own.
    second->Finalize();

    // Closed by someone else: the adapter that follows the run takes note; reading opens the
    // data again, and both adapters find their fields.
    table->Close();
    // A close made outside the adapter resets Initialized on the adapter that is still in its run.
    EXPECT_FALSE(adapter->Initialized);
    EXPECT_EQ(second->GetValue("Name"), Variant("Anna"));
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(adapter->GetValue("Name"), Variant("Anna"));
    adapter->CloseDataSource = true;
    adapter->Finalize();
    EXPECT_FALSE(table->Active());
    // One open, from reading the closed table through `second`; two closes, the explicit Close and
    // the Finalize with CloseDataSource set. The table was already open when the handlers were
    // attached.
    EXPECT_EQ(hostOpens, 1);
    EXPECT_EQ(hostCloses, 2);

    FreeObject(table); // the adapters let go of it
    EXPECT_EQ(adapter->DataSet(), nullptr);
    EXPECT_EQ(second->DS(), nullptr);
    // With no dataset left, the adapter reports Eof.
    EXPECT_TRUE(adapter->Eof());
}

// Builds three levels, customers, orders and items. Each level's dataset is indexed on its key and
// has its master fields linked through a data source on the previous level's dataset.
TEST_F(DBSetTest, DetailAdaptersSeeTheirMastersRecords) {
    TComponent module;
    struct Level {
        const char* name;
        const char* file;
        const char* index;
        const char* master;
    } levels[] = {{"Customers", "customers.xml", "CustNo", ""},
                  {"Orders", "orders.xml", "CustNo;OrderNo", "CustNo"},
                  {"Items", "items.xml", "OrderNo", "OrderNo"}};
    TqorDBDataset* adapters[3] = {};
    TDataSource* source = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* data = Construct<TClientDataSet>(&module);
        data->SetIndexFieldNames(levels[i].index);
        if (source) {
            data->SetMasterFields(levels[i].master);
            data->SetMasterSource(source);
        }
        adapters[i] = Construct<TqorDBDataset>(&module);
        adapters[i]->SetName(levels[i].name);
        adapters[i]->SetDataSet(data);
        data->LoadFromFile(qortest::dataPath(QStringLiteral("platform/") + levels[i].file));
        // This source becomes the master source of the next level's dataset.
        source = Construct<TDataSource>(&module);
        source->SetDataSet(data);
    }
    QStringList lines;
    // In the nested loops each inner First sees only the detail records of the outer current
    // record. For example, customer 10 with order 101 gives parts 900 and 902, and customer 20 has
    // only order 102 with part 903.
    for (adapters[0]->First(); !adapters[0]->Eof(); adapters[0]->Next())
        for (adapters[1]->First(); !adapters[1]->Eof(); adapters[1]->Next())
            for (adapters[2]->First(); !adapters[2]->Eof(); adapters[2]->Next())
                lines << QStringLiteral("%1/%2/%3")
                             .arg(VarToStr(adapters[0]->GetValue("CustNo")),
                                  VarToStr(adapters[1]->GetValue("OrderNo")),
                                  VarToStr(adapters[2]->GetValue("PartNo")));
    EXPECT_EQ(lines, QStringList({"10/101/900", "10/101/902", "10/103/901", "20/102/903"}));
}

} // namespace
