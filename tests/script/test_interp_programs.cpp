// The program table: small programs and the values their variables hold after a run. A case
// carries its program per language; the other languages add their sources as further entries
// of `Sources` and must leave the same values.
#include "test_interp_support.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

const QString ZZ = QStringLiteral("ZidadoZurivo");

Variant Str(const char* text) {
    return Variant(QString::fromUtf8(text));
}

const std::vector<ProgramCase>& Programs() {
    static const std::vector<ProgramCase> cases = {
        {"OperatorPriorities",
         {{ZZ, "var a, b, c, d, e, g, h, n: Integer; f: Extended; t: Boolean;\n"
               "begin\n"
               "  a := 1 + 2 * 3; b := (1 + 2) * 3; c := 8 - 4 - 2; d := 7 div 2; e := 7 mod 3;\n"
               "  f := 7 / 2; g := 1 shl 4; h := -2 * 3; n := not 5;\n"
               "  t := (1 < 2) and not (2 < 1);\n"
               "end."}},
         {{"a", Variant(7)},
          {"b", Variant(9)},
          {"c", Variant(2)},
          {"d", Variant(3)},
          {"e", Variant(1)},
          {"f", Variant(3.5)},
          {"g", Variant(16)},
          {"h", Variant(-6)},
          {"n", Variant(-6)},
          {"t", Variant(true)}}},
        {"ForLoops",
         {{ZZ, "var i, sum, down, empty, last: Integer; trace: String;\n"
               "begin\n"
               "  for i := 1 to 10 do sum := sum + i;\n"
               "  for i := 3 downto 1 do trace := trace + Chr(i);\n"
               "  empty := 7; for empty := 1 to 0 do sum := -1;\n"
               "  last := 3; for i := 1 to last do last := 10;\n"
               "  down := i;\n"
               "end."}},
         {{"sum", Variant(55)},
          {"trace", Str("321")},
          {"empty", Variant(7)},
          {"down", Variant(3)},
          {"last", Variant(10)}}},
        {"WhileRepeatBreakContinue",
         {{ZZ, "var i, j, odd, inner, rep: Integer;\n"
               "begin\n"
               "  i := 0;\n"
               "  while i < 10 do begin i := i + 1; if i mod 2 = 0 then continue; odd := odd + 1 end;\n"
               "  for i := 1 to 3 do\n"
               "    for j := 1 to 100 do begin if j > 2 then break; inner := inner + 1 end;\n"
               "  repeat rep := rep + 1 until True;\n"
               "  while True do begin rep := rep + 10; if rep > 30 then break end;\n"
               "end."}},
         {{"odd", Variant(5)}, {"inner", Variant(6)}, {"rep", Variant(31)}, {"i", Variant(3)}}},
        {"ExitLeavesTheRoutineOnly",
         {{ZZ, "var calls, after: Integer;\n"
               "procedure P;\n"
               "var k: Integer;\n"
               "begin\n"
               "  for k := 1 to 10 do begin calls := calls + 1; if k = 3 then exit end;\n"
               "  calls := 100\n"
               "end;\n"
               "begin P; after := 1 end."}},
         {{"calls", Variant(3)}, {"after", Variant(1)}}},
        {"CaseWithRangesAndElse",
         {{ZZ, "var i: Integer; s, t: String;\n"
               "begin\n"
               "  for i := 0 to 7 do\n"
               "    case i of\n"
               "      1: s := s + 'a';\n"
               "      3..5, 7: s := s + 'b';\n"
               "      6: ;\n"
               "    else s := s + '-'\n"
               "    end;\n"
               "  case 'x' of 'a'..'m': t := 'low'; 'n'..'z': t := 'high'; end;\n"
               "end."}},
         {{"s", Str("-a-bbb-b")}, {"t", Str("high")}}},
        {"NestedRoutinesRecursionAndLocals",
         {{ZZ, "var f, g, h: Integer;\n"
               "function Fact(n: Integer): Integer;\n"
               "var below: Integer;\n"
               "begin\n"
               "  if n <= 1 then Result := 1\n"
               "  else begin below := Fact(n - 1); Result := n * below end\n"
               "end;\n"
               "function Outer(x: Integer): Integer;\n"
               "  function Inner(y: Integer): Integer;\n"
               "  begin Result := y * 10 end;\n"
               "begin Result := Inner(x) + Inner(Inner(x)) end;\n"
               "function Fib(n: Integer): Integer;\n"
               "begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;\n"
               "begin f := Fact(6); g := Outer(2); h := Fib(15) end."}},
         {{"f", Variant(720)}, {"g", Variant(220)}, {"h", Variant(610)}}},
        {"VarAndDefaultParameters",
         {{ZZ, "var a, b, c, d, e: Integer;\n"
               "procedure Swap(var x, y: Integer);\n"
               "var t: Integer;\n"
               "begin t := x; x := y; y := t end;\n"
               "function Add(x: Integer; y: Integer = 10): Integer;\n"
               "begin Result := x + y end;\n"
               "procedure Count(n: Integer; var total: Integer);\n"
               "var sub: Integer;\n"
               "begin\n"
               "  if n > 0 then begin Count(n - 1, sub); total := sub + n end else total := 0\n"
               "end;\n"
               "begin\n"
               "  a := 1; b := 2; Swap(a, b);\n"
               "  c := Add(1) + Add(1, 2);\n"
               "  IncBy(d); IncBy(d, 5);\n"
               "  Count(4, e);\n"
               "end."}},
         {{"a", Variant(2)}, {"b", Variant(1)}, {"c", Variant(14)}, {"d", Variant(6)}, {"e", Variant(10)}}},
        {"ArraysWithBounds",
         {{ZZ, "var a: array[1..5] of Integer; m: array[3, 2] of Integer; z: array of String;\n"
               "  c: array[2, 2, 2] of Integer; v, w: Variant; i, j, k, sum, lo, cell: Integer; s: String;\n"
               "begin\n"
               "  for i := 1 to 5 do a[i] := i * i;\n"
               "  for i := 0 to 2 do for j := 0 to 1 do m[i, j] := i * 10 + j;\n"
               "  z[0] := 'only'; s := z[0];\n"
               "  for i := 1 to 5 do sum := sum + a[i];\n"
               "  v := a; lo := v[2];\n"
               "  j := m[2, 1]; w := m; cell := w[1, 1];\n"
               "  c[1, 1, 1] := 8; k := c[1, 1, 1];\n"
               "end."}},
         {{"sum", Variant(55)},
          {"lo", Variant(4)},
          {"j", Variant(21)},
          {"cell", Variant(11)},
          {"k", Variant(8)},
          {"s", Str("only")}}},
        {"StringIndexing",
         {{ZZ, "var s, first, r: String; i: Integer;\n"
               "begin\n"
               "  s := 'abc'; s[2] := 'X'; first := s[1];\n"
               "  for i := 3 downto 1 do r := r + s[i];\n"
               "end."}},
         {{"s", Str("aXc")}, {"first", Str("a")}, {"r", Str("cXa")}}},
        {"TryExceptReportsTheError",
         {{ZZ, "var msg, cls, zero: String; after: Integer; i: Integer;\n"
               "begin\n"
               "  try RaiseError('boom'); after := 1 except msg := ExceptionMessage; cls := "
               "ExceptionClassName end;\n"
               "  try i := 0; i := 10 div i except zero := ExceptionClassName end;\n"
               "  after := after + 2;\n"
               "end."}},
         {{"msg", Str("boom")},
          {"cls", Str("EConvertError")},
          {"zero", Str("EDivByZero")},
          {"after", Variant(2)}}},
        {"TryFinallyRunsInFull",
         {{ZZ, "var trace: String; i: Integer;\n"
               "procedure P;\n"
               "begin\n"
               "  try trace := trace + 'a'; exit; trace := trace + 'x' finally trace := trace + 'b'; trace "
               ":= trace + 'c' end;\n"
               "  trace := trace + 'y'\n"
               "end;\n"
               "begin\n"
               "  P;\n"
               "  for i := 1 to 3 do\n"
               "    try if i = 2 then break finally trace := trace + 'd'; trace := trace + 'e' end;\n"
               "  trace := trace + IntToStr(i);\n"
               "end."}},
         {{"trace", Str("abcdede2")}}},
        {"NullAndVariantArithmetic",
         {{ZZ, "var v, w, x, y, z, n, c, two: Variant; b1, b2, b3, b4: Boolean;\n"
               "begin\n"
               "  two := '2';\n"
               "  v := Null; w := v + 1; x := two + 3; y := two + '3'; z := 1.5 + 1; n := 2147483647 + 1;\n"
               "  b1 := Null = Null; b2 := Null < 1; b3 := Null >= 1; b4 := Null <> 1;\n"
               "  c := True; c := c + 1;\n"
               "end."}},
         {{"w", Null()},
          {"x", Variant(5.0)},
          {"y", Str("23")},
          {"z", Variant(2.5)},
          {"n", Variant(static_cast<long long>(2147483648LL))},
          {"b1", Variant(true)},
          {"b2", Variant(false)},
          {"b3", Variant(false)},
          {"b4", Variant(true)},
          {"c", Variant(0)}}},
        {"InOperator",
         {{ZZ, "var i: Integer; hits, arr: String; a: Variant;\n"
               "begin\n"
               "  for i := 0 to 7 do if i in [1, 3..5] then hits := hits + '+' else hits := hits + '.';\n"
               "  a := [1, 3, Null, 5, 9];\n"
               "  for i := 0 to 10 do if i in a then arr := arr + '+' else arr := arr + '.';\n"
               "end."}},
         {{"hits", Str(".+.+++..")}, {"arr", Str(".+.+++...+.")}}},
        {"IsOperatorAndObjects",
         {{ZZ, "var c: TComponent; o: TObject; a, b, n: Boolean; name: String;\n"
               "begin\n"
               "  c := TComponent.Create(nil); o := c;\n"
               "  a := o is TComponent; b := c is TPersistent; n := nil is TObject;\n"
               "  name := o.ClassName; c.Free;\n"
               "end."}},
         {{"a", Variant(true)}, {"b", Variant(true)}, {"n", Variant(false)}, {"name", Str("TComponent")}}},
        {"ShortCircuitOnBooleans",
         {{ZZ, "var calls, bits: Integer; r1, r2: Boolean;\n"
               "function Touch: Boolean; begin calls := calls + 1; Result := True end;\n"
               "begin\n"
               "  r1 := False and Touch; r2 := True or Touch;\n"
               "  bits := 6 and 3;\n"
               "end."}},
         {{"calls", Variant(0)}, {"r1", Variant(false)}, {"r2", Variant(true)}, {"bits", Variant(2)}}},
        {"ConstantsInitialisersAndCompoundAssignments",
         {{ZZ, "const K = 5; L = K * 2;\n"
               "var x: Integer = L + 1; s: String = 'a'; f: Extended = 3; h: Integer = 4;\n"
               "begin\n"
               "  x := x - 1; s := s + 'b'; s := 'c' + s; f := f / 2; h := h * 3;\n"
               "  x := 2 * x;\n"
               "end."}},
         {{"x", Variant(20)},
          {"s", Str("cab")},
          {"f", Variant(1.5)},
          {"h", Variant(12)},
          {"L", Variant(10)}}},
        {"RoutinesCalledBeforeTheirText",
         {{ZZ, "var r: Integer;\n"
               "procedure A; begin r := B(2) end;\n"
               "function B(n: Integer): Integer; begin Result := n + 40 end;\n"
               "begin A end."}},
         {{"r", Variant(42)}}},
        {"ConversionsOnAssignment",
         {{ZZ, "var i: Integer; f: Extended; s: String; b: Boolean; v: Variant;\n"
               "begin v := '12'; i := v; v := 2; f := v; s := v; v := 0; b := v end."}},
         {{"i", Variant(12)}, {"f", Variant(2.0)}, {"s", Str("2")}, {"b", Variant(false)}}},
        {"MacroArgumentsAndOldStyleCalls",
         {{ZZ, "var src: String; t: Variant;\n"
               "begin src := SourceOf(1 +  2); t := Twice(21) end."}},
         {{"src", Str("1 +  2")}, {"t", Variant(42)}}},
    };
    return cases;
}

} // namespace

TEST(InterpPrograms, LeaveTheirValues) {
    for (const ProgramCase& program : Programs()) {
        for (const auto& [language, source] : program.Sources) {
            SCOPED_TRACE(std::string(program.Name) + " in " + language.toStdString());
            TestScript test(language);
            const QString error = test.Run(source);
            EXPECT_EQ(error.toStdString(), "");
            if (!error.isEmpty()) continue;
            for (const auto& [name, expected] : program.Expected) {
                const Variant actual = test.Script.GetVariable(name);
                EXPECT_TRUE(SameValue(actual, expected))
                    << name.toStdString() << ": " << Describe(actual).toStdString() << " instead of "
                    << Describe(expected).toStdString();
            }
        }
    }
}
