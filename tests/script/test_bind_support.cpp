#include "test_bind_support.h"

#include "ScriptTestSupport.h"
#include "platform/Exceptions.h"

namespace vuktest {

BindScript::BindScript(const QString& language) : FSettings(TFormatSettings::Invariant()) {
    EnsureInitialized();
    Script.AddRTTI();
    Script.SetSyntaxType(language);
}

BindScript::~BindScript() = default;

QString Describe(const std::exception& error) {
    if (auto* e = dynamic_cast<const Exception*>(&error))
        return e->ClassName() + QStringLiteral(": ") + e->Message();
    return QString::fromUtf8(error.what());
}

QString BindScript::Run(const QString& text) {
    Script.SetLines(text.split(u'\n'));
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
        if (Script.EvaluteRiseError()) return Variant(QStringLiteral("compile error: ") + result.AsString());
        return result;
    } catch (const std::exception& e) {
        return Variant(Describe(e));
    }
}

} // namespace vuktest
