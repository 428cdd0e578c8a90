// Speed of the canvas on the paths that text layout and page drawing hit per object: text
// measuring (every run of every text object), filling text, and shapes on a page bitmap.
#include "platform/Canvas.h"
#include "platform/Bitmap.h"
#include "platform/Fonts.h"
#include "support/OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

// Every text benchmark calls this so measuring and filling use one font: the family, a size of 10
// points converted to pixels, and a black fill; BM_FramedRectangle skips it and sets only its own
// fill color.
void Prepare(TCanvas& canvas) {
    canvas.Font()->SetFamily("Arial");
    canvas.Font()->SetSize(float(PointsToPixels(10)));
    canvas.Fill()->SetColor(claBlack);
}

void BM_TextWidthOfAWord(benchmark::State& state) {
    // A 1 by 1 bitmap is enough, since measuring needs a canvas with a font but draws nothing.
    TBitmap measuring(1, 1);
    Prepare(measuring.Canvas());
    const QString word = QStringLiteral("Quantity");
    for (auto _ : state)
        benchmark::DoNotOptimize(measuring.Canvas().TextWidth(word));
}
BENCHMARK(BM_TextWidthOfAWord);

void BM_MeasureWrappedParagraph(benchmark::State& state) {
    TBitmap measuring(1, 1);
    Prepare(measuring.Canvas());
    const QString text = QStringLiteral(
        "A paragraph of an ordinary text object, long enough to wrap over several lines of its box.");
    for (auto _ : state) {
        // The box is built again inside the loop, so nothing MeasureText does to it carries into
        // the next iteration; each call starts from a 200-wide, 10000-high box.
        TRectF rect(0, 0, 200, 10000);
        measuring.Canvas().MeasureText(rect, text, true, {}, TTextAlign::taLeading, TTextAlign::taLeading);
        // DoNotOptimize on the box keeps the measuring call from being dropped as unused.
        benchmark::DoNotOptimize(rect);
    }
}
BENCHMARK(BM_MeasureWrappedParagraph);

void BM_FillTextRun(benchmark::State& state) {
    TBitmap page(794, 1123);
    page.Clear(claWhite);
    TCanvas& canvas = page.Canvas();
    Prepare(canvas);
    const QString run = QStringLiteral("Customer name");
    for (auto _ : state)
        canvas.FillText(TRectF(100, 100, 10100, 10100), run, false, 1, {}, TTextAlign::taLeading,
                        TTextAlign::taLeading);
}
BENCHMARK(BM_FillTextRun);

void BM_FramedRectangle(benchmark::State& state) {
    TBitmap page(794, 1123);
    page.Clear(claWhite);
    TCanvas& canvas = page.Canvas();
    canvas.Fill()->SetColor(claLightyellow);
    for (auto _ : state) {
        canvas.FillRect(TRectF(100, 100, 300, 120), 0, 0, AllCorners, 1);
        // The half-pixel offsets put each 1-wide line on pixel centres. The left edge runs at x
        // 100.5 and the bottom edge at y 120.5, closing two sides of the filled box at 100..300 by
        // 100..120.
        canvas.DrawLine({100.5f, 100}, {100.5f, 120}, 1);
        canvas.DrawLine({100, 120.5f}, {301, 120.5f}, 1);
    }
}
BENCHMARK(BM_FramedRectangle);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
