#pragma once
// The main of a benchmark that needs widgets or fonts: the benchmarks run inside an offscreen
// application.
//
//     int main(int argc, char** argv) { return RunBenchmarksOffscreen(argc, argv); }
//
// `setup`, when given, runs once inside the application before the benchmarks.
#include <QApplication>
#include <benchmark/benchmark.h>

inline int RunBenchmarksOffscreen(int argc, char** argv, void (*setup)() = nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setup) setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
