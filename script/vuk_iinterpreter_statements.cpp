/*
 * Executes the statement tree. Most statements first call EnterLine (debug hook, then a stop if
 * the script was terminated) and then run their children through ExecuteList. Loops pair LoopExit,
 * which clears the break flag on leaving, with LeaveLoop after each pass. As a result, break ends
 * only the innermost loop, continue ends only the current pass, and exit or termination ends every
 * enclosing loop. Assignments need Optimize to have resolved their target and value before the
 * first Execute. Try statements either store a caught Exception in script variables or run a
 * finally part with the flow flags saved around it.
 */
#include "script/vuk_iinterpreter_statements.h"

#include "platform/Exceptions.h"
#include "script/vuk_iexpression.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_designator.h"
#include "script/vuk_iinterpreter_variables.h"

#include <optional>

// --- TvukStatement

TvukStatement::TvukStatement(TvukScript* program, const QString& unitName, const QString& sourcePos)
    : FProg(program), FSourcePos(sourcePos), FUnitName(unitName) {}

// A plain statement is only a list. The else, except and for-loop parts are plain statements, so
// they run their children this way.
void TvukStatement::Execute() {
    ExecuteList();
}

// Break and exit both end the loop, and exit also ends the loops around it, because LoopExit
// clears only the break flag. A continue only ended the current pass, so clearing it lets the next
// pass run.
bool TvukStatement::LeaveLoop() {
    if (FProg->BreakCalled || FProg->ExitCalled) return true;
    FProg->ContinueCalled = false;
    return false;
}

// Drops children from the end until count remain. A count at or above Count() changes nothing.
void TvukStatement::Truncate(int count) {
    while (Count() > count)
        Items().pop_back();
}

namespace {

// A loop that ran clears the break flag on its way out, so break leaves only the innermost
// loop; exit is left for the enclosing routine.
struct LoopExit {
    TvukScript* Prog;
    // Runs on every way out of the loop, an exception included.
    ~LoopExit() { Prog->BreakCalled = false; }
};

} // namespace

// --- Assignments

TvukAssignmentStmt::~TvukAssignmentStmt() = default;

void TvukAssignmentStmt::SetDesignator(std::unique_ptr<TvukDesignator> designator) {
    FDesignator = std::move(designator);
}

void TvukAssignmentStmt::SetExpression(std::unique_ptr<TvukCustomExpression> expression) {
    FExpression = std::move(expression);
}

// For a variable designator, the variable it refers to becomes the target, so Execute bypasses the
// designator. Other designators are written through themselves. This must run before the first
// Execute, which uses FTarget and FValue without a null check.
void TvukAssignmentStmt::Optimize() {
    const auto* variable = dynamic_cast<TvukVariableDesignator*>(FDesignator.get());
    FTarget = variable ? FDesignator->RefItem : FDesignator.get();
    FValue = vukEvaluatorOf(FExpression.get());
    FTextTarget = dynamic_cast<TvukStringVariable*>(FTarget);
    // A variable that is neither a parameter nor a string variable is exactly a TvukVariable.
    FPlainTarget = variable && !variable->NamesParameter() && !FTextTarget
                       ? static_cast<TvukVariable*>(FTarget)
                       : nullptr;
}

void TvukAssignmentStmt::Execute() {
    // The qualified call bypasses virtual dispatch for the plain target.
    if (!EnterLine()) return;
    // The commonest target is called directly.
    if (FPlainTarget)
        FPlainTarget->TvukVariable::SetValue(FValue->GetValue());
    else
        FTarget->SetValue(FValue->GetValue());
}

void TvukAssignPlusStmt::Execute() {
    if (!EnterLine()) return;
    const Variant value = FValue->GetValue();
    // Appending to a string variable in place keeps building a text linear.
    if (FTextTarget && value.IsString() && !FTextTarget->OnGetVarValue.Assigned()) {
        FTextTarget->Str.append(value.AsString());
        return;
    }
    FTarget->SetValue(FTarget->GetValue() + value);
}

void TvukAssignMinusStmt::Execute() {
    if (!EnterLine()) return;
    const Variant value = FValue->GetValue();
    FTarget->SetValue(FTarget->GetValue() - value);
}

void TvukAssignMulStmt::Execute() {
    if (!EnterLine()) return;
    const Variant value = FValue->GetValue();
    FTarget->SetValue(FTarget->GetValue() * value);
}

void TvukAssignDivStmt::Execute() {
    if (!EnterLine()) return;
    const Variant value = FValue->GetValue();
    FTarget->SetValue(VarDiv(FTarget->GetValue(), value));
}

// --- Call

TvukCallStmt::~TvukCallStmt() = default;

void TvukCallStmt::SetDesignator(std::unique_ptr<TvukDesignator> designator) {
    FDesignator = std::move(designator);
}

// With no modificator, the designator is told its result is not needed and is read only for its
// effect. "+" and "-" read the value, add or subtract 1, and write it back. Any other modificator
// does nothing after the debug hook.
void TvukCallStmt::Execute() {
    if (!EnterLine()) return;
    if (Modificator.isEmpty()) {
        FDesignator->NeedResult = false;
        FDesignator->GetValue();
    } else if (Modificator == QLatin1String("+")) {
        FDesignator->SetValue(FDesignator->GetValue() + Variant(1));
    } else if (Modificator == QLatin1String("-")) {
        FDesignator->SetValue(FDesignator->GetValue() - Variant(1));
    }
}

// --- If and case

TvukIfStmt::TvukIfStmt(TvukScript* program, const QString& unitName, const QString& sourcePos)
    : TvukStatement(program, unitName, sourcePos),
      ElseStmt(std::make_unique<TvukStatement>(program, unitName, sourcePos)) {}

void TvukIfStmt::Execute() {
    if (!EnterLine()) return;
    // ElseStmt is created in the constructor, so it can be run without a check; it is empty when
    // the script has no else.
    if (Condition.Value().AsBoolean())
        ExecuteList();
    else
        ElseStmt->ExecuteList();
}

TvukCaseSelector::~TvukCaseSelector() = default;

bool TvukCaseSelector::Check(const Variant& value) {
    return SetExpression->Check(value);
}

TvukCaseStmt::TvukCaseStmt(TvukScript* program, const QString& unitName, const QString& sourcePos)
    : TvukStatement(program, unitName, sourcePos),
      ElseStmt(std::make_unique<TvukStatement>(program, unitName, sourcePos)) {}

void TvukCaseStmt::Execute() {
    // The selector value is computed once for all selectors, before the debug hook and before the
    // termination check.
    const Variant value = Condition.Value();
    if (!EnterLine()) return;
    // Every child is taken to be a TvukCaseSelector. The first whose set accepts the value runs
    // and ends the statement, so later matching selectors are skipped.
    for (const auto& item : Items()) {
        auto* selector = static_cast<TvukCaseSelector*>(item.get());
        if (selector->Check(value)) {
            selector->Execute();
            return;
        }
    }
    ElseStmt->ExecuteList();
}

// --- Loops

void TvukRepeatStmt::Execute() {
    if (!EnterLine()) return;
    LoopExit loopExit{FProg};
    for (;;) {
        ExecuteList();
        if (LeaveLoop()) return;
        const bool condition = Condition.Value().AsBoolean();
        // A condition equal to InverseCondition starts another pass. Repeat-until (false) goes on
        // while the condition is false, and do-while (true) while it is true.
        if (condition == InverseCondition) continue;
        return;
    }
}

void TvukWhileStmt::Execute() {
    if (!EnterLine()) return;
    LoopExit loopExit{FProg};
    // The condition is checked before each pass, so a false start runs no pass.
    while (Condition.Value().AsBoolean()) {
        ExecuteList();
        if (LeaveLoop()) return;
    }
}

void TvukForStmt::Execute() {
    // Both bounds are read once, before the debug hook, so changing them in the body does not
    // change the pass count. Example: first 3, last 1 with Down gives passes 3, 2, 1; the same
    // bounds without Down give none.
    const int64_t first = BeginValue->GetValue().AsInteger();
    const int64_t last = EndValue->GetValue().AsInteger();
    if (!EnterLine()) return;
    LoopExit loopExit{FProg};
    const int64_t step = Down ? -1 : 1;
    for (int64_t i = first; Down ? i >= last : i <= last; i += step) {
        // The next value comes from the local counter, so an assignment to the loop variable in
        // the body does not change the next pass.
        Variable->SetStoredValue(Variant(static_cast<int>(i)));
        ExecuteList();
        if (LeaveLoop()) return;
    }
}

void TvukVbForStmt::Execute() {
    // Counter, end and step are variants read once, and the direction follows the sign of step.
    // Example: 1 to 6 step 2 runs with 1, 3, 5 and stops at 7; 5 to 1 step -2 runs with 5, 3, 1.
    Variant counter = BeginValue->GetValue();
    const Variant last = EndValue->GetValue();
    const Variant step = Step ? Step->GetValue() : Variant(1);
    if (!EnterLine()) return;
    LoopExit loopExit{FProg};
    const bool down = step < Variant(0);
    while (down ? counter >= last : counter <= last) {
        Variable->SetStoredValue(counter);
        ExecuteList();
        if (LeaveLoop()) return;
        counter = counter + step;
    }
}

TvukCppForStmt::TvukCppForStmt(TvukScript* program, const QString& unitName, const QString& sourcePos)
    : TvukStatement(program, unitName, sourcePos),
      FirstStmt(std::make_unique<TvukStatement>(program, unitName, sourcePos)),
      SecondStmt(std::make_unique<TvukStatement>(program, unitName, sourcePos)) {}

// The initial statements run once. The loop then tests Expression before each pass and runs
// SecondStmt after the body. Because LeaveLoop clears continue, a continue still reaches
// SecondStmt, while break or exit skips it.
void TvukCppForStmt::Execute() {
    if (!EnterLine()) return;
    FirstStmt->ExecuteList();
    // A termination raised in the initial part ends the statement before the condition is read.
    if (FProg->Terminated) return;
    LoopExit loopExit{FProg};
    while (Expression.Value().AsBoolean()) {
        ExecuteList();
        if (LeaveLoop()) return;
        SecondStmt->ExecuteList();
    }
}

// --- Try

TvukTryStmt::TvukTryStmt(TvukScript* program, const QString& unitName, const QString& sourcePos)
    : TvukStatement(program, unitName, sourcePos),
      ExceptStmt(std::make_unique<TvukStatement>(program, unitName, sourcePos)) {}

void TvukTryStmt::RunFinally() {
    // The finally part runs in full even when break, continue or exit left the guarded part;
    // afterwards those flags stand again, together with any the finally part raised itself.
    TvukScript* prog = FProg;
    const bool breakCalled = prog->BreakCalled;
    const bool continueCalled = prog->ContinueCalled;
    const bool exitCalled = prog->ExitCalled;
    // Clearing first lets the finally list run all its children, since ExecuteList returns after
    // any child that leaves one of these flags set.
    prog->BreakCalled = prog->ContinueCalled = prog->ExitCalled = false;
    struct Restore {
        TvukScript* Prog;
        bool Break, Continue, Exit;
        // The flags are merged with OR on every way out, also when the finally part throws.
        ~Restore() {
            Prog->BreakCalled = Prog->BreakCalled || Break;
            Prog->ContinueCalled = Prog->ContinueCalled || Continue;
            Prog->ExitCalled = Prog->ExitCalled || Exit;
        }
    } restore{prog, breakCalled, continueCalled, exitCalled};
    ExceptStmt->ExecuteList();
}

void TvukTryStmt::Execute() {
    if (!EnterLine()) return;
    // In try-finally, any exception, whether a script error or not, runs the finally part and is
    // rethrown. Without an exception, the finally part runs once after the guarded part.
    if (!IsExcept) {
        try {
            ExecuteList();
        } catch (...) {
            RunFinally();
            throw;
        }
        RunFinally();
        return;
    }
    std::optional<std::pair<QString, QString>> caught;
    // Only Exception is caught. Any other exception leaves the statement without running the
    // except part.
    try {
        ExecuteList();
    } catch (const Exception& e) {
        caught.emplace(e.ClassName(), e.Message());
    }
    if (!caught) return;
    // The class name and message are stored as script variables before the handler runs. A guarded
    // part that throws nothing leaves them untouched.
    FProg->SetVariable(QStringLiteral("ExceptionClassName"), Variant(caught->first));
    FProg->SetVariable(QStringLiteral("ExceptionMessage"), Variant(caught->second));
    ExceptStmt->ExecuteList();
}

// --- Flow

void TvukBreakStmt::Execute() {
    // Calls no debug hook. It only sets the flag: the enclosing ExecuteList returns after this
    // child, and the innermost loop's LeaveLoop ends that loop.
    FProg->BreakCalled = true;
}

void TvukContinueStmt::Execute() {
    FProg->ContinueCalled = true;
}

void TvukExitStmt::Execute() {
    // Unlike break and continue, exit calls the debug hook first. ExitCalled then stops every
    // enclosing list and loop of this script.
    RunLine();
    FProg->ExitCalled = true;
}

// --- With

TvukWithStmt::~TvukWithStmt() = default;

void TvukWithStmt::SetDesignator(std::unique_ptr<TvukDesignator> designator) {
    FDesignator = std::move(designator);
}

void TvukWithStmt::Execute() {
    ExecuteList();
    Variable->SetValue(FDesignator->GetValue());
}
