// Starting values: every declared variable, a function's unassigned Result and a parameter's
// default hold the declared type from the start, in every language.
#include "test_bind_support.h"
#include "test_interp_support.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

struct StartCase {
    const char* Type; // the type as ZidadoZurivo writes it
    const char* CppType;
    const char* BasicType;
    const char* Default; // a default value as all three write it
    Variant Zero;        // the variable before any assignment
    Variant Result;      // the unassigned Result
    Variant DefaultValue;
};

// The same declarations in each language: v of the type, F returning the type without
// assigning it, G giving back its defaulted parameter through a Variant.
std::map<QString, QString> Programs(const StartCase& c) {
    const QString t = QString::fromLatin1(c.Type);
    const QString cpp = QString::fromLatin1(c.CppType);
    const QString basic = QString::fromLatin1(c.BasicType);
    QString value = QString::fromLatin1(c.Default);
    const QString quoted = QString(value).replace(u'\'', u'"');
    return {
        {QStringLiteral("ZidadoZurivo"),
         QStringLiteral("var v: %1; r, d: Variant;\n"
                        "function F: %1; begin end;\n"
                        "function G(x: %1 = %2): Variant; begin Result := x end;\n"
                        "begin r := F; d := G end.")
             .arg(t, value)},
        {QStringLiteral("Z++Ozerer"), QStringLiteral("%1 v; Variant r, d;\n"
                                                     "%1 F() { }\n"
                                                     "Variant G(%1 x = %2) { return x; }\n"
                                                     "{ r = F(); d = G(); }")
                                          .arg(cpp, quoted)},
        {QStringLiteral("DirazOzirez"), QStringLiteral("dim v as %1, r, d\n"
                                                       "function F as %1\n"
                                                       "end function\n"
                                                       "function G(x as %1 = %2)\n"
                                                       "  return x\n"
                                                       "end function\n"
                                                       "r = F\n"
                                                       "d = G")
                                            .arg(basic, quoted)},
    };
}

} // namespace

TEST(InterpStartingValues, HoldTheDeclaredType) {
    const QString a = QStringLiteral("a");
    const StartCase cases[] = {
        {"Integer", "int", "integer", "2", Variant(0), Variant(0), Variant(2)},
        {"Int64", "Int64", "Int64", "2", Variant(0LL), Variant(0LL), Variant(2LL)},
        {"Extended", "float", "decimal", "2", Variant(0.0), Variant(0.0), Variant(2.0)},
        {"Double", "Double", "Double", "2", Variant(0.0), Variant(0.0), Variant(2.0)},
        {"Single", "Single", "Single", "2", Variant(0.0), Variant(0.0), Variant(2.0)},
        {"Currency", "Currency", "Currency", "2", Variant(0.0), Variant(0.0), Variant(2.0)},
        {"TDateTime", "TDateTime", "TDateTime", "2", Variant(0.0), Variant(0.0), Variant(2.0)},
        {"Boolean", "bool", "boolean", "True", Variant(false), Variant(false), Variant(true)},
        {"String", "String", "string", "'a'", Variant(QString()), Variant(QString()), Variant(a)},
        {"Char", "Char", "Char", "'a'", Variant(QString()), Variant(QString()), Variant(a)},
        {"Variant", "Variant", "Variant", "2", Null(), Variant(), Variant(2)},
    };
    for (const StartCase& c : cases) {
        for (const auto& [language, source] : Programs(c)) {
            SCOPED_TRACE(std::string(c.Type) + " in " + language.toStdString());
            TestScript test(language);
            ASSERT_EQ(test.Run(source).toStdString(), "");
            for (const auto& [name, expected] :
                 {std::pair{"v", c.Zero}, {"r", c.Result}, {"d", c.DefaultValue}}) {
                const Variant actual = test.Script.GetVariable(QString::fromLatin1(name));
                EXPECT_TRUE(SameValue(actual, expected))
                    << name << ": " << Describe(actual).toStdString() << " instead of "
                    << Describe(expected).toStdString();
            }
        }
    }
    // JScript declares no types: its variables start as Null and its functions give Empty.
    TestScript js(QStringLiteral("JScript"));
    ASSERT_EQ(js.Run("var v;\nfunction F() { }\nr = F();").toStdString(), "");
    EXPECT_TRUE(SameValue(js.Script.GetVariable(QStringLiteral("v")), Null()));
    EXPECT_TRUE(SameValue(js.Script.GetVariable(QStringLiteral("r")), Variant()));
}

// The fault users met: an unassigned float formatted as one.
TEST(InterpStartingValues, FormatAnUnassignedFloat) {
    BindScript script;
    ASSERT_EQ(script
                  .Run("var f: Extended; s: String;\n"
                       "procedure P(x: Double = 1); begin s := s + Format(' %.1f', [x]) end;\n"
                       "begin s := Format('%.1f', [f]); P end.")
                  .toStdString(),
              "");
    EXPECT_EQ(script.Var(QStringLiteral("s")).AsString(), QStringLiteral("0.0 1.0"));
}
