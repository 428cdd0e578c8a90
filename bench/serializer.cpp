// Writing and reading a template of 5,000 report objects through the object serializer.
#include "foundation/qorFMX.h"
#include "platform/Streams.h"
#include "report/qorClass.h"

#include <benchmark/benchmark.h>

namespace {

// A text object with the properties a template stores for most objects.
class TBenchMemo : public TPublished<TBenchMemo, TqorReportComponent> {
public:
    static void DeclareClass(TDeclare& c) {
        c.Name("TBenchMemo");
        c.Property("Left", &TqorComponent::Left, &TqorComponent::SetLeft);
        c.Property("Top", &TqorComponent::Top, &TqorComponent::SetTop);
        c.Property("Width", &TqorComponent::Width, &TqorComponent::SetWidth);
        c.Property("Height", &TqorComponent::Height, &TqorComponent::SetHeight);
        // Font is written only when IsFontStored returns true, which is when ParentFont is false.
        c.Property("Font", &TqorComponent::Font, &TqorComponent::SetFont).Stored(&TBenchMemo::IsFontStored);
        c.Property("ParentFont", &TqorComponent::ParentFont, &TqorComponent::SetParentFont).Default(true);
        c.Property("Visible", &TqorComponent::Visible, &TqorComponent::SetVisible).Default(true);
        c.Property("Restrictions", &TqorComponent::Restrictions, &TqorComponent::SetRestrictions).Default({});
        // FlowTo points at another memo in the same template, so the serializer must write and
        // resolve an object reference here, not a plain value.
        c.Property("FlowTo", &TBenchMemo::FlowTo, &TBenchMemo::FlowTo);
    }
    using TPublished::TPublished;
    void Draw(TCanvas*, long double, long double, long double, long double) override {}
    bool IsFontStored() const { return !ParentFont(); }
    bool HasSerialText() const override { return true; }
    QString SerialText() const override { return Text; }
    void SetSerialText(const QString& value) override { Text = value; }

    QString Text;
    TBenchMemo* FlowTo = nullptr;
};

class TBenchReport : public TPublished<TBenchReport, TqorComponent> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TBenchReport"); }
    TBenchReport() : TPublished(nullptr) {}

protected:
    bool IsReportObject() const override { return true; }
};

constexpr int Pages = 5;
constexpr int BandsPerPage = 40;
constexpr int MemosPerBand = 24; // 5 x 40 x 24 = 4,800 memos + 200 bands = 5,000 objects

// Runs at the start of each benchmark without a guard, so the initialisation calls and the class
// registration repeat once per benchmark.
void Register() {
    qorFMXInitialize();
    qorReportComponentInitialize();
    RegisterClasses({TBenchMemo::StaticClass(), TBenchReport::StaticClass()});
}

TObjectPtr<TBenchReport> BuildTemplate() {
    TObjectPtr<TBenchReport> report(Construct<TBenchReport>());
    int n = 0;
    for (int p = 0; p < Pages; ++p) {
        for (int b = 0; b < BandsPerPage; ++b) {
            auto* band = Construct<TBenchMemo>(report.get());
            // The counter n is shared by bands and memos, so every name is unique across the
            // template: Band1, Memo2 to Memo25, Band26, and so on.
            band->SetName(QStringLiteral("Band%1").arg(++n));
            // Tops restart at 0 on each page, so band 39 sits at 39 × 30.5 = 1189.5.
            band->SetBounds(0, b * 30.5, 718.110236220472, 30.5);
            TBenchMemo* previous = nullptr;
            for (int m = 0; m < MemosPerBand; ++m) {
                auto* memo = Construct<TBenchMemo>(band);
                memo->SetName(QStringLiteral("Memo%1").arg(++n));
                // The last memo (m = 23) ends at 24 × 29.9 = 717.6, inside the band's width of
                // about 718.11.
                memo->SetBounds(m * 29.9, 1.5, 29.9, 18.9);
                memo->Text = QStringLiteral("[Customers.\"Name\"] & <b>%1</b>").arg(m);
                // m = 0, 3, …, 21 gives eight memos per band with a changed font size.
                if (m % 3 == 0) memo->Font()->SetSize(12);
                // Only m = 5, 10, 15 and 20 link their predecessor, so each band has four FlowTo
                // references, for example the memo at m = 4 pointing at m = 5.
                if (previous && m % 5 == 0) previous->FlowTo = memo;
                previous = memo;
            }
        }
    }
    return report;
}

void BM_WriteTemplate(benchmark::State& state) {
    Register();
    TObjectPtr<TBenchReport> report = BuildTemplate();
    int64_t bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        report->SaveToStream(stream);
        // Only the last iteration's size is kept; it becomes the bytes counter.
        bytes = stream.Size();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteTemplate)->Unit(benchmark::kMillisecond);

void BM_ReadTemplate(benchmark::State& state) {
    Register();
    TMemoryStream stream;
    // The template is built and saved once, outside the timed loop. The temporary report is
    // destroyed at the end of this statement, leaving only the bytes in the stream.
    BuildTemplate()->SaveToStream(stream);
    for (auto _ : state) {
        TObjectPtr<TBenchReport> report(Construct<TBenchReport>());
        // The stream must be rewound, because the previous load left its position at the end.
        stream.SetPosition(0);
        report->LoadFromStream(stream);
        benchmark::DoNotOptimize(report.get());
        // Timing is paused so the 5,000 objects are destroyed outside the measured read.
        state.PauseTiming();
        report.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_ReadTemplate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
