// Speed of the formatting library on the paths that reports and scripts hit per value.
#include "platform/DateTime.h"
#include "platform/Formatting.h"

#include <benchmark/benchmark.h>

namespace {

// Function-local static, so the invariant settings are built once on first use and shared by every
// benchmark here; building them is never part of a timed loop.
const TFormatSettings& Settings() {
    static const TFormatSettings settings = TFormatSettings::Invariant();
    return settings;
}

void BM_Format(benchmark::State& state) {
    // The format string and its four arguments are built before the loop, so each iteration times
    // only the Format call itself.
    const QString format = QStringLiteral("Page %d of %d: %s %.2f");
    const TVarRec args[] = {TVarRec(3), TVarRec(12), TVarRec(QStringLiteral("Total")), TVarRec(1234.5678)};
    for (auto _ : state)
        benchmark::DoNotOptimize(Format(format, args, Settings()));
}
BENCHMARK(BM_Format);

void BM_FloatToStr(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToStr(value, Settings()));
        // The value grows by 0.001 each iteration so that every call formats a different number
        // rather than repeating one input.
        value += 0.001;
    }
}
BENCHMARK(BM_FloatToStr);

void BM_FormatFloat(benchmark::State& state) {
    const QString picture = QStringLiteral("#,##0.00");
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat(picture, value, Settings()));
        // Stepping by 0.01 likewise gives the picture a new value on each call.
        value += 0.01;
    }
}
BENCHMARK(BM_FormatFloat);

void BM_StrToFloat(benchmark::State& state) {
    const QString text = QStringLiteral("1234.5678");
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToFloat(text, Settings()));
}
BENCHMARK(BM_StrToFloat);

void BM_FormatDateTime(benchmark::State& state) {
    const QString picture = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    // The date-time is encoded once outside the loop, so only FormatDateTime is timed.
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDateTime(picture, value, Settings()));
}
BENCHMARK(BM_FormatDateTime);

} // namespace

// Supplies main, which parses the benchmark flags and runs every benchmark registered above.
BENCHMARK_MAIN();
