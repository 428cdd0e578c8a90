/*
 * Provides the shared language names and the helper that runs one program in each language under a
 * failure trace. A BindScript initializes the engine, adds every RTTI module to its script and
 * selects the syntax. Run and Eval turn compile and run-time failures into returned text, so tests
 * compare strings instead of catching exceptions.
 */
#include "test_bind_support.h"

#include "ScriptTestSupport.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace vuktest {

const QString LangZZ = QStringLiteral("ZidadoZurivo");
const QString LangZpp = QStringLiteral("Z++Ozerer");
const QString LangBas = QStringLiteral("DirazOzirez");
const QString LangJs = QStringLiteral("JScript");

void RunInEveryLanguage(const LanguageSources& sources, const std::function<void(BindScript&)>& setup,
                        const std::function<void(BindScript&)>& check) {
    // The sources are a std::map, so the languages run in the sort order of their names.
    for (const auto& [language, source] : sources) {
        SCOPED_TRACE(language.toStdString());
        BindScript script(language);
        if (setup) setup(script);
        const QString error = script.Run(source);
        EXPECT_EQ(error, QString());
        // The check is skipped after a failed run, because the variables of a script that did not
        // finish would only add misleading failures.
        if (error.isEmpty()) check(script);
    }
}

// Members are constructed in declaration order, so FSettings comes into effect after Script and
// Dialogs are built, whatever order the initializer list suggests.
BindScript::BindScript(const QString& language) : FSettings(TFormatSettings::Invariant()) {
    EnsureInitialized();
    Script.AddRTTI();
    // The syntax is chosen only after the modules are added.
    Script.SetSyntaxType(language);
}

BindScript::~BindScript() = default;

QString Describe(const std::exception& error) {
    // The platform's own exceptions carry a class name and a message; any other std::exception
    // falls back to its what() text, read as UTF-8.
    if (auto* e = dynamic_cast<const Exception*>(&error))
        return e->ClassName() + QStringLiteral(": ") + e->Message();
    return QString::fromUtf8(error.what());
}

QString BindScript::Run(const QString& text) {
    // Splitting on '\n' gives one script line per source line, so reported line numbers match the
    // text as written.
    Script.SetLines(text.split(u'\n'));
    // A compile failure returns before Execute, so nothing of that program runs.
    if (!Script.Compile()) return Script.ErrorMsg() + QStringLiteral(" @ ") + Script.ErrorPos();
    try {
        Script.Execute();
    } catch (const std::exception& e) {
        return Describe(e);
    }
    return QString();
}

Variant BindScript::Eval(const QString& expression) {
    try {
        Variant result = Script.Evaluate(expression);
        // Evaluate reports a compile error through this flag rather than by throwing; the returned
        // value then holds the message.
        if (Script.EvaluteRiseError()) return Variant(QStringLiteral("compile error: ") + result.AsString());
        return result;
    } catch (const std::exception& e) {
        return Variant(Describe(e));
    }
}

} // namespace vuktest
