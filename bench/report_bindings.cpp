// Speed of the report classes binding: what a script's AddRTTI costs for it, and a script that
// walks a report of 500 text objects and changes each one through the binding's members.
#include "report/qorClassRTTI.h"
#include "script/vuk_iinterpreter.h"
#include "support/ReportBench.h"
#include "support/ScriptBench.h"

namespace {

void BM_ReportClassesModule(benchmark::State& state) {
    // Registration happens before the loop, so the timing covers only the module's work on each
    // new script.
    reportbench::Register();
    for (auto _ : state) {
        // A new script each iteration applies the report classes module to a script that starts
        // without it.
        TvukScript script;
        benchmark::DoNotOptimize(qorClassRTTI()(&script));
    }
}
BENCHMARK(BM_ReportClassesModule)->Unit(benchmark::kMicrosecond);

void BM_ScriptWalksTheReport(benchmark::State& state) {
    constexpr int Memos = 500;
    TObjectPtr<TqorReport> report = reportbench::NewReport();
    auto* page = Construct<TqorReportPage>(report.get());
    page->SetName(QStringLiteral("Page1"));
    auto* band = Construct<TqorMasterData>(page);
    band->SetName(QStringLiteral("Band1"));
    // The band holds 500 memos named Memo0 to Memo499.
    for (int i = 0; i < Memos; ++i)
        Construct<TqorMemoView>(band)->SetName(QStringLiteral("Memo%1").arg(i));
    // The setup adds the bindings and exposes the report as Report before compiling. The items
    // count is Memos, so rates are per memo changed. The `is` test skips any object in AllObjects
    // that is not a memo.
    scriptbench::RunProgram(
        state,
        [&](TvukScript& script) {
            script.AddRTTI();
            script.AddObject(QStringLiteral("Report"), report.get());
        },
        QStringLiteral("var i: Integer; c: TqorComponent; m: TqorMemoView;\n"
                       "begin\n"
                       "  for i := 0 to Report.AllObjects.Count - 1 do begin\n"
                       "    c := TqorComponent(Report.AllObjects[i]);\n"
                       "    if c is TqorMemoView then begin\n"
                       "      m := TqorMemoView(c); m.Text := m.Name; m.Left := qo1cm; m.HAlign := haCenter\n"
                       "    end\n"
                       "  end\n"
                       "end."),
        Memos);
}
BENCHMARK(BM_ScriptWalksTheReport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
