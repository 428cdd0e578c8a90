// Dressing a cross-tab's template memos from a style, and capturing their look into one.
#include "objects/qorCross_styles.h"

#include "report/qorClass.h"

namespace {

// Looks the item up once and hands that same item to every memo of the list; when the style has no
// item of that name, every memo gets a null item.
void Dress(const TqorStyles& style, const TqorCrossMemoList& memos, const QString& name) {
    const TqorStyleItem* item = style.Find(name);
    for (TqorCustomMemoView* memo : memos)
        memo->ApplyStyle(item);
}

// Only memo `index` of the list is read, into the item of kind `name`: the one found there, else a
// newly appended one.
void Capture(TqorStyles& style, const TqorCrossMemoList& memos, int index, const QString& name) {
    // A list too short for `index` captures nothing, so an item the style already holds for that
    // kind stays as it was.
    if (static_cast<int>(memos.size()) <= index) return;
    const TqorCustomMemoView* memo = memos[index];
    TqorStyleItem* item = style.Find(name);
    if (!item) item = style.Add();
    // An item found under another letter case takes the case of the kind.
    item->SetName(name);
    // Colour, font and frame are the only parts of the look that are captured; they are the parts
    // a style item carries here.
    item->SetColor(memo->Color());
    item->SetFont(memo->Font());
    item->SetFrame(memo->Frame());
}

} // namespace

// Each row and column item is looked up once, before its loop, and then shared by every level.
void qorCrossApplyStyle(const TqorCrossTemplates& memos, const TqorStyles& style) {
    Dress(style, memos.CellHeaders, QStringLiteral("cellheader"));
    Dress(style, memos.Cells, QStringLiteral("cell"));
    const TqorStyleItem* column = style.Find(QStringLiteral("column"));
    const TqorStyleItem* colGrand = style.Find(QStringLiteral("colgrand"));
    const TqorStyleItem* colTotal = style.Find(QStringLiteral("coltotal"));
    // Total memo i pairs with level memo i; the pairs grow together.
    for (size_t i = 0; i < memos.Columns.size(); ++i) {
        memos.Columns[i]->ApplyStyle(column);
        // Level 0's total memo takes the grand-total item and deeper levels the subtotal item;
        // with three column levels, total memo 0 gets "colgrand" and total memos 1 and 2 get
        // "coltotal".
        qorCrossMemoAt(memos.ColumnTotals, static_cast<int>(i))->ApplyStyle(i == 0 ? colGrand : colTotal);
    }
    const TqorStyleItem* row = style.Find(QStringLiteral("row"));
    const TqorStyleItem* rowGrand = style.Find(QStringLiteral("rowgrand"));
    const TqorStyleItem* rowTotal = style.Find(QStringLiteral("rowtotal"));
    for (size_t i = 0; i < memos.Rows.size(); ++i) {
        memos.Rows[i]->ApplyStyle(row);
        qorCrossMemoAt(memos.RowTotals, static_cast<int>(i))->ApplyStyle(i == 0 ? rowGrand : rowTotal);
    }
    Dress(style, memos.Corners, QStringLiteral("corner"));
}

// Reads only the first memo of each list and, for subtotals, the second total memo; with a single
// row or column level, "rowtotal" or "coltotal" is left as the style had it.
void qorCrossGetStyle(const TqorCrossTemplates& memos, TqorStyles& style) {
    Capture(style, memos.CellHeaders, 0, QStringLiteral("cellheader"));
    Capture(style, memos.Cells, 0, QStringLiteral("cell"));
    // A cross-tab without column levels captures none of the column kinds.
    if (!memos.Columns.empty()) {
        Capture(style, memos.Columns, 0, QStringLiteral("column"));
        Capture(style, memos.ColumnTotals, 0, QStringLiteral("colgrand"));
        Capture(style, memos.ColumnTotals, 1, QStringLiteral("coltotal"));
    }
    if (!memos.Rows.empty()) {
        Capture(style, memos.Rows, 0, QStringLiteral("row"));
        Capture(style, memos.RowTotals, 0, QStringLiteral("rowgrand"));
        Capture(style, memos.RowTotals, 1, QStringLiteral("rowtotal"));
    }
    Capture(style, memos.Corners, 0, QStringLiteral("corner"));
}
