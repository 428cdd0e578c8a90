#pragma once
// The symbols of the script engine: the owning list that every engine tree is made of, the
// symbol base class with its parameters, the abstract base of compiled expressions and the
// base of class members and helpers.
#include "platform/ObjectsEvents.h"
#include "platform/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TvukScript;
class TvukParamItem;

// The kind of a script value. Values themselves are variants; an object reference is the
// integer handle of the object, and the symbol's type name tells its class.
enum TvukVarType : uint8_t {
    fvtInt,
    fvtBool,
    fvtFloat,
    fvtChar,
    fvtString,
    fvtClass,
    fvtArray,
    fvtVariant,
    fvtEnum,
    fvtConstructor,
    fvtInt64
};

// Host hook that can supply a live value for a variable: the handler's result goes into
// `Result`, which holds Null on entry; Null means "use the stored value".
using TvukGetVariableValueEvent = TEvent<const QString& /*VarName*/, TvukVarType /*VarTyp*/,
                                         const Variant& /*OldValue*/, Variant& /*Result*/>;
// The value the hook gives for a variable (Null when there is no hook or it gives none).
inline Variant vukGetVarValue(const TvukGetVariableValueEvent& event, const QString& varName,
                              TvukVarType varTyp, const Variant& oldValue) {
    Variant result = Null();
    event(varName, varTyp, oldValue, result);
    return result;
}

// Raises the list index error ("List index out of bounds (%d)").
[[noreturn]] void vukListIndexError(int index);
// Raises ERangeError "Range check error".
[[noreturn]] void vukRangeError();

// Common base of everything a script's symbol table can own: symbols, binding modules and
// event adapters.
class TvukObject {
public:
    TvukObject() = default;
    virtual ~TvukObject() = default;
    TvukObject(const TvukObject&) = delete;
    TvukObject& operator=(const TvukObject&) = delete;
};

// An owning list of engine objects: symbols own their parameters, statements their children,
// designators their links, links their argument expressions.
class TvukItemList : public TvukObject {
public:
    TvukItemList() = default;
    ~TvukItemList() override;

    // Frees every item, first to last, and empties the list.
    virtual void Clear();
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // Appends an item (which may be empty: set expressions use empty entries as range marks).
    template <typename T>
    T* Add(std::unique_ptr<T> item) {
        T* raw = item.get();
        FItems.push_back(std::move(item));
        return raw;
    }
    // Takes the first occurrence of the item out of the list without freeing it.
    std::unique_ptr<TvukItemList> Remove(TvukItemList* item);
    // The item at a position; raises the list index error outside the list.
    TvukItemList* ItemAt(int index) const;
    // Appends the other list's items to this one, emptying the other.
    void TakeItems(TvukItemList& other);

protected:
    TvukItemList* RawItem(int index) const noexcept { return FItems[static_cast<size_t>(index)].get(); }
    std::vector<std::unique_ptr<TvukItemList>>& Items() noexcept { return FItems; }
    void SwapItems(TvukItemList& other) noexcept { FItems.swap(other.FItems); }
    const std::vector<std::unique_ptr<TvukItemList>>& Items() const noexcept { return FItems; }

private:
    std::vector<std::unique_ptr<TvukItemList>> FItems;
};

// Every name a script can use: a value kind, a type name, a value and, for routines, the
// parameters (its items, each a TvukParamItem, in declaration order).
class TvukCustomVariable : public TvukItemList {
public:
    TvukCustomVariable(const QString& name, TvukVarType typ, const QString& typeName);

    // The base reads the stored value and stores unless the symbol is read-only.
    virtual Variant GetValue();
    virtual void SetValue(const Variant& value);
    // The stored value itself (arrays are indexed in place through it).
    Variant* PValue() noexcept { return &FValue; }

    const QString& Name() const noexcept { return FName; }
    // Computed once at creation: the name host callbacks receive.
    const QString& UppercaseName() const noexcept { return FUppercaseName; }

    TvukParamItem* GetParam(int index) const;
    // Unchecked: for positions the caller has validated.
    TvukParamItem* Param(int index) const noexcept;
    int ParamCount() const noexcept { return Count(); }
    int GetNumberOfRequiredParams() const;
    // "Integer", "Boolean", "Extended", ... or the type name for classes and enumerations.
    QString GetFullTypeName() const;

    // Owner stamp set by TvukScript::Add; the marker vukRTTIMarker() while AddRTTI runs.
    const void* AddedBy = nullptr;
    bool IsMacro = false;
    bool IsReadOnly = false;
    // Whether the caller uses the value of this read; designators set it before every read.
    bool NeedResult = true;
    TvukCustomVariable* RefItem = nullptr; // not owned
    QString SourcePos;
    QString SourceUnit;
    TvukVarType Typ;
    QString TypeName;
    TvukGetVariableValueEvent OnGetVarValue;

protected:
    Variant FValue;

private:
    QString FName;
    QString FUppercaseName;
};

// The owner stamp of every symbol a binding module registers.
inline const void* vukRTTIMarker() noexcept {
    return reinterpret_cast<const void*>(uintptr_t(1));
}

// A formal parameter; its value is the argument of the current or last call.
class TvukParamItem : public TvukCustomVariable {
public:
    TvukParamItem(const QString& name, TvukVarType typ, const QString& typeName, bool isOptional,
                  bool isVarParam);

    Variant DefValue;
    bool IsOptional;
    bool IsVarParam;
};

inline TvukParamItem* TvukCustomVariable::Param(int index) const noexcept {
    return static_cast<TvukParamItem*>(RawItem(index));
}

// Base of compiled expressions: wherever the engine holds "an expression" it only reads and
// writes its value.
class TvukCustomExpression : public TvukCustomVariable {
public:
    using TvukCustomVariable::TvukCustomVariable;
};

// Base of class members and of the string and array helpers. A designator sets the three
// fields before every read or write.
class TvukCustomHelper : public TvukCustomVariable {
public:
    using TvukCustomVariable::TvukCustomVariable;

    TvukCustomVariable* ParentRef = nullptr; // the item evaluated just before this one
    Variant ParentValue;                     // its value; for a member, the instance
    TvukScript* Prog = nullptr;              // the script in which the designator runs
};
