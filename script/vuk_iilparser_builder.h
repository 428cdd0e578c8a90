#pragma once
// The program builder: the second stage of a compilation. It turns an intermediate program
// into symbols in the script's table, statement lists, expressions and designators, making the
// compiler's checks as it goes; the first failed check stops the build, and a failed build
// takes back every symbol and statement it added.
#include "script/vuk_iilparser.h"
#include "script/vuk_iinterpreter_symbols.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class TvukDesignator;
class TvukDesignatorItem;
class TvukExpression;
class TvukProcVariable;
class TvukScript;
class TvukSetExpression;
class TvukStatement;
class TvukVariable;
class TvukWithStmt;

// The intermediate program's element names compare lower-cased.
inline QString vukNodeName(const TvukXMLItem* item) {
    return item->Name().toLower();
}
inline QString vukNodeProp(const TvukXMLItem* item, const char* name) {
    return item->GetProp(QLatin1String(name));
}
// A name as the compiler's messages quote it.
inline QString vukQuotedName(const QString& name) {
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

class TvukILBuilder {
public:
    // Levels of nesting a program may have. The bodies of the program, its routines and units,
    // statements, designators, expressions and their bracketed parts count one level each, and
    // an expression one more per operator, since its operator tree can nest that deep (a long
    // chain of additions does). Building and running a program recurse along these levels:
    // deeper programs are refused rather than left to exhaust the stack. Real programs nest a
    // few dozen levels; at the limit, building and running take about 3 MB of stack in a
    // sanitizer build, under half a megabyte otherwise.
    static constexpr int MaxDepth = 1000;

    // `grammarTypes` is the language definition's type synonyms (none for a program loaded as
    // intermediate code); `sourceText` and `unitTexts` the texts the positions of the main
    // program and of its included units refer to (for expression sources).
    TvukILBuilder(TvukScript* program, bool needDeclareVars, const TvukXMLItem* grammarTypes,
                  const QString& sourceText, TvukUnitTexts unitTexts = {});

    // Builds the program into the script. Errors do not raise: they become the script's
    // ErrorMsg, ErrorPos and ErrorUnit.
    void ParseILScript(const TvukXMLItem* root);
    // Builds a designator from a `dsgn` element in the script as scope, once its values exist
    // (late binding); `prefix` names a symbol that stands before the element's first name.
    // Errors raise.
    std::unique_ptr<TvukDesignator> BuildLateDesignator(const TvukXMLItem* dsgn, const QString& prefix);

private:
    // Holds `levels` more levels of nesting while a node is built; raises SNestingTooDeep at
    // the node when the program would nest deeper than MaxDepth.
    class TNesting {
    public:
        TNesting(TvukILBuilder& builder, const TvukXMLItem* node, int levels = 1);
        ~TNesting() { FBuilder.FDepth -= FLevels; }
        TNesting(const TNesting&) = delete;
        TNesting& operator=(const TNesting&) = delete;

    private:
        TvukILBuilder& FBuilder;
        int FLevels;
    };

    // Declarations and scopes.
    void DoProgram(const TvukXMLItem* node, TvukScript* scope);
    void DoFirstPass(const TvukXMLItem* node, TvukScript* scope);
    void DoUses(const TvukXMLItem* node, TvukScript* scope);
    void DoVar(const TvukXMLItem* node, TvukScript* scope, TvukStatement* statements);
    void DoConst(const TvukXMLItem* node, TvukScript* scope);
    std::unique_ptr<TvukCustomVariable> CreateVar(const TvukXMLItem* node, TvukScript* scope,
                                                  const QString& name, TvukStatement* statements,
                                                  bool asParam, bool byRef);
    Variant DoArray(const TvukXMLItem* node, TvukScript* scope, TvukVarType kind, const QString& typeName,
                    TvukCustomVariable*& helper);
    Variant DoInit(const TvukXMLItem* node, TvukScript* scope, TvukVarType kind, const QString& typeName);
    void DoProc1(const TvukXMLItem* node, TvukScript* scope);
    void DoFunc1(const TvukXMLItem* node, TvukScript* scope);
    void DoRoutine2(const TvukXMLItem* node, TvukScript* scope);
    // Enters a declared routine into the scope with its parameters.
    void AddRoutine(const TvukXMLItem* node, TvukScript* scope, std::unique_ptr<TvukProcVariable> routine);
    void DoParameters(const TvukXMLItem* node, TvukProcVariable* routine);
    void DoParam(const TvukXMLItem* node, TvukProcVariable* routine, bool byRef);
    TvukVarType FindType(QString& typeName, TvukScript* scope);
    // The program's `types` element (its last child), or none.
    static const TvukXMLItem* TypesOf(const TvukXMLItem* program);
    TvukCustomVariable* FindVar(TvukScript* scope, const QString& name);
    void CheckIdent(TvukScript* scope, const QString& name);
    void CheckTypeCompatibility(const TvukCustomVariable* target, const TvukCustomVariable* source);
    void ErrorPos(const TvukXMLItem* item);

    // Statements.
    void DoCompoundStmt(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoStmt(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoAssign(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list, int firstValue,
                  std::unique_ptr<TvukDesignator> target);
    void DoCall(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoIf(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoCase(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoFor(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoVbFor(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoCppFor(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoWhile(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoRepeat(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoTry(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoReturn(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoWith(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    void DoDelete(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list);
    // Appends a built statement to its list and records its line.
    template <typename T>
    T* Append(TvukStatement* list, std::unique_ptr<T> statement);
    TvukVariable* LoopVariable(const TvukXMLItem* ident, TvukScript* scope);
    // Builds a loop's body: break and continue are allowed there.
    void DoLoopBody(const TvukXMLItem* node, TvukScript* scope, TvukStatement* body);
    // A break or continue statement, which must stand inside a loop.
    template <typename T>
    void DoFlow(const TvukXMLItem* node, TvukScript* scope, TvukStatement* list, const QString& error);

    // Expressions and designators.
    std::unique_ptr<TvukExpression> DoExpression(const TvukXMLItem* node, TvukScript* scope);
    void DoExpressionItems(const TvukXMLItem* node, TvukScript* scope, TvukExpression* expression);
    QString GetSource(const QString& pos, const QString& pos1);
    // Makes `text` the one positions refer to (none: expressions get no source text).
    void SelectSource(const QString* text);
    std::unique_ptr<TvukSetExpression> DoSet(const TvukXMLItem* node, TvukScript* scope);
    std::unique_ptr<TvukDesignator> DoDesignator(const TvukXMLItem* node, TvukScript* scope,
                                                 TvukEmitOp emitOp, const QString& prefix = QString());
    bool AddStep(TvukDesignator* designator, const QString& step, const QString& pos, TvukScript* scope,
                 TvukEmitOp emitOp);
    bool FindInWithList(const QString& name, TvukDesignator* designator, TvukScript* scope,
                        QString& latePrefix);
    void MakeLateBound(TvukDesignator* designator, const QString& prefix);
    void CheckArguments(TvukDesignator* designator, TvukScript* scope);
    // A designator that names one variable (an initialiser's or a return's target).
    static std::unique_ptr<TvukDesignator> VariableDesignator(TvukScript* scope, TvukCustomVariable* variable,
                                                              const QString& pos = QString());
    QString CreateUniqueVariable(TvukScript* scope) const;

    TvukScript* FProgram;
    bool FNeedDeclareVars;
    const TvukXMLItem* FGrammarTypes;
    QString FSourceText;
    TvukUnitTexts FUnitTexts;
    // The text of the unit being built and where each of its lines starts (found on first use).
    const QString* FSource = nullptr;
    std::vector<qsizetype> FLineStarts;
    const TvukXMLItem* FProgRoot = nullptr;
    QString FUnitName;
    QString FErrorPos;
    std::vector<std::pair<QString, TvukWithStmt*>> FWithList;
    // Levels of nesting held by the nodes being built (TNesting).
    int FDepth = 0;
    // Loops around the statement being built, within its routine or program.
    int FLoopDepth = 0;
    // The dsgn element being built and whether a late binding has to resolve it at run time.
    const TvukXMLItem* FDesignatorNode = nullptr;
    bool FResolving = false;
};
