#pragma once
// Helpers of the binding tests: a script that received every binding module, run in one of
// the registered languages, with fixed number and date settings and a headless interaction
// service, and a way to read its variables afterwards.
#include "platform/Formatting.h"
#include "platform/Interaction.h"
#include "script/vuk_iinterpreter.h"

#include <QString>
#include <functional>
#include <map>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vuktest {

class BindScript {
public:
    explicit BindScript(const QString& language = QStringLiteral("ZidadoZurivo"));
    ~BindScript();

    // Compiles and runs; "" on success, else the compile error ("message @ pos") or
    // "ClassName: message" of the run-time error.
    QString Run(const QString& text);
    // The value of an expression; "ClassName: message" as a string for a run-time error.
    Variant Eval(const QString& expression);
    Variant Var(const QString& name) { return Script.GetVariable(name); }

    TvukScript Script;
    HeadlessInteractionScope Dialogs;

private:
    FormatSettingsScope FSettings;
};

// One program in several languages: language name -> source text.
using LanguageSources = std::map<QString, QString>;
extern const QString LangZZ, LangZpp, LangBas, LangJs;

// Runs each source in a fresh script of its language: `setup` prepares the script, the run must
// succeed, then `check` looks at the outcome (failures name the language).
void RunInEveryLanguage(const LanguageSources& sources, const std::function<void(BindScript&)>& setup,
                        const std::function<void(BindScript&)>& check);

// "ClassName: message" of an exception.
QString Describe(const std::exception& error);

} // namespace vuktest
