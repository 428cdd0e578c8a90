/*
 * Tests the object runtime through its public calls: the registry that maps integer handles to
 * live objects, class information and the by-name class registry, Assign on persistent objects,
 * and the case-blind name functions. Each test makes objects with new or on the stack, checks what
 * the registry, a class or a name function reports, and then frees what it made with FreeObject or
 * delete. LiveObjectCount is read before and after a test, so the checks hold however many other
 * objects are already alive.
 */
#include "platform/ObjectsNames.h"
#include "test_objects_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

// Live-object registry ----------------------------------------------------------------------------

TEST(LiveObjects, HandlesNameLiveObjectsOnlyAndAreNeverReused) {
    // Handles are handed out in creation order, so the later object must get the larger handle.
    auto* first = new TTestControl;
    auto* second = new TTestButton;
    const int firstHandle = first->ObjectHandle();
    const int secondHandle = second->ObjectHandle();
    EXPECT_GT(firstHandle, 0);
    EXPECT_GT(secondHandle, firstHandle);
    EXPECT_EQ(HandleOf(first), firstHandle);
    EXPECT_EQ(HandleOf(nullptr), 0);

    EXPECT_EQ(ObjectFromHandle(firstHandle), first);
    // The class check accepts ancestors: the button is found when TTestControl's class is asked
    // for.
    EXPECT_EQ(ObjectFromHandle(secondHandle, TTestControl::StaticClass()), second);
    EXPECT_EQ(ObjectFromHandle<TTestButton>(secondHandle), second);
    // A failed class check returns null rather than throwing.
    EXPECT_EQ(ObjectFromHandle(firstHandle, TTestButton::StaticClass()), nullptr) << "not a button";
    EXPECT_EQ(ObjectFromHandle(firstHandle, TCollection::StaticClass()), nullptr);

    // FreeObject and a plain delete must both take the handle out of the registry.
    FreeObject(first);
    EXPECT_EQ(ObjectFromHandle(firstHandle), nullptr) << "freed";
    delete second;
    EXPECT_EQ(ObjectFromHandle(secondHandle), nullptr) << "deleted";

    auto* third = new TComponent;
    // Handles only grow, so a stale handle can never name a newer object.
    EXPECT_GT(third->ObjectHandle(), secondHandle) << "a freed handle is not issued again";
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal; the list covers zero, negatives, the next unissued handle and the largest int.
    for (int never : {0, -1, -2147483647 - 1, third->ObjectHandle() + 1, 2147483647})
        EXPECT_EQ(ObjectFromHandle(never), nullptr) << never;
    EXPECT_EQ(ObjectFromHandle(third->ObjectHandle(), nullptr), nullptr) << "no class to check against";
    FreeObject(third);
}

TEST(LiveObjects, OwnedComponentsLeaveTheRegistryWithTheirOwner) {
    const int before = LiveObjectCount();
    auto* owner = new TComponent;
    // TTestControl makes a TTestFont in its constructor, so owner, control and font are three live
    // objects.
    auto* child = new TTestControl(owner); // with its font: two objects
    const int childHandle = child->ObjectHandle();
    EXPECT_EQ(LiveObjectCount(), before + 3);
    // Freeing the owner frees the control, and the control's destructor frees its font, which
    // brings the count back to before.
    FreeObject(owner);
    EXPECT_EQ(LiveObjectCount(), before);
    EXPECT_EQ(ObjectFromHandle(childHandle), nullptr);
}

// Class information and the class registry ------------------------------------------------------

// Objects made and freed in a shuffled order, long-lived ones among them, through several
// growths of the table: every live handle finds its object, every freed one finds nothing.
TEST(LiveObjects, ManyObjectsComingAndGoingInAnyOrder) {
    // A fixed seed keeps every run the same.
    std::mt19937 random(7);
    std::map<int, TObject*> live;
    std::vector<int> freed;
    const int before = LiveObjectCount();
    for (int step = 0; step < 60000; ++step) {
        // The first 30000 steps make objects 70% of the time and the rest only 30%, so the table
        // grows and then shrinks; an empty map always makes one.
        const bool make = live.empty() || random() % 100 < (step < 30000 ? 70 : 30);
        if (make) {
            auto* object = new TObject;
            live.emplace(object->ObjectHandle(), object);
            continue;
        }
        // Mostly the young ones go; the oldest stay for long and collide with later handles.
        auto victim = live.end();
        // The map is ordered by handle, so stepping back from end picks one of the 64 newest: with
        // 10 live objects, a draw of 3 gives an advance of -4, which is the fourth newest.
        std::advance(victim, -1 - int(random() % std::min<size_t>(live.size(), 64)));
        // The handle is recorded before the free, while the iterator is still valid.
        freed.push_back(victim->first);
        FreeObject(victim->second);
        live.erase(victim);
    }
    EXPECT_EQ(LiveObjectCount(), before + int(live.size()));
    for (const auto& [handle, object] : live)
        ASSERT_EQ(ObjectFromHandle(handle), object) << handle;
    for (const int handle : freed)
        ASSERT_EQ(ObjectFromHandle(handle), nullptr) << handle;
    // The survivors are freed so the count ends where it began.
    for (const auto& [handle, object] : live)
        FreeObject(object);
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Classes, KnowTheirNameAncestorsAndFactories) {
    const TClass* button = TTestButton::StaticClass();
    EXPECT_EQ(button->ClassName(), "TTestButton");
    EXPECT_EQ(button->ClassParent(), TTestControl::StaticClass());
    EXPECT_TRUE(button->InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(button->InheritsFrom(TObject::StaticClass()));
    // InheritsFrom is true for the class itself and false for null.
    EXPECT_TRUE(button->InheritsFrom(button));
    EXPECT_FALSE(TTestControl::StaticClass()->InheritsFrom(button));
    EXPECT_FALSE(button->InheritsFrom(TCollectionItem::StaticClass()));
    EXPECT_FALSE(button->InheritsFrom(nullptr));

    TTestButton object;
    TComponent& asComponent = object;
    // ClassType reports the most derived class even through a base reference.
    EXPECT_EQ(asComponent.ClassType(), button) << "the class of the whole object";
    EXPECT_EQ(asComponent.ClassName(), "TTestButton");
    EXPECT_TRUE(asComponent.InheritsFrom<TTestControl>());
    // ObjectAs gives the same object as the derived type when the class matches, and null
    // otherwise.
    EXPECT_EQ(ObjectAs<TTestControl>(&asComponent), &object);
    EXPECT_EQ(ObjectAs<TCollection>(&asComponent), nullptr);

    EXPECT_TRUE(button->CanCreate());
    EXPECT_FALSE(TTestAbstract::StaticClass()->CanCreate());
    EXPECT_FALSE(TCollection::StaticClass()->CanCreate()) << "needs an item class";
    EXPECT_TRUE(TTestItem::StaticClass()->CanCreateItem());
    EXPECT_FALSE(TTestItem::StaticClass()->CanCreate());
    // Creating an abstract class throws instead of returning null.
    EXPECT_THROW(TTestAbstract::StaticClass()->Create(nullptr), EInvalidOperation);
}

TEST(ClassRegistry, FindsClassesByNameIgnoringCaseAndCreatesThemWithAnOwner) {
    // Registering a class registers its ancestors as well, down to TPersistent.
    RegisterClasses({TTestButton::StaticClass(), TTestFont::StaticClass()});
    EXPECT_EQ(GetClass(u"ttestbutton"), TTestButton::StaticClass());
    EXPECT_EQ(GetClass(u"TTESTCONTROL"), TTestControl::StaticClass()) << "ancestors are registered too";
    EXPECT_EQ(GetClass(u"TPersistent"), TPersistent::StaticClass());
    EXPECT_EQ(GetClass(u"TObject"), nullptr) << "registration stops at TPersistent";
    EXPECT_EQ(GetClass(u"TNowhere"), nullptr);
    // FindClass throws EClassNotFound where GetClass returns null.
    try {
        FindClass(u"TNowhere");
        FAIL() << "no error";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNowhere not found");
    }

    TComponent owner;
    TObject* made = CreateObjectByName(u"TTestButton", &owner);
    auto* button = ObjectAs<TTestButton>(made);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Owner(), &owner);

    TObject* font = FindClass(u"ttestfont")->Create(&owner);
    EXPECT_EQ(font->ClassName(), "TTestFont");
    // The font is freed here explicitly, while the button stays with its owner.
    FreeObject(font);

    RegisterClass(TTestButton::StaticClass()); // the same class again: nothing happens
    // Unregistering removes only the class named, so the button stays findable.
    UnRegisterClass(TTestFont::StaticClass());
    EXPECT_EQ(GetClass(u"TTestFont"), nullptr);
}

// Declares the name TTestButton for a different class, so that it clashes in the registry with the
// real TTestButton.
class TOtherButton : public TPublished<TOtherButton, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) { c.Name("TTestButton"); }
};

TEST(ClassRegistry, RefusesASecondClassUnderARegisteredName) {
    RegisterClass(TTestButton::StaticClass());
    try {
        RegisterClass(TOtherButton::StaticClass());
        FAIL() << "no error";
    } catch (const EFilerError& e) {
        EXPECT_EQ(e.Message(), "A class named TTestButton already exists");
    }
    // The failed registration leaves the first class under the name.
    EXPECT_EQ(GetClass(u"TTestButton"), TTestButton::StaticClass());
}

// Persistent ------------------------------------------------------------------------------------

TEST(Persistent, AssignCopiesKnownSourcesAndRefusesOthers) {
    // TTestFont::Assign copies from another font; any other source, null included, goes to the
    // inherited Assign, which throws EConvertError naming both classes.
    TTestFont source;
    source.FName = "Courier";
    TTestFont target;
    target.Assign(&source);
    EXPECT_EQ(target.FName, "Courier");

    TTestItem item;
    try {
        target.Assign(&item);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TTestItem to a TTestFont");
    }
    EXPECT_THROW(target.Assign(nullptr), EConvertError);
}

TEST(Names, CompareAndHashAlikeWithoutRegardToCase) {
    // The pairs cover plain ASCII, an umlaut, the Kelvin sign U+212A against a plain K, and empty
    // strings; equal names must hash alike so that they can key hash tables.
    const std::pair<const char16_t*, const char16_t*> same[] = {
        {u"Memo1", u"MEMO1"}, {u"Überschrift", u"üBERSCHRIFT"}, {u"Kelvin", u"\u212Aelvin"}, {u"", u""}};
    for (const auto& [a, b] : same) {
        EXPECT_TRUE(SameName(a, b));
        EXPECT_EQ(NameHash(a), NameHash(b));
    }
    EXPECT_FALSE(SameName(u"Memo1", u"Memo2"));
    EXPECT_FALSE(SameName(u"Memo", u"Memo1"));
    // Case folding does not strip accents, so Ü and U stay different.
    EXPECT_FALSE(SameName(u"Ü", u"U"));
}

TEST(Names, OrderAsQtOrdersWithoutRegardToCase) {
    // The list mixes punctuation that sorts around the letters, non-ASCII letters, the Kelvin sign
    // and characters outside the BMP stored as surrogate pairs.
    const char16_t* const names[] = {
        u"",        u"a",           u"A",          u"Memo1",       u"MEMO1",
        u"memo10",  u"Memo2",       u"_x",         u"[x]",         u"<Orders.\"Qty\">",
        u"Zeta",    u"Überschrift", u"üBER",       u"\u212Aelvin", u"Kelvin",
        u"kelvin1", u"\U0001F600",  u"\U0001F601", u"a\U0001F600", u"a\U0001F601"};
    // Only the sign of a comparison is checked, so any result is reduced to -1, 0 or 1, as with
    // sign(-7) giving -1.
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    // Every ordered pair is compared, each name with itself as well: 20 times 20 is 400 checks.
    for (const char16_t* a : names)
        for (const char16_t* b : names)
            EXPECT_EQ(sign(CompareNames(a, b)),
                      sign(QStringView(a).compare(QStringView(b), Qt::CaseInsensitive)))
                << QString::fromUtf16(a).toStdString() << " / " << QString::fromUtf16(b).toStdString();
}
