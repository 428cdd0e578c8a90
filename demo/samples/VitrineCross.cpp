// The showcase's cross-tab samples: a cross-tab over a dataset and a wide one.
#include "demo/samples/VitrineCross.h"

#include "objects/qorCross.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_report.h"

namespace {

// A cross-tab on `band` with headers on the header colour, totals on the total colour and
// amounts with two decimals.
template <typename T>
T* CrossObject(TqorBand* band, int columnLevels, const TqorCrossColours& colours) {
    auto* cross = Construct<T>(band);
    cross->CreateUniqueName();
    cross->SetBounds(0, 0, 200, 60);
    cross->SetColumnLevels(columnLevels);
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
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell)) {
        memo->DisplayFormat()->SetKind(fkNumeric);
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
    }
    return cross;
}

} // namespace

void qorVitrineSalesCross(TqorBand* band, bool quarters, const TqorCrossColours& colours) {
    auto* cross = CrossObject<TqorDBCrossView>(band, quarters ? 2 : 1, colours);
    cross->SetDataSetName(QStringLiteral("Cross"));
    cross->RowFields()->SetText(QStringLiteral("Name"));
    cross->ColumnFields()->SetText(quarters ? QStringLiteral("Year\r\nQuarter") : QStringLiteral("Year"));
    cross->CellFields()->SetText(QStringLiteral("Amount"));
    // A year's quarters close with the year's total.
    if (quarters) cross->ColumnTotalMemos(1)->SetText(QStringLiteral("Total [VALUE]"));
}
