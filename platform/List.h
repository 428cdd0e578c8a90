#pragma once
// TList: the platform's ordered list of untyped pointers. Scripts store objects in it; a script
// binding checks every pointer it reads back against the live-object registry.
#include "platform/Objects.h"

#include <algorithm>
#include <functional>
#include <vector>

// Moves the item at `from` to `to`, shifting the ones between; both indexes are valid.
template <typename T>
void MoveListItem(std::vector<T>& items, int from, int to) {
    const auto source = items.begin() + from, target = items.begin() + to;
    if (from < to)
        std::rotate(source, source + 1, target + 1);
    else
        std::rotate(target, source, source + 1);
}

class TList : public TPublished<TList, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    // Negative when the first item sorts before the second, 0 when equal, positive after.
    using TListSortCompare = std::function<int(void* item1, void* item2)>;

    TList();
    ~TList() override;

    int Count() const { return int(FList.size()); }
    // Indexes outside 0 .. Count - 1 raise EListError "List index out of bounds (%d)".
    void* Items(int index) const;
    void SetItems(int index, void* item);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }

    int Add(void* item);
    // `index` may be Count (append).
    void Insert(int index, void* item);
    void Delete(int index);
    // Removes the first occurrence; returns the index it had, or -1.
    int Remove(void* item);
    int IndexOf(const void* item) const;
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    // Stable: equal items keep their order.
    void Sort(const TListSortCompare& compare);
    // Removes the nil items.
    void Pack();
    virtual void Clear();

    int Capacity() const { return int(FList.capacity()); }
    // Below Count or above 134,217,727 raises EListError "List capacity out of bounds (%d)".
    void SetCapacity(int capacity);

private:
    void CheckIndex(int index) const;
    std::vector<void*> FList;
};
