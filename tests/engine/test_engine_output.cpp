// Band output: stretching and shifting, splitting a band over pages, subreports side by side
// and printed on their parent, data bands in columns.
#include "engine_support.h"

namespace {

using EngineOutputTest = EngineTest;

TEST_F(EngineOutputTest, GoldenPages) {
    struct Case {
        const char* fixture;
        int customers;
    };
    const Case cases[] = {
        {"stretch", 0}, {"split", 0}, {"subreports", 20}, {"subreport_parent", 0}, {"datacolumns", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TearDown();
        SetUp();
        if (c.customers) AddTable(QStringLiteral("Customers"), c.customers);
        Load(QLatin1String(c.fixture) + QStringLiteral(".qo3"));
        ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
        ExpectGolden(QLatin1String(c.fixture) + QStringLiteral(".pages"));
    }
}

} // namespace
