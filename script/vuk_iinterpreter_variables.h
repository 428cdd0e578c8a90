#pragma once
// The data symbols of the script engine: variables and constants, type symbols, string
// variables, the script's own procedures and functions, and the helpers through which scripts
// index strings and arrays.
#include "platform/Objects.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_symbols.h"

#include <cstddef>
#include <memory>
#include <vector>

// A value as a variable of the kind stores it: Integer, Boolean, Double, String and Int64 kinds
// convert (raising the variant conversion error), the others keep the value as it is.
Variant vukConvertToKind(TvukVarType kind, const Variant& value);
inline bool vukIsOfKind(TvukVarType kind, const Variant& value) {
    switch (kind) {
    case fvtInt:
        return value.VType() == varInteger;
    case fvtBool:
        return value.VType() == varBoolean;
    case fvtFloat:
        return value.VType() == varDouble;
    case fvtString:
        return value.VType() == varUString;
    case fvtInt64:
        return value.VType() == varInt64;
    default:
        return true;
    }
}
inline Variant vukValueOfKind(TvukVarType kind, const Variant& value) {
    return vukIsOfKind(kind, value) ? value : vukConvertToKind(kind, value);
}
// What a declared variable of the kind holds before its first assignment: the kind's zero
// (0, 0.0, false, the empty string; nil for an object), Null for the kinds that do not convert.
Variant vukStartingValue(TvukVarType kind);

// Host variables and constants, enumeration values, variables declared in scripts, hidden
// with-variables and "Result".
class TvukVariable : public TvukCustomVariable {
public:
    using TvukCustomVariable::TvukCustomVariable;

    // The stored value, unless the host hook supplies a live one.
    Variant GetValue() override;
    // Converts by the variable's kind and stores; read-only variables ignore the write.
    void SetValue(const Variant& value) override {
        if (IsReadOnly) return;
        // Convert first: a failed conversion keeps the old value.
        if (vukIsOfKind(Typ, value))
            FValue = value;
        else
            FValue = vukConvertToKind(Typ, value);
    }
    // Stores without conversion, test or hook (the for statements' loop counter).
    void SetStoredValue(const Variant& value) { FValue = value; }
};

// A type name registered with AddType: only its kind matters.
class TvukTypeVariable : public TvukCustomVariable {
public:
    using TvukCustomVariable::TvukCustomVariable;
};

// String and character variables declared in scripts; the text lives in Str.
class TvukStringVariable : public TvukVariable {
public:
    TvukStringVariable(const QString& name, TvukVarType typ, const QString& typeName);

    Variant GetValue() override;
    // Stores the value's text (no read-only test, as for every script-declared variable).
    void SetValue(const Variant& value) override;

    QString Str;
};

// A procedure or function declared in a script. Its parameters are its items and are also
// entered into its local script, which holds the locals and, for a function, "Result".
class TvukProcVariable : public TvukCustomVariable {
public:
    TvukProcVariable(const QString& name, TvukVarType typ, const QString& typeName, TvukScript* parent,
                     bool isFunc);
    ~TvukProcVariable() override;

    // Calls the procedure with the arguments already in its parameters (the host's calls):
    // the function's "Result", or Null for a procedure.
    Variant GetValue() override { return Invoke(nullptr, -1); }
    // A script's call, one argument per parameter: saves the locals when the procedure is
    // re-entered, evaluates the arguments (all of them before any parameter is assigned),
    // calls and restores the locals. A count of -1 is GetValue's call, which saves nothing.
    Variant Invoke(TvukCustomVariable* const* arguments, int count);

    bool Executing() const noexcept { return FExecuting; }
    bool IsFunc() const noexcept { return FIsFunc; }
    TvukScript* Prog() const noexcept { return FProg.get(); }

    // Shared with event adapters, which must never call a procedure that is gone: it points
    // at the procedure while it lives and is reset when it is destroyed.
    const std::shared_ptr<TvukProcVariable*>& LifeToken() const noexcept { return FLifeToken; }

    // Nested script calls allowed before "Stack overflow" is raised as a script error.
    static constexpr int MaxCallDepth = 2000;

private:
    friend class TvukLocalsSnapshot;
    // Finds the local script's variables and parameters again after its table changed.
    void CollectLocals();

    bool FExecuting = false;
    bool FIsFunc;
    Variant FResultStart; // what "Result" holds when a call starts
    TObjectPtr<TvukScript> FProg;
    std::shared_ptr<TvukProcVariable*> FLifeToken;
    // What a re-entrant call saves: the stored values of the variables and parameters, and
    // the texts of the string variables.
    std::vector<Variant*> FValueSlots;
    std::vector<QString*> FTextSlots;
    uint64_t FLocalsVersion = ~uint64_t(0);
    int FPendingSaves = 0;
};

// The values of a procedure's variables and parameters, taken before a re-entrant call and put
// back when it returned (also when an exception passes), so that each call has its own:
//     TvukLocalsSnapshot locals;
//     if (proc->Executing()) locals.Take(proc);
//     ... assign the arguments, call ...
// Snapshots of one procedure end in reverse order of their taking.
class TvukLocalsSnapshot {
public:
    TvukLocalsSnapshot() = default;
    TvukLocalsSnapshot(const TvukLocalsSnapshot&) = delete;
    TvukLocalsSnapshot& operator=(const TvukLocalsSnapshot&) = delete;
    ~TvukLocalsSnapshot() { Restore(); }

    inline void Take(TvukProcVariable* proc);
    // Puts the values back now; nothing happens when none were taken.
    inline void Restore();
    bool Taken() const noexcept { return FProc != nullptr; }

private:
    static constexpr size_t InlineCount = 4;
    Variant* Storage() noexcept { return FHeap ? FHeap : reinterpret_cast<Variant*>(FInline); }

    TvukProcVariable* FProc = nullptr;
    size_t FCount = 0;
    Variant* FHeap = nullptr;
    alignas(Variant) std::byte FInline[InlineCount * sizeof(Variant)];
};

// Inline: every recursive call takes and restores a snapshot.
void TvukLocalsSnapshot::Take(TvukProcVariable* proc) {
    // A late binding resolved during a call may add locals: they are taken in only when no
    // snapshot of this procedure waits for its restore, which uses the places it was taken from.
    if (proc->FLocalsVersion != proc->FProg->TableVersion() && proc->FPendingSaves == 0)
        proc->CollectLocals();
    FCount = proc->FValueSlots.size() + proc->FTextSlots.size();
    if (FCount > InlineCount) FHeap = std::allocator<Variant>().allocate(FCount);
    Variant* saved = Storage();
    for (const Variant* slot : proc->FValueSlots)
        new (saved++) Variant(*slot);
    for (const QString* text : proc->FTextSlots)
        new (saved++) Variant(*text);
    ++proc->FPendingSaves;
    FProc = proc;
}

void TvukLocalsSnapshot::Restore() {
    if (!FProc) return;
    Variant* saved = Storage();
    for (Variant* slot : FProc->FValueSlots) {
        *slot = std::move(*saved);
        (saved++)->~Variant();
    }
    for (QString* text : FProc->FTextSlots) {
        *text = saved->AsString();
        (saved++)->~Variant();
    }
    if (FHeap) std::allocator<Variant>().deallocate(FHeap, FCount);
    FHeap = nullptr;
    --FProc->FPendingSaves;
    FProc = nullptr;
}

// Element access of a variant-array value: one integer parameter per index.
class TvukArrayHelper : public TvukCustomHelper {
public:
    // DimCount -1 makes the generic helper: three indexes, the second and third optional.
    TvukArrayHelper(const QString& name, int dimCount, TvukVarType typ, const QString& typeName);

    Variant GetValue() override;
    void SetValue(const Variant& value) override;
};

// Character access of a string value: one integer parameter, the 1-based position.
class TvukStringHelper : public TvukCustomHelper {
public:
    TvukStringHelper();

    Variant GetValue() override;
    void SetValue(const Variant& value) override;
};

// Shared by the helpers and the fast designators. Positions outside the text raise the range
// error, for reads and writes alike.
Variant vukStringCharAt(const QString& text, int position);
void vukSetStringChar(QString& text, int position, const Variant& value);
// The element of a one-, two- or three-dimensional array at the first indexes (Null for any
// other rank); writes store in place.
Variant vukArrayElement(const Variant& array, const int32_t* indexes, int count);
void vukSetArrayElement(Variant& array, const int32_t* indexes, int count, const Variant& value);
