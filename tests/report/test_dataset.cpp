// Report datasets: the walk with its ranges, names, user datasets, aliases, the process-wide
// list with its lookups, and the report's dataset lists.
#include "test_report_doubles.h"

#include "foundation/qorRes.h"
#include "platform/Forms.h"
#include "platform/Streams.h"
#include "platform/Strings.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report_pages.h"

namespace {

// The resource strings registered here are the exact messages that the user-name and alias tests
// compare against.
class DataSetTest : public ReportObjectTest {
protected:
    static void SetUpTestSuite() {
        ReportObjectTest::SetUpTestSuite();
        qorResources()->Add(QStringLiteral("prInvProp"), QStringLiteral("Invalid property value"));
        qorResources()->Add(QStringLiteral("clDSNotIncl"),
                            QStringLiteral("(dataset is not included in Report.DataSets)"));
    }

    // A dataset on the report's data page, named (and so user-named) `name`.
    template <typename T = TqorUserDataSet>
    T* OnReport(TqorReport* target, const QString& name) {
        // Uses the report's first page if it has one; otherwise it creates a data page on the
        // report.
        TqorComponent* page = target->PagesCount() ? target->Pages(0) : Construct<TqorDataPage>(target);
        auto* dataSet = Construct<T>(page);
        dataSet->SetName(name);
        return dataSet;
    }
};

// The records a walk yields, by RecNo.
QList<int> Walk(TqorDataSet& dataSet, int limit = 20) {
    // The limit of 20 keeps a walk that never reaches Eof from running forever.
    QList<int> seen;
    for (dataSet.First(); !dataSet.Eof() && seen.size() < limit; dataSet.Next())
        seen << dataSet.RecNo;
    return seen;
}

// With reCount and a count of 3, the user dataset yields records 0, 1 and 2. Switching RangeBegin
// to rbCurrent drops RecordCount to 0.
TEST_F(DataSetTest, CountedRangesEndWhereTheyShould) {
    TObjectPtr<TqorUserDataSet> dataSet(Construct<TqorUserDataSet>());
    dataSet->RangeEnd = reCount;
    dataSet->RangeEndCount = 3;
    int nexts = 0;
    dataSet->OnNext = TNotifyEvent([&](TObject*) { ++nexts; });
    EXPECT_EQ(Walk(*dataSet), QList<int>({0, 1, 2}));
    EXPECT_EQ(dataSet->RecNo, 2); // stays on the last record
    EXPECT_EQ(nexts, 2);          // the step past the limit calls no OnNext
    EXPECT_EQ(dataSet->RecordCount(), 3);
    dataSet->RangeBegin = rbCurrent;
    EXPECT_EQ(dataSet->RecordCount(), 0);

    // The host ends the walk early, or extends an open-ended one.
    dataSet->OnCheckEOF = TqorCheckEOFEvent(
        [](TObject* sender, bool& eof) { eof = eof || static_cast<TqorDataSet*>(sender)->RecNo >= 1; });
    // The handler ORs its own test into eof, so the walk stops after record 0, before the count of
    // 3 is reached.
    EXPECT_EQ(Walk(*dataSet), QList<int>({0}));
    // With reLast, the user dataset has no end of its own; the handler decides, and RecNo 4 ends
    // the walk after four records.
    dataSet->RangeEnd = reLast;
    dataSet->OnCheckEOF = TqorCheckEOFEvent(
        [](TObject* sender, bool& eof) { eof = static_cast<TqorDataSet*>(sender)->RecNo >= 4; });
    EXPECT_EQ(Walk(*dataSet), QList<int>({0, 1, 2, 3}));
}

TEST_F(DataSetTest, TheReportLayerRegistersTheDatasetClasses) {
    for (const char* name :
         {"TqorDBDataset", "TqorUserDataSet", "TClientDataSet", "TDataSource", "TMemoField"})
        EXPECT_NE(GetClass(QString::fromLatin1(name)), nullptr) << name;
}

// The user name is taken from the first component name, and later renames leave it unchanged. A
// blank user name raises the prInvProp message and keeps the old one.
TEST_F(DataSetTest, UserNamesFollowTheFirstComponentName) {
    auto* dataSet = OnReport(report.get(), "Sales");
    EXPECT_EQ(dataSet->UserName(), "Sales");
    dataSet->SetName("Sales2");
    EXPECT_EQ(dataSet->UserName(), "Sales");
    try {
        dataSet->SetUserName("  ");
        FAIL() << "a blank user name was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid property value");
    }
    EXPECT_EQ(dataSet->UserName(), "Sales");
}

// Fields come one per line, and HasField ignores case. Without handlers, GetValue yields Null.
TEST_F(DataSetTest, UserDataSetsAskTheHost) {
    auto* dataSet = OnReport(report.get(), "Custom");
    dataSet->Fields()->SetText("Name\r\nAmount");
    EXPECT_EQ(dataSet->FieldsCount(), 2);
    EXPECT_TRUE(dataSet->HasField("amount"));
    EXPECT_FALSE(dataSet->HasField("Other"));
    EXPECT_TRUE(dataSet->GetValue("Name").IsNull());
    dataSet->OnGetValue =
        TqorGetValueEvent([](const QString& name, Variant& value) { value = "old " + name; });
    EXPECT_EQ(dataSet->GetDisplayText("Name"), "old Name");
    dataSet->OnNewGetValue = TqorNewGetValueEvent([](TObject*, const QString& name, Variant& value) {
        value = VarIsNull(value) ? Variant("new " + name) : Variant("saw " + VarToStr(value));
    });
    // GetValue runs the older handler first and passes its result, "old Name", to OnNewGetValue.
    EXPECT_EQ(dataSet->GetValue("Name"), Variant("saw old Name"));
    EXPECT_EQ(dataSet->GetDisplayText("Name"), "new Name"); // each handler starts from Null
}

// ConvertAlias maps an alias back to its field, ignoring case, and returns unknown names
// unchanged. GetAlias takes the first line for a field, so "Customer Name" wins over "Second".
TEST_F(DataSetTest, AliasesTranslateBothWaysIgnoringCase) {
    TObjectPtr<TqorCustomDBDataSet> dataSet(Construct<TqorCustomDBDataSet>());
    dataSet->FieldAliases()->SetText("Name=Customer Name\r\n-ID=Id\r\nName=Second");
    EXPECT_EQ(dataSet->ConvertAlias("CUSTOMER name"), "Name");
    EXPECT_EQ(dataSet->ConvertAlias("Unknown"), "Unknown");
    EXPECT_EQ(dataSet->GetAlias("name"), "Customer Name");
    EXPECT_EQ(dataSet->GetAlias("Other"), "Other");
}

// Each report finds its own Customers, ignoring case. A dataset owned by a plain component outside
// any report is found by both reports.
TEST_F(DataSetTest, ReportsFindTheirOwnDatasetsAndSharedOnes) {
    TObjectPtr<TqorReport> other(Construct<TqorReport>());
    auto* mine = OnReport(report.get(), "Customers");
    auto* theirs = OnReport(other.get(), "Customers");
    EXPECT_EQ(report->FindDataSet(nullptr, "customers"), mine);
    EXPECT_EQ(other->FindDataSet(nullptr, "CUSTOMERS"), theirs);

    TComponent module;
    auto* shared = Construct<TqorUserDataSet>(&module);
    shared->SetName("Orders");
    EXPECT_EQ(report->FindDataSet(nullptr, "Orders"), shared);
    EXPECT_EQ(other->FindDataSet(nullptr, "Orders"), shared);

    // If the name is not found, qorFindDataSet returns the dataset it was given. An empty name
    // yields null, and so does a null report return the given dataset for "Orders".
    EXPECT_EQ(qorFindDataSet(mine, "Nothing", report.get()), mine);
    EXPECT_EQ(qorFindDataSet(mine, "", report.get()), nullptr);
    EXPECT_EQ(qorFindDataSet(mine, "Orders", nullptr), mine);

    // A disabled dataset drops out of the process-wide list. After theirs is freed, exactly one
    // Customers entry remains.
    shared->Enabled = false;
    TStringList list;
    qorGetDataSetList(&list);
    EXPECT_GE(list.IndexOf("Customers"), 0);
    EXPECT_LT(list.IndexOf("Orders"), 0);
    FreeObject(theirs);
    qorGetDataSetList(&list);
    EXPECT_EQ(list.ToStringList().count("Customers"), 1);
}

// Only Customers and Scratch are added to DataSets. Orders stays on the page outside the list,
// which the alias and field-lookup cases rely on.
TEST_F(DataSetTest, ReportListsNameTheirDatasets) {
    auto* customers = OnReport<TqorCustomDBDataSet>(report.get(), "Customers");
    auto* user = OnReport(report.get(), "Scratch");
    auto* orders = OnReport<TqorCustomDBDataSet>(report.get(), "Orders");
    report->DataSets()->Add(customers);
    report->DataSets()->Add(user);

    EXPECT_EQ(report->DataSets()->Find("customers")->DataSet(), customers);
    EXPECT_EQ(report->GetDataset("CUSTOMERS"), customers);
    EXPECT_EQ(report->GetAlias(customers), "Customers");
    EXPECT_EQ(report->GetAlias(orders), "(dataset is not included in Report.DataSets)");
    EXPECT_EQ(report->GetAlias(nullptr), "");

    struct Case {
        const char* name;
        TqorDataSet* dataSet;
        const char* field;
    } cases[] = {
        {"Customers.\"Total\"", customers, "Total"},
        {"Customers.Total", nullptr, ""},
        {"Orders.\"Total\"", nullptr, "Total"}, // not in DataSets
        {"Customers.\"Big.\"Name\"", customers, "Big.\"Name"},
    };
    // Each case starts from orders and "x", so every result shows what GetDatasetAndField wrote.
    // The field must be quoted: without quotes, both the dataset and the field come back empty. A
    // dataset outside DataSets gives null but still a parsed field. Only the outer quotes are
    // stripped, so the field is Big."Name.
    for (const Case& c : cases) {
        TqorDataSet* dataSet = orders;
        QString field = "x";
        report->GetDatasetAndField(c.name, dataSet, field);
        EXPECT_EQ(dataSet, c.dataSet) << c.name;
        EXPECT_EQ(field, c.field) << c.name;
    }

    TStringList list;
    report->GetDataSetList(&list);
    EXPECT_EQ(list.ToStringList(), QStringList({"Customers", "Scratch"}));
    EXPECT_EQ(list.Objects(0), customers);
    // With true, the user dataset Scratch is left out of the list.
    report->GetDataSetList(&list, true);
    EXPECT_EQ(list.ToStringList(), QStringList({"Customers"}));

    // Item 1, Scratch, is rebound by name to Orders, and an empty name unbinds it. Delete finds
    // the item by name, ignoring case.
    TqorDataSetItem* item = report->DataSets()->Items(1);
    item->SetDataSetName("Orders");
    EXPECT_EQ(item->DataSet(), orders);
    item->SetDataSetName("");
    EXPECT_EQ(item->DataSet(), nullptr);
    report->DataSets()->Delete("customers");
    EXPECT_EQ(report->DataSets()->Count(), 1);
}

// Initialize points each listed dataset's ReportRef at the report. Freeing the dataset removes its
// item and clears the report's DataSet but keeps DataSetName. The EnabledDataSets entry stays, now
// with a null dataset.
TEST_F(DataSetTest, FreedDatasetsLeaveTheReport) {
    TComponent module;
    auto* shared = Construct<TqorUserDataSet>(&module);
    shared->SetName("Shared");
    auto* own = OnReport(report.get(), "Own");
    report->DataSets()->Add(shared);
    report->DataSets()->Add(own);
    report->SetDataSet(shared);
    report->EnabledDataSets()->Add(shared);
    report->DataSets()->Initialize();
    EXPECT_EQ(shared->ReportRef(), report.get());
    FreeObject(shared);
    EXPECT_EQ(report->DataSets()->Count(), 1);
    EXPECT_EQ(report->DataSet(), nullptr);
    EXPECT_EQ(report->DataSetName(), "Shared");
    EXPECT_EQ(report->EnabledDataSets()->Items(0)->DataSet(), nullptr);
    FreeObject(own);
    EXPECT_EQ(report->DataSets()->Count(), 0);

    // A report that goes first leaves no reference behind in the dataset.
    auto* survivor = Construct<TqorUserDataSet>(&module);
    report->DataSets()->Add(survivor);
    report->DataSets()->Initialize();
    // Destroying the report first clears the survivor's ReportRef.
    report.reset();
    EXPECT_EQ(survivor->ReportRef(), nullptr);
}

// With the process-wide list off, only EnabledDataSets entries are found: Hidden gives null even
// though it exists. Turning the list back on adds Hidden to the active list.
TEST_F(DataSetTest, WithoutTheProcessWideListOnlyEnabledDatasetsAreFound) {
    TComponent module;
    auto* shared = Construct<TqorUserDataSet>(&module);
    shared->SetName("Shared");
    auto* hidden = Construct<TqorUserDataSet>(&module);
    hidden->SetName("Hidden");
    report->EngineOptions()->SetUseGlobalDataSetList(false);
    report->EnabledDataSets()->Add(shared);
    EXPECT_EQ(report->FindDataSet(hidden, "Shared"), shared);
    EXPECT_EQ(report->FindDataSet(hidden, "Hidden"), nullptr);
    report->SetDataSetName("Shared");
    EXPECT_EQ(report->DataSet(), shared);
    TStringList list;
    report->GetActiveDataSetList(&list);
    EXPECT_EQ(list.ToStringList(), QStringList({"Shared"}));
    report->EngineOptions()->SetUseGlobalDataSetList(true);
    report->GetActiveDataSetList(&list);
    EXPECT_GE(list.IndexOf("Hidden"), 0);
}

TEST_F(DataSetTest, TheListsLockMayBeTakenAgainFromANotification) {
    // The designer refreshes its data tree, which walks the list, while a dataset leaves it.
    struct Designer : TFakeDesigner {
        using TFakeDesigner::TFakeDesigner;
        int Refreshes = 0;
        void UpdateDataTree() override {
            TStringList list;
            qorGetDataSetList(&list);
            ++Refreshes;
        }
    };
    // The designer refreshes the data tree while the dataset is being freed. That refresh walks
    // the same list again, and the test expects exactly one refresh.
    TObjectPtr<Designer> designer(Construct<Designer>(nullptr, report.get(), false));
    report->Designer = designer.get();
    auto* dataSet = OnReport(report.get(), "Going");
    FreeObject(dataSet);
    EXPECT_EQ(designer->Refreshes, 1);
    // The designer object is destroyed at the end of this test, before the fixture's report, so
    // the report must not keep pointing to it.
    report->Designer = nullptr;
}

// A save and reload keeps DataSets order. It rebinds the outside dataset by name and recreates
// Local with its range settings. Positions come back as whole numbers: 10.6 to 11 and 20.4 to 20.
// The width reads 28 although the test never set it, and csPreviewVisible is absent from the
// style.
TEST_F(DataSetTest, TemplatesKeepDatasetNamesAndPositions) {
    TComponent module;
    auto* shared = Construct<TqorUserDataSet>(&module);
    shared->SetName("SharedSales");
    auto* own = OnReport(report.get(), "Local");
    own->SetLeft(10.6);
    own->SetTop(20.4);
    own->RangeEnd = reCount;
    own->RangeEndCount = 5;
    report->DataSets()->Add(shared);
    report->DataSets()->Add(own);
    report->SetDataSet(shared);
    TMemoryStream stream;
    report->SaveToStream(stream);

    TObjectPtr<TqorReport> copy(Construct<TqorReport>());
    stream.SetPosition(0);
    copy->LoadFromStream(stream);
    EXPECT_EQ(copy->Errors()->Count(), 0) << copy->Errors()->Text().toStdString();
    ASSERT_EQ(copy->DataSets()->Count(), 2);
    EXPECT_EQ(copy->DataSets()->Items(0)->DataSet(), shared);
    auto* local = ObjectAs<TqorUserDataSet>(copy->FindObject("Local"));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(copy->DataSets()->Items(1)->DataSet(), local);
    EXPECT_EQ(local->Left(), 11);
    EXPECT_EQ(local->Top(), 20);
    EXPECT_EQ(local->RangeEnd, reCount);
    EXPECT_EQ(local->RangeEndCount, 5);
    EXPECT_EQ(local->Width(), 28);
    EXPECT_FALSE(local->qoComponentStyle().Contains(csPreviewVisible));
    EXPECT_EQ(copy->DataSet(), shared);
}

} // namespace
