// Items of the XML tree: children and attribute access.
#include "foundation/qorXML.h"

#include <algorithm>

TqorXMLItem::TqorXMLItem() = default;

TqorXMLItem::~TqorXMLItem() {
    Clear();
    if (FParent) FParent->RemoveChild(this);
}

void TqorXMLItem::Clear() {
    // The whole subtree is taken apart before any item goes, so that no item frees children
    // of its own: a tree of any depth is freed without deep recursion, and no item searches
    // its parent's list when it goes.
    const std::unique_ptr<std::vector<TqorXMLItem*>> items = std::move(FItems);
    if (items) {
        std::vector<TqorXMLItem*>& subtree = *items;
        for (size_t i = 0; i < subtree.size(); ++i) {
            TqorXMLItem* item = subtree[i];
            item->FParent = nullptr;
            if (const std::unique_ptr<std::vector<TqorXMLItem*>> children = std::move(item->FItems))
                subtree.insert(subtree.end(), children->begin(), children->end());
        }
        for (TqorXMLItem* item : subtree)
            delete item;
    }
    if (FUnloadable) FLoaded = false;
}

TqorXMLItem::TRare& TqorXMLItem::Rare() {
    if (!FRare) FRare = std::make_unique<TRare>();
    return *FRare;
}

void TqorXMLItem::SetData(void* data) {
    if (data || FRare) Rare().Data = data;
}

void TqorXMLItem::SetOffset(int64_t value) {
    if (value != 0 || FRare) Rare().Offset = value;
}

const QString& TqorXMLItem::Value() const {
    static const QString none;
    return FRare ? FRare->Value : none;
}

void TqorXMLItem::SetValue(const QString& value) {
    if (!value.isEmpty() || FRare) Rare().Value = value;
}

TqorXMLItem* TqorXMLItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return (*FItems)[static_cast<size_t>(index)];
}

std::vector<TqorXMLItem*>& TqorXMLItem::Children() {
    if (!FItems) FItems = std::make_unique<std::vector<TqorXMLItem*>>();
    return *FItems;
}

const std::vector<TqorXMLItem*>& TqorXMLItem::Children() const {
    static const std::vector<TqorXMLItem*> none;
    return FItems ? *FItems : none;
}

TqorXMLItem* TqorXMLItem::Add() {
    // A new item is below nothing: appending it needs none of AddItem's walk over the
    // ancestors, which would make building a deep tree quadratic.
    auto item = std::make_unique<TqorXMLItem>();
    Children().push_back(item.get());
    item->FParent = this;
    return item.release();
}

TqorXMLItem* TqorXMLItem::Add(const QString& name) {
    TqorXMLItem* item = Add();
    item->FName = name;
    return item;
}

void TqorXMLItem::AddItem(TqorXMLItem* item) {
    // An item placed below itself would own its own ancestors.
    for (const TqorXMLItem* ancestor = this; ancestor; ancestor = ancestor->FParent) {
        if (ancestor == item)
            throw EInvalidOperation(QStringLiteral("An XML item cannot be added below itself"));
    }
    if (item->FParent) item->FParent->RemoveChild(item);
    Children().push_back(item);
    item->FParent = this;
}

void TqorXMLItem::InsertItem(int index, TqorXMLItem* item) {
    AddItem(item);
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    std::vector<TqorXMLItem*>& items = Children();
    std::rotate(items.begin() + index, items.end() - 1, items.end());
}

int TqorXMLItem::Find(const QString& name) const {
    const std::vector<TqorXMLItem*>& items = Children();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->FName.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
}

TqorXMLItem* TqorXMLItem::FindItem(const QString& name) {
    const int index = Find(name);
    return index >= 0 ? (*FItems)[static_cast<size_t>(index)] : Add(name);
}

int TqorXMLItem::IndexOf(const TqorXMLItem* item) const {
    const std::vector<TqorXMLItem*>& items = Children();
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

TqorXMLItem* TqorXMLItem::Root() {
    TqorXMLItem* item = this;
    while (item->FParent)
        item = item->FParent;
    return item;
}

void TqorXMLItem::RemoveChild(const TqorXMLItem* item) {
    if (!FItems) return;
    const auto found = std::find(FItems->begin(), FItems->end(), item);
    if (found != FItems->end()) FItems->erase(found);
}

qsizetype TqorXMLItem::FindProp(const QString& name) const {
    const qsizetype length = name.size();
    if (length == 0) return -1;
    // A name matches as a whole at the start of the text or after a blank, followed by '="'.
    // The comparison folds case per character, so the text is never re-cased.
    const QStringView text(FText);
    qsizetype at = 0;
    while (at + length + 2 <= text.size()) {
        if (text[at + length] == u'=' && text[at + length + 1] == u'"' &&
            text.sliced(at, length).compare(name, Qt::CaseInsensitive) == 0)
            return at;
        const qsizetype blank = text.indexOf(u' ', at);
        if (blank < 0) break;
        at = blank + 1;
    }
    return -1;
}

QString TqorXMLItem::Prop(const QString& name) const {
    const qsizetype at = FindProp(name);
    if (at < 0) return QString();
    const qsizetype start = at + name.size() + 2;
    const qsizetype quote = FText.indexOf(u'"', start);
    if (quote < 0) return QString();
    return qorXMLToStr(FText.mid(start, quote - start));
}

bool TqorXMLItem::PropExists(const QString& name) const {
    return FindProp(name) >= 0;
}

namespace {

// End of the attribute starting at `at`: after its closing quote, or the end of the text.
qsizetype AttributeEnd(const QString& text, qsizetype at, qsizetype nameLength) {
    const qsizetype quote = text.indexOf(u'"', at + nameLength + 2);
    return quote < 0 ? text.size() : quote + 1;
}

} // namespace

void TqorXMLItem::SetProp(const QString& name, const QString& value) {
    const QString pair = name + QStringLiteral("=\"") + qorStrToXML(value) + u'"';
    const qsizetype at = FindProp(name);
    if (at >= 0) {
        FText.replace(at, AttributeEnd(FText, at, name.size()) - at, pair);
        return;
    }
    if (!FText.isEmpty() && !FText.endsWith(u' ')) FText += u' ';
    FText += pair;
}

void TqorXMLItem::DeleteProp(const QString& name) {
    const qsizetype at = FindProp(name);
    if (at < 0) return;
    qsizetype end = AttributeEnd(FText, at, name.size());
    // The blank that separated the next attribute goes with it.
    if (end < FText.size() && FText[end] == u' ') ++end;
    FText.remove(at, end - at);
}
