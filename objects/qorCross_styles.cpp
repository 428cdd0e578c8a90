// The cross-tab's look from a style, its look captured into a style, and the visibility of its
// headers from its Show... options.
#include "objects/qorCross.h"

namespace {

const TqorStyleItem* Item(const TqorStyles& style, const char* name) {
    return style.Find(QLatin1String(name));
}

// Copies the color, font and frame of memo `index` into the item called `name`, adding an item
// when none is found. When the list has no such index it does nothing, so the style keeps any item
// of that name as it was.
void Capture(TqorStyles& style, const TqorCrossMemoList& memos, size_t index, const char* name) {
    if (memos.size() <= index) return;
    const TqorCustomMemoView* memo = memos[index];
    TqorStyleItem* item = style.Find(QLatin1String(name));
    if (!item) item = style.Add();
    // An item found under another letter case takes the case of the kind.
    item->SetName(QLatin1String(name));
    item->SetColor(memo->Color());
    item->SetFont(memo->Font());
    item->SetFrame(memo->Frame());
}

} // namespace

void TqorCustomCrossView::ApplyStyle(const TqorStyles& style) {
    using K = TqorCrossMemoKind;
    // Every memo of one kind gets the same named item.
    auto dress = [&](K kind, const char* name) {
        for (TqorCustomMemoView* memo : MemoList(kind))
            memo->ApplyStyle(Item(style, name));
    };
    dress(K::CellHeader, "cellheader");
    dress(K::Cell, "cell");
    // Total memo i pairs with level memo i: position 0 is the grand total.
    for (int i = 0; i < static_cast<int>(MemoList(K::Column).size()); ++i) {
        ColumnMemos(i)->ApplyStyle(Item(style, "column"));
        ColumnTotalMemos(i)->ApplyStyle(Item(style, i == 0 ? "colgrand" : "coltotal"));
    }
    for (int i = 0; i < static_cast<int>(MemoList(K::Row).size()); ++i) {
        RowMemos(i)->ApplyStyle(Item(style, "row"));
        RowTotalMemos(i)->ApplyStyle(Item(style, i == 0 ? "rowgrand" : "rowtotal"));
    }
    dress(K::Corner, "corner");
}

// Only the first memo of each kind is captured, plus the second total memo as the subtotal. With a
// single column total memo, "colgrand" is written and "coltotal" stays as the style had it. Column
// and row items are left alone when there are no level memos.
void TqorCustomCrossView::GetStyle(TqorStyles& style) const {
    using K = TqorCrossMemoKind;
    Capture(style, MemoList(K::CellHeader), 0, "cellheader");
    Capture(style, MemoList(K::Cell), 0, "cell");
    if (!MemoList(K::Column).empty()) {
        Capture(style, MemoList(K::Column), 0, "column");
        Capture(style, MemoList(K::ColumnTotal), 0, "colgrand");
        Capture(style, MemoList(K::ColumnTotal), 1, "coltotal");
    }
    if (!MemoList(K::Row).empty()) {
        Capture(style, MemoList(K::Row), 0, "row");
        Capture(style, MemoList(K::RowTotal), 0, "rowgrand");
        Capture(style, MemoList(K::RowTotal), 1, "rowtotal");
    }
    Capture(style, MemoList(K::Corner), 0, "corner");
}

// Returns without changing anything when the corner, column header or row header is missing.
void TqorCustomCrossView::UpdateVisibility() {
    TqorCrossHeader* corner = Corner();
    TqorCrossHeader* columnHeader = ColumnHeader();
    TqorCrossHeader* rowHeader = RowHeader();
    if (!corner || !columnHeader || !rowHeader) return;
    // Later steps read the flags the earlier ones set.
    corner->SetVisible(ShowCorner && !FNoRows && ShowColumnHeader && ShowRowHeader);
    CornerMemos(0)->SetVisible(corner->Visible() && !FNoColumns && ShowTitle);
    CornerMemos(2)->SetVisible(corner->Visible() && FCellLevels > 1 && !PlainCells);
    columnHeader->SetVisible(ShowColumnHeader);
    // The total flag reaches only the grand-total memo at position 0; subtotal memos keep their
    // own visibility.
    if (!MemoList(TqorCrossMemoKind::ColumnTotal).empty())
        ColumnTotalMemos(0)->SetVisible(ShowColumnTotal && !FNoColumns);
    CornerMemos(1)->SetVisible(ShowTitle && columnHeader->Visible());
    ColumnMemos(0)->SetVisible(columnHeader->Visible() && !FNoColumns);
    rowHeader->SetVisible(!FNoRows && ShowRowHeader);
    if (!MemoList(TqorCrossMemoKind::RowTotal).empty())
        RowTotalMemos(0)->SetVisible(ShowRowTotal && !FNoRows);
}
