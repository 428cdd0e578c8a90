#pragma once
// TCollection and TCollectionItem: an ordered list of items of one item class that the
// collection owns. An item joins a collection when it is made with it and leaves it when it is
// freed; freeing the collection frees its items, the last first.
#include "platform/Exceptions.h"
#include "platform/Persistent.h"

#include <QList>

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPublished<TCollectionItem, TPersistent> {
public:
    // Joins `collection` (when given) as its last item. Derived item classes keep a constructor
    // taking the collection: it is how TCollection::Add makes them.
    explicit TCollectionItem(TCollection* collection = nullptr);
    ~TCollectionItem() override;
    static void DeclareClass(TDeclare& c);

    TCollection* Collection() const { return FCollection; }
    // Moves the item into another collection (nullptr: into none). EInvalidCast when the item
    // is not of the collection's item class.
    void SetCollection(TCollection* collection);
    // Unique within the collection, issued in order of joining; never reused.
    int ID() const { return FID; }
    // The position in the collection; -1 outside one.
    int Index() const;
    // Moves the item to `index`; EListError "List index out of bounds (%d)" outside the list.
    virtual void SetIndex(int index);
    // The name designers show; the base gives the class name.
    virtual QString GetDisplayName();
    virtual void SetDisplayName(const QString& value);

    TPersistent* GetOwner() override;
    QString GetNamePath() override;
    void BeforeDestruction() override;

protected:
    // Tells the collection that this item (or, with `allItems`, every item) changed.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

class TCollection : public TPublished<TCollection, TPersistent> {
public:
    // `itemClass` must derive from TCollectionItem (EInvalidOperation otherwise); `owner` is the
    // object that holds the collection, reported by GetOwner.
    explicit TCollection(const TClass* itemClass, TPersistent* owner = nullptr);
    ~TCollection() override;
    static void DeclareClass(TDeclare& c);

    const TClass* ItemClass() const { return FItemClass; }
    TPersistent* Owner() const { return FOwner; }
    TPersistent* GetOwner() override { return FOwner; }
    QString GetNamePath() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError "List index out of bounds (%d)" outside 0 .. Count - 1.
    TCollectionItem* Items(int index) const;
    // Assigns `value` to the item at `index`.
    void SetItem(int index, TCollectionItem* value);
    TCollectionItem* FindItemID(int id) const;

    // A new item of the item class, appended (Add) or placed at `index` (Insert).
    TCollectionItem* Add();
    template <typename T>
    T* Add() {
        return CheckedItem<T>(Add());
    }
    TCollectionItem* Insert(int index);
    // Frees the item at `index` (EListError outside the list).
    void Delete(int index);
    // Frees every item, the last first.
    void Clear();
    // From another collection: its items copied one by one into new items of this one.
    void Assign(TPersistent* source) override;

    // Changes inside an update bracket reach Update once, at the final EndUpdate.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

protected:
    // Called after changes outside an update bracket: `item` changed, or nullptr for the whole.
    virtual void Update(TCollectionItem* item);
    virtual void Notify(TCollectionItem* item, TCollectionNotification action);
    void Changed();

private:
    friend class TCollectionItem;
    template <typename T>
    static T* CheckedItem(TCollectionItem* item);
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);

    const TClass* FItemClass;
    TPersistent* FOwner;
    QList<TCollectionItem*> FItems;
    int FNextID = 0;
    int FUpdateCount = 0;
};

template <typename T>
T* TCollection::CheckedItem(TCollectionItem* item) {
    if (T* typed = ObjectAs<T>(item)) return typed;
    FreeObject(item);
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}
