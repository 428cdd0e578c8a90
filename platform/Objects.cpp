/*
 * Holds two process-wide tables and the class information behind TObject. Each TObject constructor
 * draws a new handle from a hash table of live objects and its destructor drops it, so
 * ObjectFromHandle finds only objects still alive; FreeObject drops the handle earlier, before
 * delete. TClass::Declare builds a class's information from its parent's lineage, depth and
 * properties, lets the describe callback name it and add properties, then Finish sorts and indexes
 * them. A separate name table maps class names, case ignored, to classes for GetClass, FindClass
 * and CreateObjectByName.
 */
#include "platform/Objects.h"

#include "platform/Collection.h"
#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "platform/TypeInfo.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Handles are issued in increasing order and never reused; the table holds the live ones. It is
// made on first use and never destroyed, so objects with static lifetime may come and go in any
// order. Every object passes through it twice, so it is a table of its own: open addressing,
// linear probing, and removal that moves later entries back instead of leaving markers.
class LiveObjects {
public:
    int Issue(TObject* object) {
        // Handles are never reused, so once the largest positive int has been issued no further
        // object can be made.
        if (FLastHandle == std::numeric_limits<int>::max())
            throw EOutOfMemory(QStringLiteral("Object handles exhausted"));
        // Growing before the insert keeps at most half the slots taken, so every probe reaches an
        // empty slot. The first insert into the empty table grows it to 1024 slots.
        if ((FCount + 1) * 2 > FSlots.size()) Grow();
        const int handle = ++FLastHandle;
        size_t i = Home(handle);
        // The new handle is larger than any issued before, so it cannot already be in the table;
        // the first empty slot from its home takes it.
        while (FSlots[i].Handle != 0)
            i = Next(i);
        FSlots[i] = {handle, object};
        ++FCount;
        return handle;
    }

    void Remove(int handle) {
        size_t i = Find(handle);
        if (i == NotFound) return;
        // Entries after the gap that could not sit at their home slot move back into it.
        for (size_t j = Next(i); FSlots[j].Handle != 0; j = Next(j)) {
            const size_t home = Home(FSlots[j].Handle);
            // The entry at j may fill the gap at i only when its home lies cyclically outside (i,
            // j]; otherwise it would sit before its home, where Find starts probing. The second
            // branch covers a run that wraps past the end: with i = 1022 and j = 1 in 1024 slots,
            // an entry whose home is 500 moves, one whose home is 1023 stays.
            const bool homeInGap = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (homeInGap) {
                FSlots[i] = FSlots[j];
                i = j;
            }
        }
        // The last slot vacated, either the removed entry's or the one moved last, becomes the
        // only gap. A missing handle returned earlier without touching the count, so removing
        // twice is harmless.
        FSlots[i] = {};
        --FCount;
    }

    TObject* Object(int handle) const {
        const size_t i = Find(handle);
        return i == NotFound ? nullptr : FSlots[i].Object;
    }

    int Count() const { return int(FCount); }

private:
    struct Slot {
        int Handle = 0;
        TObject* Object = nullptr;
    };
    static constexpr size_t NotFound = std::numeric_limits<size_t>::max();

    // Fibonacci hashing: handles in sequence land far apart, so the runs of taken slots stay
    // short and a removal looks at few of them.
    size_t Home(int handle) const { return size_t((uint64_t(uint32_t(handle)) * 0x9E3779B97F4A7C15ull) >> FShift); }
    size_t Next(size_t i) const { return (i + 1) & (FSlots.size() - 1); }

    size_t Find(int handle) const {
        // Handles are positive, so 0 and negatives are never found. The empty check also keeps
        // Home from running before the first Grow has set the shift.
        if (handle <= 0 || FSlots.empty()) return NotFound;
        for (size_t i = Home(handle);; i = Next(i)) {
            if (FSlots[i].Handle == handle) return i;
            if (FSlots[i].Handle == 0) return NotFound;
        }
    }

    void Grow() {
        std::vector<Slot> old = std::exchange(FSlots, std::vector<Slot>(std::max<size_t>(1024, FSlots.size() * 2)));
        // The slot count is a power of two, so the shift keeps the top log2(size) bits of the
        // product: 1024 slots give a shift of 54 and homes 0 to 1023. Next uses the same power of
        // two as its mask.
        FShift = 64 - std::countr_zero(FSlots.size());
        // Every live entry is reinserted under the new shift; the handles and the count stay as
        // they were.
        for (const Slot& slot : old) {
            if (slot.Handle == 0) continue;
            size_t i = Home(slot.Handle);
            while (FSlots[i].Handle != 0)
                i = Next(i);
            FSlots[i] = slot;
        }
    }

    std::vector<Slot> FSlots;
    int FShift = 64;
    size_t FCount = 0;
    int FLastHandle = 0;
};

LiveObjects& Live() {
    static LiveObjects* const live = new LiveObjects;
    return *live;
}

int IssueHandle(TObject* object) {
    return Live().Issue(object);
}

void Unregister(int handle) {
    Live().Remove(handle);
}

struct ClassRegistry {
    // Keys are views of each class's own name string, not copies. Hashing and equality ignore
    // case, so names that differ only in case land on one entry.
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
    // A repeat call on an object whose destruction has started skips both DeferDestruction and
    // BeforeDestruction and goes straight to deletion.
    if (!object->FDestructionStarted && object->DeferDestruction()) return;
    if (!object->FDestructionStarted) {
        object->FDestructionStarted = true;
        // When BeforeDestruction raises, the object is still deleted, its destructor dropping the
        // handle, and the exception goes on to the caller.
        try {
            object->BeforeDestruction();
        } catch (...) {
            delete object;
            throw;
        }
    }
    // Scripts cannot reach the object while its destructors run.
    Unregister(object->FHandle);
    // The destructor's own Unregister then finds nothing and returns, because Remove ignores
    // handles it does not hold.
    delete object;
}

void CheckMethodSignature(const TMethod& method, const std::type_info& signature) {
    // A nil method matches any signature. The comparison is on std::type_info, so it is exact, not
    // by convertibility.
    if (method.Assigned() && *method.Signature() != signature)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

// The live-object registry --------------------------------------------------------------------

int HandleOf(const TObject* object) {
    return object ? object->ObjectHandle() : 0;
}

TObject* ObjectFromHandle(int handle) {
    return Live().Object(handle);
}

TObject* ObjectFromHandle(int handle, const TClass* required) {
    TObject* object = ObjectFromHandle(handle);
    // A null `required` also yields nullptr, since InheritsFrom is false for nullptr.
    return object && object->InheritsFrom(required) ? object : nullptr;
}

int LiveObjectCount() {
    return Live().Count();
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
    // The child starts from copies of the parent's lineage and property list and sits one level
    // deeper. A root has depth 0 and lineage [root]; its child has depth 1 and lineage [root,
    // child], which is what InheritsFrom indexes by depth.
    if (parent) {
        cls->FDepth = parent->FDepth + 1;
        cls->FLineage = parent->FLineage;
        cls->FProperties = parent->FProperties;
    }
    cls->FLineage.push_back(cls);
    TClassBuilder builder(*cls);
    // The describe callback must set the name; otherwise Finish raises EInvalidOperation and no
    // class is returned.
    describe(builder);
    cls->Finish();
    return cls;
}

void TClass::Finish() {
    if (FName.isEmpty()) throw EInvalidOperation(QStringLiteral("A class was declared without a name"));
    FSorted = FProperties;
    // stable_sort keeps declaration order among names that compare equal when case is ignored.
    std::stable_sort(FSorted.begin(), FSorted.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
    });
    FIndex = std::make_unique<Index>();
    // emplace keeps an existing key, so among names equal ignoring case, FindProperty returns the
    // first one in FProperties.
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
    // If AfterConstruction raises, AfterConstructed frees the new object and rethrows.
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
    // The walk goes from the class toward the root and stops at a class without a parent, so a
    // root class is never entered itself. A null class does nothing.
    for (; cls && cls->ClassParent(); cls = cls->ClassParent()) {
        auto& byName = Registry().byName;
        const auto found = byName.find(cls->ClassName());
        if (found != byName.end()) {
            // A different class under a name equal ignoring case raises. Classes entered earlier
            // in this same walk stay registered.
            if (found->second != cls)
                throw EFilerError(QStringLiteral("A class named %1 already exists").arg(cls->ClassName()));
            return; // its ancestors are registered already
        }
        byName.emplace(cls->ClassName(), cls);
        // This name test is case-sensitive. The walk ends once TPersistent is entered, so its
        // ancestors stay out of the table.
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
    // Only an entry holding this very class is erased. Another class under the same name stays,
    // and so do the class's ancestors.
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
