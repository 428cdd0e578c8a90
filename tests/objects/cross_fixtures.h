#pragma once
// What the cross-tab model tests share: a stand-in text object that measures text by a fixed
// rule, the template memos of a cross-tab, and dumps of indexes, grids and header trees as
// short strings.
#include "objects/qorCross_matrix.h"
#include "report/qorClass.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crosstest {

// 10 pixels a character across the widest line plus 4, 20 a line down plus 4; remembers the
// height it had while measuring.
class TStandInMemo : public TPublished<TStandInMemo, TqorMemoView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    long double CalcWidth() override;
    long double CalcHeight() override;
    long double HeightWhileMeasured = -1;
};

// The template memos of a cross-tab with the given levels, as the cross-tab makes them: row
// and column memos with their total memos ("Grand Total" at 0, "Total" after), corner memos
// (row levels + 3) and the cell-header memos; all owned here.
class TCrossMemos {
public:
    TCrossMemos(int rowLevels, int columnLevels, int cellLevels);
    TStandInMemo* Make(const QString& text = QString());
    // A matrix set-up over these memos.
    TqorCrossMatrixSetup Setup() const;

    int RowLevels, ColumnLevels, CellLevels;
    TqorCrossMemoList RowMemos, RowTotalMemos, ColumnMemos, ColumnTotalMemos, CornerMemos, CellHeaderMemos;

private:
    std::vector<TObjectPtr<TStandInMemo>> FOwned;
};

// "a/b | c/d": the keys of an index in order, levels joined by "/".
std::string Keys(const TqorIndexCollection& index);
// One line per row, cells of one level separated by blanks, "-" for Null.
std::string Grid(TqorCrossMatrix& matrix, int level = 0);
// The tree in pre-order: "A(1 2 *Total A) *Grand Total", totals starred.
std::string Tree(const TqorCrossHeader& header);
std::string Text(const Variant& value);

// A record of one-level-per-axis values.
void Add(TqorCrossMatrix& matrix, const TqorVariantArray& rows, const TqorVariantArray& columns,
         const TqorVariantArray& cells, const TqorCrossFillOptions& options = {});

} // namespace crosstest
