// Compiling script source to the intermediate program: a generated ZidadoZurivo program of
// 2,000 lines through TvukScript::GetILCode (language definition cached after the first run).
#include "script/vuk_iinterpreter.h"
#include "script/vuk_init.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

// Routines of 20 lines each with declarations, loops, conditions and expressions of every kind.
// With `hostNames` the routines also reach a host object and a report expression, which only the
// front end accepts without the host registering them.
QStringList GeneratedProgram(int lines, bool hostNames = true) {
    QStringList text{QStringLiteral("program Generated;"), QStringLiteral("var Total: Integer;")};
    for (int n = 0; text.size() + 20 < lines; ++n) {
        const QString name = QStringLiteral("Routine%1").arg(n);
        text << QStringLiteral("function %1(a, b: Integer; const s: String = 'x'): Integer;").arg(name)
             << QStringLiteral("var i, j: Integer; m: array[1..3, 0..2] of Double;")
             << QStringLiteral("begin") << QStringLiteral("  Result := 0;")
             << QStringLiteral("  for i := 1 to a do") << QStringLiteral("  begin")
             << QStringLiteral("    j := (i * b + $1F) div 2 - Length(s) mod 3;")
             << QStringLiteral("    if (j > 10) and not (i in [1, 3..5]) then")
             << QStringLiteral("      Result := Result + j") << QStringLiteral("    else if j <= 0 then")
             << QStringLiteral("      continue;")
             << QStringLiteral("    m[1, 0] := m[2, 1] * 1.5e2 / (i + 1);") << QStringLiteral("  end;")
             << QStringLiteral("  case Result of") << QStringLiteral("    0: Result := -1;")
             << QStringLiteral("    1..9: Result := Result shl 1;") << QStringLiteral("  else")
             << (hostNames ? QStringLiteral("    Result := Obj.Items[Result].Value + <Data.\"Field\">;")
                           : QStringLiteral("    Result := Result + Length(s + 'tail');"))
             << QStringLiteral("  end") << QStringLiteral("end;");
    }
    text << QStringLiteral("begin");
    while (text.size() < lines - 1)
        text << QStringLiteral("  Total := Total + Routine0(1, 2, 'abc');");
    text << QStringLiteral("end.");
    return text;
}

void BM_GetILCode(benchmark::State& state) {
    vukInitialize();
    TvukScript script;
    script.SetLines(GeneratedProgram(2000));
    QByteArray output;
    for (auto _ : state) {
        output.clear();
        QBuffer buffer(&output);
        buffer.open(QIODevice::WriteOnly);
        if (!script.GetILCode(buffer))
            state.SkipWithError(qPrintable(script.ErrorMsg() + u' ' + script.ErrorPos()));
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["lines/s"] =
        benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["IL bytes"] = static_cast<double>(output.size());
}
BENCHMARK(BM_GetILCode)->Unit(benchmark::kMillisecond);

// The whole compilation: front end, then symbols and statements built from the program.
void BM_Compile(benchmark::State& state) {
    vukInitialize();
    TvukScript script;
    script.AddRTTI();
    for (auto _ : state) {
        state.PauseTiming();
        script.Clear();
        script.SetLines(GeneratedProgram(2000, false));
        state.ResumeTiming();
        if (!script.Compile()) state.SkipWithError(qPrintable(script.ErrorMsg() + u' ' + script.ErrorPos()));
    }
    state.counters["lines/s"] =
        benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Compile)->Unit(benchmark::kMillisecond);

// A long main block of simple statements, the shape of generated report scripts.
void BM_CompileMainBlock(benchmark::State& state) {
    vukInitialize();
    TvukScript script;
    script.AddRTTI();
    QStringList text{QStringLiteral("var Total: Integer;"), QStringLiteral("begin")};
    for (int i = 0; i < 4000; ++i)
        text << QStringLiteral("  Total := Total + %1 * (Total mod 7);").arg(i);
    text << QStringLiteral("end.");
    for (auto _ : state) {
        state.PauseTiming();
        script.Clear();
        script.SetLines(text);
        state.ResumeTiming();
        if (!script.Compile()) state.SkipWithError(qPrintable(script.ErrorMsg() + u' ' + script.ErrorPos()));
    }
    state.counters["lines/s"] =
        benchmark::Counter(4000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompileMainBlock)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
