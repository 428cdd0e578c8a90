/*
 * Builds cross-tab fixtures on a report: AddCrossOnTitle puts Cross1 on a new page's title band,
 * while SetUp puts it on a data band after the base set-up. Fill feeds a two-column matrix between
 * BeginMatrix and EndMatrix, after which Widths and Heights read the terminal header bounds.
 */
#include "cross_object_fixture.h"

#include "report/qorClass_page.h"

namespace addintest {

TqorCrossView* AddCrossOnTitle(TqorReport& report) {
    auto* page = Construct<TqorReportPage>(&report);
    page->SetName(QStringLiteral("Page1"));
    auto* title = Construct<TqorReportTitle>(page);
    title->SetName(QStringLiteral("ReportTitle1"));
    title->SetHeight(10);
    auto* cross = Construct<TqorCrossView>(title);
    cross->SetName(QStringLiteral("Cross1"));
    return cross;
}

void CrossObjectTest::SetUp() {
    AddInTest::SetUp();
    auto* page = Construct<TqorReportPage>(report.get());
    band = Construct<TqorMasterData>(page);
    cross = Construct<TqorCrossView>(band);
    cross->SetName(QStringLiteral("Cross1"));
}

void CrossObjectTest::Fill(const std::vector<QString>& texts) {
    // Level 0's cell function is set to cfNone before the matrix begins.
    cross->SetCellFunctions(0, cfNone);
    cross->BeginMatrix();
    // Text i goes to row i / 2 + 1 and column i % 2 + 1: i = 0, 1, 2, 3 land in r1/c1, r1/c2,
    // r2/c1, r2/c2.
    for (size_t i = 0; i < texts.size(); ++i)
        cross->AddValue(TqorVariantArray{QStringLiteral("r%1").arg(i / 2 + 1)},
                        TqorVariantArray{QStringLiteral("c%1").arg(i % 2 + 1)}, TqorVariantArray{texts[i]});
    cross->EndMatrix();
}

std::vector<long double> CrossObjectTest::Widths() const {
    std::vector<long double> out;
    for (TqorCrossHeader* item : cross->ColumnHeader()->TerminalItems())
        out.push_back(item->Bounds().Right);
    return out;
}

std::vector<long double> CrossObjectTest::Heights() const {
    std::vector<long double> out;
    for (TqorCrossHeader* item : cross->RowHeader()->TerminalItems())
        out.push_back(item->Bounds().Bottom);
    return out;
}

} // namespace addintest
