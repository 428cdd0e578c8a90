// The running side of TvukScript: compiling, executing, evaluating, calling single routines
// and the debug hooks.
#include "script/vuk_iinterpreter.h"

#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "script/vuk_iilparser.h"
#include "script/vuk_iinterpreter_statements.h"
#include "script/vuk_iinterpreter_variables.h"

#include <algorithm>

// Puts a newline after each line, the last one included. Lines "a" and "b" give "a\nb\n", and no
// lines give an empty text.
QString TvukScript::LinesText() const {
    QString text;
    for (int i = 0, n = FLines->Count(); i < n; ++i) {
        text += FLines->Get(i);
        text += u'\n';
    }
    return text;
}

// Success is judged only by FErrorMsg being empty after the parse, since the parser is given this
// script and can set it. The block ends the parser before the check. A failed compile keeps the
// error position, and a successful one clears it.
bool TvukScript::Compile() {
    FErrorMsg.clear();
    {
        TvukILParser parser(this);
        parser.SelectLanguage(FSyntaxType);
        // ParseILScript runs only when the intermediate code was made.
        if (parser.MakeILScript(LinesText())) parser.ParseILScript();
    }
    const bool ok = FErrorMsg.isEmpty();
    if (ok) FErrorPos.clear();
    return ok;
}

// Execute runs only after a compile without error. The result is the compile's, not the run's.
bool TvukScript::Run() {
    const bool ok = Compile();
    if (ok) Execute();
    return ok;
}

// Produces the intermediate code and writes it to the stream without parsing it into statements.
// Nothing is written when making the code fails.
bool TvukScript::GetILCode(QIODevice& Stream) {
    FErrorMsg.clear();
    TvukILParser parser(this);
    parser.SelectLanguage(FSyntaxType);
    if (parser.MakeILScript(LinesText())) parser.ILScript().SaveToStream(Stream);
    const bool ok = FErrorMsg.isEmpty();
    if (ok) FErrorPos.clear();
    return ok;
}

// Loads intermediate code instead of source text, so no language is selected. A load that throws
// Exception becomes the error message and returns false, so ParseILScript is skipped.
bool TvukScript::SetILCode(QIODevice& Stream) {
    FErrorMsg.clear();
    TvukILParser parser(this);
    try {
        parser.ILScript().LoadFromStream(Stream);
    } catch (const Exception& e) {
        FErrorMsg = e.Message();
        return false;
    }
    parser.ParseILScript();
    const bool ok = FErrorMsg.isEmpty();
    if (ok) FErrorPos.clear();
    return ok;
}

// --- Running

void TvukScript::Execute() {
    FMainProg = true;
    // A stray break or continue must not leak into the next run.
    BreakCalled = ContinueCalled = ExitCalled = Terminated = false;
    RunStatements();
}

// The guard calls EndRun on every way out of the statement list, also when a statement throws.
void TvukScript::RunStatements() {
    FIsRunning = true;
    ++FRunDepth;
    struct Reset {
        TvukScript* Script;
        ~Reset() {
            --FRunDepth;
            Script->EndRun();
        }
    } reset{this};
    FStatement->ExecuteList();
}

// ExitCalled makes every statement list and loop stop at its next check. Terminated stops lists
// before their next child and makes EnterLine refuse. Each procedure in the table passes the same
// request to its program.
void TvukScript::Terminate() {
    ExitCalled = true;
    Terminated = true;
    for (const Entry& entry : FItems)
        if (auto* proc = dynamic_cast<TvukProcVariable*>(entry.Object)) proc->Prog()->Terminate();
}

// FRunLineHooks changes only when the hook goes from unset to set (+1) or back (-1). Replacing one
// hook with another leaves the count unchanged.
void TvukScript::SetOnRunLine(TvukRunLineEvent value) {
    FRunLineHooks += int(value.Assigned()) - int(FOnRunLine.Assigned());
    FOnRunLine = std::move(value);
}

// Only the nearest script up the parent chain that has a hook is called, and it receives this
// script as the sender. With no hook anywhere, nothing happens.
void TvukScript::CallRunLineHook(const QString& unitName, const QString& sourcePos) {
    for (TvukScript* script = this; script; script = script->FParent) {
        if (script->FOnRunLine.Assigned()) {
            script->FOnRunLine(this, unitName, sourcePos);
            return;
        }
    }
}

// Records the line part of a position, the text before the first colon ("12:5" gives "12"), at
// most once per unit. Units are matched by SameName and added on first use.
void TvukScript::AddCodeLine(const QString& unitName, const QString& pos) {
    auto it = std::find_if(FUnitLines.begin(), FUnitLines.end(),
                           [&](const auto& entry) { return SameName(entry.first, unitName); });
    if (it == FUnitLines.end()) {
        FUnitLines.emplace_back(unitName, QStringList());
        it = FUnitLines.end() - 1;
    }
    const QString line = pos.section(u':', 0, 0);
    QStringList& lines = it->second;
    // Lines are kept sorted as strings, so "10" comes before "9". IsExecutableLine searches with
    // the same ordering, which keeps its binary search consistent.
    auto at = std::lower_bound(lines.begin(), lines.end(), line);
    if (at == lines.end() || *at != line) lines.insert(at, line);
}

// Only the first unit matching by SameName is searched. An unknown unit gives false.
bool TvukScript::IsExecutableLine(int lineN, const QString& unitName) const {
    for (const auto& [unit, lines] : FUnitLines)
        if (SameName(unit, unitName))
            return std::binary_search(lines.begin(), lines.end(), QString::number(lineN));
    return false;
}

// --- Evaluating an expression

namespace {

// The text of a function "vukEvaluateFUNC" whose result is the expression, by language.
QString EvaluationText(const QString& syntaxType, const QString& expression) {
    // Each form declares vukEvaluateFUNC returning the expression, plus whatever the language
    // needs to compile as a whole program. An unknown language gives an empty text.
    if (syntaxType.compare(u"ZidadoZurivo", Qt::CaseInsensitive) == 0)
        return QStringLiteral("function vukEvaluateFUNC: Variant; begin Result := ") + expression +
               QStringLiteral(" end; begin end.");
    if (syntaxType.compare(u"Z++Ozerer", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Variant vukEvaluateFUNC() { return ") + expression + QStringLiteral("; } {}");
    if (syntaxType.compare(u"DirazOzirez", Qt::CaseInsensitive) == 0)
        return QStringLiteral("function vukEvaluateFUNC\r\nreturn ") + expression +
               QStringLiteral("\r\nend function");
    if (syntaxType.compare(u"JScript", Qt::CaseInsensitive) == 0)
        return QStringLiteral("function vukEvaluateFUNC() { return (") + expression + QStringLiteral("); }");
    return QString();
}

} // namespace

// The expression is compiled in a throwaway script parented to the running program if there is
// one, else to this script. It shares that context's variable-value callback and this script's
// syntax type. A compile error is not thrown: its message is returned as the value, and
// FEvaluteRiseError tells callers it is an error.
Variant TvukScript::Evaluate(const QString& expression) {
    FEvaluteRiseError = false;
    TvukScript* context = FProgRunning ? FProgRunning : this;
    TObjectPtr<TvukScript> temporary(Construct<TvukScript>());
    if (!context->FRTTIAdded) temporary->AddRTTI();
    temporary->FParent = context;
    temporary->FOnGetVarValue = context->FOnGetVarValue;
    temporary->FSyntaxType = FSyntaxType;
    // The evaluation's statements look for a debug hook up the chain: this one stays silent.
    struct RestoreHook {
        TvukScript* Script;
        TvukRunLineEvent Saved;
        ~RestoreHook() { Script->SetOnRunLine(std::move(Saved)); }
    } restoreHook{this, OnRunLine()};
    // The guard restores the saved hook on both returns below.
    SetOnRunLine(nullptr);

    temporary->SetLines(EvaluationText(FSyntaxType, expression).split(u'\n'));
    if (!temporary->Compile()) {
        FEvaluteRiseError = true;
        return Variant(temporary->FErrorMsg);
    }
    // A language without an evaluation form compiles nothing: the result is Null.
    return temporary->CallFunction(QStringLiteral("vukEvaluateFUNC"), Null());
}

// --- Calling single routines

void TvukScript::PrepareArguments(TvukProcVariable* func, const Variant& params) {
    // Parameters are set only from a variant array. Element i of its first dimension goes to
    // parameter i, for i from 0 to the high bound. Any other value leaves the parameters as they
    // were.
    if (!VarIsArray(params)) return;
    const int32_t high = VarArrayHighBound(params, 1);
    for (int32_t i = 0; i <= high; ++i)
        func->GetParam(i)->SetValue(VarArrayGet(params, {i}));
}

// A name that is missing or not a procedure gives Null.
Variant TvukScript::CallFunction(const QString& name, const Variant& params) {
    return CallFunction2(dynamic_cast<TvukProcVariable*>(FindLocal(name)), params);
}

// Works like CallFunction, then copies each parameter's value back into the array element of the
// same index, so changes the procedure made to its parameters reach the caller. A non-array params
// is left untouched.
Variant TvukScript::CallFunction1(const QString& name, Variant& params) {
    auto* func = dynamic_cast<TvukProcVariable*>(FindLocal(name));
    if (!func) return Null();
    Variant result = CallFunction2(func, params);
    if (VarIsArray(params)) {
        const int32_t high = VarArrayHighBound(params, 1);
        for (int32_t i = 0; i <= high; ++i)
            VarArrayPut(params, func->GetParam(i)->GetValue(), {i});
    }
    return result;
}

Variant TvukScript::CallFunction2(TvukProcVariable* func, const Variant& params) {
    if (!func) return Null();
    PrepareArguments(func, params);
    // The call happens through the procedure's GetValue, after its parameters are set.
    return func->GetValue();
}
