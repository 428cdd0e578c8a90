// The matrix of one fill: set-up, adding records, reading cells and the queries on keys.
#include "objects/qorCross_matrix.h"

#include "report/qorClass.h"

namespace {

// Lines of a text cell are separated by this CR LF pair, and JoinText pads both ends with it so
// that only whole lines match.
const QString LineBreak = QStringLiteral("\r\n");

// The first `levels` values of a record's part are all Null (missing ones count as Null).
bool AllNull(std::span<const Variant> values, int levels) {
    // The loop stops at `levels` or at the end of the span, whichever comes first, so entries past
    // the span's end count as Null. An empty span, as an axis without fields passes, is therefore
    // all Null.
    for (int i = 0; i < levels && static_cast<size_t>(i) < values.size(); ++i)
        if (!values[static_cast<size_t>(i)].IsNull()) return false;
    return true;
}

// Joins a text to the lines of a text cell; without duplicates, a text equal to a whole line
// already there is left out.
void JoinText(Variant& stored, const Variant& value, bool allowDuplicates) {
    const QString lines = stored.AsString();
    const QString text = VarToStr(value);
    // Wrapping both sides in line breaks keeps a part of a line from matching. With stored lines
    // "ab" and "cd", the text "b" is not found, because "\r\nb\r\n" is not in "\r\nab\r\ncd\r\n",
    // but "cd" is found and left out.
    if (!allowDuplicates && (LineBreak + lines + LineBreak).contains(LineBreak + text + LineBreak)) return;
    stored = lines + LineBreak + text;
}

// Minimum and maximum keep the extreme by the variant comparison. An average level adds the value
// to Value and counts it in Count, for CalcTotals to divide later. A cfNone level adds its values
// just as sum and count levels do.
void Accumulate(TqorCrossCell& cell, const Variant& value, TqorCrossFunction function) {
    switch (function) {
    case cfMin:
        if (value < cell.Value) cell.Value = value;
        break;
    case cfMax:
        if (value > cell.Value) cell.Value = value;
        break;
    case cfAvg:
        cell.Value += value;
        ++cell.Count;
        break;
    case cfNone:
    case cfSum:
    case cfCount:
        cell.Value += value;
        break;
    }
}

// A key is a total's key when any of its levels holds the "@@@" mark.
bool HasTotalMark(const TqorIndexItem* item) {
    for (const Variant& value : item->Indexes())
        if (VarToStr(value) == u"@@@") return true;
    return false;
}

} // namespace

// Levels are clamped first. An axis whose clamped count is 0 is flagged as having no fields, and
// its index still gets one key level through RowKeyLevels or ColumnKeyLevels. FSetup keeps the
// clamped counts, and AddValue reads them from there.
TqorCrossMatrix::TqorCrossMatrix(const TqorCrossMatrixSetup& setup)
    : FSetup(setup), FNoRows(qorClampCrossLevels(setup.RowLevels) == 0),
      FNoColumns(qorClampCrossLevels(setup.ColumnLevels) == 0),
      FCellLevels(qorClampCrossLevels(setup.CellLevels)) {
    FSetup.RowLevels = qorClampCrossLevels(setup.RowLevels);
    FSetup.ColumnLevels = qorClampCrossLevels(setup.ColumnLevels);
    FSetup.CellLevels = FCellLevels;
    FRows = std::make_unique<TqorCrossRows>(RowKeyLevels(), setup.RowSort, FCellLevels);
    FColumns = std::make_unique<TqorCrossColumns>(ColumnKeyLevels(), setup.ColumnSort);
    // MakeHeaders comes last because it reads the clamped FSetup and FCellLevels.
    MakeHeaders();
}

TqorCrossMatrix::~TqorCrossMatrix() = default;

// The corner takes corner memo 0's text as its value and the column header takes corner memo 1's,
// or empty text without a memo. With more than one cell level, exactly one tree gets the cell
// headers: the column header when PlainCells is set, otherwise the row header.
void TqorCrossMatrix::MakeHeaders() {
    FCorner = std::make_unique<TqorCrossCorner>(1);
    FCorner->SetMemo(qorCrossMemoAt(FSetup.CornerMemos, 0));
    FCorner->SetValue(FCorner->Memo() ? FCorner->Memo()->Text() : QString());
    FCorner->SetLevelsCount(1);

    FRowHeader = std::make_unique<TqorCrossRowHeader>(FCellLevels);
    FRowHeader->SetMemos(FSetup.RowMemos);
    FRowHeader->SetTotalMemos(FSetup.RowTotalMemos);
    FRowHeader->SetLevelsCount(RowKeyLevels());
    FRowHeader->SetHasCellHeaders(FCellLevels > 1 && !FSetup.PlainCells);
    FRowHeader->SetCorner(FCorner.get());
    FRowHeader->SetNoLevels(FNoRows);

    FColumnHeader = std::make_unique<TqorCrossColumnHeader>(FCellLevels);
    FColumnHeader->SetMemos(FSetup.ColumnMemos);
    FColumnHeader->SetTotalMemos(FSetup.ColumnTotalMemos);
    FColumnHeader->SetMemo(qorCrossMemoAt(FSetup.CornerMemos, 1));
    FColumnHeader->SetValue(FColumnHeader->Memo() ? FColumnHeader->Memo()->Text() : QString());
    FColumnHeader->SetLevelsCount(ColumnKeyLevels());
    FColumnHeader->SetHasCellHeaders(FCellLevels > 1 && FSetup.PlainCells);
    FColumnHeader->SetCorner(FCorner.get());
    FColumnHeader->SetNoLevels(FNoColumns);
}

void TqorCrossMatrix::Reopen() {
    // Reopening does nothing unless the matrix was ended since it was last reopened.
    if (!FEnded) return;
    FEnded = false;
    // Sums go back before the totals leave, while the stored cell pointers still name live cells.
    for (auto& [cell, sum] : FAverageSums)
        cell->Value = sum;
    FAverageSums.clear();
    auto isTotal = [](const TqorIndexItem& item) { return HasTotalMark(&item); };
    FRows->RemoveIf(isTotal);
    FColumns->RemoveIf(isTotal);
}

void TqorCrossMatrix::AddValue(std::span<const Variant> rows, std::span<const Variant> columns,
                               std::span<const Variant> cells, const TqorCrossFillOptions& options) {
    // Each record reopens the matrix, so one that was ended and printed can take more records.
    Reopen();
    // An axis without fields has the one key (Null).
    const std::span<const Variant> rowKey = FNoRows ? std::span<const Variant>() : rows;
    const std::span<const Variant> columnKey = FNoColumns ? std::span<const Variant>() : columns;
    if (options.SuppressNullRecords && AllNull(rowKey, FSetup.RowLevels) &&
        AllNull(columnKey, FSetup.ColumnLevels) && AllNull(cells, FCellLevels))
        return;

    // Both lookups before either insertion, so a key that cannot be compared adds nothing.
    int columnIndex = 0, rowIndex = 0;
    // Both positions are found before either insertion, because an insertion would shift the other
    // index's positions.
    const bool columnFound = FColumns->Find(columnKey, columnIndex);
    const bool rowFound = FRows->Find(rowKey, rowIndex);
    TqorCrossColumn* column =
        columnFound ? FColumns->Items(columnIndex) : FColumns->InsertItem(columnIndex, columnKey);
    TqorCrossRow* row = rowFound ? FRows->Items(rowIndex) : FRows->InsertItem(rowIndex, rowKey);

    const Variant null = Null();
    PqoCrossCell cell = row->GetCell(column->CellIndex());
    // The chain is walked one cell level at a time, and the walk stops early if the chain is
    // shorter than FCellLevels.
    for (int level = 0; level < FCellLevels && cell; ++level, cell = cell->Next) {
        const TqorCrossFunction function = options.CellFunctions[static_cast<size_t>(level)];
        const Variant& given =
            static_cast<size_t>(level) < cells.size() ? cells[static_cast<size_t>(level)] : null;
        // A count level turns each given value into 1 when it is non-Null and 0 when it is Null.
        // The 0 is not Null, so it still reaches the cell.
        const Variant counted = function == cfCount ? Variant(given.IsNull() ? 0 : 1) : Variant();
        const Variant& value = function == cfCount ? counted : given;
        if (value.IsNull()) continue;
        // The first non-Null value is stored as it is. A cell already holding text joins further
        // values as lines whatever its function; any other cell accumulates them.
        if (cell->Value.IsNull())
            cell->Value = value;
        else if (cell->Value.IsString())
            JoinText(cell->Value, value, options.AllowDuplicates);
        else
            Accumulate(*cell, value, function);
    }
}

PqoCrossCell TqorCrossMatrix::Chain(int row, int column) const {
    const int cellIndex = FColumns->Items(column)->CellIndex();
    return FRows->Items(row)->GetCell(cellIndex);
}

Variant TqorCrossMatrix::GetValue(int row, int column, int cell) {
    PqoCrossCell current = Chain(row, column);
    // Chain runs before the negative-level check, so a bad row or column raises the error even for
    // a negative level.
    if (cell < 0) return Null();
    // For level 2 the walk follows Next twice from the chain's head.
    for (int level = 0; level < cell && current; ++level)
        current = current->Next;
    return current ? current->Value : Null();
}

bool TqorCrossMatrix::IsTotalColumn(int index) const {
    return HasTotalMark(FColumns->Items(index));
}

bool TqorCrossMatrix::IsTotalRow(int index) const {
    return HasTotalMark(FRows->Items(index));
}

Variant TqorCrossMatrix::GetColumnIndexes(int column) const {
    return VarArrayOf(FColumns->Items(column)->Indexes());
}

Variant TqorCrossMatrix::GetRowIndexes(int row) const {
    return VarArrayOf(FRows->Items(row)->Indexes());
}
