// The run: passes, pages and page instances, and the layout errors that stop it.
#include "engine_support.h"

#include "report/qorClass_page_dialog.h"

namespace {

using EngineRunTest = EngineTest;

// The list layout is run on 25 rows with two passes and compared with its stored golden pages. Two
// passes let the page footer print the final page count, as the two-pass test below shows with
// 'Page 2 of 3'.
TEST_F(EngineRunTest, ListBreaksPagesBetweenHeaderAndFooter) {
    AddTable(QStringLiteral("Customers"), 25);
    Load(QStringLiteral("list.qo3"));
    report->EngineOptions()->SetDoublePass(true);
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ExpectGolden(QStringLiteral("list.pages"));
}

} // namespace

namespace {

// A band of `cls` at `top`, 10 pixels high; data bands read `Customers`.
QString Band(const char* cls, const char* name, int top) {
    // Only classes whose name contains "Data" (master, detail and subdetail) get a DataSetName of
    // Customers. Headers, footers and group footers get none, so %4 is empty and the tag closes
    // right after Height. Example: Band("TqorFooter", "Footer1", 0) gives `<TqorFooter
    // Name="Footer1" Left="0" Top="0" Width="300" Height="10"/>`.
    const QString data =
        QString::fromLatin1(cls).contains(u"Data") ? QStringLiteral(" DataSetName=\"Customers\"") : QString();
    return QStringLiteral("<%1 Name=\"%2\" Left=\"0\" Top=\"%3\" Width=\"300\" Height=\"10\"%4/>")
        .arg(QLatin1String(cls), QLatin1String(name))
        .arg(top)
        .arg(data);
}

// A group header with the constant condition 1, 10 pixels high at `top`. The tests below use it
// only to check whether the engine finds the data band the header needs.
QString Group(const char* name, int top) {
    return QStringLiteral("<TqorGroupHeader Name=\"%1\" Left=\"0\" Top=\"%2\" Width=\"300\" Height=\"10\" "
                          "Condition=\"1\"/>")
        .arg(QLatin1String(name))
        .arg(top);
}

// Each case is a layout the engine must refuse: Prepare returns false, Errors holds exactly the
// listed text and no page is stored. The cases are a footer with nothing to attach to, a group
// header with no data band, a group footer with no group header, a detail band placed above its
// master, and a subdetail band with no detail band between it and the master.
TEST_F(EngineRunTest, LayoutErrorsStopTheRunWithTheirTexts) {
    struct Case {
        QString bands;
        QStringList errors;
    };
    const Case cases[] = {
        {Band("TqorFooter", "Footer1", 0), {"Unconnected header/footer Footer1"}},
        {Band("TqorMasterData", "MasterData1", 0) + Group("GroupHeader1", 20),
         {"No data band for the group GroupHeader1"}},
        {Band("TqorMasterData", "MasterData1", 0) + Band("TqorGroupFooter", "GroupFooter1", 20),
         {"No group header for GroupFooter1"}},
        {Band("TqorDetailData", "DetailData1", 0) + Band("TqorMasterData", "MasterData1", 20),
         {"Incorrect band position: DetailData1"}},
        {Band("TqorMasterData", "MasterData1", 0) + Band("TqorSubdetailData", "SubdetailData1", 20),
         {"Incorrect band position: SubdetailData1"}},
    };
    // The table is added once, before the loop; each case then clears the report and loads only
    // its own bands.
    AddTable(QStringLiteral("Customers"), 3);
    for (const Case& c : cases) {
        // Any failure prints the case's band markup, which tells which of the five layouts it came
        // from.
        SCOPED_TRACE(c.bands.toStdString());
        report->Clear();
        LoadBands(c.bands);
        EXPECT_FALSE(Prepare());
        EXPECT_EQ(Errors(), c.errors);
        EXPECT_EQ(Store()->Count(), 0);
    }
}

// A dataset may feed either the page or a band, and either the report or a band, but not both at
// once. The first half names Customers on the page and on MasterData1. The second half sets it on
// the report through SetDataSet. Each is refused with its own message.
TEST_F(EngineRunTest, DatasetUsedTwiceIsRefused) {
    AddTable(QStringLiteral("Customers"), 3);
    LoadBands(Band("TqorMasterData", "MasterData1", 0), QStringLiteral("DataSetName=\"Customers\""));
    EXPECT_FALSE(Prepare());
    EXPECT_EQ(Errors(), QStringList{"Cannot use the same dataset for Page.DataSet and Band.DataSet"});
    report->Clear();
    LoadBands(Band("TqorMasterData", "MasterData1", 0));
    report->SetDataSet(report->GetDataset(QStringLiteral("Customers")));
    EXPECT_FALSE(Prepare());
    EXPECT_EQ(Errors(), QStringList{"Cannot use the same dataset for Report.DataSet and Band.DataSet"});
}

TEST_F(EngineRunTest, BandsAtOnePlaceAndEmptyPages) {
    AddTable(QStringLiteral("Customers"), 3);
    // Of two masters at the same top only the first takes part, without a message.
    LoadBands(Band("TqorMasterData", "MasterData1", 0) + Band("TqorMasterData", "MasterData2", 0));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    EXPECT_EQ(Store()->Count(), 1);
    const QString dump = Dump();
    // Three records give three MasterData1 rows on the single page.
    EXPECT_EQ(dump.count(QStringLiteral("MasterData1")), 3);
    EXPECT_EQ(dump.count(QStringLiteral("MasterData2")), 0);

    // Negative and large positions order as numbers: the header above, the footer below.
    report->Clear();
    // The bands are listed footer first, with tops of 1000, -5 and -20, yet they come out ordered
    // by Top. The header is at 0, the three 10-pixel rows are at 10, 20 and 30, and the footer is
    // at 40.
    LoadBands(Band("TqorFooter", "Footer1", 1000) + Band("TqorMasterData", "MasterData1", -5) +
              Band("TqorHeader", "Header1", -20));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    EXPECT_EQ(Dump().toStdString(),
              "page 1 (378 x 378)\n  Header1 0 0 302.36 10\n  MasterData1 0 10 302.36 10\n"
              "  MasterData1 0 20 302.36 10\n  MasterData1 0 30 302.36 10\n  Footer1 0 40 302.36 10\n");

    // Without a dataset a page is shown PageCount times.
    for (const int pageCount : {1, 3}) {
        report->Clear();
        // No bands and no dataset: the page is printed PageCount times, so 1 and then 3 pages are
        // stored.
        LoadBands(QString(), QStringLiteral("PageCount=\"%1\"").arg(pageCount));
        ASSERT_TRUE(Prepare());
        EXPECT_EQ(Store()->Count(), pageCount);
    }
    // Without PrintIfEmpty a page whose data bands show nothing is left out.
    report->Clear();
    LoadBands(QString());
    // The same empty page with PrintIfEmpty turned off stores no page at all.
    report->EngineOptions()->SetPrintIfEmpty(false);
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Store()->Count(), 0);
}

TEST_F(EngineRunTest, PageDatasetMakesOneInstancePerRecord) {
    AddTable(QStringLiteral("Customers"), 3);
    // The entities in the XML attribute decode to an expression over the Customers "Name" field.
    // With the page bound to Customers, there is one page per record: three pages, and the last
    // one shows the third record's N3.
    LoadBands(QStringLiteral("<TqorMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"100\" Height=\"20\" "
                             "Text=\"[&lt;Customers.&#34;Name&#34;&gt;]\"/>"),
              QStringLiteral("DataSetName=\"Customers\""));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ASSERT_EQ(Store()->Count(), 3);
    EXPECT_TRUE(Dump().contains(QStringLiteral("Memo1 0 0 100 20 'N3'"))) << Dump().toStdString();
}

TEST_F(EngineRunTest, PagesPastTheLimitEndTheRunWithAnError) {
    // A page count past the limit stops before the first page; a dataset of page instances
    // stops at the limit.
    AddTable(QStringLiteral("Customers"), 3);
    // With the limit lowered to 2, PageCount 3 is refused before anything is built (0 pages). A
    // page dataset of 3 records is cut off after 2 pages. In both cases the engine no longer
    // reports itself as running.
    Engine()->MaxPages = 2;
    const std::pair<const char*, int> cases[] = {{"PageCount=\"3\"", 0}, {"DataSetName=\"Customers\"", 2}};
    for (const auto& [attributes, pages] : cases) {
        report->Clear();
        LoadBands(QString(), QString::fromLatin1(attributes));
        EXPECT_FALSE(Prepare()) << attributes;
        EXPECT_EQ(Errors(), QStringList{"The report asks for more than 2 pages"});
        EXPECT_EQ(Store()->Count(), pages);
        EXPECT_FALSE(Engine()->Running);
    }
    // The default limit is restored, and a PageCount of 100000000 is refused against it, as the
    // message with 1000000 pages shows.
    Engine()->MaxPages = TqorEngine::DefaultMaxPages;
    report->Clear();
    LoadBands(QString(), QStringLiteral("PageCount=\"100000000\""));
    EXPECT_FALSE(Prepare());
    EXPECT_EQ(Errors(), QStringList{"The report asks for more than 1000000 pages"});
}

} // namespace

namespace {

TEST_F(EngineRunTest, StopKeepsThePagesBuiltSoFar) {
    AddTable(QStringLiteral("Customers"), 100);
    Load(QStringLiteral("list.qo3"));
    int rows = 0;
    // The hook counts MasterData1 prints and sets Terminated on the 30th. The run then stops: the
    // 3 pages built so far remain, and record 31 never appears.
    report->OnBeforePrint = [&](TqorReportComponent* c) {
        if (c->Name() == u"MasterData1" && ++rows == 30) report->SetTerminated(true);
    };
    Prepare();
    EXPECT_EQ(Store()->Count(), 3);
    EXPECT_FALSE(Dump().contains(QStringLiteral("'31 N31'")));
    EXPECT_FALSE(Engine()->Running);
}

TEST_F(EngineRunTest, TwoPassesKnowTheTotalAndKeepOnlyTheFinalPages) {
    AddTable(QStringLiteral("Customers"), 25);
    Load(QStringLiteral("list.qo3"));
    report->EngineOptions()->SetDoublePass(true);
    std::vector<std::pair<bool, int>> seen;
    // Each print of PageFooter1 records the pass flag and the known total. The first three entries
    // come from the first pass, where TotalPages is still 0. The last three come from the final
    // pass, which knows 3. Only the final pass's 3 pages stay in the store.
    report->OnBeforePrint = [&](TqorReportComponent* c) {
        if (c->Name() == u"PageFooter1") seen.emplace_back(Engine()->FinalPass, Engine()->TotalPages);
    };
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Store()->Count(), 3);
    const std::vector<std::pair<bool, int>> expected{{false, 0}, {false, 0}, {false, 0},
                                                     {true, 3},  {true, 3},  {true, 3}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(Dump().contains(QStringLiteral("'Page 2 of 3'"))) << Dump().toStdString();
}

TEST_F(EngineRunTest, StartNewPageEndlessHeightAndPreviousPage) {
    AddTable(QStringLiteral("Customers"), 3);
    const QString rows = QStringLiteral(
        "<TqorMasterData Name=\"MasterData1\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"20\" "
        "DataSetName=\"Customers\" StartNewPage=\"True\"/>");
    // Every row but the first starts a page.
    LoadBands(rows);
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Store()->Count(), 3);

    // An endless page grows with its content: 300 rows of 20 pixels, margins of 10 mm.
    TearDown();
    SetUp();
    AddTable(QStringLiteral("Customers"), 300);
    LoadBands(QStringLiteral("<TqorMasterData Name=\"MasterData1\" Left=\"0\" Top=\"0\" Width=\"300\" "
                             "Height=\"20\" DataSetName=\"Customers\"/>"),
              QStringLiteral("EndlessHeight=\"True\""));
    ASSERT_TRUE(Prepare());
    ASSERT_EQ(Store()->Count(), 1);
    // 300 rows of 20 pixels take 6000 pixels. The top and bottom margins of 10 mm, about 37.8
    // pixels each at 96 pixels per inch, bring the single endless page to 6076.
    EXPECT_EQ(Store()->GetPageSize(0).Y, 6076);

    // A second report page printed on the previous page continues below the first's rows.
    TearDown();
    SetUp();
    AddTable(QStringLiteral("Customers"), 3);
    LoadBands(QStringLiteral("<TqorMasterData Name=\"MasterData1\" Left=\"0\" Top=\"0\" Width=\"300\" "
                             "Height=\"20\" DataSetName=\"Customers\"/>"));
    // A second report page set to print on the previous page. Its 30-pixel title goes below the
    // three rows at 0, 20 and 40, starting at 60 on the same stored page.
    auto* second = Construct<TqorReportPage>(report.get());
    second->SetName(QStringLiteral("Page2"));
    second->PrintOnPreviousPage = true;
    auto* title = Construct<TqorReportTitle>(second);
    title->SetName(QStringLiteral("Title2"));
    title->SetHeight(30);
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ASSERT_EQ(Store()->Count(), 1);
    EXPECT_TRUE(Dump().endsWith(QStringLiteral("  MasterData1 0 40 302.36 20\n  Title2 0 60 302.36 30\n")))
        << Dump().toStdString();
}

} // namespace

namespace {

TEST_F(EngineRunTest, DialogPagesOnly) {
    // Only dialog pages: the run goes through and the store stays empty.
    auto* dialog = Construct<TqorDialogPage>(report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    EXPECT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    EXPECT_EQ(Store()->Count(), 0);

    // A dialog closed with Cancel stops the run before any page.
    LoadBands(QString(), QStringLiteral("PageCount=\"2\""));
    // The dialog's modal result is preset to Cancel, so Prepare fails before either of the two
    // pages is built.
    dialog = Construct<TqorDialogPage>(report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    dialog->SetModalResult(mrCancel);
    EXPECT_FALSE(Prepare());
    EXPECT_EQ(Store()->Count(), 0);
}

} // namespace

namespace {

// Preparing again clears the store first, so the dump is unchanged. The groups layout with 12
// customers fits on one page, as its outline shows page 0 for all four groups.
// PrepareReport(false) keeps that page and appends a second.
TEST_F(EngineRunTest, PreparingAgainGivesTheSamePages) {
    AddTable(QStringLiteral("Customers"), 12);
    Load(QStringLiteral("groups.qo3"));
    ASSERT_TRUE(Prepare());
    const QString first = Dump();
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Dump().toStdString(), first.toStdString());
    // Without clearing, the second run's pages follow the first's.
    ASSERT_TRUE(report->PrepareReport(false));
    EXPECT_EQ(Store()->Count(), 2);
}

} // namespace
