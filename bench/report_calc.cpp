// Expressions on the path of page preparation, a million evaluations each: a cached expression,
// a dataset field by name, and a field inside an expression (the form text objects use).
// Items per second are evaluations per second.
#include "foundation/qorFMX.h"
#include "report/qorClass.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report_pages.h"
#include "script/vuk_init.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Evaluations = 1000000;

// A report with the dataset Orders, whose field Amount answers the record number.
struct TOrdersReport {
    TOrdersReport() {
        static const bool initialized = [] {
            vukInitialize();
            qorFMXInitialize();
            qorReportComponentInitialize();
            return true;
        }();
        (void)initialized;
        Report.reset(Construct<TqorReport>());
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        auto* orders = Construct<TqorUserDataSet>(Construct<TqorDataPage>(Report.get()));
        orders->SetName(QStringLiteral("Orders"));
        orders->OnGetValue =
            TqorGetValueEvent([orders](const QString&, Variant& value) { value = orders->RecNo; });
        Report->DataSets()->Add(orders);
        Report->PrepareScript();
    }
    TObjectPtr<TqorReport> Report;
};

void Evaluate(benchmark::State& state, const QString& expression) {
    TOrdersReport orders;
    orders.Report->Calc(expression);
    for (auto _ : state)
        benchmark::DoNotOptimize(orders.Report->Calc(expression));
    state.SetItemsProcessed(state.iterations());
}

void BM_CalcCachedExpression(benchmark::State& state) {
    Evaluate(state, QStringLiteral("(1 + 2) * 3 - 4 / 2"));
}
BENCHMARK(BM_CalcCachedExpression)->Iterations(Evaluations);

void BM_CalcFieldReference(benchmark::State& state) {
    Evaluate(state, QStringLiteral("Orders.\"Amount\""));
}
BENCHMARK(BM_CalcFieldReference)->Iterations(Evaluations);

void BM_CalcFieldInExpression(benchmark::State& state) {
    Evaluate(state, QStringLiteral("<Orders.\"Amount\"> * 2"));
}
BENCHMARK(BM_CalcFieldInExpression)->Iterations(Evaluations);

} // namespace

BENCHMARK_MAIN();
