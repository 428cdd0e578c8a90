// The expression cache: one compiled function per expression.
#include "report/qorClass_report_cache.h"

#include "foundation/qorRes.h"
#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"

namespace {

// The text of the function qo3f<n> returning `expression`, by language; empty for a language
// without a form (the private script then keeps its text).
QString FunctionText(const QString& language, const QString& name, const QString& expression) {
    const auto is = [&](QStringView lang) { return language.compare(lang, Qt::CaseInsensitive) == 0; };
    if (is(u"ZidadoZurivo"))
        return QStringLiteral("function ") + name + QStringLiteral(": Variant; begin Result := ") +
               expression + QStringLiteral(" end; begin end.");
    if (is(u"Z++Ozerer"))
        return QStringLiteral("Variant ") + name + QStringLiteral("() { return ") + expression +
               QStringLiteral("; } {}");
    if (is(u"DirazOzirez"))
        return QStringLiteral("function ") + name + QStringLiteral("\r\nreturn ") + expression +
               QStringLiteral("\r\nend function");
    if (is(u"JScript"))
        return QStringLiteral("function ") + name + QStringLiteral("() { return ") + expression +
               QStringLiteral("; }");
    return QString();
}

} // namespace

size_t TqorExpressionCache::TKeyHash::operator()(const QString& key) const {
    return CaseSensitive ? qHash(key) : NameHash(key);
}

bool TqorExpressionCache::TKeyEqual::operator()(const QString& a, const QString& b) const {
    return CaseSensitive ? a == b : SameName(a, b);
}

TqorExpressionCache::TqorExpressionCache(TvukScript* mainScript)
    : FMainScript(mainScript), FScript(Construct<TvukScript>()),
      FIndex(16, TKeyHash{false}, TKeyEqual{false}) {
    FScript->SetExtendedCharset(true);
}

TqorExpressionCache::~TqorExpressionCache() = default;

void TqorExpressionCache::Clear() {
    FFunctions.clear();
    FIndex.clear();
    FScript->Clear();
}

void TqorExpressionCache::SetCaseSensitive(bool value) {
    if (value == FCaseSensitive) return;
    FCaseSensitive = value;
    Rebuild();
}

void TqorExpressionCache::Rebuild() {
    TIndex index(FFunctions.size() + 16, TKeyHash{FCaseSensitive}, TKeyEqual{FCaseSensitive});
    // The first of equal keys wins, as in a sorted list that keeps its first entry.
    for (const auto& [text, function] : FFunctions)
        index.emplace(text, function);
    FIndex.swap(index);
}

TvukCustomVariable* TqorExpressionCache::Compile(const QString& expression, QString& errorMsg) {
    const QString name = QStringLiteral("qo3f") + QString::number(Count());
    FScript->SetSyntaxType(FScriptLanguage);
    const QString text = FunctionText(FScriptLanguage, name, expression);
    if (!text.isEmpty()) FScript->SetLines(text.split(u'\n'));
    TvukCustomVariable* function = nullptr;
    QString failure;
    try {
        if (FScript->Compile()) function = FScript->FindLocal(name);
        failure = FScript->ErrorMsg();
    } catch (const Exception& e) { // a language that is not registered
        failure = e.Message();
    }
    if (!function) {
        // A half-made function of that name must not answer the next expression.
        if (TvukCustomVariable* stale = FScript->FindLocal(name)) FScript->Remove(stale);
        errorMsg = qorResources()->Get(QStringLiteral("clExprError")) + QStringLiteral(" '") + expression +
                   QStringLiteral("': ") + failure;
        return nullptr;
    }
    FFunctions.emplace_back(expression, function);
    FIndex.emplace(expression, function);
    return function;
}

Variant TqorExpressionCache::Calc(const QString& expression, QString& errorMsg, TvukScript* script) {
    errorMsg.clear();
    FScript->SetParent(script);
    TvukCustomVariable* function = nullptr;
    if (const auto found = FIndex.find(expression); found != FIndex.end())
        function = found->second;
    else if (!(function = Compile(expression, errorMsg)))
        return Null();

    // The functions run as called from outside the report's main program.
    struct TMainProgMark {
        TvukScript* Script;
        ~TMainProgMark() { Script->SetMainProg(true); }
    } mark{FMainScript};
    FMainScript->SetMainProg(false);
    try {
        return function->GetValue();
    } catch (const Exception& e) {
        errorMsg = e.Message();
    } catch (const std::exception& e) {
        errorMsg = QString::fromUtf8(e.what());
    }
    return Null();
}
