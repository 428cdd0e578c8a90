// The program builder: programs that must not compile, with their exact message and position,
// and what a failed or a loaded build leaves in the script.
#include "test_interp_support.h"

#include "script/vuk_iinterpreter_statements.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// The same language names as in the bind support, kept local to these tests.
const QString ZZ = QStringLiteral("ZidadoZurivo");
const QString ZPP = QStringLiteral("Z++Ozerer");
const QString BAS = QStringLiteral("DirazOzirez");
const QString JS = QStringLiteral("JScript");

// One program that must fail: per language its source and the expected "message @ line:column".
struct ErrorCase {
    const char* Name;
    std::map<QString, std::pair<QString, QString>> Sources;
};

const std::vector<ErrorCase>& ErrorCases() {
    // Positions are 1-based line:column of the character just past the offending token. For
    // example, in "  x := 1" the 'x' occupies column 3, so Undeclared expects 2:4.
    static const std::vector<ErrorCase> cases = {
        {"Undeclared", {{ZZ, {"begin\n  x := 1\nend.", "Undeclared identifier: 'x' @ 2:4"}}}},
        {"Redeclared",
         {{ZZ, {"var a, b: Integer; a: String;\nbegin end.", "Identifier redeclared: 'a' @ 1:21"}}}},
        {"RedeclaredRoutine",
         {{ZZ,
           {"procedure P; begin end;\nprocedure P; begin end;\nbegin end.",
            "Identifier redeclared: 'P' @ 2:12"}}}},
        {"UnknownType", {{ZZ, {"var a: TNoSuchClass;\nbegin end.", "Unknown type: 'TNoSuchClass' @ 1:20"}}}},
        {"AssignmentTypes",
         {{ZZ,
           {"var i: Integer;\nbegin i := 'text' end.", "Incompatible types: 'Integer', 'String' @ 2:18"}}}},
        {"FloatToInteger",
         {{ZZ,
           {"var i: Integer;\nbegin i := 1.5 end.", "Incompatible types: 'Integer', 'Extended' @ 2:15"}}}},
        {"OperandTypes",
         {{ZZ, {"var s: String; b: Boolean;\nbegin s := 'a' - 'b' end.", "Incompatible types @ 2:17"}}}},
        {"FirstOffendingOperand",
         {{ZZ,
           {"var b: Boolean; s: String;\nbegin b := (b + 1) = (s * 2) end.", "Incompatible types @ 2:16"}}}},
        {"BooleanArithmetic",
         {{ZZ, {"var b: Boolean; v: Variant;\nbegin v := b + 1 end.", "Incompatible types @ 2:15"}}}},
        {"NotEnoughParams",
         {{ZZ,
           {"function F(a, b: Integer): Integer; begin end;\nbegin F(1) end.",
            "Not enough actual parameters @ 2:8"}}}},
        {"TooManyParams",
         {{ZZ,
           {"procedure P(a: Integer = 1); begin end;\nbegin P; P(1, 2) end.",
            "Too many actual parameters @ 2:11"}}}},
        {"ArgumentTypes",
         {{ZZ,
           {"procedure P(a: Integer); begin end;\nbegin P('x') end.",
            "Incompatible types: 'Integer', 'String' @ 2:12"}}}},
        {"ConstantIsReadOnly",
         {{ZZ, {"const K = 1;\nbegin K := 2 end.", "Left side cannot be assigned to @ 2:13"}}}},
        {"ForVariableMustBeNumeric",
         {{ZZ,
           {"var s: String;\nbegin for s := 1 to 2 do end.",
            "For loop variable must be numeric variable @ 2:12"}}}},
        {"StringsHaveNoMembers",
         {{ZZ,
           {"var s: String;\nbegin s.Length := 1 end.",
            "Strings doesn't have properties or methods @ 2:15"}}}},
        {"IndexOnANumber", {{ZZ, {"var i: Integer;\nbegin i[1] := 1 end.", "Array type required @ 2:9"}}}},
        {"WithNeedsAnObject",
         {{ZZ, {"var i: Integer;\nbegin with i do ; end.", "Class type required @ 2:13"}}}},
        {"NewNeedsAClass",
         {{ZPP, {"int i;\n{ i = new Integer; }", "Class type required @ 2:18"}},
          {JS, {"var i = 1;\nvar k = new i();", "Class type required @ 2:14"}}}},
        {"DeleteNeedsAnObject", {{ZPP, {"int i;\n{ delete i; }", "Class type required @ 2:11"}}}},
        {"AddressOfAChain",
         {{ZZ,
           {"var s: String;\nprocedure P; begin end;\nbegin s := @P.X end.", "Variable required @ 3:13"}}}},
        {"ReportExpressionNeedsGet",
         {{ZZ,
           {"var x: Variant;\nbegin x := <Data.\"Field\"> end.", "Undeclared identifier: 'Get' @ 2:13"}}}},
        {"SyntaxErrorOfTheGrammar", {{ZZ, {"begin\n  x := 1\n", "';' expected @ 4:1"}}}},
        // A break or continue in no loop of its routine would end every enclosing statement.
        {"BreakInTheMainBlock",
         {{ZZ, {"var x: Integer;\nbegin x := 1; Break; x := 2 end.", "Break outside of a loop @ 2:15"}},
          {ZPP, {"int x;\n{ x = 1; break; x = 2; }", "Break outside of a loop @ 2:10"}},
          {BAS, {"x = 1\nbreak\nx = 2", "Break outside of a loop @ 2:1"}},
          {JS, {"x = 1;\nbreak; x = 2;", "Break outside of a loop @ 2:1"}}}},
        {"ContinueInARoutine",
         {{ZZ, {"procedure P;\nbegin Continue end;\nbegin P end.", "Continue outside of a loop @ 2:7"}},
          {ZPP, {"void P() {\n  continue; }\n{ P(); }", "Continue outside of a loop @ 2:3"}},
          {BAS, {"sub P\n  continue\nend sub\nP", "Continue outside of a loop @ 2:3"}},
          {JS, {"function P() {\n  continue; }\nP();", "Continue outside of a loop @ 2:3"}}}},
        {"BreakInACaseOfNoLoop",
         {{ZZ,
           {"var x, y: Integer;\nbegin x := 1; case x of 1: begin y := 1; Break end end end.",
            "Break outside of a loop @ 2:42"}},
          {ZPP,
           {"int x, y, z;\n{ x = 1; switch (x) { case 1: { y = 1; break; } } z = 5; }",
            "Break outside of a loop @ 2:40"}},
          {BAS,
           {"x = 1\nselect case x\ncase 1:\n  y = 1\n  break\nend select", "Break outside of a loop @ 5:3"}},
          {JS,
           {"x = 1;\nswitch (x) { case 1: { y = 1; break; } } z = 5;", "Break outside of a loop @ 2:31"}}}},
        {"ContinueInATryOfNoLoop",
         {{ZZ, {"begin\n  try Continue finally end\nend.", "Continue outside of a loop @ 2:7"}},
          {ZPP, {"{\n  try { continue; } finally { } }", "Continue outside of a loop @ 2:9"}},
          {BAS, {"try\n  continue\nfinally\nend try", "Continue outside of a loop @ 2:3"}},
          {JS, {"try {\n  continue; } finally { }", "Continue outside of a loop @ 2:3"}}}},
    };
    return cases;
}

} // namespace

// Every case runs in a fresh TestScript per language, and the trace names both the case and the
// language.
TEST(Builder, ErrorsWithMessageAndPosition) {
    for (const ErrorCase& error : ErrorCases()) {
        for (const auto& [language, expected] : error.Sources) {
            SCOPED_TRACE(std::string(error.Name) + " in " + language.toStdString());
            TestScript test(language);
            // Compared as std::string so a mismatch prints both texts readably.
            EXPECT_EQ(test.Compile(expected.first).toStdString(), expected.second.toStdString());
        }
    }
}

// A successful program is compiled first, then one that fails only at its last statement. By that
// point a and P are declared and statements are built, so the failed build must undo all of that.
TEST(Builder, AFailedBuildLeavesNothingBehind) {
    TestScript test;
    ASSERT_EQ(test.Compile("var kept: Integer; begin kept := 1 end.").toStdString(), "");
    // Snapshot of the state after the good build, taken to be compared once the bad build fails.
    const int symbols = test.Script.Count();
    const int statements = test.Script.Statement()->Count();
    const auto lines = test.Script.UnitLines();
    // 1:66 is the assignment of 'x' at the very end, reached after every declaration was
    // processed.
    EXPECT_EQ(
        test.Compile("var a: Integer; procedure P; begin end; begin a := 1; P; a := 'x' end.").toStdString(),
        "Incompatible types: 'Integer', 'String' @ 1:66");
    EXPECT_EQ(test.Script.Count(), symbols);
    EXPECT_EQ(test.Script.Statement()->Count(), statements);
    // The variable a, declared only by the failed program, must not remain as a symbol.
    EXPECT_FALSE(test.Script.FindLocal(QStringLiteral("a")));
    EXPECT_EQ(test.Script.UnitLines(), lines);
    // The script still runs what it held.
    EXPECT_NO_THROW(test.Script.Execute());
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("kept")).AsInteger(), 1);
}

// GetILCode writes the source as an intermediate program, and a separate fresh script builds and
// runs it with SetILCode.
TEST(Builder, IntermediateProgramRoundTrip) {
    const QString text =
        QStringLiteral("var r: Integer;\n"
                       "function Twice2(n: Integer = 4): Integer; begin Result := n * 2 end;\n"
                       "begin\n"
                       "  r := Twice2 + Twice2(1)\n"
                       "end.");
    TestScript source;
    source.Script.SetLines(text.split(u'\n'));
    QByteArray program;
    QBuffer out(&program);
    out.open(QIODevice::WriteOnly);
    // Called without Compile, so GetILCode works from the lines just set.
    ASSERT_TRUE(source.Script.GetILCode(out));

    TestScript loaded;
    QBuffer in(&program);
    in.open(QIODevice::ReadOnly);
    ASSERT_TRUE(loaded.Script.SetILCode(in)) << loaded.Script.ErrorMsg().toStdString();
    loaded.Script.Execute();
    // Twice2 with its default 4 gives 8, and Twice2(1) gives 2, so r is 10.
    EXPECT_EQ(loaded.Script.GetVariable(QStringLiteral("r")).AsInteger(), 10);
    EXPECT_TRUE(loaded.Script.IsExecutableLine(4));
    EXPECT_FALSE(loaded.Script.IsExecutableLine(3));

    // A hand-made program with the compound division of an integer.
    QByteArray handMade(
        R"(<?xml version="1.0"?><program><var pos="1:1"><ident text="h" pos="1:2"/>)"
        R"(<type text="Integer" pos="1:3"/></var><compoundstmt pos="2:1">)"
        R"(<assignstmt pos="2:1"><dsgn pos="2:1"><node text="h" pos="2:2"/></dsgn>)"
        R"(<expr pos="2:3" pos1="2:4"><number text="4" pos="2:4"/></expr></assignstmt>)"
        R"(<assignstmt pos="3:1"><dsgn pos="3:1"><node text="h" pos="3:2"/></dsgn>)"
        R"(<modificator text="/" pos="3:3"/><expr pos="3:4" pos1="3:5"><number text="2" pos="3:5"/>)"
        R"(</expr></assignstmt></compoundstmt></program>)");
    TestScript manual;
    QBuffer hand(&handMade);
    hand.open(QIODevice::ReadOnly);
    ASSERT_TRUE(manual.Script.SetILCode(hand)) << manual.Script.ErrorMsg().toStdString();
    manual.Script.Execute();
    EXPECT_TRUE(SameValue(manual.Script.GetVariable(QStringLiteral("h")), Variant(2)));

    // An assignment statement with no children at all.
    QByteArray broken("<?xml version=\"1.0\"?><program><assignstmt/></program>");
    QBuffer bad(&broken);
    bad.open(QIODevice::ReadOnly);
    // SetILCode reports the broken program by returning false, leaving the message in ErrorMsg
    // rather than throwing.
    EXPECT_FALSE(manual.Script.SetILCode(bad));
    EXPECT_EQ(manual.Script.ErrorMsg(), "List index out of bounds (0)");
}

namespace {

// `count` copies of `open`, then `middle`, then `count` copies of `close`.
QByteArray Nested(const QByteArray& open, int count, const QByteArray& middle, const QByteArray& close) {
    // For example, Nested("<a>", 2, "x", "</a>") gives "<a><a>x</a></a>".
    return open.repeated(count) + middle + close.repeated(count);
}

const QByteArray One = R"(<expr pos="1:1" pos1="1:2"><number text="1" pos="1:2"/></expr>)";
// The statement x := 1, with x taken from a variable that each test adds.
const QByteArray AssignOne =
    R"(<assignstmt pos="1:1"><dsgn pos="1:1"><node text="x" pos="1:1"/></dsgn>)" + One + "</assignstmt>";

// x := the expression of `items`.
QByteArray AssignExpression(const QByteArray& items) {
    // Wraps the expression in an assignment to x inside a compound statement, making a complete
    // program body.
    return R"(<compoundstmt pos="1:1"><assignstmt pos="1:1"><dsgn pos="1:1"><node text="x" pos="1:1"/></dsgn>)"
           R"(<expr pos="1:1" pos1="1:2">)" +
           items + "</expr></assignstmt></compoundstmt>";
}

// Loads the program of `body`: "" when it builds, else "message @ position".
QString Load(TvukScript& script, const QByteArray& body) {
    QByteArray bytes = "<?xml version=\"1.0\"?><program>" + body + "</program>";
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    // ErrorPos may be empty, which leaves the text ending in "@ " as the self-including unit
    // shows.
    return script.SetILCode(in) ? QString() : script.ErrorMsg() + QStringLiteral(" @ ") + script.ErrorPos();
}

} // namespace

// Building recurses once per level of the program, and running what was built does too: a
// program that nests deeper than the builder allows is refused whole, whatever nests.
TEST(Builder, ProgramsNestedTooDeeplyAreRefused) {
    // 20000 levels must exceed the builder's limit for every structured case below.
    const int deep = 20000;
    const QByteArray plus = R"(<op text="+" pos="1:1"/><number text="1" pos="1:1"/>)";
    const QByteArray call = R"(<dsgn pos="1:1"><node text="Twice" pos="1:1"/>)";
    // Each case nests one construct 20000 times, or 300000 for unknown elements. Two cases are
    // flat text whose operators nest the operator tree instead.
    const struct {
        const char* Name;
        QByteArray Body;
    } cases[] = {
        {"elements the builder does not know", Nested("<a>", 300000, "", "</a>")},
        {"compound statements", Nested(R"(<compoundstmt pos="1:1">)", deep, AssignOne, "</compoundstmt>")},
        {"if statements", Nested(R"(<ifstmt pos="1:1">)" + One + R"(<thenstmt pos="1:1">)", deep, AssignOne,
                                 "</thenstmt></ifstmt>")},
        {"loops", Nested(R"(<whilestmt pos="1:1">)" + One, deep, AssignOne, "</whilestmt>")},
        {"routines", Nested(R"(<procedure pos="1:1"><name text="p" pos="1:1"/>)", deep, "", "</procedure>")},
        {"units", Nested(R"(<uses unit="u"><program>)", deep, "", "</program></uses>")},
        {"brackets",
         AssignExpression(Nested(R"(<expr pos="1:1" pos1="1:2"><op text="(" pos="1:1"/>)", deep,
                                 R"(<number text="1" pos="1:1"/>)", R"x(<op text=")" pos="1:1"/></expr>)x"))},
        {"calls",
         R"(<compoundstmt pos="1:1"><callstmt pos="1:1">)" +
             Nested(call + R"(<expr pos="1:1" pos1="1:2">)", deep, call + One + "</dsgn>", "</expr></dsgn>") +
             "</callstmt></compoundstmt>"},
        // Flat, but each operator nests the operator tree one level deeper.
        {"a chain of additions", AssignExpression(R"(<number text="1" pos="1:1"/>)" + plus.repeated(deep))},
        {"a chain of signs", AssignExpression(QByteArray(R"(<op text="unminus" pos="1:1"/>)").repeated(deep) +
                                              R"(<number text="1" pos="1:1"/>)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestScript test;
        // Every case assigns to x, so x is declared before the symbol count is taken.
        test.Script.AddVariable(QStringLiteral("x"), QStringLiteral("Integer"), Variant(0));
        const int symbols = test.Script.Count();
        // Only the text before '@' is compared, trailing space included, so whatever position is
        // reported does not matter.
        EXPECT_EQ(Load(test.Script, c.Body).section(u'@', 0, 0).toStdString(),
                  "Program is nested too deeply ");
        // Refused whole: no symbols are added and no statement is built.
        EXPECT_EQ(test.Script.Count(), symbols);
        EXPECT_EQ(test.Script.Statement()->Count(), 0);
    }

    // A unit that includes itself nests without end.
    TestScript selfIncluding;
    // The text of unit u uses u itself, so each load triggers another load until the limit stops
    // it.
    selfIncluding.Script.SetOnGetILUnit([](TvukScript*, const QString&, QString& text) {
        text = QStringLiteral("<?xml version=\"1.0\"?><program><uses unit=\"u\"/></program>");
    });
    // No position is reported for this refusal.
    EXPECT_EQ(Load(selfIncluding.Script, R"(<uses unit="u"/>)").toStdString(),
              "Program is nested too deeply @ ");

    // What real programs nest stays far inside the limit.
    TestScript shallow;
    // The body is 100 nested compound statements around x := 1 followed by 499 "+1" terms: 500
    // ones, well within the limit.
    shallow.Script.AddVariable(QStringLiteral("x"), QStringLiteral("Integer"), Variant(0));
    ASSERT_EQ(
        Load(shallow.Script, Nested(R"(<compoundstmt pos="1:1">)", 100,
                                    AssignExpression(R"(<number text="1" pos="1:1"/>)" + plus.repeated(499)),
                                    "</compoundstmt>"))
            .toStdString(),
        "");
    shallow.Script.Execute();
    EXPECT_EQ(shallow.Script.GetVariable(QStringLiteral("x")).AsInteger(), 500);
}

// Source text reaches the same limit: a long chain of operators reads without any nesting,
// but its operator tree nests as deep as the chain is long.
TEST(Builder, LongOperatorChainsInSourceAreRefused) {
    // 20000 terms of 1, joined by '+' into one flat sum.
    QStringList terms;
    for (int i = 0; i < 20000; ++i)
        terms.append(QStringLiteral("1"));
    const QString sum = terms.join(u'+');
    TestScript test;
    EXPECT_EQ(test.Compile(QStringLiteral("var x: Integer;\nbegin\n  x := ") + sum + QStringLiteral("\nend."))
                  .toStdString(),
              "Program is nested too deeply @ 3:8");

    // As a report's expression is evaluated: the message comes back as the value.
    TestScript evaluating;
    // When evaluated as an expression, the sum is not thrown out as an error: the message comes
    // back as the result value.
    EXPECT_EQ(evaluating.Script.Evaluate(sum).AsString(), QStringLiteral("Program is nested too deeply"));
    // The flag is what tells that message apart from a genuine string result.
    EXPECT_TRUE(evaluating.Script.EvaluteRiseError());
    // The first 500 terms evaluate normally to 500.
    EXPECT_EQ(evaluating.Script.Evaluate(terms.mid(0, 500).join(u'+')).AsInteger(), 500);
}
