// Speed of compiled ZidadoZurivo programs: a tight arithmetic loop, building a string, routine
// calls with parameters, recursion (also beside CPython running the same program), and Evaluate
// of a short expression (which compiles it).
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_init.h"
#include "support/ScriptBench.h"

#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

// The type names the programs use, as the built-in library registers them.
void AddTypes(TvukScript& script) {
    script.AddType(QStringLiteral("Integer"), fvtInt);
    script.AddType(QStringLiteral("String"), fvtString);
    script.AddType(QStringLiteral("Variant"), fvtVariant);
    script.Add(QStringLiteral("__StringHelper"), std::make_unique<TvukStringHelper>());
}

// Compiles `text` once with the type names; every iteration runs the whole program.
void RunProgram(benchmark::State& state, const QString& text, int64_t items) {
    scriptbench::RunProgram(state, AddTypes, text, items);
}

void BM_ArithmeticLoop(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral("var i, s: Integer;\n"
                              "begin s := 0; for i := 1 to 1000000 do s := s + i mod 7 end."),
               1000000);
}
BENCHMARK(BM_ArithmeticLoop)->Unit(benchmark::kMillisecond);

void BM_WhileLoop(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral(
                   "var i, s: Integer;\n"
                   "begin i := 0; s := 0; while i < 1000000 do begin i := i + 1; s := s - i mod 3 end end."),
               1000000);
}
BENCHMARK(BM_WhileLoop)->Unit(benchmark::kMillisecond);

void BM_StringBuilding(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral(
                   "var s, t: String; i: Integer;\n"
                   "begin s := ''; for i := 1 to 100000 do begin s := s + 'ab'; t := s[i] + 'x' end end."),
               100000);
}
BENCHMARK(BM_StringBuilding)->Unit(benchmark::kMillisecond);

void BM_RoutineCalls(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral("var i, s: Integer;\n"
                              "function Add(a, b: Integer): Integer; begin Result := a + b end;\n"
                              "begin s := 0; for i := 1 to 100000 do s := Add(s, i) mod 1000 end."),
               100000);
}
BENCHMARK(BM_RoutineCalls)->Unit(benchmark::kMillisecond);

void BM_Recursion(benchmark::State& state) {
    // Fib(20) makes 21891 calls, each one re-entering the routine with its locals saved.
    RunProgram(state,
               QStringLiteral("var r: Integer;\n"
                              "function Fib(n: Integer): Integer;\n"
                              "begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;\n"
                              "begin r := Fib(20) end."),
               21891);
}
BENCHMARK(BM_Recursion)->Unit(benchmark::kMillisecond);

// Recursive Fibonacci of 27: 635,621 calls, each one re-entering the routine. The same program
// in CPython follows, so that the cost of a call can be read side by side.
constexpr int FibonacciCalls = 635621;

void BM_FibonacciOf27(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral("var r: Integer;\n"
                              "function Fib(n: Integer): Integer;\n"
                              "begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;\n"
                              "begin r := Fib(27) end."),
               FibonacciCalls);
    state.counters["time_per_call"] = benchmark::Counter(
        double(FibonacciCalls), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FibonacciOf27)->Unit(benchmark::kMillisecond);

// CPython 3 on the same program, timed by itself (processor time of one run); skipped where
// there is no python3.
void BM_FibonacciOf27CPython(benchmark::State& state) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        state.SkipWithError("python3 not found");
        return;
    }
    const QString program =
        QStringLiteral("import sys, time\n"
                       "def fib(n):\n"
                       "    if n < 2:\n"
                       "        return n\n"
                       "    return fib(n - 1) + fib(n - 2)\n"
                       "for _ in range(int(sys.argv[1])):\n"
                       "    t = time.process_time(); fib(27); print(time.process_time() - t)\n");
    for (auto _ : state) {
        QProcess process;
        process.start(python, {QStringLiteral("-c"), program, QStringLiteral("1")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("python3 failed");
            return;
        }
        state.SetIterationTime(process.readAllStandardOutput().trimmed().toDouble());
    }
    state.SetItemsProcessed(state.iterations() * FibonacciCalls);
    state.counters["time_per_call"] = benchmark::Counter(
        double(FibonacciCalls), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FibonacciOf27CPython)->Unit(benchmark::kMillisecond)->UseManualTime();

// The context script carries the bindings, as a report's script does; otherwise every
// evaluation would instantiate the binding modules for its temporary script.
void BM_EvaluateShortExpression(benchmark::State& state) {
    scriptbench::EnsureInitialized();
    TvukScript script;
    script.AddRTTI();
    script.AddVariable(QStringLiteral("Total"), QStringLiteral("Integer"), Variant(40));
    for (auto _ : state)
        benchmark::DoNotOptimize(script.Evaluate(QStringLiteral("Total * 2 + 3")));
}
BENCHMARK(BM_EvaluateShortExpression)->Unit(benchmark::kMicrosecond);

// Instantiating every binding module on a new script (once per report script).
void BM_AddRTTI(benchmark::State& state) {
    scriptbench::EnsureInitialized();
    for (auto _ : state) {
        TvukScript script;
        script.AddRTTI();
    }
}
BENCHMARK(BM_AddRTTI)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
