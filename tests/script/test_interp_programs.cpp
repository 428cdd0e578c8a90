// The program table: small programs and the values their variables hold after a run. A case
// carries its program per language; the other languages add their sources as further entries
// of `Sources` and must leave the same values.
#include "test_interp_support.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// Key for the first language: every Sources entry pairs one of these four strings with a program,
// and the tests hand that string to TestScript's constructor and print it in every failure trace.
// Programs under this key put their body in begin ... end., assign with :=, and set a function's
// value through Result. In TryFinallyRunsInFull, P appends 'a' and leaves by exit, and its finally
// block still appends 'b' and 'c', so 'x' and 'y' are never added. This key has no entry in
// CppForWithoutBodyOrWithSeveralInitialisers, UndeclaredNamesBecomeGlobals or
// RoutineDeclaredInsideALoop.
const QString ZZ = QStringLiteral("ZidadoZurivo");
// Key for the brace-style programs, which, per the table's own note, require declarations and take
// their constants from #define lines. In ConstantsInitialisersAndCompoundAssignments, x = L + 1
// with K = 5 gives 5 * 2 + 1 = 11. Then x -= 1 gives 10 and x = 2 * x gives the expected 20, and
// the same case expects L to read back as 10. These sources also write div for integer division,
// so d = 7 div 2 gives 3. The key has no entry in WithStatement, IndexedVariantParameter,
// UndeclaredNamesBecomeGlobals or RoutineDeclaredInsideALoop.
const QString ZPP = QStringLiteral("Z++Ozerer");
const QString BAS = QStringLiteral("DirazOzirez");
// Key for the fourth language, whose programs declare with plain var and, per the table's own
// note, have no default parameter values. VarAndDefaultParameters therefore passes 10 itself:
// Add(1, 10) + Add(1, 2) gives 11 + 3 = 14, the same c the other languages reach through y = 10.
// By-reference parameters are written &x, so Swap leaves a = 2 and b = 1. It has no entry in
// ShortCircuitOnBooleans or ConversionsOnAssignment, whose comments give the reasons. It is one of
// only two keys in UndeclaredNamesBecomeGlobals and RoutineDeclaredInsideALoop.
const QString JS = QStringLiteral("JScript");

// Wraps a UTF-8 C string as a QString Variant. The table uses it for expected string values such
// as "cab", "aXc" and "abd", so these are built through QString::fromUtf8 rather than handed over
// as a raw char pointer. Any non-ASCII text added to an expected value must be UTF-8 in this
// source file for the conversion to produce the intended characters.
Variant Str(const char* text) {
    return Variant(QString::fromUtf8(text));
}

// Returns the one shared table. The function-local static is built on the first call and then kept
// for the rest of the process, so both tests below walk the same cases in the same order, and the
// references they hold never dangle. C++ guarantees that this first construction runs exactly
// once, even if calls race. Because the vector is const, neither test can change a case while
// iterating.
const std::vector<ProgramCase>& Programs() {
    // Each entry is {Name, Sources, Expected}. Sources pairs a language key with a program text,
    // and Expected names variables to read after the run with the values they must hold; variables
    // not listed are not checked, and every source in the case must leave the same values. Trace
    // for BreakAndContinueInACaseOfALoop: i = 1 adds 1, i = 2 continues, and i = 3 adds 3 for s =
    // 4. At i = 4 the break leaves the loop while its finally adds 10, so s = 14, i stays 4, and z
    // = 5 still runs.
    static const std::vector<ProgramCase> cases = {
        {"OperatorPriorities",
         {{ZZ, "var a, b, c, d, e, g, h, n: Integer; f: Extended; t: Boolean;\n"
               "begin\n"
               "  a := 1 + 2 * 3; b := (1 + 2) * 3; c := 8 - 4 - 2; d := 7 div 2; e := 7 mod 3;\n"
               "  f := 7 / 2; g := 1 shl 4; h := -2 * 3; n := not 5;\n"
               "  t := (1 < 2) and not (2 < 1);\n"
               "end."},
          {ZPP, "int a, b, c, d, e, g, h, n; float f; bool t;\n"
                "{\n"
                "  a = 1 + 2 * 3; b = (1 + 2) * 3; c = 8 - 4 - 2; d = 7 div 2; e = 7 % 3;\n"
                "  f = 7 / 2; g = 1 << 4; h = -2 * 3; n = !5;\n"
                "  t = (1 < 2) && !(2 < 1);\n"
                "}"},
          {BAS, "dim a as integer, b as integer, c, d, e, g, h, n\n"
                "dim f as decimal, t as boolean\n"
                "a = 1 + 2 * 3 : b = (1 + 2) * 3 : c = 8 - 4 - 2 : d = 7 \\ 2 : e = 7 mod 3\n"
                "f = 7 / 2 : g = 2 * 8 : h = -2 * 3 : n = not 5\n"
                "t = (1 < 2) and not (2 < 1)"},
          {JS, "var a = 1 + 2 * 3, b = (1 + 2) * 3, c = 8 - 4 - 2, d = 7 div 2, e = 7 % 3;\n"
               "f = 7 / 2; g = 1 << 4; h = -2 * 3; n = !5\n"
               "t = (1 < 2) && !(2 < 1)"}},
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
               "end."},
          {ZPP, "int i, sum, down, empty, last; String trace;\n"
                "{\n"
                "  for (i = 1; i <= 10; i++) sum += i;\n"
                "  for (i = 3; i >= 1; i--) trace = trace + Chr(i);\n"
                "  empty = 7; for (int k = 1; k <= 0; k++) sum = -1;\n"
                "  last = 3; for (i = 1; i <= 3; i++) last = 10;\n"
                "  down = i - 1; // the loop variable ends one past the bound\n"
                "}"},
          {BAS, "dim i, sum as integer, down, empty, last, trace as string\n"
                "for i = 1 to 10\n"
                "  sum = sum + i\n"
                "next\n"
                "for i = 3 to 1 step -1\n"
                "  trace = trace & Chr(i)\n"
                "next\n"
                "empty = 7\n"
                "for empty = 1 to 0\n"
                "  sum = -1\n"
                "next\n"
                "last = 3\n"
                "for i = 1 to last\n"
                "  last = 10\n"
                "next\n"
                "down = i"},
          {JS, "var i, sum = 0, down, empty, last, trace = \"\";\n"
               "for (i = 1; i <= 10; i++) sum += i;\n"
               "for (i = 3; i >= 1; i--) trace = trace + Chr(i);\n"
               "empty = 7; for (var k = 1; k <= 0; k++) sum = -1;\n"
               "last = 3; for (i = 1; i <= 3; i++) last = 10;\n"
               "down = i - 1; // the loop variable ends one past the bound"}},
         {{"sum", Variant(55)},
          {"trace", Str("321")},
          {"empty", Variant(7)},
          {"down", Variant(3)},
          {"last", Variant(10)}}},
        {"CppForWithoutBodyOrWithSeveralInitialisers",
         {{ZPP, "int i, j, n;\n"
                "{\n"
                "  { for (i = 0; i < 3; i++) }\n"
                "  for (j = 0; j < 4; j++);\n"
                "  for (int a = 0, b = 5; a < b; a++) n++;\n"
                "}"},
          {JS, "var i, j, n = 0;\n"
               "for (i = 0; i < 3; i++) {}\n"
               "for (j = 0; j < 4; j++) {}\n"
               "for (var a = 0, b = 5; a < b; a++) n++;"}},
         {{"i", Variant(3)}, {"j", Variant(4)}, {"n", Variant(5)}}},
        {"WhileRepeatBreakContinue",
         {{ZZ, "var i, j, odd, inner, rep: Integer;\n"
               "begin\n"
               "  i := 0;\n"
               "  while i < 10 do begin i := i + 1; if i mod 2 = 0 then continue; odd := odd + 1 end;\n"
               "  for i := 1 to 3 do\n"
               "    for j := 1 to 100 do begin if j > 2 then break; inner := inner + 1 end;\n"
               "  repeat rep := rep + 1 until True;\n"
               "  while True do begin rep := rep + 10; if rep > 30 then break end;\n"
               "end."},
          {ZPP, "int i, j, odd, inner, rep;\n"
                "{\n"
                "  i = 0;\n"
                "  while (i < 10) { i++; if (i % 2 == 0) continue; odd += 1; }\n"
                "  for (i = 0; i < 3; i++)\n"
                "    for (j = 1; j <= 100; j++) { if (j > 2) break; inner++; }\n"
                "  do rep++; while (!True);\n"
                "  while (true) { rep += 10; if (rep > 30) break; }\n"
                "}"},
          {BAS, "dim i as integer, j as integer, odd as integer, inner as integer, rep as integer\n"
                "i = 0\n"
                "while i < 10\n"
                "  i = i + 1\n"
                "  if i mod 2 = 0 then continue\n"
                "  odd = odd + 1\n"
                "wend\n"
                "for i = 1 to 3\n"
                "  for j = 1 to 100\n"
                "    if j > 2 then break\n"
                "    inner += 1\n"
                "  next\n"
                "next\n"
                "do\n"
                "  rep++\n"
                "loop until True\n"
                "do\n"
                "  rep += 10\n"
                "  if rep > 30 then break\n"
                "loop while True"},
          {JS, "var i = 0, j, odd = 0, inner = 0, rep = 0;\n"
               "while (i < 10) { i++; if (i % 2 == 0) continue; odd += 1; }\n"
               "for (i = 0; i < 3; i++)\n"
               "  for (j = 1; j <= 100; j++) { if (j > 2) break; inner++; }\n"
               "do rep++; while (!True);\n"
               "while (true) { rep += 10; if (rep > 30) break; }"}},
         {{"odd", Variant(5)}, {"inner", Variant(6)}, {"rep", Variant(31)}, {"i", Variant(3)}}},
        // A break in a case of a loop leaves the loop, not only the case.
        {"BreakAndContinueInACaseOfALoop",
         {{ZZ, "var i, s, z: Integer;\n"
               "begin\n"
               "  for i := 1 to 9 do begin\n"
               "    case i of 2: Continue; 4: begin try Break finally s := s + 10 end end; end;\n"
               "    s := s + i\n"
               "  end;\n"
               "  z := 5\n"
               "end."},
          {ZPP, "int i, s, z;\n"
                "{\n"
                "  for (i = 1; i <= 9; i++) {\n"
                "    switch (i) { case 2: { continue; } case 4: { try { break; } finally { s += 10; } } }\n"
                "    s += i;\n"
                "  }\n"
                "  z = 5;\n"
                "}"},
          {BAS, "dim i, s as integer, z\n"
                "for i = 1 to 9\n"
                "  select case i\n"
                "  case 2:\n"
                "    continue\n"
                "  case 4:\n"
                "    try\n"
                "      break\n"
                "    finally\n"
                "      s += 10\n"
                "    end try\n"
                "  end select\n"
                "  s += i\n"
                "next\n"
                "z = 5"},
          {JS, "var i, s = 0, z;\n"
               "for (i = 1; i <= 9; i++) {\n"
               "  switch (i) { case 2: { continue; } case 4: { try { break; } finally { s += 10; } } }\n"
               "  s += i;\n"
               "}\n"
               "z = 5;"}},
         {{"i", Variant(4)}, {"s", Variant(14)}, {"z", Variant(5)}}},
        {"ExitLeavesTheRoutineOnly",
         {{ZZ, "var calls, after: Integer;\n"
               "procedure P;\n"
               "var k: Integer;\n"
               "begin\n"
               "  for k := 1 to 10 do begin calls := calls + 1; if k = 3 then exit end;\n"
               "  calls := 100\n"
               "end;\n"
               "begin P; after := 1 end."},
          {ZPP, "int calls, after;\n"
                "void P() {\n"
                "  int k;\n"
                "  for (k = 1; k <= 10; k++) { calls++; if (k == 3) exit; }\n"
                "  calls = 100;\n"
                "}\n"
                "{ P(); after = 1; }"},
          {BAS, "dim calls as integer, after\n"
                "sub P\n"
                "  dim k\n"
                "  for k = 1 to 10\n"
                "    calls = calls + 1\n"
                "    if k = 3 then exit\n"
                "  next\n"
                "  calls = 100\n"
                "end sub\n"
                "P\n"
                "after = 1"},
          {JS, "var calls = 0, after;\n"
               "function P() {\n"
               "  var k;\n"
               "  for (k = 1; k <= 10; k++) { calls++; if (k == 3) return; }\n"
               "  calls = 100;\n"
               "}\n"
               "P(); after = 1;"}},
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
               "end."},
          {ZPP, "int i; String s, t;\n"
                "{\n"
                "  for (i = 0; i <= 7; i++)\n"
                "    switch (i) {\n"
                "      case 1: s += \"a\";\n"
                "      case 3..5, 7: s = s + \"b\";\n"
                "      default: s = s + \"-\";\n"
                "    }\n"
                "  switch (\"x\") { case \"a\"..\"m\": t = \"low\"; case \"n\"..\"z\": t = \"high\"; }\n"
                "}"},
          {BAS, "dim i, s as string, t\n"
                "for i = 0 to 7\n"
                "  select case i\n"
                "  case 1:\n"
                "    s = s & \"a\"\n"
                "  case 3..5, 7:\n"
                "    s = s + \"b\"\n"
                "  case else:\n"
                "    s = s & \"-\"\n"
                "  end select\n"
                "next\n"
                "select case \"x\"\n"
                "case \"a\"..\"m\": t = \"low\"\n"
                "case \"n\"..\"z\": t = \"high\"\n"
                "end select"},
          {JS, "var i, s = \"\", t;\n"
               "for (i = 0; i <= 7; i++)\n"
               "  switch (i) {\n"
               "    case 1: s += \"a\";\n"
               "    case 3..5, 7: s = s + \"b\";\n"
               "    default: s = s + \"-\";\n"
               "  }\n"
               "switch (\"x\") { case \"a\"..\"m\": t = \"low\"; case \"n\"..\"z\": t = \"high\"; }"}},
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
               "begin f := Fact(6); g := Outer(2); h := Fib(15) end."},
          {ZPP, "int f, g, h;\n"
                "int Fact(int n) {\n"
                "  int below;\n"
                "  if (n <= 1) return 1; else { below = Fact(n - 1); return n * below; }\n"
                "}\n"
                "int Inner(int y) { return y * 10; }\n"
                "int Outer(int x) { return Inner(x) + Inner(Inner(x)); }\n"
                "int Fib(int n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }\n"
                "{ f = Fact(6); g = Outer(2); h = Fib(15); }"},
          {BAS, "dim f, g, h\n"
                "function Fact(n)\n"
                "  dim below\n"
                "  if n <= 1 then\n"
                "    return 1\n"
                "  else\n"
                "    below = Fact(n - 1)\n"
                "    return n * below\n"
                "  end if\n"
                "end function\n"
                "function Outer(x)\n"
                "  function Inner(y)\n"
                "    return y * 10\n"
                "  end function\n"
                "  return Inner(x) + Inner(Inner(x))\n"
                "end function\n"
                "function Fib(n as integer) as integer\n"
                "  if n < 2 then return n\n"
                "  return Fib(n - 1) + Fib(n - 2)\n"
                "end function\n"
                "f = Fact(6) : g = Outer(2) : h = Fib(15)"},
          {JS, "var f, g, h;\n"
               "function Fact(n) {\n"
               "  var below;\n"
               "  if (n <= 1) return 1; else { below = Fact(n - 1); return n * below; }\n"
               "}\n"
               "function Outer(x) {\n"
               "  function Inner(y) { return y * 10; }\n"
               "  return Inner(x) + Inner(Inner(x));\n"
               "}\n"
               "function Fib(n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }\n"
               "f = Fact(6); g = Outer(2); h = Fib(15);"}},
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
               "end."},
          {ZPP, "int a, b, c, d, e;\n"
                "void Swap(int &x, int &y) { int t = x; x = y; y = t; }\n"
                "int Add(int x, int y = 10) { return x + y; }\n"
                "void Count(int n, int &total) {\n"
                "  int sub;\n"
                "  if (n > 0) { Count(n - 1, sub); total = sub + n; } else total = 0;\n"
                "}\n"
                "{\n"
                "  a = 1; b = 2; Swap(a, b);\n"
                "  c = Add(1) + Add(1, 2);\n"
                "  IncBy(d); IncBy(d, 5);\n"
                "  Count(4, e);\n"
                "}"},
          {BAS, "dim a, b, c, d as integer, e\n"
                "sub Swap(byref x, byref y)\n"
                "  dim t = x\n"
                "  x = y : y = t\n"
                "end sub\n"
                "function Add(x, byval y = 10)\n"
                "  return x + y\n"
                "end function\n"
                "sub Count(n, byref total)\n"
                "  dim subtotal\n"
                "  if n > 0 then\n"
                "    Count(n - 1, subtotal)\n"
                "    total = subtotal + n\n"
                "  else\n"
                "    total = 0\n"
                "  end if\n"
                "end sub\n"
                "a = 1 : b = 2 : Swap(a, b)\n"
                "c = Add(1) + Add(1, 2)\n"
                "IncBy(d) : IncBy(d, 5)\n"
                "Count(4, e)"},
          {JS, "var a, b, c, d = 0, e;\n"
               "function Swap(&x, &y) { var t = x; x = y; y = t; }\n"
               "function Add(x, y) { return x + y; } // no default values in this language\n"
               "function Count(n, &total) {\n"
               "  var sub;\n"
               "  if (n > 0) { Count(n - 1, sub); total = sub + n; } else total = 0;\n"
               "}\n"
               "a = 1; b = 2; Swap(a, b);\n"
               "c = Add(1, 10) + Add(1, 2);\n"
               "IncBy(d); IncBy(d, 5);\n"
               "Count(4, e);"}},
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
               "end."},
          {ZPP, "int a[6], m[3][2], c[2][2][2], i, j, k, sum, lo, cell; String z[1], s; Variant v, w;\n"
                "{\n"
                "  for (i = 1; i <= 5; i++) a[i] = i * i;\n"
                "  for (i = 0; i < 3; i++) for (j = 0; j < 2; j++) m[i][j] = i * 10 + j;\n"
                "  z[0] = \"only\"; s = z[0];\n"
                "  for (i = 1; i <= 5; i++) sum += a[i];\n"
                "  v = a; lo = v[2];\n"
                "  j = m[2][1]; w = m; cell = w[1][1];\n"
                "  c[1][1][1] = 8; k = c[1][1][1];\n"
                "}"},
          {BAS, "dim a[6] as integer, m[3, 2] as integer, c[2, 2, 2] as integer, z[1] as string\n"
                "dim v, w, i, j, k, sum as integer, lo, cell, s\n"
                "for i = 1 to 5\n"
                "  a[i] = i * i\n"
                "next\n"
                "for i = 0 to 2\n"
                "  for j = 0 to 1\n"
                "    m[i, j] = i * 10 + j\n"
                "  next\n"
                "next\n"
                "z[0] = \"only\" : s = z[0]\n"
                "for i = 1 to 5\n"
                "  sum = sum + a[i]\n"
                "next\n"
                "v = a : lo = v[2]\n"
                "j = m[2, 1] : w = m : cell = w[1, 1]\n"
                "c[1, 1, 1] = 8 : k = c[1, 1, 1]"},
          {JS, "var a[6], m[3, 2], c[2, 2, 2], z[1], v, w, i, j, k, sum = 0, lo, cell, s;\n"
               "for (i = 1; i <= 5; i++) a[i] = i * i;\n"
               "for (i = 0; i < 3; i++) for (j = 0; j < 2; j++) m[i, j] = i * 10 + j;\n"
               "z[0] = \"only\"; s = z[0];\n"
               "for (i = 1; i <= 5; i++) sum += a[i];\n"
               "v = a; lo = v[2];\n"
               "j = m[2, 1]; w = m; cell = w[1, 1];\n"
               "c[1, 1, 1] = 8; k = c[1, 1, 1];"}},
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
               "end."},
          {ZPP, "String s, first, r; int i;\n"
                "{ s = \"abc\"; s[2] = \"X\"; first = s[1]; for (i = 3; i >= 1; i--) r += s[i]; }"},
          {BAS, "dim s as string, first, r as string, i\n"
                "s = \"abc\" : s[2] = \"X\" : first = s[1]\n"
                "for i = 3 to 1 step -1\n"
                "  r = r & s[i]\n"
                "next"},
          {JS, "var s = \"abc\", first, r = \"\", i;\n"
               "s[2] = \"X\"; first = s[1];\n"
               "for (i = 3; i >= 1; i--) r = r + s[i];"}},
         {{"s", Str("aXc")}, {"first", Str("a")}, {"r", Str("cXa")}}},
        {"TryExceptReportsTheError",
         {{ZZ, "var msg, cls, zero: String; after: Integer; i: Integer;\n"
               "begin\n"
               "  try RaiseError('boom'); after := 1 except msg := ExceptionMessage; cls := "
               "ExceptionClassName end;\n"
               "  try i := 0; i := 10 div i except zero := ExceptionClassName end;\n"
               "  after := after + 2;\n"
               "end."},
          {ZPP, "String msg, cls, zero; int after, i;\n"
                "{\n"
                "  try { RaiseError(\"boom\"); after = 1; } except { msg = ExceptionMessage; cls = "
                "ExceptionClassName; }\n"
                "  try { i = 0; i = 10 div i; } except { zero = ExceptionClassName; }\n"
                "  after += 2;\n"
                "}"},
          {BAS, "dim msg, cls, zero, after as integer, i\n"
                "try\n"
                "  RaiseError(\"boom\")\n"
                "  after = 1\n"
                "catch\n"
                "  msg = ExceptionMessage : cls = ExceptionClassName\n"
                "end try\n"
                "try\n"
                "  i = 0 : i = 10 \\ i\n"
                "catch\n"
                "  zero = ExceptionClassName\n"
                "end try\n"
                "after = after + 2"},
          {JS, "var msg, cls, zero, after = 0, i;\n"
               "try { RaiseError(\"boom\"); after = 1; } except { msg = ExceptionMessage; cls = "
               "ExceptionClassName; }\n"
               "try { i = 0; i = 10 div i; } except zero = ExceptionClassName;\n"
               "after += 2;"}},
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
               "end."},
          {ZPP,
           "String trace; int i;\n"
           "void P() {\n"
           "  try { trace += \"a\"; exit; trace += \"x\"; } finally { trace += \"b\"; trace += \"c\"; }\n"
           "  trace += \"y\";\n"
           "}\n"
           "{\n"
           "  P();\n"
           "  for (i = 1; i <= 3; i++)\n"
           "    try { if (i == 2) break; } finally { trace += \"d\"; trace += \"e\"; }\n"
           "  trace += IntToStr(i);\n"
           "}"},
          {BAS, "dim trace as string, i\n"
                "sub P\n"
                "  try\n"
                "    trace = trace & \"a\"\n"
                "    exit\n"
                "    trace = trace & \"x\"\n"
                "  finally\n"
                "    trace = trace & \"b\" : trace = trace & \"c\"\n"
                "  end try\n"
                "  trace = trace & \"y\"\n"
                "end sub\n"
                "P\n"
                "for i = 1 to 3\n"
                "  try\n"
                "    if i = 2 then break\n"
                "  finally\n"
                "    trace = trace & \"d\" : trace = trace & \"e\"\n"
                "  end try\n"
                "next\n"
                "trace = trace & IntToStr(i)"},
          {JS,
           "var trace = \"\", i;\n"
           "function P() {\n"
           "  try { trace += \"a\"; return; trace += \"x\"; } finally { trace += \"b\"; trace += \"c\"; }\n"
           "  trace += \"y\";\n"
           "}\n"
           "P();\n"
           "for (i = 1; i <= 3; i++) try { if (i == 2) break; } finally { trace += \"d\"; trace += \"e\"; }\n"
           "trace += IntToStr(i);"}},
         {{"trace", Str("abcdede2")}}},
        {"NullAndVariantArithmetic",
         {{ZZ, "var v, w, x, y, z, n, c, two: Variant; b1, b2, b3, b4: Boolean;\n"
               "begin\n"
               "  two := '2';\n"
               "  v := Null; w := v + 1; x := two + 3; y := two + '3'; z := 1.5 + 1; n := 2147483647 + 1;\n"
               "  b1 := Null = Null; b2 := Null < 1; b3 := Null >= 1; b4 := Null <> 1;\n"
               "  c := True; c := c + 1;\n"
               "end."},
          {ZPP, "Variant v, w, x, y, z, n, c, two; bool b1, b2, b3, b4;\n"
                "{\n"
                "  two = \"2\";\n"
                "  v = Null; w = v + 1; x = two + 3; y = two + \"3\"; z = 1.5 + 1; n = 2147483647 + 1;\n"
                "  b1 = Null == Null; b2 = Null < 1; b3 = Null >= 1; b4 = Null != 1;\n"
                "  c = True; c = c + 1;\n"
                "}"},
          {BAS, "dim b1 as boolean, b2 as boolean, b3 as boolean, b4 as boolean\n"
                "two = \"2\"\n"
                "v = Null : w = v + 1 : x = two + 3 : y = two + \"3\" : z = 1.5 + 1 : n = 2147483647 + 1\n"
                "b1 = Null = Null : b2 = Null < 1 : b3 = Null >= 1 : b4 = Null <> 1\n"
                "c = True : c = c + 1"},
          {JS, "var two = \"2\", v = Null, w, x, y, z, n, c, b1, b2, b3, b4;\n"
               "w = v + 1; x = two + 3; y = two + \"3\"; z = 1.5 + 1; n = 2147483647 + 1;\n"
               "b1 = Null == Null; b2 = Null < 1; b3 = Null >= 1; b4 = Null != 1;\n"
               "c = True; c = c + 1;"}},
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
        // An element of an array handed in a Variant parameter compares as the element, on
        // either side of the operator.
        {"IndexedVariantParameter",
         {{ZZ, "var hits: String;\n"
               "procedure Check(Values: Variant);\n"
               "begin\n"
               "  if Values[0] = 'c2' then hits := hits + 'a';\n"
               "  if 'c2' = Values[0] then hits := hits + 'b';\n"
               "  if Values[1] > 1 then hits := hits + 'c';\n"
               "end;\n"
               "begin\n"
               "  Check(['c2', 2]);\n"
               "end."},
          {JS, "var hits = \"\";\n"
               "function Check(Values) {\n"
               "  if (Values[0] == \"c2\") hits += \"a\";\n"
               "  if (\"c2\" == Values[0]) hits += \"b\";\n"
               "  if (Values[1] > 1) hits += \"c\";\n"
               "}\n"
               "Check([\"c2\", 2]);"}},
         {{"hits", Variant("abc")}}},
        {"InOperator",
         {{ZZ, "var i: Integer; hits, arr: String; a: Variant;\n"
               "begin\n"
               "  for i := 0 to 7 do if i in [1, 3..5] then hits := hits + '+' else hits := hits + '.';\n"
               "  a := [1, 3, Null, 5, 9];\n"
               "  for i := 0 to 10 do if i in a then arr := arr + '+' else arr := arr + '.';\n"
               "end."},
          {ZPP, "int i; String hits, arr; Variant a;\n"
                "{\n"
                "  for (i = 0; i <= 7; i++) if (i in [1, 3..5]) hits += \"+\"; else hits += \".\";\n"
                "  a = [1, 3, Null, 5, 9];\n"
                "  for (i = 0; i <= 10; i++) if (i in a) arr += \"+\"; else arr += \".\";\n"
                "}"},
          {BAS, "dim i, hits as string, arr as string, a\n"
                "for i = 0 to 7\n"
                "  if i in [1, 3..5] then\n"
                "    hits = hits & \"+\"\n"
                "  else\n"
                "    hits = hits & \".\"\n"
                "  end if\n"
                "next\n"
                "a = [1, 3, Null, 5, 9]\n"
                "for i = 0 to 10\n"
                "  if i in a then\n"
                "    arr = arr & \"+\"\n"
                "  else\n"
                "    arr = arr & \".\"\n"
                "  end if\n"
                "next"},
          {JS, "var i, hits = \"\", arr = \"\", a;\n"
               "for (i = 0; i <= 7; i++) if (i in [1, 3..5]) hits += \"+\"; else hits += \".\";\n"
               "a = [1, 3, Null, 5, 9];\n"
               "for (i = 0; i <= 10; i++) if (i in a) arr += \"+\"; else arr += \".\";"}},
         {{"hits", Str(".+.+++..")}, {"arr", Str(".+.+++...+.")}}},
        {"IsOperatorAndObjects",
         {{ZZ, "var c: TComponent; o: TObject; a, b, n: Boolean; name: String;\n"
               "begin\n"
               "  c := TComponent.Create(nil); o := c;\n"
               "  a := o is TComponent; b := c is TPersistent; n := nil is TObject;\n"
               "  name := o.ClassName; c.Free;\n"
               "end."},
          {ZPP, "TComponent c; TObject o; bool a, b, n; String name;\n"
                "{\n"
                "  c = new TComponent(nil); o = c;\n"
                "  a = o is TComponent; b = c is TPersistent; n = nil is TObject;\n"
                "  name = o.ClassName; delete c;\n"
                "}"},
          {BAS, "dim c as TComponent, o as TObject, a, b, n, name\n"
                "set c = new TComponent(nil)\n"
                "o = c : a = o is TComponent : b = c is TPersistent : n = nil is TObject\n"
                "name = o.ClassName\n"
                "delete c"},
          {JS, "var c = new TComponent(nil), o = c, a, b, n, name;\n"
               "a = o is TComponent; b = c is TPersistent; n = nil is TObject;\n"
               "name = o.ClassName;\n"
               "delete c;"}},
         {{"a", Variant(true)}, {"b", Variant(true)}, {"n", Variant(false)}, {"name", Str("TComponent")}}},
        {"ShortCircuitOnBooleans",
         {{ZZ, "var calls, bits: Integer; r1, r2: Boolean;\n"
               "function Touch: Boolean; begin calls := calls + 1; Result := True end;\n"
               "begin\n"
               "  r1 := False and Touch; r2 := True or Touch;\n"
               "  bits := 6 and 3;\n"
               "end."},
          {ZPP, "int calls, bits; bool r1, r2;\n"
                "bool Touch() { calls++; return True; }\n"
                "{ r1 = False && Touch(); r2 = True || Touch(); bits = 6 && 3; }"},
          {BAS, "dim calls as integer, bits, r1, r2\n"
                "function Touch as boolean\n"
                "  calls = calls + 1\n"
                "  return True\n"
                "end function\n"
                "r1 = False and Touch : r2 = True or Touch\n"
                "bits = 6 and 3"}},
         // Not in JScript: its functions return variants, and only Boolean operands short-circuit.
         {{"calls", Variant(0)}, {"r1", Variant(false)}, {"r2", Variant(true)}, {"bits", Variant(2)}}},
        {"ConstantsInitialisersAndCompoundAssignments",
         {{ZZ, "const K = 5; L = K * 2;\n"
               "var x: Integer = L + 1; s: String = 'a'; f: Extended = 3; h: Integer = 4;\n"
               "begin\n"
               "  x := x - 1; s := s + 'b'; s := 'c' + s; f := f / 2; h := h * 3;\n"
               "  x := 2 * x;\n"
               "end."},
          {ZPP, "#define K 5\n"
                "#define L K * 2\n"
                "int x = L + 1; String s = \"a\"; float f = 3; int h = 4;\n"
                "{\n"
                "  x -= 1; s += \"b\"; s = \"c\" + s; f /= 2; h *= 3;\n"
                "  x = 2 * x;\n"
                "}"},
          {BAS, "dim K = 5, L = K * 2\n"
                "dim x as integer = L + 1, s as string = \"a\", f as decimal = 3, h as integer = 4\n"
                "x -= 1 : s += \"b\" : s = \"c\" & s : f /= 2 : h *= 3\n"
                "x = 2 * x"},
          {JS, "var K = 5, L = K * 2;\n"
               "var x = L + 1, s = \"a\", f = 3, h = 4;\n"
               "x -= 1; s += \"b\"; s = \"c\" + s; f /= 2; h *= 3;\n"
               "x = 2 * x;"}},
         {{"x", Variant(20)},
          {"s", Str("cab")},
          {"f", Variant(1.5)},
          {"h", Variant(12)},
          {"L", Variant(10)}}},
        {"RoutinesCalledBeforeTheirText",
         {{ZZ, "var r: Integer;\n"
               "procedure A; begin r := B(2) end;\n"
               "function B(n: Integer): Integer; begin Result := n + 40 end;\n"
               "begin A end."},
          {ZPP, "int r;\n"
                "void A() { r = B(2); }\n"
                "int B(int n) { return n + 40; }\n"
                "{ A(); }"},
          {BAS, "sub A\n"
                "  r = B(2)\n"
                "end sub\n"
                "function B(n)\n"
                "  return n + 40\n"
                "end function\n"
                "A"},
          {JS, "function A() { r = B(2); }\n"
               "function B(n) { return n + 40; }\n"
               "A();"}},
         {{"r", Variant(42)}}},
        {"ConversionsOnAssignment",
         {{ZZ, "var i: Integer; f: Extended; s: String; b: Boolean; v: Variant;\n"
               "begin v := '12'; i := v; v := 2; f := v; s := v; v := 0; b := v end."},
          {ZPP, "int i; float f; String s; bool b; Variant v;\n"
                "{ v = \"12\"; i = v; v = 2; f = v; s = v; v = 0; b = v; }"},
          {BAS, "dim i as integer, f as decimal, s as string, b as boolean, v\n"
                "v = \"12\" : i = v : v = 2 : f = v : s = v : v = 0 : b = v"}},
         // Not in JScript: it has no typed variables.
         {{"i", Variant(12)}, {"f", Variant(2.0)}, {"s", Str("2")}, {"b", Variant(false)}}},
        {"MacroArgumentsAndOldStyleCalls",
         {{ZZ, "var src: String; t: Variant;\n"
               "begin src := SourceOf(1 +  2); t := Twice(21) end."},
          {ZPP, "String src; Variant t;\n"
                "{ src = SourceOf(1 +  2); t = Twice(21); }"},
          {BAS, "src = SourceOf(1 +  2) : t = Twice(21)"},
          {JS, "src = SourceOf(1 +  2); t = Twice(21);"}},
         {{"src", Str("1 +  2")}, {"t", Variant(42)}}},
        {"IfElseChains",
         {{ZZ, "var i: Integer; s: String;\n"
               "begin\n"
               "  for i := 1 to 4 do\n"
               "    if i = 1 then s := s + 'a'\n"
               "    else if i = 2 then s := s + 'b'\n"
               "    else if i = 3 then begin end\n"
               "    else s := s + 'd';\n"
               "end."},
          {ZPP,
           "int i; String s;\n"
           "{\n"
           "  for (i = 1; i <= 4; i++)\n"
           "    if (i == 1) s += \"a\"; else if (i == 2) s += \"b\"; else if (i == 3) ; else s += \"d\";\n"
           "}"},
          {BAS, "dim i, s as string\n"
                "for i = 1 to 4\n"
                "  if i = 1 then\n"
                "    s = s & \"a\"\n"
                "  elseif i = 2 then\n"
                "    s = s & \"b\"\n"
                "  elseif i = 3 then\n"
                "  else\n"
                "    s = s & \"d\"\n"
                "  end if\n"
                "next"},
          {JS,
           "var i, s = \"\";\n"
           "for (i = 1; i <= 4; i++)\n"
           "  if (i == 1) s += \"a\"; else if (i == 2) s += \"b\"; else if (i == 3) {} else s += \"d\";"}},
         {{"s", Str("abd")}}},
        {"CountingInSteps",
         {{ZZ, "var i, odd, down: Integer;\n"
               "begin\n"
               "  i := 1; while i <= 9 do begin odd := odd + i; i := i + 2 end;\n"
               "  i := 10; repeat down := down + i; i := i - 3 until i < 1;\n"
               "end."},
          {ZPP, "int i, odd, down;\n"
                "{\n"
                "  for (i = 1; i <= 9; i += 2) odd += i;\n"
                "  for (i = 10; i >= 1; i -= 3) down += i;\n"
                "}"},
          {BAS, "dim i, odd as integer, down as integer\n"
                "for i = 1 to 9 step 2\n"
                "  odd = odd + i\n"
                "next\n"
                "for i = 10 to 1 step -3\n"
                "  down = down + i\n"
                "next"},
          {JS, "var i, odd = 0, down = 0;\n"
               "for (i = 1; i <= 9; i += 2) odd += i;\n"
               "for (i = 10; i >= 1; i -= 3) down += i;"}},
         {{"odd", Variant(25)}, {"down", Variant(22)}}},
        {"BitOperators",
         {{ZZ, "var a, b, c, d, e: Integer;\n"
               "begin a := 1 shl 4; b := 256 shr 2; c := 5 xor 3; d := 6 or 1; e := 7 mod 4 end."},
          {ZPP, "int a, b, c, d, e;\n"
                "{ a = 1 << 4; b = 256 >> 2; c = 5 ^ 3; d = 6 || 1; e = 7 % 4; }"},
          {BAS, "dim a as integer, b as integer, c, d, e\n"
                "a = 2 * 8 : b = 256 \\ 4 : c = 5 xor 3 : d = 6 or 1 : e = 7 mod 4"},
          {JS, "var a = 1 << 4, b = 256 >> 2, c = 5 ^ 3, d = 6 || 1, e = 7 % 4;"}},
         {{"a", Variant(16)}, {"b", Variant(64)}, {"c", Variant(6)}, {"d", Variant(7)}, {"e", Variant(3)}}},
        {"CommentsEscapesHexAndCase",
         {{ZZ, "var Count, h: Integer; s: String;\n"
               "{ block } (* block *) // line\n"
               "BEGIN\n"
               "  count := 3; h := $1F + $a;\n"
               "  s := 'it''s' + #65;\n"
               "END."},
          {ZPP, "int Count, h; String s;\n"
                "/* block */ // line\n"
                "{\n"
                "  count = 3; h = 0x1F + 0xa;\n"
                "  s = \"it\\'s\\x41\";\n"
                "}"},
          {BAS, "DIM Count AS Integer, h, s ' line\n"
                "rem line\n"
                "/\\ block /\\\n"
                "COUNT = 3 : H = 0x1F + 0xa\n"
                "s = \"it's\" & Chr(17)"},
          {JS, "VAR Count, h, s; // line\n"
               "/* block */\n"
               "COUNT = 3; H = 0x1F + 0xA;\n"
               "s = \"it\\'s\\x41\";"}},
         {{"Count", Variant(3)}, {"h", Variant(41)}, {"s", Str("it'sA")}}},
        {"WithStatement",
         {{ZZ, "var c: TComponent; n: String;\n"
               "begin\n"
               "  c := TComponent.Create(nil);\n"
               "  with c do Name := 'Inner';\n"
               "  n := c.Name; c.Free;\n"
               "end."},
          {BAS, "dim c as TComponent, n\n"
                "set c = new TComponent(nil)\n"
                "with c\n"
                "  Name = \"Inner\"\n"
                "end with\n"
                "n = c.Name\n"
                "delete c"},
          {JS, "var c = new TComponent(nil), n;\n"
               "with (c) Name = \"Inner\";\n"
               "n = c.Name;\n"
               "delete c;"}},
         // Z++Ozerer has no with statement.
         {{"n", Str("Inner")}}},
        {"UndeclaredNamesBecomeGlobals",
         {{BAS, "sub S\n"
                "  made = 5\n"
                "end sub\n"
                "S\n"
                "copy = never"},
          {JS, "function S() { made = 5; }\n"
               "S();\n"
               "copy = never;"}},
         // The other two languages require declarations.
         {{"made", Variant(5)}, {"copy", Null()}}},
        {"RoutineDeclaredInsideALoop",
         {{BAS, "dim r\n"
                "r = 0\n"
                "for i = 1 to 2\n"
                "  function Dbl(x)\n"
                "    return x * 2\n"
                "  end function\n"
                "  r = r + Dbl(i)\n"
                "next"},
          {JS, "var r = 0;\n"
               "for (var i = 1; i <= 2; i++) {\n"
               "  function Dbl(x) { return x * 2; }\n"
               "  r = r + Dbl(i);\n"
               "}"}},
         // The other two languages declare routines only outside statements.
         {{"r", Variant(6)}}},
    };
    // The same vector object comes back on every call. Some values to recheck when editing a case:
    // Fact(6) = 720. Outer(2) = Inner(2) + Inner(20) = 20 + 200 = 220, and Fib(15) = 610. The odd
    // loop in CountingInSteps adds 1 + 3 + 5 + 7 + 9 = 25, and $1F + $a is 31 + 10 = 41. The sum
    // 2147483647 + 1 is expected as the 64-bit 2147483648, one past the largest 32-bit int, so
    // that sum must not wrap.
    return cases;
}

} // namespace

namespace {

// Checks one finished run against the case's Expected list by reading each listed variable back
// from the script. Only names in that list are looked up, so a program may use helper variables
// freely. A listed name is compared even when the program never gives it an ordinary value: copy
// in UndeclaredNamesBecomeGlobals is assigned from the undeclared name never, and is expected to
// be Null().
void ExpectValues(const ProgramCase& program, TvukScript& script) {
    // Structured bindings split each pair into the variable name and its expected Variant. For
    // BitOperators this makes five lookups, a through e, expecting 16, 64, 6, 7 and 3 (1 shifted
    // left by 4, 256 divided by 4, 5 xor 3, 6 or 1, 7 mod 4).
    for (const auto& [name, expected] : program.Expected) {
        // The lookup happens after Run or RunIntermediate has returned, so it sees whatever the
        // program left at its end. In ForLoops, for example, sum = 1 + 2 + ... + 10 = 55. Names
        // are used exactly as the table writes them, e.g. Count in CommentsEscapesHexAndCase, even
        // though that program assigns count or COUNT.
        const Variant actual = script.GetVariable(name);
        // EXPECT_TRUE is non-fatal, so one wrong variable does not hide mismatches in the others.
        // The message names the variable and prints the actual value before the expected one
        // through Describe. The SCOPED_TRACE active in the calling loop adds the case name and the
        // language.
        EXPECT_TRUE(SameValue(actual, expected))
            << name.toStdString() << ": " << Describe(actual).toStdString() << " instead of "
            << Describe(expected).toStdString();
    }
}

} // namespace

// Runs every source of every case from its text and checks the values it leaves. A run that
// reports an error counts as one failure and skips the value checks. A program that fails to parse
// therefore does not also produce one mismatch for each expected variable.
TEST(InterpPrograms, LeaveTheirValues) {
    // Cases are visited in table order, by const reference, so none is copied. Because Programs()
    // returns the one static vector, a case added to the table is picked up here and by the
    // intermediate-code test with no other change.
    for (const ProgramCase& program : Programs()) {
        // Every language and source pair in the case gets a run. A case that leaves a language
        // out, as WithStatement does for the brace-style programs or IndexedVariantParameter does
        // for two languages, just gets fewer runs. Its Expected list must still hold for every
        // source that is present.
        for (const auto& [language, source] : program.Sources) {
            // Labels every failure raised in this iteration with the case name and language, e.g.
            // "TryFinallyRunsInFull in" followed by the key. A mismatch in a case with four
            // sources then shows which one produced it. The label lasts only until the end of this
            // loop body.
            SCOPED_TRACE(std::string(program.Name) + " in " + language.toStdString());
            // Built inside the inner loop, so each source gets its own TestScript instead of one
            // reused across runs. The rep value of 31 in WhileRepeatBreakContinue is 1 from the
            // single repeat, then 11, 21 and 31 until it passes 30. That figure is worked out for
            // a script that no earlier source has touched.
            TestScript test(language);
            // Run takes the program text and returns an error message. The checks below treat an
            // empty string as a successful run.
            const QString error = test.Run(source);
            // Comparing as std::string with the empty literal makes gtest print the full error
            // message when a source fails, rather than only reporting a false condition. The check
            // is non-fatal, so the loop goes on to the next language.
            EXPECT_EQ(error.toStdString(), "");
            // Skipping the value checks after an error keeps the report to that one failure. The
            // other sources of the same case still run.
            if (!error.isEmpty()) continue;
            // The values are read from test.Script, the script this source just ran in. For
            // IfElseChains that is s = "abd", since i = 3 takes the empty branch and adds nothing.
            ExpectValues(program, test.Script);
        }
    }
}

// Every program, saved as intermediate code and loaded back, runs as its source does.
TEST(InterpPrograms, RunTheSameFromIntermediateCode) {
    // Walks the same table as LeaveTheirValues, so each case is checked twice: once from its text
    // and once after the round trip through intermediate code. Both paths must give the same
    // Expected values.
    for (const ProgramCase& program : Programs()) {
        // A saved program has no source text to hand to a macro routine.
        if (std::string_view(program.Name) == "MacroArgumentsAndOldStyleCalls") continue;
        // Each remaining case again runs in every language it has a source for. The skipped
        // MacroArgumentsAndOldStyleCalls case expects src to be "1 +  2" with its double space
        // intact, a value taken from the argument's written text.
        for (const auto& [language, source] : program.Sources) {
            // Same label format as the first test, so a failure here names the case and language
            // in the same way, and the test's own name tells which path failed.
            SCOPED_TRACE(std::string(program.Name) + " in " + language.toStdString());
            // A separate TestScript for each source, as in the first test, so the reload path
            // starts from the same kind of fresh script as the text path.
            TestScript test(language);
            // RunIntermediate runs the source through intermediate code and loads it back before
            // running it. It returns an error message the same way Run does, empty on success.
            const QString error = test.RunIntermediate(source);
            // An error on this path is printed in full, as in the first test. Comparing the two
            // tests' reports for the same case and language narrows a problem to the
            // intermediate-code path.
            EXPECT_EQ(error.toStdString(), "");
            // Checks values only after a successful run, which has the same effect as the continue
            // in the first test. ExpectValues reads them from the script that ran the reloaded
            // code.
            if (error.isEmpty()) ExpectValues(program, test.Script);
        }
    }
}
