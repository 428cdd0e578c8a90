/*
 * Compiles script expressions into a tree of nodes and evaluates it. TvukExpression receives items
 * in source order through AddConst, AddDesignator, AddSet and AddOperator. It splices each
 * operator into the tree by priority, holding brackets as temporary nodes until they close, while
 * FCurNode marks the last item placed. Finalize must follow the last item: it drops the temporary
 * root, types the tree bottom-up, fills missing operands with Null and calls Prepare to cache each
 * operator's child evaluators. GetValue then evaluates the root, or a single item directly, and
 * Optimize can cut an assignment's expression down to the operand of a compound form.
 */
#include "script/vuk_iexpression.h"

#include "platform/Exceptions.h"
#include "script/vuk_iinterpreter_classes.h"
#include "script/vuk_itools_types.h"

#include <functional>

namespace {

Variant ValueOf(TvukExpressionNode* node) {
    return node ? node->GetValue() : Null();
}

// --- Operator nodes. Each evaluates its operands and combines them with the platform's
// variant operations; the inline paths of Variant keep integers, floats and strings cheap.

template <TvukOperatorType OpType, typename Combine>
class TBinaryNode final : public TvukOperatorNode {
public:
    TBinaryNode() : TvukOperatorNode(OpType) {}
    // Combine is a captureless lambda type, so a fresh one is default-constructed for each
    // evaluation and holds no state.
    Variant GetValue() override { return Apply(Combine()); }
};

// Comparisons of two Integers, the commonest in scripts, compare them as they are.
template <typename Compare>
Variant Comparison(const Variant& a, const Variant& b) {
    // Two Integers skip the Variant comparison; any other pair, such as an Integer and a Float,
    // goes through the Variant operators.
    if (a.VType() == varInteger && b.VType() == varInteger)
        return Variant(Compare()(a.AsInteger(), b.AsInteger()));
    return Variant(Compare()(a, b));
}

using TGreatNode = TBinaryNode<opGreat, decltype([](const Variant& a, const Variant& b) {
                                   return Comparison<std::greater<>>(a, b);
                               })>;
using TLessNode =
    TBinaryNode<opLess,
                decltype([](const Variant& a, const Variant& b) { return Comparison<std::less<>>(a, b); })>;
using TLessEqNode = TBinaryNode<opLessEq, decltype([](const Variant& a, const Variant& b) {
                                    return Comparison<std::less_equal<>>(a, b);
                                })>;
using TGreatEqNode = TBinaryNode<opGreatEq, decltype([](const Variant& a, const Variant& b) {
                                     return Comparison<std::greater_equal<>>(a, b);
                                 })>;
using TNonEqNode = TBinaryNode<opNonEq, decltype([](const Variant& a, const Variant& b) {
                                   return Comparison<std::not_equal_to<>>(a, b);
                               })>;
using TEqNode = TBinaryNode<opEq, decltype([](const Variant& a, const Variant& b) {
                                return Comparison<std::equal_to<>>(a, b);
                            })>;
using TPlusNode = TBinaryNode<opPlus, decltype([](const Variant& a, const Variant& b) { return a + b; })>;
using TMinusNode = TBinaryNode<opMinus, decltype([](const Variant& a, const Variant& b) { return a - b; })>;
using TXorNode = TBinaryNode<opXor, decltype([](const Variant& a, const Variant& b) { return a ^ b; })>;
using TMulNode = TBinaryNode<opMul, decltype([](const Variant& a, const Variant& b) { return a * b; })>;
using TDivFloatNode =
    TBinaryNode<opDivFloat, decltype([](const Variant& a, const Variant& b) { return a / b; })>;
using TDivIntNode =
    TBinaryNode<opDivInt, decltype([](const Variant& a, const Variant& b) { return VarIntDiv(a, b); })>;
using TModNode = TBinaryNode<opMod, decltype([](const Variant& a, const Variant& b) { return a % b; })>;
using TShlNode = TBinaryNode<opShl, decltype([](const Variant& a, const Variant& b) { return a << b; })>;
using TShrNode = TBinaryNode<opShr, decltype([](const Variant& a, const Variant& b) { return a >> b; })>;

// The temporary root while items are added.
class TNoneNode final : public TvukOperatorNode {
public:
    TNoneNode() : TvukOperatorNode(opNone) {}
    // The temporary root's value is that of its single operand.
    Variant GetValue() override { return ValueOf(Left()); }
};

// DirazOzirez's "&": text concatenation when the left side is a string.
class TStrCatNode final : public TvukOperatorNode {
public:
    TStrCatNode() : TvukOperatorNode(opPlus) {}
    Variant GetValue() override {
        const Variant left = FLeftValue->GetValue();
        const Variant right = FRightValue->GetValue();
        // A string on the left turns the right side into text, so 'n=' & 5 gives 'n=5'; otherwise
        // it adds like +.
        if (left.IsString()) return Variant(left.AsString() + VarToStr(right));
        return left + right;
    }
};

class TOrNode final : public TvukOperatorNode {
public:
    TOrNode() : TvukOperatorNode(opOr) {}
    Variant GetValue() override {
        Variant left = FLeftValue->GetValue();
        // TypeNode sets OptimizeBool only when both operands are typed Bool. Without it, both
        // sides are evaluated and combined bitwise, so 1 or 2 gives 3. With it, a true left side
        // is returned without evaluating the right.
        if (!OptimizeBool) return left | FRightValue->GetValue();
        return left.AsBoolean() ? left : FRightValue->GetValue();
    }
};

class TAndNode final : public TvukOperatorNode {
public:
    TAndNode() : TvukOperatorNode(opAnd) {}
    Variant GetValue() override {
        Variant left = FLeftValue->GetValue();
        if (!OptimizeBool) return left & FRightValue->GetValue();
        // With OptimizeBool, a false left side is returned without evaluating the right; otherwise
        // both sides are evaluated and combined bitwise.
        return left.AsBoolean() ? FRightValue->GetValue() : left;
    }
};

class TNotNode final : public TvukOperatorNode {
public:
    TNotNode() : TvukOperatorNode(opNot) {}
    Variant GetValue() override { return ~FLeftValue->GetValue(); }
};

class TUnMinusNode final : public TvukOperatorNode {
public:
    TUnMinusNode() : TvukOperatorNode(opUnMinus) {}
    Variant GetValue() override { return -FLeftValue->GetValue(); }
};

// Never evaluated: removed when its bracket closes.
class TLeftBracketNode final : public TvukOperatorNode {
public:
    TLeftBracketNode() : TvukOperatorNode(opLeftBracket) {}
    Variant GetValue() override { return ValueOf(Left()); }
};

class TRightBracketNode final : public TvukOperatorNode {
public:
    TRightBracketNode() : TvukOperatorNode(opRightBracket) {}
    // AddOperator only reads this node's type and then drops it, so a right bracket node never
    // enters a tree.
    Variant GetValue() override { return Null(); }
};

// Membership in a set constructor, or in an array of values and ranges (low, Null, high).
class TInNode final : public TvukOperatorNode {
public:
    TInNode() : TvukOperatorNode(opIn) {}
    Variant GetValue() override {
        const Variant value = ValueOf(Left());
        // A set constructor on the right is checked by its set expression instead of being
        // evaluated as a value.
        if (auto* set = dynamic_cast<TvukSetNode*>(Right()))
            return Variant(set->SetExpression()->Check(value));
        const Variant array = ValueOf(Right());
        // Anything other than a set constructor must evaluate to an array; otherwise the not-array
        // error is raised.
        if (!VarIsArray(array)) VarNotArrayError();
        const int32_t high = VarArrayHighBound(array, 1);
        for (int32_t i = VarArrayLowBound(array, 1); i <= high; ++i) {
            const Variant element = VarArrayGet(array, {i});
            bool found = value == element;
            // A Null element between two values marks a range. In [1, Null, 5, 9] the value 3
            // matches 1..5 at i = 0. The value 9 fails the range, so i jumps to 2 and then 3,
            // where it matches the single element 9.
            if (!found && i + 2 <= high && VarIsNull(VarArrayGet(array, {i + 1}))) {
                found = value >= element && value <= VarArrayGet(array, {i + 2});
                i += 2;
            }
            if (found) return Variant(true);
        }
        return Variant(false);
    }
};

// Whether the left object is an instance of the class named by the first item of the right
// designator, or of a descendant.
class TIsNode final : public TvukOperatorNode {
public:
    TIsNode() : TvukOperatorNode(opIs) {}
    Variant GetValue() override {
        const Variant object = ValueOf(Left());
        auto* node = dynamic_cast<TvukDesignatorNode*>(Right());
        TvukCustomVariable* classSymbol =
            node && node->Designator()->LinkCount() ? node->Designator()->Link(0)->Ref : nullptr;
        return Variant(vukIsInstanceOf(object, classSymbol));
    }
};

std::unique_ptr<TvukExpressionNode> CreateOperatorNode(const QString& name) {
    // Names are matched upper-cased, so 'or', 'Or' and 'OR' give the same node. An empty name or a
    // single space gives the temporary root kind.
    const QString op = name.toUpper();
    if (op.isEmpty() || op == QLatin1String(" ")) return std::make_unique<TNoneNode>();
    if (op == QLatin1String(">")) return std::make_unique<TGreatNode>();
    if (op == QLatin1String("<")) return std::make_unique<TLessNode>();
    if (op == QLatin1String("<=")) return std::make_unique<TLessEqNode>();
    if (op == QLatin1String(">=")) return std::make_unique<TGreatEqNode>();
    if (op == QLatin1String("<>")) return std::make_unique<TNonEqNode>();
    if (op == QLatin1String("=")) return std::make_unique<TEqNode>();
    if (op == QLatin1String("+")) return std::make_unique<TPlusNode>();
    if (op == QLatin1String("STRCAT")) return std::make_unique<TStrCatNode>();
    if (op == QLatin1String("-")) return std::make_unique<TMinusNode>();
    if (op == QLatin1String("OR")) return std::make_unique<TOrNode>();
    if (op == QLatin1String("XOR")) return std::make_unique<TXorNode>();
    if (op == QLatin1String("*")) return std::make_unique<TMulNode>();
    if (op == QLatin1String("/")) return std::make_unique<TDivFloatNode>();
    if (op == QLatin1String("DIV")) return std::make_unique<TDivIntNode>();
    if (op == QLatin1String("MOD")) return std::make_unique<TModNode>();
    if (op == QLatin1String("AND")) return std::make_unique<TAndNode>();
    if (op == QLatin1String("SHL")) return std::make_unique<TShlNode>();
    if (op == QLatin1String("SHR")) return std::make_unique<TShrNode>();
    if (op == QLatin1String("(")) return std::make_unique<TLeftBracketNode>();
    if (op == QLatin1String(")")) return std::make_unique<TRightBracketNode>();
    if (op == QLatin1String("NOT")) return std::make_unique<TNotNode>();
    if (op == QLatin1String("UNMINUS")) return std::make_unique<TUnMinusNode>();
    if (op == QLatin1String("IN")) return std::make_unique<TInNode>();
    if (op == QLatin1String("IS")) return std::make_unique<TIsNode>();
    // Only a hand-made intermediate program can get here.
    throw Exception(QStringLiteral("Invalid operator '%1'").arg(name));
}

bool IsComparison(TvukOperatorType op) {
    // Covers every enumerator declared from opGreat through opEq.
    return op >= opGreat && op <= opEq;
}

// Which operators a left operand of the kind allows.
bool OperatorAllowed(TvukOperatorType op, bool isStrCat, TvukVarType kind) {
    // Only the left operand's kind decides. Bool allows = and <> and the logical operators, so
    // True + 1 is rejected. Char and String allow comparisons, +, & and in. Class and Array allow
    // only = and <>, and every other kind allows all.
    switch (kind) {
    case fvtBool:
        return op == opNonEq || op == opEq || op == opOr || op == opXor || op == opAnd || op == opNot;
    case fvtChar:
    case fvtString:
        return IsComparison(op) || op == opPlus || isStrCat || op == opIn;
    case fvtClass:
    case fvtArray:
        return op == opNonEq || op == opEq;
    default:
        return true;
    }
}

bool IsInteger(TvukVarType kind) {
    return kind == fvtInt || kind == fvtInt64;
}

// Types the subtree bottom-up; remembers the first offending node's position.
void TypeNode(TvukExpressionNode* node, const TvukScript* script, QString& errorPos) {
    auto* opNode = dynamic_cast<TvukOperatorNode*>(node);
    // Operands, designators and sets keep the type they were built with; only operator nodes are
    // retyped.
    if (!opNode) return;
    if (node->Left()) TypeNode(node->Left(), script, errorPos);
    if (node->Right()) TypeNode(node->Right(), script, errorPos);

    const TvukTypeRec t1 = node->Left() ? TvukTypeRec{node->Left()->Typ, node->Left()->TypeName}
                                        : TvukTypeRec{fvtVariant, QString()};
    const TvukTypeRec t2 = node->Right() ? TvukTypeRec{node->Right()->Typ, node->Right()->TypeName}
                                         : TvukTypeRec{fvtVariant, QString()};
    const TvukOperatorType op = opNode->Op;
    // OptimizeBool is set before the acceptance test, so it depends only on both operands being
    // Bool.
    if (t1.Typ == fvtBool && t2.Typ == fvtBool) opNode->OptimizeBool = true;

    const bool isStrCat = dynamic_cast<TStrCatNode*>(node) != nullptr;
    // "&" after a text appends the other side's text, whatever its kind.
    const bool textConcat = isStrCat && (t1.Typ == fvtString || t1.Typ == fvtChar);
    // 'is' between two Class operands and '&' after text are accepted outright. Everything else
    // needs compatible types and an operator the left kind allows.
    const bool acceptable = (op == opIs && t1.Typ == fvtClass && t2.Typ == fvtClass) || textConcat ||
                            (TypesCompatible(t1, t2, script) && OperatorAllowed(op, isStrCat, t1.Typ));
    node->Typ = t1.Typ;
    node->TypeName = t1.TypeName;
    // A rejected node keeps the left operand's type and skips the promotions below. Only the first
    // rejected position is kept, and the parents are still typed.
    if (!acceptable) {
        if (errorPos.isEmpty()) errorPos = node->SourcePos;
        return;
    }
    // Integer or Int64 mixed with Float gives Float, and '/' between two integers gives Float too.
    // So 7 / 2 with Integer operands is typed Float, while 7 div 2 stays Integer.
    if ((t1.Typ == fvtInt && t2.Typ == fvtFloat) || (t1.Typ == fvtFloat && t2.Typ == fvtInt) ||
        (t1.Typ == fvtFloat && t2.Typ == fvtInt64) || (t1.Typ == fvtInt64 && t2.Typ == fvtFloat) ||
        (IsInteger(t1.Typ) && IsInteger(t2.Typ) && op == opDivFloat)) {
        node->Typ = fvtFloat;
        node->TypeName.clear();
    }
    // Comparisons, in and is give Bool whatever their operands were.
    if (IsComparison(op) || op == opIn || op == opIs) {
        node->Typ = fvtBool;
        node->TypeName.clear();
    }
}

// An operator whose operand is missing (only a hand-made program leaves one) reads Null.
void FillMissingOperands(TvukExpressionNode* node) {
    if (!dynamic_cast<TvukOperatorNode*>(node)) return;
    if (node->Left()) FillMissingOperands(node->Left());
    if (node->Right()) FillMissingOperands(node->Right());
    const auto op = static_cast<TvukOperatorNode*>(node)->Op;
    const bool unary = op == opNot || op == opUnMinus;
    // Only one Null is added per node. A binary node missing both operands gets its second from
    // Prepare's shared Null operand.
    if (!node->Left() || (!unary && !node->Right())) {
        auto null = std::make_unique<TvukOperandNode>(Null());
        // The constructor's default case would type Null as Int.
        null->Typ = fvtVariant;
        node->Adopt(std::move(null));
    }
}

} // namespace

// --- Nodes

void TvukExpressionNode::Adopt(std::unique_ptr<TvukExpressionNode> node) {
    // Adopt fills the left slot, then the right. A child offered to a full node is not kept and is
    // destroyed when the argument goes out of scope.
    if (!node) return;
    node->FParent = this;
    if (!FLeft)
        FLeft = std::move(node);
    else if (!FRight)
        FRight = std::move(node);
}

// Returns ownership of the given direct child and empties its slot. A node that is not a direct
// child gives null and leaves the tree unchanged.
std::unique_ptr<TvukExpressionNode> TvukExpressionNode::Detach(TvukExpressionNode* child) {
    std::unique_ptr<TvukExpressionNode> result;
    if (FLeft.get() == child)
        result = std::move(FLeft);
    else if (FRight.get() == child)
        result = std::move(FRight);
    if (result) result->FParent = nullptr;
    return result;
}

TvukOperandNode::TvukOperandNode(const Variant& value) : FConstant(true) {
    FValue = value;
    // The kind follows the variant type; anything unlisted, Null included, is typed Int.
    switch (VarType(value)) {
    case varBoolean:
        Typ = fvtBool;
        break;
    case varSingle:
    case varDouble:
    case varCurrency:
        Typ = fvtFloat;
        break;
    case varInt64:
        Typ = fvtInt64;
        break;
    case varOleStr:
    case varString:
    case varUString:
        Typ = fvtString;
        break;
    default:
        Typ = fvtInt;
        break;
    }
}

TvukDesignatorNode::TvukDesignatorNode(std::unique_ptr<TvukDesignator> designator)
    : FDesignator(std::move(designator)) {
    Typ = FDesignator->Typ;
    TypeName = FDesignator->TypeName;
    // A variable designator is read through the variable it refers to; any other designator is
    // read through itself.
    FVar =
        dynamic_cast<TvukVariableDesignator*>(FDesignator.get()) ? FDesignator->RefItem : FDesignator.get();
}

TvukSetNode::TvukSetNode(std::unique_ptr<TvukSetExpression> set) : FSetExpression(std::move(set)) {
    Typ = fvtVariant;
}

// A non-null slot lets operators read the parameter's stored value directly; nullptr sends them
// through the evaluator.
const Variant* TvukDesignatorNode::Slot() {
    // A parameter's value is what it stores; a variable may ask its host.
    // A late-bound chain (an index into a Variant parameter) reads through its walk instead.
    return FDesignator->Kind() == dkVariable && FDesignator->NamesParameter() && !FDesignator->IsLateBound()
               ? FVar->PValue()
               : nullptr;
}

// Must run before any operator node is evaluated, because GetValue reads its operands through
// FLeftValue and FRightValue, which are set only here. The children are prepared first, so the
// whole subtree is ready before its evaluators are cached.
void TvukOperatorNode::Prepare() {
    // A missing operand (only a hand-made program leaves one) reads Null.
    static TvukOperandNode missing{Null()};
    TvukExpressionNode* left = Left() ? Left() : &missing;
    TvukExpressionNode* right = Right() ? Right() : &missing;
    left->Prepare();
    right->Prepare();
    FLeftValue = left->Evaluator();
    FRightValue = right->Evaluator();
    FLeftSlot = left->Slot();
    FRightSlot = right->Slot();
}

// A smaller number binds tighter: unary 1, multiplicative 2, additive 3, comparisons 4. Brackets
// and the root rank above every operator, so AddOperator's climb stops at them.
int TvukOperatorNode::Priority() const {
    switch (Op) {
    case opNone:
        return 7;
    case opLeftBracket:
        return 6;
    case opRightBracket:
        return 5;
    case opGreat:
    case opLess:
    case opLessEq:
    case opGreatEq:
    case opNonEq:
    case opEq:
    case opIn:
    case opIs:
        return 4;
    case opPlus:
    case opMinus:
    case opOr:
    case opXor:
        return 3;
    case opMul:
    case opDivFloat:
    case opDivInt:
    case opMod:
    case opAnd:
    case opShl:
    case opShr:
        return 2;
    case opNot:
    case opUnMinus:
        return 1;
    }
    return 7;
}

// --- TvukExpression

TvukExpression::TvukExpression(TvukScript* script)
    : TvukCustomExpression(QString(), fvtInt, QString()), FNode(std::make_unique<TNoneNode>()),
      FScript(script) {
    // Building starts with the empty temporary root as the current node.
    FCurNode = FNode.get();
}

TvukExpression::~TvukExpression() = default;

void TvukExpression::SetRoot(std::unique_ptr<TvukExpressionNode> root) {
    FNode = std::move(root);
    // FSingle points into the tree, so it is recomputed each time the root is replaced.
    FSingle = SingleItem();
}

void TvukExpression::AddConst(const Variant& value) {
    auto node = std::make_unique<TvukOperandNode>(value);
    node->SourcePos = SourcePos;
    AddOperand(std::move(node));
}

void TvukExpression::AddDesignator(std::unique_ptr<TvukDesignator> designator) {
    auto node = std::make_unique<TvukDesignatorNode>(std::move(designator));
    node->SourcePos = SourcePos;
    AddOperand(std::move(node));
}

void TvukExpression::AddSet(std::unique_ptr<TvukSetExpression> set) {
    auto node = std::make_unique<TvukSetNode>(std::move(set));
    node->SourcePos = SourcePos;
    AddOperand(std::move(node));
}

void TvukExpression::AddOperand(std::unique_ptr<TvukExpressionNode> node) {
    // Two operands in a row: only a hand-made intermediate program gets here.
    if (FCurNode->Left() && FCurNode->Right()) throw Exception(QStringLiteral("Invalid expression"));
    TvukExpressionNode* raw = node.get();
    FCurNode->Adopt(std::move(node));
    // The new operand becomes the current node, from which the next operator starts its climb.
    FCurNode = raw;
}

void TvukExpression::AddOperator(const QString& op) {
    std::unique_ptr<TvukExpressionNode> node = CreateOperatorNode(op);
    node->SourcePos = SourcePos;
    const TvukOperatorType type = static_cast<TvukOperatorNode*>(node.get())->Op;

    // An opening bracket and the unary operators take an operand's place under the current node;
    // what follows fills them.
    if (type == opLeftBracket || type == opUnMinus || type == opNot) {
        AddOperand(std::move(node));
        return;
    }
    if (type == opRightBracket) {
        TvukExpressionNode* bracket = FCurNode;
        // Climbs from the current node past every node of priority 5 or lower to the nearest open
        // bracket (6). Reaching the root (7) or the top means no bracket is open.
        while (bracket && bracket->Priority() <= 5)
            bracket = bracket->Parent();
        // An unmatched bracket (a hand-made program) is ignored.
        if (!bracket || bracket->Priority() != 6 || !bracket->Parent()) return;
        // The bracketed subtree takes the bracket's slot in its parent.
        TvukExpressionNode* parent = bracket->Parent();
        // The bracket node is detached and destroyed here. Because Adopt fills left before right,
        // the slot it emptied is the one the inner subtree refills.
        std::unique_ptr<TvukExpressionNode> owned = parent->Detach(bracket);
        std::unique_ptr<TvukExpressionNode> inner = owned->Detach(owned->Left());
        // The closed subtree becomes the current node, so the next operator climbs from above it
        // and keeps it whole: in (a + b) * c, the '*' takes the '+' node as its left operand.
        FCurNode = inner ? inner.get() : parent;
        parent->Adopt(std::move(inner));
        return;
    }
    // An operator that comes before any operand goes straight under the root, and the operands
    // that follow fill its slots in order.
    if (FCurNode == FNode.get()) {
        AddOperand(std::move(node));
        return;
    }
    TvukExpressionNode* previous = FCurNode;
    TvukExpressionNode* above = FCurNode->Parent();
    // Right after an opening bracket there is no left operand to take, so the search starts at the
    // bracket itself.
    if (auto* opNode = dynamic_cast<TvukOperatorNode*>(FCurNode); opNode && opNode->Op == opLeftBracket) {
        previous = nullptr;
        above = FCurNode;
    }
    const int priority = node->Priority();
    // Climbs past every ancestor that binds at least as tightly, which makes equal priorities
    // left-associative. In a * b + c, the '+' climbs past '*' and takes it as its left operand. In
    // a + b * c, the '*' stops under '+' and takes only b.
    while (above && above->Priority() <= priority) {
        previous = above;
        above = above->Parent();
    }
    if (!above) return; // cannot happen: the root binds loosest
    // The new operator takes the place of the subtree it climbed past and adopts that subtree as
    // its left operand.
    std::unique_ptr<TvukExpressionNode> moved = previous ? above->Detach(previous) : nullptr;
    TvukExpressionNode* raw = node.get();
    above->Adopt(std::move(node));
    if (moved) raw->Adopt(std::move(moved));
    FCurNode = raw;
}

QString TvukExpression::Finalize() {
    // The temporary root goes; its operand is the expression.
    std::unique_ptr<TvukExpressionNode> root = FNode->Detach(FNode->Left());
    // No item may be added after this.
    FCurNode = nullptr;
    QString errorPos;
    if (root) {
        // Typing runs first and reads a missing operand as Variant; the Null fill and Prepare then
        // make the tree ready to evaluate.
        TypeNode(root.get(), FScript, errorPos);
        FillMissingOperands(root.get());
        root->Prepare();
        Typ = root->Typ;
        TypeName = root->TypeName;
    } else {
        Typ = fvtVariant;
        TypeName.clear();
    }
    auto* designatorNode = dynamic_cast<TvukDesignatorNode*>(root.get());
    // Only an expression that is nothing but a designator can be assigned to, and only if that
    // designator allows it; SetValue relies on this flag.
    IsReadOnly = !designatorNode || designatorNode->Designator()->IsReadOnly;
    SetRoot(std::move(root));
    return errorPos;
}

Variant TvukExpression::GetValue() {
    // A lone operand or variable is read directly, skipping the tree.
    if (FSingle) return FSingle->GetValue();
    return FNode ? FNode->GetValue() : Null();
}

void TvukExpression::SetValue(const Variant& value) {
    // A read-only expression ignores the write without error.
    if (IsReadOnly) return;
    if (auto* node = dynamic_cast<TvukDesignatorNode*>(FNode.get())) node->Designator()->SetValue(value);
}

TvukCustomVariable* TvukExpression::Evaluator() {
    if (FSingle) return FSingle;
    // An empty expression evaluates through itself, which reads Null.
    return FNode ? static_cast<TvukCustomVariable*>(FNode.get()) : this;
}

TvukCustomVariable* vukEvaluatorOf(TvukCustomExpression* expression) {
    auto* compiled = dynamic_cast<TvukExpression*>(expression);
    // Expressions of other classes evaluate through themselves.
    return compiled ? compiled->Evaluator() : expression;
}

TvukCustomVariable* TvukExpression::SingleItem() const {
    if (!FNode) return nullptr;
    // For a variable designator this is the variable itself, so reads skip the designator.
    if (auto* designatorNode = dynamic_cast<TvukDesignatorNode*>(FNode.get())) return designatorNode->Var();
    if (dynamic_cast<TvukOperatorNode*>(FNode.get())) return nullptr;
    return FNode.get();
}

// Given the assignment's target designator, returns a compound operator sign and cuts the
// expression down to its other operand. It returns ' ', the name CreateOperatorNode reads as no
// operator, when no rewrite applies. With x as the target, x - 1 gives '-' with 1 left, and 2 * x
// gives '*' with 2 left.
QString TvukExpression::Optimize(TvukDesignator* designator) {
    const QString none = QStringLiteral(" ");
    auto* target = dynamic_cast<TvukVariableDesignator*>(designator);
    auto* root = dynamic_cast<TvukOperatorNode*>(FNode.get());
    // "&" is not rewritten: the compound forms add, where it concatenates.
    if (!target || !root || dynamic_cast<TStrCatNode*>(root)) return none;
    QString sign;
    switch (root->Op) {
    case opPlus:
        sign = QStringLiteral("+");
        break;
    case opMinus:
        sign = QStringLiteral("-");
        break;
    case opMul:
        sign = QStringLiteral("*");
        break;
    case opDivFloat:
        sign = QStringLiteral("/");
        break;
    default:
        return none;
    }
    TvukCustomVariable* variable = target->RefItem;
    auto namesTarget = [variable](TvukExpressionNode* node) {
        auto* operand = dynamic_cast<TvukDesignatorNode*>(node);
        return operand && dynamic_cast<TvukVariableDesignator*>(operand->Designator()) &&
               operand->Var() == variable;
    };
    if (namesTarget(root->Left()) && root->Right()) {
        // SetRoot replaces the root, freeing the operator node and the target's operand with it.
        SetRoot(root->Detach(root->Right()));
        return sign;
    }
    // A target on the right is rewritten only for + and *, whose operands can swap. String and
    // Variant targets are excluded, since + may concatenate there and the order then matters.
    if (namesTarget(root->Right()) && root->Left() && (root->Op == opPlus || root->Op == opMul) &&
        variable->Typ != fvtString && variable->Typ != fvtVariant) {
        SetRoot(root->Detach(root->Left()));
        return sign;
    }
    return none;
}
