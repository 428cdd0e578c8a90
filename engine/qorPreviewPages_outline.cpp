// The outline of prepared pages and the dictionary of short object names.
#include "engine/qorPreviewPages.h"

#include "platform/Formatting.h"

#include <algorithm>

namespace {

// The element name of every outline item, at any depth.
const QString ItemName = QStringLiteral("item");

// Falls back when the property is missing or not an integer: "12" gives 12, while "" or "x" gives
// `fallback`.
int IntProp(const TqorXMLItem* item, const QString& name, int fallback) {
    const QString text = item->Prop(name);
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

// Moves an item and its subtree to `page` and by `delta` vertically.
void ShiftSubtree(TqorXMLItem* item, int page, int delta) {
    item->SetProp(QStringLiteral("page"), QString::number(page));
    // Each node in the subtree moves by the same delta; for example, top 300 with delta -280
    // becomes 20.
    item->SetProp(QStringLiteral("top"), QString::number(IntProp(item, QStringLiteral("top"), 0) + delta));
    for (int i = 0; i < item->Count(); ++i)
        ShiftSubtree(item->Items(i), page, delta);
}

} // namespace

// ---- dictionary

void TqorDictionary::Clear() {
    FEntries.clear();
    FIndex.clear();
}

void TqorDictionary::Add(const QString& name, const QString& sourceName, TqorComponent* obj) {
    // A duplicate name is ignored and the first entry is kept. FIndex maps each name to its
    // position in FEntries.
    if (FIndex.contains(name)) return;
    FIndex.emplace(name, Count());
    FEntries.push_back(TEntry{name, sourceName, obj, QString(), nullptr, {}});
}

QString TqorDictionary::CreateUniqueName(const QString& base) const {
    const auto used = [&](int i) { return FIndex.contains(base + QString::number(i)); };
    // Halving finds a used number quickly when many names share the base; counting up from it
    // then finds the next free one.
    int i = 10000;
    while (i > 1 && !used(i))
        i /= 2;
    while (used(i))
        ++i;
    return base + QString::number(i);
}

QString TqorDictionary::AddUnique(const QString& base, const QString& sourceName, TqorComponent* obj) {
    const QString name = CreateUniqueName(base);
    Add(name, sourceName, obj);
    return name;
}

TqorDictionary::TEntry* TqorDictionary::Find(const QString& name) {
    const auto found = FIndex.find(name);
    return found == FIndex.end() ? nullptr : &FEntries[found->second];
}

const TqorDictionary::TEntry* TqorDictionary::Find(const QString& name) const {
    // The const overload reuses the non-const lookup and changes nothing.
    return const_cast<TqorDictionary*>(this)->Find(name);
}

TqorComponent* TqorDictionary::GetObject(const QString& name) const {
    const TEntry* entry = Find(name);
    return entry ? entry->Object : nullptr;
}

QString TqorDictionary::GetSourceName(const QString& name) const {
    const TEntry* entry = Find(name);
    return entry ? entry->SourceName : QString();
}

QStringList TqorDictionary::SortedNames() const {
    QStringList names;
    names.reserve(Count());
    for (const TEntry& entry : FEntries)
        names.append(entry.Name);
    // stable_sort keeps names that differ only in case in their insertion order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// ---- outline

void TqorOutline::DeclareClass(TDeclare& c) {
    c.Name("TqorOutline");
}

TqorOutline::TqorOutline(TqorCustomPreviewPages* previewPages) : TPublished(previewPages) {}

TqorPreviewPages* TqorOutline::Store() const {
    return static_cast<TqorPreviewPages*>(PreviewPages());
}

TqorXMLItem* TqorOutline::Root() {
    return Store()->XMLDoc()->Root()->FindItem(QStringLiteral("outline"));
}

// Counts the children of the current level; this is zero after Reset, until an item is added or a
// level is chosen.
int TqorOutline::GetCount() {
    return CurItem ? CurItem->Count() : 0;
}

void TqorOutline::AddItem(const QString& text, int top) {
    // The first AddItem after Reset starts at the outline root. The new item records CurPage and
    // becomes the current level, so later items nest under it until LevelUp.
    if (!CurItem) CurItem = Root();
    TqorXMLItem* item = CurItem->Add(ItemName);
    item->SetProp(QStringLiteral("text"), text);
    item->SetProp(QStringLiteral("page"), QString::number(Store()->CurPage));
    item->SetProp(QStringLiteral("top"), QString::number(top));
    CurItem = item;
}

void TqorOutline::LevelDown(int index) {
    if (!CurItem) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    CurItem = CurItem->Items(index);
}

void TqorOutline::LevelRoot() {
    CurItem = Root();
}

void TqorOutline::LevelUp() {
    // LevelUp never moves above the outline root and does nothing without a current level.
    if (CurItem && CurItem != Root() && CurItem->Parent()) CurItem = CurItem->Parent();
}

void TqorOutline::GetItem(int index, QString& text, int& page, int& top) {
    if (!CurItem) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    const TqorXMLItem* item = CurItem->Items(index);
    text = item->Prop(QStringLiteral("text"));
    // page and top are in-out parameters: they keep the caller's values when the property is
    // missing or not an integer.
    page = IntProp(item, QStringLiteral("page"), page);
    top = IntProp(item, QStringLiteral("top"), top);
}

// A null `from` means GetCurPosition found the current level empty; the whole remembered level is
// then shifted from its first item. Otherwise only the items after `from` in its parent move.
void TqorOutline::ShiftItems(TqorXMLItem* from, int newTop) {
    if (!from) {
        if (FEmptyLevel) ShiftLevel(FEmptyLevel, 0, newTop);
        return;
    }
    if (TqorXMLItem* level = from->Parent()) ShiftLevel(level, level->IndexOf(from) + 1, newTop);
}

void TqorOutline::ShiftLevel(TqorXMLItem* level, int first, int newTop) {
    if (first < 0 || first >= level->Count()) return;
    // The delta is taken from the first moved item. For example, first top 500 with newTop 40
    // gives -460 for every moved item, and each moved subtree is set to the current page.
    const int delta = newTop - IntProp(level->Items(first), QStringLiteral("top"), 0);
    for (int i = first; i < level->Count(); ++i)
        ShiftSubtree(level->Items(i), Store()->CurPage, delta);
}

// Returns the last item of the current level. For an empty level it returns null and remembers
// that level in FEmptyLevel, so a later ShiftItems(nullptr) can move what was added under it.
TqorXMLItem* TqorOutline::GetCurPosition() {
    if (!CurItem || CurItem->Count() == 0) {
        FEmptyLevel = CurItem;
        return nullptr;
    }
    FEmptyLevel = nullptr;
    return CurItem->Items(CurItem->Count() - 1);
}

namespace {

// `item` is `ancestor` or lies below it.
bool Within(const TqorXMLItem* item, const TqorXMLItem* ancestor) {
    for (; item; item = item->Parent())
        if (item == ancestor) return true;
    return false;
}

} // namespace

void TqorOutline::Release(TqorXMLItem* removed, bool childrenOnly) {
    // A current item inside the removed subtree falls back to `removed` itself when only its
    // children go, and otherwise to its parent.
    if (CurItem && Within(CurItem, removed)) CurItem = childrenOnly ? removed : removed->Parent();
    // A level whose items go has nothing left to follow a moved block.
    if (FEmptyLevel && Within(FEmptyLevel, removed) && (FEmptyLevel != removed || !childrenOnly))
        FEmptyLevel = nullptr;
}

void TqorOutline::Reset() {
    // Both positions are dropped, so the next AddItem starts at the outline root.
    CurItem = nullptr;
    FEmptyLevel = nullptr;
}
