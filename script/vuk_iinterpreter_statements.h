#pragma once
// Statements and their execution. Control flow (break, continue, exit, termination) is carried
// by flags on the script that owns the statement; errors are exceptions that pass through
// untouched unless a script try statement catches them.
#include "script/vuk_iexpression.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_symbols.h"

#include <memory>

class TvukDesignator;
class TvukSetExpression;
class TvukStringVariable;
class TvukVariable;

// A statement list; every statement class is also a list whose children form its body.
class TvukStatement : public TvukItemList {
public:
    TvukStatement(TvukScript* program, const QString& unitName, const QString& sourcePos);

    virtual void Execute();
    // The debug hook of the first script up the chain that has one.
    void RunLine() { FProg->RunLine(FUnitName, FSourcePos); }

    TvukStatement* GetItem(int index) const { return static_cast<TvukStatement*>(ItemAt(index)); }
    template <typename T>
    T* AddStatement(std::unique_ptr<T> statement) {
        return Add(std::move(statement));
    }
    // Frees the children from the position on (a failed build takes back what it added).
    void Truncate(int count);

    TvukScript* Prog() const noexcept { return FProg; }
    const QString& SourcePos() const noexcept { return FSourcePos; }
    const QString& UnitName() const noexcept { return FUnitName; }

    // Runs the children in order: stops before a child when the script was terminated, after
    // one when it broke, continued or exited. What Execute does for a plain list; inline, as
    // every statement with a body runs one.
    void ExecuteList() {
        TvukScript* prog = FProg;
        for (const auto& child : Items()) {
            if (prog->Terminated) return;
            static_cast<TvukStatement*>(child.get())->Execute();
            if (prog->BreakCalled || prog->ContinueCalled || prog->ExitCalled) return;
        }
    }

protected:
    // RunLine, then whether the statement may go on.
    bool EnterLine() {
        RunLine();
        return !FProg->Terminated;
    }
    // After one pass of a loop body: whether the loop is left; clears the continue flag.
    bool LeaveLoop();

    TvukScript* FProg;
    QString FSourcePos;
    QString FUnitName;
};

// target := value, with the target and value symbols resolved once by Optimize.
class TvukAssignmentStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    ~TvukAssignmentStmt() override;

    void SetDesignator(std::unique_ptr<TvukDesignator> designator);
    void SetExpression(std::unique_ptr<TvukCustomExpression> expression);
    // Plain variables and single-item expressions are read and written directly.
    void Optimize();
    void Execute() override;

    TvukDesignator* Designator() const noexcept { return FDesignator.get(); }
    TvukCustomExpression* Expression() const noexcept { return FExpression.get(); }

protected:
    std::unique_ptr<TvukDesignator> FDesignator;
    std::unique_ptr<TvukCustomExpression> FExpression;
    TvukCustomVariable* FTarget = nullptr;
    TvukCustomVariable* FValue = nullptr;
    TvukStringVariable* FTextTarget = nullptr; // the target when it is a string variable
    TvukVariable* FPlainTarget = nullptr;      // the target when it is exactly a TvukVariable
};

// target := target + value; strings concatenate (in place on a string variable).
class TvukAssignPlusStmt : public TvukAssignmentStmt {
public:
    using TvukAssignmentStmt::TvukAssignmentStmt;
    void Execute() override;
};

class TvukAssignMinusStmt : public TvukAssignmentStmt {
public:
    using TvukAssignmentStmt::TvukAssignmentStmt;
    void Execute() override;
};

class TvukAssignMulStmt : public TvukAssignmentStmt {
public:
    using TvukAssignmentStmt::TvukAssignmentStmt;
    void Execute() override;
};

// Floating-point division, also for two integers.
class TvukAssignDivStmt : public TvukAssignmentStmt {
public:
    using TvukAssignmentStmt::TvukAssignmentStmt;
    void Execute() override;
};

// A call whose value is dropped, or an increment ("+") or decrement ("-").
class TvukCallStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    ~TvukCallStmt() override;

    void SetDesignator(std::unique_ptr<TvukDesignator> designator);
    void Execute() override;

    TvukDesignator* Designator() const noexcept { return FDesignator.get(); }
    QString Modificator;

private:
    std::unique_ptr<TvukDesignator> FDesignator;
};

// Its own children are the then-part.
class TvukIfStmt : public TvukStatement {
public:
    TvukIfStmt(TvukScript* program, const QString& unitName, const QString& sourcePos);
    void Execute() override;

    TvukOwnedExpression Condition;
    std::unique_ptr<TvukStatement> ElseStmt;
};

// Its own children are the branch.
class TvukCaseSelector : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    ~TvukCaseSelector() override;
    bool Check(const Variant& value);

    std::unique_ptr<TvukSetExpression> SetExpression;
};

// Its own children are the selectors, tried in order.
class TvukCaseStmt : public TvukStatement {
public:
    TvukCaseStmt(TvukScript* program, const QString& unitName, const QString& sourcePos);
    void Execute() override;

    TvukOwnedExpression Condition;
    std::unique_ptr<TvukStatement> ElseStmt;
};

// repeat-until (InverseCondition false) or do-while (true); the body runs at least once.
class TvukRepeatStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    void Execute() override;

    TvukOwnedExpression Condition;
    bool InverseCondition = false;
};

class TvukWhileStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    void Execute() override;

    TvukOwnedExpression Condition;
};

// The for loop of ZidadoZurivo: integer bounds computed once.
class TvukForStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    void Execute() override;

    std::unique_ptr<TvukCustomExpression> BeginValue;
    bool Down = false;
    std::unique_ptr<TvukCustomExpression> EndValue;
    TvukVariable* Variable = nullptr; // not owned
};

// The for loop of DirazOzirez: variant counter with an optional step.
class TvukVbForStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    void Execute() override;

    std::unique_ptr<TvukCustomExpression> BeginValue;
    std::unique_ptr<TvukCustomExpression> EndValue;
    std::unique_ptr<TvukCustomExpression> Step;
    TvukVariable* Variable = nullptr; // not owned
};

// The three-part for loop of Z++Ozerer and JScript.
class TvukCppForStmt : public TvukStatement {
public:
    TvukCppForStmt(TvukScript* program, const QString& unitName, const QString& sourcePos);
    void Execute() override;

    std::unique_ptr<TvukStatement> FirstStmt;
    TvukOwnedExpression Expression;
    std::unique_ptr<TvukStatement> SecondStmt;
};

// try-except (IsExcept) or try-finally; its own children are the guarded part.
class TvukTryStmt : public TvukStatement {
public:
    TvukTryStmt(TvukScript* program, const QString& unitName, const QString& sourcePos);
    void Execute() override;

    bool IsExcept = false;
    std::unique_ptr<TvukStatement> ExceptStmt;

private:
    void RunFinally();
};

class TvukBreakStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    void Execute() override;
};

class TvukContinueStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    void Execute() override;
};

class TvukExitStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    void Execute() override;
};

// Evaluates the with-object once into the hidden variable the body refers to.
class TvukWithStmt : public TvukStatement {
public:
    using TvukStatement::TvukStatement;
    ~TvukWithStmt() override;

    void SetDesignator(std::unique_ptr<TvukDesignator> designator);
    void Execute() override;

    TvukDesignator* Designator() const noexcept { return FDesignator.get(); }
    TvukCustomVariable* Variable = nullptr; // not owned

private:
    std::unique_ptr<TvukDesignator> FDesignator;
};
