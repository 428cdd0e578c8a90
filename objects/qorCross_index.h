#pragma once
// The cross-tab's matrix: its distinct row keys and column keys, each held once in an ordered
// index, and for every crossing a chain of cells, one per cell level.
//
// - `TqorIndexCollection` keeps items with keys of `IndexesCount` values in the order of its
//   first level: sorted (soAscending, soDescending; lookups are binary searches), in order of
//   arrival (soNone) or grouped after the item that shares the longest run of leading values
//   (soGrouping; both linear). Keys compare by the variant rules: Null equals only Null and
//   sorts first in an ascending level; a sought text meets a stored value only when their
//   texts match exactly, so the number 1 finds the text "1" but the text "1.50" does not find
//   the number 1.5; a text that is no number against a number raises the variant error.
// - `TqorCrossRows` and `TqorCrossColumns` are the two indexes. A row owns, for every column
//   it has met, a chain of `CellLevels` cells; a column carries `CellIndex`, the number of the
//   chain that holds it in every row, fixed when the column is made.
//
//     TqorCrossRows rows(1, qorSortArray(soAscending), 1);
//     TqorCrossColumns columns(1, qorSortArray(soAscending));
//     TqorCrossRow* row = rows.Row(TqorVariantArray{2020});
//     TqorCrossColumn* column = columns.Column(TqorVariantArray{"North"});
//     row->SetCellValue(column->CellIndex(), 0, 5); // adds 5 to level 0 of that crossing
//
// Items are removed only by `RemoveIf` (the total rows and columns of an ended matrix that is
// filled further); cells never move once made, so a `PqoCrossCell` stays valid as long as its
// collection.
#include "objects/qorCross_types.h"

#include <memory>
#include <span>
#include <vector>

// One cell of one cell level; `Next` leads to the next level's cell, nullptr after the last.
struct TqorCrossCell {
    Variant Value = Null();
    // The number of values behind `Value`, which averages divide by.
    int32_t Count = 1;
    TqorCrossCell* Next = nullptr;
};
using PqoCrossCell = TqorCrossCell*;

class TqorIndexCollection;

class TqorIndexItem {
public:
    explicit TqorIndexItem(TqorIndexCollection* collection) : FCollection(collection) {}
    virtual ~TqorIndexItem() = default;
    TqorIndexItem(const TqorIndexItem&) = delete;
    TqorIndexItem& operator=(const TqorIndexItem&) = delete;

    TqorIndexCollection* Collection() const { return FCollection; }
    const TqorVariantArray& Indexes() const { return FIndexes; }
    void SetIndexes(TqorVariantArray value) { FIndexes = std::move(value); }

private:
    TqorIndexCollection* FCollection;
    TqorVariantArray FIndexes;
};

class TqorIndexCollection {
public:
    TqorIndexCollection(int indexesCount, const TqorSortArray& sortOrder);
    virtual ~TqorIndexCollection();
    TqorIndexCollection(const TqorIndexCollection&) = delete;
    TqorIndexCollection& operator=(const TqorIndexCollection&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError "List index out of bounds (%d)" outside 0 .. Count - 1.
    TqorIndexItem* Items(int index) const;

    // Values per key, 0 to 32. Set before the first insertion.
    int IndexesCount() const { return FIndexesCount; }
    void SetIndexesCount(int value) { FIndexesCount = qorClampCrossLevels(value); }
    const TqorSortArray& SortOrder() const { return FSortOrder; }
    void SetSortOrder(const TqorSortArray& value) { FSortOrder = value; }

    // True and the position of the item whose key equals `key`; otherwise False and the
    // position where `key` belongs. Values missing at the end of `key` count as Null.
    bool Find(std::span<const Variant> key, int& index) const;
    // A new item before position `index` (appended when `index` is not below Count) with a copy
    // of the first IndexesCount values of `key`.
    virtual TqorIndexItem* InsertItem(int index, std::span<const Variant> key);
    void Clear();
    // Drops every item for which `remove` is true; the others keep their order.
    template <typename Predicate>
    void RemoveIf(Predicate remove) {
        std::erase_if(FItems,
                      [&remove](const std::unique_ptr<TqorIndexItem>& item) { return remove(*item); });
    }

protected:
    virtual std::unique_ptr<TqorIndexItem> CreateItem() = 0;
    // The item that `Find` located or a new one at the position it gave.
    TqorIndexItem* FindOrInsert(std::span<const Variant> key);

private:
    // Negative: `item` sorts before `key`; positive: after; 0: equal; in grouping mode, i + 2
    // when the first i levels are equal and level i differs.
    int Compare(const TqorIndexItem& item, std::span<const Variant> key) const;

    std::vector<std::unique_ptr<TqorIndexItem>> FItems;
    int FIndexesCount;
    TqorSortArray FSortOrder;
};

// Storage of the cells of one rows collection: chains are carved out of blocks that never
// move and are freed together with the collection.
class TqorCrossCellPool {
public:
    // `levels` linked cells (Value Null, Count 1); nullptr for no level.
    PqoCrossCell NewChain(int levels);
    void Clear();
    // Cells made since the last Clear.
    size_t CellCount() const { return FCellCount; }

private:
    std::vector<std::unique_ptr<TqorCrossCell[]>> FBlocks;
    TqorCrossCell* FNextFree = nullptr;
    int FFree = 0;
    int FNextBlockSize = 64;
    size_t FCellCount = 0;
};

class TqorCrossRows;

class TqorCrossRow : public TqorIndexItem {
public:
    explicit TqorCrossRow(TqorCrossRows* collection);

    int CellLevels() const { return FCellLevels; }
    // The number of chains made so far.
    int ChainCount() const { return static_cast<int>(FCells.size()); }
    // The first cell of chain `index`, making the chains up to it first; nullptr for a
    // negative index or when the rows have no cell level.
    PqoCrossCell GetCell(int index);
    // Appends chains until there are index + 1.
    void CreateCell(int index);
    // The value of cell level `index2` of chain `index1`; Null outside the chains made.
    Variant GetCellValue(int index1, int index2) const;
    // Writes level `index2` of chain `index1` (made on demand): a Null cell takes `value`, any
    // other becomes cell + value by variant addition. Nothing for a negative `index1`.
    void SetCellValue(int index1, int index2, const Variant& value);

private:
    TqorCrossCellPool& FPool;
    int FCellLevels;
    std::vector<PqoCrossCell> FCells;
};

class TqorCrossRows : public TqorIndexCollection {
public:
    TqorCrossRows(int indexesCount, const TqorSortArray& sortOrder, int cellLevels);
    ~TqorCrossRows() override;

    TqorCrossRow* Items(int index) const {
        return static_cast<TqorCrossRow*>(TqorIndexCollection::Items(index));
    }
    // Cells per chain of the rows made from now on, 0 to 32.
    int CellLevels() const { return FCellLevels; }
    void SetCellLevels(int value) { FCellLevels = qorClampCrossLevels(value); }
    // The row of `key`, inserted where it belongs when there is none.
    TqorCrossRow* Row(std::span<const Variant> key) { return static_cast<TqorCrossRow*>(FindOrInsert(key)); }
    TqorCrossRow* InsertItem(int index, std::span<const Variant> key) override;
    TqorCrossCellPool& CellPool() { return FPool; }

protected:
    std::unique_ptr<TqorIndexItem> CreateItem() override;

private:
    int FCellLevels;
    TqorCrossCellPool FPool;
};

class TqorCrossColumn : public TqorIndexItem {
public:
    using TqorIndexItem::TqorIndexItem;
    // The number of this column's chain in every row: the count of columns made before it since
    // the index was last empty (a removed column's chain is never given out again).
    int CellIndex() const { return FCellIndex; }
    void SetCellIndex(int value) { FCellIndex = value; }

private:
    int FCellIndex = 0;
};

class TqorCrossColumns : public TqorIndexCollection {
public:
    using TqorIndexCollection::TqorIndexCollection;

    TqorCrossColumn* Items(int index) const {
        return static_cast<TqorCrossColumn*>(TqorIndexCollection::Items(index));
    }
    TqorCrossColumn* Column(std::span<const Variant> key) {
        return static_cast<TqorCrossColumn*>(FindOrInsert(key));
    }
    TqorCrossColumn* InsertItem(int index, std::span<const Variant> key) override;

protected:
    std::unique_ptr<TqorIndexItem> CreateItem() override;

private:
    int FMade = 0;
};
