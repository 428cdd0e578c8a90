// Speed of text objects as page preparation and the preview use them: 10,000 objects of mixed
// length, a third with tags, measured for stretching (CalcHeight), cut into page parts
// (InitPart and DrawPart), recorded (Diff) and drawn at 96 dpi. Counters are objects per second.
#include "foundation/qorFMX.h"
#include "platform/Canvas.h"
#include "report/qorClass.h"
#include "report/qorClass_report_pages.h"
#include "script/vuk_init.h"
#include "support/OffscreenMain.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

// Sizes both fixture vectors and is the per-iteration item count each benchmark reports, so the
// counters read as objects per second.
constexpr int ObjectCount = 10000;

// Lines as reports print them: a label, a value, now and then a sentence; the same seed gives
// the same objects on every run.
QString MakeText(std::mt19937& random, bool tagged) {
    static const char* const labels[] = {"Customer", "Order", "Amount", "Due date", "Ship to", "Notes"};
    static const char* const values[] = {"Smith & Sons", "12,480.00",   "2024-06-07",
                                         "Berlin",       "net 30 days", "Johnson Ltd"};
    static const char* const sentence = "Goods remain our property until paid in full; please quote the "
                                        "reference with every payment";
    QString text;
    // random() % 6 is 0 to 5, so each text has 1 to 6 lines.
    const int lines = 1 + int(random() % 6);
    for (int line = 0; line < lines; ++line) {
        if (line > 0) text += u'\n';
        const size_t k = random() % std::size(labels);
        text += tagged ? QStringLiteral("<b>%1</b>: ").arg(QLatin1StringView(labels[k]))
                       : QStringLiteral("%1: ").arg(QLatin1StringView(labels[k]));
        text += QLatin1StringView(values[random() % std::size(values)]);
        // About one line in three gets the first 1 to 18 words of the sentence; std::min clips the
        // count to the words the sentence has.
        if (random() % 3 == 0) {
            const int words = 1 + int(random() % 18);
            const QStringList all = QString::fromLatin1(sentence).split(u' ');
            text += u' ' + all.mid(0, std::min<int>(words, int(all.size()))).join(u' ');
        }
        // About one tagged line in four also gets a coloured span, so tagged objects carry nested
        // markup.
        if (tagged && random() % 4 == 0) text += QStringLiteral(" <font color=\"#C00000\">overdue</font>");
    }
    return text;
}

// Memos are the measured objects; Templates holds one empty object per memo with the same width,
// paired by index for Diff. Both kinds are children of the one page the report owns.
struct TFixture {
    TObjectPtr<TqorReport> Report;
    std::vector<TqorMemoView*> Memos;
    std::vector<TqorMemoView*> Templates;

    TFixture() {
        // The static lambda runs the three initializers a single time before the first report
        // object is constructed.
        static const bool registered = [] {
            vukInitialize();
            qorFMXInitialize();
            qorReportComponentInitialize();
            return true;
        }();
        (void)registered;
        Report = TObjectPtr<TqorReport>(Construct<TqorReport>());
        auto* page = Construct<TqorPage>(Report.get());
        std::mt19937 random(20240611);
        for (int i = 0; i < ObjectCount; ++i) {
            // Indices 0, 3, 6 and so on allow tags and get tagged text; every fifth object is
            // block-aligned.
            const bool tagged = i % 3 == 0;
            auto* memo = Construct<TqorMemoView>(page);
            // random() % 200 gives widths from 120 to 319.
            memo->SetBounds(10, 10, 120 + static_cast<long double>(random() % 200), 40);
            memo->SetAllowHTMLTags(tagged);
            memo->SetHAlign(i % 5 == 0 ? haBlock : haLeft);
            memo->SetText(MakeText(random, tagged));
            Memos.push_back(memo);
            auto* tmpl = Construct<TqorMemoView>(page);
            tmpl->SetBounds(10, 10, memo->Width(), 40);
            Templates.push_back(tmpl);
        }
    }
};

// Function-local static: the fixture is built on the first call, outside any timed loop, and
// shared by all benchmarks, so each benchmark sees the objects as earlier ones left them.
TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_MemoCalcHeight(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state)
        for (TqorMemoView* memo : f.Memos)
            benchmark::DoNotOptimize(memo->CalcHeight());
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_MemoCalcHeight)->Unit(benchmark::kMillisecond);

void BM_MemoCalcWidth(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state)
        for (TqorMemoView* memo : f.Memos)
            benchmark::DoNotOptimize(memo->CalcWidth());
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_MemoCalcWidth)->Unit(benchmark::kMillisecond);

// The first part of each object on a page with room for two lines.
void BM_MemoDrawPart(benchmark::State& state) {
    TFixture& f = Fixture();
    // The texts are saved before any part is cut, and restored after each pass with timing paused,
    // so every iteration starts from the same text and the restore is not measured.
    std::vector<QString> texts;
    for (TqorMemoView* memo : f.Memos)
        texts.push_back(memo->Text());
    for (auto _ : state) {
        for (TqorMemoView* memo : f.Memos) {
            memo->InitPart();
            benchmark::DoNotOptimize(memo->DrawPart());
        }
        state.PauseTiming();
        for (size_t i = 0; i < texts.size(); ++i)
            f.Memos[i]->SetText(texts[i]);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_MemoDrawPart)->Unit(benchmark::kMillisecond);

void BM_MemoDiff(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state)
        for (size_t i = 0; i < f.Memos.size(); ++i)
            benchmark::DoNotOptimize(f.Memos[i]->Diff(f.Templates[i]));
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_MemoDiff)->Unit(benchmark::kMillisecond);

// Every object drawn at the page's scale onto one image, as a preview page is.
void BM_MemoDraw(benchmark::State& state) {
    TFixture& f = Fixture();
    // One 800 × 200 image is reused for every pass.
    QImage image(800, 200, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&image);
    for (auto _ : state) {
        for (TqorMemoView* memo : f.Memos)
            memo->Draw(&canvas, 1, 1, 0, 0);
        // Called once per pass, so finishing the scene counts toward the measured time.
        canvas.EndScene();
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_MemoDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
