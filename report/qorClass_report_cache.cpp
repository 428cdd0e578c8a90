// The expression cache: one compiled function per expression.
#include "report/qorClass_report_cache.h"

#include "foundation/qorRes.h"
#include "platform/Exceptions.h"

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

char32_t FoldCase(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? c + 32 : c;
    return QChar::toCaseFolded(char32_t(c));
}

// Tracks whether a position lies inside a quoted literal: an apostrophe opens or closes one
// unless a double-quoted one is open, and the other way round.
struct TQuoteState {
    bool Single = false;
    bool Double = false;
    bool Inside() const { return Single || Double; }
    void Pass(char16_t c) {
        if (c == u'\'' && !Double)
            Single = !Single;
        else if (c == u'"' && !Single)
            Double = !Double;
    }
};

// Expressions that ignore letter case still keep it inside quoted literals: 'a' and 'A' are
// different values, so they must not share a compiled function.
size_t ExpressionHash(QStringView text) {
    size_t hash = 14695981039346656037ull;
    TQuoteState quotes;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        hash = (hash ^ (quotes.Inside() ? char32_t(c) : FoldCase(c))) * 1099511628211ull;
        quotes.Pass(c);
    }
    return hash;
}

bool SameExpression(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    TQuoteState quotes;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y && (quotes.Inside() || FoldCase(x) != FoldCase(y))) return false;
        quotes.Pass(x);
    }
    return true;
}

} // namespace

size_t TqorExpressionCache::TKeyHash::operator()(const QString& key) const {
    return CaseSensitive ? qHash(key) : ExpressionHash(key);
}

bool TqorExpressionCache::TKeyEqual::operator()(const QString& a, const QString& b) const {
    return CaseSensitive ? a == b : SameExpression(a, b);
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
    FFound.clear();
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
    FFound.clear();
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
    if (const auto found = FFound.find(expression); found != FFound.end())
        function = found->second;
    else if (const auto indexed = FIndex.find(expression); indexed != FIndex.end())
        function = FFound.emplace(expression, indexed->second).first->second;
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
