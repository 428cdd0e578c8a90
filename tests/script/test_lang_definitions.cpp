// The Z++Ozerer, DirazOzirez and JScript definitions as a whole: their registration order,
// that every rule reference and error key resolves, golden intermediate programs, and that the
// golden programs together use every rule of each definition (ZidadoZurivo's too).
#include "ScriptTestSupport.h"
#include "test_interp_support.h"

#include "common/TestSupport.h"
#include "platform/Exceptions.h"
#include "script/vuk_ibasic.h"
#include "script/vuk_icpp.h"
#include "script/vuk_iilparser_grammar.h"
#include "script/vuk_ijs.h"
#include "script/vuk_ipascal.h"
#include "script/vuk_itools.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// One language under test: its definition function, the exact keyword and error counts its grammar
// must have, and the prefix and extension its golden files are named with.
struct LanguageCase {
    const char* Name;
    QString (*Definition)();
    int Keywords;
    int Errors;
    const char* Prefix;    // of the golden files
    const char* Extension; // of the golden sources
};

// The counts are exact, so adding a keyword or an error message to a definition means changing
// them here.
const LanguageCase Languages[] = {
    {"Z++Ozerer", vukZppOzererDefinition, 19, 18, "zpp", ".zpp"},
    {"DirazOzirez", vukDirazOzirezDefinition, 40, 28, "bas", ".bas"},
    {"JScript", vukJScriptDefinition, 22, 17, "js", ".js"},
};

// Each language has one golden source and one golden intermediate program for every kind.
const char* const GoldenKinds[] = {"declarations", "expressions", "statements"};

// For example, the Z++Ozerer declarations source is "lang/zpp_declarations.zpp" and its program is
// "lang/zpp_declarations.xml".
QString GoldenName(const LanguageCase& language, const char* kind, const char* extension) {
    return QStringLiteral("lang/%1_%2%3")
        .arg(QString::fromUtf8(language.Prefix), QString::fromUtf8(kind), QString::fromUtf8(extension));
}

const TvukXMLItem* Child(const TvukXMLItem* item, const char* name) {
    // Find gives a negative index when there is no such child, and that becomes nullptr so callers
    // can test for it.
    const int i = item->Find(QString::fromUtf8(name));
    return i < 0 ? nullptr : item->GetItems(i);
}

Variant Str(const char* text) {
    return Variant(QString::fromUtf8(text));
}

// Golden programs include units from their own folder.
ILResult CompileGolden(const QString& text, const QString& language,
                       const QString& unitFolder = QStringLiteral("script/lang")) {
    // A plain script without AddBasics; only the language and the include path are set, so units
    // resolve from the data folder.
    TvukScript script;
    script.SetSyntaxType(language);
    script.IncludePath() = QStringList{qortest::dataPath(unitFolder)};
    return CompileScript(script, text);
}

// The golden sources of one language, below tests/data/script, with the folder of their units.
struct GoldenSet {
    const char* Name;
    QString (*Definition)();
    QStringList Sources;
    // The folder below the test data that is searched for the units these sources include.
    QString UnitFolder;
    QStringList UnusedRules; // rules the definition carries although no rule refers to them
};

// ZidadoZurivo's sources sit directly in "script" and take their units from there, and its "empty"
// rule is exempt from probing. The other three languages follow Languages, with one source per
// golden kind.
std::vector<GoldenSet> GoldenSets() {
    std::vector<GoldenSet> sets{{"ZidadoZurivo",
                                 vukZidadoZurivoDefinition,
                                 {QStringLiteral("zz_declarations.pas"), QStringLiteral("zz_expressions.pas"),
                                  QStringLiteral("zz_statements.pas"), QStringLiteral("zz_uses.pas")},
                                 QStringLiteral("script"),
                                 {QStringLiteral("empty")}}};
    for (const LanguageCase& language : Languages) {
        GoldenSet set{language.Name, language.Definition, {}, QStringLiteral("script/lang"), {}};
        for (const char* kind : GoldenKinds)
            set.Sources.append(GoldenName(language, kind, language.Extension));
        sets.push_back(set);
    }
    return sets;
}

// Every golden program compiled under `language`: its program, or its error or exception.
std::string Outcomes(const GoldenSet& set, const QString& language) {
    QStringList outcomes;
    for (const QString& source : set.Sources) {
        // A compile failure and a thrown Exception both become text, so a broken definition shows
        // up as a changed outcome instead of ending the test.
        try {
            const ILResult result = CompileGolden(ReadData(source), language, set.UnitFolder);
            outcomes.append(result.Ok ? result.Program : result.Error());
        } catch (const Exception& e) {
            outcomes.append(e.Message());
        }
    }
    // Joining everything into one string lets a single comparison cover all the sources of a set.
    return outcomes.join(u'\n').toStdString();
}

} // namespace

TEST(Languages, RegisteredInTheirOrder) {
    EnsureInitialized();
    QStringList names;
    vukGetLanguageList(names);
    // Other tests may register languages of their own; the built-in four keep their order.
    const QStringList builtIn{QStringLiteral("ZidadoZurivo"), QStringLiteral("Z++Ozerer"),
                              QStringLiteral("DirazOzirez"), QStringLiteral("JScript")};
    // Only the built-in names are kept, in the order they were listed, so languages added by other
    // tests neither fail the check nor shift it.
    names.removeIf([&](const QString& name) { return !builtIn.contains(name); });
    EXPECT_EQ(names, (QStringList{QStringLiteral("ZidadoZurivo"), QStringLiteral("Z++Ozerer"),
                                  QStringLiteral("DirazOzirez"), QStringLiteral("JScript")}));
    // The definition text registered under each name must equal the one its function returns.
    for (const LanguageCase& language : Languages)
        EXPECT_EQ(vukGetLanguage(QString::fromUtf8(language.Name)), language.Definition());
}

TEST(Languages, DefinitionsAreComplete) {
    EnsureInitialized();
    for (const LanguageCase& language : Languages) {
        SCOPED_TRACE(language.Name);
        const auto grammar = vukGetGrammar(QString::fromUtf8(language.Name));
        const TvukXMLItem* root = grammar->Document().Root();
        EXPECT_EQ(root->GetProp(QStringLiteral("text")), QString::fromUtf8(language.Name));
        // The first three children of the root are parser, types and empty, and the grammar rules
        // follow them.
        EXPECT_EQ(root->GetItems(0)->Name(), QStringLiteral("parser"));
        EXPECT_EQ(root->GetItems(1)->Name(), QStringLiteral("types"));
        EXPECT_EQ(root->GetItems(2)->Name(), QStringLiteral("empty"));
        EXPECT_EQ(grammar->UnresolvedReferences(), QStringList());
        EXPECT_EQ(grammar->Keywords().size(), language.Keywords);
        // The error messages sit under parser/errors; the ASSERT ends the test rather than reading
        // Count through a null item.
        const TvukXMLItem* errors = Child(Child(root, "parser"), "errors");
        ASSERT_NE(errors, nullptr);
        EXPECT_EQ(errors->Count(), language.Errors);

        // Every err key names a message, and every rule but `program` is referenced.
        QStringList referenced;
        std::vector<const TvukXMLItem*> pending;
        // Scanning starts after parser, types and empty, so items inside those three are not
        // counted as references.
        for (int i = 3; i < root->Count(); ++i)
            pending.push_back(root->GetItems(i));
        // A depth-first walk, using an explicit stack, over every item below the rules.
        while (!pending.empty()) {
            const TvukXMLItem* item = pending.back();
            pending.pop_back();
            // An err attribute must name an entry of errors, and Find gives a negative index when
            // it does not.
            if (item->PropExists(QStringLiteral("err"))) {
                EXPECT_GE(errors->Find(item->GetProp(QStringLiteral("err"))), 0)
                    << item->Name().toStdString() << " "
                    << item->GetProp(QStringLiteral("err")).toStdString();
            }
            // A direct child of the root is a rule's own definition rather than a reference, so
            // only deeper items count; names are lower-cased so that case does not matter.
            if (item->Parent() != root) referenced.append(item->Name().toLower());
            for (int i = 0; i < item->Count(); ++i)
                pending.push_back(item->GetItems(i));
        }
        // Starting at 2 means the empty rule must be referenced too; program is the entry rule and
        // needs no reference.
        for (int i = 2; i < root->Count(); ++i) {
            const QString rule = root->GetItems(i)->Name();
            if (rule != u"program") {
                EXPECT_TRUE(referenced.contains(rule.toLower())) << rule.toStdString();
            }
        }
    }
}

TEST(Languages, GoldenPrograms) {
    for (const LanguageCase& language : Languages) {
        for (const char* kind : GoldenKinds) {
            const QString source = GoldenName(language, kind, language.Extension);
            // Compiled with the default unit folder "script/lang".
            const ILResult result = CompileGolden(ReadData(source), QString::fromUtf8(language.Name));
            // The ASSERT stops at the first source that fails, since there is no program to
            // compare.
            ASSERT_TRUE(result.Ok) << source.toStdString() << ": " << result.Error().toStdString();
            // The program is compared with the .xml golden file of the same prefix and kind.
            ExpectGolden(GoldenName(language, kind, ".xml"), result.Program);
        }
    }
}

// A rule whose body is made to fail must change the outcome of some golden program: so the
// golden programs use every rule (and every rule that matters is matched somewhere).
TEST(Languages, GoldenProgramsUseEveryRule) {
    EnsureInitialized();
    // Each broken variant is registered under this one probe name, and Outcomes then compiles with
    // it.
    const QString probe = QStringLiteral("@Probe");
    for (const GoldenSet& language : GoldenSets()) {
        SCOPED_TRACE(language.Name);
        // The baseline: the outcomes under the unchanged definition.
        const std::string expected = Outcomes(language, QString::fromUtf8(language.Name));
        TvukXMLDocument definition;
        // The definition text is parsed into an XML tree so each rule can be changed in a copy.
        definition.LoadFromBytes(language.Definition().toUtf8());
        const TvukXMLItem* root = definition.Root();
        // Starting at 2 probes the empty rule as well, unless UnusedRules exempts it.
        for (int i = 2; i < root->Count(); ++i) {
            TvukXMLItem* rule = root->GetItems(i);
            if (rule->Name() == u"program" || language.UnusedRules.contains(rule->Name())) continue;
            TvukXMLDocument broken;
            // Each round copies the whole unchanged tree, so only rule i differs and no earlier
            // change carries over.
            broken.Root()->Assign(root);
            TvukXMLItem* body = broken.Root()->GetItems(i);
            // The body is cleared and replaced by a single char item, so the rule can only match
            // that one character.
            body->Clear();
            body->Add()->SetName(QStringLiteral("char"));
            body->GetItems(0)->SetText(QStringLiteral("text=\"&#1;\"")); // never a token
            vukRegisterLanguage(probe, QString::fromUtf8(broken.SaveToBytes()));
            // If every outcome stays the same, the golden programs never relied on the rule.
            EXPECT_TRUE(Outcomes(language, probe) != expected)
                << "unused rule " << rule->Name().toStdString();
        }
    }
}

TEST(Languages, EvaluateInEveryLanguage) {
    const struct {
        const char* language;
        const char* program; // leaves x = 21
        const char* expression;
        Variant value;
        const char* incompleteError; // of evaluating "2 +"
    } cases[] = {
        {"ZidadoZurivo", "var x: Integer; begin x := 21 end.", "(x * 2 = 42) and (7 mod 4 = 3)",
         Variant(true), "';' expected"},
        {"Z++Ozerer", "int x; { x = 21; }", "(x * 2 == 42) && (7 % 4 == 3) && (1 << 3 == 8)", Variant(true),
         "';' expected"},
        {"DirazOzirez", "x = 21", "\"a\" & x \\ 2", Str("a10"), "End of line expected"},
        {"JScript", "var x = 21;", "(x != 21) || (0x10 == 16)", Variant(true), "')' expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TestScript test(QString::fromUtf8(c.language));
        ASSERT_EQ(test.Run(QString::fromUtf8(c.program)).toStdString(), "");
        // "x * 2" is written the same way in all four languages and reads the 21 left by the run.
        EXPECT_EQ(test.Script.Evaluate(QStringLiteral("x * 2")).AsInteger(), 42);
        EXPECT_TRUE(SameValue(test.Script.Evaluate(QString::fromUtf8(c.expression)), c.value))
            << c.expression;
        // EvaluteRiseError is false after a good evaluation and true after the incomplete one.
        EXPECT_FALSE(test.Script.EvaluteRiseError());
        // An incomplete expression raises no exception here; its error message comes back as the
        // value.
        EXPECT_EQ(test.Script.Evaluate(QStringLiteral("2 +")).AsString().toStdString(), c.incompleteError);
        EXPECT_TRUE(test.Script.EvaluteRiseError());
    }

    // The C-like languages keep ZidadoZurivo's priorities: "&&" binds tighter than "==".
    TestScript test(QStringLiteral("Z++Ozerer"));
    // With && binding tighter, this reads as 1 == (1 && 2) == 2, whose types do not match, and the
    // error text comes back as the value.
    EXPECT_EQ(test.Script.Evaluate(QStringLiteral("1 == 1 && 2 == 2")).AsString(), "Incompatible types");
    // 1 && 3 gives true, and comparing 1 with it gives true.
    EXPECT_TRUE(SameValue(test.Script.Evaluate(QStringLiteral("1 == (1 && 3)")), Variant(true)));
}

TEST(Languages, IncludedUnitsRun) {
    const struct {
        const char* language;
        const char* main;
        const char* unit;
    } cases[] = {
        {"Z++Ozerer", "#include \"lib\"\nint r;\n{ r = Triple(7); }",
         "int Triple(int a) { return a * 3; }\n{ }"},
        {"DirazOzirez", "imports \"lib\"\nr = Triple(7)", "function Triple(a)\n  return a * 3\nend function"},
        {"JScript", "import \"lib\";\nr = Triple(7);", "function Triple(a) { return a * 3; }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TestScript test(QString::fromUtf8(c.language));
        QString unit = QString::fromUtf8(c.unit);
        // The handler returns the same unit text whatever name is asked for; unit is captured by
        // reference and outlives the run.
        test.Script.SetOnGetUnit([&unit](TvukScript*, const QString&, QString& text) { text = unit; });
        ASSERT_EQ(test.Run(QString::fromUtf8(c.main)).toStdString(), "");
        // Triple(7) from the unit gives 21.
        EXPECT_EQ(test.Script.GetVariable(QStringLiteral("r")).AsInteger(), 21);
    }
    // An error inside a unit points into the unit's own lines.
    TestScript test(QStringLiteral("DirazOzirez"));
    // The unit's second line, "y =", has no expression after the "=".
    test.Script.SetOnGetUnit(
        [](TvukScript*, const QString&, QString& text) { text = QStringLiteral("x = 1\ny ="); });
    // The position 2:4 is on the unit's second line, not the main text's, and ErrorUnit names the
    // unit.
    EXPECT_EQ(test.Compile(QStringLiteral("x = 0\nimports \"lib\"")).toStdString(),
              "Expression expected @ 2:4");
    EXPECT_EQ(test.Script.ErrorUnit(), QStringLiteral("lib"));
}
