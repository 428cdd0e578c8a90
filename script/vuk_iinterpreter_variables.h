#pragma once
// The data symbols of the script engine: variables and constants, type symbols, string
// variables, the script's own procedures and functions, and the helpers through which scripts
// index strings and arrays.
#include "platform/Objects.h"
#include "script/vuk_iinterpreter_symbols.h"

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

    // Calls the procedure with the arguments already in its parameters: the function's
    // "Result", or Null for a procedure.
    Variant GetValue() override { return Call(); }
    Variant Call();
    // A call from a script: saves the locals when the procedure is re-entered, evaluates the
    // arguments (all of them before any parameter is assigned), calls and restores the locals.
    // One argument per parameter.
    Variant Invoke(TvukCustomVariable* const* arguments, int count);

    bool Executing() const noexcept { return FExecuting; }
    bool IsFunc() const noexcept { return FIsFunc; }
    TvukScript* Prog() const noexcept { return FProg.get(); }

    // Saves the values of every variable and parameter of the local script on a shared stack
    // and returns the mark to restore them from; a designator keeps them across a re-entrant
    // call. Restores must come in reverse order of the saves.
    size_t SaveLocals();
    void RestoreLocals(size_t mark);

    // Shared with event adapters, which must never call a procedure that is gone: it points
    // at the procedure while it lives and is reset when it is destroyed.
    const std::shared_ptr<TvukProcVariable*>& LifeToken() const noexcept { return FLifeToken; }

    // Nested script calls allowed before "Stack overflow" is raised as a script error.
    static constexpr int MaxCallDepth = 2000;

private:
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
