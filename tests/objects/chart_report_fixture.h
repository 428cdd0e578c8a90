#pragma once
// A report with a chart object, prepared by the real engine: a sales table (Name, Country,
// Amount; an Amount may be Null), a page with a group per country, the data band, and a group
// footer holding `Chart1`. The tests bind the chart and look at the prepared instances.
//
//     AddSales({{"a", "X", 1}, {"b", "X", Null}});
//     BuildGroupedReport();
//     TqorSeriesItem* item = BandBinding(csBar);
//     ASSERT_TRUE(Prepare());
//     PreparedValues(1);         // the value list of every printed instance, in page order
#include "objects/qorChart.h"
#include "platform/ClientDataSet.h"
#include "platform/Formatting.h"
#include "platform/Variant.h"
#include "report/qorDBSet.h"

#include <QImage>
#include <QList>
#include <gtest/gtest.h>
#include <memory>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class ChartReportTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    struct TSale {
        const char* Name;
        const char* Country;
        Variant Amount;
    };
    // A table known to the report by `name` ("Sales" fills `sales` and `salesSet`).
    TqorDBDataset* AddSales(const std::vector<TSale>& rows, const QString& name = QStringLiteral("Sales"));
    // Page1 (A4, margins 10): GroupHeader1 on Sales.Country, MasterData1 on Sales, GroupFooter1
    // holding Chart1 (300 x 200).
    void BuildGroupedReport();
    // A series of `kind` on Chart1 whose binding takes the records of MasterData1: labels from
    // the name, values from the amount.
    TqorSeriesItem* BandBinding(TqorChartSeries kind);
    // Prepares the report. Preparing reads the template back afterwards (DestroyForms), so
    // `chart` and `masterData` are looked up again: the objects from before are gone.
    bool Prepare();

    // Per prepared instance of Chart1, in page order: the list of `slot` of binding `item`.
    QStringList PreparedValues(int slot, int item = 0);
    // The same for a property of the prepared chart objects.
    QStringList PreparedProperty(const QString& name);
    // The first prepared page, drawn at 96 dpi.
    QImage DrawFirstPage();

    FormatSettingsScope settings{TFormatSettings::Invariant()};
    std::unique_ptr<TComponent> module;
    std::unique_ptr<TqorReport> report;
    TClientDataSet* sales = nullptr;
    TqorDBDataset* salesSet = nullptr;
    TqorMasterData* masterData = nullptr;
    TqorChartView* chart = nullptr;
};
