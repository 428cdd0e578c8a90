// The cross-tab's script events and their host twins: the layout's widths and heights, and
// every produced header and cell memo before it prints.
#include "objects/qorCross.h"

#include "report/qorClass_report.h"

#include <cmath>

namespace {

// The routine runs only while the report's engine runs; its var parameters come back in
// `params`.
void RunScriptEvent(TqorCustomCrossView& cross, const QString& name, Variant& params) {
    if (auto* report = ObjectAs<TqorReport>(cross.Report())) report->DoParamEvent(name, params);
}

// A size a routine handed back. Negative sizes would fold rows and columns over their
// neighbours, so they count as 0; something that is no number keeps the size proposed.
void TakeSize(const Variant& answer, long double& size) {
    const long double value = answer.AsDouble();
    if (std::isnan(value)) return;
    size = value < 0 ? 0 : value;
}

// A var parameter of a calc event: what the routine left in element 2 of `params`.
void CalcEvent(TqorCustomCrossView& cross, const QString& name, int index, const Variant& keys,
               long double& size) {
    if (name.isEmpty()) return;
    Variant params = VarArrayOf({Variant(index), keys, Variant(static_cast<double>(size))});
    RunScriptEvent(cross, name, params);
    TakeSize(VarArrayGet(params, {2}), size);
}

void HeaderEvent(TqorCustomCrossView& cross, const QString& name, const TqorOnPrintHeaderEvent& hostEvent,
                 TqorCustomMemoView* memo, const TqorCrossHeader* header) {
    const Variant indexes = header->GetIndexes();
    const Variant values = header->GetValues();
    if (!name.isEmpty()) {
        Variant params = VarArrayOf({Variant(HandleOf(memo)), indexes, values, header->Value()});
        RunScriptEvent(cross, name, params);
    }
    if (hostEvent.Assigned()) hostEvent(memo, indexes, values, header->Value());
}

} // namespace

void TqorCustomCrossView::DoCalcWidth(int column, long double& width) {
    const Variant keys = GetColumnIndexes(column);
    CalcEvent(*this, OnCalcWidth, column, keys, width);
    if (OnBeforeCalcWidth.Assigned()) OnBeforeCalcWidth(column, keys, width);
}

void TqorCustomCrossView::DoCalcHeight(int row, long double& height) {
    const Variant keys = GetRowIndexes(row);
    CalcEvent(*this, OnCalcHeight, row, keys, height);
    if (OnBeforeCalcHeight.Assigned()) OnBeforeCalcHeight(row, keys, height);
}

void TqorCustomCrossView::DoOnCell(TqorCustomMemoView* memo, int rowIndex, int columnIndex, int cellIndex,
                                   const Variant& value) {
    const Variant rowKeys = GetRowIndexes(rowIndex);
    const Variant columnKeys = GetColumnIndexes(columnIndex);
    if (!OnPrintCell.isEmpty()) {
        Variant params = VarArrayOf({Variant(HandleOf(memo)), Variant(rowIndex), Variant(columnIndex),
                                     Variant(cellIndex), rowKeys, columnKeys, value});
        RunScriptEvent(*this, OnPrintCell, params);
    }
    if (OnBeforePrintCell.Assigned())
        OnBeforePrintCell(memo, rowIndex, columnIndex, cellIndex, rowKeys, columnKeys, value);
}

void TqorCustomCrossView::DoOnColumnHeader(TqorCustomMemoView* memo, const TqorCrossHeader* header) {
    HeaderEvent(*this, OnPrintColumnHeader, OnBeforePrintColumnHeader, memo, header);
}

void TqorCustomCrossView::DoOnRowHeader(TqorCustomMemoView* memo, const TqorCrossHeader* header) {
    HeaderEvent(*this, OnPrintRowHeader, OnBeforePrintRowHeader, memo, header);
}

void TqorCustomCrossView::DoMemoBeforePrint(TqorCustomMemoView* memo, const Variant& value) {
    auto* report = ObjectAs<TqorReport>(Report());
    if (!report) return;
    report->SetLocalValue(value);
    report->CurObject = memo->Name();
    report->DoBeforePrint(memo);
    for (TqorComponent* object : memo->Objects()) {
        report->CurObject = object->Name();
        if (auto* c = ObjectAs<TqorReportComponent>(object)) report->DoBeforePrint(c);
    }
}
