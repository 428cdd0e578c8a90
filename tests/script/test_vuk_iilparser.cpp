// The grammar interpreter's matching rules, each shown on a small definition of its own.
#include "ScriptTestSupport.h"

#include "platform/Exceptions.h"
#include "script/vuk_iilparser.h"
#include "script/vuk_iilparser_grammar.h"
#include "script/vuk_itools.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// Registers a definition under `name` (hidden from the language list) and returns the name.
QString Language(const QString& name, const QString& parser, const QString& rules) {
    // The built definition carries two messages, e1 and e2, whose texts E1 and E2 are what the
    // expected errors below show, and one integer type, which is why each compiled program ends
    // with the same types block; parser settings go inside the parser element and the rules follow
    // the fixed parts.
    vukRegisterLanguage(name,
                        QStringLiteral("<?xml version=\"1.0\"?><language text=\"") + name +
                            QStringLiteral("\"><parser>") + parser +
                            QStringLiteral("<errors><e1 text=\"E1\"/><e2 text=\"E2\"/></errors></parser>"
                                           "<types><int type=\"integer\"/></types><empty/>") +
                            rules + QStringLiteral("</language>"));
    return name;
}

// Folds a compile into one comparable string: ok on success, otherwise Error(), which reads
// message @ line:column, so one expectation checks both the message and where it was raised.
QString Outcome(const QString& text, const QString& language) {
    const ILResult result = CompileText(text, language);
    return result.Ok ? QStringLiteral("ok") : result.Error();
}

} // namespace

// skip="0" on the '=' rule stops blanks from being passed over before it, so ':' and '=' match as
// one operator only when written together.
TEST(VukGrammar, TwoCharacterOperatorsMustTouch) {
    const QString lang =
        Language(QStringLiteral("@Assign"), QString(),
                 QStringLiteral("<program><ident/><char text=\":\"/>"
                                "<char text=\"=\" skip=\"0\" err=\"e1\"/><ident/></program>"));
    EXPECT_EQ(Outcome(QStringLiteral("x := y"), lang), QStringLiteral("ok"));
    // In x : = y the blank at column 4 makes the '=' rule fail, and the error is placed at the '='
    // itself, column 5.
    EXPECT_EQ(Outcome(QStringLiteral("x : = y"), lang), QStringLiteral("E1 @ 1:5"));
}

// The optional switch may match nothing, while the plain switch tries its alternatives in order
// and raises e1 at the current position when none of them matches.
TEST(VukGrammar, SwitchesAndTheirErrors) {
    const QString lang = Language(
        QStringLiteral("@Switch"), QString(),
        QStringLiteral("<program><optionalswitch><char text=\"+\" add=\"p\"/><char text=\"-\" add=\"m\"/>"
                       "</optionalswitch><switch err=\"e1\"><char text=\"*\"/><char text=\"/\"/></switch>"
                       "</program>"));
    EXPECT_EQ(Outcome(QStringLiteral("+ *"), lang), QStringLiteral("ok"));
    EXPECT_EQ(Outcome(QStringLiteral("/"), lang), QStringLiteral("ok"));
    // The '-' satisfies the optional switch, then '?' at column 3 is neither '*' nor '/', so the
    // switch raises E1 there.
    EXPECT_EQ(Outcome(QStringLiteral("- ?"), lang), QStringLiteral("E1 @ 1:3"));
}

// The parser setting names e2 as the message for text left over after the program rule, which is
// how the stray c below is reported.
TEST(VukGrammar, LoopsAndSeparators) {
    const QString lang =
        Language(QStringLiteral("@List"), QStringLiteral("<unreadtext text=\"e2\"/>"),
                 QStringLiteral("<program><loop text=\",\"><ident add=\"i\"/></loop></program>"));
    // The loop stops before a missing separator, after its last complete pass.
    EXPECT_EQ(Outcome(QStringLiteral("a, b c"), lang), QStringLiteral("E2 @ 1:6"));
    // A trailing separator is consumed without a following identifier, since neither an error nor
    // unread text is reported.
    const ILResult result = CompileText(QStringLiteral("a, b,"), lang);
    ASSERT_TRUE(result.Ok) << result.Error().toStdString();
    // Each add attribute turns a match into a child of that name with its text and a pos; here pos
    // is the column following each identifier, 1:2 after a and 1:5 after b.
    EXPECT_EQ(result.Program,
              QStringLiteral("<?xml version=\"1.0\"?>\n<program>\n"
                             "  <i text=\"a\" pos=\"1:2\"/>\n  <i text=\"b\" pos=\"1:5\"/>\n"
                             "  <types>\n    <int type=\"integer\"/>\n  </types>\n</program>\n"));
    // Empty text fails the first pass of the loop, and because ident carries no err, the generic
    // syntax error is given at 1:1.
    EXPECT_EQ(Outcome(QString(), lang), QStringLiteral("Syntax error @ 1:1"));
}

// term="1" marks the loop's element as one whose failure may end the loop: after a completed pass
// its error is dropped, and matching goes on with the next rule.
TEST(VukGrammar, LoopsWithdrawErrorsThatMayEndThem) {
    const QString term = Language(QStringLiteral("@Term"), QString(),
                                  QStringLiteral("<program><loop><ident err=\"e1\" term=\"1\"/></loop>"
                                                 "<char text=\".\" err=\"e2\"/></program>"));
    // Passes for a and b complete; the third pass fails on '.', its E1 is withdrawn, and the '.'
    // rule then matches.
    EXPECT_EQ(Outcome(QStringLiteral("a b ."), term), QStringLiteral("ok"));
    EXPECT_EQ(Outcome(QStringLiteral("."), term), QStringLiteral("E1 @ 1:1")); // one pass: nothing withdrawn

    const QString plain =
        Language(QStringLiteral("@Plain"), QString(),
                 QStringLiteral("<program><loop><ident err=\"e1\"/></loop><char text=\".\"/></program>"));
    // Without term, the failing third pass keeps its E1 at the '.', column 5, even though the '.'
    // rule would match.
    EXPECT_EQ(Outcome(QStringLiteral("a b ."), plain), QStringLiteral("E1 @ 1:5"));
    const QString skip = Language(QStringLiteral("@Skip"), QString(),
                                  QStringLiteral("<program><loop skip=\"1\"><ident err=\"e1\"/></loop>"
                                                 "<char text=\".\"/></program>"));
    // skip="1" on the loop itself also keeps the failing last pass from raising its error.
    EXPECT_EQ(Outcome(QStringLiteral("a b ."), skip), QStringLiteral("ok"));
}

TEST(VukGrammar, CaseSensitiveDefinitions) {
    // The same rules are used twice; only the parser settings for case and the keyword list
    // differ.
    const QString rules = QStringLiteral("<program><keyword text=\"IF\" node=\"if\"/><ident/></program>");
    const QString sensitive =
        Language(QStringLiteral("@Sensitive"),
                 QStringLiteral("<casesensitive text=\"1\"/><keywords><if/></keywords>"), rules);
    // With case sensitivity only the listed spelling, lower-case if, is reserved, so the keyword
    // rule accepts if but not IF.
    EXPECT_EQ(Outcome(QStringLiteral("if x"), sensitive), QStringLiteral("ok"));
    EXPECT_NE(Outcome(QStringLiteral("IF x"), sensitive), QStringLiteral("ok"));
    EXPECT_EQ(Outcome(QStringLiteral("if IF"), sensitive), QStringLiteral("ok")); // not a reserved word

    const QString insensitive =
        Language(QStringLiteral("@Insensitive"), QStringLiteral("<keywords><if/></keywords>"), rules);
    EXPECT_EQ(Outcome(QStringLiteral("If x"), insensitive), QStringLiteral("ok"));
    // Without case sensitivity IF is the reserved if again, so the ident rule refuses it.
    EXPECT_NE(Outcome(QStringLiteral("if IF"), insensitive), QStringLiteral("ok"));
}

TEST(VukGrammar, WalkWithoutAMessageStillFails) {
    const QString lang = Language(QStringLiteral("@Silent"), QString(),
                                  QStringLiteral("<program><ident/><ident/><char text=\";\"/></program>"));
    EXPECT_EQ(Outcome(QStringLiteral("a\n b c"), lang), QStringLiteral("Syntax error @ 2:4"));
}

TEST(VukGrammar, DefinitionsWithoutProgramOrWithMissingRules) {
    // With no program rule the text is not read at all, and the program holds only the types
    // block.
    const QString empty = Language(QStringLiteral("@Empty"), QString(), QString());
    const ILResult result = CompileText(QStringLiteral("anything at all"), empty);
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.Program, QStringLiteral("<?xml version=\"1.0\"?>\n<program>\n  <types>\n"
                                             "    <int type=\"integer\"/>\n  </types>\n</program>\n"));

    const QString missing =
        Language(QStringLiteral("@Missing"), QString(),
                 QStringLiteral("<program><switch><ident/><nosuchrule/></switch></program>"));
    // Rule names that no element defines are collected when the definition is read, without making
    // it fail.
    EXPECT_EQ(vukGetGrammar(missing)->UnresolvedReferences(), QStringList{QStringLiteral("nosuchrule")});
    EXPECT_EQ(Outcome(QStringLiteral("x"), missing), QStringLiteral("ok")); // only reaching it raises
    try {
        // '1' is no identifier, so the switch goes on to the missing rule, which raises an
        // exception instead of returning a failed result.
        CompileText(QStringLiteral("1"), missing);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid language definition"));
    }
}

TEST(VukGrammar, LanguageDirective) {
    EnsureInitialized();
    const QString dots =
        Language(QStringLiteral("@Dots"), QString(),
                 QStringLiteral("<program><loop><char text=\".\" add=\"dot\"/></loop></program>"));
    for (const char* lineEnd : {"\n", "\r", "\r\n"}) {
        TvukScript script;
        TvukILParser parser(&script);
        // ZidadoZurivo is selected first, so the directive has to override it; the blanks and the
        // capital L show that both are accepted in the directive.
        parser.SelectLanguage(QStringLiteral("ZidadoZurivo"));
        const QString text =
            QStringLiteral("# Language  @Dots ") + QString::fromUtf8(lineEnd) + QStringLiteral(" ..");
        ASSERT_TRUE(parser.MakeILScript(text)) << script.ErrorMsg().toStdString();
        EXPECT_EQ(parser.LangName(), dots);
        const TvukXMLItem* program = parser.ILScript().Root();
        // Two dot children plus the types block; the first dot is at column 2 and, as in the loop
        // test, its pos is the column after it.
        ASSERT_EQ(program->Count(), 3);
        EXPECT_EQ(program->GetItems(0)->GetProp(QStringLiteral("pos")), QStringLiteral("2:3"));
    }
    try {
        // An unknown name in the directive raises the same exception as an unknown language passed
        // directly.
        CompileText(QStringLiteral("#language Nope\nbegin end."));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Language 'Nope' not found"));
    }
    // Without the word "language" the line is ordinary text.
    EXPECT_EQ(Outcome(QStringLiteral("#languages x"), QStringLiteral("ZidadoZurivo")),
              QStringLiteral("'BEGIN' expected @ 1:1"));
}

TEST(VukGrammar, UnregisteredSyntaxTypeRaises) {
    try {
        // An unknown language name raises an exception rather than returning a failed result.
        CompileText(QStringLiteral("begin end."), QStringLiteral("Klingon"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Language 'Klingon' not found"));
    }
}
