// The program builder, part three: expressions, set constructors, designators and late binding.
#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/ObjectsNames.h"
#include "script/vuk_iconst.h"
#include "script/vuk_iexpression.h"
#include "script/vuk_iilparser_builder.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_classes.h"
#include "script/vuk_iinterpreter_statements.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_itools_types.h"

namespace {

// A chain that could not be resolved at compile time, kept as its intermediate-program element
// until the values exist.
class TvukXMLLateBinding final : public TvukLateBinding {
public:
    // The binding keeps its own item, filled from the element by Assign, together with the prefix,
    // and holds both until Resolve rebuilds the designator from them.
    TvukXMLLateBinding(const TvukXMLItem* source, const QString& prefix)
        : FSource(std::make_unique<TvukXMLItem>()), FPrefix(prefix) {
        FSource->Assign(source);
    }

    // Each resolution uses a fresh builder with declarations required and no grammar types.
    // BuildLateDesignator raises on failure and first rolls the script back to where that build
    // started.
    std::unique_ptr<TvukDesignator> Resolve(TvukScript* program) override {
        TvukILBuilder builder(program, true, nullptr, QString());
        return builder.BuildLateDesignator(FSource.get(), FPrefix);
    }

private:
    std::unique_ptr<TvukXMLItem> FSource;
    QString FPrefix;
};

// The value a symbol holds at compile time, without calling anything: the live value of a
// variable, the stored one of anything else.
Variant CurrentValue(TvukCustomVariable* symbol) {
    // A TvukVariable answers GetValue with its live value. Any other symbol is read through
    // PValue, so no getter or routine runs while the program is being built.
    if (dynamic_cast<TvukVariable*>(symbol)) return symbol->GetValue();
    return *symbol->PValue();
}

// The operators of an expression, its bracketed parts included: its operator tree nests no
// deeper than that. Brackets only group; they leave no node in the tree.
int OperatorCount(const TvukXMLItem* expr) {
    // The count uses its own stack of pending expr elements instead of recursion, so counting a
    // deeply nested expression takes no stack of its own. For example, `a + (b * c)` counts 2: the
    // brackets are skipped.
    int count = 0;
    std::vector<const TvukXMLItem*> pending{expr};
    while (!pending.empty()) {
        const TvukXMLItem* node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->Count(); ++i) {
            const TvukXMLItem* child = node->GetItems(i);
            if (child->Name().compare(QLatin1String("expr"), Qt::CaseInsensitive) == 0) {
                pending.push_back(child);
            } else if (child->Name().compare(QLatin1String("op"), Qt::CaseInsensitive) == 0) {
                const QString op = vukNodeProp(child, "text");
                if (op != QLatin1String("(") && op != QLatin1String(")")) ++count;
            }
        }
    }
    return count;
}

} // namespace

// --- Expressions

std::unique_ptr<TvukExpression> TvukILBuilder::DoExpression(const TvukXMLItem* node, TvukScript* scope) {
    // Held while the operands are built too: what they nest comes on top of the tree.
    const TNesting nesting(*this, node, 1 + OperatorCount(node));
    // A tree of three operators holds four levels here, plus whatever its designators and sets
    // hold beneath it. The expression is fed flat, in source order, by DoExpressionItems.
    auto expression = std::make_unique<TvukExpression>(scope);
    DoExpressionItems(node, scope, expression.get());
    expression->Source = GetSource(vukNodeProp(node, "pos"), vukNodeProp(node, "pos1"));
    // Finalize returns the position where the operand types clash, or an empty string. That
    // position becomes FErrorPos, so the incompatible-types error points at the clash and not at
    // the expression's start.
    const QString errorPos = expression->Finalize();
    if (!errorPos.isEmpty()) {
        FErrorPos = errorPos;
        throw Exception(SIncompatibleTypes);
    }
    return expression;
}

void TvukILBuilder::DoExpressionItems(const TvukXMLItem* node, TvukScript* scope,
                                      TvukExpression* expression) {
    // Each call holds one more level, so a bracketed expr child nests one level below its parent
    // on top of the operator count.
    const TNesting nesting(*this, node);
    const int count = node->Count();
    for (int i = 0; i < count; ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        // The child's position is recorded before it is built, so a failure inside it reports
        // there. After the loop the expression's SourcePos is the last child's position.
        ErrorPos(child);
        expression->SourcePos = FErrorPos;
        const QString name = vukNodeName(child);
        if (name == QLatin1String("op")) {
            const QString op = vukNodeProp(child, "text").toLower();
            // Only a closing bracket may stand last and still be added; any other operator in last
            // place is dropped.
            if (i < count - 1 || op == QLatin1String(")")) expression->AddOperator(op);
        } else if (name == QLatin1String("number") || name == QLatin1String("string")) {
            // Numbers and strings alike go through ParserStringToVariant, which works from the
            // element's text.
            expression->AddConst(ParserStringToVariant(vukNodeProp(child, "text")));
        } else if (name == QLatin1String("dsgn")) {
            expression->AddDesignator(DoDesignator(child, scope, emNone));
        } else if (name == QLatin1String("set")) {
            expression->AddSet(DoSet(child, scope));
        } else if (name == QLatin1String("new")) {
            // A new element's first child is the class designator. emCreate makes AddStep append
            // the class's Create member, so argument expressions that follow attach to Create.
            expression->AddDesignator(DoDesignator(child->GetItems(0), scope, emCreate));
        } else if (name == QLatin1String("expr")) {
            // A bracketed part is fed into the same expression, not into a sub-expression; its
            // brackets arrive as op children.
            DoExpressionItems(child, scope, expression);
        }
    }
}

void TvukILBuilder::SelectSource(const QString* text) {
    FSource = text;
    // The line starts belong to the previous text, so they are cleared; GetSource finds them again
    // on first use.
    FLineStarts.clear();
}

QString TvukILBuilder::GetSource(const QString& pos, const QString& pos1) {
    if (!FSource || FSource->isEmpty()) return QString();
    // Line starts are found once per text: for "ab\ncd" they are [0, 3].
    if (FLineStarts.empty()) {
        FLineStarts.push_back(0);
        for (qsizetype i = FSource->indexOf(u'\n'); i >= 0; i = FSource->indexOf(u'\n', i + 1))
            FLineStarts.push_back(i + 1);
    }
    // A position is "line:column", both counted from 1. With the text above, "2:1" maps to 3 and
    // "2:3" maps to 5, so the source is "cd". The end of the text is a valid offset, since the
    // range end is exclusive.
    auto offset = [this](const QString& position) -> qsizetype {
        bool okLine = false;
        bool okColumn = false;
        const int line = position.section(u':', 0, 0).toInt(&okLine);
        const int column = position.section(u':', 1, 1).toInt(&okColumn);
        if (!okLine || !okColumn || line < 1 || column < 1 || line > qsizetype(FLineStarts.size())) return -1;
        const qsizetype result = FLineStarts[size_t(line - 1)] + column - 1;
        return result <= FSource->size() ? result : -1;
    };
    const qsizetype from = offset(pos);
    const qsizetype to = offset(pos1);
    // An unreadable position, a line past the last one, or an end before the start gives no source
    // text.
    if (from < 0 || to < from) return QString();
    return FSource->mid(from, to - from);
}

// Each expr child becomes an element. A range child adds a mark in sequence between the bounds
// that surround it. Any other child is ignored.
std::unique_ptr<TvukSetExpression> TvukILBuilder::DoSet(const TvukXMLItem* node, TvukScript* scope) {
    auto set = std::make_unique<TvukSetExpression>();
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        const QString name = vukNodeName(child);
        if (name == QLatin1String("expr"))
            set->AddExpression(DoExpression(child, scope));
        else if (name == QLatin1String("range"))
            set->AddRangeMark();
    }
    return set;
}

// --- Designators

void TvukILBuilder::MakeLateBound(TvukDesignator* designator, const QString& prefix) {
    // The designator is finalised with the links built so far. The binding keeps the whole dsgn
    // element being built (FDesignatorNode), not just the steps that remain.
    designator->Finalize();
    designator->SetLateBinding(std::make_unique<TvukXMLLateBinding>(FDesignatorNode, prefix));
}

bool TvukILBuilder::FindInWithList(const QString& name, TvukDesignator* designator, TvukScript* scope,
                                   QString& latePrefix) {
    // Innermost with first; only the hidden variables of this scope apply.
    for (auto it = FWithList.rbegin(); it != FWithList.rend(); ++it) {
        // The innermost with is tried first. An entry whose hidden variable is not local to this
        // scope is skipped.
        TvukCustomVariable* hidden = scope->FindLocal(it->first);
        if (!hidden) continue;
        TvukDesignatorItem* link = designator->LastLink();
        // A variant's members are unknown at compile time. A name the scope itself declares wins
        // over the with. Otherwise the hidden name becomes the prefix of a late binding.
        if (hidden->Typ == fvtVariant) {
            if (scope->Find(name)) return false;
            link->Ref = hidden;
            latePrefix = it->first;
            return true;
        }
        TvukClassVariable* cls = scope->FindClass(hidden->TypeName);
        TvukCustomHelper* member = cls ? cls->Find(name) : nullptr;
        // A class without this member lets the search go on to the next outer with.
        if (!member) continue;
        // The hidden variable becomes the first link, the member the second.
        link->Ref = hidden;
        auto memberLink = std::make_unique<TvukDesignatorItem>();
        memberLink->Ref = member;
        memberLink->SourcePos = link->SourcePos;
        designator->AddLink(std::move(memberLink));
        return true;
    }
    return false;
}

bool TvukILBuilder::AddStep(TvukDesignator* designator, const QString& step, const QString& pos,
                            TvukScript* scope, TvukEmitOp emitOp) {
    // Returns false when the designator became late-bound: the chain ends there.
    if (designator->LinkCount() == 0) {
        // The first link exists before the search because FindInWithList fills LastLink.
        auto first = std::make_unique<TvukDesignatorItem>();
        first->SourcePos = pos;
        designator->AddLink(std::move(first));
        QString latePrefix;
        if (FindInWithList(step, designator, scope, latePrefix)) {
            if (!latePrefix.isEmpty()) {
                // A late build may not defer again, so VarInvalidOp is called instead.
                if (FResolving) VarInvalidOp();
                // Only the hidden variable's link is kept. The binding later rebuilds the whole
                // element with the hidden name as prefix.
                designator->TruncateLinks(1);
                MakeLateBound(designator, latePrefix);
                return false;
            }
        } else {
            designator->LastLink()->Ref = FindVar(scope, step);
        }
        if (emitOp == emCreate) {
            // `new` needs a class symbol first. Its Create member becomes the second link, which
            // takes the arguments that follow.
            auto* cls = dynamic_cast<TvukClassVariable*>(designator->Link(0)->Ref);
            if (!cls) throw Exception(SClassRequired);
            TvukCustomHelper* create = cls->Find(QStringLiteral("Create"));
            if (!create) throw Exception(SIdUndeclared + vukQuotedName(QStringLiteral("Create")));
            auto link = std::make_unique<TvukDesignatorItem>();
            link->Ref = create;
            link->SourcePos = pos;
            designator->AddLink(std::move(link));
        }
        return true;
    }

    TvukDesignatorItem* previous = designator->LastLink();
    TvukCustomVariable* symbol = previous->Ref;
    TvukVarType kind = symbol->Typ;
    QString typeName = symbol->TypeName;
    auto* method = dynamic_cast<TvukMethodHelper*>(symbol);
    // An indexed property's method takes the first step itself, which must be "[". Flag records
    // that the step was taken, so no link is added and the following index expressions attach to
    // the method's link.
    const bool indexMethod = method && method->IndexMethod && !previous->Flag;

    if (indexMethod) {
        // The index expressions that follow belong to the indexed property itself.
        previous->Flag = true;
        FErrorPos = previous->SourcePos;
        if (step != QLatin1String("[")) throw Exception(SIndexRequired);
        return true;
    }

    auto link = std::make_unique<TvukDesignatorItem>();
    link->SourcePos = pos;
    // When a member follows a constructor, the class is named by the link before the
    // constructor's. For T.Create.Name, Name is looked up in T.
    if (kind == fvtConstructor && designator->LinkCount() > 1) {
        // A member of the object a constructor just made.
        kind = fvtClass;
        typeName = designator->Link(designator->LinkCount() - 2)->Ref->TypeName;
    }
    // A variant is typed by the value it holds now. A null or empty value defers the whole
    // designator. A string takes an index, an array takes the array helper, and anything else is
    // tried as an object handle.
    if (kind == fvtVariant) {
        const Variant value = CurrentValue(symbol);
        if (value.IsNull() || value.IsEmpty()) {
            if (FResolving) VarInvalidOp();
            MakeLateBound(designator, QString());
            return false;
        }
        if (value.IsString()) {
            kind = fvtString;
        } else if (VarIsArray(value)) {
            if (step != QLatin1String("[")) throw Exception(SIndexRequired);
            link->Ref = FindVar(scope, QStringLiteral("__ArrayHelper"));
            designator->AddLink(std::move(link));
            return true;
        } else {
            // Taken as an object reference; anything that names no live object now is resolved
            // once the script runs.
            TObject* object = VarIsNumeric(value) ? ObjectFromHandle(value.AsInteger()) : nullptr;
            if (!object) {
                // During a late build, vukObjectOf is called on the value instead of deferring
                // again.
                if (FResolving) vukObjectOf(value);
                MakeLateBound(designator, QString());
                return false;
            }
            kind = fvtClass;
            typeName = object->ClassName();
        }
    }

    if (kind == fvtString) {
        // A string only takes an index, through the string helper.
        if (step != QLatin1String("[")) throw Exception(SStringError);
        link->Ref = FindVar(scope, QStringLiteral("__StringHelper"));
    } else if (kind == fvtClass) {
        TvukClassVariable* cls = scope->FindClass(typeName);
        if (!cls) throw Exception(SIdUndeclared + vukQuotedName(typeName));
        // An index on an object goes to its class's default property. A class without one is
        // refused.
        if (step == QLatin1String("[")) {
            link->Flag = true;
            link->Ref = cls->DefProperty;
            if (!link->Ref) throw Exception(Format(SClassError, {cls->Name()}));
        } else if (TvukCustomHelper* member = cls->Find(step)) {
            link->Ref = member;
        } else {
            const Variant value = CurrentValue(symbol);
            // A null, empty or zero handle counts as unset. Outside a late build or a run, with
            // class late binding on, the designator is cut to its first link and left typed as
            // variant.
            const bool unset =
                value.IsNull() || value.IsEmpty() || (VarIsNumeric(value) && value.AsInteger() == 0);
            if (unset && !FResolving && !scope->IsRunning() && scope->UseClassLateBinding()) {
                designator->TruncateLinks(1);
                MakeLateBound(designator, QString());
                designator->Typ = fvtVariant;
                return false;
            }
            // A component the object owns under that name.
            auto* owner = unset ? nullptr : ObjectAs<TComponent>(ObjectFromHandle(value.AsInteger()));
            // An unset object has no owner, so an unknown name is undeclared. Otherwise a
            // component with that name is looked up among those the object owns.
            TComponent* component = owner ? owner->FindComponent(step) : nullptr;
            if (!component) throw Exception(SIdUndeclared + vukQuotedName(step));
            auto symbolOfComponent = std::make_unique<TvukVariable>(step, fvtClass, component->ClassName());
            *symbolOfComponent->PValue() = Variant(HandleOf(component));
            // A nameless variable holding the component's handle is given to the scope, which owns
            // it from here on.
            link->Ref = scope->Add(QString(), std::move(symbolOfComponent));
        }
    } else if (kind == fvtArray) {
        // An array steps through the item symbol it carries, or through the generic array helper
        // when it has none.
        link->Ref = symbol->RefItem ? symbol->RefItem : FindVar(scope, QStringLiteral("__ArrayHelper"));
    } else {
        // No other kind of symbol takes a further step.
        throw Exception(SArrayRequired);
    }
    designator->AddLink(std::move(link));
    return true;
}

std::unique_ptr<TvukDesignator> TvukILBuilder::DoDesignator(const TvukXMLItem* node, TvukScript* scope,
                                                            TvukEmitOp emitOp, const QString& prefix) {
    const TNesting nesting(*this, node);
    // The outer designator's element is restored on every exit, throws included, because index
    // expressions build their own designators in between. Without this, a later MakeLateBound of
    // the outer designator would keep the inner element.
    const TvukXMLItem* savedNode = FDesignatorNode;
    FDesignatorNode = node;
    struct RestoreNode {
        const TvukXMLItem*& Node;
        const TvukXMLItem* Saved;
        ~RestoreNode() { Node = Saved; }
    } restoreNode{FDesignatorNode, savedNode};

    auto designator = std::make_unique<TvukDesignator>(scope);
    if (!prefix.isEmpty()) {
        // The prefix symbol stands as the first link, at the element's own position.
        auto link = std::make_unique<TvukDesignatorItem>();
        link->Ref = FindVar(scope, prefix);
        link->SourcePos = vukNodeProp(node, "pos");
        designator->AddLink(std::move(link));
    }
    const int count = node->Count();
    for (int i = 0; i < count; ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        ErrorPos(child);
        const QString name = vukNodeName(child);
        if (name == QLatin1String("node")) {
            // A late-bound designator is returned as it is: its remaining children are not built
            // and its arguments are not checked.
            if (!AddStep(designator.get(), vukNodeProp(child, "text"), FErrorPos, scope, emitOp))
                return designator;
        } else if (name == QLatin1String("expr")) {
            // Expressions are the arguments or indices of the last link. One that comes before any
            // link is ignored.
            if (TvukDesignatorItem* link = designator->LastLink()) link->Add(DoExpression(child, scope));
        } else if (name == QLatin1String("addr")) {
            // The routine's name as a string: how a script assigns a procedure to an event.
            if (count != 2) throw Exception(SVarRequired);
            auto text = std::make_unique<TvukStringVariable>(QString(), fvtString, QString());
            text->Str = vukNodeProp(node->GetItems(1), "text");
            auto link = std::make_unique<TvukDesignatorItem>();
            link->Ref = scope->Add(QString(), std::move(text));
            link->SourcePos = FErrorPos;
            designator->AddLink(std::move(link));
            break;
        }
    }
    // An element that made no link, an empty one for instance, is refused.
    if (designator->LinkCount() == 0) throw Exception(SVarRequired);

    // Freeing appends TObject's Free to a class or variant target, so the statement calls Free on
    // it.
    if (emitOp == emFree) {
        const TvukVarType kind = designator->LastLink()->Ref->Typ;
        if (kind != fvtClass && kind != fvtVariant) throw Exception(SClassRequired);
        TvukClassVariable* root = scope->FindClass(QStringLiteral("TObject"));
        TvukCustomHelper* free = root ? root->Find(QStringLiteral("Free")) : nullptr;
        if (!free) throw Exception(SIdUndeclared + vukQuotedName(QStringLiteral("Free")));
        auto link = std::make_unique<TvukDesignatorItem>();
        link->Ref = free;
        link->SourcePos = FErrorPos;
        designator->AddLink(std::move(link));
    }
    CheckArguments(designator.get(), scope);
    designator->Finalize();
    // Arguments are checked before Finalize. The specialised designator returned may differ from
    // the one built.
    return vukSpecializeDesignator(std::move(designator));
}

void TvukILBuilder::CheckArguments(TvukDesignator* designator, TvukScript* scope) {
    for (int i = 0; i < designator->LinkCount(); ++i) {
        TvukDesignatorItem* link = designator->Link(i);
        TvukCustomVariable* ref = link->Ref;
        if (dynamic_cast<TvukDesignator*>(ref)) continue;
        FErrorPos = link->SourcePos;
        // Take a routine with three parameters, one of them required. No arguments is too few and
        // four is too many. With two arguments, the third parameter's default is appended.
        if (link->ArgCount() < ref->GetNumberOfRequiredParams()) throw Exception(SNotEnoughParams);
        if (link->ArgCount() > ref->ParamCount()) throw Exception(STooManyParams);
        // Omitted optional arguments take the parameters' defaults.
        for (int p = link->ArgCount(); p < ref->ParamCount(); ++p) {
            auto constant = std::make_unique<TvukExpression>(scope);
            constant->SourcePos = link->SourcePos;
            constant->AddConst(ref->Param(p)->DefValue);
            constant->Finalize();
            link->Add(std::move(constant));
        }
        // Defaults are added before the type checks, so they are checked too. Each check reports
        // at its own argument.
        for (int a = 0; a < link->ArgCount(); ++a) {
            FErrorPos = link->Arg(a)->SourcePos;
            CheckTypeCompatibility(ref->Param(a), link->Arg(a));
        }
    }
}

std::unique_ptr<TvukDesignator> TvukILBuilder::BuildLateDesignator(const TvukXMLItem* dsgn,
                                                                   const QString& prefix) {
    // FResolving forbids any further deferral during this build.
    FResolving = true;
    FProgRoot = dsgn;
    // The mark lets a failed resolution take back the symbols it added, such as component
    // variables, before the error propagates.
    const TvukScript::TBuildMark mark = FProgram->BuildMark();
    try {
        return DoDesignator(dsgn, FProgram, emNone, prefix);
    } catch (...) {
        FProgram->RollBack(mark);
        throw;
    }
}
