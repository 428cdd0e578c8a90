#include "test_report_doubles.h"

#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "script/vuk_init.h"

void TFakeEngine::DeclareClass(TDeclare& c) {
    c.Name("TFakeEngine");
}
void TFakeOutline::DeclareClass(TDeclare& c) {
    c.Name("TFakeOutline");
}
void TFakePreviewPages::DeclareClass(TDeclare& c) {
    c.Name("TFakePreviewPages");
}
TFakePreviewPages::TFakePreviewPages(TqorReport* report) : TPublished(report) {
    SetOutline(Construct<TFakeOutline>(this));
}
void TFakePreview::DeclareClass(TDeclare& c) {
    c.Name("TFakePreview");
}
void TFakeDesigner::DeclareClass(TDeclare& c) {
    c.Name("TFakeDesigner");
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
    qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TFakeEngine>(r); };
    qorPreviewPagesFactory = [](TqorReport* r) -> TqorCustomPreviewPages* {
        return Construct<TFakePreviewPages>(r);
    };
}

void ReportObjectTest::SetUp() {
    report.reset(Construct<TqorReport>());
}
