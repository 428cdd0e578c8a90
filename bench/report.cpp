// The report object's hot paths: expressions through the cache and plain names, creating a
// report, and loading and saving a template of 2,000 objects with variables.
#include "report/qorClass_report_pages.h"
#include "support/ReportBench.h"

namespace {

using reportbench::NewReport;
using reportbench::Register;

// A cached expression: the compiled function is found and run.
void BM_CalcCachedExpression(benchmark::State& state) {
    TObjectPtr<TqorReport> report = NewReport();
    report->Variables()->SetVariable(QStringLiteral("Rate"), 3);
    const QString expr = QStringLiteral("(1 + 2) * 3 - 4 / 2");
    report->Calc(expr);
    for (auto _ : state)
        benchmark::DoNotOptimize(report->Calc(expr));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcCachedExpression);

// Many distinct expressions, each compiled once and then looked up.
void BM_CalcManyExpressions(benchmark::State& state) {
    TObjectPtr<TqorReport> report = NewReport();
    QStringList exprs;
    for (int i = 0; i < 500; ++i)
        exprs << QStringLiteral("%1 * 2 + Length('abc')").arg(i);
    for (const QString& e : std::as_const(exprs))
        report->Calc(e);
    for (auto _ : state)
        for (const QString& e : std::as_const(exprs))
            benchmark::DoNotOptimize(report->Calc(e));
    state.SetItemsProcessed(state.iterations() * exprs.size());
}
BENCHMARK(BM_CalcManyExpressions);

// A report variable, answered without the script.
void BM_CalcPlainVariable(benchmark::State& state) {
    TObjectPtr<TqorReport> report = NewReport();
    for (int i = 0; i < 50; ++i)
        report->Variables()->SetVariable(QStringLiteral("Var%1").arg(i), i);
    const QString name = QStringLiteral("Var49");
    for (auto _ : state)
        benchmark::DoNotOptimize(report->Calc(name));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcPlainVariable);

void BM_CreateReport(benchmark::State& state) {
    Register();
    for (auto _ : state) {
        TObjectPtr<TqorReport> report(Construct<TqorReport>());
        benchmark::DoNotOptimize(report.get());
    }
}
BENCHMARK(BM_CreateReport)->Unit(benchmark::kMicrosecond);

TObjectPtr<TqorReport> BuildTemplate() {
    TObjectPtr<TqorReport> report = NewReport();
    for (int i = 0; i < 100; ++i)
        report->Variables()->SetVariable(QStringLiteral("Var%1").arg(i), QStringLiteral("%1 * 2").arg(i));
    for (int p = 0; p < 20; ++p) {
        auto* page = Construct<TqorDataPage>(report.get());
        page->CreateUniqueName();
        for (int s = 0; s < 100; ++s) {
            auto* shape = Construct<TqorShapeView>(page);
            shape->SetName(QStringLiteral("Shape%1_%2").arg(p).arg(s));
            shape->SetBounds(s * 7.5, 10, 50, 20);
        }
    }
    return report;
}

void BM_SaveTemplate(benchmark::State& state) {
    reportbench::SaveLoop(state, *BuildTemplate(), 2000);
}
BENCHMARK(BM_SaveTemplate)->Unit(benchmark::kMillisecond);

void BM_LoadTemplate(benchmark::State& state) {
    reportbench::LoadLoop(state, *BuildTemplate(), 2000);
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMillisecond);

// Freeing a report with many objects on one page: each object leaves its owner and its parent.
void BM_FreeReport(benchmark::State& state) {
    Register();
    for (auto _ : state) {
        state.PauseTiming();
        TObjectPtr<TqorReport> report(Construct<TqorReport>());
        auto* page = Construct<TqorDataPage>(report.get());
        for (int64_t i = 0; i < state.range(0); ++i)
            Construct<TqorShapeView>(page);
        state.ResumeTiming();
        report.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FreeReport)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
