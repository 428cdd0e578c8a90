// The binding modules as a whole: their order, and declarations that scripts can call.
#include "script/vuk_iinterpreter_modules.h"
#include "script/vuk_iinterpreter_variables.h"
#include "test_bind_support.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// A kind fvtClass with a type name that no class of the script carries: a value of that type
// could never be passed or assigned.
QString UnknownType(const TvukScript& script, const TvukCustomVariable& symbol) {
    if (symbol.Typ != fvtClass || symbol.TypeName.isEmpty() || script.FindClass(symbol.TypeName))
        return QString();
    return symbol.TypeName;
}

void CheckDeclaration(const TvukScript& script, const QString& owner, const TvukCustomVariable& symbol,
                      QStringList& problems) {
    if (const QString type = UnknownType(script, symbol); !type.isEmpty())
        problems << owner + symbol.Name() + QStringLiteral(": ") + type;
    for (int i = 0; i < symbol.ParamCount(); ++i)
        if (const QString type = UnknownType(script, *symbol.Param(i)); !type.isEmpty())
            problems << owner + symbol.Name() + QStringLiteral("(") + symbol.Param(i)->Name() +
                            QStringLiteral("): ") + type;
}

TEST(BindModules, EveryDeclaredTypeIsKnownToScripts) {
    BindScript s;
    QStringList problems;
    for (int i = 0; i < s.Script.Count(); ++i) {
        auto* symbol = dynamic_cast<TvukCustomVariable*>(s.Script.GetItem(i));
        if (!symbol) continue;
        if (auto* cls = dynamic_cast<TvukClassVariable*>(symbol)) {
            for (int m = 0; m < cls->MembersCount(); ++m)
                CheckDeclaration(s.Script, cls->Name() + QLatin1Char('.'), *cls->GetMembers(m), problems);
        } else if (dynamic_cast<TvukMethodHelper*>(symbol)) {
            CheckDeclaration(s.Script, QString(), *symbol, problems);
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace
