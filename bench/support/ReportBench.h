#pragma once
// Shared by the report benchmarks: the report layer's start-up, a new silent report, and the
// loops that save a template and load it back.
#include "foundation/qorFMX.h"
#include "platform/Streams.h"
#include "report/qorClass.h"
#include "script/vuk_init.h"

#include <benchmark/benchmark.h>

namespace reportbench {

inline void Register() {
    static const bool done = [] {
        vukInitialize();
        qorFMXInitialize();
        qorReportComponentInitialize();
        return true;
    }();
    (void)done;
}

// Errors are collected quietly.
inline TObjectPtr<TqorReport> NewReport() {
    Register();
    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    return report;
}

// Saves `report` in every iteration; `objects` items each.
inline void SaveLoop(benchmark::State& state, TqorReport& report, int64_t objects) {
    for (auto _ : state) {
        TMemoryStream stream;
        report.SaveToStream(stream);
        benchmark::DoNotOptimize(stream.Size());
    }
    state.SetItemsProcessed(state.iterations() * objects);
}

// Loads what `source` saves into one report in every iteration; `objects` items each.
inline void LoadLoop(benchmark::State& state, TqorReport& source, int64_t objects) {
    TMemoryStream stream;
    source.SaveToStream(stream);
    TObjectPtr<TqorReport> report = NewReport();
    for (auto _ : state) {
        stream.SetPosition(0);
        report->LoadFromStream(stream);
    }
    state.SetItemsProcessed(state.iterations() * objects);
}

} // namespace reportbench
