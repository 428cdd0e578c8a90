// Speed of the bindings from scripts: built-in routine calls (text, conversions, formatting)
// and host-class members (a string list, a rectangle object's published properties, bitmap
// pixels), each in a loop of a compiled ZidadoZurivo program with every binding module.
#include "script/vuk_iinterpreter.h"
#include "script/vuk_init.h"
#include "support/OffscreenMain.h"
#include "support/ScriptBench.h"

#include <benchmark/benchmark.h>

namespace {

// Compiles `text` once with every binding module; every iteration runs the whole program.
void RunProgram(benchmark::State& state, const QString& text, int64_t items) {
    scriptbench::RunProgram(
        state, [](TvukScript& script) { script.AddRTTI(); }, text, items);
}

void BM_TextRoutines(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral("var i, n: Integer; s: String;\n"
                              "begin for i := 1 to 100000 do begin s := Copy('abcdefgh', 2, 4);\n"
                              "  n := Pos('de', s) + Length(Trim(s)) end end."),
               100000);
}
BENCHMARK(BM_TextRoutines)->Unit(benchmark::kMillisecond);

void BM_ConversionsAndFormat(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral("var i: Integer; s: String;\n"
                              "begin for i := 1 to 100000 do\n"
                              "  s := IntToStr(i) + FormatFloat('0.00', i / 7) + Format('%d', [i]) end."),
               100000);
}
BENCHMARK(BM_ConversionsAndFormat)->Unit(benchmark::kMillisecond);

void BM_StringListMembers(benchmark::State& state) {
    RunProgram(
        state,
        QStringLiteral("var L: TStringList; i, n: Integer;\n"
                       "begin L := TStringList.Create;\n"
                       "  for i := 1 to 100000 do begin L.Add('x'); n := L.Count + Length(L[i - 1]) end;\n"
                       "  L.Free end."),
        100000);
}
BENCHMARK(BM_StringListMembers)->Unit(benchmark::kMillisecond);

void BM_PublishedWrapperProperties(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral("var R: TvukRectF; i: Integer; w: Extended;\n"
                              "begin R := TvukRectF.Create;\n"
                              "  for i := 1 to 100000 do begin R.Right := i; w := R.Right - R.Left end;\n"
                              "  R.Free end."),
               100000);
}
BENCHMARK(BM_PublishedWrapperProperties)->Unit(benchmark::kMillisecond);

void BM_BitmapPixels(benchmark::State& state) {
    RunProgram(state,
               QStringLiteral("var B: TBitmap; x, y, c: Integer;\n"
                              "begin B := TBitmap.Create(100, 100);\n"
                              "  for y := 0 to 99 do for x := 0 to 99 do begin B.Pixels[x, y] := claRed;\n"
                              "    c := B.Pixels[x, y] end;\n"
                              "  B.Free end."),
               10000);
}
BENCHMARK(BM_BitmapPixels)->Unit(benchmark::kMillisecond);

} // namespace

// Controls and fonts need an application; it runs offscreen.
int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
