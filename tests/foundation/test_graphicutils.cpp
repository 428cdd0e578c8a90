// The advanced text renderer's layout, with a measurer of fixed widths: paragraphs, words and
// runs, tags, wrapping, tabs, alignment and the fitting questions.
#include "foundation/qorGraphicUtils.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every character 10 wide, a blank too; lines 20 high unless a test says otherwise.
constexpr float Char = 10;
constexpr float LineH = 20;

struct Layout {
    Layout(const QString& text, float width, float height = 1000, TqorHAlign h = haLeft, TqorVAlign v = vaTop,
           bool tags = true, bool forceJustify = false, int angle = 0, float lineHeight = LineH)
        : Scope(Fixed), R(nullptr, text, &Font, TRectF(5, 7, 5 + width, 7 + height), h, v, lineHeight, angle,
                          true, forceJustify, tags, false) {}

    // Each line as its words separated by "|", a word as its runs separated by "+".
    QStringList Lines() const {
        QStringList lines;
        for (const TParagraph* p : R.Paragraphs())
            for (const TLine* line : p->Lines()) {
                QStringList words;
                for (const TWord* word : line->Words()) {
                    QStringList runs;
                    for (const TRun& run : word->Runs())
                        runs << run.Text().toString();
                    words << runs.join(u'+');
                }
                lines << words.join(u'|');
            }
        return lines;
    }
    std::vector<int> LineStarts() const {
        std::vector<int> starts;
        for (const TParagraph* p : R.Paragraphs())
            for (const TLine* line : p->Lines())
                starts.push_back(line->OriginalCharIndex());
        return starts;
    }
    const TLine& Line(int paragraph, int line) const {
        return *R.Paragraphs()[size_t(paragraph)]->Lines()[size_t(line)];
    }
    std::vector<float> WordLefts(int paragraph, int line) const {
        std::vector<float> lefts;
        for (const TWord* word : Line(paragraph, line).Words())
            lefts.push_back(word->Left());
        return lefts;
    }
    const TRun& Run(int word, int run = 0) const {
        return Line(0, 0).Words()[size_t(word)]->Runs()[size_t(run)];
    }

    TFixedWidthMeasurer Fixed{Char};
    TTextMeasurerScope Scope;
    TqorFont Font;
    TAdvancedTextRenderer R;
};

} // namespace

TEST(AdvancedTextRendererTest, ParagraphsWordsAndWrapping) {
    const struct {
        const char16_t* Text;
        float Width;
        QStringList Lines;
        std::vector<int> Starts;
    } cases[] = {
        {u"", 100, {}, {}},
        {u"\n\r\n\n", 100, {}, {}},
        {u"ab cd", 100, {"ab|cd"}, {0}},
        {u"ab\r\n", 100, {"ab"}, {0}},
        {u"ab\n\ncd\n\n", 100, {"ab", "", "cd"}, {0, 3, 4}},
        // Only line feeds split; a carriage return inside a paragraph is a character.
        {u"a\rb c", 100, {"a\rb|c"}, {0}},
        // Blanks after a boundary and at the start lead the next word; the last one ends it.
        {u"ab  cd", 100, {"ab| cd"}, {0}},
        {u"  ab ", 100, {"  ab "}, {0}},
        // Words wrap when they and the blank after them pass the width.
        {u"aaa bbb ccc", 75, {"aaa", "bbb", "ccc"}, {0, 5, 9}},
        {u"aaa bbb ccc", 80, {"aaa|bbb", "ccc"}, {0, 9}},
        {u"aa bb\ncc dd ee", 60, {"aa|bb", "cc|dd", "ee"}, {0, 6, 13}},
        // A word alone and too wide overflows; the next word starts a line, and a paragraph
        // that ends in such a word ends with an empty line. A word moved to a line of its own
        // overflows there.
        {u"abcdefgh ij", 50, {"abcdefgh", "ij"}, {0, 10}},
        {u"abcdefgh", 50, {"abcdefgh", ""}, {0, 9}},
        {u"ab abcdefgh", 50, {"ab", "abcdefgh"}, {0, 4}},
    };
    for (const auto& c : cases) {
        const Layout layout(QString::fromUtf16(c.Text), c.Width);
        EXPECT_EQ(layout.Lines(), c.Lines) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_EQ(layout.LineStarts(), c.Starts) << QString::fromUtf16(c.Text).toStdString();
    }
    const Layout paragraphs(u"ab\n\ncd"_qs, 100);
    ASSERT_EQ(paragraphs.R.Paragraphs().size(), 3u);
    EXPECT_TRUE(paragraphs.R.Paragraphs()[1]->IsEmpty());
    EXPECT_EQ(paragraphs.R.Paragraphs()[2]->OriginalCharIndex(), 4);
    EXPECT_TRUE(paragraphs.R.Paragraphs()[2]->IsLast());
    EXPECT_FALSE(paragraphs.R.Paragraphs()[0]->IsLast());
    EXPECT_TRUE(paragraphs.Line(0, 0).IsLast());
}

TEST(AdvancedTextRendererTest, TagsMakeRunsAndStayInForce) {
    const TAlphaColor black = TqorFont::DefaultColor;
    const TFontStyles none;
    const struct {
        const char16_t* Text;
        bool Tags;
        QStringList Lines;
        std::vector<TStyleDescriptor> Styles; // of the runs, in order
    } cases[] = {
        {u"ab <b>cd</b>", true, {"ab|cd"}, {{none, black}, {{fsBold}, black}}},
        {u"x<B>y</b>z", true, {"x+y+z"}, {{none, black}, {{fsBold}, black}, {none, black}}},
        {u"<i><u>a</i>b</u>", true, {"a+b"}, {{{fsItalic, fsUnderline}, black}, {{fsUnderline}, black}}},
        {u"<strike>a</strike><sub>b</sub><sup>c</sup>",
         true,
         {"a+b+c"},
         {{{fsStrikeOut}, black},
          {none, black, TBaseLine::Subscript},
          {none, black, TBaseLine::Superscript}}},
        // Tags stay in force across line feeds.
        {u"<b>a\nb", true, {"a", "b"}, {{{fsBold}, black}, {{fsBold}, black}}},
        {u"a<x>b", true, {"a<x>b"}, {{none, black}}},
        {u"<b>a", false, {"<b>a"}, {{none, black}}},
        {u"<font color=\"#FFFF0000\">r</font>k", true, {"r+k"}, {{none, 0xFFFF0000}, {none, black}}},
        {u"<FONT COLOR=Blue>b", true, {"b"}, {{none, 0xFF0000FF}}},
        // Six hexadecimal digits are an opaque colour.
        {u"<font color=#00FF00>g", true, {"g"}, {{none, 0xFF00FF00}}},
        {u"<font color=#8000FF00>g", true, {"g"}, {{none, 0x8000FF00}}},
        // A value that names no colour loses its tag and keeps the colour; a tag never closed
        // is text.
        {u"<font color=nonsense>a<font color=>b<font color=\">c",
         true,
         {"a+b+c"},
         {{none, black}, {none, black}, {none, black}}},
        {u"<font color=red a", true, {"<font|color=red|a"}, {{none, black}, {none, black}, {none, black}}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const Layout layout(text, 1000, 1000, haLeft, vaTop, c.Tags);
        EXPECT_EQ(layout.Lines(), c.Lines) << text.toStdString();
        std::vector<TStyleDescriptor> styles;
        for (const TParagraph* p : layout.R.Paragraphs())
            for (const TLine* line : p->Lines())
                for (const TWord* word : line->Words())
                    for (const TRun& run : word->Runs())
                        styles.push_back(run.Style());
        EXPECT_EQ(styles, c.Styles) << text.toStdString();
    }
    // The tag that ends a paragraph leaves the last word measured once, with its runs.
    const Layout closing(u"ab <b>cd</b>"_qs, 1000);
    EXPECT_EQ(closing.Line(0, 0).Words()[1]->Width(), 2 * Char);
    EXPECT_EQ(closing.Line(0, 0).Width(), 6 * Char);
}

TEST(AdvancedTextRendererTest, TabsStopEvery64Units) {
    const Layout layout(u"a\tb\t\tc"_qs, 1000);
    EXPECT_EQ(layout.Lines(), QStringList({"a|b|c"}));
    // a at 0; b at the stop after 10 + 10; c two stops after b's end (64 + 20 -> 128 -> 192).
    EXPECT_EQ(layout.WordLefts(0, 0), std::vector<float>({5, 69, 197}));
    EXPECT_EQ(layout.Line(0, 0).Width(), 192 + 2 * Char);
    EXPECT_EQ(layout.R.GetTabPosition(0), 64);
    EXPECT_EQ(layout.R.GetTabPosition(64), 128);
    EXPECT_EQ(layout.R.GetTabPosition(63.9f), 64);
    EXPECT_EQ(layout.R.GetTabPosition(-1), 0);
}

TEST(AdvancedTextRendererTest, HorizontalAlignment) {
    // "ab cd" is 60 wide with its trailing blank; the rectangle is 100 wide from x 5.
    const struct {
        TqorHAlign Align;
        bool Force;
        std::vector<float> Lefts;
    } cases[] = {
        {haLeft, false, {5, 35}},    {haRight, false, {55, 85}}, // the last word ends at the right edge
        {haCenter, false, {25, 55}},                             // half a blank left of the true centre
        {haBlock, false, {5, 35}},                               // the last line stays left
        {haBlock, true, {5, 75}}, // forced: the last word ends one blank before the edge
    };
    for (const auto& c : cases) {
        const Layout layout(u"ab cd"_qs, 100, 1000, c.Align, vaTop, true, c.Force);
        EXPECT_EQ(layout.WordLefts(0, 0), c.Lefts) << int(c.Align);
        EXPECT_EQ(layout.Run(1).Left(), c.Lefts[1]);
    }
    // Block alignment justifies every line of a paragraph but its last, and forcing reaches
    // only the last paragraph.
    const Layout block(u"aa bb cc dd\nee ff"_qs, 95, 1000, haBlock);
    EXPECT_EQ(block.Lines(), QStringList({"aa|bb|cc", "dd", "ee|ff"}));
    EXPECT_EQ(block.WordLefts(0, 0), std::vector<float>({5, 37.5f, 70}));
    EXPECT_EQ(block.WordLefts(1, 0), std::vector<float>({5, 35}));
    const Layout forced(u"aa bb\nee ff"_qs, 95, 1000, haBlock, vaTop, true, true);
    EXPECT_EQ(forced.WordLefts(0, 0), std::vector<float>({5, 35}));
    EXPECT_EQ(forced.WordLefts(1, 0), std::vector<float>({5, 70}));
}

TEST(AdvancedTextRendererTest, VerticalAlignmentAndRunTops) {
    // Two lines of 20 in a rectangle 100 high from y 7.
    const struct {
        TqorVAlign Align;
        float Top;
    } cases[] = {{vaTop, 7}, {vaCenter, 37}, {vaBottom, 66}};
    for (const auto& c : cases) {
        const Layout layout(u"a\nb"_qs, 100, 100, haLeft, c.Align);
        EXPECT_EQ(layout.Line(0, 0).Top(), c.Top);
        EXPECT_EQ(layout.Line(1, 0).Top(), c.Top + LineH);
    }
    // Sub- and superscripts move by parts of the font's line height (13.33 + 2 for 10 points).
    const Layout scripts(u"a<sub>b</sub><sup>c</sup>"_qs, 100);
    const float fontLine = scripts.R.FontLineHeight();
    EXPECT_FLOAT_EQ(fontLine, 10 * 96 / 72.0f + 2);
    EXPECT_FLOAT_EQ(scripts.Run(0, 0).Top(), 7);
    EXPECT_FLOAT_EQ(scripts.Run(0, 1).Top(), 7 + 0.45f * fontLine);
    EXPECT_FLOAT_EQ(scripts.Run(0, 2).Top(), 7 - 0.15f * fontLine);
    const TObjectPtr<TqorFont> sub = scripts.Run(0, 1).GetFont();
    EXPECT_FLOAT_EQ(sub->Size(), 6);
    // Line height 0 stands for the font's.
    const Layout natural(u"a\nb"_qs, 100, 1000, haLeft, vaTop, true, false, 0, 0);
    EXPECT_EQ(natural.R.LineHeight(), fontLine);
    EXPECT_FLOAT_EQ(natural.R.CalcHeight(), 2 * fontLine);
    // Both height questions agree to the last bit, however many lines there are.
    const Layout many(u"a\n"_qs.repeated(41), 100, 1e6f, haLeft, vaTop, true, false, 0, 0);
    int charsFit = 0;
    TStyleDescriptor style;
    EXPECT_EQ(many.R.CalcHeight(charsFit, style), many.R.CalcHeight());
    EXPECT_EQ(many.R.CalcHeight(), 41 * fontLine);
}

TEST(AdvancedTextRendererTest, UnderlineAndStrikeOutSpans) {
    const Layout layout(u"<u>ab cd</u> ef <strike>g</strike>h <u>i"_qs, 1000);
    const TLine& line = layout.Line(0, 0);
    // The blank between two underlined words is underlined too.
    EXPECT_EQ(line.Underlines(), std::vector<TRectF>({{5, 7, 55, 7}, {125, 7, 135, 7}}));
    EXPECT_EQ(line.Strikeouts(), std::vector<TRectF>({{95, 7, 105, 7}}));
}

TEST(AdvancedTextRendererTest, HeightWidthAndWhatFits) {
    // Three lines: "aaa", "bbb", "<b>ccc" starting at 1-based positions -, 5, 9.
    const QString text = u"aaa bbb <b>ccc"_qs;
    const TStyleDescriptor plain = StyleDescriptor({}, TqorFont::DefaultColor, TBaseLine::Normal);
    const struct {
        float Height;
        float Result;
        int CharsFit;
        TStyleDescriptor Style; // of the first line that does not fit
    } cases[] = {
        {19, 0, 0, NullStyle()}, // not even one line
        {20, 60, 5, plain},      // one line: the first 4 characters
        {59.9f, 60, 9, StyleDescriptor({fsBold}, TqorFont::DefaultColor, TBaseLine::Normal)},
        {60, 60, int(text.size()), NullStyle()}, // everything
    };
    for (const auto& c : cases) {
        const Layout layout(text, 75, c.Height);
        int charsFit = -1;
        TStyleDescriptor style{{fsItalic}, 1};
        EXPECT_EQ(layout.R.CalcHeight(charsFit, style), c.Result) << c.Height;
        EXPECT_EQ(charsFit, c.CharsFit) << c.Height;
        EXPECT_EQ(style, c.Style) << c.Height;
        // Asked without the cut, the height is always that of all lines.
        EXPECT_EQ(layout.R.CalcHeight(), 60) << c.Height;
    }
    // Without tags the style is not told.
    const Layout untagged(text, 75, 20, haLeft, vaTop, false);
    int charsFit = 0;
    TStyleDescriptor style{{fsItalic}, 1};
    untagged.R.CalcHeight(charsFit, style);
    EXPECT_EQ(charsFit, 5);
    EXPECT_EQ(style, NullStyle());

    EXPECT_EQ(Layout(u"ab\nabcd e"_qs, 1000).R.CalcWidth(), 70 + Char);
    EXPECT_EQ(Layout(QString(), 1000).R.CalcWidth(), Char);
    EXPECT_EQ(Layout(QString(), 1000).R.CalcHeight(), 0);
}

TEST(AdvancedTextRendererTest, QuarterTurnsLayOutAcrossTheRectangle) {
    // A rectangle 40 wide and 100 high: "aaa bbb" (70 with its blanks) fits only across it.
    const struct {
        int Angle;
        int Lines;
        float Left;
    } cases[] = {{0, 2, 5},     {45, 2, -20},  {90, 1, -50}, {180, 2, -20},
                 {270, 1, -50}, {-90, 1, -50}, {450, 1, -50}};
    for (const auto& c : cases) {
        const Layout layout(u"aaa bbb"_qs, 40, 100, haLeft, vaTop, true, false, c.Angle);
        EXPECT_EQ(layout.Lines().size(), size_t(c.Lines)) << c.Angle;
        // Turned text is laid out about the origin; the rectangle comes back afterwards.
        EXPECT_EQ(layout.Line(0, 0).Left(), c.Left) << c.Angle;
        EXPECT_EQ(layout.R.DisplayRect(), TRectF(5, 7, 45, 107)) << c.Angle;
    }
}

TEST(AdvancedTextRendererTest, WidthsComeFromTheRunFonts) {
    // Widths grow with the pixel size: subscripts are measured at 0.6 of the base size, at
    // 96 pixels per inch whatever the base font says.
    struct SizeMeasurer : TTextMeasurer {
        float TextWidth(const TTextFont& font, QStringView text) override {
            Fonts.push_back(font);
            return font.PixelSize * float(text.size());
        }
        std::vector<TTextFont> Fonts;
    } measurer;
    TqorFont font;
    font.SetName(u"Courier New"_qs);
    font.SetSize(12);
    font.SetPixelsPerInch(72);
    const TAdvancedTextRenderer r(nullptr, u"a<sub><b>b"_qs, &font, TRectF(0, 0, 100, 100), haLeft, vaTop, 0,
                                  0, true, false, true, false, &measurer);
    ASSERT_EQ(measurer.Fonts.size(), 3u);
    // The blank in the base font at its own resolution.
    EXPECT_EQ(measurer.Fonts[0], (TTextFont{u"Courier New"_qs, 12, {}}));
    EXPECT_EQ(r.SpaceWidth(), 12);
    EXPECT_EQ(r.FontLineHeight(), 14);
    EXPECT_EQ(measurer.Fonts[1], (TTextFont{u"Courier New"_qs, 16, {}}));
    EXPECT_FLOAT_EQ(measurer.Fonts[2].PixelSize, 12 * 0.6f * 96 / 72);
    EXPECT_EQ(measurer.Fonts[2].Style, TFontStyles{fsBold});
}

TEST(AdvancedTextRendererTest, LongRunsOfTagsAndTabsTakeLinearTime) {
    // Each unclosed tag once searched the rest of its paragraph, and each tab after an empty
    // word its whole line: these texts took many seconds.
    const QString unclosed = u"<font color="_qs.repeated(100000) + u"x"_qs;
    const Layout tags(unclosed, 1000);
    size_t words = 0;
    for (const TLine* line : tags.R.Paragraphs()[0]->Lines())
        words += line->Words().size();
    EXPECT_EQ(words, 100001u); // "<font", then "color=<font" ... "color=x": all of it text
    const Layout tabs(u"\t"_qs.repeated(200000) + u"x"_qs, 1e9f);
    EXPECT_EQ(tabs.Lines(), QStringList({"x"}));
    EXPECT_EQ(tabs.WordLefts(0, 0), std::vector<float>({5 + 200000 * 64.0f}));
}
