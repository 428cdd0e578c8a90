#include "script/vuk_iinterpreter_variables.h"

#include "platform/Exceptions.h"
#include "script/vuk_iinterpreter.h"

#include <span>

namespace {

// Nesting of script routine calls on this thread; bounded so that runaway recursion becomes a
// script error instead of overflowing the native stack. The native stack the calls use is
// bounded as well, for routines whose calls sit deep inside statements and expressions.
int gCallDepth = 0;
uintptr_t gStackBase = 0;
constexpr uintptr_t MaxStackUse = 4 * 1024 * 1024;

bool StackExhausted(const void* here) {
    const auto address = reinterpret_cast<uintptr_t>(here);
    if (gCallDepth == 0) gStackBase = address;
    return gCallDepth >= TvukProcVariable::MaxCallDepth ||
           (gStackBase > address ? gStackBase - address : address - gStackBase) > MaxStackUse;
}

// Locals of procedures that were re-entered, saved outermost first; kept as one stack so that
// a recursive call allocates nothing once the stack has grown.
struct SavedLocal {
    TvukCustomVariable* Symbol;
    TvukVariable* Variable; // the symbol as a variable, or none for a parameter
    Variant Value;
};
std::vector<SavedLocal> gSavedLocals;

} // namespace

// --- TvukVariable

Variant TvukVariable::GetValue() {
    if (OnGetVarValue.Assigned()) {
        Variant live = vukGetVarValue(OnGetVarValue, Name(), Typ, FValue);
        if (!live.IsNull()) return live;
    }
    return FValue;
}

Variant vukValueOfKind(TvukVarType kind, const Variant& value) {
    switch (kind) {
    case fvtInt:
        return Variant(value.AsInteger());
    case fvtBool:
        return Variant(value.AsBoolean());
    case fvtFloat:
        return Variant(value.AsDouble());
    case fvtString:
        return Variant(value.AsString());
    case fvtInt64:
        return Variant(static_cast<long long>(value.AsInt64()));
    default:
        return value;
    }
}

Variant vukStartingValue(TvukVarType kind) {
    switch (kind) {
    case fvtClass:
        return Variant(0); // nil
    case fvtChar:
        return Variant(QString());
    case fvtArray:
    case fvtVariant:
    case fvtEnum:
    case fvtConstructor:
        return Null();
    default:
        return vukValueOfKind(kind, Variant());
    }
}

void TvukVariable::SetValue(const Variant& value) {
    if (IsReadOnly) return;
    // Convert first: a failed conversion keeps the old value.
    FValue = vukValueOfKind(Typ, value);
}

// --- TvukStringVariable

TvukStringVariable::TvukStringVariable(const QString& name, TvukVarType typ, const QString& typeName)
    : TvukVariable(name, typ, typeName) {}

Variant TvukStringVariable::GetValue() {
    if (OnGetVarValue.Assigned()) {
        Variant live = vukGetVarValue(OnGetVarValue, Name(), Typ, Variant(Str));
        if (!live.IsNull()) return live;
    }
    return Variant(Str);
}

void TvukStringVariable::SetValue(const Variant& value) {
    Str = value.AsString();
}

// --- TvukProcVariable

TvukProcVariable::TvukProcVariable(const QString& name, TvukVarType typ, const QString& typeName,
                                   TvukScript* parent, bool isFunc)
    : TvukCustomVariable(name, typ, typeName), FIsFunc(isFunc), FProg(Construct<TvukScript>()),
      FLifeToken(std::make_shared<TvukProcVariable*>(this)) {
    IsReadOnly = true;
    FProg->SetParent(parent);
    if (parent) FProg->SetUseClassLateBinding(parent->UseClassLateBinding());
    if (isFunc)
        RefItem =
            FProg->Add(QStringLiteral("Result"), std::make_unique<TvukVariable>("Result", typ, typeName));
}

TvukProcVariable::~TvukProcVariable() {
    *FLifeToken = nullptr;
    // The parameters are entered in the local script but owned here.
    for (int i = 0; i < ParamCount(); ++i)
        FProg->Remove(Param(i));
    FProg.reset();
}

Variant TvukProcVariable::GetValue() {
    const char marker = 0;
    if (StackExhausted(&marker)) throw EStackOverflow(QStringLiteral("Stack overflow"));

    TvukScript* mainProg = FProg.get();
    while (mainProg && !mainProg->MainProg())
        mainProg = mainProg->Parent();

    struct Restore {
        TvukProcVariable* Proc;
        bool WasExecuting;
        TvukScript* MainProg;
        TvukScript* SavedRunning;
        ~Restore() {
            --gCallDepth;
            Proc->FExecuting = WasExecuting;
            if (MainProg) MainProg->FProgRunning = SavedRunning;
        }
    } restore{this, FExecuting, mainProg, mainProg ? mainProg->FProgRunning : nullptr};
    ++gCallDepth;
    FExecuting = true;

    // Result starts as the kind's zero (a character too), Empty for the kinds without one.
    if (FIsFunc) RefItem->SetValue(Typ == fvtChar ? Variant(QString()) : Variant());
    if (mainProg) mainProg->FProgRunning = FProg.get();
    FProg->ExecuteBody();
    return FIsFunc ? RefItem->GetValue() : Null();
}

const std::vector<std::pair<TvukCustomVariable*, TvukVariable*>>& TvukProcVariable::Locals() {
    if (FLocalsVersion != FProg->TableVersion()) {
        FLocals.clear();
        for (int i = 0; i < FProg->Count(); ++i) {
            TvukObject* item = FProg->GetItem(i);
            if (auto* variable = dynamic_cast<TvukVariable*>(item))
                FLocals.emplace_back(variable, variable);
            else if (auto* param = dynamic_cast<TvukParamItem*>(item))
                FLocals.emplace_back(param, nullptr);
        }
        FLocalsVersion = FProg->TableVersion();
    }
    return FLocals;
}

size_t TvukProcVariable::SaveLocals() {
    const size_t mark = gSavedLocals.size();
    for (const auto& [local, variable] : Locals())
        gSavedLocals.push_back({local, variable, variable ? variable->SavedState() : *local->PValue()});
    return mark;
}

void TvukProcVariable::RestoreLocals(size_t mark) {
    for (size_t i = mark; i < gSavedLocals.size(); ++i) {
        SavedLocal& saved = gSavedLocals[i];
        if (saved.Variable)
            saved.Variable->RestoreState(saved.Value);
        else
            *saved.Symbol->PValue() = std::move(saved.Value);
    }
    gSavedLocals.resize(mark);
}

// --- Helpers

Variant vukStringCharAt(const QString& text, int position) {
    if (position < 1 || position > text.size()) vukRangeError();
    return Variant(QString(text.at(position - 1)));
}

void vukSetStringChar(QString& text, int position, const Variant& value) {
    if (position < 1 || position > text.size()) vukRangeError();
    const QString source = VarToStr(value);
    if (source.isEmpty()) vukRangeError();
    text[position - 1] = source.at(0);
}

Variant vukArrayElement(const Variant& array, const int32_t* indexes, int count) {
    const int dims = VarArrayDimCount(array);
    if (dims < 1 || dims > 3) return Null();
    if (count < dims) vukListIndexError(count);
    return VarArrayGet(array, std::span<const int32_t>(indexes, static_cast<size_t>(dims)));
}

void vukSetArrayElement(Variant& array, const int32_t* indexes, int count, const Variant& value) {
    const int dims = VarArrayDimCount(array);
    if (dims < 1 || dims > 3) return;
    if (count < dims) vukListIndexError(count);
    VarArrayPut(array, value, std::span<const int32_t>(indexes, static_cast<size_t>(dims)));
}

TvukArrayHelper::TvukArrayHelper(const QString& name, int dimCount, TvukVarType typ, const QString& typeName)
    : TvukCustomHelper(name, typ, typeName) {
    const bool generic = dimCount < 0;
    const int count = generic ? 3 : dimCount;
    for (int i = 0; i < count; ++i)
        Add(std::make_unique<TvukParamItem>(QString(), fvtInt, QString(), generic && i > 0, false));
}

namespace {

// The helper's index parameters as integers, as many as the value's rank needs.
int ReadIndexes(TvukCustomVariable* helper, const Variant& array, int32_t (&indexes)[3]) {
    const int dims = VarArrayDimCount(array);
    if (dims < 1 || dims > 3) return 0;
    for (int i = 0; i < dims; ++i)
        indexes[i] = helper->GetParam(i)->GetValue().AsInteger();
    return dims;
}

} // namespace

Variant TvukArrayHelper::GetValue() {
    // The value the designator just computed; for a plain variable that is its stored array.
    const Variant& array = ParentValue.IsArray() || !ParentRef ? ParentValue : *ParentRef->PValue();
    int32_t indexes[3];
    const int dims = ReadIndexes(this, array, indexes);
    return dims ? vukArrayElement(array, indexes, dims) : Null();
}

void TvukArrayHelper::SetValue(const Variant& value) {
    if (!ParentRef) return;
    Variant& array = *ParentRef->PValue();
    int32_t indexes[3];
    const int dims = ReadIndexes(this, array, indexes);
    if (dims) vukSetArrayElement(array, indexes, dims, value);
}

TvukStringHelper::TvukStringHelper()
    : TvukCustomHelper(QStringLiteral("__StringHelper"), fvtChar, QString()) {
    Add(std::make_unique<TvukParamItem>(QString(), fvtInt, QString(), false, false));
}

Variant TvukStringHelper::GetValue() {
    return vukStringCharAt(VarToStr(ParentValue), Param(0)->GetValue().AsInteger());
}

void TvukStringHelper::SetValue(const Variant& value) {
    QString text = VarToStr(ParentValue);
    vukSetStringChar(text, Param(0)->GetValue().AsInteger(), value);
    if (ParentRef) ParentRef->SetValue(Variant(text));
}
