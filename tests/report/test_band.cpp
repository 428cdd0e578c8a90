// Bands: numbers and names, child chains, data bands with columns and datasets, grid
// snapping on dot-matrix pages, prepared attributes and showing a band by name.
#include "test_report_doubles.h"

#include "foundation/qorRes.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report_pages.h"
#include "report/qorDMPClass.h"

namespace {

class BandTest : public ReportObjectTest {
protected:
    void SetUp() override {
        ReportObjectTest::SetUp();
        page = Construct<TqorReportPage>(report.get());
    }
    TqorReportPage* page = nullptr;
};

// BandNumber is the position of the band's class in qorBandClasses; a class outside the table, as
// TqorNullBand, reports 0 just like ReportTitle, so 0 alone does not tell them apart.
TEST_F(BandTest, NumbersAndNamesFollowTheBandClassTable) {
    const struct {
        const TClass* Class;
        int Number;
        const char* Name;
    } cases[] = {
        {TqorReportTitle::StaticClass(), 0, "ReportTitle"},
        {TqorReportSummary::StaticClass(), 1, "ReportSummary"},
        {TqorPageHeader::StaticClass(), 2, "PageHeader"},
        {TqorPageFooter::StaticClass(), 3, "PageFooter"},
        {TqorHeader::StaticClass(), 4, "Header"},
        {TqorFooter::StaticClass(), 5, "Footer"},
        {TqorMasterData::StaticClass(), 6, "MasterData"},
        {TqorDetailData::StaticClass(), 7, "DetailData"},
        {TqorSubdetailData::StaticClass(), 8, "SubdetailData"},
        {TqorDataBand4::StaticClass(), 9, "Data4"},
        {TqorDataBand5::StaticClass(), 10, "Data5"},
        {TqorDataBand6::StaticClass(), 11, "Data6"},
        {TqorGroupHeader::StaticClass(), 12, "GroupHeader"},
        {TqorGroupFooter::StaticClass(), 13, "GroupFooter"},
        {TqorChild::StaticClass(), 14, "Child"},
        {TqorColumnHeader::StaticClass(), 15, "ColumnHeader"},
        {TqorColumnFooter::StaticClass(), 16, "ColumnFooter"},
        {TqorOverlay::StaticClass(), 17, "Overlay"},
        // Outside the table: 0.
        {TqorNullBand::StaticClass(), 0, "Null"},
    };
    for (const auto& c : cases) {
        // Each band is made through its class object with the page as owner, and GetClass confirms
        // the class is registered under its own class name.
        auto* band = ObjectAs<TqorBand>(c.Class->Create(page));
        ASSERT_TRUE(band) << c.Name;
        EXPECT_EQ(band->BandNumber(), c.Number) << c.Name;
        EXPECT_EQ(band->GetBandName(), c.Name);
        EXPECT_EQ(GetClass(c.Class->ClassName()), c.Class) << c.Name;
    }
    EXPECT_EQ(qorBandClasses()[6], TqorMasterData::StaticClass());
    auto* master = Construct<TqorMasterData>(page);
    // The unique name is the band name plus the first free number; none of the bands made above
    // was named, so this one gets MasterData1.
    master->CreateUniqueName();
    EXPECT_EQ(master->Name(), "MasterData1");
    EXPECT_EQ(master->GetDescription(), "obDataBand");
}

TEST_F(BandTest, ChildChainsNeverLoopBack) {
    // The message text comes from the resource table, so it is added before the check on the
    // exception's message below.
    qorResources()->Add("clCirRefNotAllow", "Circular reference is not allowed");
    auto* a = Construct<TqorChild>(page);
    auto* b = Construct<TqorChild>(page);
    auto* c = Construct<TqorChild>(page);
    EXPECT_THROW(a->SetChild(a), Exception);
    // b leads to c and c to a, so a -> b would close a loop of three; the refused call must leave
    // a's child unchanged.
    b->SetChild(c);
    c->SetChild(a);
    a->SetChild(nullptr);
    try {
        a->SetChild(b); // a -> b -> c -> a
        ADD_FAILURE() << "a cycle was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Circular reference is not allowed");
    }
    EXPECT_EQ(a->Child(), nullptr);
    // A band that is not a child may lead a chain.
    auto* title = Construct<TqorReportTitle>(page);
    title->SetChild(a);
    EXPECT_EQ(title->Child(), a);
    // Freeing a clears every link to it, from the title and from c alike.
    FreeObject(a);
    EXPECT_EQ(title->Child(), nullptr);
    EXPECT_EQ(c->Child(), nullptr);
}

// Left is (column - 1) * (ColumnWidth + ColumnGap): column 2 gives 1 * 110 = 110, column 3 gives
// 220. A value past Columns wraps to 1, while 0 is kept and puts the band at -110.
TEST_F(BandTest, DataBandColumnsPlaceTheBand) {
    auto* band = Construct<TqorMasterData>(page);
    band->SetColumns(3);
    band->SetColumnWidth(100);
    band->SetColumnGap(10);
    const struct {
        int Set, Column;
        long double Left;
    } steps[] = {{2, 2, 110}, {3, 3, 220}, {4, 1, 0}, {1, 1, 0}, {0, 0, -110}};
    for (const auto& s : steps) {
        band->MaxY = 50;
        band->SetCurColumn(s.Set);
        EXPECT_EQ(band->CurColumn(), s.Column) << s.Set;
        EXPECT_EQ(band->Left(), s.Left) << s.Set;
        // A new row of columns starts at the first.
        EXPECT_EQ(band->MaxY, s.Column == 1 ? 0 : 50) << s.Set;
    }
}

// A data band with no dataset runs over a dataset of its own whose range ends by count, and
// RowCount sets that count.
TEST_F(BandTest, DataBandWithoutDatasetRunsRowCountRowsOfItsOwn) {
    auto* band = Construct<TqorDetailData>(page);
    ASSERT_TRUE(band->VirtualDataSet());
    EXPECT_EQ(band->VirtualDataSet()->RangeEnd, reCount);
    band->SetRowCount(5);
    EXPECT_EQ(band->VirtualDataSet()->RangeEndCount, 5);
    TqorDataSet* rows = band->VirtualDataSet();
    int count = 0;
    // The bound of 100 stops the loop if Eof never comes.
    for (rows->First(); !rows->Eof() && count < 100; rows->Next())
        ++count;
    EXPECT_EQ(count, 5);
}

TEST_F(BandTest, DatasetsAreBoundByObjectAndByName) {
    auto* data = Construct<TqorDataPage>(report.get());
    auto* customers = Construct<TqorUserDataSet>(data);
    customers->SetName("Customers");
    auto* band = Construct<TqorMasterData>(page);
    // The name is matched regardless of case and then reported with the dataset's own spelling.
    band->SetDataSetName("customers");
    EXPECT_EQ(band->DataSet(), customers);
    EXPECT_EQ(band->DataSetName(), "Customers");
    page->SetDataSet(customers);
    EXPECT_EQ(page->DataSetName(), "Customers");

    // Freeing the dataset clears both pointers, but each side keeps its name: the band keeps the
    // text it was given, the page the dataset's name.
    FreeObject(customers);
    EXPECT_EQ(band->DataSet(), nullptr);
    EXPECT_EQ(page->DataSet(), nullptr);
    EXPECT_EQ(band->DataSetName(), "customers");
    EXPECT_EQ(page->DataSetName(), "Customers");
    band->SetDataSet(nullptr);
    EXPECT_EQ(band->DataSetName(), "");
}

// Snapping happens in the setters and only for bands owned by a dot-matrix page; width is not
// snapped.
TEST_F(BandTest, BandsSnapToTheCharacterGridOnDotMatrixPagesOnly) {
    auto* dmp = Construct<TqorDMPPage>(report.get());
    auto* onGrid = Construct<TqorMasterData>(dmp);
    auto* free = Construct<TqorMasterData>(page);
    for (TqorBand* band : {static_cast<TqorBand*>(onGrid), static_cast<TqorBand*>(free)}) {
        band->SetTop(20);
        band->SetHeight(30);
        band->SetLeft(10);
        band->SetWidth(33);
    }
    EXPECT_EQ(onGrid->Top(), 17);
    EXPECT_EQ(onGrid->Height(), 34);
    EXPECT_EQ(onGrid->Left(), 9.6L);
    EXPECT_EQ(onGrid->Width(), 33);
    EXPECT_EQ(free->Top(), 20);
    EXPECT_EQ(free->Height(), 30);
    EXPECT_EQ(free->Left(), 10);
    // Halves go to the even multiple.
    onGrid->SetTop(25.5);
    EXPECT_EQ(onGrid->Top(), 34);
    onGrid->SetTop(8.5);
    EXPECT_EQ(onGrid->Top(), 0);
}

// Diff compares against a default group header and writes only what differs; DrillName stays out
// while DrillDown is off, even when it is set.
TEST_F(BandTest, GroupHeaderRecordsItsDrillNameWhenItDrillsDown) {
    auto* group = Construct<TqorGroupHeader>(page);
    TObjectPtr<TqorGroupHeader> original(Construct<TqorGroupHeader>());
    group->DrillName = "g1";
    EXPECT_FALSE(group->Diff(original.get()).contains("DrillName"));
    group->DrillDown = true;
    EXPECT_TRUE(group->Diff(original.get()).endsWith(" DrillName=\"g1\""));
    // Bands always record their top.
    EXPECT_TRUE(group->Diff(original.get()).startsWith(" t=\"0\""));
    // A quote inside the value is written as &#34; so the attribute stays well-formed.
    group->DrillName = "a\"b";
    EXPECT_TRUE(group->Diff(original.get()).endsWith(" DrillName=\"a&#34;b\""));
}

class TRecordingEngine : public TPublished<TRecordingEngine, TFakeEngine> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingEngine"); }
    using TPublished::TPublished;
    void ShowBand(TqorBand* band) override { Shown.append(band); }
    using TFakeEngine::ShowBand;
    QList<TqorBand*> Shown;
};

// ShowBandByName matches band names regardless of case; a name that belongs to a memo or to
// nothing still calls ShowBand, with null.
TEST_F(BandTest, EngineShowsABandByName) {
    auto* band = Construct<TqorMasterData>(page);
    band->SetName("Orders");
    auto* memo = Construct<TqorMemoView>(band);
    memo->SetName("Total");
    TObjectPtr<TRecordingEngine> engine(Construct<TRecordingEngine>(report.get()));
    engine->ShowBandByName("orders");
    engine->ShowBandByName("Total");
    engine->ShowBandByName("Nothing");
    EXPECT_EQ(engine->Shown, (QList<TqorBand*>{band, nullptr, nullptr}));
}

} // namespace
