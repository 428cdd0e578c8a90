// Header trees: building them from key paths, walking them, and the aggregates of totals.
#include "objects/qorCross_header.h"

#include "report/qorClass.h"

namespace {

// Children a node scans before it keeps an index of their texts.
constexpr int LinearFindLimit = 16;

// Prefix that marks a key value as a total; AddValues tests it with startsWith and cuts its three
// characters off.
const QString TotalMark = QStringLiteral("@@@");

QString MemoText(const TqorCustomMemoView* memo) {
    return memo ? memo->Text() : QString();
}

// A negative index casts to a huge size_t, so negative and too-large indexes both yield the
// fallback.
template <typename T>
T EntryOr(std::span<const T> entries, int index, T fallback) {
    return static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)] : fallback;
}

} // namespace

TqorCustomMemoView* qorCrossMemoAt(const TqorCrossMemoList& memos, int index) {
    if (index < 0 || static_cast<size_t>(index) >= memos.size()) qorCrossListError(index);
    return memos[static_cast<size_t>(index)];
}

// FCounts is declared before FCellLevels, so it clamps cellLevels itself rather than read the
// member before it is set; FFuncValues comes after and may use it.
TqorCrossHeader::TqorCrossHeader(int cellLevels)
    : FCounts(static_cast<size_t>(qorClampCrossLevels(cellLevels))),
      FCellLevels(qorClampCrossLevels(cellLevels)), FFuncValues(static_cast<size_t>(FCellLevels)) {}

TqorCrossHeader::~TqorCrossHeader() = default;

TqorCrossHeader* TqorCrossHeader::Items(int index) const {
    if (index < 0 || index >= Count()) qorCrossListError(index);
    return FItems[static_cast<size_t>(index)].get();
}

// A new value makes the parent's text index stale, so it is dropped and FindText rebuilds it on
// its next indexed lookup.
void TqorCrossHeader::SetValue(const Variant& value) {
    FValue = value;
    if (FParent) FParent->FChildIndex.reset();
}

TqorCrossHeader* TqorCrossHeader::NewChild() {
    std::unique_ptr<TqorCrossHeader> node = NewNode(FCellLevels);
    node->FParent = this;
    node->FLevel = FLevel + 1;
    // Taken before the push, so the position equals the child's index in FItems.
    node->FPosition = Count();
    node->FLevelsCount = FLevelsCount;
    FItems.push_back(std::move(node));
    return FItems.back().get();
}

int TqorCrossHeader::FindText(const QString& text) const {
    // With up to LinearFindLimit children and no index yet, a scan is used. Past that the hash is
    // built lazily (hence mutable) and from then on kept current by RememberInParent.
    if (Count() <= LinearFindLimit && !FChildIndex) {
        for (int i = 0; i < Count(); ++i)
            if (VarToStr(FItems[static_cast<size_t>(i)]->FValue) == text) return i;
        return -1;
    }
    if (!FChildIndex) {
        FChildIndex = std::make_unique<QHash<QString, int>>();
        FChildIndex->reserve(Count());
        for (const auto& child : FItems)
            child->RememberInParent();
    }
    return FChildIndex->value(text, -1);
}

void TqorCrossHeader::RememberInParent() const {
    QHash<QString, int>* index = FParent ? FParent->FChildIndex.get() : nullptr;
    if (!index) return;
    const QString text = VarToStr(FValue);
    // Keeps the first position for a text, so the hash answers as the linear scan would when
    // siblings share a text.
    if (!index->contains(text)) index->insert(text, FPosition);
}

int TqorCrossHeader::Find(const Variant& value) const {
    return FindText(VarToStr(value));
}

TqorCrossHeader* TqorCrossHeader::AddChild(TqorCustomMemoView* memo) {
    TqorCrossHeader* child = NewChild();
    child->FMemo = memo;
    child->FValue = MemoText(memo);
    child->RememberInParent();
    return child;
}

TqorCrossHeader* TqorCrossHeader::AddCellHeader(std::span<TqorCustomMemoView* const> memos, int index,
                                                int cellIndex) {
    // Cell memos are grouped by TotalIndex: with 2 cell levels, a leaf with TotalIndex 1 and
    // cellIndex 1 uses entry 1 x 2 + 1 = 3. The entry is checked before any child is created.
    const int entry = FTotalIndex * FCellLevels + cellIndex;
    if (entry < 0 || static_cast<size_t>(entry) >= memos.size()) qorCrossListError(entry);
    TqorCrossHeader* child = NewChild();
    child->FIndex = index;
    child->FCellIndex = cellIndex;
    child->FIsTotal = FIsTotal;
    child->FTotalIndex = FTotalIndex;
    child->FMemo = memos[static_cast<size_t>(entry)];
    child->FValue = MemoText(child->FMemo);
    child->FIsCellHeader = true;
    child->RememberInParent();
    return child;
}

void TqorCrossHeader::AddValues(std::span<const Variant> values, bool matchLast) {
    TqorCrossHeader* node = this;
    for (size_t level = 0; level < values.size(); ++level) {
        const QString text = VarToStr(values[level]);
        int found = -1;
        // Without matchLast any child with the text is reused; with it only the newest child is,
        // so A, B, A at one level gives three nodes.
        if (!matchLast)
            found = node->FindText(text);
        else if (node->Count() > 0 && VarToStr(node->FItems.back()->FValue) == text)
            found = node->Count() - 1;
        if (found != -1) {
            node = node->FItems[static_cast<size_t>(found)].get();
            continue;
        }
        const bool total = text.startsWith(TotalMark);
        TqorCustomMemoView* memo = qorCrossMemoAt(total ? FTotalMemos : FMemos, static_cast<int>(level));
        TqorCrossHeader* child = node->NewChild();
        child->FMemo = memo;
        if (total) {
            // The caption without the mark and the line break that ends a memo's text.
            child->FValue = text.mid(3, std::max<qsizetype>(0, text.size() - 5));
            child->FIsTotal = true;
            // With two levels, a subtotal at level 1 gets 1 and the grand total at level 0 gets 2;
            // AddCellHeader uses it to pick the cell memo group.
            child->FTotalIndex = FLevelsCount - static_cast<int>(level);
        } else {
            // A value node keeps the Variant itself, so of "1" and 1 the one added first gives the
            // node its value.
            child->FValue = values[level];
        }
        child->RememberInParent();
        if (total) return; // a total is always a leaf
        node = child;
    }
}

void TqorCrossHeader::Reset(std::span<const TqorCrossFunction> functions) {
    for (TqorCrossHeader* node = this; node; node = node->FParent) {
        // Loops over this node's FCellLevels on every ancestor; functions missing from the span
        // count as cfNone and start at Null.
        for (int k = 0; k < FCellLevels; ++k) {
            const TqorCrossFunction function = EntryOr(functions, k, cfNone);
            const bool startsEmpty = function == cfNone || function == cfMin || function == cfMax;
            node->FFuncValues[static_cast<size_t>(k)] = startsEmpty ? Null() : Variant(0);
            node->FCounts[static_cast<size_t>(k)] = Variant(0);
        }
    }
}

void TqorCrossHeader::AddFuncValues(std::span<const Variant> values, std::span<const Variant> counts,
                                    std::span<const TqorCrossFunction> functions) {
    const Variant null = Null();
    // Walks this node and its ancestors, so one leaf's values feed every subtotal and the grand
    // total above it.
    for (TqorCrossHeader* node = this; node; node = node->FParent) {
        for (int k = 0; k < FCellLevels; ++k) {
            const Variant& value =
                static_cast<size_t>(k) < values.size() ? values[static_cast<size_t>(k)] : null;
            // Null values, and levels past the end of values, leave the aggregate as it was.
            if (value.IsNull()) continue;
            Variant& aggregate = node->FFuncValues[static_cast<size_t>(k)];
            switch (EntryOr(functions, k, cfNone)) {
            case cfSum:
            case cfCount:
                aggregate += value;
                break;
            case cfMin:
                // A Null aggregate takes the first value, so min and max need no seed: 5 then 3
                // gives 3 for cfMin.
                if (aggregate.IsNull() || value < aggregate) aggregate = value;
                break;
            case cfMax:
                if (aggregate.IsNull() || value > aggregate) aggregate = value;
                break;
            case cfAvg:
                aggregate += value;
                node->FCounts[static_cast<size_t>(k)] +=
                    static_cast<size_t>(k) < counts.size() ? counts[static_cast<size_t>(k)] : null;
                break;
            case cfNone:
                break;
            }
        }
    }
}

void TqorCrossHeader::CollectItems(std::vector<TqorCrossHeader*>& items) {
    // Nodes without a memo are left out but still descended into, so the row root's children
    // appear.
    if (FMemo) items.push_back(this);
    for (const auto& child : FItems)
        child->CollectItems(items);
}

std::vector<TqorCrossHeader*> TqorCrossHeader::AllItems() {
    std::vector<TqorCrossHeader*> items;
    CollectItems(items);
    return items;
}

std::vector<TqorCrossHeader*> TqorCrossHeader::TerminalItems() {
    std::vector<TqorCrossHeader*> items = AllItems();
    // The leaves keep their pre-order sequence, which is their order along the side.
    std::erase_if(items, [](const TqorCrossHeader* node) { return node->Count() > 0; });
    return items;
}

std::vector<TqorCrossHeader*> TqorCrossHeader::IndexItems() {
    std::vector<TqorCrossHeader*> items = AllItems();
    std::erase_if(items, [](const TqorCrossHeader* node) { return !node->FIsIndex; });
    return items;
}

Variant TqorCrossHeader::PathArray(bool positions) const {
    TqorVariantArray elements(static_cast<size_t>(FLevelsCount), Null());
    // Walks up to the root (level -1). For LevelsCount 3, a level-1 node at position 2 under a
    // level-0 node at position 0 gives [0, 2, Null].
    for (const TqorCrossHeader* node = this; node && node->FLevel >= 0; node = node->FParent) {
        if (node->FIsCellHeader || node->FLevel >= FLevelsCount) continue;
        elements[static_cast<size_t>(node->FLevel)] = positions ? Variant(node->FPosition) : node->FValue;
    }
    return VarArrayOf(elements);
}

Variant TqorCrossHeader::GetIndexes() const {
    return PathArray(true);
}

Variant TqorCrossHeader::GetValues() const {
    return PathArray(false);
}

// Builds the full terminal list on each call.
TqorCrossHeader* TqorCrossHeader::LastTerminalItem() {
    const std::vector<TqorCrossHeader*> items = TerminalItems();
    return items.empty() ? nullptr : items.back();
}

long double TqorCrossHeader::Height() {
    const TqorCrossHeader* last = FVisible ? LastTerminalItem() : nullptr;
    // Bounds keep width and height in Right and Bottom, so the edge is Top plus Bottom: Top 40 and
    // Bottom 20 give 60.
    return last ? last->FBounds.Top + last->FBounds.Bottom : 0;
}

long double TqorCrossHeader::Width() {
    const TqorCrossHeader* last = FVisible ? LastTerminalItem() : nullptr;
    return last ? last->FBounds.Left + last->FBounds.Right : 0;
}

// Each side makes children of its own class, so NewChild keeps a tree of one kind.
std::unique_ptr<TqorCrossHeader> TqorCrossColumnHeader::NewNode(int cellLevels) const {
    return std::make_unique<TqorCrossColumnHeader>(cellLevels);
}

std::unique_ptr<TqorCrossHeader> TqorCrossRowHeader::NewNode(int cellLevels) const {
    return std::make_unique<TqorCrossRowHeader>(cellLevels);
}

std::unique_ptr<TqorCrossHeader> TqorCrossCorner::NewNode(int cellLevels) const {
    return std::make_unique<TqorCrossCorner>(cellLevels);
}
