// The showcase's cross-tab samples: a cross-tab over a dataset, a wide one, and one the report's
// script fills.
#include "demo/samples/VitrineCross.h"

#include "objects/qorCross.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_report.h"

namespace {

// A cross-tab on `band` with headers on the header colour, totals on the total colour and
// amounts with two decimals.
// `rows` names the rows in the corner, `columns` titles the column header.
template <typename T>
T* CrossObject(TqorBand* band, int columnLevels, const QString& rows, const QString& columns,
               const TqorCrossColours& colours) {
    auto* cross = Construct<T>(band);
    cross->CreateUniqueName();
    cross->SetBounds(0, 0, 200, 60);
    cross->SetColumnLevels(columnLevels);
    cross->CornerMemos(1)->SetText(columns);
    cross->CornerMemos(3)->SetText(rows);
    auto dress = [cross, &colours](TqorCrossMemoKind kind, TAlphaColor fill) {
        for (TqorCustomMemoView* memo : cross->MemoList(kind)) {
            memo->SetColor(fill);
            memo->Font()->SetColor(colours.Ink);
            memo->Font()->SetStyle({fsBold});
        }
    };
    dress(TqorCrossMemoKind::Column, colours.Header);
    dress(TqorCrossMemoKind::Row, colours.Header);
    dress(TqorCrossMemoKind::ColumnTotal, colours.Total);
    dress(TqorCrossMemoKind::RowTotal, colours.Total);
    dress(TqorCrossMemoKind::Corner, colours.Header);
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell)) {
        memo->DisplayFormat()->SetKind(fkNumeric);
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
    }
    return cross;
}

} // namespace

void qorVitrineSalesCross(TqorBand* band, bool quarters, const TqorCrossColours& colours) {
    auto* cross = CrossObject<TqorDBCrossView>(
        band, quarters ? 2 : 1, QStringLiteral("Seller"),
        quarters ? QStringLiteral("Year and quarter") : QStringLiteral("Year"), colours);
    cross->SetDataSetName(QStringLiteral("Cross"));
    cross->RowFields()->SetText(QStringLiteral("Name"));
    cross->ColumnFields()->SetText(quarters ? QStringLiteral("Year\r\nQuarter") : QStringLiteral("Year"));
    cross->CellFields()->SetText(QStringLiteral("Amount"));
    // A year's quarters close with the year's total.
    if (quarters) cross->ColumnTotalMemos(1)->SetText(QStringLiteral("Total [VALUE]"));
}

void qorVitrineScriptCross(TqorBand* band, const TqorCrossColours& colours) {
    auto* cross =
        CrossObject<TqorCrossView>(band, 1, QStringLiteral("City"), QStringLiteral("Month"), colours);
    cross->SetName(QStringLiteral("Sunshine"));
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell))
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0"));
    cross->OnBeforePrint = QStringLiteral("SunshineBeforePrint");
    struct TCity {
        const char* Name;
        int Hours[6];
    };
    static const TCity cities[] = {{"Lisbon", {142, 156, 215, 260, 290, 330}},
                                   {"Oslo", {40, 76, 126, 178, 246, 250}},
                                   {"Vienna", {64, 89, 141, 196, 237, 241}},
                                   {"Rome", {121, 133, 167, 201, 264, 285}}};
    static const char* const months[] = {"1 Jan", "2 Feb", "3 Mar", "4 Apr", "5 May", "6 Jun"};
    // Values added before the cross-tab's before-print event are dropped when it begins its
    // matrix; the event adds them afresh at every printing.
    QString script = QStringLiteral("procedure SunshineBeforePrint(Sender: TqorComponent);\nbegin\n");
    for (const TCity& city : cities)
        for (int m = 0; m < 6; ++m)
            script += QStringLiteral("  Sunshine.AddValue(['%1'], ['%2'], [%3]);\n")
                          .arg(QString::fromLatin1(city.Name), QString::fromLatin1(months[m]))
                          .arg(city.Hours[m]);
    script += QStringLiteral("end;\n\nbegin\nend.");
    ObjectAs<TqorReport>(band->Report())->ScriptText()->SetText(script);
}
