// Band output: stretching and shifting, splitting a band over pages, subreports side by side
// and printed on their parent, data bands in columns.
#include "engine_support.h"

namespace {

using EngineOutputTest = EngineTest;

TEST_F(EngineOutputTest, GoldenPages) {
    const TGoldenCase cases[] = {
        {"stretch", 0}, {"split", 0}, {"subreports", 20}, {"subreport_parent", 0}, {"datacolumns", 7},
    };
    for (const TGoldenCase& c : cases)
        ExpectGoldenRun(c);
}

} // namespace
