#pragma once
// The root of the object model.
//
// - `TObject`: every object of the system. It knows its class (`ClassType`, `ClassName`,
//   `InheritsFrom`) and carries a handle: a positive 32-bit integer given at construction and
//   never reused. Script values carry objects as these handles; `ObjectFromHandle` turns a
//   handle back into an object only while that object lives, so no freed or forged reference
//   ever reaches C++ code.
// - `TClass`: the class information of one class (name, ancestor, factory, published
//   properties). A class declares it next to itself by deriving through `TPublished`:
//
//       class TShape : public TPublished<TShape, TComponent> {
//       public:
//           using TPublished::TPublished;          // or its own constructor(TComponent* owner)
//           static void DeclareClass(TDeclare& c);  // name and published properties, see
//       };                                         // platform/TypeInfo.h
//
// - The class registry: `RegisterClass`, `GetClass`/`FindClass` by name (case ignored) and
//   `CreateObjectByName` with an owner.
//
// Construction and destruction steps. C++ dispatches virtual calls to the class whose
// constructor or destructor runs, so the steps that must see the whole object are separate:
// `AfterConstruction` (called by the class factories and `Construct`) and `BeforeDestruction`
// (called by `FreeObject`, `TObjectDeleter` and owners before they delete an object).
#include "platform/ObjectsEvents.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

class TObject;
class TClass;
class TComponent;
class TCollection;
class TCollectionItem;
class TPropInfo;
class TTypeInfo;
class TClassBuilder;

// The type information of a C++ property type: specialised in platform/TypeInfo.cpp for the
// built-in types and next to each enumeration, set or event type (see platform/TypeInfo.h).
template <typename T>
const TTypeInfo* TypeInfoOf();

// Class information. One instance per class, made on the first use of the class and kept for
// the whole run; compare classes by address.
class TClass {
public:
    using Factory = TObject* (*)(TComponent* owner);
    using ItemFactory = TCollectionItem* (*)(TCollection* collection);
    using Describe = void (*)(TClassBuilder& builder);

    // Builds the information of a class: `describe` names it and declares its properties.
    static const TClass* Declare(const TClass* parent, Describe describe, Factory factory,
                                 ItemFactory itemFactory);

    ~TClass();
    TClass(const TClass&) = delete;
    TClass& operator=(const TClass&) = delete;

    const QString& ClassName() const { return FName; }
    const TClass* ClassParent() const { return FParent; }
    // True for the class itself and for every class derived from `ancestor`; false for nullptr.
    bool InheritsFrom(const TClass* ancestor) const {
        return ancestor && ancestor->FDepth <= FDepth && FLineage[ancestor->FDepth] == ancestor;
    }

    // The virtual constructor. `Create` makes components with `owner` and other objects without
    // one; `CreateItem` makes collection items inside `collection`. Both run AfterConstruction.
    // A class without the matching constructor (an abstract class) raises EInvalidOperation.
    bool CanCreate() const { return FFactory != nullptr; }
    TObject* Create(TComponent* owner = nullptr) const;
    bool CanCreateItem() const { return FItemFactory != nullptr; }
    TCollectionItem* CreateItem(TCollection* collection) const;

    // Published properties: the ancestor's first, then the class's own in declaration order (a
    // redeclared property keeps the place of the ancestor's). `SortedProperties` orders them by
    // name, case ignored.
    std::span<const TPropInfo* const> Properties() const { return FProperties; }
    std::span<const TPropInfo* const> SortedProperties() const { return FSorted; }
    // Case ignored; nullptr when the class has no such property.
    const TPropInfo* FindProperty(QStringView name) const;

    // The class as the type of a class property.
    const TTypeInfo* TypeInfo() const { return FTypeInfo.get(); }

private:
    friend class TClassBuilder;
    TClass() = default;
    void Finish();

    QString FName;
    const TClass* FParent = nullptr;
    int FDepth = 0;
    std::vector<const TClass*> FLineage; // root first, this class last
    Factory FFactory = nullptr;
    ItemFactory FItemFactory = nullptr;
    std::vector<std::unique_ptr<const TPropInfo>> FOwnProperties;
    std::vector<const TPropInfo*> FProperties;
    std::vector<const TPropInfo*> FSorted;
    std::unique_ptr<const TTypeInfo> FTypeInfo;
    struct Index;
    std::unique_ptr<Index> FIndex;
};

class TObject {
public:
    TObject();
    virtual ~TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static const TClass* StaticClass();
    virtual const TClass* ClassType() const { return StaticClass(); }
    const QString& ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(const TClass* ancestor) const { return ClassType()->InheritsFrom(ancestor); }
    template <typename T>
    bool InheritsFrom() const {
        return InheritsFrom(T::StaticClass());
    }

    // The handle under which scripts see this object; positive, unique for the whole run.
    int ObjectHandle() const { return FHandle; }

    // Run once the whole object exists, and once before it is taken apart (see above).
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
    // Asked by FreeObject before anything else: True puts the destruction off, and the object
    // frees itself once that is safe (a report that is being prepared, once the preparation ends).
    virtual bool DeferDestruction() { return false; }

private:
    friend void FreeObject(TObject* object);
    int FHandle;
    bool FDestructionStarted = false;
};

// The declaration of one class's information, handed to its `DeclareClass`. Its members are
// defined in platform/TypeInfo.h, which the file holding `DeclareClass` includes.
template <typename Self>
class TClassDeclaration {
public:
    explicit TClassDeclaration(TClassBuilder& builder) : FBuilder(builder) {}
    // The class name as templates and scripts know it ("TqorMemoView"); required.
    TClassDeclaration& Name(const QString& name);
    // Declares the next published property; see platform/TypeInfo.h.
    template <typename Getter, typename Setter = std::nullptr_t>
    auto Property(const QString& name, Getter getter, Setter setter = nullptr);

private:
    TClassBuilder& FBuilder;
};

// Gives `Self` (C++ base `Base`) its class information. A template cannot add a virtual
// override to a class it does not derive from, hence the intermediate base. `TDeclare` is the
// argument type of `Self::DeclareClass`; `inherited` names `Base` as the platform's keyword does.
template <typename Self, typename Base>
class TPublished : public Base {
public:
    using inherited = Base;
    using TDeclare = TClassDeclaration<Self>;
    using Base::Base;

    static const TClass* StaticClass() {
        static const TClass* const info =
            TClass::Declare(Base::StaticClass(), &Describe, FactoryOf(), ItemFactoryOf());
        return info;
    }
    const TClass* ClassType() const override { return StaticClass(); }

private:
    static void Describe(TClassBuilder& builder) {
        TDeclare declaration(builder);
        Self::DeclareClass(declaration);
    }
    static TObject* MakeObject(TComponent* owner) {
        if constexpr (std::is_constructible_v<Self, TComponent*>)
            return new Self(owner);
        else
            return new Self();
    }
    static TCollectionItem* MakeItem(TCollection* collection) { return new Self(collection); }
    static constexpr bool IsItem() { return std::is_constructible_v<Self, TCollection*>; }
    static constexpr TClass::Factory FactoryOf() {
        if constexpr (!std::is_abstract_v<Self> && !IsItem() &&
                      (std::is_constructible_v<Self, TComponent*> || std::is_default_constructible_v<Self>))
            return &MakeObject;
        else
            return nullptr;
    }
    static constexpr TClass::ItemFactory ItemFactoryOf() {
        if constexpr (!std::is_abstract_v<Self> && IsItem())
            return &MakeItem;
        else
            return nullptr;
    }
};

// Destroys an object the platform's way: BeforeDestruction, then delete. Null does nothing.
void FreeObject(TObject* object);
template <typename T>
void FreeAndNil(T*& object) {
    T* old = std::exchange(object, nullptr);
    FreeObject(old);
}
struct TObjectDeleter {
    void operator()(TObject* object) const { FreeObject(object); }
};
template <typename T>
using TObjectPtr = std::unique_ptr<T, TObjectDeleter>;

// Runs AfterConstruction on a new object, freeing the object when that raises.
template <typename T>
T* AfterConstructed(T* object) {
    try {
        object->AfterConstruction();
    } catch (...) {
        FreeObject(object);
        throw;
    }
    return object;
}
// Creates an object and runs its AfterConstruction, as the class factories do.
template <typename T, typename... Args>
T* Construct(Args&&... args) {
    return AfterConstructed(new T(std::forward<Args>(args)...));
}

// The live-object registry. 0 and nullptr stand for nil.
int HandleOf(const TObject* object);
// The live object of a handle; nullptr for 0, for freed and for never-issued handles.
TObject* ObjectFromHandle(int handle);
// As above, and nullptr as well when the live object does not inherit from `required`.
TObject* ObjectFromHandle(int handle, const TClass* required);
template <typename T>
T* ObjectFromHandle(int handle) {
    return static_cast<T*>(ObjectFromHandle(handle, T::StaticClass()));
}
// Number of live objects (tests and leak checks).
int LiveObjectCount();

// Checked downcast: nullptr when `object` is nil or not a T.
template <typename T>
T* ObjectAs(TObject* object) {
    return object && object->InheritsFrom<T>() ? static_cast<T*>(object) : nullptr;
}

// The class registry. Registering a class registers its ancestors up to TPersistent too; a
// second class under a registered name raises EFilerError "A class named %s already exists".
void RegisterClass(const TClass* cls);
void RegisterClasses(std::initializer_list<const TClass*> classes);
void UnRegisterClass(const TClass* cls);
// Case ignored. GetClass gives nullptr for an unknown name, FindClass raises EClassNotFound
// "Class %s not found".
const TClass* GetClass(QStringView name);
const TClass* FindClass(QStringView name);
// FindClass(name)->Create(owner).
TObject* CreateObjectByName(QStringView name, TComponent* owner);
