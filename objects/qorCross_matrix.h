#pragma once
// One fill of a cross-tab: the row and column indexes with their cells (qorCross_index.h), the
// three header trees (qorCross_header.h), and the filling and totalling between them.
//
// The cross-tab object makes a matrix when a fill begins, from its levels, sort orders and
// template memos (`TqorCrossMatrixSetup`), hands it every record, and ends the fill:
//
//     TqorCrossMatrix matrix(setup);
//     for (each record)
//         matrix.AddValue(rowValues, columnValues, cellValues, options);
//     matrix.CreateHeaders(); // header trees; subtotal and grand-total rows and columns
//     matrix.CalcTotals(options.CellFunctions);
//     Variant v = matrix.GetValue(row, column, cellLevel);
//
// Cell functions: a sum level adds its values, a count level counts the non-Null ones, minimum
// and maximum keep the smallest or largest, an average level adds them and divides by their
// number when totalled (totals are weighted by values, not by cells). A level that receives
// texts collects the distinct ones (all of them with AllowDuplicates), one per line.
//
// A total row or column carries the text "@@@" in its key from the level it totals down; the
// header trees show the caption of the level's total memo, "[VALUE]" in it replaced by the
// group's value. A total appears only while its memo is visible.
#include "objects/qorCross_header.h"
#include "objects/qorCross_index.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

// What a fill is made from, taken when it begins.
struct TqorCrossMatrixSetup {
    // 0 on an axis means no fields there: its one key level then always holds Null.
    int RowLevels = 1;
    int ColumnLevels = 1;
    int CellLevels = 1;
    TqorSortArray RowSort = qorSortArray(soAscending);
    TqorSortArray ColumnSort = qorSortArray(soAscending);
    // With several cell levels: True puts the cell headers under the columns, False beside
    // the rows.
    bool PlainCells = false;
    // One memo per level (at least one each); total memo 0 is the grand total's.
    TqorCrossMemoList RowMemos;
    TqorCrossMemoList RowTotalMemos;
    TqorCrossMemoList ColumnMemos;
    TqorCrossMemoList ColumnTotalMemos;
    // 0: the corner's title, 1: the column header's title, 2: the caption over the cell
    // headers beside the rows, 3 + i: the caption over row level i.
    TqorCrossMemoList CornerMemos;
};

// What each record is aggregated by; the cross-tab may change it while it fills.
struct TqorCrossFillOptions {
    TqorFunctionArray CellFunctions = qorFunctionArray(cfSum);
    // False: a text already stored whole in a cell's lines is not added again.
    bool AllowDuplicates = true;
    // True: a record whose row, column and cell values are all Null adds nothing.
    bool SuppressNullRecords = true;
};

class TqorCrossMatrix {
public:
    // Empty indexes and header trees; EListError when a memo list lacks an entry used here.
    explicit TqorCrossMatrix(const TqorCrossMatrixSetup& setup);
    ~TqorCrossMatrix();
    TqorCrossMatrix(const TqorCrossMatrix&) = delete;
    TqorCrossMatrix& operator=(const TqorCrossMatrix&) = delete;

    // ---- filling
    // One value per row, column and cell level; missing values count as Null, extra ones are
    // ignored. A key or value the variant rules cannot compare or add raises the variant error
    // and adds nothing new to the indexes.
    void AddValue(std::span<const Variant> rows, std::span<const Variant> columns,
                  std::span<const Variant> cells, const TqorCrossFillOptions& options);
    // Cell level `cell` of the crossing at positions `row` and `column` (EListError outside
    // the indexes); Null beyond the chain.
    Variant GetValue(int row, int column, int cell);
    // Builds the header trees from the keys and inserts the total rows and columns. A matrix
    // ended before (and maybe filled further since) drops the totals of that end first, so
    // it can be ended again as often as it is printed.
    void CreateHeaders();
    // Fills every total cell and turns average cells into averages. Once per fill, after
    // CreateHeaders.
    void CalcTotals(std::span<const TqorCrossFunction> functions);

    // ---- queries
    int ColCount() const { return FColumns->Count(); }
    int RowCount() const { return FRows->Count(); }
    bool IsGrandTotalColumn(int index) const { return index == ColCount() - 1; }
    bool IsGrandTotalRow(int index) const { return index == RowCount() - 1; }
    // Any level of the key holds the total mark (EListError outside the index).
    bool IsTotalColumn(int index) const;
    bool IsTotalRow(int index) const;
    // A copy of the key as a variant array.
    Variant GetColumnIndexes(int column) const;
    Variant GetRowIndexes(int row) const;
    long double ColumnHeaderHeight() { return FColumnHeader->Height(); }
    long double RowHeaderWidth() { return FNoRows ? 0 : FRowHeader->Width(); }

    // ---- parts
    TqorCrossRows* Rows() const { return FRows.get(); }
    TqorCrossColumns* Columns() const { return FColumns.get(); }
    TqorCrossColumnHeader* ColumnHeader() const { return FColumnHeader.get(); }
    TqorCrossRowHeader* RowHeader() const { return FRowHeader.get(); }
    TqorCrossCorner* Corner() const { return FCorner.get(); }
    bool NoRows() const { return FNoRows; }
    bool NoColumns() const { return FNoColumns; }
    int CellLevels() const { return FCellLevels; }

private:
    int RowKeyLevels() const { return FNoRows ? 1 : FSetup.RowLevels; }
    int ColumnKeyLevels() const { return FNoColumns ? 1 : FSetup.ColumnLevels; }
    // Empty header trees from the set-up.
    void MakeHeaders();
    // Back to the filled state after an end: the averaged cells get their sums back and the
    // total rows and columns leave the indexes. The header trees stay until the next
    // CreateHeaders, which may be printing from them meanwhile.
    void Reopen();
    void CreateHeader(TqorCrossHeader* header, TqorIndexCollection* source, bool showGrandTotal);
    void CalcTotal(TqorCrossHeader* header, std::span<const TqorCrossFunction> functions, bool final);
    // The chain at a crossing given by positions, made when missing.
    PqoCrossCell Chain(int row, int column) const;

    TqorCrossMatrixSetup FSetup;
    bool FNoRows;
    bool FNoColumns;
    int FCellLevels;
    std::unique_ptr<TqorCrossRows> FRows;
    std::unique_ptr<TqorCrossColumns> FColumns;
    std::unique_ptr<TqorCrossCorner> FCorner;
    std::unique_ptr<TqorCrossRowHeader> FRowHeader;
    std::unique_ptr<TqorCrossColumnHeader> FColumnHeader;
    // Set by CreateHeaders; AddValue and the next CreateHeaders reopen the matrix first.
    bool FEnded = false;
    // The header trees hold a build; the next CreateHeaders starts from new ones.
    bool FHeadersBuilt = false;
    // The sums of the cells that the last end turned into averages.
    std::vector<std::pair<PqoCrossCell, Variant>> FAverageSums;
};

// `text` with its first "[VALUE]" (any letter case) replaced by the value as text.
QString ExpandVariable(const QString& text, const Variant& value);
