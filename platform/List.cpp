/*
 * TList keeps its items in a std::vector of untyped pointers and never owns what they point to.
 * Each method that takes an index checks it first through CheckIndex, which raises EListError
 * naming the bad index. Insert is the exception: it also accepts Count, which appends. Moves,
 * swaps and sorting only rearrange the stored pointers.
 */
#include "platform/List.h"

#include "platform/Exceptions.h"
#include "platform/TypeInfo.h"

#include <algorithm>

namespace {

[[noreturn]] void ListIndexError(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

void TList::DeclareClass(TDeclare& c) {
    c.Name("TList");
}

TList::TList() = default;
TList::~TList() = default;

void TList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
}

void* TList::Items(int index) const {
    CheckIndex(index);
    return FList[size_t(index)];
}

void TList::SetItems(int index, void* item) {
    CheckIndex(index);
    FList[size_t(index)] = item;
}

// Returns the new item's index, which is always the old Count.
int TList::Add(void* item) {
    FList.push_back(item);
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    if (index < 0 || index > Count()) ListIndexError(index);
    FList.insert(FList.begin() + index, item);
}

void TList::Delete(int index) {
    CheckIndex(index);
    FList.erase(FList.begin() + index);
}

// Only the first match is removed; when there is none, -1 comes back and the list is unchanged.
int TList::Remove(void* item) {
    const int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

int TList::IndexOf(const void* item) const {
    const auto found = std::find(FList.begin(), FList.end(), item);
    return found == FList.end() ? -1 : int(found - FList.begin());
}

void TList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(FList[size_t(index1)], FList[size_t(index2)]);
}

// Equal indexes return before any check, so Move(5, 5) on a list of 3 does not raise. Otherwise,
// on [a, b, c, d], Move(0, 2) gives [b, c, a, d].
void TList::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    MoveListItem(FList, curIndex, newIndex);
}

// The three-way compare becomes a "less than" test for std::stable_sort.
void TList::Sort(const TListSortCompare& compare) {
    std::stable_sort(FList.begin(), FList.end(), [&](void* a, void* b) { return compare(a, b) < 0; });
}

// Removes every null pointer, not just the first one.
void TList::Pack() {
    std::erase(FList, nullptr);
}

// Erasing pointers frees none of the objects they point to; shrink_to_fit also asks the vector to
// give back its storage.
void TList::Clear() {
    FList.clear();
    FList.shrink_to_fit();
}

// Example: with Count 3 and capacity 16, SetCapacity(4) copies the 3 items into storage reserved
// for 4 and swaps it in. Going below Count raises instead.
void TList::SetCapacity(int capacity) {
    constexpr int MaxListSize = 134217727; // the platform's bound
    if (capacity < Count() || capacity > MaxListSize)
        throw EListError(QStringLiteral("List capacity out of bounds (%1)").arg(capacity));
    if (capacity > Capacity()) {
        FList.reserve(size_t(capacity));
    } else if (capacity < Capacity()) {
        std::vector<void*> shrunk;
        shrunk.reserve(size_t(capacity));
        shrunk.assign(FList.begin(), FList.end());
        FList.swap(shrunk);
    }
}
