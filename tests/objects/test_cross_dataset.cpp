// The dataset cross-tab over a client dataset: field lines by name (any letter case) or as
// expressions, validity, an empty table and a stop request.
#include "addin_support.h"

#include "objects/qorCross.h"
#include "platform/ClientDataSet.h"
#include "report/qorClass_band.h"
#include "report/qorClass_page.h"
#include "report/qorDBSet.h"

#include <memory>

using namespace addintest;

namespace {

class CrossDataSetTest : public AddInTest {
protected:
    void SetUp() override {
        AddInTest::SetUp();
        module = std::make_unique<TComponent>(nullptr);
        table = Construct<TClientDataSet>(module.get());
        table->FieldDefs()->Add("Region", ftString, 20);
        table->FieldDefs()->Add("Year", ftInteger);
        table->FieldDefs()->Add("Amount", ftFloat);
        table->CreateDataSet();
        adapter = Construct<TqorDBDataset>(module.get());
        adapter->SetName(QStringLiteral("Sales"));
        adapter->SetDataSet(table);
        report->DataSets()->Add(adapter);
        auto* page = Construct<TqorReportPage>(report.get());
        cross = Construct<TqorDBCrossView>(Construct<TqorMasterData>(page));
        cross->SetName(QStringLiteral("Cross1"));
        cross->SetDataSet(adapter);
        cross->RowFields()->SetText(QStringLiteral("region\r\n"));
        cross->ColumnFields()->SetText(QStringLiteral("Year\r\n"));
        cross->CellFields()->SetText(QStringLiteral("<Sales.\"Amount\"> * 2\r\n"));
    }
    void TearDown() override {
        AddInTest::TearDown();
        module.reset();
    }
    void Append(const char* region, int year, double amount) {
        table->AppendRecord({QString::fromUtf8(region), year, amount});
    }
    // As in a run: the report's script knows its datasets, for the expression lines.
    void Fill() {
        ASSERT_TRUE(report->PrepareScript());
        cross->BeginMatrix();
        if (cross->IsCrossValid()) cross->FillMatrix();
        cross->EndMatrix();
    }

    std::unique_ptr<TComponent> module;
    TClientDataSet* table = nullptr;
    TqorDBDataset* adapter = nullptr;
    TqorDBCrossView* cross = nullptr;
};

TEST_F(CrossDataSetTest, FillsFromFieldsAndExpressionsPerRecord) {
    Append("North", 2020, 1);
    Append("South", 2020, 2);
    Append("North", 2021, 3);
    Append("North", 2020, 4);
    ASSERT_TRUE(cross->IsCrossValid());
    Fill();
    // Rows North, South, grand total; columns 2020, 2021, grand total; cells twice the sums.
    ASSERT_EQ(cross->RowCount(), 3);
    ASSERT_EQ(cross->ColCount(), 3);
    const std::vector<std::vector<double>> expected = {{10, 6, 16}, {4, 0, 4}, {14, 6, 20}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const Variant value = cross->GetValue(r, c, 0);
            if (r == 1 && c == 1)
                EXPECT_TRUE(value.IsNull());
            else
                EXPECT_EQ(value.AsDouble(), expected[size_t(r)][size_t(c)]) << r << "," << c;
        }
    EXPECT_EQ(VarArrayGet(cross->GetRowIndexes(0), {0}), Variant("North"));
    EXPECT_EQ(VarArrayGet(cross->GetColumnIndexes(1), {0}), Variant(2021));
}

TEST_F(CrossDataSetTest, ValidityEmptyTablesAndStopRequests) {
    // A table without records leaves the matrix empty: no totals either.
    Fill();
    EXPECT_EQ(cross->RowCount(), 0);
    EXPECT_EQ(cross->ColCount(), 0);

    Append("North", 2020, 1);
    // A level without its line is not valid, and is not filled.
    cross->SetRowLevels(2);
    EXPECT_FALSE(cross->IsCrossValid());
    cross->SetRowLevels(1);
    cross->SetDataSet(nullptr);
    EXPECT_FALSE(cross->IsCrossValid());

    cross->SetDataSet(adapter);
    ASSERT_TRUE(cross->IsCrossValid());
    report->SetTerminated(true);
    Fill();
    EXPECT_EQ(cross->RowCount(), 0);
    report->SetTerminated(false);
    Fill();
    EXPECT_EQ(cross->RowCount(), 2);
}

} // namespace
