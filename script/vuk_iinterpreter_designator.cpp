/*
 * Evaluates compiled name chains for reading and writing, and the set constructors of case labels
 * and set operands. The builder adds links and calls Finalize, which copies the last link's type
 * and picks a fast-path kind; vukSpecializeDesignator then moves the links into the matching
 * subclass through Borrow, and for routine calls PrepareArguments must come after that. The
 * general walk, DoCalc, evaluates links left to right: each helper link is handed the previous
 * link's symbol and value, and a write goes only to the last link. A late-bound chain is resolved
 * on its first GetValue or SetValue.
 */
#include "script/vuk_iinterpreter_designator.h"

#include "script/vuk_iexpression.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_variables.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// Argument values of one call: evaluated before any is assigned, so that a recursive call
// inside an argument sees the parameters of its own call. Calls with few arguments use the
// stack.
class ArgumentValues {
public:
    // Counts up to six use the inline array and leave the vector empty; a larger count, say 8,
    // fills the vector, which operator[] then always uses. Indexes must stay below the count given
    // here.
    explicit ArgumentValues(int count) : FCount(count) {
        if (count > static_cast<int>(FInline.size())) FHeap.resize(static_cast<size_t>(count));
    }
    Variant& operator[](int index) noexcept {
        return FHeap.empty() ? FInline[static_cast<size_t>(index)] : FHeap[static_cast<size_t>(index)];
    }
    int Count() const noexcept { return FCount; }

private:
    int FCount;
    std::array<Variant, 6> FInline;
    std::vector<Variant> FHeap;
};

// Returns the nearest script up the Parent chain whose MainProg() is true, or the given program
// itself when none is, including nullptr.
TvukScript* FindMainProg(TvukScript* program) {
    for (TvukScript* script = program; script; script = script->Parent())
        if (script->MainProg()) return script;
    return program;
}

} // namespace

// --- TvukDesignator

TvukDesignator::TvukDesignator(TvukScript* program)
    : TvukCustomVariable(QString(), fvtInt, QString()), FMainProg(FindMainProg(program)), FProgram(program) {
    // The main program's setting reaches the local scripts in which designators are compiled.
    if (program) program->SetUseClassLateBinding(FMainProg->UseClassLateBinding());
}

TvukDesignator::~TvukDesignator() = default;

// A count at or above the current link count drops nothing.
void TvukDesignator::TruncateLinks(int count) {
    while (Count() > count)
        Items().pop_back();
}

// A chain with no links, or whose last link is unresolved, stays dkOther and keeps its type fields
// unchanged.
void TvukDesignator::Finalize() {
    TvukDesignatorItem* last = LastLink();
    if (!last || !last->Ref) {
        FKind = dkOther;
        return;
    }
    TvukCustomVariable* ref = last->Ref;
    Typ = ref->Typ;
    TypeName = ref->TypeName;
    // A constructor call yields an object, so the type becomes fvtClass and the type name comes
    // from the link before it (the class symbol) when that link resolved.
    if (Typ == fvtConstructor) {
        Typ = fvtClass;
        if (LinkCount() > 1 && Link(LinkCount() - 2)->Ref) TypeName = Link(LinkCount() - 2)->Ref->TypeName;
    }
    IsReadOnly = ref->IsReadOnly;

    FKind = dkOther;
    TvukCustomVariable* first = Link(0)->Ref;
    auto* firstVariable = dynamic_cast<TvukVariable*>(first);
    // A lone parameter reads and writes like a variable: its walk would do nothing more.
    FNamesParameter = false;
    // The fast-path checks run in order, so a chain matches at most one of these three kinds.
    if (LinkCount() == 1 && (firstVariable || dynamic_cast<TvukParamItem*>(first))) {
        FKind = dkVariable;
        FNamesParameter = !firstVariable;
        RefItem = first;
    } else if (LinkCount() == 2 && dynamic_cast<TvukStringVariable*>(first) && Link(1)->ArgCount() > 0) {
        FKind = dkStringArray;
        RefItem = first;
        FRef1 = Link(1)->Arg(0);
    } else if (LinkCount() == 2 && firstVariable && first->Typ == fvtArray) {
        FKind = dkArray;
        RefItem = first;
        FRef1 = first->RefItem;
        FRef2 = Link(1);
    }
    // Must run before the routine-call check below, which reads FRefKind and FHasVarParams.
    ClassifyLinks();
    // This check comes last and overrides any kind set above. It needs an exact argument count:
    // f(1, 2) on a routine of two parameters qualifies, f(1) does not.
    if (LinkCount() == 1 && Link(0)->FRefKind == TvukDesignatorItem::rkProc && !Link(0)->FHasVarParams &&
        Link(0)->ArgCount() == first->ParamCount()) {
        FKind = dkProcCall;
        RefItem = first;
        FRef2 = Link(0);
    }
}

// The casts are tried in this order, so a symbol matching several kinds gets the first.
// FHasVarParams is set when any declared parameter is var, whatever the argument count; an
// unresolved link gets rkPlain and no var parameters.
void TvukDesignator::ClassifyLinks() {
    for (int i = 0; i < LinkCount(); ++i) {
        TvukDesignatorItem* link = Link(i);
        TvukCustomVariable* ref = link->Ref;
        link->FHasVarParams = false;
        if (dynamic_cast<TvukDesignator*>(ref))
            link->FRefKind = TvukDesignatorItem::rkDesignator;
        else if (dynamic_cast<TvukProcVariable*>(ref))
            link->FRefKind = TvukDesignatorItem::rkProc;
        else if (dynamic_cast<TvukCustomHelper*>(ref))
            link->FRefKind = TvukDesignatorItem::rkHelper;
        else
            link->FRefKind = TvukDesignatorItem::rkPlain;
        if (ref)
            for (int p = 0; p < ref->ParamCount(); ++p)
                if (ref->Param(p)->IsVarParam) link->FHasVarParams = true;
    }
}

// SwapItems hands this designator's former links to `other`. FLateBinding, NeedResult, FMainProg
// and FProgram are not copied.
void TvukDesignator::Borrow(TvukDesignator* other) {
    SwapItems(*other);
    FKind = other->FKind;
    FNamesParameter = other->FNamesParameter;
    FRef1 = other->FRef1;
    FRef2 = other->FRef2;
    Typ = other->Typ;
    TypeName = other->TypeName;
    IsReadOnly = other->IsReadOnly;
    RefItem = other->RefItem;
}

// If Resolve throws, FLateBinding stays set and the next evaluation tries again. On success the
// resolved object leaves scope holding this designator's old links.
void TvukDesignator::CheckLateBinding() {
    if (!FLateBinding) return;
    std::unique_ptr<TvukDesignator> resolved = FLateBinding->Resolve(FProgram);
    Borrow(resolved.get());
    FLateBinding.reset();
}

Variant TvukDesignator::GetValue() {
    CheckLateBinding();
    return DoCalc(nullptr);
}

void TvukDesignator::SetValue(const Variant& value) {
    CheckLateBinding();
    DoCalc(&value);
}

Variant TvukDesignator::DoCalc(const Variant* assigned) {
    TvukCustomVariable* prev = nullptr;
    Variant value = Null();
    const int linkCount = LinkCount();
    for (int i = 0; i < linkCount; ++i) {
        TvukDesignatorItem* link = Link(i);
        TvukCustomVariable* ref = link->Ref;
        const bool isLast = i == linkCount - 1;
        if (!ref) continue;

        // A nested designator is only read: its value and symbol become the context of the next
        // link, and its arguments are not bound here.
        if (link->FRefKind == TvukDesignatorItem::rkDesignator) {
            prev = ref;
            value = ref->GetValue();
            continue;
        }

        // For a recursive call, the running procedure's locals are taken before this call's
        // arguments overwrite its parameters.
        TvukLocalsSnapshot locals;
        if (link->FRefKind == TvukDesignatorItem::rkProc) {
            auto* proc = static_cast<TvukProcVariable*>(ref);
            if (proc->Executing()) locals.Take(proc);
        }

        const int argCount = link->ArgCount();
        // All arguments are evaluated before any is assigned; macro parameters receive the
        // argument's source text, or an empty string when it is no TvukExpression.
        if (ref->ParamCount() > 0) {
            ArgumentValues args(argCount);
            for (int a = 0; a < argCount; ++a) {
                TvukCustomExpression* arg = link->Arg(a);
                if (ref->IsMacro) {
                    auto* expression = dynamic_cast<TvukExpression*>(arg);
                    args[a] = Variant(expression ? expression->Source : QString());
                } else {
                    args[a] = arg->GetValue();
                }
            }
            for (int a = 0; a < argCount; ++a)
                ref->GetParam(a)->SetValue(args[a]);
        }

        // In A.B.C, the helper for C gets B as ParentRef and B's value as ParentValue.
        if (link->FRefKind == TvukDesignatorItem::rkHelper) {
            auto* helper = static_cast<TvukCustomHelper*>(ref);
            helper->ParentRef = prev;
            helper->ParentValue = value;
            helper->Prog = FProgram;
        }
        prev = ref;

        // Earlier links are read even during a write, since they supply the context of the
        // assigned link.
        if (assigned && isLast) {
            ref->SetValue(*assigned);
        } else {
            // Every link but the last needs its result; the last needs one only when the
            // designator's own NeedResult is set, as for a call whose result is used.
            ref->NeedResult = !(isLast && !NeedResult);
            value = ref->GetValue();
        }

        if (link->FHasVarParams) {
            // Take the var parameters' values before the locals of a re-entered procedure are
            // restored, then hand them to the caller's arguments: the results of the inner
            // call are not overwritten by the restore.
            const int count = std::min(argCount, ref->ParamCount());
            // Only parameters that have arguments are copied back.
            ArgumentValues results(count);
            for (int a = 0; a < count; ++a)
                if (ref->Param(a)->IsVarParam) results[a] = *ref->Param(a)->PValue();
            locals.Restore();
            for (int a = 0; a < count; ++a)
                if (ref->Param(a)->IsVarParam) link->Arg(a)->SetValue(results[a]);
        }
    }
    // For a write this is the value of the link before the assigned one, which SetValue discards.
    return value;
}

// --- Fast paths

Variant TvukVariableDesignator::GetValue() {
    // No late-binding check here: these objects come from Borrow, which does not carry
    // FLateBinding.
    return RefItem->GetValue();
}

void TvukVariableDesignator::SetValue(const Variant& value) {
    RefItem->SetValue(value);
}

// The index is the first argument of the index step, read as an integer on each access.
Variant TvukStringDesignator::GetValue() {
    return vukStringCharAt(static_cast<TvukStringVariable*>(RefItem)->Str, FRef1->GetValue().AsInteger());
}

void TvukStringDesignator::SetValue(const Variant& value) {
    const int position = FRef1->GetValue().AsInteger();
    vukSetStringChar(static_cast<TvukStringVariable*>(RefItem)->Str, position, value);
}

// At most three indexes are read: a[1, 2, 3, 4] yields 1, 2, 3 and a count of 3.
int TvukArrayDesignator::Indexes(int32_t (&indexes)[3]) {
    const int count = std::min(FRef2->ArgCount(), 3);
    for (int i = 0; i < count; ++i)
        indexes[i] = FRef2->Arg(i)->GetValue().AsInteger();
    return count;
}

Variant TvukArrayDesignator::GetValue() {
    int32_t indexes[3];
    const int count = Indexes(indexes);
    // The element is read through PValue, the variable's stored value.
    return vukArrayElement(*RefItem->PValue(), indexes, count);
}

void TvukArrayDesignator::SetValue(const Variant& value) {
    int32_t indexes[3];
    const int count = Indexes(indexes);
    // The write goes through PValue into the variable's own stored value.
    vukSetArrayElement(*RefItem->PValue(), indexes, count, value);
}

// Needs FRef2, so it runs after Borrow. More than four arguments go to the vector, and FArguments
// points at whichever array is in use.
void TvukProcCallDesignator::PrepareArguments() {
    FArgumentCount = FRef2->ArgCount();
    TvukCustomVariable** arguments = FFewArguments;
    if (FArgumentCount > static_cast<int>(std::size(FFewArguments))) {
        FManyArguments.resize(static_cast<size_t>(FArgumentCount));
        arguments = FManyArguments.data();
    }
    for (int a = 0; a < FArgumentCount; ++a)
        arguments[a] = vukEvaluatorOf(FRef2->Arg(a));
    FArguments = arguments;
}

Variant TvukProcCallDesignator::GetValue() {
    return static_cast<TvukProcVariable*>(RefItem)->Invoke(FArguments, FArgumentCount);
}

// The original, now holding the new object's former empty link list, is destroyed on return unless
// the kind is dkOther.
std::unique_ptr<TvukDesignator> vukSpecializeDesignator(std::unique_ptr<TvukDesignator> designator) {
    std::unique_ptr<TvukDesignator> result;
    TvukProcCallDesignator* call = nullptr;
    switch (designator->Kind()) {
    case dkOther:
        return designator;
    case dkVariable:
        result = std::make_unique<TvukVariableDesignator>(designator->Program());
        break;
    case dkStringArray:
        result = std::make_unique<TvukStringDesignator>(designator->Program());
        break;
    case dkArray:
        result = std::make_unique<TvukArrayDesignator>(designator->Program());
        break;
    case dkProcCall:
        result = std::make_unique<TvukProcCallDesignator>(designator->Program());
        call = static_cast<TvukProcCallDesignator*>(result.get());
        break;
    }
    result->Borrow(designator.get());
    // Copied separately because Borrow leaves NeedResult alone.
    result->NeedResult = designator->NeedResult;
    if (call) call->PrepareArguments();
    return result;
}

// --- TvukSetExpression

TvukSetExpression::TvukSetExpression() : TvukCustomVariable(QString(), fvtVariant, QString()) {}

// Items are expressions, with a range written as low, mark, high. For [1, 3..5, 9], stored as 1,
// 3, mark, 5, 9, the value 4 fails 1, then matches 3..5; 9 skips past the range and matches the
// last item. Each item is evaluated anew on every call.
bool TvukSetExpression::Check(const Variant& value) {
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        TvukItemList* item = RawItem(i);
        if (!item) continue;
        const Variant low = static_cast<TvukCustomExpression*>(item)->GetValue();
        // A mark with no high end after it leaves the low item compared by equality.
        if (i + 2 < count && !RawItem(i + 1)) {
            TvukItemList* high = RawItem(i + 2);
            if (value >= low && high && value <= static_cast<TvukCustomExpression*>(high)->GetValue())
                return true;
            i += 2;
        } else if (value == low) {
            return true;
        }
    }
    return false;
}

// [1, 3..5] gives the array 1, 3, Null, 5.
Variant TvukSetExpression::GetValue() {
    std::vector<Variant> values;
    values.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) {
        TvukItemList* item = RawItem(i);
        values.push_back(item ? static_cast<TvukCustomExpression*>(item)->GetValue() : Null());
    }
    return VarArrayOf(std::span<const Variant>(values.data(), values.size()));
}
