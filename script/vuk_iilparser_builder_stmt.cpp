// The program builder, part two: statements.
#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "script/vuk_iconst.h"
#include "script/vuk_iexpression.h"
#include "script/vuk_iilparser_builder.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_statements.h"
#include "script/vuk_iinterpreter_variables.h"

template <typename T>
T* TvukILBuilder::Append(TvukStatement* list, std::unique_ptr<T> statement) {
    // The code line is recorded while the statement is still held. The pointer returned is owned
    // by the list, and DoWith keeps it.
    FProgram->AddCodeLine(FUnitName, statement->SourcePos());
    return list->AddStatement(std::move(statement));
}

void TvukILBuilder::DoCompoundStmt(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    // Each child is a statement in the same list. Only DoStmt holds a level, one per child.
    for (int i = 0; i < node->Count(); ++i)
        DoStmt(node->GetItems(i), scope, list);
}

void TvukILBuilder::DoStmt(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    // Statements are picked by element name. Declarations and nested routines are handled here as
    // well. An unknown name adds nothing.
    const TNesting nesting(*this, node);
    const QString name = vukNodeName(node);
    const QString pos = vukNodeProp(node, "pos");
    if (name == QLatin1String("assignstmt"))
        DoAssign(node, scope, list, 1, DoDesignator(node->GetItems(0), scope, emNone));
    else if (name == QLatin1String("callstmt"))
        DoCall(node, scope, list);
    else if (name == QLatin1String("ifstmt"))
        DoIf(node, scope, list);
    else if (name == QLatin1String("casestmt"))
        DoCase(node, scope, list);
    else if (name == QLatin1String("forstmt"))
        DoFor(node, scope, list);
    else if (name == QLatin1String("vbforstmt"))
        DoVbFor(node, scope, list);
    else if (name == QLatin1String("cppforstmt"))
        DoCppFor(node, scope, list);
    else if (name == QLatin1String("whilestmt"))
        DoWhile(node, scope, list);
    else if (name == QLatin1String("repeatstmt"))
        DoRepeat(node, scope, list);
    else if (name == QLatin1String("trystmt"))
        DoTry(node, scope, list);
    else if (name == QLatin1String("break"))
        DoFlow<TvukBreakStmt>(node, scope, list, SBreakOutsideLoop);
    else if (name == QLatin1String("continue"))
        DoFlow<TvukContinueStmt>(node, scope, list, SContinueOutsideLoop);
    else if (name == QLatin1String("exit"))
        Append(list, std::make_unique<TvukExitStmt>(scope, FUnitName, pos));
    else if (name == QLatin1String("return"))
        DoReturn(node, scope, list);
    else if (name == QLatin1String("with"))
        DoWith(node, scope, list);
    else if (name == QLatin1String("delete"))
        DoDelete(node, scope, list);
    else if (name == QLatin1String("compoundstmt"))
        DoCompoundStmt(node, scope, list);
    else if (name == QLatin1String("uses"))
        DoUses(node, scope);
    else if (name == QLatin1String("var"))
        DoVar(node, scope, list);
    else if (name == QLatin1String("const"))
        DoConst(node, scope);
    else if (name == QLatin1String("procedure") || name == QLatin1String("function"))
        DoRoutine2(node, scope);
}

void TvukILBuilder::DoAssign(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list, int firstValue,
                             std::unique_ptr<TvukDesignator> target) {
    // A single space means no modifier was written. The expression's Optimize may then choose one
    // for the target.
    QString modifier = QStringLiteral(" ");
    int valueIndex = firstValue;
    if (valueIndex < node->Count() &&
        vukNodeName(node->GetItems(valueIndex)) == QLatin1String("modificator")) {
        modifier = vukNodeProp(node->GetItems(valueIndex), "text");
        ++valueIndex;
    }
    // The value is built before the target's read-only check, so errors inside the value are
    // reported first.
    std::unique_ptr<TvukExpression> expression = DoExpression(node->GetItems(valueIndex), scope);
    if (target->IsReadOnly) throw Exception(SLeftCantAssigned);
    CheckTypeCompatibility(target.get(), expression.get());
    if (modifier == QLatin1String(" ")) modifier = expression->Optimize(target.get());

    const QString pos = vukNodeProp(node, "pos");
    std::unique_ptr<TvukAssignmentStmt> statement;
    // Only the modifier's first character counts. '+', '-', '*' and '/' pick the compound
    // statements; anything else, an empty modifier included, makes a plain assignment.
    switch (modifier.isEmpty() ? u' ' : modifier.at(0).unicode()) {
    case u'+':
        statement = std::make_unique<TvukAssignPlusStmt>(scope, FUnitName, pos);
        break;
    case u'-':
        statement = std::make_unique<TvukAssignMinusStmt>(scope, FUnitName, pos);
        break;
    case u'*':
        statement = std::make_unique<TvukAssignMulStmt>(scope, FUnitName, pos);
        break;
    case u'/':
        statement = std::make_unique<TvukAssignDivStmt>(scope, FUnitName, pos);
        break;
    default:
        statement = std::make_unique<TvukAssignmentStmt>(scope, FUnitName, pos);
        break;
    }
    statement->SetDesignator(std::move(target));
    statement->SetExpression(std::move(expression));
    statement->Optimize();
    Append(list, std::move(statement));
}

void TvukILBuilder::DoCall(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    auto statement = std::make_unique<TvukCallStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    statement->SetDesignator(DoDesignator(node->GetItems(0), scope, emNone));
    if (node->Count() > 1) {
        // A second child's text becomes the call's modifier. That writes to the designator, so a
        // read-only designator is refused.
        statement->Modificator = vukNodeProp(node->GetItems(1), "text");
        if (statement->Designator()->IsReadOnly) throw Exception(SLeftCantAssigned);
    }
    Append(list, std::move(statement));
}

void TvukILBuilder::DoIf(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    auto statement = std::make_unique<TvukIfStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    statement->Condition = DoExpression(node->GetItems(0), scope);
    for (int i = 1; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        const QString name = vukNodeName(child);
        // The then-branch statements go straight into the if statement's own list; the else-branch
        // goes into ElseStmt.
        if (name == QLatin1String("thenstmt"))
            DoCompoundStmt(child, scope, statement.get());
        else if (name == QLatin1String("elsestmt"))
            DoCompoundStmt(child, scope, statement->ElseStmt.get());
    }
    Append(list, std::move(statement));
}

void TvukILBuilder::DoCase(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    const QString pos = vukNodeProp(node, "pos");
    auto statement = std::make_unique<TvukCaseStmt>(scope, FUnitName, pos);
    statement->Condition = DoExpression(node->GetItems(0), scope);
    const int count = node->Count();
    // Child 0 is the selector expression. Each caseselector holds a set and one statement. Any
    // other child counts only in last place, as the else branch.
    for (int i = 1; i < count; ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        if (vukNodeName(child) == QLatin1String("caseselector")) {
            // A label without a statement is dropped: its values fall to the default branch.
            if (child->Count() != 2) continue;
            auto selector = std::make_unique<TvukCaseSelector>(scope, FUnitName, vukNodeProp(child, "pos"));
            selector->SetExpression = DoSet(child->GetItems(0), scope);
            DoStmt(child->GetItems(1), scope, selector.get());
            statement->AddStatement(std::move(selector));
        } else if (i == count - 1) {
            DoStmt(child, scope, statement->ElseStmt.get());
        }
    }
    Append(list, std::move(statement));
}

template <typename T>
void TvukILBuilder::DoFlow(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list,
                           const QString& error) {
    // Outside a loop nothing would clear the flag: the statement would end every enclosing
    // list up to the routine or program without a word.
    if (FLoopDepth == 0) {
        // The error is reported at the break or continue itself.
        ErrorPos(node);
        throw Exception(error);
    }
    Append(list, std::make_unique<T>(scope, FUnitName, vukNodeProp(node, "pos")));
}

void TvukILBuilder::DoLoopBody(const TvukXMLItem* node, TvukScript* scope, TvukStatement* body) {
    // Leave lowers the count on every exit, so a body whose build throws still leaves the depth as
    // it found it.
    ++FLoopDepth;
    struct Leave {
        int& Depth;
        ~Leave() { --Depth; }
    } leave{FLoopDepth};
    DoStmt(node, scope, body);
}

TvukVariable* TvukILBuilder::LoopVariable(const TvukXMLItem* ident, TvukScript* scope) {
    ErrorPos(ident);
    // The loop variable must be a TvukVariable of integer, float, variant or 64-bit integer type.
    // Anything else, or a symbol of another class, raises SForError.
    auto* variable = dynamic_cast<TvukVariable*>(FindVar(scope, vukNodeProp(ident, "text")));
    if (!variable || !(variable->Typ == fvtInt || variable->Typ == fvtFloat || variable->Typ == fvtVariant ||
                       variable->Typ == fvtInt64))
        throw Exception(SForError);
    return variable;
}

void TvukILBuilder::DoFor(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    auto statement = std::make_unique<TvukForStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    statement->Variable = LoopVariable(node->GetItems(0), scope);
    statement->BeginValue = DoExpression(node->GetItems(1), scope);
    CheckTypeCompatibility(statement->Variable, statement->BeginValue.get());
    // For `for i := 9 downto 0 do s`, the children are ident, expr, downto, expr and stmt. Here
    // next becomes 3 for the end value and 4 for the body.
    int next = 2;
    if (vukNodeName(node->GetItems(next)) == QLatin1String("downto")) {
        statement->Down = true;
        ++next;
    }
    statement->EndValue = DoExpression(node->GetItems(next), scope);
    CheckTypeCompatibility(statement->Variable, statement->EndValue.get());
    // A loop with no body child has an empty body.
    if (++next < node->Count()) DoLoopBody(node->GetItems(next), scope, statement.get());
    Append(list, std::move(statement));
}

void TvukILBuilder::DoVbFor(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    auto statement = std::make_unique<TvukVbForStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    statement->Variable = LoopVariable(node->GetItems(0), scope);
    statement->BeginValue = DoExpression(node->GetItems(1), scope);
    CheckTypeCompatibility(statement->Variable, statement->BeginValue.get());
    statement->EndValue = DoExpression(node->GetItems(2), scope);
    CheckTypeCompatibility(statement->Variable, statement->EndValue.get());
    // A step is recognised by being an expr element after the end value. Whatever follows it is
    // the body.
    int next = 3;
    if (next < node->Count() && vukNodeName(node->GetItems(next)) == QLatin1String("expr")) {
        statement->Step = DoExpression(node->GetItems(next), scope);
        CheckTypeCompatibility(statement->Variable, statement->Step.get());
        ++next;
    }
    if (next < node->Count()) DoLoopBody(node->GetItems(next), scope, statement.get());
    Append(list, std::move(statement));
}

void TvukILBuilder::DoCppFor(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    // The children are read around the condition, the only expression among them: a JScript
    // initialiser that declares several variables writes one child each, and a Z++Ozerer loop
    // may have no body. After the condition comes the step; a further child is the body.
    auto statement = std::make_unique<TvukCppForStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    const int count = node->Count();
    // The first expr child is the condition. Every child before it is an initialiser, and these
    // are built into FirstStmt outside the loop depth.
    int condition = 0;
    while (condition < count && vukNodeName(node->GetItems(condition)) != QLatin1String("expr"))
        ++condition;
    for (int i = 0; i < condition; ++i)
        DoStmt(node->GetItems(i), scope, statement->FirstStmt.get());
    statement->Expression = DoExpression(node->GetItems(condition), scope);
    // With init, cond, step and body, the count is 4 and the condition is at 1. Since 4 − 1 > 2,
    // child 3 is the body. With init, cond and step only, 3 − 1 = 2, so the body index equals the
    // count and there is no body.
    const int body = count - condition > 2 ? count - 1 : count;
    for (int i = condition + 1; i < body; ++i)
        DoStmt(node->GetItems(i), scope, statement->SecondStmt.get());
    if (body < count) DoLoopBody(node->GetItems(body), scope, statement.get());
    Append(list, std::move(statement));
}

void TvukILBuilder::DoWhile(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    auto statement = std::make_unique<TvukWhileStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    statement->Condition = DoExpression(node->GetItems(0), scope);
    // A while with only its condition has an empty body.
    if (node->Count() > 1) DoLoopBody(node->GetItems(1), scope, statement.get());
    Append(list, std::move(statement));
}

void TvukILBuilder::DoRepeat(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    auto statement = std::make_unique<TvukRepeatStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    // For [s1, s2, expr, inverse], the inverse flag moves the condition from 3 to 2, and s1 and s2
    // are built as body statements.
    int condition = node->Count() - 1;
    if (vukNodeName(node->GetItems(condition)) == QLatin1String("inverse")) {
        statement->InverseCondition = true;
        --condition;
    }
    for (int i = 0; i < condition; ++i)
        DoLoopBody(node->GetItems(i), scope, statement.get());
    statement->Condition = DoExpression(node->GetItems(condition), scope);
    Append(list, std::move(statement));
}

void TvukILBuilder::DoTry(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    auto statement = std::make_unique<TvukTryStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        const QString name = vukNodeName(child);
        if (name == QLatin1String("exceptstmt")) {
            // An except branch is flagged IsExcept. A finally branch fills the same list with the
            // flag left false. Any other child is a statement of the guarded block.
            statement->IsExcept = true;
            DoCompoundStmt(child, scope, statement->ExceptStmt.get());
        } else if (name == QLatin1String("finallystmt")) {
            DoCompoundStmt(child, scope, statement->ExceptStmt.get());
        } else {
            DoStmt(child, scope, statement.get());
        }
    }
    Append(list, std::move(statement));
}

void TvukILBuilder::DoReturn(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    // "return value" assigns the function's Result, then leaves.
    if (node->Count() == 1) {
        const TvukXMLItem* value = node->GetItems(0);
        // The value's position is recorded first, so a missing Result is reported there.
        ErrorPos(value);
        DoAssign(
            node, scope, list, 0,
            VariableDesignator(scope, FindVar(scope, QStringLiteral("Result")), vukNodeProp(value, "pos")));
    }
    Append(list, std::make_unique<TvukExitStmt>(scope, FUnitName, vukNodeProp(node, "pos")));
}

QString TvukILBuilder::CreateUniqueVariable(TvukScript* scope) const {
    // Names are tried as _WithList_0, _WithList_1 and so on. A name is skipped if the scope holds
    // it, or if an open with in any scope uses it. Two nested withs in one scope get _0 and _1.
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("_WithList_%1").arg(n);
        if (scope->FindLocal(name)) continue;
        bool used = false;
        for (const auto& entry : FWithList)
            used = used || SameName(entry.first, name);
        if (!used) return name;
    }
}

void TvukILBuilder::DoWith(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    // The objects, then the body; a with over an empty statement has no body.
    const int count = node->Count();
    // The last child is the body unless it is itself a dsgn element. A with whose children are all
    // objects has no body.
    const bool hasBody = count > 0 && vukNodeName(node->GetItems(count - 1)) != QLatin1String("dsgn");
    const size_t withDepth = FWithList.size();
    // The hidden variables are known to the body only.
    struct Unwind {
        std::vector<std::pair<QString, TvukWithStmt*>>& List;
        size_t Depth;
        // Entries this with added are dropped on every exit, throws included, so outer code never
        // resolves names through them.
        ~Unwind() { List.resize(Depth); }
    } unwind{FWithList, withDepth};
    for (int i = 0; i < count - (hasBody ? 1 : 0); ++i) {
        const TvukXMLItem* object = node->GetItems(i);
        std::unique_ptr<TvukDesignator> designator = DoDesignator(object, scope, emNone);
        // Only a class or variant object can open a with.
        if (designator->Typ != fvtClass && designator->Typ != fvtVariant) throw Exception(SClassRequired);
        const QString name = CreateUniqueVariable(scope);
        // Each object gets a hidden variable of its own type. Its with statement is appended
        // before the body, and its entry lets the body's names resolve through it.
        TvukVariable* hidden =
            scope->Add(name, std::make_unique<TvukVariable>(name, designator->Typ, designator->TypeName));
        auto statement = std::make_unique<TvukWithStmt>(scope, FUnitName, vukNodeProp(object, "pos"));
        statement->SetDesignator(std::move(designator));
        statement->Variable = hidden;
        FWithList.emplace_back(name, Append(list, std::move(statement)));
    }
    // The body joins the same list after the with statements, not a list of its own.
    if (hasBody) DoStmt(node->GetItems(count - 1), scope, list);
}

void TvukILBuilder::DoDelete(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list) {
    auto statement = std::make_unique<TvukCallStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
    // emFree appends TObject's Free to the designator, so delete becomes a call of Free on the
    // object.
    statement->SetDesignator(DoDesignator(node->GetItems(0), scope, emFree));
    Append(list, std::move(statement));
}
