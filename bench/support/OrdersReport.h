#pragma once
// The grouped order list of the printing benchmark, and of the test that keeps its printed
// output as it was: orders of 100 customers, a page header with "Page N of M" (two passes), a
// group header per customer, six fields per 4 mm row in 8 pt, a group footer with the
// customer's total and a grand total, on A4.
//
//     ordersreport::TOrders orders(1000);                  // the data, as dataset "Orders"
//     ordersreport::WriteTemplate(fileName, orders.Adapter); // the template file
//
// The report layer and the engine must be initialised first.
#include "platform/ClientDataSet.h"
#include "report/qorClass.h"
#include "report/qorClass_report.h"
#include "report/qorDBSet.h"

namespace ordersreport {

// `rows` orders (OrderNo, Customer, Date, Product, Qty, Amount) of 100 customers, in customer
// order.
struct TOrders {
    TComponent Module{nullptr};
    TqorDBDataset* Adapter = nullptr;

    explicit TOrders(int rows) {
        auto* table = Construct<TClientDataSet>(&Module);
        table->FieldDefs()->Add("OrderNo", ftInteger);
        table->FieldDefs()->Add("Customer", ftString, 30);
        table->FieldDefs()->Add("Date", ftString, 10);
        table->FieldDefs()->Add("Product", ftString, 30);
        table->FieldDefs()->Add("Qty", ftInteger);
        table->FieldDefs()->Add("Amount", ftFloat);
        table->CreateDataSet();
        static const char* const products[] = {"Paper A4",     "Toner black",  "Stapler",  "Folder blue",
                                               "Pencils (12)", "Envelopes C5", "Desk lamp"};
        for (int i = 0; i < rows; ++i) {
            const int customer = int(int64_t(i) * 100 / rows) + 1;
            table->AppendRecord({10000 + i, QStringLiteral("Customer %1 Ltd.").arg(customer),
                                 QStringLiteral("2024-%1-%2")
                                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                 QString::fromLatin1(products[i % 7]), i % 9 + 1, (i % 997) * 1.25});
        }
        Adapter = Construct<TqorDBDataset>(&Module);
        Adapter->SetName(QStringLiteral("Orders"));
        Adapter->SetDataSet(table);
    }
};

namespace detail {

constexpr long double mm = 3.77953L;

inline TqorMemoView* AddText(TqorBand* band, long double left, long double width, const QString& text,
                             int size = 8, TqorHAlign align = haLeft) {
    auto* memo = Construct<TqorMemoView>(band);
    memo->CreateUniqueName();
    memo->SetBounds(left * mm, 0, width * mm, band->Height());
    memo->SetText(text);
    memo->Font()->SetSize(size);
    memo->SetHAlign(align);
    return memo;
}

template <typename T>
T* AddBand(TqorReportPage* page, long double top, long double height) {
    auto* band = Construct<T>(page);
    band->CreateUniqueName();
    band->SetBounds(0, top * mm, 190 * mm, height * mm);
    return band;
}

} // namespace detail

// The template over `orders`, written to `fileName`.
inline void WriteTemplate(const QString& fileName, TqorDBDataset* orders) {
    using namespace detail;
    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    report->EngineOptions()->SetDoublePass(true);
    report->DataSets()->Add(orders);
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    page->SetDefaults();
    auto* header = AddBand<TqorPageHeader>(page, 0, 10);
    AddText(header, 0, 120, QStringLiteral("Orders by customer"), 12);
    AddText(header, 130, 60, QStringLiteral("Page [Page#] of [TotalPages]"), 8, haRight);
    auto* group = AddBand<TqorGroupHeader>(page, 15, 6);
    group->Condition = QStringLiteral("<Orders.\"Customer\">");
    AddText(group, 0, 120, QStringLiteral("[<Orders.\"Customer\">]"), 9)->Font()->SetStyle({fsBold});
    auto* rows = AddBand<TqorMasterData>(page, 25, 4);
    rows->SetDataSet(orders);
    AddText(rows, 0, 20, QStringLiteral("[<Orders.\"OrderNo\">]"));
    AddText(rows, 22, 50, QStringLiteral("[<Orders.\"Customer\">]"));
    AddText(rows, 74, 22, QStringLiteral("[<Orders.\"Date\">]"));
    AddText(rows, 98, 45, QStringLiteral("[<Orders.\"Product\">]"));
    AddText(rows, 145, 15, QStringLiteral("[<Orders.\"Qty\">]"), 8, haRight);
    AddText(rows, 162, 28, QStringLiteral("[<Orders.\"Amount\">]"), 8, haRight);
    auto* footer = AddBand<TqorGroupFooter>(page, 35, 6);
    AddText(footer, 100, 90, QStringLiteral("Total [SUM(<Orders.\"Amount\">)]"), 8, haRight);
    auto* summary = AddBand<TqorReportSummary>(page, 45, 8);
    AddText(summary, 100, 90, QStringLiteral("Grand total [SUM(<Orders.\"Amount\">,MasterData1)]"), 9,
            haRight);
    report->SaveToFile(fileName);
}

} // namespace ordersreport
