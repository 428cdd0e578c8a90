#include "platform/Objects.h"

#include "platform/Collection.h"
#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "platform/TypeInfo.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// Handles are issued in increasing order and never reused; the map holds the live ones. The
// registry is made on first use and never destroyed, so objects with static lifetime may come
// and go in any order.
struct LiveObjects {
    QHash<int, TObject*> objects;
    int lastHandle = 0;
};

LiveObjects& Live() {
    static LiveObjects* const live = new LiveObjects;
    return *live;
}

int IssueHandle(TObject* object) {
    LiveObjects& live = Live();
    if (live.lastHandle == std::numeric_limits<int>::max())
        throw EOutOfMemory(QStringLiteral("Object handles exhausted"));
    const int handle = ++live.lastHandle;
    live.objects.insert(handle, object);
    return handle;
}

void Unregister(int handle) {
    Live().objects.remove(handle);
}

struct ClassRegistry {
    std::unordered_map<QStringView, const TClass*, TNameHash, TNameEqual> byName;
};

ClassRegistry& Registry() {
    static ClassRegistry* const registry = new ClassRegistry;
    return *registry;
}

void DescribeTObject(TClassBuilder& builder) {
    builder.SetName(QStringLiteral("TObject"));
}

TObject* MakeTObject(TComponent*) {
    return new TObject();
}

} // namespace

// TObject --------------------------------------------------------------------------------------

TObject::TObject() : FHandle(IssueHandle(this)) {}

TObject::~TObject() {
    Unregister(FHandle);
}

const TClass* TObject::StaticClass() {
    static const TClass* const info = TClass::Declare(nullptr, &DescribeTObject, &MakeTObject, nullptr);
    return info;
}

void FreeObject(TObject* object) {
    if (!object) return;
    if (!object->FDestructionStarted && object->DeferDestruction()) return;
    if (!object->FDestructionStarted) {
        object->FDestructionStarted = true;
        try {
            object->BeforeDestruction();
        } catch (...) {
            delete object;
            throw;
        }
    }
    // Scripts cannot reach the object while its destructors run.
    Unregister(object->FHandle);
    delete object;
}

void CheckMethodSignature(const TMethod& method, const std::type_info& signature) {
    if (method.Assigned() && *method.Signature() != signature)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

// The live-object registry --------------------------------------------------------------------

int HandleOf(const TObject* object) {
    return object ? object->ObjectHandle() : 0;
}

TObject* ObjectFromHandle(int handle) {
    if (handle <= 0) return nullptr;
    return Live().objects.value(handle, nullptr);
}

TObject* ObjectFromHandle(int handle, const TClass* required) {
    TObject* object = ObjectFromHandle(handle);
    return object && object->InheritsFrom(required) ? object : nullptr;
}

int LiveObjectCount() {
    return static_cast<int>(Live().objects.size());
}

// TClass ----------------------------------------------------------------------------------------

struct TClass::Index {
    std::unordered_map<QStringView, const TPropInfo*, TNameHash, TNameEqual> byName;
};

TClass::~TClass() = default;

const TClass* TClass::Declare(const TClass* parent, Describe describe, Factory factory,
                              ItemFactory itemFactory) {
    // Class information lives as long as the program: code holds it by address.
    auto* cls = new TClass;
    cls->FParent = parent;
    cls->FFactory = factory;
    cls->FItemFactory = itemFactory;
    if (parent) {
        cls->FDepth = parent->FDepth + 1;
        cls->FLineage = parent->FLineage;
        cls->FProperties = parent->FProperties;
    }
    cls->FLineage.push_back(cls);
    TClassBuilder builder(*cls);
    describe(builder);
    cls->Finish();
    return cls;
}

void TClass::Finish() {
    if (FName.isEmpty()) throw EInvalidOperation(QStringLiteral("A class was declared without a name"));
    FSorted = FProperties;
    std::stable_sort(FSorted.begin(), FSorted.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
    });
    FIndex = std::make_unique<Index>();
    for (const TPropInfo* prop : FProperties)
        FIndex->byName.emplace(prop->Name(), prop);
    FTypeInfo = std::make_unique<const TTypeInfo>(TTypeInfo::Class(this));
}

namespace {

[[noreturn]] void AbstractError(const QString& name) {
    throw EInvalidOperation(QStringLiteral("Cannot create an instance of the abstract class %1").arg(name));
}

} // namespace

TObject* TClass::Create(TComponent* owner) const {
    if (!FFactory) AbstractError(FName);
    return AfterConstructed(FFactory(owner));
}

TCollectionItem* TClass::CreateItem(TCollection* collection) const {
    if (!FItemFactory) AbstractError(FName);
    return AfterConstructed(FItemFactory(collection));
}

const TPropInfo* TClass::FindProperty(QStringView name) const {
    const auto found = FIndex->byName.find(name);
    return found == FIndex->byName.end() ? nullptr : found->second;
}

// The class registry ----------------------------------------------------------------------------

void RegisterClass(const TClass* cls) {
    for (; cls && cls->ClassParent(); cls = cls->ClassParent()) {
        auto& byName = Registry().byName;
        const auto found = byName.find(cls->ClassName());
        if (found != byName.end()) {
            if (found->second != cls)
                throw EFilerError(QStringLiteral("A class named %1 already exists").arg(cls->ClassName()));
            return; // its ancestors are registered already
        }
        byName.emplace(cls->ClassName(), cls);
        if (cls->ClassName() == QLatin1String("TPersistent")) return;
    }
}

void RegisterClasses(std::initializer_list<const TClass*> classes) {
    for (const TClass* cls : classes)
        RegisterClass(cls);
}

void UnRegisterClass(const TClass* cls) {
    auto& byName = Registry().byName;
    const auto found = byName.find(cls->ClassName());
    if (found != byName.end() && found->second == cls) byName.erase(found);
}

const TClass* GetClass(QStringView name) {
    const auto& byName = Registry().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const TClass* FindClass(QStringView name) {
    const TClass* cls = GetClass(name);
    if (!cls) throw EClassNotFound(QStringLiteral("Class %1 not found").arg(name));
    return cls;
}

TObject* CreateObjectByName(QStringView name, TComponent* owner) {
    return FindClass(name)->Create(owner);
}
