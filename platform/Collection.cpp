/*
 * Keeps an ordered list of items and, on each item, a back pointer to its collection; InsertItem
 * and RemoveItem change both sides together and are reached from the item's constructor,
 * destructor, BeforeDestruction and SetCollection. Each join or leave gives an ID from a counter
 * that only grows, calls Notify, and reports through Changed, which calls Update only while no
 * BeginUpdate bracket is open. Clear and Assign open such a bracket so Update runs once for the
 * whole operation.
 */
#include "platform/Collection.h"

#include "platform/TypeInfo.h"

namespace {

[[noreturn]] void IndexError(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

// TCollectionItem -------------------------------------------------------------------------------

void TCollectionItem::DeclareClass(TDeclare& c) {
    c.Name("TCollectionItem");
}

TCollectionItem::TCollectionItem(TCollection* collection) {
    // The class check of SetCollection would see only TCollectionItem while the derived
    // constructors have not run yet; the factories make items of the right class anyway.
    if (collection) collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
    // BeforeDestruction already removed the item and nulled FCollection, so the removal happens
    // once.
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::BeforeDestruction() {
    inherited::BeforeDestruction();
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == FCollection) return;
    // The check uses the dynamic class, so it holds only once the item is fully constructed.
    if (collection && !InheritsFrom(collection->ItemClass()))
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    // The item joins the new collection as its last item and gets a new ID there.
    if (FCollection) FCollection->RemoveItem(this);
    if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
    return FCollection ? static_cast<int>(FCollection->FItems.indexOf(const_cast<TCollectionItem*>(this)))
                       : -1;
}

void TCollectionItem::SetIndex(int index) {
    const int current = Index();
    // An item outside a collection ignores the call, whatever the index.
    if (current < 0 || current == index) return;
    if (index < 0 || index >= FCollection->Count()) IndexError(index);
    FCollection->FItems.move(current, index);
    // Every position between the old and new place shifted, so all items are reported changed.
    Changed(true);
}

QString TCollectionItem::GetDisplayName() {
    return ClassName();
}

void TCollectionItem::SetDisplayName(const QString&) {
    Changed(false);
}

TPersistent* TCollectionItem::GetOwner() {
    return FCollection;
}

QString TCollectionItem::GetNamePath() {
    if (!FCollection) return ClassName();
    // The owner's path with the position: an item at place 2 gives something like
    // "Form1.Columns[2]".
    return QStringLiteral("%1[%2]").arg(FCollection->GetNamePath()).arg(Index());
}

void TCollectionItem::Changed(bool allItems) {
    // Inside an update bracket nothing is reported here; the final EndUpdate reports the whole
    // collection.
    if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(allItems ? nullptr : this);
}

// TCollection -----------------------------------------------------------------------------------

void TCollection::DeclareClass(TDeclare& c) {
    c.Name("TCollection");
}

TCollection::TCollection(const TClass* itemClass, TPersistent* owner) : FItemClass(itemClass), FOwner(owner) {
    if (!itemClass || !itemClass->InheritsFrom(TCollectionItem::StaticClass()))
        throw EInvalidOperation(
            QStringLiteral("A collection needs an item class derived from TCollectionItem"));
}

TCollection::~TCollection() {
    FUpdateCount = 1; // no Update calls while the items go
    Clear();
}

QString TCollection::GetNamePath() {
    // The owner's path and the name of the owner's property that holds this collection.
    TPersistent* owner = GetOwner();
    const QString ownerPath = owner ? owner->GetNamePath() : QString();
    if (ownerPath.isEmpty()) return ClassName();
    // Searches the owner's published object properties for the one that holds this collection.
    for (const TPropInfo* prop : owner->ClassType()->Properties())
        if (prop->Kind() == tkClass && GetObjectProp(owner, prop) == this)
            return ownerPath + u'.' + prop->Name();
    return ClassName();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= FItems.size()) IndexError(index);
    return FItems[index];
}

void TCollection::SetItem(int index, TCollectionItem* value) {
    // The item at the index stays the same object and takes `value`'s contents.
    Items(index)->Assign(value);
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : FItems)
        if (item->FID == id) return item;
    return nullptr;
}

TCollectionItem* TCollection::Add() {
    // The item class constructs the item with this collection, and that constructor appends it.
    return FItemClass->CreateItem(this);
}

TCollectionItem* TCollection::Insert(int index) {
    // Add appends, then SetIndex moves it; Insert(Count()) thus appends. A bad index frees the new
    // item again, so the list is left as it was.
    TCollectionItem* item = Add();
    try {
        item->SetIndex(index);
    } catch (...) {
        FreeObject(item);
        throw;
    }
    return item;
}

void TCollection::Delete(int index) {
    TCollectionItem* item = Items(index);
    // cnDeleting comes before freeing; freeing then also gives cnExtracting through RemoveItem.
    Notify(item, cnDeleting);
    FreeObject(item);
}

void TCollection::Clear() {
    if (FItems.isEmpty()) return;
    BeginUpdate();
    try {
        while (!FItems.isEmpty())
            FreeObject(FItems.last());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Assign(TPersistent* source) {
    auto* other = ObjectAs<TCollection>(source);
    if (!other) {
        inherited::Assign(source);
        return;
    }
    // Clearing first would otherwise empty the source before copying it.
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : other->FItems)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate() {
    ++FUpdateCount;
}

void TCollection::EndUpdate() {
    --FUpdateCount;
    // Nested brackets: Begin, Begin, End leaves a count of 1 and no Update; the second End reaches
    // 0 and calls Update(nullptr).
    Changed();
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed() {
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* item) {
    FItems.append(item);
    item->FCollection = this;
    item->FID = FNextID++;
    Notify(item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    Notify(item, cnExtracting);
    FItems.removeOne(item);
    item->FCollection = nullptr;
    Changed();
}
