#pragma once
// The expression cache of a report: every new expression becomes one function of a private
// script ("qo3f0", "qo3f1", ... in the report's script language), compiled once and called on
// every later evaluation. The private script's parent is set at each evaluation to the script
// the expression is evaluated in, so the functions see every name of that script and of its
// parents.
//
//     TqorExpressionCache cache(report->Script());
//     QString error;
//     Variant v = cache.Calc(QStringLiteral("1+2"), error, report->Script());  // 3, error empty
#include "platform/Variant.h"
#include "script/vuk_iinterpreter.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class TqorExpressionCache {
public:
    explicit TqorExpressionCache(TvukScript* mainScript);
    ~TqorExpressionCache();
    TqorExpressionCache(const TqorExpressionCache&) = delete;
    TqorExpressionCache& operator=(const TqorExpressionCache&) = delete;

    // Forgets every expression and empties the private script.
    void Clear();
    // The value of `expression` in `script`. A compile or run error gives Null and its message
    // in `errorMsg` (empty on success); an expression that does not compile is not kept, so it
    // is compiled again next time.
    Variant Calc(const QString& expression, QString& errorMsg, TvukScript* script);

    // Whether expressions that differ only in letter case are different; False for a new cache.
    // Letter case always counts inside quoted literals.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    // The language of the generated functions.
    const QString& ScriptLanguage() const { return FScriptLanguage; }
    void SetScriptLanguage(const QString& value) { FScriptLanguage = value; }
    int Count() const { return static_cast<int>(FFunctions.size()); }
    TvukScript* Script() const { return FScript.get(); }

private:
    struct TKeyHash {
        bool CaseSensitive;
        size_t operator()(const QString& key) const;
    };
    struct TKeyEqual {
        bool CaseSensitive;
        bool operator()(const QString& a, const QString& b) const;
    };
    using TIndex = std::unordered_map<QString, TvukCustomVariable*, TKeyHash, TKeyEqual>;

    TvukCustomVariable* Compile(const QString& expression, QString& errorMsg);
    void Rebuild();

    TvukScript* FMainScript;
    TObjectPtr<TvukScript> FScript;
    QString FScriptLanguage;
    bool FCaseSensitive = false;
    // Compiled expressions in order of compilation, and the index over them.
    std::vector<std::pair<QString, TvukCustomVariable*>> FFunctions;
    TIndex FIndex;
    // The function found for each text as it was written: the same texts come again for every
    // row, and comparing them as they stand is quicker than folding their case.
    std::unordered_map<QString, TvukCustomVariable*> FFound;
};
