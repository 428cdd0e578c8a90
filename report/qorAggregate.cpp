// Aggregates: accumulating, keeping, taking back, resetting and reading items,
// and the list operations the engine calls.
#include "report/qorAggregate.h"

#include "report/qorClass.h"

// ---- TqorAggregateItem

void TqorAggregateItem::Accumulate(int& count, Variant& value, const Variant& v) const {
    // Every row counts except a Null row of AVG; COUNT always passes a Null value, so its value
    // stays Null and only the count grows.
    if (!(AggregateFunction == agAvg && v.IsNull())) ++count;
    // The first non-Null row is taken as it is. For MIN with rows 5 and 3, the 5 is stored first,
    // then 3 < 5 replaces it.
    if (value.IsNull()) {
        value = v;
        return;
    }
    if (v.IsNull()) return;
    switch (AggregateFunction) {
    case agSum:
    case agAvg:
        value = value + v;
        break;
    case agMin:
        if (v < value) value = v;
        break;
    case agMax:
        if (v > value) value = v;
        break;
    case agCount:
        break;
    }
}

void TqorAggregateItem::Calc() {
    // The undo record is cleared first, so a row skipped by the early return leaves nothing for
    // DeleteValue to take back.
    FUndo = TUndo();
    if (!Band || (!Band->Visible() && !CountInvisibleBands)) return;
    Report->CurObject = MemoName;
    Variant v = Null();
    // COUNT evaluates no expression; it only counts rows.
    if (AggregateFunction != agCount) v = Report->Calc(Expression);
    // A true Boolean becomes integer 1, so three true rows sum to 3; false stays a Boolean.
    if (v.VType() == varBoolean && v.AsBoolean()) v = 1;

    if (VColumn > 0) {
        const auto column = static_cast<size_t>(VColumn);
        // Growing to the column index plus one fills the new columns with Null and 0; with empty
        // arrays and VColumn 3, there are four entries, 0 to 3.
        if (ItemsArray.size() <= column) {
            // Columns are made as they are used; there is no fixed number of them.
            ItemsArray.resize(column + 1, Null());
            ItemsCountArray.resize(ItemsArray.size(), 0);
        }
        // The count and value are saved before Accumulate changes them, so DeleteValue can restore
        // them exactly.
        FUndo = {TTarget::Column, VColumn, ItemsCountArray[column], ItemsArray[column]};
        Accumulate(ItemsCountArray[column], ItemsArray[column], v);
    } else if (Keeping) {
        FUndo = {TTarget::Temp, 0, TempItemsCount, TempItemsValue};
        Accumulate(TempItemsCount, TempItemsValue, v);
    } else {
        FUndo = {TTarget::Items, 0, ItemsCount, ItemsValue};
        Accumulate(ItemsCount, ItemsValue, v);
    }
}

void TqorAggregateItem::DeleteValue() {
    switch (FUndo.Target) {
    case TTarget::None:
        break;
    case TTarget::Items:
        ItemsCount = FUndo.Count;
        ItemsValue = FUndo.Value;
        break;
    case TTarget::Temp:
        TempItemsCount = FUndo.Count;
        TempItemsValue = FUndo.Value;
        break;
    case TTarget::Column:
        // The column is checked against the current array size before the saved pair is written
        // back.
        if (static_cast<size_t>(FUndo.Column) < ItemsArray.size()) {
            ItemsCountArray[static_cast<size_t>(FUndo.Column)] = FUndo.Count;
            ItemsArray[static_cast<size_t>(FUndo.Column)] = FUndo.Value;
        }
        break;
    }
    // With the record cleared, a second call finds None and does nothing.
    FUndo = TUndo();
}

void TqorAggregateItem::Reset() {
    // A running value survives a band's reset once it has counted rows; only ItemsCount is
    // checked, so an item that has counted nothing is still reset.
    if (DontReset && ItemsCount != 0) return;
    ItemsCount = 0;
    ItemsValue = Null();
    ItemsArray.clear();
    ItemsCountArray.clear();
    FUndo = TUndo();
}

void TqorAggregateItem::StartKeep() {
    // Only page-footer items keep rows back, and a second StartKeep while keeping leaves the kept
    // pair untouched.
    if (!IsPageFooter || Keeping) return;
    Keeping = true;
    TempItemsCount = 0;
    TempItemsValue = Null();
}

void TqorAggregateItem::EndKeep() {
    if (!IsPageFooter || !Keeping) return;
    Keeping = false;
    // Merges a count and value with a kept pair: counts add, a Null side yields the other side,
    // MIN and MAX keep the smaller or larger value, and every other function adds.
    const auto merge = [this](int count, const Variant& value, int tempCount, const Variant& tempValue) {
        std::pair<int, Variant> result{count + tempCount, value};
        if (value.IsNull())
            result.second = tempValue;
        else if (!tempValue.IsNull())
            switch (AggregateFunction) {
            case agMin:
                if (tempValue < value) result.second = tempValue;
                break;
            case agMax:
                if (tempValue > value) result.second = tempValue;
                break;
            default:
                result.second = value + tempValue;
                break;
            }
        return result;
    };
    // A row kept last is now part of the value: taking it back means merging
    // without it.
    if (FUndo.Target == TTarget::Temp) {
        // FUndo holds the kept pair as it was before the last row, so merging with it gives the
        // result without that row. With items 2/10, kept 1/4 before a last row of 6: the merge is
        // 4/20 and the undo is 3/14.
        auto [count, value] = merge(ItemsCount, ItemsValue, FUndo.Count, FUndo.Value);
        FUndo = {TTarget::Items, 0, count, value};
    }
    std::tie(ItemsCount, ItemsValue) = merge(ItemsCount, ItemsValue, TempItemsCount, TempItemsValue);
}

Variant TqorAggregateItem::Value() const {
    Variant result;
    int count = ItemsCount;
    Variant value = ItemsValue;
    // Once any vertical column exists, the result comes from the column max(VColumn, 0), and a
    // column beyond the arrays reads as 0 rows and Null.
    if (!ItemsArray.empty()) {
        const auto column = static_cast<size_t>(std::max(VColumn, 0));
        count = column < ItemsCountArray.size() ? ItemsCountArray[column] : 0;
        value = column < ItemsArray.size() ? ItemsArray[column] : Null();
    }
    switch (AggregateFunction) {
    case agSum:
    case agMin:
    case agMax:
        result = value;
        break;
    case agAvg:
        // AVG divides the accumulated sum by the non-Null row count using the variant division
        // rules; for example, 10 over 4 rows gives 10 / 4.
        result = value.IsNull() || count == 0 ? Null() : value / Variant(count);
        break;
    case agCount:
        result = count;
        break;
    }
    // An aggregate over no rows reads 0, never Null.
    return result.IsNull() ? Variant(0) : result;
}

// ---- TqorAggregateList

TqorAggregateList::TqorAggregateList(TqorReport* report) : FReport(report) {}

TqorAggregateList::~TqorAggregateList() = default;

void TqorAggregateList::Clear() {
    FList.clear();
}

void TqorAggregateList::AddValue(TqorBand* band, int vColumn) {
    // Each matching item gets the current column before Calc, and items without a Band never
    // match.
    for (const auto& item : FList)
        if (item->Band && item->Band == band) {
            item->VColumn = vColumn;
            item->Calc();
        }
}

void TqorAggregateList::DeleteValue(TqorBand* band) {
    for (const auto& item : FList)
        if (item->Band && item->Band == band) item->DeleteValue();
}

// Items match by parent band identity, so a null argument resets only items that have no parent
// band.
void TqorAggregateList::Reset(TqorBand* parentBand) {
    for (const auto& item : FList)
        if (item->ParentBand == parentBand) item->Reset();
}

void TqorAggregateList::StartKeep() {
    for (const auto& item : FList)
        item->StartKeep();
}

void TqorAggregateList::EndKeep() {
    for (const auto& item : FList)
        item->EndKeep();
}

void TqorAggregateList::ClearValues() {
    for (const auto& item : FList) {
        // The flag is lifted only for the Reset call and then restored, because GetValue also
        // matches on DontReset.
        const bool dontReset = std::exchange(item->DontReset, false);
        item->Reset();
        item->DontReset = dontReset;
    }
}

namespace {

TqorAggregateFunction FunctionOfName(const QString& name) {
    if (name.compare(u"SUM", Qt::CaseInsensitive) == 0) return agSum;
    if (name.compare(u"AVG", Qt::CaseInsensitive) == 0) return agAvg;
    if (name.compare(u"MIN", Qt::CaseInsensitive) == 0) return agMin;
    if (name.compare(u"MAX", Qt::CaseInsensitive) == 0) return agMax;
    // Any other name, "COUNT" included, maps to COUNT.
    return agCount;
}

} // namespace

Variant TqorAggregateList::GetValue(TqorBand* parentBand, int vColumn, const QString& name,
                                    const QString& expression, TqorBand* band, int flags) {
    const TqorAggregateFunction function = FunctionOfName(name);
    const QString trimmed = expression.trimmed();
    // Flag bit 1 matches items that count invisible rows, and bit 2 matches running values; both
    // must agree exactly with the item.
    const bool countInvisible = (flags & 1) != 0;
    const bool dontReset = (flags & 2) != 0;
    for (const auto& item : FList) {
        if (item->ParentBand != parentBand || item->AggregateFunction != function) continue;
        if (item->Expression.compare(trimmed, Qt::CaseInsensitive) != 0) continue;
        if (band && item->Band != band) continue;
        if (item->CountInvisibleBands != countInvisible || item->DontReset != dontReset) continue;
        // The item's column is set as a side effect before Value reads it.
        item->VColumn = vColumn;
        return item->Value();
    }
    return Null();
}

Variant TqorAggregateList::GetValue(TqorBand* parentBand, const QString& complexName, int vColumn) {
    const QString trimmed = complexName.trimmed();
    for (const auto& item : FList)
        if (item->ParentBand == parentBand && item->OriginalName.compare(trimmed, Qt::CaseInsensitive) == 0) {
            item->VColumn = vColumn;
            return item->Value();
        }
    return Null();
}
