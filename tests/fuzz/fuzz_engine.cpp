// Preparing templates: whatever the template, the engine ends, never crashes, finishes its
// store and leaves the report idle. Scripts are left out (their loops may never end) and a run
// is stopped after a budget of bands or pages, since a valid template may ask for any number of pages.
// Seeds: engine/*.qo3
#include "FuzzReport.h"

#include "engine/qorEngineInit.h"

namespace {

constexpr int BandBudget = 3000;
constexpr int PageBudget = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeReports();
    static const bool initialized = [] {
        qorEngineInitialize();
        return true;
    }();
    (void)initialized;

    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    report->EngineOptions()->SetEnableThreadSafe(true);
    FuzzLoadReport(*report, FuzzBytes(data, size));
    report->ScriptText()->Clear();
    report->EngineOptions()->SetUseFileCache(false);

    int bands = 0;
    report->OnBeforePrint = [&](TqorReportComponent*) {
        if (++bands == BandBudget) report->SetTerminated(true);
    };
    // Pages without bands call no print event; the store's progress counts them.
    report->OnProgress = [&](TqorReport*, TqorProgressType, int progress) {
        if (progress >= PageBudget) report->SetTerminated(true);
    };
    try {
        report->PrepareReport();
    } catch (const Exception&) {
    }
    FuzzCheck(!report->Engine()->Running, "the engine is idle after a run");
    FuzzCheck(!report->Preparing(), "the report is idle after a run");
    return 0;
}
