#pragma once
// Shared by the script benchmarks: compile a program once, then run it in every iteration.
#include "script/vuk_iinterpreter.h"
#include "script/vuk_init.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace scriptbench {

inline void EnsureInitialized() {
    static const bool initialized = [] {
        vukInitialize();
        return true;
    }();
    (void)initialized;
}

// Compiles `text` after `setup` prepared the script; every iteration runs the whole program
// and counts `items` steps.
inline void RunProgram(benchmark::State& state, const std::function<void(TvukScript&)>& setup,
                       const QString& text, int64_t items) {
    EnsureInitialized();
    TvukScript script;
    setup(script);
    script.SetLines(text.split(u'\n'));
    if (!script.Compile()) {
        state.SkipWithError(
            (script.ErrorMsg() + QStringLiteral(" @ ") + script.ErrorPos()).toUtf8().constData());
        return;
    }
    for (auto _ : state)
        script.Execute();
    state.SetItemsProcessed(state.iterations() * items);
}

} // namespace scriptbench
