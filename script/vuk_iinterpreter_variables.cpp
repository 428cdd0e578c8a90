#include "script/vuk_iinterpreter_variables.h"

#include "platform/Exceptions.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_statements.h"

#include <span>

namespace {

// Nesting of script routine calls on this thread; bounded so that runaway recursion becomes a
// script error instead of overflowing the native stack. The native stack the calls use is
// bounded as well, for routines whose calls sit deep inside statements and expressions.
int gCallDepth = 0;
uintptr_t gStackLow = 0; // the lowest address the calls may reach (the stack grows down)
constexpr uintptr_t MaxStackUse = 4 * 1024 * 1024;

bool StackExhausted(const void* here) {
    const auto address = reinterpret_cast<uintptr_t>(here);
    if (gCallDepth == 0) gStackLow = address > MaxStackUse ? address - MaxStackUse : 0;
    return gCallDepth >= TvukProcVariable::MaxCallDepth || address < gStackLow;
}

} // namespace

// --- TvukVariable

Variant TvukVariable::GetValue() {
    if (OnGetVarValue.Assigned()) {
        Variant live = vukGetVarValue(OnGetVarValue, Name(), Typ, FValue);
        if (!live.IsNull()) return live;
    }
    return FValue;
}

Variant vukConvertToKind(TvukVarType kind, const Variant& value) {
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
    // Result starts as the kind's zero (a character too), Empty for the kinds without one.
    FResultStart = typ == fvtChar ? Variant(QString()) : vukConvertToKind(typ, Variant());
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

Variant TvukProcVariable::Invoke(TvukCustomVariable* const* arguments, int count) {
    // One routine for both kinds of call: the script's calls are the hot path of every run.
    TvukLocalsSnapshot locals;
    if (FExecuting && count >= 0) locals.Take(this);
    if (count == 1) {
        // One argument: nothing can come between its value and its parameter.
        *Param(0)->PValue() = arguments[0]->GetValue();
    } else if (count > 1) {
        constexpr int InlineCount = 6;
        Variant inlineValues[InlineCount];
        std::vector<Variant> heapValues(count > InlineCount ? static_cast<size_t>(count) : 0);
        Variant* values = count > InlineCount ? heapValues.data() : inlineValues;
        for (int a = 0; a < count; ++a)
            values[a] = arguments[a]->GetValue();
        for (int a = 0; a < count; ++a)
            *Param(a)->PValue() = std::move(values[a]);
    }

    const char marker = 0;
    if (StackExhausted(&marker)) throw EStackOverflow(QStringLiteral("Stack overflow"));

    TvukScript* local = FProg.get();
    TvukScript* mainProg = local;
    while (mainProg && !mainProg->FMainProg)
        mainProg = mainProg->FParent;

    // A stop holds for the whole run: a call made after it does nothing, as its declaring
    // script (which the request reached too) is stopped. A call the host makes between runs
    // starts a new one, which no earlier request stops.
    if (TvukScript::FRunDepth == 0) {
        for (TvukScript* script = local; script; script = script->FParent)
            script->ExitCalled = script->Terminated = false;
    } else {
        local->ExitCalled = local->Terminated = local->FParent && local->FParent->Terminated;
    }
    local->BreakCalled = local->ContinueCalled = false;

    struct Restore {
        TvukProcVariable* Proc;
        bool WasExecuting;
        TvukScript* MainProg;
        TvukScript* SavedRunning;
        ~Restore() {
            --gCallDepth;
            --TvukScript::FRunDepth;
            Proc->FProg->EndRun();
            Proc->FExecuting = WasExecuting;
            if (MainProg) MainProg->FProgRunning = SavedRunning;
        }
    } restore{this, FExecuting, mainProg, mainProg ? mainProg->FProgRunning : nullptr};
    ++gCallDepth;
    ++TvukScript::FRunDepth;
    FExecuting = true;
    local->FIsRunning = true;

    if (FIsFunc) *RefItem->PValue() = FResultStart;
    if (mainProg) mainProg->FProgRunning = local;
    local->FStatement->ExecuteList();
    if (!FIsFunc) return Null();
    // A snapshot puts the caller's Result back: this one can be handed over.
    return locals.Taken() ? std::move(*RefItem->PValue()) : *RefItem->PValue();
}

void TvukProcVariable::CollectLocals() {
    FValueSlots.clear();
    FTextSlots.clear();
    for (int i = 0; i < FProg->Count(); ++i) {
        TvukObject* item = FProg->GetItem(i);
        if (auto* text = dynamic_cast<TvukStringVariable*>(item))
            FTextSlots.push_back(&text->Str);
        else if (auto* variable = dynamic_cast<TvukVariable*>(item))
            FValueSlots.push_back(variable->PValue());
        else if (auto* param = dynamic_cast<TvukParamItem*>(item))
            FValueSlots.push_back(param->PValue());
    }
    FLocalsVersion = FProg->TableVersion();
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
