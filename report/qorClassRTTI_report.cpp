// The report classes binding: the report, its engine and the outline of its prepared pages.
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClassRTTI_parts.h"
#include "report/qorClass_dataset.h"
#include "script/vuk_iclassesrtti_binder.h"

// Raises when any of three conditions holds: the report is preparing, its engine is running, or
// its script is running a statement or program. A missing engine or script skips that condition.
// For example, a report with no script whose engine has Running set still raises.
void qorCheckReportIdle(const TqorReport* report) {
    if (!report) return;
    const TqorCustomEngine* engine = report->Engine();
    const TvukScript* script = report->Script();
    if (report->Preparing() || (engine && engine->Running) ||
        (script && (script->IsRunning() || script->ProgRunning())))
        throw EInvalidOperation(QStringLiteral("The report is being prepared"));
}

namespace {

void BindReportObject(TvukScript* script) {
    using T = TqorReport;
    TvukClassBinder<T>(script, QStringLiteral("TqorComponent"))
        // Silent: a faulty expression raises with its message and adds nothing to the errors.
        .Method("function Calc(const Expr: String): Variant",
                [](T& self, TvukArgs& a) { return self.CalcSilent(a.Str(0)); })
        .Method("function GetDataset(const Alias: String): TqorDataset",
                [](T& self, TvukArgs& a) { return self.GetDataset(a.Str(0)); })
        .Method("function LoadFromFile(const FileName: String): Boolean",
                [](T& self, TvukArgs& a) {
                    // Loading replaces the report's objects, so it is refused while a run is using
                    // them.
                    qorCheckReportIdle(&self);
                    return self.LoadFromFile(a.Str(0), false);
                })
        .Method("procedure SaveToFile(const FileName: String)",
                [](T& self, TvukArgs& a) { self.SaveToFile(a.Str(0)); })
        .Method("procedure ShowReport",
                [](T& self, TvukArgs&) {
                    // Showing prepares the report again, which is refused while it is already
                    // being prepared or run.
                    qorCheckReportIdle(&self);
                    self.ShowReport(true);
                })
        .Property(
            "Terminated", "Boolean", [](T& self) { return self.Terminated(); },
            [](T& self, const Variant& value) { self.SetTerminated(value.AsBoolean()); })
        .Property("Variables", "TqorVariables", [](T& self) { return self.Variables(); })
        .Property("Styles", "TqorStyles", [](T& self) { return self.Styles(); });
}

// The store of the engine's report, where anchors live; nil without one.
TqorCustomPreviewPages* StoreOf(TqorCustomEngine& engine) {
    // The engine's own store takes precedence. Without one, the report's store is used. The result
    // is nil only when the engine has neither a store nor a report.
    if (engine.PreviewPages) return engine.PreviewPages;
    return engine.Report() ? engine.Report()->PreviewPages() : nullptr;
}

void BindEngine(TvukScript* script) {
    using T = TqorCustomEngine;
    TvukClassBinder<T>(script, QStringLiteral("TPersistent"))
        .Method("procedure AddAnchor(const Text: String)",
                [](T& self, TvukArgs& a) {
                    // Without a store the anchor is dropped silently, and no error reaches the
                    // script.
                    if (TqorCustomPreviewPages* store = StoreOf(self)) store->AddAnchor(a.Str(0));
                })
        .Method("procedure NewPage", [](T& self, TvukArgs&) { self.NewPage(); })
        .Method("procedure NewColumn", [](T& self, TvukArgs&) { self.NewColumn(); })
        .Method("procedure ShowBand(Band: TqorBand)",
                [](T& self, TvukArgs& a) { self.ShowBand(a.Obj<TqorBand>(0)); })
        .Method("procedure StopReport", [](T& self, TvukArgs&) { self.StopReport(); })
        .Method("function FreeSpace: Extended", [](T& self, TvukArgs&) { return double(self.FreeSpace()); })
        .Method("function GetAnchorPage(const Text: String): Integer", [](T& self, TvukArgs& a) {
            TqorCustomPreviewPages* store = StoreOf(self);
            // Without a store every anchor reports page 1.
            return store ? store->GetAnchorPage(a.Str(0)) : 1;
        });
}

void BindOutline(TvukScript* script) {
    using O = TqorCustomOutline;
    TvukClassBinder<O>(script, QStringLiteral("TPersistent"))
        .Method("procedure AddItem(const Text: String)",
                [](O& self, TvukArgs& a) {
                    const TqorCustomEngine* engine = self.Engine();
                    // The item is placed at the engine's current vertical position rounded to an
                    // integer: CurY 120.6 gives 121. Without an engine it is placed at 0.
                    self.AddItem(a.Str(0), engine ? RoundToInt(engine->CurY) : 0);
                })
        .Method("procedure LevelRoot", [](O& self, TvukArgs&) { self.LevelRoot(); })
        .Method("procedure LevelUp", [](O& self, TvukArgs&) { self.LevelUp(); });
}

// The engine library's classes, when it has registered them: scripts see the engine and the
// outline by these class names.
void BindImplementation(TvukScript* script, const QString& name, const QString& ancestor) {
    // GetClass yields nil when the engine library has not registered the name; then the class is
    // simply not added, and scripts do not see that name.
    if (const TClass* cls = GetClass(name)) script->AddClass(cls, ancestor);
}

} // namespace

// Each implementation class names its abstract class as ancestor, so the abstract class is bound
// first.
void qorBindReport(TvukScript* script) {
    BindReportObject(script);
    BindEngine(script);
    BindImplementation(script, QStringLiteral("TqorEngine"), QStringLiteral("TqorCustomEngine"));
    BindOutline(script);
    BindImplementation(script, QStringLiteral("TqorOutline"), QStringLiteral("TqorCustomOutline"));
}
