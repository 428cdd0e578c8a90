// TqorReport: the script glue. What a report registers in its script before compiling it (its
// objects, Report, Engine, Outline, Value, Self, Get, Set, IIF and the aggregate functions) and
// the handlers of those functions.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "script/vuk_iinterpreter_variables.h"

namespace {

// The macro functions: their arguments arrive as source text.
const char* const MacroFunctions[] = {
    "macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant",
    "macrofunction SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
    "macrofunction AVG(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
    "macrofunction MIN(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
    "macrofunction MAX(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
    "macrofunction COUNT(Band: Variant = 0; Flags: Integer = 0): Variant",
};

// Argument `index` of a call as text; "" past the last one.
QString ArgumentText(const Variant& params, int index) {
    // Non-array params, or an index past the high bound of dimension 1, give an empty string.
    if (!VarIsArray(params) || index > VarArrayHighBound(params, 1)) return QString();
    return VarToStr(VarArrayGet(params, {index}));
}

// The comparison is case-sensitive, so callers upper-case the name first.
bool IsAggregateName(QStringView name) {
    return name == u"SUM" || name == u"MIN" || name == u"MAX" || name == u"AVG" || name == u"COUNT";
}

} // namespace

// Order matters. The cache is emptied because its functions were built against the old script, the
// items this report added earlier are dropped, and the new names are registered as added by this
// report. TAddedByReset resets that mark on every exit. Only then are the source set and compiled.
// An unregistered language is reported at position 1:1.
bool TqorReport::PrepareScript() {
    FExpressionCache->Clear();
    FExpressionCache->SetScriptLanguage(FScriptLanguage);
    if (FEngine) FEngine->NotifyList().clear();
    FScript->ClearItems(this);
    struct TAddedByReset {
        TvukScript* Script;
        ~TAddedByReset() { Script->SetAddedBy(nullptr); }
    } addedBy{FScript.get()};
    FScript->SetAddedBy(this);
    FScript->SetMainProg(true);
    RegisterScriptNames();

    FScript->SetLines(FScriptText.get());
    FScript->SetSyntaxType(FScriptLanguage);
    bool compiled = false;
    try {
        compiled = FScript->Compile();
    } catch (const Exception& e) { // a language that is not registered
        FScript->SetErrorMsg(e.Message());
        FScript->SetErrorPos(QStringLiteral("1:1"));
    }
    if (!compiled)
        FErrors->Add(Format(qorResources()->Get(QStringLiteral("clScrError")),
                            {FScript->ErrorPos(), FScript->ErrorMsg()}));
    return compiled;
}

void TqorReport::RegisterScriptNames() {
    // Each object may run code of its own here; the report's list is reused by such calls.
    const QList<TqorComponent*> objects = AllObjects();
    // Each object leaves design mode and runs BeforeStartReport before its name is added. Pictures
    // are flagged as changed.
    for (TqorComponent* c : objects) {
        c->SetIsDesigning(false);
        c->BeforeStartReport();
        if (auto* picture = ObjectAs<TqorPictureView>(c)) picture->SetPictureChanged(true);
        FScript->AddObject(c->Name(), c);
    }
    FScript->AddObject(QStringLiteral("Report"), this);
    FScript->AddObject(QStringLiteral("Engine"), FEngine.get());
    FScript->AddObject(QStringLiteral("Outline"), FPreviewPages ? FPreviewPages->Outline() : nullptr);
    // Value and Self start as Null. LocalValue and SelfValue read and write these two variables.
    FScript->AddVariable(QStringLiteral("Value"), QStringLiteral("Variant"), Null());
    FScript->AddVariable(QStringLiteral("Self"), QStringLiteral("TqorView"), Null());

    FScript->AddMethod(QStringLiteral("function Get(Name: String): Variant"),
                       TvukCallMethodEvent([this](TObject*, const TClass*, const QString&, Variant& params) {
                           return ScriptGet(ArgumentText(params, 0));
                       }));
    FScript->AddMethod(QStringLiteral("procedure Set(Name: String; Value: Variant)"),
                       TvukCallMethodEvent([this](TObject*, const TClass*, const QString&, Variant& params) {
                           // Stores the value of the second argument under the text of the first
                           // in the report variables.
                           FVariables->SetVariable(ArgumentText(params, 0), VarArrayGet(params, {1}));
                           return Variant();
                       }));
    // One handler serves all the macro functions and dispatches them by name.
    const TvukCallMethodEvent macro([this](TObject*, const TClass*, const QString& methodName,
                                           Variant& params) { return ScriptMacro(methodName, params); });
    for (const char* declaration : MacroFunctions)
        FScript->AddMethod(QString::fromLatin1(declaration), macro);
}

// Names come first. Then text whose part before "(" is an aggregate name, in any case (for example
// "sum (x)"), is evaluated as an expression. Anything else is logged as unknown and gives Null
// without throwing.
Variant TqorReport::ScriptGet(const QString& name) {
    Variant value;
    if (DoGetValue(name, value)) return value;
    if (const qsizetype bracket = name.indexOf(u'('); bracket >= 0) {
        const QString function = name.left(bracket).trimmed().toUpper();
        if (IsAggregateName(function)) return Calc(name);
    }
    FErrors->Add(qorResources()->Get(QStringLiteral("clUnknownVar")) + u' ' + name);
    return Null();
}

Variant TqorReport::ScriptMacro(const QString& methodName, const Variant& params) {
    // Arguments are evaluated where the call stands, so the calling procedure's locals count.
    TvukScript* context = FScript->ProgRunning();
    const QString function = methodName.toUpper();
    if (function == u"IIF") {
        try {
            // Only the chosen branch is evaluated, and only a condition equal to true picks
            // argument 1. Any std::exception makes the whole call give an empty Variant.
            const Variant condition = Calc(ArgumentText(params, 0), context);
            return Calc(ArgumentText(params, condition == Variant(true) ? 1 : 2), context);
        } catch (const std::exception&) {
            return Variant();
        }
    }
    // An empty or missing argument counts as 0.
    const auto argumentValue = [&](int index) {
        const QString text = ArgumentText(params, index).trimmed();
        return text.isEmpty() ? Variant(0) : Calc(text, context);
    };
    const bool count = function == u"COUNT";
    // COUNT has no Expr, so its band is argument 0. For SUM(x, MasterData1, 1), the band is the
    // value of "MasterData1" and flags is 1.
    const int bandIndex = count ? 0 : 1;
    const Variant band = argumentValue(bandIndex);
    const int flags = argumentValue(bandIndex + 1).AsInteger();
    // The band and flags are evaluated even when there is no engine.
    if (!FEngine) return Null();
    // A non-numeric band value gives no band object.
    TqorBand* bandObject = VarIsNumeric(band) ? ObjectFromHandle<TqorBand>(band.AsInteger()) : nullptr;
    return FEngine->GetAggregateValue(function, count ? QString() : ArgumentText(params, 0), bandObject,
                                      flags);
}
