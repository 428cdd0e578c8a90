// The script object: the symbol table's rules, binding modules, clearing, calling single
// routines, Evaluate, termination, the debug hook and runaway recursion.
#include "ScriptTestSupport.h"
#include "test_interp_support.h"

#include "platform/Exceptions.h"
#include "platform/TypeInfo.h"
#include "script/vuk_iinterpreter_modules.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_init.h"
#include "script/vuk_itools.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// A binding module that registers one constant and one class-free routine.
class TTestModule : public TvukRTTIModule {
public:
    explicit TTestModule(TvukScript* script) : TvukRTTIModule(script) {
        ++Instances;
        script->AddConst(QStringLiteral("ModuleConst"), QStringLiteral("Integer"), Variant(17));
    }
    static inline int Instances = 0;
};

int SymbolCount(const TvukScript& script) {
    int count = 0;
    for (int i = 0; i < script.Count(); ++i)
        if (dynamic_cast<TvukCustomVariable*>(script.GetItem(i))) ++count;
    return count;
}

} // namespace

// Name lookup ignores case, searches this script before its parent, and AddVariable reuses a name
// found in either, so the parent must be attached before the second AddVariable for "shared" to
// land on the parent's entry.
TEST(InterpScript, SymbolTableRules) {
    TvukScript parent;
    TestScript test;
    TvukScript& script = test.Script;
    script.SetParent(&parent);
    // The parent's entry keeps its value 1 and no local entry appears, so the second AddVariable
    // (value 2) neither wrote the parent's variable nor created a local one.
    parent.AddVariable(QStringLiteral("Shared"), QStringLiteral("Variant"), Variant(1));
    script.AddVariable(QStringLiteral("shared"), QStringLiteral("Variant"),
                       Variant(2)); // found in the parent
    EXPECT_EQ(script.Find(QStringLiteral("SHARED"))->GetValue().AsInteger(), 1);
    EXPECT_EQ(script.FindLocal(QStringLiteral("Shared")), nullptr);

    // The newest of a name wins within one script; AddMethod does not test existing names.
    auto call = [](int n) {
        // Each handler returns its own n, so the value read back tells which of two same-named
        // registrations Find returned.
        return TvukCallMethodNewEvent(
            [n](TObject*, const TClass*, const QString&, TvukMethodHelper*) { return Variant(n); });
    };
    script.AddMethod(QStringLiteral("function F: Integer"), call(1));
    script.AddMethod(QStringLiteral("function f: Integer"), call(2));
    // Both names differ only in case, so they are one symbol to Find; value 2 and Description "f"
    // both show the entry added second is the one found.
    EXPECT_EQ(script.Find(QStringLiteral("F"))->GetValue().AsInteger(), 2);
    EXPECT_EQ(static_cast<TvukMethodHelper*>(script.Find(QStringLiteral("F")))->Description, "f");

    // A constant keeps its value when a host writes it.
    script.AddConst(QStringLiteral("K"), QStringLiteral("Variant"), Variant(5));
    // The write goes through the constant's own entry; GetVariable below still yields 5.
    script.Find(QStringLiteral("K"))->SetValue(Variant(6));
    EXPECT_EQ(script.GetVariable(QStringLiteral("K")).AsInteger(), 5);
    // Variables[] of an absent name adds a Variant variable; reading an absent one is Null.
    EXPECT_TRUE(script.GetVariable(QStringLiteral("Fresh")).IsNull());
    script.SetVariable(QStringLiteral("Fresh"), Variant(QStringLiteral("new")));
    // The lower-case lookup finds the entry that SetVariable created as "Fresh", and its type is
    // Variant whatever value was stored.
    EXPECT_EQ(script.FindLocal(QStringLiteral("fresh"))->Typ, fvtVariant);

    // Modules and adapters sit under the empty name and are never found as symbols.
    script.Add(QString(), std::make_unique<TTestModule>(&script));
    // Even with a module now stored under the empty name, FindLocal of that name returns null.
    EXPECT_EQ(script.FindLocal(QString()), nullptr);
    // An object that is not in the table cannot be removed.
    TvukVariable stranger(QStringLiteral("x"), fvtInt, QString());
    // stranger is built on the stack and never added, so Remove has nothing to take and raises
    // EListError.
    EXPECT_THROW(script.Remove(&stranger), EListError);
    // Table order is name order.
    for (int i = 1; i < script.Count(); ++i)
        EXPECT_LE(script.GetItemName(i - 1).compare(script.GetItemName(i), Qt::CaseInsensitive), 0);
}

// The hook runs on each read and may overwrite result; when it leaves result alone, as for
// "Stored", the stored value 2 comes back unchanged.
TEST(InterpScript, HostHookSuppliesLiveValues) {
    TvukScript script;
    script.SetOnGetVarValue([](const QString& name, TvukVarType, const Variant&, Variant& result) {
        if (name == QLatin1String("Live")) result = Variant(99);
    });
    script.AddVariable(QStringLiteral("Live"), QStringLiteral("Variant"), Variant(1));
    script.AddVariable(QStringLiteral("Stored"), QStringLiteral("Variant"), Variant(2));
    EXPECT_EQ(script.GetVariable(QStringLiteral("Live")).AsInteger(), 99);
    EXPECT_EQ(script.GetVariable(QStringLiteral("Stored")).AsInteger(), 2);
}

TEST(InterpScript, BindingModulesClearAndClearItems) {
    // The module class is registered globally, so every later AddRTTI would create one; it is
    // unregistered at the end of the test.
    vukRTTIModules()->Add(vukModuleClass<TTestModule>());
    // Instances is static and never reset, so counts are checked against this snapshot rather than
    // against zero.
    const int before = TTestModule::Instances;
    TestScript test;
    test.Script.AddRTTI();
    // The second AddRTTI finds the module already present and creates no new one, so the count
    // grows by exactly one.
    test.Script.AddRTTI();
    EXPECT_EQ(TTestModule::Instances, before + 1);
    // Entries added while a module registers itself carry vukRTTIMarker as AddedBy; the tests
    // below show Clear keeping entries with this mark and ClearRTTI removing them.
    EXPECT_EQ(test.Script.Find(QStringLiteral("ModuleConst"))->AddedBy, vukRTTIMarker());

    // A child without modules reaches the parent's.
    TvukScript child;
    // child has no modules of its own; the lookup climbs to the parent and reads the module
    // constant, 17.
    child.SetParent(&test.Script);
    EXPECT_EQ(child.GetVariable(QStringLiteral("ModuleConst")).AsInteger(), 17);

    // ClearItems takes what one owner registered and keeps the error; Clear keeps the modules.
    const int owner = 0;
    // The address of a local int serves only as an identity tag; resetting it to nullptr
    // afterwards keeps later additions untagged.
    test.Script.SetAddedBy(&owner);
    test.Script.AddVariable(QStringLiteral("Owned"), QStringLiteral("Integer"), Variant(1));
    test.Script.SetAddedBy(nullptr);
    // Compiling a program with an undeclared x sets ErrorMsg, so the lines below can tell which
    // clear keeps the message.
    EXPECT_NE(test.Compile("begin x := 1 end."), "");
    test.Script.ClearItems(&owner);
    EXPECT_FALSE(test.Script.Find(QStringLiteral("Owned")));
    EXPECT_EQ(test.Script.ErrorMsg(), "Undeclared identifier: 'x'");
    test.Script.Clear();
    EXPECT_TRUE(test.Script.ErrorMsg().isEmpty());
    EXPECT_TRUE(test.Script.Find(QStringLiteral("ModuleConst")));
    EXPECT_FALSE(test.Script.Find(QStringLiteral("Integer"))); // registered outside AddRTTI
    // Clear left the module in place, so AddRTTI again creates nothing and the count stays at
    // before + 1.
    test.Script.AddRTTI();
    EXPECT_EQ(TTestModule::Instances, before + 1);
    // ClearRTTI removes the module-added symbols and the module entries themselves; equal counts
    // afterwards mean every remaining item is a TvukCustomVariable.
    test.Script.ClearRTTI();
    EXPECT_FALSE(test.Script.Find(QStringLiteral("ModuleConst")));
    EXPECT_EQ(SymbolCount(test.Script), test.Script.Count());
    test.Script.AddRTTI();
    // With the module gone, AddRTTI instantiates a fresh one: before + 2.
    EXPECT_EQ(TTestModule::Instances, before + 2);
    vukRTTIModules()->Remove(vukModuleClass<TTestModule>());
}

TEST(InterpScript, CallFunctionFamily) {
    TestScript test;
    // Compile, not Run, so the routines exist but the main block has not been executed; calls
    // counts how often Add's body runs.
    ASSERT_EQ(
        test.Compile("var calls: Integer;\n"
                     "function Add(a, b: Integer): Integer; begin calls := calls + 1; Result := a + b end;\n"
                     "procedure Bump(n: Integer; var total: Integer); begin total := total + n end;\n"
                     "begin end.")
            .toStdString(),
        "");
    // Routine names ignore case; the array supplies a = 2 and b = 3, giving 5.
    EXPECT_EQ(
        test.Script.CallFunction(QStringLiteral("add"), VarArrayOf({Variant(2), Variant(3)})).AsInteger(), 5);
    // An unknown routine name yields Null instead of raising.
    EXPECT_TRUE(test.Script.CallFunction(QStringLiteral("Nothing"), Null()).IsNull());
    // Not an array: the parameters keep the previous call's values.
    EXPECT_EQ(test.Script.CallFunction(QStringLiteral("Add"), Variant(1)).AsInteger(), 5);
    // Every parameter goes back into the array.
    Variant params = VarArrayOf({Variant(4), Variant(10)});
    // CallFunction1 takes the Variant by reference and writes each parameter back; Bump is a
    // procedure, so the result is Null.
    EXPECT_TRUE(test.Script.CallFunction1(QStringLiteral("Bump"), params).IsNull());
    // total started at 10 and Bump added n = 4, giving 14 in slot 1; slot 0 holds the unchanged 4.
    EXPECT_EQ(VarArrayGet(params, {1}).AsInteger(), 14);
    EXPECT_EQ(VarArrayGet(params, {0}).AsInteger(), 4);
    // A surplus argument raises before anything runs.
    const int calls = test.Script.GetVariable(QStringLiteral("calls")).AsInteger();
    EXPECT_THROW(
        test.Script.CallFunction(QStringLiteral("Add"), VarArrayOf({Variant(1), Variant(2), Variant(3)})),
        EListError);
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("calls")).AsInteger(), calls);
    // A null routine yields Null instead of raising.
    EXPECT_TRUE(test.Script.CallFunction2(nullptr, Null()).IsNull());
}

TEST(InterpScript, Evaluate) {
    TestScript test;
    EXPECT_EQ(test.Script.Evaluate(QStringLiteral("2 * 3")).AsInteger(), 6);
    EXPECT_FALSE(test.Script.EvaluteRiseError());
    // A syntax error does not raise: the message comes back as the result and EvaluteRiseError
    // reports that it happened, while a run-time error such as 1 div 0 does raise.
    EXPECT_EQ(test.Script.Evaluate(QStringLiteral("2 +")).AsString(), "';' expected");
    EXPECT_TRUE(test.Script.EvaluteRiseError());
    EXPECT_THROW(test.Script.Evaluate(QStringLiteral("1 div 0")), EDivByZero);

    // Inside a running procedure the expression sees the procedure's locals.
    Variant seen;
    // The handler needs the same script object so it can Evaluate while that script is mid-run;
    // local is 21, so the expression gives 42.
    TvukScript* host = &test.Script;
    test.Script.AddMethod(QStringLiteral("procedure Peek"),
                          [host, &seen](TObject*, const TClass*, const QString&, TvukMethodHelper*) {
                              seen = host->Evaluate(QStringLiteral("local * 2"));
                              return Variant(0);
                          });
    ASSERT_EQ(
        test.Run("procedure P; var local: Integer; begin local := 21; Peek end; begin P end.").toStdString(),
        "");
    EXPECT_EQ(seen.AsInteger(), 42);

    test.Script.SetSyntaxType(QStringLiteral("NoSuchLanguage"));
    try {
        // If Evaluate does not throw for the unregistered language, ADD_FAILURE marks the test
        // failed.
        test.Script.Evaluate(QStringLiteral("1"));
        ADD_FAILURE() << "an unregistered language compiles";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Language 'NoSuchLanguage' not found");
    }
}

TEST(InterpScript, TerminateFromTheLineHookStopsEverything) {
    TestScript test;
    int lines = 0;
    TvukScript* host = &test.Script;
    test.Script.SetOnRunLine([&lines, host](TvukScript*, const QString&, const QString&) {
        // Terminate is called from inside the hook on the 20th reported line, while Loop's while
        // statement is running.
        if (++lines == 20) host->Terminate();
    });
    ASSERT_EQ(test.Run("var n, after: Integer;\n"
                       "procedure Loop; begin while n < 1000 do n := n + 1 end;\n"
                       "begin n := 0; Loop; after := after + 1 end.")
                  .toStdString(),
              "");
    // n is between 0 and 1000 exclusive and after is still 0: the loop stopped partway and the
    // main block's last statement never ran.
    EXPECT_GT(test.Script.GetVariable(QStringLiteral("n")).AsInteger(), 0);
    EXPECT_LT(test.Script.GetVariable(QStringLiteral("n")).AsInteger(), 1000);
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("after")).AsInteger(), 0);
    // A terminated script runs again.
    test.Script.SetOnRunLine(nullptr);
    // Execute reruns the compiled program from the start: n := 0 resets n, the loop reaches 1000,
    // and after goes from 0 to 1.
    test.Script.Execute();
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("n")).AsInteger(), 1000);
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("after")).AsInteger(), 1);
}

// A stop requested from the line hook: statements run after the request are counted by the
// hook (each one reports its line before it looks at the request).
struct StopAfter {
    // Script whose line hook is replaced and which is asked to stop.
    TvukScript* Host;
    // Number of hook calls so far, counting the one that makes the request.
    int Lines = 0;
    // The hook call (1-based) on which Terminate is requested.
    int Request;
    // Hook calls that arrive after the request, i.e. statements that still started.
    int After = 0;
    // The hook captures this, so the struct must stay alive and at the same address for as long as
    // the hook is set.
    void Install() {
        Host->SetOnRunLine([this](TvukScript*, const QString&, const QString&) {
            if (++Lines == Request)
                Host->Terminate();
            else if (Lines > Request)
                ++After;
        });
    }
};

TEST(InterpScript, TerminateStopsEveryCallMadeAfterTheRequest) {
    // Deep in a recursion: the calls still pending after the request do nothing.
    TestScript test;
    // Fib(20) runs far more than 200 statements, so the request lands deep inside the recursion.
    StopAfter stop{&test.Script, 0, 200};
    stop.Install();
    ASSERT_EQ(test.Run("var r, after: Integer;\n"
                       "function Fib(n: Integer): Integer;\n"
                       "begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;\n"
                       "begin r := Fib(20); after := 1 end.")
                  .toStdString(),
              "");
    // At most two statements may still report after the request, and after := 1 never runs.
    EXPECT_LE(stop.After, 2);
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("after")).AsInteger(), 0);

    // A loop in a called routine, and the calls after it.
    TestScript loops;
    // Several hook calls come before the first increment, so n stays below 20 even though Count
    // loops 100000 times.
    StopAfter stopLoops{&loops.Script, 0, 20};
    stopLoops.Install();
    ASSERT_EQ(loops
                  .Run("var n, after: Integer;\n"
                       "procedure Count; var i: Integer; begin for i := 1 to 100000 do n := n + 1 end;\n"
                       "procedure CountTwice; begin Count; Count end;\n"
                       "begin CountTwice; Count; after := 1 end.")
                  .toStdString(),
              "");
    EXPECT_LE(stopLoops.After, 2);
    EXPECT_LT(loops.Script.GetVariable(QStringLiteral("n")).AsInteger(), 20);
    EXPECT_EQ(loops.Script.GetVariable(QStringLiteral("after")).AsInteger(), 0);

    // An event handler the host calls: stopped inside, and the next call is a new run.
    TestScript handler;
    // Compiled only; the routine is then called directly by the host as an event handler.
    ASSERT_EQ(handler
                  .Compile("var depth: Integer;\n"
                           "procedure OnEvent(n: Integer); begin depth := depth + 1; if n > 0 then begin "
                           "OnEvent(n - 1); OnEvent(n - 1) end end;\n"
                           "begin end.")
                  .toStdString(),
              "");
    StopAfter stopHandler{&handler.Script, 0, 30};
    stopHandler.Install();
    // OnEvent(12) would make 2^13 - 1 = 8191 calls; stopping at the 30th line leaves depth below
    // 30.
    handler.Script.CallFunction(QStringLiteral("OnEvent"), VarArrayOf({Variant(12)}));
    EXPECT_LE(stopHandler.After, 2);
    EXPECT_LT(handler.Script.GetVariable(QStringLiteral("depth")).AsInteger(), 30);
    handler.Script.SetOnRunLine(nullptr);
    handler.Script.SetVariable(QStringLiteral("depth"), Variant(0));
    // With no hook and depth reset, OnEvent(3) is a new run that completes: 1 + 2 + 4 + 8 = 15
    // calls.
    handler.Script.CallFunction(QStringLiteral("OnEvent"), VarArrayOf({Variant(3)}));
    EXPECT_EQ(handler.Script.GetVariable(QStringLiteral("depth")).AsInteger(), 15);
}

TEST(InterpScript, LineHookAndExecutableLines) {
    TvukScript parent;
    QStringList positions;
    // The hook is set on the parent only, yet it reports lines the child runs; unit is empty for
    // the main text and pos is line:column.
    parent.SetOnRunLine([&positions](TvukScript*, const QString& unit, const QString& pos) {
        positions.append(unit + QLatin1Char('|') + pos);
    });
    TestScript test;
    test.Script.SetParent(&parent);
    ASSERT_EQ(test.Run("var i: Integer;\nbegin\n  i := 1;\n  if i = 1 then\n    i := 2\nend.").toStdString(),
              "");
    EXPECT_EQ(positions, QStringList({"|3:3", "|4:3", "|5:5"}));
    EXPECT_TRUE(test.Script.IsExecutableLine(5));
    EXPECT_FALSE(test.Script.IsExecutableLine(2));
    // The same line number asked about a unit named "unit" is false, since no such unit was
    // compiled.
    EXPECT_FALSE(test.Script.IsExecutableLine(5, QStringLiteral("unit")));
}

TEST(InterpScript, RunawayRecursionIsACatchableError) {
    TestScript test;
    ASSERT_EQ(test.Run("var msg: String; depth: Integer;\n"
                       "procedure Down; begin depth := depth + 1; Down end;\n"
                       "begin try Down except msg := ExceptionClassName + ': ' + ExceptionMessage end end.")
                  .toStdString(),
              "");
    // The try/except inside the script catches the overflow, so Run itself reports no error.
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("msg")).AsString(), "EStackOverflow: Stack overflow");
    // The depth limit, or earlier the native-stack budget (larger frames, as with sanitizers).
    const int depth = test.Script.GetVariable(QStringLiteral("depth")).AsInteger();
    // depth counts frames actually entered; the range allows either limit to stop the recursion
    // first.
    EXPECT_GT(depth, 500);
    EXPECT_LE(depth, TvukProcVariable::MaxCallDepth);
    // Uncaught, it leaves Execute like any run-time error, and the script can run again.
    TestScript uncaught;
    // Without a handler the overflow surfaces as Run's error text with the "run error: " prefix.
    EXPECT_EQ(uncaught.Run("procedure Down2; begin Down2 end; begin Down2 end.").toStdString(),
              "run error: Stack overflow");
    TestScript next;
    // A new script run afterwards works normally.
    EXPECT_EQ(next.Run("procedure Once; begin end; begin Once end.").toStdString(), "");
}

TEST(InterpScript, RunTimeConversionsAndArithmeticRaise) {
    const struct {
        const char* Program;
        const char* Error;
    } cases[] = {
        {"var i: Integer; begin i := 2147483647; i := i + 1 end.",
         "run error: Overflow while converting variant of type (Int64) into type (Integer)"},
        {"var i: Integer; v: Variant; begin v := 'abc'; i := v end.",
         "run error: Could not convert variant of type (UnicodeString) into type (Integer)"},
        {"var f: Extended; begin f := 1 / 0 end.", "run error: Floating point division by zero"},
        {"var s: String; begin s := 'abc'; s[4] := 'x' end.", "run error: Range check error"},
        {"var s, t: String; begin s := ''; t := s[1] end.", "run error: Range check error"},
        {"var a: array[1..3] of Integer; begin a[4] := 1 end.",
         "run error: Variant or safe array index out of bounds"},
    };
    // Each program gets its own TestScript so one failure cannot affect the next; the program text
    // is streamed into the failure message.
    for (const auto& c : cases) {
        TestScript test;
        EXPECT_EQ(test.Run(QString::fromUtf8(c.Program)).toStdString(), c.Error) << c.Program;
    }
    // A failed conversion keeps the old value.
    TestScript test;
    // The conversion of 'x' fails after i was set to 12; i still holds 12, not a partial or zero
    // value.
    EXPECT_NE(test.Run("var i: Integer; v: Variant; begin i := 12; v := 'x'; i := v end."), "");
    EXPECT_TRUE(SameValue(test.Script.GetVariable(QStringLiteral("i")), Variant(12)));
}

TEST(InterpScript, PublishedProperties) {
    QStringList names;
    // Only properties declared by TvukScript itself are collected; inherited ones are filtered
    // out, and the list comparison below is order-sensitive.
    for (const TPropInfo* prop : TvukScript::StaticClass()->Properties())
        if (prop->DeclaringClass() == TvukScript::StaticClass()) names.append(prop->Name());
    EXPECT_EQ(names,
              QStringList({"Lines", "SyntaxType", "OnGetILUnit", "OnGetUnit", "OnRunLine", "OnGetVarValue"}));

    // Assigning Lines copies the strings only: a sorted source does not make the script's text
    // sorted, and the source stays the caller's.
    TestScript test;
    TObjectPtr<TStringList> source(Construct<TStringList>());
    // Sorted order puts "var x: Integer; begin" before "x := 2; end.", which is the order the
    // script receives.
    source->SetSorted(true);
    source->AddStrings(QStringList({"x := 2; end.", "var x: Integer; begin"}));
    ASSERT_TRUE(SetObjectProp(&test.Script, u"Lines", source.get()));
    // Clearing the source after the assignment leaves the script's copy intact.
    source->Clear();
    // The property returns the script's own list object, not the source.
    EXPECT_EQ(GetObjectProp(&test.Script, u"Lines"), test.Script.Lines());
    // The script's list is not sorted, so the new line goes exactly at index 1; text lines are
    // joined with CRLF.
    test.Script.Lines()->Insert(1, QStringLiteral("x := 1;"));
    EXPECT_EQ(test.Script.Lines()->Text(), "var x: Integer; begin\r\nx := 1;\r\nx := 2; end.\r\n");
    ASSERT_TRUE(test.Script.Run());
    // x := 1 then x := 2 leaves 2.
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("x")).AsInteger(), 2);
    SetObjectProp(&test.Script, u"Lines", nullptr);
    // Assigning nullptr empties Lines rather than failing.
    EXPECT_EQ(test.Script.Lines()->Count(), 0);

    SetStrProp(&test.Script, u"SyntaxType", QStringLiteral("JScript"));
    EXPECT_EQ(test.Script.SyntaxType(), "JScript");
}

TEST(InterpScript, PublishedEventsReachTheEngine) {
    TestScript test;
    QStringList calls;
    SetMethodProp(&test.Script, u"OnGetUnit",
                  TvukGetUnitEvent([&calls](TvukScript*, const QString& unit, QString& text) {
                      calls.append(QStringLiteral("unit ") + unit);
                      text = QStringLiteral(
                          "var n: Integer;\nprocedure Bump; begin n := n + 1 end;\nbegin end.");
                  }));
    SetMethodProp(&test.Script, u"OnRunLine",
                  TvukRunLineEvent([&calls](TvukScript*, const QString& unit, const QString& pos) {
                      calls.append(unit + u'|' + pos);
                  }));
    SetMethodProp(
        &test.Script, u"OnGetVarValue",
        TvukGetVariableValueEvent([](const QString& name, TvukVarType, const Variant&, Variant& result) {
            if (name == QLatin1String("Host")) result = Variant(40);
        }));
    // The script stores 0, but the OnGetVarValue hook answers 40 on each read of Host, and Bump
    // then adds 1, giving 41.
    test.Script.AddVariable(QStringLiteral("Host"), QStringLiteral("Integer"), Variant(0));
    ASSERT_EQ(test.Run("uses 'lib';\nbegin\n  n := Host; Bump\nend.").toStdString(), "");
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("n")).AsInteger(), 41);
    EXPECT_EQ(calls, QStringList({"unit lib", "|3:3", "|3:14", "lib|2:23"}));

    // A handler made for another event cannot be assigned.
    EXPECT_THROW(SetMethodProp(&test.Script, u"OnRunLine", TNotifyEvent([](TObject*) {})), EInvalidCast);
    // The rejected assignment leaves the earlier OnRunLine handler in place; OnGetILUnit was never
    // set.
    EXPECT_TRUE(GetMethodProp(&test.Script, u"OnRunLine").Assigned());
    EXPECT_FALSE(GetMethodProp(&test.Script, u"OnGetILUnit").Assigned());
}

TEST(InterpScript, EngineShutsDownAndStartsAgain) {
    EnsureInitialized();
    // Module count recorded so re-initialization can be checked to restore the same registrations.
    const int modules = vukRTTIModules()->Count();
    const char* program = "var s: String;\nbegin s := IntToStr(Length('abc') * 2) end.";
    TvukScript before;
    before.AddRTTI();
    before.SetLines(QString::fromUtf8(program).split(u'\n'));
    // Compiled before shutdown so the later Execute can show the compiled program survives
    // vukFinalize.
    ASSERT_TRUE(before.Compile());

    vukFinalize();
    EXPECT_EQ(vukRTTIModules(), nullptr);
    QStringList languages{QStringLiteral("stale")};
    // languages starts with a stale entry; coming back empty shows the call replaces the list
    // instead of appending to it.
    vukGetLanguageList(languages);
    EXPECT_TRUE(languages.isEmpty());
    TvukScript idle;
    idle.AddRTTI(); // nothing to instantiate
    EXPECT_EQ(idle.Count(), 0);
    try {
        // With no languages registered, compiling under the default syntax name throws the
        // not-found message.
        idle.Compile();
        ADD_FAILURE() << "compiled without languages";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Language 'ZidadoZurivo' not found");
    }
    // A script made before shutdown still runs what it compiled.
    before.Execute();
    // Length('abc') * 2 is 6, converted to the string "6".
    EXPECT_EQ(before.GetVariable(QStringLiteral("s")).AsString(), "6");

    vukInitialize();
    vukGetLanguageList(languages);
    EXPECT_EQ(languages, QStringList({"ZidadoZurivo", "Z++Ozerer", "DirazOzirez", "JScript"}));
    // vukInitialize registers the same number of modules as before the shutdown.
    EXPECT_EQ(vukRTTIModules()->Count(), modules);
    TvukScript after;
    after.AddRTTI();
    after.SetLines(QString::fromUtf8(program).split(u'\n'));
    // A script made after re-initialization compiles and runs the same program to the same "6".
    ASSERT_TRUE(after.Run()) << after.ErrorMsg().toStdString();
    EXPECT_EQ(after.GetVariable(QStringLiteral("s")).AsString(), "6");
}

TEST(InterpScript, ExpressionsInIncludedUnitsKeepTheirSource) {
    // A macro routine receives its argument's source text, taken from the text the
    // expression stands in: the main text, a unit, or a unit included by a unit.
    const QHash<QString, QString> units{
        {QStringLiteral("Outer"),
         QStringLiteral("uses 'inner';\r\nfunction OuterSrc: String;\r\n"
                        "begin Result := SourceOf(Twice(4) + 1) end;\r\nbegin end.")},
        {QStringLiteral("inner"), QStringLiteral("function InnerSrc: String;\nbegin\n"
                                                 "  Result := SourceOf(2 *  3)\nend;\nbegin end.")}};
    TestScript test;
    test.Script.SetOnGetUnit(
        [&units](TvukScript*, const QString& unit, QString& text) { text = units.value(unit); });
    const QString main = QStringLiteral("uses 'Outer';\nvar a, b, c: String;\n"
                                        "begin a := InnerSrc; b := OuterSrc; c := SourceOf(1+1) end.");
    // SourceOf's argument text is copied verbatim: the double space in "2 *  3" survives, and the
    // CRLF line ends in Outer do not disturb "Twice(4) + 1".
    ASSERT_EQ(test.Run(main).toStdString(), "");
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("a")).AsString(), "2 *  3");
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("b")).AsString(), "Twice(4) + 1");
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("c")).AsString(), "1+1");

    // A unit the host hands over as intermediate program has no text to take it from.
    const ILResult inner = CompileText(units.value(QStringLiteral("inner")));
    ASSERT_TRUE(inner.Ok);
    TestScript fromIL;
    fromIL.Script.SetOnGetUnit(
        [&units](TvukScript*, const QString& unit, QString& text) { text = units.value(unit); });
    // Only "inner" is answered here; Outer is still fetched as text through OnGetUnit.
    fromIL.Script.SetOnGetILUnit([&inner](TvukScript*, const QString& unit, QString& text) {
        if (unit == QLatin1String("inner")) text = inner.Program;
    });
    ASSERT_EQ(fromIL.Run(main).toStdString(), "");
    // InnerSrc came from intermediate program with no text behind it, so a is empty, while b,
    // compiled from Outer's text, keeps its source.
    EXPECT_EQ(fromIL.Script.GetVariable(QStringLiteral("a")).AsString(), "");
    EXPECT_EQ(fromIL.Script.GetVariable(QStringLiteral("b")).AsString(), "Twice(4) + 1");
}
