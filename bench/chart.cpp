// Speed of the chart library on what a report does per printed chart: render a chart into a
// bitmap at the object's size, and store and read back its stream.
#include "objects/chart/Chart.h"
#include "objects/chart/ChartStandardSeries.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The chart has no owner, and its one line series gets `points` values: 100 plus 40·sin(i/25) plus
// a fixed jitter of (i·7919) mod 13, between 0 and 12. For i = 1 that is about 101.6 + 2. The data
// are the same on every run, so timings can be compared.
TObjectPtr<TChart> LineChart(int points, bool view3D) {
    TObjectPtr<TChart> chart(Construct<TChart>(nullptr));
    chart->View3D = view3D;
    chart->Title()->Text = QStringLiteral("Measurements");
    auto* line = Construct<TLineSeries>(chart.get());
    chart->AddSeries(line);
    for (int i = 0; i < points; ++i)
        line->Add(100 + 40 * std::sin(i / 25.0) + (i * 7919 % 13));
    return chart;
}

TObjectPtr<TChart> PieChart(int slices) {
    TObjectPtr<TChart> chart(Construct<TChart>(nullptr));
    // This is a perspective 3D view (not orthogonal) with elevation 315 and rotation 0. Slice
    // values 5 + i mod 7 run from 5 to 11, and the labels run from "Item 1" to "Item n".
    chart->View3DOptions()->Orthogonal = false;
    chart->View3DOptions()->Elevation = 315;
    chart->View3DOptions()->Rotation = 0;
    auto* pie = Construct<TPieSeries>(chart.get());
    chart->AddSeries(pie);
    for (int i = 0; i < slices; ++i)
        pie->Add(5 + i % 7, QStringLiteral("Item %1").arg(i + 1));
    return chart;
}

void Render(benchmark::State& state, TCustomChart& chart) {
    for (auto _ : state) {
        // Each iteration renders into a new 800 by 600 bitmap. Reading its pixel pointer through
        // DoNotOptimize keeps the rendering from being treated as unused.
        TObjectPtr<TBitmap> bitmap = chart.TeeCreateBitmap(0, TRectF(0, 0, 800, 600));
        benchmark::DoNotOptimize(bitmap->Image().constBits());
    }
}

void BM_LineChart(benchmark::State& state) {
    // A non-zero second argument turns on View3D. The registered cases are 1000 points flat, 1000
    // in 3D and 10000 in 3D.
    TObjectPtr<TChart> chart = LineChart(int(state.range(0)), state.range(1) != 0);
    Render(state, *chart);
}
BENCHMARK(BM_LineChart)->ArgNames({"points", "3d"})->Args({1000, 0})->Args({1000, 1})->Args({10000, 1});

void BM_PieChart(benchmark::State& state) {
    TObjectPtr<TChart> chart = PieChart(20);
    Render(state, *chart);
}
BENCHMARK(BM_PieChart);

void BM_StreamRoundTrip(benchmark::State& state) {
    TObjectPtr<TChart> chart = LineChart(int(state.range(0)), true);
    // The target chart is made once outside the loop, so every ReadFromStream after the first
    // reads into a chart that already holds the previous copy.
    TObjectPtr<TChart> copy(Construct<TChart>(nullptr));
    for (auto _ : state) {
        TMemoryStream stream;
        chart->WriteToStream(stream);
        // The stream is rewound after writing; without this, reading would start at the end of
        // what was just written.
        stream.SetPosition(0);
        copy->ReadFromStream(stream);
    }
}
// The 0-point case times the chart's own properties with an empty series; 1000 points adds the
// series data.
BENCHMARK(BM_StreamRoundTrip)->ArgName("points")->Arg(0)->Arg(1000);

} // namespace

int main(int argc, char** argv) {
    // The platform variable has to be set before QGuiApplication is constructed, because Qt picks
    // its platform plugin then. Offscreen lets the run work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
