// The binding modules as a whole: their order, and declarations that scripts can call.
#include "script/vuk_iclassesrtti.h"
#include "script/vuk_idialogsrtti.h"
#include "script/vuk_iformsrtti.h"
#include "script/vuk_igraphicsrtti.h"
#include "script/vuk_iinirtti.h"
#include "script/vuk_iinterpreter_modules.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_isysrtti.h"
#include "test_bind_support.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// A kind fvtClass with a type name that no class of the script carries: a value of that type
// could never be passed or assigned.
QString UnknownType(const TvukScript& script, const TvukCustomVariable& symbol) {
    // Returns the empty string for anything that is not of kind fvtClass, has no type name, or
    // whose class the script can find. Only a class type the script cannot resolve gives back its
    // name.
    if (symbol.Typ != fvtClass || symbol.TypeName.isEmpty() || script.FindClass(symbol.TypeName))
        return QString();
    return symbol.TypeName;
}

// Checks the symbol's own type and then each parameter's. Each problem is recorded as "Owner.Name:
// Type" or "Owner.Name(Param): Type", so the failure output points at the exact declaration.
void CheckDeclaration(const TvukScript& script, const QString& owner, const TvukCustomVariable& symbol,
                      QStringList& problems) {
    if (const QString type = UnknownType(script, symbol); !type.isEmpty())
        problems << owner + symbol.Name() + QStringLiteral(": ") + type;
    for (int i = 0; i < symbol.ParamCount(); ++i)
        if (const QString type = UnknownType(script, *symbol.Param(i)); !type.isEmpty())
            problems << owner + symbol.Name() + QStringLiteral("(") + symbol.Param(i)->Name() +
                            QStringLiteral("): ") + type;
}

// BindScript has already added every binding module, so this walks all symbols the modules
// declared.
TEST(BindModules, EveryDeclaredTypeIsKnownToScripts) {
    BindScript s;
    QStringList problems;
    for (int i = 0; i < s.Script.Count(); ++i) {
        // Items that are not declarations are skipped.
        auto* symbol = dynamic_cast<TvukCustomVariable*>(s.Script.GetItem(i));
        if (!symbol) continue;
        // Class members are reported with the class name as prefix. Free routines
        // (TvukMethodHelper) have no prefix. Other symbols, such as plain variables, are not
        // checked here.
        if (auto* cls = dynamic_cast<TvukClassVariable*>(symbol)) {
            for (int m = 0; m < cls->MembersCount(); ++m)
                CheckDeclaration(s.Script, cls->Name() + QLatin1Char('.'), *cls->GetMembers(m), problems);
        } else if (dynamic_cast<TvukMethodHelper*>(symbol)) {
            CheckDeclaration(s.Script, QString(), *symbol, problems);
        }
    }
    // The failure message lists every problem, one per line.
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(BindModules, ScriptsReceiveTheModulesInTheirOrder) {
    BindScript s; // starts the engine
    // The built-in system library first, then the classes, graphics, forms, dialogs and ini
    // modules, in that order.
    const TvukRTTIModuleClass expected[] = {vukModuleClass<TvukSysFunctions>(),
                                            vukClassesRTTI(),
                                            vukGraphicsRTTI(),
                                            vukFormsRTTI(),
                                            vukDialogsRTTI(),
                                            vukIniRTTI()};
    std::vector<TvukRTTIModuleClass> actual;
    for (int i = 0; i < vukRTTIModules()->Count(); ++i)
        actual.push_back((*vukRTTIModules())[i]);
    // Modules of other libraries may sit between them; these keep their order.
    std::vector<TvukRTTIModuleClass> ours;
    // Keeps only the six expected modules, preserving their relative positions in the registry.
    for (TvukRTTIModuleClass module : actual)
        if (std::find(std::begin(expected), std::end(expected), module) != std::end(expected))
            ours.push_back(module);
    // The four-iterator std::equal also compares lengths, so a module that is missing or
    // registered twice fails as well as one out of order.
    EXPECT_TRUE(std::equal(ours.begin(), ours.end(), std::begin(expected), std::end(expected)));
    ASSERT_FALSE(actual.empty());
    // Besides their relative order, the system library must head the whole registry, ahead of any
    // other library's modules.
    EXPECT_EQ(actual.front(), expected[0]) << "the built-in library comes first";
}

} // namespace
