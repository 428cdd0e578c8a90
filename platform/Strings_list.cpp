// TStringList: the stored string list with sorting, duplicates and change notification.
#include "platform/Exceptions.h"
#include "platform/List.h"
#include "platform/ObjectsNames.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"

#include <algorithm>
#include <numeric>

namespace {

[[noreturn]] void SortedListError() {
    throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
}

} // namespace

void TStringList::DeclareClass(TDeclare& c) {
    c.Name("TStringList");
}

TStringList::TStringList() = default;

TStringList::~TStringList() {
    FOnChange = nullptr;
    FOnChanging = nullptr;
    // An owning list frees each remaining object. Nothing here calls OnChange or OnChanging.
    if (FOwnsObjects)
        for (TStringItem& item : FList)
            FreeObject(item.Object);
}

void TStringList::CheckIndex(int index) const {
    // Valid indexes run from 0 to Count - 1.
    if (index < 0 || index >= Count()) IndexError(index);
}

QString TStringList::Get(int index) const {
    CheckIndex(index);
    return FList[size_t(index)].String;
}

void TStringList::Put(int index, const QString& text) {
    // New text could break the order of a sorted list, so replacing it is refused. Objects may
    // still be set through PutObject, since order depends only on text.
    if (FSorted) SortedListError();
    CheckIndex(index);
    Changing();
    FList[size_t(index)].String = text;
    Changed();
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return FList[size_t(index)].Object;
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    FList[size_t(index)].Object = object;
    Changed();
}

void TStringList::Insert(int index, const QString& text) {
    InsertObject(index, text, nullptr);
}

void TStringList::InsertObject(int index, const QString& text, TObject* object) {
    if (FSorted) SortedListError();
    // Count itself is a valid index and appends.
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, text, object);
}

// Does no checks: InsertObject and AddItem validate or compute the index first.
void TStringList::InsertItem(int index, const QString& text, TObject* object) {
    Changing();
    FList.insert(FList.begin() + index, TStringItem{text, object});
    Changed();
}

int TStringList::AddItem(const QString& text, TObject* object) {
    int index = Count();
    // Find leaves index at the insertion point whether or not the text is present. An unsorted
    // list keeps Count and appends.
    if (FSorted && Find(text, index)) {
        if (FDuplicates == dupIgnore) return index;
        // dupError raises before anything is inserted, so the list is unchanged. dupAccept falls
        // through and inserts ahead of the equal items, for example at 1 when adding b to a, b, c.
        if (FDuplicates == dupError)
            throw EStringListError(QStringLiteral("String list does not allow duplicates"));
    }
    InsertItem(index, text, object);
    return index;
}

int TStringList::Add(const QString& text) {
    return AddItem(text, nullptr);
}

int TStringList::AddObject(const QString& text, TObject* object) {
    return AddItem(text, object);
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    TObject* object = FList[size_t(index)].Object;
    FList.erase(FList.begin() + index);
    // The item leaves the list before its object is freed.
    if (FOwnsObjects) FreeObject(object);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list sends no notifications.
    if (FList.empty()) return;
    Changing();
    std::vector<TStringItem> items;
    // The items are swapped out, so the list is already empty while owned objects are freed.
    items.swap(FList);
    if (FOwnsObjects)
        for (TStringItem& item : items)
            FreeObject(item.Object);
    Changed();
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    // Swaps text and object together under one notification pair, whereas the base version would
    // go through Put and PutObject.
    std::swap(FList[size_t(index1)], FList[size_t(index2)]);
    Changed();
}

void TStringList::Move(int curIndex, int newIndex) {
    // Equal indexes return before any check, so even an invalid pair raises nothing.
    if (curIndex == newIndex) return;
    if (FSorted) SortedListError();
    CheckIndex(curIndex);
    // Unlike Insert, newIndex must name an existing item.
    CheckIndex(newIndex);
    Changing();
    MoveListItem(FList, curIndex, newIndex);
    Changed();
}

int TStringList::IndexOf(const QString& text) const {
    if (!FSorted) return TStrings::IndexOf(text);
    // The binary search is valid only because a sorted list keeps its items in CompareStrings
    // order.
    int index = 0;
    return Find(text, index) ? index : -1;
}

bool TStringList::Find(const QString& text, int& index) const {
    bool found = false;
    int low = 0, high = Count() - 1;
    while (low <= high) {
        // Computing the midpoint this way avoids overflow of low + high.
        const int middle = low + (high - low) / 2;
        const int c = CompareStrings(FList[size_t(middle)].String, text);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (c == 0) {
                found = true;
                // Without dupAccept, any equal item ends the search at its position. With
                // dupAccept, the search keeps narrowing left to the first equal item.
                if (FDuplicates != dupAccept) low = middle;
            }
        }
    }
    // For a, c, e searching d: middle 1 (c) moves low to 2, then middle 2 (e) moves high to 1, so
    // index is 2 and the result is false.
    index = low;
    return found;
}

void TStringList::Sort() {
    // A sorted list is already in order, which is why SetSorted sorts before setting FSorted.
    if (FSorted || FList.size() < 2) return;
    Changing();
    // The sort is stable, so items equal under CompareStrings, such as b and B when not case
    // sensitive, keep their relative order.
    std::stable_sort(FList.begin(), FList.end(), [this](const TStringItem& a, const TStringItem& b) {
        return CompareStrings(a.String, b.String) < 0;
    });
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    if (FSorted || FList.size() < 2) return;
    Changing();
    // The comparison sees the list as it was: sort the positions, then rearrange once.
    std::vector<int> order(FList.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<TStringItem> sorted;
    sorted.reserve(FList.size());
    for (int i : order)
        sorted.push_back(std::move(FList[size_t(i)]));
    FList.swap(sorted);
    Changed();
}

void TStringList::Assign(TPersistent* source) {
    const auto* list = ObjectAs<TStringList>(source);
    // Lists of other kinds and self-assignment take the base path. The ownership flag and the
    // handlers are not copied.
    if (!list || list == this) {
        TStrings::Assign(source);
        return;
    }
    // The items arrive in the source's order and under its rules, so none is dropped or moved.
    Updating([&] {
        FSorted = false;
        TStrings::Assign(source);
        FCaseSensitive = list->FCaseSensitive;
        FDuplicates = list->FDuplicates;
        FSorted = list->FSorted;
    });
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == FSorted) return;
    // Sort runs while FSorted is still false, because Sort does nothing on a sorted list. Turning
    // sorting off keeps the current order.
    if (sorted) Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == FCaseSensitive) return;
    FCaseSensitive = caseSensitive;
    if (FSorted) {
        // Clearing FSorted first lets SetSorted(true) run Sort again under the new rule.
        FSorted = false;
        SetSorted(true);
    }
}

void TStringList::SetUpdateState(bool updating) {
    // BeginUpdate calls this before raising the count and EndUpdate after lowering it. So
    // UpdateCount is 0 here, and Changing or Changed fires once per outermost bracket.
    if (updating)
        Changing();
    else
        Changed();
}

int TStringList::CompareStrings(const QString& s1, const QString& s2) const {
    const int c = CompareNames(s1, s2);
    // "apple" sorts before "Banana" either way. Only items equal apart from case reach the
    // case-sensitive compare, where "A" precedes "a".
    if (c != 0 || !FCaseSensitive) return c;
    return QString::compare(s1, s2, Qt::CaseSensitive);
}

void TStringList::Changing() {
    // Inside an update bracket each individual change is silent, and SetUpdateState reports the
    // batch instead.
    if (UpdateCount() == 0) FOnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0) FOnChange(this);
}
