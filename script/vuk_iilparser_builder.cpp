// The program builder, part one: the driver, scopes, type resolution and declarations.
#include "script/vuk_iilparser_builder.h"

#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "script/vuk_iconst.h"
#include "script/vuk_iexpression.h"
#include "script/vuk_iilparser_grammar.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_statements.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_iparser.h"
#include "script/vuk_itools_types.h"

#include <algorithm>

// Builds the intermediate program into the script. The builder gets the grammar's type synonyms
// (null when no language was selected), the text the lexer last read as the main program's source,
// and the unit texts gathered while the intermediate program was made.
void TvukILParser::ParseILScript() {
    TvukILBuilder builder(FProgram, FNeedDeclareVars, FGrammar ? FGrammar->Types() : nullptr, FParser->Text(),
                          FUnitTexts);
    builder.ParseILScript(FILScript->Root());
}

// FSource starts at the builder's own copy of the main text, so the main program's positions are
// read against it; DoUses repoints it for each unit and restores it afterwards.
TvukILBuilder::TvukILBuilder(TvukScript* program, bool needDeclareVars, const TvukXMLItem* grammarTypes,
                             const QString& sourceText, TvukUnitTexts unitTexts)
    : FProgram(program), FNeedDeclareVars(needDeclareVars), FGrammarTypes(grammarTypes),
      FSourceText(sourceText), FUnitTexts(std::move(unitTexts)), FSource(&FSourceText) {}

// Builds the whole tree in one pass. A thrown Exception leaves the script rolled back to the mark
// taken before building, with the message, the last recorded position and the unit that was being
// built.
void TvukILBuilder::ParseILScript(const TvukXMLItem* root) {
    FWithList.clear();
    // Errors in the main program report no unit, so any unit left from an earlier build is
    // cleared.
    FProgram->SetErrorUnit(QString());
    FUnitName.clear();
    // A saved program comes without its language: it carries the language's rule on
    // undeclared names, and its top-level copy of the type synonyms serves routine bodies too.
    if (vukNodeProp(root, "declarevars") == QLatin1String("0")) FNeedDeclareVars = false;
    // Without a language definition, the synonyms come from the saved program's own top-level
    // "types" element.
    if (!FGrammarTypes) FGrammarTypes = TypesOf(root);
    const TvukScript::TBuildMark mark = FProgram->BuildMark();
    try {
        DoProgram(root, FProgram);
        // Only the position is cleared on success; the message is left as MakeILScript or the host
        // set it.
        FProgram->SetErrorPos(QString());
    } catch (const Exception& e) {
        // FUnitName still names the unit being built when the throw came, because DoUses restores
        // it only on a normal return. The error therefore points into that unit's text.
        FProgram->RollBack(mark);
        FProgram->SetErrorMsg(e.Message());
        FProgram->SetErrorPos(FErrorPos);
        FProgram->SetErrorUnit(FUnitName);
    }
}

// Called before each step that may throw, so an error reports the position of the last node
// touched.
void TvukILBuilder::ErrorPos(const TvukXMLItem* item) {
    FErrorPos = vukNodeProp(item, "pos");
}

// The check is written as levels > MaxDepth - FDepth rather than FDepth + levels > MaxDepth, so
// the sum cannot overflow. The depth is raised only when the check passes.
TvukILBuilder::TNesting::TNesting(TvukILBuilder& builder, const TvukXMLItem* node, int levels)
    : FBuilder(builder), FLevels(levels) {
    if (levels > MaxDepth - builder.FDepth) {
        builder.ErrorPos(node);
        throw Exception(SNestingTooDeep);
    }
    builder.FDepth += levels;
}

// --- Scopes and names

void TvukILBuilder::DoProgram(const TvukXMLItem* node, TvukScript* scope) {
    // Each program level counts one level of nesting, on top of the levels its first pass and
    // statements add.
    const TNesting nesting(*this, node);
    // A routine's or unit's body stands in no loop, wherever it is declared.
    const TvukXMLItem* savedRoot = std::exchange(FProgRoot, node);
    const int savedLoopDepth = std::exchange(FLoopDepth, 0);
    // Routines are declared before any statement is built, so a call may come before the routine's
    // text.
    DoFirstPass(node, scope);
    DoCompoundStmt(node, scope, scope->Statement());
    // Both values are restored only on a normal return; a throw ends the whole build.
    FProgRoot = savedRoot;
    FLoopDepth = savedLoopDepth;
}

void TvukILBuilder::DoFirstPass(const TvukXMLItem* node, TvukScript* scope) {
    // Every routine of a level is declared before any statement of that level is built, also
    // one that the languages without declaration sections write inside a loop or a branch.
    // Routine bodies are declared when they are built; units by their own pass; expressions
    // and declarations hold no routines.
    const TNesting nesting(*this, node);
    // Procedure and function nodes are declared, not entered. Their nested routines are declared
    // later, when DoRoutine2 builds the body through DoProgram.
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        const QString name = vukNodeName(child);
        if (name == QLatin1String("procedure"))
            DoProc1(child, scope);
        else if (name == QLatin1String("function"))
            DoFunc1(child, scope);
        else if (child->Count() > 0 && name != QLatin1String("uses") && name != QLatin1String("expr") &&
                 name != QLatin1String("dsgn") && name != QLatin1String("var") &&
                 name != QLatin1String("const"))
            DoFirstPass(child, scope);
    }
}

void TvukILBuilder::DoUses(const TvukXMLItem* node, TvukScript* scope) {
    const QString savedUnit = FUnitName;
    const QString* savedSource = FSource;
    FUnitName = vukNodeProp(node, "unit");
    QString text;
    // The host's hook is asked first. A non-empty answer is used instead of the unit's text in the
    // tree.
    if (FProgram->OnGetILUnit().Assigned()) FProgram->OnGetILUnit()(FProgram, FUnitName, text);
    if (!text.isEmpty()) {
        // A unit the host gives as intermediate program comes without its text.
        SelectSource(nullptr);
        // The host's text is parsed as UTF-8 and built straight into the including scope.
        TvukXMLDocument document;
        document.LoadFromBytes(text.toUtf8());
        DoProgram(document.Root(), scope);
    } else {
        // Unit names match without regard to case, and the first matching entry wins.
        const auto unit = std::find_if(FUnitTexts.begin(), FUnitTexts.end(), [this](const auto& entry) {
            return entry.first.compare(FUnitName, Qt::CaseInsensitive) == 0;
        });
        // A unit without a recorded text is built with no source.
        SelectSource(unit == FUnitTexts.end() ? nullptr : &unit->second);
        // Each child of the uses element is built as a program of its own, in the including scope,
        // so the unit's symbols become visible there.
        for (int i = 0; i < node->Count(); ++i)
            DoProgram(node->GetItems(i), scope);
    }
    FUnitName = savedUnit;
    SelectSource(savedSource);
}

// Searches the scope and whatever Find reaches beyond it before treating the name as new.
TvukCustomVariable* TvukILBuilder::FindVar(TvukScript* scope, const QString& name) {
    if (TvukCustomVariable* symbol = scope->Find(name)) return symbol;
    // The implicit variable goes into the main script, not into the current scope, so a name first
    // seen inside a routine becomes a global.
    if (!FNeedDeclareVars) {
        // Languages without declarations get a Variant global of the main script.
        return FProgram->Add(name, std::make_unique<TvukVariable>(name, fvtVariant, QString()));
    }
    throw Exception(SIdUndeclared + vukQuotedName(name));
}

// Only the scope's own names count, so a local may reuse the name of an outer symbol.
void TvukILBuilder::CheckIdent(TvukScript* scope, const QString& name) {
    if (scope->FindLocal(name)) throw Exception(SIdRedeclared + vukQuotedName(name));
}

void TvukILBuilder::CheckTypeCompatibility(const TvukCustomVariable* target,
                                           const TvukCustomVariable* source) {
    if (!AssignCompatible(target, source, FProgram))
        throw Exception(SIncompatibleTypes + QLatin1String(": '") + target->GetFullTypeName() +
                        QLatin1String("', '") + source->GetFullTypeName() + QLatin1Char('\''));
}

// Searches from the last child backwards, so the last "types" element wins; returns null when
// there is none.
const TvukXMLItem* TvukILBuilder::TypesOf(const TvukXMLItem* program) {
    for (int i = program->Count() - 1; i >= 0; --i)
        if (vukNodeName(program->GetItems(i)) == QLatin1String("types")) return program->GetItems(i);
    return nullptr;
}

// typeName is in and out: a synonym is replaced by its target. Only one level is resolved, and the
// target is not looked up again. The program's synonyms win over the language's because of the
// break.
TvukVarType TvukILBuilder::FindType(QString& typeName, TvukScript* scope) {
    // Synonyms of the program's top level first, then those of the language definition.
    for (const TvukXMLItem* types : {TypesOf(FProgRoot), FGrammarTypes}) {
        const int index = types ? types->Find(typeName) : -1;
        if (index >= 0) {
            typeName = vukNodeProp(types->GetItems(index), "type");
            break;
        }
    }
    const TvukVarType kind = StrToVarType(typeName, scope);
    // A class type must already be known in the scope; other unknown names are left to
    // StrToVarType.
    if (kind == fvtClass && !scope->FindClass(typeName))
        throw Exception(SUnknownType + vukQuotedName(typeName));
    return kind;
}

// --- Variables and constants

void TvukILBuilder::DoVar(const TvukXMLItem* node, TvukScript* scope, TvukStatement* statements) {
    // Every ident child gets its own variable. CreateVar reads the type, array and init children
    // of the same node.
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        // Recorded before the name check, so CreateVar's sourcePos is the ident's own position.
        ErrorPos(child);
        if (vukNodeName(child) != QLatin1String("ident")) continue;
        const QString name = vukNodeProp(child, "text");
        CheckIdent(scope, name);
        scope->Add(name, CreateVar(node, scope, name, statements, false, false));
    }
}

std::unique_ptr<TvukDesignator>
TvukILBuilder::VariableDesignator(TvukScript* scope, TvukCustomVariable* variable, const QString& pos) {
    auto designator = std::make_unique<TvukDesignator>(scope);
    auto link = std::make_unique<TvukDesignatorItem>();
    link->Ref = variable;
    link->SourcePos = pos;
    designator->AddLink(std::move(link));
    designator->Finalize();
    return vukSpecializeDesignator(std::move(designator));
}

// With no "type" child the variable is a Variant. Position, unit and value hook are stamped on the
// symbol here, and an initializer becomes a value or a statement.
std::unique_ptr<TvukCustomVariable> TvukILBuilder::CreateVar(const TvukXMLItem* node, TvukScript* scope,
                                                             const QString& name, TvukStatement* statements,
                                                             bool asParam, bool byRef) {
    const QString sourcePos = FErrorPos;
    QString typeName = QStringLiteral("Variant");
    bool typeFirst = false;
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        if (vukNodeName(child) == QLatin1String("type")) {
            typeName = vukNodeProp(child, "text");
            // A type as first child marks the C-style layout, where each name owns only the
            // children up to the next ident.
            typeFirst = i == 0;
            ErrorPos(child);
            break;
        }
    }
    TvukVarType kind = FindType(typeName, scope);
    Variant value = vukStartingValue(kind);

    // The children after the name: the C-style layout gives each name its own, the others
    // share the remaining ones.
    TvukCustomVariable* helper = nullptr;
    const TvukXMLItem* init = nullptr;
    int start = 0;
    // Finds this name's own ident. For "int a = 1, b[3]", a gets only its init and b only its
    // array. For "a, b: array …", both names share the array, since nothing stops the scan at b.
    while (start < node->Count() && !(vukNodeName(node->GetItems(start)) == QLatin1String("ident") &&
                                      SameName(vukNodeProp(node->GetItems(start), "text"), name)))
        ++start;
    for (int i = start + 1; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        const QString childName = vukNodeName(child);
        if (typeFirst && childName == QLatin1String("ident")) break;
        if (childName == QLatin1String("array")) {
            // DoArray receives the element kind before the variable itself becomes an array.
            value = DoArray(child, scope, kind, typeName, helper);
            kind = fvtArray;
        } else if (childName == QLatin1String("init")) {
            init = child;
            // Without a statement list, as for parameters, the initializer is evaluated now and
            // becomes the value. With a list, the value keeps its starting value and an assignment
            // is emitted below.
            if (!statements) value = DoInit(child, scope, kind, typeName);
        }
    }

    std::unique_ptr<TvukCustomVariable> symbol;
    if (asParam)
        symbol = std::make_unique<TvukParamItem>(name, kind, typeName, init != nullptr, byRef);
    else if (kind == fvtChar || kind == fvtString)
        symbol = std::make_unique<TvukStringVariable>(name, kind, typeName);
    else
        symbol = std::make_unique<TvukVariable>(name, kind, typeName);
    // String and char variables keep their value as text rather than in the Variant slot.
    if (auto* text = dynamic_cast<TvukStringVariable*>(symbol.get()))
        text->Str = VarToStr(value);
    else
        *symbol->PValue() = value;
    symbol->RefItem = helper;
    symbol->SourcePos = sourcePos;
    symbol->SourceUnit = FUnitName;
    symbol->OnGetVarValue = FProgram->OnGetVarValue();

    if (init && statements) {
        // Assigned each time the enclosing list runs: once for the program, at every call for
        // a routine's locals.
        auto statement = std::make_unique<TvukAssignmentStmt>(scope, FUnitName, vukNodeProp(node, "pos"));
        statement->SetDesignator(VariableDesignator(scope, symbol.get()));
        statement->SetExpression(DoExpression(init->GetItems(0), scope));
        // The assignment is checked like any other assignment, against the variable's declared
        // type.
        CheckTypeCompatibility(statement->Designator(), statement->Expression());
        statement->Optimize();
        statements->AddStatement(std::move(statement));
    }
    return symbol;
}

// Each "dim" adds a low and a high bound. A single expression n means 0 to n-1, so a dim of 5
// gives 0..4. The bounds are evaluated at build time, so they must be computable then.
Variant TvukILBuilder::DoArray(const TvukXMLItem* node, TvukScript* scope, TvukVarType kind,
                               const QString& typeName, TvukCustomVariable*& helper) {
    std::vector<int32_t> bounds;
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* dim = node->GetItems(i);
        if (vukNodeName(dim) != QLatin1String("dim")) continue;
        const int first = DoExpression(dim->GetItems(0), scope)->GetValue().AsInteger();
        if (dim->Count() > 1) {
            bounds.push_back(first);
            bounds.push_back(DoExpression(dim->GetItems(1), scope)->GetValue().AsInteger());
        } else {
            bounds.push_back(0);
            bounds.push_back(first - 1);
        }
    }
    // With no dims the array still gets one dimension, 0..0, holding one element.
    if (bounds.empty()) bounds = {0, 0};
    const int dims = static_cast<int>(bounds.size() / 2);
    // The helper carries the element kind and type name. It is added to the scope under an empty
    // name and returned through the reference.
    helper = scope->Add(QString(), std::make_unique<TvukArrayHelper>(QString(), dims, kind, typeName));
    return VarArrayCreate(std::span<const int32_t>(bounds.data(), bounds.size()), varVariant);
}

Variant TvukILBuilder::DoInit(const TvukXMLItem* node, TvukScript* scope, TvukVarType kind,
                              const QString& typeName) {
    std::unique_ptr<TvukExpression> expression = DoExpression(node->GetItems(0), scope);
    const TvukVariable declared(QString(), kind, typeName);
    // The check uses a temporary variable of the declared kind, since the real symbol does not
    // exist yet.
    CheckTypeCompatibility(&declared, expression.get());
    // A default arrives as the declared type, as an assigned value would.
    return vukValueOfKind(kind, expression->GetValue());
}

// The first child is the name and the second the value. The constant takes the expression's type
// and the value it has at build time, and it is read-only.
void TvukILBuilder::DoConst(const TvukXMLItem* node, TvukScript* scope) {
    const TvukXMLItem* ident = node->GetItems(0);
    ErrorPos(ident);
    const QString name = vukNodeProp(ident, "text");
    CheckIdent(scope, name);
    std::unique_ptr<TvukExpression> expression = DoExpression(node->GetItems(1), scope);
    auto constant = std::make_unique<TvukVariable>(name, expression->Typ, expression->TypeName);
    constant->SetValue(expression->GetValue());
    constant->IsReadOnly = true;
    constant->SourcePos = vukNodeProp(ident, "pos");
    constant->SourceUnit = FUnitName;
    scope->Add(name, std::move(constant));
}

// --- Routines

void TvukILBuilder::DoProc1(const TvukXMLItem* node, TvukScript* scope) {
    const TvukXMLItem* nameLeaf = node->GetItems(0);
    ErrorPos(nameLeaf);
    const QString name = vukNodeProp(nameLeaf, "text");
    CheckIdent(scope, name);
    // A procedure is recorded with an integer kind, no type name and the function flag off.
    AddRoutine(node, scope, std::make_unique<TvukProcVariable>(name, fvtInt, QString(), scope, false));
}

// The return type defaults to Variant. A "void" type, as C-style languages write it, declares a
// procedure; a missing type still declares a function.
void TvukILBuilder::DoFunc1(const TvukXMLItem* node, TvukScript* scope) {
    QString name;
    QString typeName;
    TvukVarType kind = fvtVariant;
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        const QString childName = vukNodeName(child);
        if (childName == QLatin1String("type")) {
            ErrorPos(child);
            typeName = vukNodeProp(child, "text");
            kind = FindType(typeName, scope);
        } else if (childName == QLatin1String("name")) {
            ErrorPos(child);
            name = vukNodeProp(child, "text");
            CheckIdent(scope, name);
        }
    }
    const bool isFunc = !SameName(typeName, u"void");
    AddRoutine(node, scope, std::make_unique<TvukProcVariable>(name, kind, typeName, scope, isFunc));
}

void TvukILBuilder::AddRoutine(const TvukXMLItem* node, TvukScript* scope,
                               std::unique_ptr<TvukProcVariable> routine) {
    routine->SourcePos = vukNodeProp(node, "pos");
    routine->SourceUnit = FUnitName;
    const QString name = routine->Name();
    // Added to the scope before its parameters are read. DoParameters ignores every child that is
    // not "parameters".
    TvukProcVariable* raw = scope->Add(name, std::move(routine));
    for (int i = 0; i < node->Count(); ++i)
        DoParameters(node->GetItems(i), raw);
}

// Second pass: builds the body of the routine declared by DoProc1 or DoFunc1, in the routine's own
// script. Only the first name child is used.
void TvukILBuilder::DoRoutine2(const TvukXMLItem* node, TvukScript* scope) {
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        if (vukNodeName(child) != QLatin1String("name")) continue;
        ErrorPos(child);
        auto* routine = dynamic_cast<TvukProcVariable*>(FindVar(scope, vukNodeProp(child, "text")));
        // When the name resolves to something other than a routine, the body is skipped.
        if (routine) DoProgram(node, routine->Prog());
        return;
    }
}

void TvukILBuilder::DoParameters(const TvukXMLItem* node, TvukProcVariable* routine) {
    if (vukNodeName(node) != QLatin1String("parameters")) return;
    bool byRef = false;
    // A "varparams" marker makes only the next "var" group by-reference; the flag is reset after
    // each group.
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        const QString name = vukNodeName(child);
        if (name == QLatin1String("varparams")) {
            byRef = true;
        } else if (name == QLatin1String("var")) {
            DoParam(child, routine, byRef);
            byRef = false;
        }
    }
}

void TvukILBuilder::DoParam(const TvukXMLItem* node, TvukProcVariable* routine, bool byRef) {
    TvukScript* local = routine->Prog();
    bool nextByRef = false;
    for (int i = 0; i < node->Count(); ++i) {
        const TvukXMLItem* child = node->GetItems(i);
        const QString name = vukNodeName(child);
        // A "varparam" marker makes only the next ident by-reference.
        if (name == QLatin1String("varparam")) {
            nextByRef = true;
            continue;
        }
        if (name != QLatin1String("ident")) continue;
        ErrorPos(child);
        const QString paramName = vukNodeProp(child, "text");
        CheckIdent(local, paramName);
        std::unique_ptr<TvukCustomVariable> param =
            CreateVar(node, local, paramName, nullptr, true, byRef || nextByRef);
        nextByRef = false;
        auto* raw = static_cast<TvukParamItem*>(param.get());
        raw->DefValue = *raw->PValue();
        // The routine owns the parameter; the local scope only refers to it by name, so the body
        // can find it.
        routine->Add(std::move(param));
        local->AddUnowned(paramName, raw);
    }
}
