// The cross-tab's layout after a fill: cell headers are added, every header measured from its
// memo, columns widened and rows heightened until each cell's text fits (scripts and host code
// may override widths and heights), then the header trees place their items. The bounds of
// the terminal header items are the geometry of every cell.
#include "objects/qorCross.h"

#include <algorithm>

namespace {

// Puts a memo's text and rotation back however measuring ends.
class TMeasureGuard {
public:
    explicit TMeasureGuard(TqorCustomMemoView* memo)
        : FMemo(memo), FText(memo->Text()), FRotation(memo->Rotation()) {}
    ~TMeasureGuard() {
        FMemo->SetRotation(FRotation);
        FMemo->SetText(FText);
    }
    TMeasureGuard(const TMeasureGuard&) = delete;
    TMeasureGuard& operator=(const TMeasureGuard&) = delete;

private:
    TqorCustomMemoView* FMemo;
    QString FText;
    int FRotation;
};

void AtLeast(TqorCrossHeader* item, long double TqorPoint::*axis, long double value) {
    TqorPoint size = item->Size();
    if (size.*axis < value) size.*axis = value;
    item->SetSize(size);
}

void SetItemWidth(TqorCrossHeader* item, long double value) {
    TqorPoint size = item->Size();
    size.X = value;
    item->SetSize(size);
}

} // namespace

void TqorCustomCrossView::CalcBounds(long double addWidth, long double addHeight) {
    TqorCrossColumnHeader* columnHeader = FMatrix->ColumnHeader();
    TqorCrossRowHeader* rowHeader = FMatrix->RowHeader();
    TqorCrossCorner* corner = FMatrix->Corner();
    // Taken before the cell headers hang below them.
    const std::vector<TqorCrossHeader*> columnItems = columnHeader->TerminalItems();
    const std::vector<TqorCrossHeader*> rowItems = rowHeader->TerminalItems();

    const TqorCrossMemoList& cellHeaderMemos = MemoList(TqorCrossMemoKind::CellHeader);
    if (FCellLevels > 1) {
        const std::vector<TqorCrossHeader*>& items = PlainCells ? columnItems : rowItems;
        for (size_t i = 0; i < items.size(); ++i)
            for (int k = 0; k < FCellLevels; ++k)
                items[i]->AddCellHeader(cellHeaderMemos, static_cast<int>(i), k);
    }
    columnHeader->CalcSizes(MaxWidth, MinWidth, AutoSize);
    rowHeader->CalcSizes(MaxWidth, MinWidth, AutoSize);
    corner->CalcSizes(MaxWidth, MinWidth, AutoSize);

    // One cell level of one cell: the size its value needs in `memo`.
    auto measure = [&](TqorCustomMemoView* memo, int column, TqorCrossHeader* columnItem,
                       const Variant& value, int level) {
        TMeasureGuard guard(memo);
        memo->SetText(memo->FormatData(value, CellMemos(level)->DisplayFormat()));
        memo->SetRotation(0);
        long double fixed = MaxWidth;
        DoCalcWidth(column, fixed);
        memo->SetWidth(fixed);
        const bool changed = fixed != MaxWidth;
        TqorPoint size = CalcSize(memo);
        size.X += addWidth;
        size.Y += addHeight;
        if (size.X > MaxWidth) size.X = MaxWidth;
        if (size.X < MinWidth) size.X = MinWidth;
        if (changed) {
            size.X = fixed;
            SetItemWidth(columnItem, fixed);
            for (int i = 0; i < columnItem->Count(); ++i)
                SetItemWidth(columnItem->Items(i), fixed);
        }
        if (DefHeight != 0) size.Y = DefHeight;
        // A column hidden by its width makes no row higher.
        if (fixed == 0) size.Y = 0;
        return size;
    };

    const int cells = FCellLevels;
    for (size_t i = 0; i < rowItems.size(); ++i) {
        TqorCrossHeader* r = rowItems[i];
        r->SetIsIndex(true);
        r->SetIndex(static_cast<int>(i));
        for (size_t j = 0; j < columnItems.size(); ++j) {
            TqorCrossHeader* c = columnItems[j];
            c->SetIsIndex(true);
            c->SetIndex(static_cast<int>(j));
            if (!AutoSize) continue;
            for (int k = 0; k < cells; ++k) {
                const Variant value = FMatrix->GetValue(static_cast<int>(i), static_cast<int>(j), k);
                const TqorPoint size = measure(CellTemplate(r, c, k), static_cast<int>(j), c, value, k);
                if (cells > 1 && PlainCells) {
                    AtLeast(c->Items(k), &TqorPoint::X, size.X);
                    AtLeast(r, &TqorPoint::Y, size.Y);
                } else if (cells > 1) {
                    AtLeast(r->Items(k), &TqorPoint::Y, size.Y);
                    AtLeast(c, &TqorPoint::X, size.X);
                } else {
                    AtLeast(r, &TqorPoint::Y, size.Y);
                    AtLeast(c, &TqorPoint::X, size.X);
                }
            }
        }
        long double height = r->Size().Y;
        DoCalcHeight(static_cast<int>(i), height);
        TqorPoint size = r->Size();
        size.Y = height;
        r->SetSize(size);
    }

    corner->CalcBounds();
    columnHeader->CalcBounds();
    rowHeader->CalcBounds();
    corner->CalcBounds();
}

Variant TqorCustomCrossView::GridCellValue(int i, int k, const TqorCrossHeader* row,
                                           const TqorCrossHeader* column, int& level) const {
    // Items of a cell level carry the matrix index of their row or column; on an axis without
    // them the grid position is the matrix index.
    if (FCellLevels > 1 && PlainCells) {
        level = column->CellIndex();
        return GetValue(i, column->Index(), level);
    }
    if (FCellLevels > 1) {
        level = row->CellIndex();
        return GetValue(row->Index(), k, level);
    }
    level = 0;
    return GetValue(i, k, 0);
}

TqorCustomMemoView* TqorCustomCrossView::CellTemplate(const TqorCrossHeader* row,
                                                      const TqorCrossHeader* column, int level) const {
    const int levels = std::max(1, FCellLevels);
    return CellMemos(((FRowLevels + 1) * column->TotalIndex() + row->TotalIndex()) * levels + level);
}
