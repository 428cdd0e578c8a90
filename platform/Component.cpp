/*
 * Builds an ownership tree: each owner lists its components and each component points to its
 * owner, and Insert and Remove change both, along with the name index for large owners. Names are
 * unique within an owner, checked through ValidateRename and FindComponent. Free notifications
 * link components of different owners in two-way lists so each hears of the other's removal;
 * components of one owner hear through the owner's Notification, which goes down the whole tree.
 * Freeing runs BeforeDestruction first (marking the subtree destroying, sending notifications,
 * leaving the owner), then the destructor frees the owned components, the last first.
 */
#include "platform/Component.h"

#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "platform/TypeInfo.h"

#include <algorithm>
#include <unordered_map>

template <>
const TTypeInfo* TypeInfoOf<TComponentStateFlag>() {
    return EnumTypeInfo<TComponentStateFlag>("TComponentStateFlag",
                                             {"csLoading", "csReading", "csWriting", "csDestroying",
                                              "csDesigning", "csAncestor", "csUpdating", "csFixups",
                                              "csFreeNotification", "csInline", "csDesignInstance"});
}

template <>
const TTypeInfo* TypeInfoOf<TComponentState>() {
    return SetTypeInfo<TComponentStateFlag>("TComponentState");
}

// Owners with many components (a report owns every object of its template) find names through
// an index, built once the list grows past a few entries.
struct TComponent::NameIndex {
    static constexpr int Threshold = 32;
    // Keys are views into each component's own FName, so an entry must be removed before that name
    // changes.
    std::unordered_map<QStringView, TComponent*, TNameHash, TNameEqual> byName;

    void Add(TComponent* component) {
        if (!component->FName.isEmpty()) byName.emplace(component->FName, component);
    }
    void Remove(TComponent* component) {
        const auto found = byName.find(component->FName);
        // Erases only an entry that points at this component, so a clash left by another owner's
        // entry is not removed by mistake.
        if (found != byName.end() && found->second == component) byName.erase(found);
    }
};

void TComponent::DeclareClass(TDeclare& c) {
    c.Name("TComponent");
    c.Property("Name", &TComponent::Name, &TComponent::SetName).Type(ComponentNameTypeInfo()).Stored(false);
    c.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // FNotificationsSent means BeforeDestruction already did these steps; without it the
    // destructor does them itself.
    if (!FNotificationsSent) Destroying();
    SendFreeNotifications();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::BeforeDestruction() {
    inherited::BeforeDestruction();
    Destroying();
    SendFreeNotifications();
    // While the owner itself goes, the rule of DestroyComponents holds: only a component that
    // someone asked to hear of makes its removal known, so an owner whose objects free one
    // another on the way out stays linear.
    if (FOwner) {
        if (FOwner->HasState(csDestroying) && !HasState(csFreeNotification))
            FOwner->Remove(this);
        else
            FOwner->RemoveComponent(this);
    }
    FNotificationsSent = true;
}

TPersistent* TComponent::GetOwner() {
    return FOwner;
}

QString TComponent::GetNamePath() {
    return FName;
}

void TComponent::SetName(const QString& newName) {
    if (FName == newName) return;
    // An empty name is allowed and clears the name.
    if (!newName.isEmpty() && !IsValidIdent(newName))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(newName));
    // The owner checks the new name against its other components; without an owner only this
    // component's own rule applies.
    if (FOwner)
        FOwner->ValidateRename(this, FName, newName);
    else
        ValidateRename(nullptr, FName, newName);
    // The index entry is removed before FName changes, since its key views FName, and is added
    // again under the new name.
    NameIndex* index = FOwner ? FOwner->FNameIndex.get() : nullptr;
    if (index) index->Remove(this);
    FName = newName;
    if (index) index->Add(this);
}

void TComponent::ValidateRename(TComponent* component, const QString& currentName, const QString& newName) {
    // A new name that SameName treats as the current one skips the search, so the component does
    // not clash with itself.
    if (component && component->FOwner == this && !SameName(currentName, newName) && FindComponent(newName))
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(newName));
}

void TComponent::ValidateContainer(TComponent*) {}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= FComponents.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FComponents[index];
}

int TComponent::ComponentIndex() const {
    return FOwner ? static_cast<int>(FOwner->FComponents.indexOf(const_cast<TComponent*>(this))) : -1;
}

void TComponent::SetComponentIndex(int index) {
    if (!FOwner) return;
    QList<TComponent*>& list = FOwner->FComponents;
    const qsizetype current = list.indexOf(this);
    // Out-of-range indexes are clamped: -5 moves the component first, a too large index moves it
    // last.
    const qsizetype target = std::clamp<qsizetype>(index, 0, list.size() - 1);
    if (current >= 0 && target != current) list.move(current, target);
}

TComponent* TComponent::FindComponent(QStringView name) const {
    if (name.isEmpty()) return nullptr;
    // Past the threshold the index lookup replaces the linear search through SameName.
    if (FNameIndex) {
        const auto found = FNameIndex->byName.find(name);
        return found == FNameIndex->byName.end() ? nullptr : found->second;
    }
    for (TComponent* component : FComponents)
        if (SameName(component->FName, name)) return component;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    // Walks up from this owner; finding the component there would make an ancestor owned by its
    // descendant.
    for (const TComponent* owner = this; owner; owner = owner->FOwner)
        if (owner == component) throw EComponentError(QStringLiteral("A component cannot own itself"));
    component->ValidateContainer(this);
    // The component's name is checked as if new, against this owner's rule.
    ValidateRename(component, QString(), component->FName);
    // Two components of one owner never share a name.
    if (FindComponent(component->FName))
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(component->FName));
    // A component that already has an owner leaves it first, so it is never in two lists.
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    Insert(component);
    // A designing owner makes new components designing too, with everything they own.
    if (HasState(csDesigning)) component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this) return;
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::Insert(TComponent* component) {
    FComponents.append(component);
    component->FOwner = this;
    if (FNameIndex) {
        FNameIndex->Add(component);
    } else if (FComponents.size() > NameIndex::Threshold) {
        FNameIndex = std::make_unique<NameIndex>();
        for (TComponent* owned : FComponents)
            FNameIndex->Add(owned);
    }
}

void TComponent::Remove(TComponent* component) {
    if (FNameIndex) FNameIndex->Remove(component);
    // Owned components mostly leave newest first, so the search starts at the end.
    FComponents.removeAt(FComponents.lastIndexOf(component));
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.isEmpty()) {
        // Owned components are freed newest first.
        TComponent* component = FComponents.last();
        // Only components that asked for notifications make their removal known; the others go
        // silently, which keeps freeing a large owner linear.
        if (component->HasState(csFreeNotification))
            RemoveComponent(component);
        else
            Remove(component);
        FreeObject(component);
    }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // A component removed from the tree is also dropped from this component's free notification
    // list.
    if (operation == opRemove && component) RemoveFreeNotification(component);
    // Passed on to everything owned, the last first; a handler may change the list.
    for (qsizetype i = FComponents.size() - 1; i >= 0;) {
        FComponents[i]->Notification(component, operation);
        --i;
        // After each handler the index steps down and is clamped to the current size, so
        // components removed during a handler are not read past the end.
        if (i >= FComponents.size()) i = FComponents.size() - 1;
    }
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Components of one owner hear of each other through the owner.
    if (!FOwner || component->FOwner != FOwner) {
        if (!FFreeNotifies.contains(component)) {
            FFreeNotifies.append(component);
            // The other side registers back: its call finds this component not yet listed, appends
            // it, and calls back here, where the check now stops the recursion.
            component->FreeNotification(this);
        }
    }
    // The flag is set even for two components of one owner, so DestroyComponents and
    // BeforeDestruction then remove the component with notification.
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    FFreeNotifies.removeOne(component);
    // The link is two-way, so both lists lose it.
    component->FFreeNotifies.removeOne(this);
}

void TComponent::SendFreeNotifications() {
    while (!FFreeNotifies.isEmpty()) {
        TComponent* other = FFreeNotifies.takeLast();
        // This component leaves the other's list before the other is told, so the other's handler
        // finds no link left to this one.
        other->FFreeNotifies.removeOne(this);
        other->Notification(this, opRemove);
    }
}

void TComponent::SetComponentStateFlag(TComponentStateFlag flag, bool on) {
    if (on)
        FComponentState.Include(flag);
    else
        FComponentState.Exclude(flag);
}

void TComponent::SetDesigning(bool value, bool includeOwned) {
    SetComponentStateFlag(csDesigning, value);
    if (includeOwned)
        for (TComponent* component : FComponents)
            component->SetDesigning(value, true);
}

void TComponent::SetAncestor(bool value) {
    SetComponentStateFlag(csAncestor, value);
    for (TComponent* component : FComponents)
        component->SetAncestor(value);
}

void TComponent::Destroying() {
    // The guard stops a second pass over a subtree already marked.
    if (HasState(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* component : FComponents)
        component->Destroying();
}

void TComponent::GetChildren(const TGetChildProc&, TComponent*) {}

TComponent* TComponent::GetChildOwner() {
    return nullptr;
}

void TComponent::Loaded() {
    FComponentState.Exclude(csLoading);
}

bool IsValidIdent(QStringView name) {
    if (name.isEmpty()) return false;
    // An identifier starts with a letter or underscore and goes on with letters, digits or
    // underscores: "_a1" passes, "1a" does not.
    if (!name[0].isLetter() && name[0] != u'_') return false;
    for (QChar c : name.mid(1))
        if (!c.isLetterOrNumber() && c != u'_') return false;
    return true;
}
