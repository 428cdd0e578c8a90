// Start-up cost of the built-in string tables: loading all four into a fresh manager, and
// looking texts up by key.
#include "foundation/qorRes.h"
#include "resources/qorrcDesgn.h"
#include "resources/qorrcInit.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadBuiltinTables(benchmark::State& state) {
    for (auto _ : state) {
        qorFreeResources();
        qorResourcesInitialize();
        benchmark::DoNotOptimize(qorResources()->Count());
    }
    qorFreeResources();
}
BENCHMARK(BM_LoadBuiltinTables)->Unit(benchmark::kMillisecond);

void BM_LookUpDesignerKeys(benchmark::State& state) {
    qorFreeResources();
    qorResourcesInitialize();
    QStringList keys;
    for (const TqorrcEntry& entry : qorrcDesgnTable())
        keys.append(QString::fromUtf8(entry.Name).toUpper());
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(qorResources()->Get(key));
    state.SetItemsProcessed(state.iterations() * keys.size());
    qorFreeResources();
}
BENCHMARK(BM_LookUpDesignerKeys);

} // namespace

BENCHMARK_MAIN();
