#pragma once
// Shared by the benchmarks of the prepared-pages store: the report layer's and the engine
// library's start-up with an engine double that runs nothing, so that a benchmark writes pages
// into the real store itself.
#include "engine/qorEngineInit.h"
#include "engine/qorPreviewPages.h"
#include "support/ReportBench.h"
#include "tests/engine/test_previewpages_engine.h"

namespace storebench {

inline void Register() {
    static const bool done = [] {
        reportbench::Register();
        qorEngineInitialize();
        qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TTestEngine>(r); };
        return true;
    }();
    (void)done;
}

// Empties `store` and starts its pass over pages made from `page`, as the engine starts a run.
inline TqorPreviewPages* StartPass(TqorPreviewPages* store, TqorReportPage* page) {
    store->Clear();
    store->Initialize();
    store->AddSourcePage(page);
    store->BeginPass();
    return store;
}

} // namespace storebench
