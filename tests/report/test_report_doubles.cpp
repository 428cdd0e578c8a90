/*
 * Builds the report test doubles and the fixture that every report test shares. The fakes record
 * what they are asked and answer with fields the tests set. Modal preview and designer windows
 * give themselves mrOk as soon as they are shown. Once per suite the fixture starts the script,
 * FMX and report layers, fills the resource table, and routes new reports' engines and
 * prepared-pages stores to the fakes. Each test then starts from a fresh report.
 */
#include "test_report_doubles.h"

#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "script/vuk_init.h"

void TFakeEngine::DeclareClass(TDeclare& c) {
    c.Name("TFakeEngine");
}
Variant TFakeEngine::GetAggregateValue(const QString& name, const QString& expression, TqorBand* band,
                                       int flags) {
    // Each call is kept in order, so tests can check which aggregates were asked for and with
    // which band and flags.
    AggregateCalls.push_back({name, expression, band, flags});
    return AggregateResult;
}
bool TFakeEngine::Run() {
    ++Runs;
    Running = true;
    // The guard clears Running when Run leaves, even if OnRun throws. OnRun therefore sees Running
    // as true, and nothing after the call does.
    struct TStop {
        bool& Running;
        ~TStop() { Running = false; }
    } stop{Running};
    return OnRun ? OnRun() : RunResult;
}
void TFakeOutline::DeclareClass(TDeclare& c) {
    c.Name("TFakeOutline");
}
void TFakePreviewPages::DeclareClass(TDeclare& c) {
    c.Name("TFakePreviewPages");
}
TFakePreviewPages::TFakePreviewPages(TqorReport* report) : TPublished(report) {
    // Each store owns a fake outline, built with the store as its owner.
    SetOutline(Construct<TFakeOutline>(this));
}
void TFakePreview::DeclareClass(TDeclare& c) {
    c.Name("TFakePreview");
}
void TFakePreviewForm::DeclareClass(TDeclare& c) {
    c.Name("TFakePreviewForm");
}
TFakePreviewForm::TFakePreviewForm(TComponent* owner) : TPublished(owner) {
    Preview = Construct<TFakePreview>(this);
    OnShow = TNotifyEvent([this](TObject*) {
        ++Shows;
        ++AllShows;
        // Setting the modal result on show ends a modal run at once. AllShows is static, so it
        // still counts after the window is freed.
        if (IsModal()) SetModalResult(mrOk);
    });
}
void TFakeDesigner::DeclareClass(TDeclare& c) {
    c.Name("TFakeDesigner");
}
TFakeDesigner::TFakeDesigner(TComponent* owner, TqorReport* report, bool previewDesigner)
    : TPublished(owner, report, previewDesigner) {
    // Made is static and counts every designer built in the process, not per test.
    ++Made;
    OnShow = TNotifyEvent([this](TObject*) {
        // OnShown is a static hook shared by all fake designers; it is called only when it has
        // been set.
        if (OnShown) OnShown(this);
        if (IsModal()) SetModalResult(mrOk);
    });
}

void ReportObjectTest::SetUpTestSuite() {
    vukInitialize();
    qorFMXInitialize();
    qorReportComponentInitialize();
    TqorResources* res = qorResources();
    res->Add(QStringLiteral("1"), QStringLiteral("OK"));
    res->Add(QStringLiteral("2"), QStringLiteral("Cancel"));
    res->Add(QStringLiteral("prDefault"), QStringLiteral("Default"));
    res->Add(QStringLiteral("clErrors"), QStringLiteral("The following error(s) have occured:"));
    res->Add(QStringLiteral("clExprError"), QStringLiteral("Error in expression"));
    res->Add(QStringLiteral("obReport"), QStringLiteral("Report object"));
    res->Add(QStringLiteral("clDecompressError"), QStringLiteral("Stream decompress error"));
    res->Add(QStringLiteral("clDSNotExist"), QStringLiteral("Dataset \"%s\" does not exist"));
    res->Add(QStringLiteral("clScrError"), QStringLiteral("Script error at %s: %s"));
    res->Add(QStringLiteral("clUnknownVar"), QStringLiteral("Unknown variable or datafield:"));
    res->Add(QStringLiteral("prRunningFirst"), QStringLiteral("First pass: page %d"));
    res->Add(QStringLiteral("prRunning"), QStringLiteral("Preparing page %d"));
    res->Add(QStringLiteral("prPrinting"), QStringLiteral("Printing page %d"));
    res->Add(QStringLiteral("prExporting"), QStringLiteral("Exporting page %d"));
    // Every report built after this gets a fake engine and a fake prepared-pages store, so no real
    // engine or page store runs in these tests.
    qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TFakeEngine>(r); };
    qorPreviewPagesFactory = [](TqorReport* r) -> TqorCustomPreviewPages* {
        return Construct<TFakePreviewPages>(r);
    };
}

void ReportObjectTest::SetUp() {
    // Resetting frees the previous test's report, so fake counters and recorded calls do not carry
    // over between tests.
    report.reset(Construct<TqorReport>());
}
