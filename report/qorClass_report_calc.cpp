// TqorReport: expressions, names and the script variables Value and Self.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "report/qorClass_dataset.h"
#include "script/vuk_iinterpreter_classes.h"
#include "script/vuk_iinterpreter_variables.h"

namespace {

// The exact message Evaluate compares against: when IgnoreDevByZero is set, an expression failing
// with this text yields the Null the cache returned instead of an error.
const QString DivisionByZero = QStringLiteral("Floating point division by zero");

// Variables whose text names another variable expand one inside the other, on the stack; a
// stored chain of them may be as long as the file. Chains that compile run as script calls,
// which their own limit stops; this bounds the chains of bare names.
constexpr qsizetype MaxVariableNesting = 1000;

} // namespace

// Reports a failure by adding it, prefixed with CurObject, to FErrors and then throwing.
Variant TqorReport::Calc(const QString& expr, TvukScript* script) {
    return Evaluate(expr, script, false);
}

// Throws on failure with the clErrorInExp prefix, and adds nothing to FErrors.
Variant TqorReport::CalcSilent(const QString& expr, TvukScript* script) {
    return Evaluate(expr, script, true);
}

// A null script means the report's own. Names go through DoGetValue first, so a bare field or
// variable name never reaches the expression compiler. Any other error ends in ExpressionFailed,
// which throws on both of its paths.
Variant TqorReport::Evaluate(const QString& expr, TvukScript* script, bool silent) {
    if (!script) script = FScript.get();
    Variant value;
    if (DoGetValue(expr, value)) return value;
    QString message;
    value = FExpressionCache->Calc(expr, message, script);
    if (message.isEmpty()) return value;
    if (message == DivisionByZero && FEngineOptions->IgnoreDevByZero()) return value;
    ExpressionFailed(message, silent);
}

// Silent mode leaves FErrors alone and adds no object name. Otherwise, with CurObject "Memo1" and
// message "x", "Memo1: x" is recorded and thrown.
void TqorReport::ExpressionFailed(QString message, bool silent) {
    if (silent) throw Exception(qorResources()->Get(QStringLiteral("clErrorInExp")) + message);
    if (!CurObject.isEmpty()) message = CurObject + QStringLiteral(": ") + message;
    FErrors->Add(message);
    throw Exception(message);
}

// Lookup order, where the first match wins: dataset field, system variable, host handlers, report
// variables, global variables, then script locals. If nothing matches, it returns false and value
// is left Null.
bool TqorReport::DoGetValue(const QString& name, Variant& value) {
    value = Null();

    // Most names evaluated are no field: they are told apart without a copy.
    QStringView fieldText;
    // fieldText is a view into name, so a copy is made only when name really is a field.
    TqorDataSet* dataSet = FindDatasetAndField(name, fieldText);
    if (dataSet && !fieldText.isEmpty()) {
        const QString field = fieldText.toString();
        value = dataSet->GetValue(field);
        // With ConvertNulls, a Null numeric field gives 0, a string field gives an empty string
        // and a boolean field gives false. Other field types stay Null.
        if (value.IsNull() && FEngineOptions->ConvertNulls()) {
            switch (dataSet->GetFieldType(field)) {
            case fftNumeric:
                value = 0;
                break;
            case fftString:
                value = QString();
                break;
            case fftBoolean:
                value = false;
                break;
            }
        }
        // A known field counts as found even when its value is still Null.
        return true;
    }

    // SystemValue always reports found, even when it leaves the value Null.
    if (const int index = FSystemVariables.indexOf(name); index >= 0) return SystemValue(index, value);

    Variant hostValue;
    // Both handlers run on the same hostValue, and the second may replace what the first set. Only
    // a non-empty result counts as an answer.
    OnGetValue(name, hostValue);
    OnNewGetValue(this, name, hostValue);
    if (!hostValue.IsEmpty()) {
        value = hostValue;
        return true;
    }

    // The lower-cased key marks a variable as being expanded. A nested lookup of the same name, in
    // any letter case, skips this branch and falls through to the global and script lookups
    // instead of recursing.
    if (const int index = FVariables->IndexOf(name); index >= 0) {
        const QString key = name.toLower();
        if (!FExpandingVariables.contains(key)) {
            const Variant stored = FVariables->Items(index)->Value();
            // A variable's text is an expression, unless it spans lines.
            if (!stored.IsString() || stored.AsString().contains(QStringLiteral("\r\n"))) {
                value = stored;
                return true;
            }
            // The set holds the whole chain being expanded. Reaching 1000 names throws through
            // ExpressionFailed, so the insert below is never reached.
            if (FExpandingVariables.size() >= MaxVariableNesting)
                ExpressionFailed(QStringLiteral("Variables are nested more than %1 levels deep: %2")
                                     .arg(MaxVariableNesting)
                                     .arg(name),
                                 false);
            FExpandingVariables.insert(key);
            // The key is removed on failure as well, so a failed expansion does not leave the name
            // blocked for later lookups.
            try {
                // Evaluated non-silently in the report's own script, so a failure inside a
                // variable is recorded in FErrors.
                value = Calc(stored.AsString());
            } catch (...) {
                FExpandingVariables.remove(key);
                throw;
            }
            FExpandingVariables.remove(key);
            return true;
        }
    }

    if (const int index = qorGlobalVariables()->IndexOf(name); index >= 0) {
        value = qorGlobalVariables()->Items(index)->Value();
        return true;
    }

    // Procedures and method helpers are skipped, so only value-holding locals are read here.
    if (TvukCustomVariable* local = FScript->FindLocal(name);
        local && !dynamic_cast<TvukProcVariable*>(local) && !dynamic_cast<TvukMethodHelper*>(local)) {
        value = local->GetValue();
        return true;
    }
    return false;
}

// The index is a position in FSystemVariables, and the cases rely on that list's order. Any index
// past 7 reads CopyName0. A missing engine or page list leaves the value Null.
bool TqorReport::SystemValue(int index, Variant& value) {
    TqorCustomEngine* engine = FEngine.get();
    TqorCustomPreviewPages* pages = FPreviewPages.get();
    switch (index) {
    case 0: // Date
        if (engine) value = Variant::FromDate(engine->StartDate);
        break;
    case 1: // Time
        if (engine) value = Variant::FromDate(engine->StartTime);
        break;
    case 2: // Page
        if (pages) value = pages->GetLogicalPageNo();
        break;
    case 3: // Page#
        // CurPage is offset by one, so the first page reads 1.
        if (pages) value = pages->CurPage + 1;
        break;
    case 4: // TotalPages
        if (pages) value = pages->GetLogicalTotalPages();
        break;
    case 5: // TotalPages#
        if (engine) value = engine->TotalPages;
        break;
    case 6: // Line
        if (engine) value = engine->CurLine;
        break;
    case 7: // Line#
        if (engine) value = engine->CurLineThrough;
        break;
    default: // CopyName#
        value = qorGlobalVariables()->GetVariable(QStringLiteral("CopyName0"));
        break;
    }
    return true;
}

// cached and version belong to the caller, one pair per name. A null result is kept too, until the
// script's table version changes.
TvukCustomVariable* TqorReport::ScriptVariable(const QString& name, TvukCustomVariable*& cached,
                                               uint64_t& version) {
    // Bound once per change of the script's table, so a removed variable is never used.
    if (version != FScript->TableVersion()) {
        cached = FScript->Find(name);
        version = FScript->TableVersion();
    }
    return cached;
}

Variant TqorReport::LocalValue() {
    TvukCustomVariable* variable = ScriptVariable(QStringLiteral("Value"), FLocalValue, FLocalValueVersion);
    return variable ? variable->GetValue() : Null();
}

void TqorReport::SetLocalValue(const Variant& value) {
    if (TvukCustomVariable* variable =
            ScriptVariable(QStringLiteral("Value"), FLocalValue, FLocalValueVersion))
        variable->SetValue(value);
}

TqorView* TqorReport::SelfValue() {
    TvukCustomVariable* variable = ScriptVariable(QStringLiteral("Self"), FSelfValue, FSelfValueVersion);
    if (!variable) return nullptr;
    // Self holds an object handle. A non-numeric value, such as the initial Null, gives nullptr.
    const Variant handle = variable->GetValue();
    return VarIsNumeric(handle) ? ObjectFromHandle<TqorView>(handle.AsInteger()) : nullptr;
}

void TqorReport::SetSelfValue(TqorView* value) {
    if (TvukCustomVariable* variable = ScriptVariable(QStringLiteral("Self"), FSelfValue, FSelfValueVersion))
        variable->SetValue(HandleOf(value));
}

// An event runs only when it has a name, and then only if forced or while the engine is running.
bool TqorReport::RunsScriptEvent(const QString& eventName, bool runAlways) const {
    return !eventName.isEmpty() && (runAlways || (FEngine && FEngine->Running));
}

void TqorReport::DoNotifyEvent(TObject* obj, const QString& eventName, bool runAlways) {
    if (RunsScriptEvent(eventName, runAlways))
        FScript->CallFunction(eventName, VarArrayOf({Variant(HandleOf(obj))}));
}

void TqorReport::DoParamEvent(const QString& eventName, Variant& params, bool runAlways) {
    if (RunsScriptEvent(eventName, runAlways)) FScript->CallFunction1(eventName, params);
}

// Element 3 of params carries modified. The script may change it, and it is read back before the
// host handlers see it.
void TqorReport::DoPreviewClick(TqorView* v, TMouseButton button, TShiftState shift, bool& modified,
                                bool dblClick) {
    Variant params = VarArrayOf(
        {Variant(HandleOf(v)), Variant(int(button)), Variant(int(ShiftToByte(shift))), Variant(modified)});
    // Forced to run, since preview clicks arrive after the engine has finished.
    DoParamEvent(dblClick ? v->OnPreviewDblClick : v->OnPreviewClick, params, true);
    modified = VarArrayGet(params, {3}).AsBoolean();
    if (dblClick)
        OnDblClickObject(v, button, shift, modified);
    else
        OnClickObject(v, button, shift, modified);
}

void TqorReport::DoBeforePrint(TqorReportComponent* c) {
    OnBeforePrint(c);
    DoNotifyEvent(c, c->OnBeforePrint);
}

void TqorReport::DoAfterPrint(TqorReportComponent* c) {
    OnAfterPrint(c);
    DoNotifyEvent(c, c->OnAfterPrint);
}

// The handler forwards the called name and its parameters to OnUserFunction. Without a handler,
// the call gives an empty Variant.
void TqorReport::AddFunction(const QString& funcName, const QString& category, const QString& description) {
    FScript->SetAddedBy(nullptr);
    FScript->AddMethod(funcName,
                       TvukCallMethodEvent([this](TObject*, const TClass*, const QString& methodName,
                                                  Variant& params) -> Variant {
                           return OnUserFunction ? OnUserFunction(methodName, params) : Variant();
                       }),
                       category, description);
}
