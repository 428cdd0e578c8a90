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
