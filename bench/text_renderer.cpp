// Speed of the advanced text renderer as page preparation uses it: 10,000 texts of mixed
// length with tags, each laid out in its box and asked for its height, what fits and its
// width. Counters are texts per second.
#include "foundation/qorGraphicUtils.h"
#include "support/OffscreenMain.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int TextCount = 10000;

// Report-like texts: names, numbers and sentences, a third with tags, some with line breaks and
// tabs; from 1 to about 60 words. The same seed gives the same texts on every run.
std::vector<QString> MakeTexts() {
    static const char* const words[] = {
        "Customer", "invoice",  "total", "quantity", "the",  "of",       "and",      "delivered",
        "Smith",    "Johnson",  "order", "amount",   "paid", "due",      "London",   "Berlin",
        "shipping", "discount", "net",   "gross",    "a",    "product",  "category", "supplier",
        "within",   "thirty",   "days",  "please",   "note", "reference"};
    static const char* const opening[] = {"<b>",   "<i>",     "<u>", "<font color=\"#C00000\">",
                                          "<sub>", "<strike>"};
    static const char* const closing[] = {"</b>", "</i>", "</u>", "</font>", "</sub>", "</strike>"};
    std::mt19937 random(20240607);
    std::vector<QString> texts;
    texts.reserve(TextCount);
    for (int t = 0; t < TextCount; ++t) {
        const int wordCount = 1 + int(random() % (t % 4 == 0 ? 60 : 8));
        const bool tagged = t % 3 == 0;
        QString text;
        for (int w = 0; w < wordCount; ++w) {
            if (w > 0) text += random() % 17 == 0 ? u'\n' : random() % 23 == 0 ? u'\t' : u' ';
            const size_t tag = random() % std::size(opening);
            const bool styled = tagged && random() % 4 == 0;
            if (styled) text += QLatin1StringView(opening[tag]);
            if (random() % 5 == 0)
                text += QString::number(random() % 100000) + u'.' + QString::number(random() % 100);
            else
                text += QLatin1StringView(words[random() % std::size(words)]);
            if (styled) text += QLatin1StringView(closing[tag]);
        }
        texts.push_back(text);
    }
    return texts;
}

const std::vector<QString>& Texts() {
    static const std::vector<QString> texts = MakeTexts();
    return texts;
}

void LayOutAll(TTextMeasurer& measurer) {
    TqorFont font;
    int charsFit = 0;
    TStyleDescriptor style;
    for (const QString& text : Texts()) {
        const TAdvancedTextRenderer renderer(nullptr, text, &font, TRectF(0, 0, 200, 60), haBlock, vaTop, 0,
                                             0, true, false, true, false, &measurer);
        benchmark::DoNotOptimize(renderer.CalcHeight(charsFit, style));
        benchmark::DoNotOptimize(renderer.CalcWidth());
    }
}

// Words seen before come from the measurer's cache, as in any report with repeating data.
void BM_LayOutTexts(benchmark::State& state) {
    LayOutAll(DefaultTextMeasurer());
    for (auto _ : state)
        LayOutAll(DefaultTextMeasurer());
    state.SetItemsProcessed(state.iterations() * TextCount);
}
BENCHMARK(BM_LayOutTexts)->Unit(benchmark::kMillisecond);

// Every width measured anew: the first texts of a run.
void BM_LayOutTextsColdMeasurer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<TTextMeasurer> measurer = NewReportTextMeasurer();
        state.ResumeTiming();
        LayOutAll(*measurer);
    }
    state.SetItemsProcessed(state.iterations() * TextCount);
}
BENCHMARK(BM_LayOutTextsColdMeasurer)->Unit(benchmark::kMillisecond);

// The layout alone, with widths that cost nothing.
void BM_LayOutTextsFixedWidths(benchmark::State& state) {
    TFixedWidthMeasurer fixed(7);
    for (auto _ : state)
        LayOutAll(fixed);
    state.SetItemsProcessed(state.iterations() * TextCount);
}
BENCHMARK(BM_LayOutTextsFixedWidths)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
