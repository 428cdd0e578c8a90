// Data bands and groups: master, detail and subdetail rows, row counts, groups with their
// footers and totals, the outline of groups, drill-down and columns of records.
#include "engine_support.h"

namespace {

using EngineDataTest = EngineTest;

TEST_F(EngineDataTest, MasterDetailSubdetailSkipsMastersWithoutDetails) {
    AddCustomersWithOrders(4);
    Load(QStringLiteral("masterdetail.qo3"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ExpectGolden(QStringLiteral("masterdetail.pages"));
}

TEST_F(EngineDataTest, NestedGroupsWithTotalsAndOutline) {
    AddTable(QStringLiteral("Customers"), 12);
    Load(QStringLiteral("groups.qo3"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ExpectGolden(QStringLiteral("groups.pages"));
    EXPECT_EQ(DumpOutline().toStdString(), "Austria 0 0\nBelgium 0 120\nChile 0 240\nDenmark 0 360\n");
}

} // namespace

namespace {

TEST_F(EngineDataTest, DrillDownShowsOnlyTheGroupsInTheDrillState) {
    AddTable(QStringLiteral("Customers"), 12);
    Load(QStringLiteral("groups.qo3"));
    auto* country = ObjectAs<TqorGroupHeader>(report->FindObject(QStringLiteral("CountryHeader")));
    ASSERT_TRUE(country);
    country->DrillDown = true;
    report->DrillState()->Add(QStringLiteral("CountryHeader.2"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    const QString dump = Dump();
    // Collapsed groups show their header alone; Belgium, the second group, shows everything.
    EXPECT_EQ(dump.count(QStringLiteral("CountryHeader ")), 4);
    EXPECT_EQ(dump.count(QStringLiteral("CountryFooter ")), 1);
    EXPECT_EQ(dump.count(QStringLiteral("MasterData1 ")), 3);
    EXPECT_TRUE(dump.contains(QStringLiteral("'Belgium total 150 count 3'"))) << dump.toStdString();

    // With ExpandDrillDown the list names the collapsed groups; the footer may stay.
    TearDown();
    SetUp();
    AddTable(QStringLiteral("Customers"), 12);
    Load(QStringLiteral("groups.qo3"));
    country = ObjectAs<TqorGroupHeader>(report->FindObject(QStringLiteral("CountryHeader")));
    country->DrillDown = true;
    country->ExpandDrillDown = true;
    country->ShowFooterIfDrillDown = true;
    report->DrillState()->Add(QStringLiteral("CountryHeader.1"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    const QString expanded = Dump();
    EXPECT_EQ(expanded.count(QStringLiteral("CountryFooter ")), 4);
    EXPECT_EQ(expanded.count(QStringLiteral("MasterData1 ")), 9);
    // Rows hidden by the drill state do not count unless the aggregate asks for invisible bands.
    EXPECT_TRUE(expanded.contains(QStringLiteral("'Austria total 0 count 0'"))) << expanded.toStdString();
}

} // namespace

namespace {

TEST_F(EngineDataTest, KeptMasterRowMovesWithItsDetails) {
    AddCustomersWithOrders(4);
    Load(QStringLiteral("masterdetail.qo3"));
    ObjectAs<TqorDataBand>(report->FindObject(QStringLiteral("MasterData1")))->KeepTogether = true;
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    const QString dump = Dump();
    // The second customer's block (182 pixels from 148) does not fit below the first.
    const qsizetype page2 = dump.indexOf(QStringLiteral("page 2"));
    ASSERT_GT(page2, 0) << dump.toStdString();
    EXPECT_TRUE(
        dump.mid(page2).startsWith(QStringLiteral("page 2 (378 x 378)\n  MasterData1 0 0 302.36 20\n    "
                                                  "CustomerText 0 0 200 20 '2 N2'\n")))
        << dump.toStdString();
    EXPECT_FALSE(dump.left(page2).contains(QStringLiteral("'2 N2'")));
}

} // namespace
