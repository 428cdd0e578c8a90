// Z++Ozerer, DirazOzirez and JScript source that must not compile, with the exact message and
// position; the forms each language accepts that are easy to get wrong; and their lexical
// rules: comments, strings, numbers, case, line ends.
#include "ScriptTestSupport.h"
#include "test_interp_support.h"

#include "script/vuk_iilparser.h"
#include "script/vuk_xml.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// Language names handed to CompileText; each call of ExpectOutcomes runs its whole table under one
// of them, though a #language line inside a source can still switch the definition.
const QString Zpp = QStringLiteral("Z++Ozerer");
const QString Bas = QStringLiteral("DirazOzirez");
const QString Js = QStringLiteral("JScript");

struct Case {
    const char* Source;  // lines separated by LF
    const char* Outcome; // "ok" or "message @ line:column"
};

// Compiles every row on its own, so an error in one row cannot hide another. Success maps to the
// literal "ok" and failure to result.Error(), so one Outcome field holds both kinds of row.
// EXPECT_EQ carries on after a mismatch and prints the language and source to identify the row.
void ExpectOutcomes(const QString& language, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const ILResult result = CompileText(QString::fromUtf8(c.Source), language);
        EXPECT_EQ((result.Ok ? QStringLiteral("ok") : result.Error()).toStdString(), c.Outcome)
            << language.toStdString() << ": " << c.Source;
    }
}

// The text of the first string literal of a compiled program.
QString FirstString(const QString& source, const QString& language) {
    // EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
    // returning void; the lookup below still runs after a failed compile.
    const ILResult result = CompileText(source, language);
    EXPECT_TRUE(result.Ok) << result.Error().toStdString();
    TvukXMLDocument doc;
    // The compiled program is XML text; it is parsed so that string elements can be found at any
    // depth.
    doc.LoadFromBytes(result.Program.toUtf8());
    // Depth-first walk with an explicit stack. Children are pushed last to first so the first
    // child is popped first: for children A, B, C the stack gets C, B, A and A is visited next,
    // which keeps document order.
    std::vector<const TvukXMLItem*> pending{doc.Root()};
    while (!pending.empty()) {
        const TvukXMLItem* item = pending.back();
        pending.pop_back();
        // Stops at the first element named "string" and returns its "text" property, so in the
        // JScript row the trailing "" literal is never reached.
        if (item->Name() == u"string") return item->GetProp(QStringLiteral("text"));
        for (int i = item->Count() - 1; i >= 0; --i)
            pending.push_back(item->GetItems(i));
    }
    // Reached only when no string element exists anywhere in the program.
    return QString();
}

} // namespace

// Each message names the first token that does not fit. When the text ends early, the position is
// the start of the line after the last, such as 2:1 for one-line sources, while empty text reports
// 1:1. Messages name keywords in upper case, as in 'WHILE' and 'DEFINE', though the source must
// write them in lower case.
TEST(ZppOzerer, SyntaxErrors) {
    ExpectOutcomes(Zpp, {
                            {"", "'{' expected @ 1:1"},
                            {"int x;", "'{' expected @ 2:1"},
                            {"int f() {}", "'{' expected @ 2:1"},
                            {"{ x = 1 }", "';' expected @ 1:9"},
                            {"{ return 1 }", "';' expected @ 1:12"},
                            {"{ x = ; }", "Expression expected @ 1:7"},
                            {"{ x = 1;", "'}' expected @ 2:1"},
                            {"#define 1 2 {}", "Identifier expected @ 1:9"},
                            {"#define X {}", "Expression expected @ 1:11"},
                            {"#defin X 1 {}", "'DEFINE' expected @ 1:2"},
                            {"#include x {}", "Identifier expected @ 1:10"},
                            {"int x {}", "';' expected @ 1:7"},
                            {"int a[3; {}", "']' expected @ 1:8"},
                            {"int a[]; {}", "Expression expected @ 1:7"},
                            {"int f(int) {} {}", "Identifier expected @ 1:10"},
                            {"int f(int a {} {}", "')' expected @ 1:13"},
                            {"int f(int a = ) {} {}", "Expression expected @ 1:15"},
                            {"{ if x) y(); }", "'(' expected @ 1:6"},
                            {"{ if (x y(); }", "')' expected @ 1:9"},
                            {"{ if () y(); }", "Expression expected @ 1:7"},
                            {"{ If (x) y(); }", "';' expected @ 1:10"}, // If(x) is a call
                            {"{ switch x {} }", "'(' expected @ 1:10"},
                            {"{ switch (x) case 1: ; }", "'{' expected @ 1:14"},
                            {"{ switch (x) { case : ; } }", "Expression expected @ 1:21"},
                            {"{ switch (x) { case 1 ; } }", "':' expected @ 1:23"},
                            {"{ switch (x) { case 1: ; default ; } }", "':' expected @ 1:34"},
                            {"{ switch (x) { case 1: ; x = 1; } }", "'}' expected @ 1:26"},
                            {"{ switch (x) { } }", "'}' expected @ 1:3"},
                            {"{ do x++; (x); }", "'WHILE' expected @ 1:11"},
                            {"{ do x++; while x; }", "'(' expected @ 1:17"},
                            {"{ do x++; while (x; }", "')' expected @ 1:19"},
                            {"{ do x++; while (x) }", "';' expected @ 1:21"},
                            {"{ while x) ; }", "'(' expected @ 1:9"},
                            {"{ for i = 0; i; i++) ; }", "'(' expected @ 1:7"},
                            {"{ for (i = 0 i; i++) ; }", "';' expected @ 1:14"},
                            {"{ for (;;) ; }", "Expression expected @ 1:9"},
                            {"{ for (; i ) ; }", "';' expected @ 1:12"},
                            {"{ for (; i; i++ ; }", "')' expected @ 1:17"},
                            {"{ try { } x }", "'FINALLY' or 'EXCEPT' expected @ 1:11"},
                            {"{ try { } finally x; }", "'FINALLY' or 'EXCEPT' expected @ 1:11"},
                            {"{ try x; finally { } }", "'}' expected @ 1:3"},
                            {"{ x = new ; }", "Expression expected @ 1:11"},
                            {"{ delete ; }", "Expression expected @ 1:10"},
                            {"{ x = (1 + 2; }", "')' expected @ 1:13"},
                            {"{ x = a[1][2; }", "']' expected @ 1:13"},
                            {"{ x = a(1; }", "')' expected @ 1:10"},
                            {"{ x = [1, ; }", "']' expected @ 1:11"},
                            {"{ x = !; }", "Expression expected @ 1:8"},
                            {"{ x = <abc; }", "'>' expected @ 2:1"},
                            {"{ x = \"abc; }", "Expression expected @ 1:7"},
                            {"{ x = a.; }", "';' expected @ 1:8"},
                            {"{ x = a & b; }", "';' expected @ 1:9"}, // only && is an operator
                            {"{ x = a = b; }", "';' expected @ 1:9"}, // equality is ==
                            {"{ x = a < = b; }", "';' expected @ 1:9"},
                            {"{ x = 1; /* never closed }", "'}' expected @ 2:1"},
                            {"{ exit = 1; }", "';' expected @ 1:8"},
                        });
}

TEST(ZppOzerer, AcceptedForms) {
    ExpectOutcomes(Zpp, {
                            // Keywords only in lower case: capitalised, they are names.
                            {"{ IF = 1; Return = If; While(x); }", "ok"},
                            // "include", "exit" and type names are reserved nowhere.
                            {"{ include = 1; int = 2; exit; }", "ok"},
                            {"{ while (x) }", "ok"},
                            {"{ if (x) ; else ; }", "ok"},
                            {"{ x = a<b; y = a< <T.\"F\">; z = a<<b; }", "ok"},
                            {"{ x = 1; /* a /* b */ y = 2; // z\n }", "ok"},
                            // Like ZidadoZurivo's final "end.", the main block ends the program.
                            {"{ x = 1; } trailing text", "ok"},
                        });
}

TEST(DirazOzirez, SyntaxErrors) {
    ExpectOutcomes(Bas, {
                            {"x = 1 y = 2", "End of line expected @ 1:7"},
                            {"x = 1 : : y = 2", "End of line expected @ 1:9"},
                            {"x = 1 +", "End of line expected @ 1:7"},
                            {"x = 1 _ y", "End of line expected @ 1:7"},
                            {"x = a.", "End of line expected @ 1:6"},
                            {"x = ", "Expression expected @ 1:5"},
                            {"x = \"abc", "Expression expected @ 1:5"},
                            {"x = (1", "')' expected @ 1:7"},
                            {"x = a[1", "']' expected @ 1:8"},
                            {"x = a(1", "')' expected @ 1:8"},
                            {"x = not", "Expression expected @ 1:8"},
                            {"x = [1,", "']' expected @ 1:8"},
                            {"x = new", "Expression expected @ 1:8"},
                            {"x = <abc", "'>' expected @ 2:1"},
                            {"dim", "Identifier expected @ 1:4"},
                            {"dim x as", "Identifier expected @ 1:9"},
                            {"dim a[1", "']' expected @ 1:8"},
                            {"dim a[]", "Expression expected @ 1:7"},
                            {"imports x", "Identifier expected @ 1:9"},
                            {"set x", "Expression expected @ 1:5"},
                            {"delete", "Expression expected @ 1:7"},
                            {"if x y = 1", "'THEN' expected @ 1:6"},
                            {"if then", "Expression expected @ 1:4"},
                            {"if x then\n y = 1", "'END' expected @ 3:1"},
                            {"if x then\n y = 1\nend", "'IF' expected @ 3:4"},
                            {"if x then\nelseif then\nend if", "Expression expected @ 2:8"},
                            {"if x then\nelseif y\nend if", "'THEN' expected @ 2:9"},
                            // A one-line else branch must end its if on the same line.
                            {"if x then\nelse y = 1\nend if", "'END' expected @ 2:11"},
                            {"select x", "'CASE' expected @ 1:8"},
                            {"select case", "Expression expected @ 1:12"},
                            {"select case x\ncase 1\nend select", "':' expected @ 2:7"},
                            {"select case x\ncase 1:\n y = 1", "'END' expected @ 4:1"},
                            {"select case x\ncase 1:\n y = 1\nend", "'SELECT' expected @ 4:4"},
                            {"select case x\ncase 1:\n y = 1\ncase\nend select", "'ELSE' expected @ 4:5"},
                            {"select case x\ncase 1:\n y = 1\ncase else\nend select", "':' expected @ 4:10"},
                            {"do\nloop x", "'WHILE' expected @ 2:6"},
                            {"do\nloop until", "Expression expected @ 2:11"},
                            {"while x\n y = 1", "'WEND' expected @ 3:1"},
                            {"while\nwend", "Expression expected @ 1:6"},
                            {"for = 1 to 2\nnext", "Identifier expected @ 1:5"},
                            {"for i 1 to 2\nnext", "'=' expected @ 1:7"},
                            {"for i = to 2\nnext", "Expression expected @ 1:9"},
                            {"for i = 1 2\nnext", "'TO' expected @ 1:11"},
                            {"for i = 1 to 2 step\nnext", "Expression expected @ 1:20"},
                            {"for i = 1 to 2", "'NEXT' expected @ 2:1"},
                            {"try\n x = 1\nend try", "'FINALLY' or 'CATCH' expected @ 3:1"},
                            {"try\nfinally\nend", "'TRY' expected @ 3:4"},
                            {"with\nend with", "Expression expected @ 1:5"},
                            {"with o\n x = 1\nend", "'WITH' expected @ 3:4"},
                            {"sub\nend sub", "Identifier expected @ 1:4"},
                            {"sub P(a\nend sub", "')' expected @ 1:8"},
                            {"sub P", "'END' expected @ 2:1"},
                            {"sub P\nend", "'SUB' expected @ 2:4"},
                            {"function F as\nend function", "Identifier expected @ 1:14"},
                            {"function F\nend", "'FUNCTION' expected @ 2:4"},
                            // Text no statement can start is an error, not the end of the program.
                            {"next", "End of line expected @ 1:1"},
                            {"x = 1\nend if\ny = 2", "End of line expected @ 2:1"},
                            {"do\n x = 1", "End of line expected @ 1:1"},
                            {"REM note", "End of line expected @ 1:1"},
                        });
}

// Every row must compile: an empty program, programs of only comments and blank lines, keywords in
// mixed case, and an if whose then part is empty before else.
TEST(DirazOzirez, AcceptedForms) {
    ExpectOutcomes(Bas, {
                            {"", "ok"},
                            {"' nothing but\nrem comments", "ok"},
                            {"IF x THEN\n y = 1\nEnd If", "ok"},
                            {"sub P()\nend sub", "ok"},
                            {"if x then\nelse\n y = 1\nend if", "ok"}, // empty then part
                            {"x = 1\n\n\n' c\nrem c\n\ny = 2", "ok"},
                        });
}

// Rows shaped like the Z++Ozerer ones give the same messages, with columns moved back by the
// missing "{ ", as "x = ;" fails at 1:5 where "{ x = ; }" fails at 1:7. Where no statement can
// begin, the message is "Statement expected" at that text. A do-while missing its ';' at the end
// reports 2:1, the start of the line after the last.
TEST(JScript, SyntaxErrors) {
    ExpectOutcomes(Js, {
                           {"x = ;", "Expression expected @ 1:5"},
                           {"x = (1;", "')' expected @ 1:7"},
                           {"x = a[1;", "']' expected @ 1:8"},
                           {"x = a(1;", "')' expected @ 1:8"},
                           {"x = !;", "Expression expected @ 1:6"},
                           {"x = new;", "Expression expected @ 1:8"},
                           {"x = [1, ;", "']' expected @ 1:9"},
                           {"x = <abc", "'>' expected @ 2:1"},
                           {"x = \"abc", "Expression expected @ 1:5"},
                           {"var a[2;", "']' expected @ 1:8"},
                           {"var a = ;", "Expression expected @ 1:9"},
                           {"import x;", "Identifier expected @ 1:8"},
                           {"delete;", "Expression expected @ 1:7"},
                           {"{ x = 1;", "'}' expected @ 2:1"},
                           {"if x) y();", "'(' expected @ 1:4"},
                           {"if (x y();", "')' expected @ 1:7"},
                           {"if () x;", "Expression expected @ 1:5"},
                           {"function (a) {}", "Expression expected @ 1:10"},
                           {"function f(a {}", "')' expected @ 1:14"},
                           {"function f() { x = 1;", "'}' expected @ 2:1"},
                           {"switch x {}", "'(' expected @ 1:8"},
                           {"switch (x) case", "'{' expected @ 1:12"},
                           {"switch (x) { case : x; }", "Expression expected @ 1:19"},
                           {"switch (x) { case 1 x; }", "':' expected @ 1:21"},
                           {"switch (x) { case 1: x; default x; }", "':' expected @ 1:33"},
                           {"switch (x) { case 1: x; y; }", "'}' expected @ 1:25"},
                           {"do x++; (x);", "'WHILE' expected @ 1:9"},
                           {"do x++; while x;", "'(' expected @ 1:15"},
                           {"do x++; while (x)", "';' expected @ 2:1"},
                           {"while x) y;", "'(' expected @ 1:7"},
                           {"for i = 0; i; i++) x;", "'(' expected @ 1:5"},
                           {"for (i = 0 i; i++) x;", "';' expected @ 1:12"},
                           {"for (;;) x;", "Expression expected @ 1:7"},
                           {"for (i = 0; i; i++ ;", "')' expected @ 1:20"},
                           {"try x; catch y;", "'FINALLY' or 'EXCEPT' expected @ 1:8"},
                           {"with (o x;", "')' expected @ 1:9"},
                           {"with () x;", "Expression expected @ 1:7"},
                           // Text no statement can start is an error, not the end of the program.
                           {"x = 1; }", "Statement expected @ 1:8"},
                           {"a = 1;; b = 2;", "Statement expected @ 1:7"},
                           {"else x = 1;", "Statement expected @ 1:1"},
                           {"if (x) ;", "Statement expected @ 1:1"},
                           {"function f() x", "Statement expected @ 1:1"},
                           {"with o x;", "Statement expected @ 1:1"},
                           {"var ;", "Statement expected @ 1:1"},
                       });
}

// Every row must compile: keywords in any case, statements on one line with no ';' between them,
// and a last statement with no ';' at all, unlike Z++Ozerer where "{ x = 1 }" is an error.
TEST(JScript, AcceptedForms) {
    ExpectOutcomes(Js, {
                           {"", "ok"},
                           {"// nothing\n/* at all */", "ok"},
                           {"IF (x) y = 1; ELSE y = 2; VAR z", "ok"},
                           {"x = 1 y = 2", "ok"},
                           {"exit;", "ok"}, // no exit statement: a call of a routine "exit"
                       });
}

TEST(Languages, StringLiterals) {
    // Holds a reference to one of the file-scope language names, which outlive this array. The
    // expected text is the "text" property as FirstString returns it, wrapped in single quotes.
    const struct {
        const QString& language;
        const char* source;
        const char* text;
    } cases[] = {
        {Zpp, R"({ s = "a\nb\rc\x41\X42\\\"\q"; })", "'a\nb\rcAB\\\"q'"},
        {Js, R"(s = "it's" + "")", "'it's'"},
        {Bas, R"(s = "say ""hi"" \n")", "'say \"hi\" \\n'"},
    };
    // Each row is converted and looked up on its own; the source is printed on a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(FirstString(QString::fromUtf8(c.source), c.language).toStdString(), c.text) << c.source;
}

TEST(DirazOzirez, CommentsContinuationAndNames) {
    // "rem" starts a comment only as a whole word; "_" continues a line only at its end.
    const ILResult result = CompileText(QStringLiteral("remaining = 1 rem comment\n"
                                                       "_total = _\n"
                                                       "  remaining + 1 ' comment\n"),
                                        Bas);
    // ASSERT stops the test here on failure, so the searches below do not add further failures.
    ASSERT_TRUE(result.Ok) << result.Error().toStdString();
    EXPECT_TRUE(result.Program.contains(QStringLiteral("<node text=\"remaining\" pos=\"1:10\"/>")));
    EXPECT_TRUE(result.Program.contains(QStringLiteral("<node text=\"_total\" pos=\"2:7\"/>")));
    EXPECT_TRUE(result.Program.contains(QStringLiteral("<node text=\"remaining\" pos=\"3:12\"/>")));
    // Neither comment form leaves any text in the program, so the word "comment" must not appear.
    EXPECT_FALSE(result.Program.contains(QStringLiteral("comment")));
}

// Also without a line break after the last line, as a unit's text may come.
TEST(DirazOzirez, AnyLineEndsGiveTheSameProgram) {
    // The script and parser are built directly here rather than through CompileText, so
    // initialization is done first.
    EnsureInitialized();
    const QStringList lines{QStringLiteral("x = 1 _"),   QStringLiteral("  + 2 ' note"),
                            QStringLiteral("if x then"), QStringLiteral("  y = 1"),
                            QStringLiteral("end if"),    QString()};
    QString expected;
    // CRLF, LF and CR in turn. The first program saved becomes the reference, so the other two
    // must give the same XML text, positions included.
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        TvukScript script;
        TvukILParser parser(&script);
        parser.SelectLanguage(Bas);
        ASSERT_TRUE(parser.MakeILScript(lines.join(QString::fromUtf8(lineEnd))))
            << script.ErrorMsg().toStdString();
        const QString program = QString::fromUtf8(parser.ILScript().SaveToBytes());
        // expected is empty only before the first pass; that pass compares the program with
        // itself.
        if (expected.isEmpty()) expected = program;
        // The line end is printed in hex so that CR and LF show on a failure.
        EXPECT_EQ(program, expected) << "line ends " << QByteArray(lineEnd).toHex().toStdString();
    }
}

TEST(Languages, LanguageDirectiveSwitchesTheDefinition) {
    ExpectOutcomes(QStringLiteral("ZidadoZurivo"),
                   {
                       {"#language DirazOzirez\nx = 1\nif x then y = 2", "ok"},
                       {"#language JScript\nx = 1; }", "Statement expected @ 2:8"},
                   });
    ExpectOutcomes(Js, {
                           {"#language Z++Ozerer\n{ x = 1; }", "ok"},
                           {"# Language  ZidadoZurivo \nbegin end.", "ok"},
                       });
}

// Errors the program builder finds, at the names they concern.
TEST(Languages, BuildErrors) {
    // Rows that parse but fail when the program is built. Positions again fall just past the name:
    // in "{ int k = 1; int k = 2; }" the second k is column 18, hence 1:19.
    const struct {
        const QString& language;
        const char* source;
        const char* error;
    } cases[] = {
        {Zpp, "{ y = 1; }", "Undeclared identifier: 'y' @ 1:4"},
        {Zpp, "{ int k = 1; int k = 2; }", "Identifier redeclared: 'k' @ 1:19"},
        {Zpp, "int f(int a, int a) { } { }", "Identifier redeclared: 'a' @ 1:19"},
        {Zpp, "TFoo f; { }", "Unknown type: 'TFoo' @ 1:5"},
        {Zpp, "int x; { x = \"a\"; }", "Incompatible types: 'Integer', 'String' @ 1:17"},
        {Zpp, "int f(int a) { return a; } { f(); }", "Not enough actual parameters @ 1:31"},
        {Zpp, "#define K 1\n{ K = 2; }", "Left side cannot be assigned to @ 2:8"},
        {Bas, "dim x\ndim x", "Identifier redeclared: 'x' @ 2:6"},
        {Bas, "sub P\nend sub\nsub P\nend sub", "Identifier redeclared: 'P' @ 3:6"},
        {Bas, "dim c as TFoo", "Unknown type: 'TFoo' @ 1:14"},
        {Bas, "dim x as integer\nx = \"a\"", "Incompatible types: 'Integer', 'String' @ 2:8"},
        {Js, "var x; var x;", "Identifier redeclared: 'x' @ 1:13"},
        {Js, "function f() {} function f() {}", "Identifier redeclared: 'f' @ 1:27"},
        {Js, "function f(a) { return a; } f(1, 2);", "Too many actual parameters @ 1:30"},
    };
    // A new TestScript is constructed per row in that row's language, and its Compile result is
    // compared as the full message.
    for (const auto& c : cases) {
        TestScript test(c.language);
        EXPECT_EQ(test.Compile(QString::fromUtf8(c.source)).toStdString(), c.error) << c.source;
    }
}
