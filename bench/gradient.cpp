// Speed of drawing a gradient object onto a page bitmap, per style: what the preview, printing
// and the image exports pay for each gradient on a page.
#include "objects/qorGradient.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

// A 300 x 120 gradient on an A4 page at 96 dpi.
void BM_DrawGradient(benchmark::State& state) {
    TBitmap page(794, 1123);
    TObjectPtr<TqorGradientView> gradient(Construct<TqorGradientView>());
    gradient->SetBounds(100, 100, 300, 120);
    gradient->Style = TqorGradientStyle(state.range(0));
    gradient->EndColor = 0xFF0000FF;
    TCanvas& canvas = page.Canvas();
    for (auto _ : state)
        gradient->Draw(&canvas, 1, 1, 0, 0);
    canvas.EndScene();
}
BENCHMARK(BM_DrawGradient)->DenseRange(gsHorizontal, gsHorizCenter)->ArgName("style");

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
