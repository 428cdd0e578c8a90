// The text renderer's tags and layout. The first byte picks the rectangle, the alignments, the
// angle and whether tags count; the rest is the text (UTF-8). Any text lays out, answers and
// draws without fault, and what the renderer tells of the text holds together.
#include "FuzzSupport.h"

#include "foundation/qorGraphicUtils.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace {

struct TSettings {
    TRectF Rect;
    TqorHAlign HAlign;
    TqorVAlign VAlign;
    int Angle;
    bool Tags;
};

TSettings SettingsOf(uint8_t knobs) {
    static const int angles[] = {0, 90, -90, 45};
    const float width = float(5 + (knobs & 7) * 35);
    const float height = float(10 + (knobs >> 3 & 3) * 25);
    return {TRectF(3, 4, 3 + width, 4 + height), TqorHAlign(knobs >> 5 & 3), TqorVAlign((knobs >> 5 & 3) % 3),
            angles[(knobs >> 6) & 3], (knobs & 0x10) == 0};
}

// Every line starts inside the text, in order; every run is a piece of the text, after the one
// before it, and without tags whatever lies between two runs is blanks and tabs.
void CheckTree(const TAdvancedTextRenderer& r) {
    const QString& text = r.Text();
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    const QChar* previous = begin;
    int lastLine = 0;
    for (const TParagraph* p : r.Paragraphs()) {
        FuzzCheck(p->OriginalCharIndex() >= lastLine && p->OriginalCharIndex() <= text.size(),
                  "paragraph start");
        FuzzCheck(!p->Lines().empty(), "a paragraph has a line");
        for (const TLine* line : p->Lines()) {
            FuzzCheck(line->OriginalCharIndex() >= lastLine && line->OriginalCharIndex() <= text.size() + 1,
                      "line start");
            lastLine = line->OriginalCharIndex();
            for (const TWord* word : line->Words()) {
                FuzzCheck(!word->IsTab(), "no tab outlives the layout");
                for (const TRun& run : word->Runs()) {
                    const QChar* at = reinterpret_cast<const QChar*>(run.Text().data());
                    FuzzCheck(at >= previous && at + run.Text().size() <= end,
                              "runs are pieces of the text in order");
                    if (!r.HtmlTags())
                        for (const QChar* c = previous; c < at; ++c)
                            FuzzCheck(*c == u' ' || *c == u'\t' || *c == u'\n' || *c == u'\r',
                                      "without tags only blanks, tabs and line breaks fall between runs");
                    previous = at + run.Text().size();
                }
            }
        }
    }
}

void CheckAnswers(const TAdvancedTextRenderer& r) {
    size_t lines = 0;
    for (const TParagraph* p : r.Paragraphs())
        lines += p->Lines().size();
    FuzzCheck(r.CalcHeight() == float(lines) * r.LineHeight(), "the height is that of all lines");
    int charsFit = -1;
    TStyleDescriptor style;
    const float height = r.CalcHeight(charsFit, style);
    if (r.LineHeight() > r.DisplayRect().Height())
        FuzzCheck(height == 0 && charsFit == 0, "nothing fits a rectangle lower than a line");
    else
        FuzzCheck(height == r.CalcHeight(), "the height beside what fits is that of all lines");
    FuzzCheck(charsFit >= 0 && charsFit <= r.Text().size() + 1, "what fits lies inside the text");
    FuzzCheck(r.CalcWidth() >= r.SpaceWidth(), "the width counts one blank at least");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    if (size == 0) return 0;
    const TSettings s = SettingsOf(data[0]);
    const QString text = FuzzText(data + 1, size - 1);
    TqorFont font;
    TFixedWidthMeasurer fixed(7);
    // No layout step may raise: a bad colour in data is ignored, not reported.
    for (TTextMeasurer* measurer : {static_cast<TTextMeasurer*>(&fixed), &DefaultTextMeasurer()}) {
        const TAdvancedTextRenderer r(nullptr, text, &font, s.Rect, s.HAlign, s.VAlign, 0, s.Angle, true,
                                      false, s.Tags, false, measurer);
        CheckTree(r);
        CheckAnswers(r);
    }
    if (text.size() <= 2000) {
        TBitmap page(80, 80);
        TAdvancedTextRenderer r(&page.Canvas(), text, &font, s.Rect, s.HAlign, s.VAlign, 0, s.Angle, true,
                                false, s.Tags, false);
        r.Draw();
        FuzzCheck(page.Canvas().Matrix() == TMatrix(), "drawing leaves the canvas's matrix");
    }
    return 0;
}
