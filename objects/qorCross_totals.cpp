// Totals of a filled matrix: the header trees with their subtotal and grand-total nodes, the
// total rows and columns inserted into the indexes beside them, and the values of every total
// cell.
#include "objects/qorCross_matrix.h"

#include "report/qorClass.h"

#include <algorithm>

namespace {

const QString TotalMark = QStringLiteral("@@@");

bool Shows(const TqorCustomMemoView* memo) {
    return memo && memo->Visible();
}

// Walks the keys of an index in order and closes groups as their keys change: the total of
// every level deeper than the first changed one goes into the tree under its group and into the
// index right after the group's last item, the innermost first.
class TTotalsBuilder {
public:
    TTotalsBuilder(TqorCrossHeader* header, TqorIndexCollection* source)
        : FHeader(header), FSource(source), FLevels(source->IndexesCount()),
          FMatchLast(source->SortOrder()[0] == soNone) {}

    void Run(bool showGrandTotal) {
        if (FSource->Count() == 0) return;
        FLast = KeyAt(0);
        while (FPosition < FSource->Count()) {
            TqorVariantArray current = KeyAt(FPosition);
            CloseGroups(FirstChange(current));
            FHeader->AddValues(current, FMatchLast);
            FLast = std::move(current);
            ++FPosition;
        }
        // The groups of the last key close whatever that key holds (an all-Null key too).
        CloseGroups(0);
        if (!showGrandTotal) return;
        TqorCustomMemoView* grandTotal = qorCrossMemoAt(FHeader->TotalMemos(), 0);
        if (!Shows(grandTotal)) return;
        FLast[0] = TotalMark + grandTotal->Text();
        FHeader->AddValues(FLast, FMatchLast);
        // The grand total is marked at every level, also where hidden subtotals left a value.
        std::fill(FLast.begin(), FLast.end(), Variant(TotalMark));
        FSource->InsertItem(FPosition, FLast);
    }

private:
    TqorVariantArray KeyAt(int position) const {
        TqorVariantArray key = FSource->Items(position)->Indexes();
        key.resize(static_cast<size_t>(FLevels), Null());
        return key;
    }

    // The first level at which `current` differs from the last key; the key length when none.
    int FirstChange(const TqorVariantArray& current) const {
        for (int level = 0; level < FLevels; ++level)
            if (!(FLast[static_cast<size_t>(level)] == current[static_cast<size_t>(level)])) return level;
        return FLevels;
    }

    void CloseGroups(int changed) {
        for (int level = FLevels - 1; level > changed; --level) {
            TqorCustomMemoView* memo = qorCrossMemoAt(FHeader->TotalMemos(), level);
            if (!Shows(memo)) continue;
            Variant& slot = FLast[static_cast<size_t>(level)];
            slot = TotalMark + ExpandVariable(memo->Text(), FLast[static_cast<size_t>(level) - 1]);
            FHeader->AddValues(FLast, FMatchLast);
            slot = TotalMark;
            FSource->InsertItem(FPosition, FLast);
            ++FPosition;
        }
    }

    TqorCrossHeader* FHeader;
    TqorIndexCollection* FSource;
    int FLevels;
    bool FMatchLast;
    TqorVariantArray FLast;
    int FPosition = 0;
};

} // namespace

QString ExpandVariable(const QString& text, const Variant& value) {
    static const QString variable = QStringLiteral("[VALUE]");
    const qsizetype at = text.indexOf(variable, 0, Qt::CaseInsensitive);
    if (at < 0) return text;
    return text.left(at) + VarToStr(value) + text.mid(at + variable.size());
}

void TqorCrossMatrix::CreateHeader(TqorCrossHeader* header, TqorIndexCollection* source,
                                   bool showGrandTotal) {
    TTotalsBuilder(header, source).Run(showGrandTotal);
}

void TqorCrossMatrix::CreateHeaders() {
    // Ended once already: the totals of that end make way for the new ones.
    Reopen();
    if (FHeadersBuilt) MakeHeaders();
    FHeadersBuilt = FEnded = true;
    CreateHeader(FColumnHeader.get(), FColumns.get(), !FNoColumns);
    CreateHeader(FRowHeader.get(), FRows.get(), !FNoRows);
    for (int level = 0; level < FSetup.RowLevels; ++level)
        FCorner->AddChild(qorCrossMemoAt(FSetup.CornerMemos, 3 + level));
    if (FRowHeader->HasCellHeaders()) FCorner->AddChild(qorCrossMemoAt(FSetup.CornerMemos, 2));
}

void TqorCrossMatrix::CalcTotals(std::span<const TqorCrossFunction> functions) {
    CalcTotal(FColumnHeader.get(), functions, false);
    CalcTotal(FRowHeader.get(), functions, true);
}

// One pass over the other index: for every row (first pass) or column (final pass), the leaves
// of `header` accumulate the cells of their crossing into themselves and their ancestors, and a
// total leaf takes what its parent has gathered, which is its whole group since a total follows
// the leaves it closes. The final pass also turns average cells into averages.
void TqorCrossMatrix::CalcTotal(TqorCrossHeader* header, std::span<const TqorCrossFunction> functions,
                                bool final) {
    const std::vector<TqorCrossHeader*> items = header->TerminalItems();
    const int others = final ? ColCount() : RowCount();
    const int leaves = std::min<int>(static_cast<int>(items.size()), final ? RowCount() : ColCount());
    auto function = [&functions](int level) {
        return static_cast<size_t>(level) < functions.size() ? functions[static_cast<size_t>(level)] : cfNone;
    };
    TqorVariantArray values(static_cast<size_t>(FCellLevels)), counts(static_cast<size_t>(FCellLevels));

    for (int other = 0; other < others; ++other) {
        for (TqorCrossHeader* item : items)
            item->Reset(functions);
        for (int leaf = 0; leaf < leaves; ++leaf) {
            TqorCrossHeader* item = items[static_cast<size_t>(leaf)];
            PqoCrossCell cell = final ? Chain(leaf, other) : Chain(other, leaf);
            if (!item->IsTotal()) {
                for (int level = 0; cell && level < FCellLevels; ++level, cell = cell->Next) {
                    values[static_cast<size_t>(level)] = cell->Value;
                    counts[static_cast<size_t>(level)] = cell->Count;
                    if (final && function(level) == cfAvg && cell->Count != 0) {
                        FAverageSums.emplace_back(cell, cell->Value);
                        cell->Value = cell->Value / Variant(cell->Count);
                    }
                }
                item->AddFuncValues(values, counts, functions);
            } else if (const TqorCrossHeader* group = item->Parent()) {
                for (int level = 0; cell && level < FCellLevels; ++level, cell = cell->Next) {
                    cell->Value = group->FuncValues()[static_cast<size_t>(level)];
                    cell->Count = group->Counts()[static_cast<size_t>(level)].AsInteger();
                    if (final && function(level) == cfAvg)
                        cell->Value = cell->Count != 0 ? cell->Value / Variant(cell->Count) : Variant(0);
                }
            }
        }
    }
}
