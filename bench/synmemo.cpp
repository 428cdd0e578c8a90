// Speed of the script editor on long scripts: colouring a whole text, and what one keystroke,
// one scroll step or one paint costs (the edit plus colouring and drawing the visible screen).
#include "designer/vuk_synmemo.h"
#include "platform/Forms.h"
#include "support/OffscreenMain.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int ScreenLines = 45;

// A script of `count` lines in the style of report scripts: procedures, comments, strings.
// Without brace comments nothing closes a brace opened above.
QStringList Script(int count, bool braceComments = true) {
    const QStringList block = {
        "procedure MasterData1OnBeforePrint(Sender: TqorComponent);",
        "var",
        "  Total: Extended; // running sum",
        "begin",
        braceComments ? "  { the group total, reset per page }" : "  // the group total, reset per page",
        "  if <Line#> = 1 then Total := 0;",
        "  Total := Total + <Orders.\"Amount\">;",
        "  Memo12.Text := 'Total: ' + FormatFloat('#,##0.00', Total); (* shown below *)",
        "  while (Total > 1000) and not Engine.FinalPass do",
        "    Total := Total - 1000;",
        "end;",
        "",
    };
    QStringList lines;
    lines.reserve(count);
    while (lines.size() < count)
        lines.append(block[lines.size() % block.size()]);
    return lines;
}

TvukSynMemoModel& Editor(int count, bool braceComments = true) {
    static std::map<std::pair<int, bool>, std::unique_ptr<TvukSynMemoModel>> editors;
    auto& editor = editors[{count, braceComments}];
    if (!editor) {
        editor = std::make_unique<TvukSynMemoModel>();
        editor->SetText(Script(count, braceComments));
        TvukSynLayout layout{8, 16, 20, 20, 1, 20 + 2 + 120 * 8, 20 + 2 + ScreenLines * 16};
        editor->SetLayout(layout);
    }
    return *editor;
}

// The colouring the painter asks for: every line of the window.
void ColourScreen(TvukSynMemoModel& m) {
    const int first = m.Offset().Y;
    for (int line = first; line < std::min(first + ScreenLines, m.LineCount()); ++line)
        benchmark::DoNotOptimize(m.Attributes(line).size());
}

void BM_HighlightWholeScript(benchmark::State& state) {
    const QStringList lines = Script(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vukHighlightLines(stPascal, lines));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HighlightWholeScript)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A character typed in the middle of the script and taken back, with the screen coloured after
// each: the steady cost of typing.
void BM_TypeAndColourScreen(benchmark::State& state) {
    TvukSynMemoModel& m = Editor(int(state.range(0)));
    m.SetPos(10, m.LineCount() / 2);
    ColourScreen(m);
    for (auto _ : state) {
        m.KeyDown('X', u'x', {});
        ColourScreen(m);
        m.KeyDown(vk::Back, QChar(), {});
        ColourScreen(m);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeAndColourScreen)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Enter and Backspace: a line inserted into and removed from the middle of the script.
void BM_SplitAndJoinLine(benchmark::State& state) {
    TvukSynMemoModel& m = Editor(int(state.range(0)));
    m.SetPos(3, m.LineCount() / 2);
    for (auto _ : state) {
        m.KeyDown(vk::Return, QChar(), {});
        ColourScreen(m);
        m.Undo();
        ColourScreen(m);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SplitAndJoinLine)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The worst keystroke: a comment opened on the first line and closed nowhere changes the
// colouring of every line below, and the screen shown is at the end of the script.
void BM_OpenCommentAtTheTop(benchmark::State& state) {
    TvukSynMemoModel& m = Editor(int(state.range(0)), false);
    for (auto _ : state) {
        m.SetPos(1, 1);
        m.KeyDown(0, u'{', {});
        m.SetPos(1, m.LineCount());
        ColourScreen(m);
        m.Undo();
        m.SetPos(1, m.LineCount());
        ColourScreen(m);
    }
}
BENCHMARK(BM_OpenCommentAtTheTop)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Page Down through a freshly loaded script, colouring each new screen.
void BM_PageDownAndColourScreen(benchmark::State& state) {
    TvukSynMemoModel& m = Editor(int(state.range(0)));
    m.SetText(Script(int(state.range(0))));
    for (auto _ : state) {
        if (m.Pos().Y == m.LineCount()) {
            state.PauseTiming();
            m.SetText(Script(int(state.range(0))));
            state.ResumeTiming();
        }
        m.KeyDown(vk::Next, QChar(), {});
        ColourScreen(m);
    }
}
BENCHMARK(BM_PageDownAndColourScreen)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Painting the whole control, a screen of 45 lines, scrolled to the middle of the script.
void BM_PaintScreen(benchmark::State& state) {
    TObjectPtr<TForm> form(Construct<TForm>(nullptr));
    auto* memo = Construct<TvukSyntaxMemo>(form.get());
    memo->SetBounds(0, 0, 1000, 22 + ScreenLines * memo->CharHeight() + TvukSyntaxMemo::FooterSize);
    memo->Model().SetText(Script(int(state.range(0))));
    memo->SetPos(1, int(state.range(0)) / 2);
    memo->Model().Select({5, int(state.range(0)) / 2 - 3}, {10, int(state.range(0)) / 2 + 3});
    QImage image(int(memo->Width()), int(memo->Height()), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        memo->Paint(painter, QRectF(image.rect()));
    }
}
BENCHMARK(BM_PaintScreen)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
