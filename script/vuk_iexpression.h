#pragma once
// Compiled expressions: a tree of operand and operator nodes, built item by item from the
// infix sequence of the intermediate program using operator priorities, typed and checked
// once (Finalize) and evaluated by walking the tree.
#include "script/vuk_iinterpreter_designator.h"
#include "script/vuk_iinterpreter_symbols.h"

#include <memory>

enum TvukOperatorType : uint8_t {
    opNone,
    opGreat,
    opLess,
    opLessEq,
    opGreatEq,
    opNonEq,
    opEq,
    opPlus,
    opMinus,
    opOr,
    opXor,
    opMul,
    opDivFloat,
    opDivInt,
    opMod,
    opAnd,
    opShl,
    opShr,
    opLeftBracket,
    opRightBracket,
    opNot,
    opUnMinus,
    opIn,
    opIs
};

class TvukExpressionNode : public TvukCustomVariable {
public:
    TvukExpressionNode() : TvukCustomVariable(QString(), fvtInt, QString()) {}

    // A lower number binds tighter.
    virtual int Priority() const = 0;

    TvukExpressionNode* Left() const noexcept { return FLeft.get(); }
    TvukExpressionNode* Right() const noexcept { return FRight.get(); }
    TvukExpressionNode* Parent() const noexcept { return FParent; }

    // Takes the node as Left when that is empty, else as Right.
    void Adopt(std::unique_ptr<TvukExpressionNode> node);
    // Takes a child out of the tree; its slot becomes empty.
    std::unique_ptr<TvukExpressionNode> Detach(TvukExpressionNode* child);

    // Once the tree is complete: what computes this node's value (the node, or the variable a
    // designator node reads), and the stored value that is the node's value when there is one
    // (a constant's, a parameter's).
    virtual void Prepare() {}
    virtual TvukCustomVariable* Evaluator() { return this; }
    virtual const Variant* Slot() { return nullptr; }

protected:
    std::unique_ptr<TvukExpressionNode> FLeft;
    std::unique_ptr<TvukExpressionNode> FRight;
    TvukExpressionNode* FParent = nullptr;
};

// A constant: the inherited stored value.
class TvukOperandNode : public TvukExpressionNode {
public:
    TvukOperandNode() = default;
    explicit TvukOperandNode(const Variant& value);
    int Priority() const override { return 0; }
    const Variant* Slot() override { return FConstant ? &FValue : nullptr; }

private:
    bool FConstant = false; // made from a value (the derived operands compute theirs)
};

class TvukDesignatorNode : public TvukOperandNode {
public:
    explicit TvukDesignatorNode(std::unique_ptr<TvukDesignator> designator);

    Variant GetValue() override { return FVar->GetValue(); }
    void SetValue(const Variant& value) override { FDesignator->SetValue(value); }

    TvukDesignator* Designator() const noexcept { return FDesignator.get(); }
    // The plain variable a variable designator names (read directly), else the designator.
    TvukCustomVariable* Var() const noexcept { return FVar; }

    TvukCustomVariable* Evaluator() override { return FVar; }
    const Variant* Slot() override;

private:
    std::unique_ptr<TvukDesignator> FDesignator;
    TvukCustomVariable* FVar;
};

class TvukSetNode : public TvukOperandNode {
public:
    explicit TvukSetNode(std::unique_ptr<TvukSetExpression> set);

    Variant GetValue() override { return FSetExpression->GetValue(); }
    TvukSetExpression* SetExpression() const noexcept { return FSetExpression.get(); }

private:
    std::unique_ptr<TvukSetExpression> FSetExpression;
};

class TvukOperatorNode : public TvukExpressionNode {
public:
    explicit TvukOperatorNode(TvukOperatorType op) : Op(op) {}
    int Priority() const override;
    // Finds what computes each operand's value, so that a variable operand is read without its
    // node in between.
    void Prepare() override;

    const TvukOperatorType Op;
    // Both operands are Boolean: and/or evaluate their right side only when it decides.
    bool OptimizeBool = false;

protected:
    // Calls `combine` with the operands' values, left before right. A constant or parameter
    // operand is read in place, the left one only when the right has no side effects.
    template <typename Combine>
    Variant Apply(Combine combine) const {
        if (FLeftSlot && FRightSlot) return combine(*FLeftSlot, *FRightSlot);
        const Variant left = FLeftValue->GetValue();
        if (FRightSlot) return combine(left, *FRightSlot);
        return combine(left, FRightValue->GetValue());
    }

    TvukCustomVariable* FLeftValue = nullptr;
    TvukCustomVariable* FRightValue = nullptr;
    // The stored value of an operand whose value is what it stores, or none.
    const Variant* FLeftSlot = nullptr;
    const Variant* FRightSlot = nullptr;
};

class TvukExpression : public TvukCustomExpression {
public:
    explicit TvukExpression(TvukScript* script);
    ~TvukExpression() override;

    void AddConst(const Variant& value);
    void AddDesignator(std::unique_ptr<TvukDesignator> designator);
    void AddSet(std::unique_ptr<TvukSetExpression> set);
    void AddOperand(std::unique_ptr<TvukExpressionNode> node);
    // The operator's name as the intermediate program writes it ("+", "div", "unminus", ...).
    void AddOperator(const QString& op);

    // Types the tree; the empty string when it is well typed, else the position of the first
    // offending node (bottom-up, left before right).
    QString Finalize();

    Variant GetValue() override;
    // Assigns through the root designator when the expression is one assignable designator.
    void SetValue(const Variant& value) override;

    // For an assignment to `designator`: turns `x := x op y` into the compound form and
    // returns the operator ("+", "-", "*", "/"), or a blank.
    QString Optimize(TvukDesignator* designator);
    // The one symbol standing for the whole expression, or none.
    TvukCustomVariable* SingleItem() const;
    // What computes the value without this object in between: the single item, the root node,
    // or the expression itself when it is empty.
    TvukCustomVariable* Evaluator();

    TvukExpressionNode* Root() const noexcept { return FNode.get(); }
    TvukScript* Script() const noexcept { return FScript; }

    QString Source; // the expression's source text

private:
    void SetRoot(std::unique_ptr<TvukExpressionNode> root);

    TvukExpressionNode* FCurNode;
    std::unique_ptr<TvukExpressionNode> FNode;
    TvukScript* FScript;
    TvukCustomVariable* FSingle = nullptr;
};

// The evaluator of any expression: TvukExpression::Evaluator, else the expression itself.
TvukCustomVariable* vukEvaluatorOf(TvukCustomExpression* expression);

// An owned expression together with its evaluator, for the statements that compute it often.
class TvukOwnedExpression {
public:
    TvukOwnedExpression() = default;
    template <typename T>
    TvukOwnedExpression& operator=(std::unique_ptr<T> expression) {
        FExpression = std::move(expression);
        FEvaluator = FExpression ? vukEvaluatorOf(FExpression.get()) : nullptr;
        return *this;
    }
    Variant Value() const { return FEvaluator->GetValue(); }
    TvukCustomExpression* get() const noexcept { return FExpression.get(); }
    TvukCustomExpression* operator->() const noexcept { return FExpression.get(); }
    explicit operator bool() const noexcept { return FExpression != nullptr; }

private:
    std::unique_ptr<TvukCustomExpression> FExpression;
    TvukCustomVariable* FEvaluator = nullptr;
};
