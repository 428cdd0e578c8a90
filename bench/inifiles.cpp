// Settings files read by name: every key of one large section, and one key of each of many
// sections, after the lines are parsed. The time per read stays flat as the file grows.
#include "platform/IniFiles.h"
#include "platform/Strings.h"

#include <benchmark/benchmark.h>

namespace {

// `count` keys in one section, or one key in each of `count` sections.
void FillLines(TStringList& lines, int count, bool oneSection) {
    if (oneSection) lines.Add(QStringLiteral("[Keys]"));
    for (int i = 0; i < count; ++i) {
        if (!oneSection) lines.Add(QStringLiteral("[Section%1]").arg(i));
        lines.Add(QStringLiteral("Key%1=%1").arg(i));
    }
}

void ParseLines(benchmark::State& state) {
    TStringList lines;
    FillLines(lines, int(state.range(0)), true);
    for (auto _ : state) {
        TMemIniFile ini{QString()};
        ini.SetStrings(lines);
        benchmark::DoNotOptimize(ini);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParseLines)->Arg(1'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Names are asked in another case than stored, as settings code often does.
void ReadEveryKey(benchmark::State& state, bool oneSection) {
    const int count = int(state.range(0));
    TStringList lines;
    FillLines(lines, count, oneSection);
    TMemIniFile ini{QString()};
    ini.SetStrings(lines);
    QStringList sections, keys;
    for (int i = 0; i < count; ++i) {
        sections << (oneSection ? QStringLiteral("KEYS") : QStringLiteral("SECTION%1").arg(i));
        keys << QStringLiteral("KEY%1").arg(i);
    }
    for (auto _ : state)
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(ini.ReadString(sections[i], keys[i], QString()));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(ReadEveryKey, one_section, true)->Arg(1'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadEveryKey, a_section_each, false)
    ->Arg(1'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
