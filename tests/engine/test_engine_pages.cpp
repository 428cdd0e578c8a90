// Pages and columns: page header and footer rules, the summary, repeated headers, page
// columns, blocks kept together and vertical bands across horizontal pages.
#include "engine_support.h"

namespace {

using EnginePagesTest = EngineTest;

TEST_F(EnginePagesTest, GoldenPages) {
    struct Case {
        const char* fixture;
        int customers;
    };
    const Case cases[] = {
        {"pagerules", 18},
        {"pagecolumns", 30},
        {"keep", 16},
        {"vertical", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TearDown();
        SetUp();
        AddTable(QStringLiteral("Customers"), c.customers);
        Load(QLatin1String(c.fixture) + QStringLiteral(".qo3"));
        ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
        ExpectGolden(QLatin1String(c.fixture) + QStringLiteral(".pages"));
    }
}

} // namespace

namespace {

TEST_F(EnginePagesTest, KeptGroupMovesWithItsOutlineEntries) {
    AddTable(QStringLiteral("Customers"), 16);
    Load(QStringLiteral("keep.qo3"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    EXPECT_EQ(DumpOutline().toStdString(), "Austria 0 20\nBelgium 0 140\nChile 1 20\nDenmark 1 140\n");

    // A kept group taller than a page moves to a fresh page once and then breaks like any
    // other: each of the four groups of 16 rows fills a page and runs over onto the next.
    TearDown();
    SetUp();
    AddTable(QStringLiteral("Customers"), 64);
    Load(QStringLiteral("keep.qo3"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    const QString dump = Dump();
    EXPECT_EQ(Store()->Count(), 8);
    EXPECT_EQ(dump.count(QStringLiteral("GroupHeader1 0 20 302.36 20")), 4) << dump.toStdString();
    EXPECT_EQ(dump.count(QStringLiteral("GroupFooter1 0 80 302.36 20")), 4);
}

} // namespace
