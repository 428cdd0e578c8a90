/*
 * Tests TCollection: adding, inserting, moving and deleting items in order, stable item IDs,
 * Assign and its update bracket, checks on the item class, and name paths. TCountingCollection
 * overrides Update and Notify to record what the collection reports, and Texts joins each item's
 * FText into one comma-separated string so that order can be compared at a glance.
 */
#include "test_objects_fixture.h"

#include <gtest/gtest.h>

namespace {

// Counts the notifications a collection gets.
class TCountingCollection : public TCollection {
public:
    using TCollection::TCollection;
    // Counts Update calls, while notes records each notification as action:ID.
    int updates = 0;
    QStringList notes;

protected:
    void Update(TCollectionItem*) override { ++updates; }
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        // The array is indexed by the action, so its order has to follow the enumerators of
        // TCollectionNotification.
        static const char* names[] = {"added", "extracting", "deleting"};
        notes.append(QStringLiteral("%1:%2").arg(names[action]).arg(item->ID()));
    }
};

QString Texts(const TCollection& collection) {
    QStringList texts;
    for (int i = 0; i < collection.Count(); ++i)
        texts.append(static_cast<TTestItem*>(collection.Items(i))->FText);
    return texts.join(u',');
}

} // namespace

TEST(Collection, AddInsertDeleteAndMoveKeepItemsInOrderWithStableIDs) {
    TCollection items(TTestItem::StaticClass());
    items.Add<TTestItem>()->FText = "a";
    items.Add<TTestItem>()->FText = "c";
    // The IDs so far are a=0 and c=1, so b, the third to join, gets 2.
    auto* b = static_cast<TTestItem*>(items.Insert(1));
    b->FText = "b";
    EXPECT_EQ(Texts(items), "a,b,c");
    EXPECT_EQ(b->Index(), 1);
    EXPECT_EQ(b->ID(), 2) << "IDs count joins, not positions";
    EXPECT_EQ(b->Collection(), &items);
    EXPECT_EQ(items.FindItemID(2), b);
    EXPECT_EQ(items.FindItemID(7), nullptr);

    b->SetIndex(2);
    EXPECT_EQ(Texts(items), "a,c,b");
    EXPECT_THROW(b->SetIndex(3), EListError);
    EXPECT_THROW(items.Insert(5), EListError);
    EXPECT_EQ(items.Count(), 3) << "a failed insert leaves nothing behind";

    items.Delete(0);
    EXPECT_EQ(Texts(items), "c,b");
    EXPECT_THROW(items.Delete(2), EListError);
    EXPECT_THROW(items.Items(-1), EListError);
    // The expected 4, rather than 3, shows that the failed Insert(5) still used up ID 3.
    EXPECT_EQ(items.Add()->ID(), 4);

    FreeObject(b); // an item freed on its own leaves its collection
    // The item added above has no text, which is why the list ends in an empty entry.
    EXPECT_EQ(Texts(items), "c,");
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
}

TEST(Collection, AssignCopiesItemsAndUpdatesOnceInABracket) {
    TCollection source(TTestItem::StaticClass());
    for (const char* text : {"x", "y"})
        source.Add<TTestItem>()->FText = text;
    TCountingCollection target(TTestItem::StaticClass());
    target.Add();
    // The counters are reset so that only the effects of Assign are counted.
    target.updates = 0;
    target.notes.clear();

    target.Assign(&source);
    EXPECT_EQ(Texts(target), "x,y");
    EXPECT_EQ(target.updates, 1);
    // The old item with ID 0 is extracted and the copies join with IDs 1 and 2, all under a single
    // Update.
    EXPECT_EQ(target.notes, QStringList({"extracting:0", "added:1", "added:2"}));

    target.BeginUpdate();
    target.Add();
    target.Delete(0);
    // Inside BeginUpdate and EndUpdate no Update is sent; EndUpdate then sends exactly one.
    EXPECT_EQ(target.updates, 1);
    target.EndUpdate();
    EXPECT_EQ(target.updates, 2);

    target.Assign(&target);
    EXPECT_EQ(target.Count(), 2) << "assigning a collection to itself keeps its items";
    TTestFont font;
    EXPECT_THROW(target.Assign(&font), EConvertError);
}

TEST(Collection, ItemsMustBeOfTheItemClass) {
    // The item class has to be a collection item, and a font is not.
    EXPECT_THROW((void)TCollection(TTestFont::StaticClass()), EInvalidOperation);
    TCollection items(TTestItem::StaticClass());
    TCollectionItem plain;
    // A plain TCollectionItem is less derived than the item class TTestItem, so it is refused.
    EXPECT_THROW(plain.SetCollection(&items), EInvalidCast);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_THROW(items.Add<TTestButton>(), EInvalidCast) << "the typed Add checks the class";
    EXPECT_EQ(items.Count(), 0);

    TCollection other(TTestItem::StaticClass());
    TCollectionItem* moved = items.Add();
    // SetCollection moves the item out of its old collection and into the new one.
    moved->SetCollection(&other);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(other.Items(0), moved);
}

TEST(Collection, NamePathsNameTheOwnerPropertyAndTheIndex) {
    class TOwnerOfItems : public TPublished<TOwnerOfItems, TComponent> {
    public:
        using TPublished::TPublished;
        static void DeclareClass(TDeclare& c) {
            c.Name("TOwnerOfItems");
            // GetNamePath takes its property name from this published property.
            c.Property("Items", &TOwnerOfItems::FItemsPointer);
        }
        // The collection gets this component as its owner, which starts the name path.
        TCollection FItems{TTestItem::StaticClass(), this};
        TCollection* FItemsPointer = &FItems;
    };
    TOwnerOfItems owner;
    owner.SetName("Report1");
    TCollectionItem* item = owner.FItems.Add();
    owner.FItems.Add();
    EXPECT_EQ(owner.FItems.Owner(), &owner);
    EXPECT_EQ(owner.FItems.GetNamePath(), "Report1.Items");
    EXPECT_EQ(owner.FItems.Items(1)->GetNamePath(), "Report1.Items[1]");
    EXPECT_EQ(item->GetDisplayName(), "TTestItem");
    // A collection without an owner falls back to its class name.
    EXPECT_EQ(TCollection(TTestItem::StaticClass()).GetNamePath(), "TCollection");
}
