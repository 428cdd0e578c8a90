/*
 * Tests TComponent ownership, naming, free notifications and state flags. TTracked writes its Name
 * into a shared list from its destructor, so tests can see the order in which components go, and
 * Tracked makes, names and wires one up in a single call. Owners are either made with new and
 * freed with FreeObject or kept on the stack, and tests that link components across owners free
 * both sides themselves.
 */
#include "test_objects_fixture.h"

#include <gtest/gtest.h>

namespace {

// Records the order in which components go.
class TTracked : public TPublished<TTracked, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) { c.Name("TTracked"); }
    ~TTracked() override {
        // The name is read while the component is still whole, before the base destructors run.
        if (FLog) FLog->append(Name());
    }
    QStringList* FLog = nullptr;
};

TTracked* Tracked(TComponent* owner, const QString& name, QStringList* log) {
    auto* component = new TTracked(owner);
    component->SetName(name);
    component->FLog = log;
    return component;
}

} // namespace

TEST(Component, OwnerListsWhatItOwnsAndFreesItInReverseOrder) {
    QStringList log;
    auto* owner = new TComponent;
    // The owner gets A, B and C, while B1 is owned by B.
    Tracked(owner, "A", &log);
    TTracked* b = Tracked(owner, "B", &log);
    Tracked(b, "B1", &log);
    Tracked(owner, "C", &log);
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(b->Owner(), owner);
    EXPECT_THROW(owner->Components(3), EListError);
    EXPECT_EQ(owner->FindComponent(u"c")->Name(), "C");
    EXPECT_EQ(owner->FindComponent(u"B1"), nullptr) << "only what it owns directly";
    // An empty name never matches, even though unnamed components are present.
    EXPECT_EQ(owner->FindComponent(u""), nullptr);

    FreeObject(owner);
    // A component's own destructor runs before the components it owns go.
    EXPECT_EQ(log, QStringList({"C", "B", "B1", "A"}));
}

TEST(Component, FreeingAnOwnedComponentTakesItOutOfItsOwner) {
    TComponent owner;
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    // FreeObject and a plain delete both take the component out of its owner.
    FreeObject(a);
    EXPECT_EQ(owner.ComponentCount(), 1);
    delete b; // a plain delete takes it out as well
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Component, InsertAndRemoveMoveOwnershipAndRefuseCycles) {
    TComponent first;
    TComponent second;
    auto* child = new TComponent(&first);
    // InsertComponent takes the child away from its previous owner.
    second.InsertComponent(child);
    EXPECT_EQ(child->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    second.RemoveComponent(child);
    EXPECT_EQ(child->Owner(), nullptr);
    EXPECT_EQ(second.ComponentCount(), 0);

    // The child now owns first, so the next two inserts would close a cycle.
    child->InsertComponent(&first);
    EXPECT_THROW(first.InsertComponent(child), EComponentError) << "would own its owner";
    EXPECT_THROW(child->InsertComponent(child), EComponentError);
    // The stack object first is removed before the child is freed, since an owner frees what it
    // owns.
    child->RemoveComponent(&first);
    FreeObject(child);
}

TEST(Component, NamesAreIdentifiersAndUniqueWithinTheOwner) {
    TComponent owner;
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Memo1");
    // Only another component's name clashes, so a component may change the case of its own name.
    a->SetName("MEMO1"); // the same component may change the case of its own name
    EXPECT_EQ(a->Name(), "MEMO1");
    try {
        b->SetName("memo1");
        FAIL() << "no error";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named memo1 already exists");
    }
    // A refused name leaves the old, empty name in place.
    EXPECT_EQ(b->Name(), "");
    // Names must be identifiers: no leading digit, space, dot or dash.
    for (const char* bad : {"1abc", "a b", "a.b", "-"}) {
        try {
            b->SetName(bad);
            FAIL() << bad;
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid component name").arg(bad));
        }
    }
    b->SetName("_Memo_2");
    // An empty name is allowed and clears the name.
    b->SetName("");
    EXPECT_TRUE(IsValidIdent(u"Überschrift1"));

    TComponent stranger;
    stranger.SetName("Memo1");
    EXPECT_THROW(owner.InsertComponent(&stranger), EComponentError) << "the name is taken there";
    // The refused insert leaves the stranger without an owner.
    EXPECT_EQ(stranger.Owner(), nullptr);
}

TEST(Component, ManyOwnedComponentsAreFoundByNameAfterRenames) {
    TComponent owner;
    QList<TComponent*> children;
    // A hundred named children make the lookup by name work through renames and frees.
    for (int i = 0; i < 100; ++i) {
        children.append(new TComponent(&owner));
        children.last()->SetName(QStringLiteral("Item%1").arg(i));
    }
    EXPECT_EQ(owner.FindComponent(u"ITEM77"), children[77]);
    children[77]->SetName("Renamed");
    EXPECT_EQ(owner.FindComponent(u"Item77"), nullptr);
    EXPECT_EQ(owner.FindComponent(u"renamed"), children[77]);
    EXPECT_THROW(children[5]->SetName("Renamed"), EComponentError);
    FreeObject(children[77]);
    EXPECT_EQ(owner.FindComponent(u"Renamed"), nullptr);
    auto* late = new TComponent(&owner);
    late->SetName("Late");
    EXPECT_EQ(owner.FindComponent(u"late"), late);
}

TEST(Component, FreeNotificationReachesReferencesAcrossOwners) {
    auto* form = new TComponent;
    auto* report = new TComponent;
    // The control and its target have different owners, so only the free notification links them.
    auto* control = new TTestControl(report);
    auto* target = new TTestControl(form);
    target->SetName("Target");
    control->SetBuddy(target);
    QStringList notes;
    control->FNotes = &notes;

    // Freeing the target calls the control's Notification with opRemove, which clears the buddy
    // and logs the name.
    FreeObject(target);
    EXPECT_EQ(control->Buddy(), nullptr);
    EXPECT_EQ(notes, QStringList{"remove:Target"});

    // Either side may go first, and a dropped link stays silent.
    auto* other = new TTestControl(form);
    // SetBuddy asks other for free notifications, so freeing the control must drop that link.
    control->SetBuddy(other);
    FreeObject(control);
    FreeObject(other); // would touch the freed control if the link survived
    auto* third = new TTestControl(form);
    auto* watcher = new TTestControl(report);
    watcher->SetBuddy(third);
    // SetBuddy(nullptr) removes the free notification, so freeing third sends nothing.
    watcher->SetBuddy(nullptr);
    notes.clear();
    watcher->FNotes = &notes;
    FreeObject(third);
    EXPECT_TRUE(notes.isEmpty());

    FreeObject(form);
    FreeObject(report);
}

TEST(Component, OwnerPassesInsertAndRemoveOnToEverythingItOwns) {
    TComponent owner;
    auto* watcher = new TTestControl(&owner);
    QStringList notes;
    watcher->FNotes = &notes;
    // The sibling joins the owner before it is named, so the watcher logs "insert:" with an empty
    // name.
    auto* sibling = new TTestControl(&owner);
    sibling->SetName("Sibling");
    watcher->SetBuddy(sibling); // same owner: heard through the owner
    // RemoveComponent sends opRemove to the watcher, which clears its buddy.
    owner.RemoveComponent(sibling);
    EXPECT_EQ(notes, QStringList({"insert:", "remove:Sibling"}));
    EXPECT_EQ(watcher->Buddy(), nullptr);
    // The removed sibling has no owner now and must be freed here.
    FreeObject(sibling);

    // While an owner goes, the removal of a component that asked for notifications is still
    // passed on; the others go silently.
    notes.clear();
    auto* owner2 = new TComponent;
    auto* listener = new TTestControl(owner2);
    auto* quiet = new TComponent(owner2);
    quiet->SetName("Quiet");
    auto* referenced = new TTestControl(owner2);
    referenced->SetName("Ref");
    listener->SetBuddy(referenced);
    listener->FNotes = &notes;
    FreeObject(owner2); // frees Ref, Quiet, then the listener
    EXPECT_EQ(notes, QStringList{"remove:Ref"});
}

TEST(Component, NotificationsSeeTheWholeComponentWhileItIsFreed) {
    struct TProbe : TTestControl {
        using TTestControl::TTestControl;
        QString seenClass;
        bool sawDestroying = false;
        // Records the class and the csDestroying flag of whatever component is reported removed.
        void Notification(TComponent* component, TOperation operation) override {
            TTestControl::Notification(component, operation);
            if (operation == opRemove) {
                seenClass = component->ClassName();
                sawDestroying = component->HasState(csDestroying);
            }
        }
    };
    auto* form = new TComponent;
    // The probe has no owner, so it hears of the button only through the link SetBuddy makes.
    auto* probe = new TProbe;
    auto* button = new TTestButton(form);
    probe->SetBuddy(button);
    FreeObject(button);
    // The class is still TTestButton, so the notification runs before the derived part is torn
    // down.
    EXPECT_EQ(probe->seenClass, "TTestButton");
    EXPECT_TRUE(probe->sawDestroying);
    FreeObject(probe);
    FreeObject(form);
}

TEST(Component, StateFlagsFollowDesigningLoadingAndDestroying) {
    auto* owner = new TComponent;
    auto* child = new TComponent(owner);
    owner->SetDesigning(true);
    EXPECT_TRUE(child->HasState(csDesigning));
    auto* late = new TComponent(owner);
    EXPECT_TRUE(late->HasState(csDesigning)) << "inserted into a designed owner";
    // With false as the second argument only the owner changes, and the child keeps csDesigning.
    owner->SetDesigning(false, false);
    EXPECT_FALSE(owner->HasState(csDesigning));
    EXPECT_TRUE(child->HasState(csDesigning));

    child->SetComponentStateFlag(csLoading, true);
    EXPECT_EQ(child->ComponentState(), TComponentState({csDesigning, csLoading}));
    // Loaded clears csLoading.
    child->Loaded();
    EXPECT_FALSE(child->HasState(csLoading));

    // Destroying marks the owned components as well.
    owner->Destroying();
    EXPECT_TRUE(child->HasState(csDestroying));
    FreeObject(owner);
}

TEST(Component, ComponentIndexMovesWithinTheOwnerAndClamps) {
    TComponent owner;
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    auto* c = new TComponent(&owner);
    c->SetComponentIndex(0);
    EXPECT_EQ(owner.ComponentList(), QList<TComponent*>({c, a, b}));
    // An index past the end clamps to the last place, and a component without an owner reports -1.
    c->SetComponentIndex(99);
    EXPECT_EQ(owner.ComponentList(), QList<TComponent*>({a, b, c}));
    EXPECT_EQ(TComponent().ComponentIndex(), -1);
}
