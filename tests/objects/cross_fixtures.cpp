#include "cross_fixtures.h"

namespace crosstest {

void TStandInMemo::DeclareClass(TDeclare& c) {
    c.Name("TStandInMemo");
}

// Storing the height first lets a test see what height the memo had at the moment its width was
// asked for.
long double TStandInMemo::CalcWidth() {
    HeightWhileMeasured = Height();
    qsizetype widest = 0;
    for (int i = 0; i < Memo()->Count(); ++i)
        widest = std::max(widest, Memo()->Get(i).size());
    // The longest line decides: lines "ab" and "abcde" give 10 * 5 + 4 = 54.
    return 10.0L * widest + 4;
}

long double TStandInMemo::CalcHeight() {
    // Three lines give 20 * 3 + 4 = 64, and an empty memo gives 4.
    return 20.0L * Memo()->Count() + 4;
}

TCrossMemos::TCrossMemos(int rowLevels, int columnLevels, int cellLevels)
    : RowLevels(rowLevels), ColumnLevels(columnLevels), CellLevels(cellLevels) {
    // Within each total list, index 0 is "Grand Total" and every later one is "Total".
    auto totals = [this](TqorCrossMemoList& list, int count) {
        for (int i = 0; i < count; ++i)
            list.push_back(Make(i == 0 ? "Grand Total" : "Total"));
    };
    // Zero row levels still yield one row memo and one total memo, as the max with 1 shows;
    // columns follow the same rule.
    for (int i = 0; i < std::max(rowLevels, 1); ++i)
        RowMemos.push_back(Make());
    totals(RowTotalMemos, std::max(rowLevels, 1));
    for (int i = 0; i < std::max(columnLevels, 1); ++i)
        ColumnMemos.push_back(Make());
    totals(ColumnTotalMemos, std::max(columnLevels, 1));
    for (int i = 0; i < rowLevels + 3; ++i)
        CornerMemos.push_back(Make());
    // One cell-header memo per cell level for each of max(row, column) + 1 places: 2 row levels, 1
    // column level and 2 cell levels give 3 * 2 = 6.
    for (int i = 0; i < (std::max(rowLevels, columnLevels) + 1) * cellLevels; ++i)
        CellHeaderMemos.push_back(Make());
}

TStandInMemo* TCrossMemos::Make(const QString& text) {
    // The lists keep raw pointers, so FOwned is what keeps every memo alive for as long as this
    // holder lives.
    FOwned.emplace_back(Construct<TStandInMemo>(nullptr));
    FOwned.back()->SetText(text);
    return FOwned.back().get();
}

TqorCrossMatrixSetup TCrossMemos::Setup() const {
    TqorCrossMatrixSetup setup;
    setup.RowLevels = RowLevels;
    setup.ColumnLevels = ColumnLevels;
    setup.CellLevels = CellLevels;
    setup.RowMemos = RowMemos;
    setup.RowTotalMemos = RowTotalMemos;
    setup.ColumnMemos = ColumnMemos;
    setup.ColumnTotalMemos = ColumnTotalMemos;
    setup.CornerMemos = CornerMemos;
    return setup;
}

std::string Text(const Variant& value) {
    if (value.IsNull()) return "-";
    // Replacing "\r\n" with "|" keeps a multi-line value on one line of the dump.
    return VarToStr(value).replace(QStringLiteral("\r\n"), QStringLiteral("|")).toStdString();
}

std::string Keys(const TqorIndexCollection& index) {
    std::string result;
    for (int i = 0; i < index.Count(); ++i) {
        if (i > 0) result += " | ";
        const TqorVariantArray& key = index.Items(i)->Indexes();
        for (size_t level = 0; level < key.size(); ++level)
            result += (level > 0 ? "/" : "") + Text(key[level]);
    }
    return result;
}

std::string Grid(TqorCrossMatrix& matrix, int level) {
    std::string result;
    for (int row = 0; row < matrix.RowCount(); ++row) {
        if (row > 0) result += "; ";
        for (int column = 0; column < matrix.ColCount(); ++column)
            result += (column > 0 ? " " : "") + Text(matrix.GetValue(row, column, level));
    }
    return result;
}

std::string Tree(const TqorCrossHeader& header) {
    std::string result;
    for (int i = 0; i < header.Count(); ++i) {
        const TqorCrossHeader* child = header.Items(i);
        if (i > 0) result += " ";
        // Each child's children follow it in parentheses, through recursion, so a total with
        // children shows as "*Total(...)".
        result += (child->IsTotal() ? "*" : "") + Text(child->Value());
        if (child->Count() > 0) result += "(" + Tree(*child) + ")";
    }
    return result;
}

void Add(TqorCrossMatrix& matrix, const TqorVariantArray& rows, const TqorVariantArray& columns,
         const TqorVariantArray& cells, const TqorCrossFillOptions& options) {
    matrix.AddValue(rows, columns, cells, options);
}

} // namespace crosstest
