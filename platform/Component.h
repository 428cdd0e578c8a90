#pragma once

// TComponent: a persistent object with a name, an owner and the components it owns.
//
// Ownership. A component made with an owner is inserted into the owner's list and the owner
// frees it, in reverse order of insertion, when the owner goes. A component with an owner must
// therefore live on the heap and be freed only through FreeObject/delete (which take it out of
// the owner first), never by a second owner such as a std::unique_ptr.
//
// Notifications. `Notification(component, opInsert/opRemove)` tells a component that another
// one was inserted into or removed from an owner; the owner passes each one on to everything it
// owns. `FreeNotification(other)` links two components with different owners so that each hears
// when the other goes. When a component is freed through FreeObject (or by its owner), the
// notifications go out in BeforeDestruction, while the whole object still exists; a plain
// delete sends them from the TComponent destructor.
#include "platform/Persistent.h"
#include "platform/TypeInfoSet.h"

#include <QList>

#include <functional>

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;
template <>
const TTypeInfo* TypeInfoOf<TComponentStateFlag>();
template <>
const TTypeInfo* TypeInfoOf<TComponentState>();

class TComponent : public TPublished<TComponent, TPersistent> {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    static void DeclareClass(TDeclare& c);

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() override;
    QString GetNamePath() override;

    const QString& Name() const { return FName; }
    // A name must be a valid identifier (or empty): EComponentError "'%s' is not a valid
    // component name"; a name another component of the same owner carries (case ignored)
    // raises EComponentError "A component named %s already exists".
    virtual void SetName(const QString& newName);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // Owned components, in insertion order.
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // EListError "List index out of bounds (%d)" outside 0 .. ComponentCount - 1.
    TComponent* Components(int index) const;
    const QList<TComponent*>& ComponentList() const { return FComponents; }
    // The position in the owner's list; -1 without owner.
    int ComponentIndex() const;
    void SetComponentIndex(int index);
    // The owned component of that name, case ignored; nullptr for none or an empty name.
    TComponent* FindComponent(QStringView name) const;

    // Takes `component` into this owner (out of its previous owner first) and notifies.
    void InsertComponent(TComponent* component);
    // Gives `component` up (it then has no owner) and notifies; nothing when not owned here.
    void RemoveComponent(TComponent* component);
    // Frees every owned component, the last first.
    void DestroyComponents();

    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    TComponentState ComponentState() const { return FComponentState; }
    bool HasState(TComponentStateFlag flag) const { return FComponentState.Contains(flag); }
    // Sets or clears one flag, e.g. csLoading while a reader fills the component.
    void SetComponentStateFlag(TComponentStateFlag flag, bool on);
    // csDesigning on this component and, with `includeOwned`, on everything it owns.
    void SetDesigning(bool value, bool includeOwned = true);
    void SetAncestor(bool value);
    // Marks this component and everything it owns as being destroyed.
    void Destroying();
    // Called once a reader has filled the component; the base clears csLoading.
    virtual void Loaded();

    // Component streaming: the components written beneath this one, each handed to `proc`
    // (`root` is the component at the top of the stream); the base hands over none.
    using TGetChildProc = std::function<void(TComponent*)>;
    virtual void GetChildren(const TGetChildProc& proc, TComponent* root);
    // The owner of the components read back beneath this one; the base names none.
    virtual TComponent* GetChildOwner();

    void BeforeDestruction() override;

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    // Raises the duplicate-name error when `component` (owned here) may not be renamed.
    virtual void ValidateRename(TComponent* component, const QString& currentName, const QString& newName);
    // Hook before the component is inserted into `owner`; the base accepts every owner.
    virtual void ValidateContainer(TComponent* owner);

private:
    struct NameIndex;
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void SendFreeNotifications();

    TComponent* FOwner = nullptr;
    QString FName;
    int FTag = 0;
    QList<TComponent*> FComponents;
    QList<TComponent*> FFreeNotifies;
    std::unique_ptr<NameIndex> FNameIndex;
    TComponentState FComponentState;
    bool FNotificationsSent = false;
};

// True when `name` is a valid identifier: a letter or "_", then letters, digits or "_".
bool IsValidIdent(QStringView name);
