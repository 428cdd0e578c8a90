// Preparing templates: whatever the template, the engine ends, never crashes, finishes its
// store and leaves the report idle. The template's script is replaced by an empty program (a
// fuzzed script's loops may never end) that compiles, so every run reaches the engine. A run is
// stopped after a budget of bands (the report's print event) and of pages (the engine's page
// limit), both of which hold in thread-safe mode, since a valid template may ask for any
// number of pages.
// Seeds: engine/*.qo3
#include "FuzzReport.h"

#include "engine/qorEngine.h"
#include "engine/qorEngineInit.h"

namespace {

constexpr int BandBudget = 3000;
constexpr int PageBudget = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeScripts();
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
    report->SetScriptLanguage(QStringLiteral("ZidadoZurivo"));
    report->ScriptText()->SetText(QStringLiteral("begin\nend."));
    report->EngineOptions()->SetUseFileCache(false);

    auto* engine = ObjectAs<TqorEngine>(report->Engine());
    FuzzCheck(engine != nullptr, "the report runs the engine");
    engine->MaxPages = PageBudget;
    int bands = 0;
    report->OnBeforePrint = [&](TqorReportComponent*) {
        if (++bands == BandBudget) report->SetTerminated(true);
    };
    try {
        report->PrepareReport();
    } catch (const Exception&) {
    }
    FuzzCheck(!report->Engine()->Running, "the engine is idle after a run");
    FuzzCheck(!report->Preparing(), "the report is idle after a run");
    return 0;
}
