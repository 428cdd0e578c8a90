#pragma once
// What the cross-tab object tests share: a report whose data band holds the cross-tab
// "Cross1", a two-by-two fill of texts, and the laid-out column widths and row heights.
#include "addin_support.h"

#include "objects/qorCross.h"
#include "report/qorClass_band.h"

#include <QString>
#include <vector>

namespace addintest {

// A page "Page1" added to `report` whose title band "ReportTitle1", 10 high, holds the
// cross-tab "Cross1".
TqorCrossView* AddCrossOnTitle(TqorReport& report);

class CrossObjectTest : public AddInTest {
protected:
    void SetUp() override;
    // Rows r1, r2 and columns c1, c2 holding the given texts (row-major), then ended.
    void Fill(const std::vector<QString>& texts);
    // Widths of the terminal column items and heights of the terminal row items.
    std::vector<long double> Widths() const;
    std::vector<long double> Heights() const;

    TqorMasterData* band = nullptr;
    TqorCrossView* cross = nullptr;
};

} // namespace addintest
