// The matrix index: key comparison, the three lookup modes, insertion, and cell chains.
#include "objects/qorCross_index.h"

#include "platform/Exceptions.h"

#include <algorithm>

namespace {

// Levels past the end of a short key read as a static Null, so the returned reference never
// dangles.
const Variant& KeyValue(std::span<const Variant> key, int level) {
    static const Variant null = Null();
    return static_cast<size_t>(level) < key.size() ? key[level] : null;
}

bool IsBinaryMode(TqorCrossSortOrder firstLevel) {
    return firstLevel == soAscending || firstLevel == soDescending;
}

} // namespace

void qorCrossListError(long long index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// ---- TqorIndexCollection

TqorIndexCollection::TqorIndexCollection(int indexesCount, const TqorSortArray& sortOrder)
    : FIndexesCount(qorClampCrossLevels(indexesCount)), FSortOrder(sortOrder) {}

TqorIndexCollection::~TqorIndexCollection() = default;

TqorIndexItem* TqorIndexCollection::Items(int index) const {
    if (index < 0 || index >= Count()) qorCrossListError(index);
    return FItems[static_cast<size_t>(index)].get();
}

void TqorIndexCollection::Clear() {
    FItems.clear();
}

int TqorIndexCollection::Compare(const TqorIndexItem& item, std::span<const Variant> key) const {
    const std::span<const Variant> stored(item.Indexes());
    // This stays 1 until some level compares equal, so with no levels every item sorts after the
    // key.
    int result = 1;
    for (int level = 0; level < FIndexesCount; ++level) {
        const Variant& a = KeyValue(stored, level);
        const Variant& k = KeyValue(key, level);
        const bool ascending = FSortOrder[static_cast<size_t>(level)] == soAscending;
        const TVariantRelationship relation = VarCompareValue(a, k);
        if (relation == vrEqual) {
            // A sought text meets only the same text: 1.5 and "1.50" stay two keys.
            if (k.IsString() && !a.IsString() && VarToStr(a) != k.AsString()) return -1;
            result = 0;
            continue;
        }
        // result is 0 only after an equal level, so level 0 never yields this code: stored (A, X)
        // against key (A, Y) returns 3.
        if (result == 0 && FSortOrder[0] == soGrouping) return level + 2;
        // A Null key sorts before every value in an ascending level, as does a stored Null before
        // every key value.
        if (k.IsNull()) return ascending ? 1 : -1;
        if (a.IsNull()) return ascending ? -1 : 1;
        if (relation == vrGreaterThan) return ascending ? 1 : -1;
        if (relation == vrLessThan) return ascending ? -1 : 1;
    }
    return result;
}

bool TqorIndexCollection::Find(std::span<const Variant> key, int& index) const {
    if (IsBinaryMode(FSortOrder[0])) {
        int lo = 0, hi = Count() - 1;
        bool found = false;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const int r = Compare(*FItems[static_cast<size_t>(mid)], key);
            if (r < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                // An equal item ends the search: lo becomes mid and hi mid - 1, so the loop exits
                // with index on the match.
                if (r == 0) {
                    found = true;
                    lo = mid;
                }
            }
        }
        // Without a match, lo is the first item sorting after the key: for 1, 3, 5 ascending and
        // key 4, mid 1 gives -1 so lo is 2, and mid 2 gives 1 so hi is 1, leaving index 2.
        index = lo;
        return found;
    }
    // The linear modes start from appending, which is where soNone puts every new key.
    index = Count();
    int best = 0;
    for (int i = 0; i < Count(); ++i) {
        const int r = Compare(*FItems[static_cast<size_t>(i)], key);
        if (r == 0) {
            index = i;
            return true;
        }
        // Values above 2 come only from grouping and mean at least one shared leading level.
        // Because of >=, a later item of the same run wins: for (A,X), (A,Y), (B,X), the key (A,Z)
        // gets index 2, after the last A.
        if (r > 2 && r >= best) {
            index = i + 1;
            best = r;
        }
    }
    return false;
}

TqorIndexItem* TqorIndexCollection::InsertItem(int index, std::span<const Variant> key) {
    std::unique_ptr<TqorIndexItem> item = CreateItem();
    // The stored key has exactly IndexesCount values: a short key is padded with Null and a long
    // one is cut.
    TqorVariantArray indexes(static_cast<size_t>(FIndexesCount), Null());
    std::copy_n(key.begin(), std::min(key.size(), indexes.size()), indexes.begin());
    item->SetIndexes(std::move(indexes));
    // A negative index goes to the front, and one past Count goes to the end.
    const size_t position = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, FItems.size());
    return FItems.insert(FItems.begin() + static_cast<ptrdiff_t>(position), std::move(item))->get();
}

TqorIndexItem* TqorIndexCollection::FindOrInsert(std::span<const Variant> key) {
    int index = 0;
    if (Find(key, index)) return FItems[static_cast<size_t>(index)].get();
    return InsertItem(index, key);
}

// ---- TqorCrossCellPool

PqoCrossCell TqorCrossCellPool::NewChain(int levels) {
    if (levels <= 0) return nullptr;
    // Chain cells must be contiguous, so when the block has too few cells left, its rest is
    // abandoned and a new block of at least levels cells starts.
    if (FFree < levels) {
        const int size = std::max(FNextBlockSize, levels);
        FBlocks.push_back(std::make_unique<TqorCrossCell[]>(static_cast<size_t>(size)));
        FNextFree = FBlocks.back().get();
        FFree = size;
        // Blocks grow 64, 128, 256 and so on, and stop doubling at 4096 cells.
        FNextBlockSize = std::min(FNextBlockSize * 2, 4096);
    }
    TqorCrossCell* chain = FNextFree;
    for (int level = 0; level + 1 < levels; ++level)
        chain[level].Next = &chain[level + 1];
    FNextFree += levels;
    FFree -= levels;
    FCellCount += static_cast<size_t>(levels);
    return chain;
}

void TqorCrossCellPool::Clear() {
    // This frees every chain at once, so rows still holding chains would point into freed blocks.
    FBlocks.clear();
    FNextFree = nullptr;
    FFree = 0;
    FNextBlockSize = 64;
    FCellCount = 0;
}

// ---- rows

TqorCrossRow::TqorCrossRow(TqorCrossRows* collection)
    : TqorIndexItem(collection), FPool(collection->CellPool()), FCellLevels(collection->CellLevels()) {}

PqoCrossCell TqorCrossRow::GetCell(int index) {
    if (index < 0) return nullptr;
    // With no cell level the pool returns nullptr, so every chain made here, and the result, is
    // nullptr.
    if (index >= ChainCount()) CreateCell(index);
    return FCells[static_cast<size_t>(index)];
}

void TqorCrossRow::CreateCell(int index) {
    if (index >= ChainCount()) FCells.reserve(static_cast<size_t>(index) + 1);
    while (ChainCount() <= index)
        FCells.push_back(FPool.NewChain(FCellLevels));
}

Variant TqorCrossRow::GetCellValue(int index1, int index2) const {
    // Reading never makes chains. An index2 at or past the cell levels runs off the chain and also
    // gives Null.
    if (index1 < 0 || index1 >= ChainCount() || index2 < 0) return Null();
    PqoCrossCell cell = FCells[static_cast<size_t>(index1)];
    for (int level = 0; cell && level < index2; ++level)
        cell = cell->Next;
    return cell ? cell->Value : Null();
}

void TqorCrossRow::SetCellValue(int index1, int index2, const Variant& value) {
    if (index1 < 0 || index2 < 0) return;
    PqoCrossCell cell = GetCell(index1);
    for (int level = 0; cell && level < index2; ++level)
        cell = cell->Next;
    if (!cell) return;
    // Only Value accumulates here; the cell's Count is left unchanged.
    if (cell->Value.IsNull())
        cell->Value = value;
    else
        cell->Value = cell->Value + value;
}

TqorCrossRows::TqorCrossRows(int indexesCount, const TqorSortArray& sortOrder, int cellLevels)
    : TqorIndexCollection(indexesCount, sortOrder), FCellLevels(qorClampCrossLevels(cellLevels)) {}

// The rows go before the pool that holds their cells.
TqorCrossRows::~TqorCrossRows() {
    // FPool is destroyed before the base class's item vector, so clearing here drops the rows
    // first.
    Clear();
}

std::unique_ptr<TqorIndexItem> TqorCrossRows::CreateItem() {
    return std::make_unique<TqorCrossRow>(this);
}

TqorCrossRow* TqorCrossRows::InsertItem(int index, std::span<const Variant> key) {
    return static_cast<TqorCrossRow*>(TqorIndexCollection::InsertItem(index, key));
}

// ---- columns

std::unique_ptr<TqorIndexItem> TqorCrossColumns::CreateItem() {
    return std::make_unique<TqorCrossColumn>(this);
}

TqorCrossColumn* TqorCrossColumns::InsertItem(int index, std::span<const Variant> key) {
    auto* column = static_cast<TqorCrossColumn*>(TqorIndexCollection::InsertItem(index, key));
    // Count is 1 only when the index was empty before this insertion, which restarts numbering at
    // 0 after Clear or a RemoveIf that emptied it.
    if (Count() == 1) FMade = 0;
    // CellIndex follows the order in which columns are made, not their position: in an ascending
    // index, inserting B then A gives A position 0 but chain 1.
    column->SetCellIndex(FMade++);
    return column;
}
