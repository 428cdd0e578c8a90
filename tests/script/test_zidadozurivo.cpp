// ZidadoZurivo source to intermediate program: golden programs that together use every rule of
// the definition, the syntax errors with their exact positions, and included units.
#include "ScriptTestSupport.h"

#include "common/TestSupport.h"
#include "script/vuk_iilparser.h"
#include "script/vuk_iilparser_grammar.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// Compiles with CompileText's default language. On failure the message is reported as a test
// failure and an empty document is returned, so the FindFirst calls that follow give null and the
// ASSERT_NE stops the test.
std::unique_ptr<TvukXMLDocument> ProgramOf(const QString& text) {
    const ILResult result = CompileText(text);
    EXPECT_TRUE(result.Ok) << result.Error().toStdString();
    auto doc = std::make_unique<TvukXMLDocument>();
    if (result.Ok) doc->LoadFromBytes(result.Program.toUtf8());
    return doc;
}

// The first element of that name, depth first.
const TvukXMLItem* FindFirst(const TvukXMLItem* item, const QString& name) {
    // The item is checked before its children, so the result is the first match in document order;
    // nullptr when the subtree has none.
    if (item->Name() == name) return item;
    for (int i = 0; i < item->Count(); ++i)
        if (const TvukXMLItem* found = FindFirst(item->GetItems(i), name)) return found;
    return nullptr;
}

} // namespace

TEST(ZidadoZurivo, DefinitionIsComplete) {
    EnsureInitialized();
    const auto grammar = vukGetGrammar(QStringLiteral("ZidadoZurivo"));
    EXPECT_EQ(grammar->UnresolvedReferences(), QStringList());
    // The counts pin the definition at 40 reserved words and 20 messages.
    EXPECT_EQ(grammar->Keywords().size(), 40);
    // Every err key names a message, and every message is used or documented as such.
    const TvukXMLItem* root = grammar->Document().Root();
    const TvukXMLItem* parser = root->GetItems(root->Find(QStringLiteral("parser")));
    const TvukXMLItem* errors = parser->GetItems(parser->Find(QStringLiteral("errors")));
    EXPECT_EQ(errors->Count(), 20);
    // An explicit stack visits every element, in no particular order, and each err value must be
    // found among the messages; Find gives -1 for a missing one.
    std::vector<const TvukXMLItem*> pending{root};
    while (!pending.empty()) {
        const TvukXMLItem* item = pending.back();
        pending.pop_back();
        if (item->PropExists(QStringLiteral("err"))) {
            EXPECT_GE(errors->Find(item->GetProp(QStringLiteral("err"))), 0) << item->Name().toStdString();
        }
        for (int i = 0; i < item->Count(); ++i)
            pending.push_back(item->GetItems(i));
    }
    // Parsed once: a second compilation reuses the cached definition.
    EXPECT_EQ(vukGetGrammar(QStringLiteral("zidadozurivo")), grammar);
}

TEST(ZidadoZurivo, GoldenPrograms) {
    for (const char* name : {"zz_declarations", "zz_expressions", "zz_statements"}) {
        const QString base = QString::fromUtf8(name);
        // Each source file is compiled, and its program is compared with the stored file of the
        // same base name.
        const ILResult result = CompileText(ReadData(base + QStringLiteral(".pas")));
        ASSERT_TRUE(result.Ok) << name << ": " << result.Error().toStdString();
        ExpectGolden(base + QStringLiteral(".xml"), result.Program);
    }
}

TEST(ZidadoZurivo, IncludedUnitsComeOnceInReverseOrder) {
    TvukScript script;
    // The first search directory does not exist, so finding the units depends on the search going
    // on to the data directory.
    script.IncludePath() =
        QStringList{QStringLiteral("/nonexistent"), qortest::dataPath(QStringLiteral("script"))};
    const ILResult result = CompileScript(script, ReadData(QStringLiteral("zz_uses.pas")));
    ASSERT_TRUE(result.Ok) << result.Error().toStdString();
    ExpectGolden(QStringLiteral("zz_uses.xml"), result.Program);
}

TEST(ZidadoZurivo, UnitsFromTheHost) {
    TvukScript script;
    QStringList asked;
    // The callback runs for each unit to be included and fills unitText only for a and bad; the
    // other names are left empty and still compile.
    script.SetOnGetUnit([&](TvukScript* sender, const QString& unitName, QString& unitText) {
        EXPECT_EQ(sender, &script);
        asked.append(unitName);
        if (unitName == u"a") unitText = QStringLiteral("uses 'B';\nbegin end.");
        if (unitName == u"bad") unitText = QStringLiteral("\nbegin\n  x := ;\nend.");
    });
    ILResult result = CompileScript(script, QStringLiteral("uses 'a', 'b', 'empty';\nbegin end."));
    ASSERT_TRUE(result.Ok) << result.Error().toStdString();
    // The units are asked for in reverse order of the uses clause. B, used by unit a, is not asked
    // for again, so it is taken as the already included b.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("empty"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_TRUE(result.Program.contains(QStringLiteral("<uses unit=\"empty\"/>")));

    // An error inside a unit points into the unit's own text.
    result = CompileScript(script, QStringLiteral("uses 'bad';\nbegin end."));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error(), QStringLiteral("Expression expected @ 3:8 in bad"));
}

TEST(ZidadoZurivo, UnreadableUnitsAreCompileErrors) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pas")));
    TvukScript script;
    script.IncludePath() = QStringList{dir.path()};
    ILResult result = CompileScript(script, QStringLiteral("uses\n  'missing.pas';\nbegin end."));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(
        result.ErrorMsg,
        QStringLiteral("Cannot open file \"%1/missing.pas\". No such file or directory").arg(dir.path()));
    EXPECT_EQ(result.ErrorPos, QStringLiteral("2:3"));
    EXPECT_EQ(result.ErrorUnit, QString());

    // A directory named like a unit is found but refused as not a regular file.
    result = CompileScript(script, QStringLiteral("uses 'folder.pas'; begin end."));
    EXPECT_EQ(result.ErrorMsg,
              QStringLiteral("Cannot open file \"%1/folder.pas\". Not a regular file").arg(dir.path()));

    script.IncludePath() = QStringList{qortest::dataPath(QStringLiteral("script"))};
    result = CompileScript(script, QStringLiteral("uses 'broken.pas'; begin end."));
    // An error in a unit read from a file names that file as its unit.
    EXPECT_EQ(result.Error(), QStringLiteral("Expression expected @ 4:1 in broken.pas"));
}

TEST(ZidadoZurivo, SyntaxErrors) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"", "'BEGIN' expected @ 1:1"},
        {"x", "'BEGIN' expected @ 1:1"},
        {"var x: Integer;", "'BEGIN' expected @ 2:1"},
        {"begin end", "'.' expected @ 2:1"},
        {"begin x := 1", "';' expected @ 2:1"},
        {"begin a := 1 b := 2 end.", "';' expected @ 1:14"},
        {"program; begin end.", "Identifier expected @ 1:8"},
        {"program P begin end.", "';' expected @ 1:11"},
        {"uses x; begin end.", "Identifier expected @ 1:6"},
        {"uses 'a' begin end.", "';' expected @ 1:10"},
        {"const c 1; begin end.", "'=' expected @ 1:9"},
        {"const c = ; begin end.", "Expression expected @ 1:11"},
        {"const c = 1 begin end.", "';' expected @ 1:13"},
        {"var label: Integer; begin end.", "Identifier expected @ 1:5"},
        {"var x Integer; begin end.", "':' expected @ 1:7"},
        {"var x: ; begin end.", "Identifier expected @ 1:8"},
        {"var x: Integer begin end.", "';' expected @ 1:16"},
        {"var x: array[1] Integer; begin end.", "'OF' expected @ 1:17"},
        {"var x: array[1; begin end.", "']' expected @ 1:15"},
        {"var x: array[] of Integer; begin end.", "Expression expected @ 1:14"},
        {"var x: Integer = ; begin end.", "Expression expected @ 1:18"},
        {"procedure P begin end; begin end.", "';' expected @ 1:13"},
        {"procedure P; begin end begin end.", "';' expected @ 1:24"},
        {"procedure P(a: Integer; begin end; begin end.", "')' expected @ 1:25"},
        {"procedure ; begin end; begin end.", "Identifier expected @ 1:11"},
        {"function F; begin end; begin end.", "':' expected @ 1:11"},
        {"function F: ; begin end; begin end.", "Identifier expected @ 1:13"},
        {"begin x := ; end.", "Expression expected @ 1:12"},
        {"begin x : = 1 end.", "'=' expected @ 1:11"},
        {"begin x := (1 + 2; end.", "')' expected @ 1:18"},
        {"begin x := a[1; end.", "']' expected @ 1:15"},
        {"begin x := a(1; end.", "')' expected @ 1:15"},
        {"begin x := a.; end.", "Identifier expected @ 1:14"},
        {"begin x := [1, ; end.", "']' expected @ 1:16"},
        {"begin x := not ; end.", "Expression expected @ 1:16"},
        {"begin x := <abc; end.", "'>' expected @ 2:1"},
        {"begin if x y end.", "'THEN' expected @ 1:12"},
        {"begin if then end.", "Expression expected @ 1:10"},
        {"begin case x 1: y end end.", "'OF' expected @ 1:14"},
        {"begin case x of 1 y; end end.", "':' expected @ 1:19"},
        {"begin case x of 1: y", "'END' expected @ 2:1"},
        {"begin repeat x end.", "'UNTIL' expected @ 1:16"},
        {"begin repeat x until end.", "Expression expected @ 1:22"},
        {"begin while x y end.", "'DO' expected @ 1:15"},
        {"begin for 1 := 1 to 2 do end.", "Identifier expected @ 1:11"},
        {"begin for i = 1 to 2 do end.", "':' expected @ 1:13"},
        {"begin for i : = 1 to 2 do end.", "'=' expected @ 1:15"},
        {"begin for i := 1 upto 2 do end.", "'TO' or 'DOWNTO' expected @ 1:18"},
        {"begin for i := 1 to 2 x end.", "'DO' expected @ 1:23"},
        {"begin try x end.", "'FINALLY' or 'EXCEPT' expected @ 1:13"},
        {"begin try x finally y end end", "'.' expected @ 2:1"},
        {"begin try x except y", "'END' expected @ 2:1"},
        {"begin with do x; end.", "Expression expected @ 1:12"},
        {"begin with a x; end.", "'DO' expected @ 1:14"},
        {"begin\n  x := 1;\n  y := 2 +\nend.", "';' expected @ 3:10"}, // the loop drops the lone '+'
        {"begin\n  x := 1;\n  y := (2 +\nend.", "')' expected @ 3:11"},
    };
    // When the text ends on its first line, an error at the end is placed at 2:1, the start of the
    // line after it; begin end, var x: Integer; and the report expression that never finds its >
    // all show this.
    for (const auto& c : cases) {
        // Positions point at the offending token. In begin a := 1 b := 2 end. the b at column 14
        // is where ';' is expected. The reserved word label is refused as an identifier at column
        // 5. In begin x : = 1 end. the error falls at the '=' in column 11, after the blank.
        const ILResult result = CompileText(QString::fromUtf8(c.source));
        EXPECT_FALSE(result.Ok) << c.source;
        EXPECT_EQ(result.Error().toStdString(), c.error) << c.source;
    }
}

TEST(ZidadoZurivo, AcceptedOddities) {
    const char* sources[] = {
        "BEGIN End.",                            // keywords in any case
        "begin end. stray text ( is ignored",    // nothing after the final point is read
        "begin ; ; end.",                        // empty statements
        "begin case x of 1: y; end end.",        // last branch ending in ';'
        "begin case x of 1: y else z; end end.", // else branch ending in ';'
        "var a: array of Integer; begin end.",   // no dimensions
        "const a = 1; b = a; var x: Integer; begin end.",
        "begin x := Obj.Begin.End end.", // reserved words as member names
        "{ comment } (* another *) // line\nbegin end.",
    };
    // Only success is checked here, not the program produced.
    for (const char* source : sources) {
        const ILResult result = CompileText(QString::fromUtf8(source));
        EXPECT_TRUE(result.Ok) << source << ": " << result.Error().toStdString();
    }
}

TEST(ZidadoZurivo, LineEndsOfAnyKindGiveTheSamePositions) {
    EnsureInitialized();
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        const QString text = QStringList{QStringLiteral("begin"), QStringLiteral("  x := 1;"),
                                         QStringLiteral("  y := ;"), QStringLiteral("end.")}
                                 .join(QString::fromUtf8(lineEnd));
        // The parser is driven directly so that ErrorPos can be read from the script.
        TvukScript script;
        TvukILParser parser(&script);
        parser.SelectLanguage(QStringLiteral("ZidadoZurivo"));
        EXPECT_FALSE(parser.MakeILScript(text));
        EXPECT_EQ(script.ErrorPos(), QStringLiteral("3:8")) << lineEnd;
    }
}

TEST(ZidadoZurivo, StringLiteralsSurviveTheProgramExactly) {
    // The literal mixes text that looks like XML references and markup with a doubled quote at its
    // end.
    const QString literal = QStringLiteral("'a&b &#65; &quot; \"q\" <x> > '''");
    const QString expected = QStringLiteral("'a&b &#65; &quot; \"q\" <x> > ''"); // the normalised form
    auto doc = ProgramOf(QStringLiteral("begin s := ") + literal + QStringLiteral(" end."));
    const TvukXMLItem* leaf = FindFirst(doc->Root(), QStringLiteral("string"));
    ASSERT_NE(leaf, nullptr);
    // The text attribute has to give back the token exactly, with no reference decoded; as in the
    // lexer, the doubled quote is held as one quote inside the single quotes.
    EXPECT_EQ(leaf->GetProp(QStringLiteral("text")), expected);

    // The text of a report expression too.
    doc = ProgramOf(QStringLiteral("begin s := <T.\"&#65;&'\"> end."));
    leaf = FindFirst(doc->Root(), QStringLiteral("string"));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->GetProp(QStringLiteral("text")), QStringLiteral("'T.\"&#65;&'\"'"));
}

TEST(ZidadoZurivo, DeepNestingIsAnErrorNotACrash) {
    const int depth = 100000;
    // 100000 parentheses must give the nesting error as a failed result rather than a crash.
    const QString parens = QStringLiteral("begin x := ") + QString(depth, u'(') + u'1' +
                           QString(depth, u')') + QStringLiteral(" end.");
    ILResult result = CompileText(parens);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.ErrorMsg, QStringLiteral("Program is nested too deeply"));

    QString blocks;
    for (int i = 0; i < depth; ++i)
        blocks += QStringLiteral("begin ");
    // The blocks never close, yet the nesting error is the one reported, not a missing end.
    result = CompileText(blocks);
    EXPECT_EQ(result.ErrorMsg, QStringLiteral("Program is nested too deeply"));

    // Ordinary nesting is far below the limit.
    const QString fifty = QStringLiteral("begin x := ") + QString(50, u'(') + u'1' + QString(50, u')') +
                          QStringLiteral(" end.");
    EXPECT_TRUE(CompileText(fifty).Ok);
}
