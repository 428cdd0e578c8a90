// The text object's layout: its text box, measuring, cutting into page parts, wrapping for
// exports and drawing. Widths come from a fixed-width measurer (10 pixels a character) unless
// a test draws real text.
#include "foundation/qorGraphicUtils.h"
#include "test_memo_support.h"
#include "test_view_support.h"

namespace {

// Arial 10 at 96 dpi: 13.33 pixels, lines 15.33 apart.
constexpr long double LineHeight = 10.0L * 96 / 72 + 2;

class MemoLayoutTest : public MemoTest {
protected:
    TFixedWidthMeasurer fixed{10};
    TTextMeasurerScope scope{fixed};
};

TEST_F(MemoLayoutTest, TextBoxLiesInsideFrameAndGaps) {
    TqorMemoView* memo = Make("x", 10, 10, 100, 30);
    TPixelProbe probe(10, 10);
    memo->BeginDraw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(memo->TextRect(), TRectF(12, 11, 109, 40));
    // A frame of width 1: left and top stay, right and bottom move out half a pixel.
    memo->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    memo->BeginDraw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(memo->TextRect(), TRectF(12, 11, 109.5f, 40.5f));
    memo->Frame()->SetWidth(3);
    memo->SetGapX(0);
    memo->SetGapY(0);
    memo->BeginDraw(probe.Canvas(), 2, 2, 5, 5);
    // Box (25, 25)-(225, 85); the frame moves the edges by 2.5 and 3.
    EXPECT_EQ(memo->TextRect(), TRectF(27.5f, 27.5f, 229, 89));
}

TEST_F(MemoLayoutTest, MeasuresHeightAndWidth) {
    TqorMemoView* memo = Make("a\r\nbb cc\r\nd", 0, 0, 200, 20);
    EXPECT_FLOAT_EQ(float(memo->CalcHeight()), float(3 * LineHeight + 4));
    // The widest line, "bb cc" with its trailing blank, plus one blank more, plus 4.
    EXPECT_FLOAT_EQ(float(memo->CalcWidth()), 60 + 10 + 4);

    // Narrower: "bb" and "cc" wrap apart.
    memo->SetWidth(40);
    EXPECT_FLOAT_EQ(float(memo->CalcHeight()), float(4 * LineHeight + 4));

    TqorMemoView* empty = Make("");
    EXPECT_EQ(empty->CalcHeight(), 4.0L);
    empty->SetWysiwyg(false);
    EXPECT_EQ(empty->CalcHeight(), 0.0L);
    EXPECT_EQ(empty->CalcWidth(), 0.0L);
}

TEST_F(MemoLayoutTest, AutoWidthFitsTheLongestLineWhenDrawn) {
    TqorMemoView* memo = Make("short\r\nthe longest line", 10, 10, 30, 40);
    memo->SetAutoWidth(true);
    TPixelProbe probe(300, 100);
    memo->Draw(probe.Canvas(), 1, 1, 0, 0);
    // 14 letters, a blank after each of the three words, one blank more, and the gaps.
    EXPECT_FLOAT_EQ(float(memo->Width()), (14 + 3) * 10 + 10 + 4);
    EXPECT_FLOAT_EQ(float(memo->CalcHeight()), float(2 * LineHeight + 4)); // nothing wraps now
    memo->SetWidth(30);
    memo->SetIsDesigning(true);
    memo->Draw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(memo->Width(), 30.0L); // the designer shows the template's width
}

TEST_F(MemoLayoutTest, DrawPartCutsWhatFits) {
    struct Case {
        const char* name;
        const char* text;
        long double width, height;
        const char* part;
        const char* rest;
        long double free;
        bool lastParaBreak;
    };
    const Case cases[] = {
        {"nothing fits", "one\r\ntwo", 200, 10, "", "one\r\ntwo\r\n", 10, false},
        {"everything fits", "one\r\ntwo", 200, 100, "one\r\ntwo\r\n", "\n", 100 - 2 * LineHeight, false},
        {"at a paragraph", "l1\r\nl2\r\nl3\r\nl4", 200, 40, "l1\r\nl2\r\n", "l3\r\nl4\r\n",
         40 - 2 * LineHeight, false},
        {"inside a paragraph", "aaa bbb ccc ddd", 50, 40, "aaa bbb \r\n", "ccc ddd\r\n", 40 - 2 * LineHeight,
         true},
    };
    for (const Case& c : cases) {
        TqorMemoView* memo = Make(QString::fromUtf8(c.text), 0, 0, c.width, c.height);
        memo->InitPart();
        EXPECT_FLOAT_EQ(float(memo->DrawPart()), float(c.free)) << c.name;
        EXPECT_EQ(memo->Text(), QString::fromUtf8(c.part)) << c.name;
        EXPECT_EQ(memo->PartMemo(), QString::fromUtf8(c.rest)) << c.name;
        EXPECT_EQ(memo->LastParaBreak(), c.lastParaBreak) << c.name;
    }
}

TEST_F(MemoLayoutTest, SplitTextPrintsEveryLineOnce) {
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("line %1 of some length").arg(i);
    // Two lines a paragraph, three a part: every other cut falls inside a paragraph.
    TqorMemoView* memo = Make(lines.join("\r\n"), 0, 0, 150, 50);
    TqorMemoView* tmpl = Make("", 0, 0, 150, 50);
    memo->InitPart();
    QString printed;
    QStringList paraBreaks;
    for (int page = 0; page < 40 && memo->PartMemo().size() > 1; ++page) {
        memo->DrawPart();
        printed += memo->Text();
        const QString diff = memo->Diff(tmpl);
        paraBreaks << (diff.contains("FirstParaBreak") ? "F" : "-");
    }
    // The parts joined give the words of the text in order; wrapped lines cut at a blank.
    EXPECT_EQ(printed.simplified(), lines.join(" ").simplified());
    EXPECT_TRUE(paraBreaks.contains("F"));
}

TEST_F(MemoLayoutTest, WrapTextFollowsTheRenderersLines) {
    TqorMemoView* memo = Make("aaa bbb ccc\r\n\r\nd\teeeeeeeeeeee", 0, 0, 50, 20);
    EXPECT_EQ(memo->WrapText(true), "aaa\r\nbbb\r\nccc\r\n\r\nd\r\neeeeeeeeeeee");
    memo->SetWidth(200);
    EXPECT_EQ(memo->WrapText(false), "aaa bbb ccc\r\n\r\nd\teeeeeeeeeeee");
}

class MemoDrawTest : public MemoTest {};

TEST_F(MemoDrawTest, DrawsTextInsideItsBoxAndLeavesTheObjectAsItWas) {
    for (bool wysiwyg : {true, false}) {
        TqorMemoView* memo = Make("WWWW", 10, 10, 100, 30);
        memo->SetWysiwyg(wysiwyg);
        memo->SetColor(0xFFFFFF00);
        memo->Font()->SetSize(10.5f);
        const bool parentFont = memo->ParentFont();
        TPixelProbe probe(150, 60);
        memo->Draw(probe.Canvas(), 1, 1, 0, 0);
        int inked = 0;
        for (int y = 11; y < 30; ++y)
            for (int x = 12; x < 60; ++x)
                inked += probe.IsInked(x, y);
        EXPECT_GT(inked, 20) << wysiwyg;
        EXPECT_EQ(probe.At(100, 35), 0xFFFFFF00u) << wysiwyg; // background below the text
        EXPECT_EQ(memo->Font()->Size(), 10.5f);
        EXPECT_EQ(memo->Color(), 0xFFFFFF00u);
        EXPECT_EQ(memo->ParentFont(), parentFont);
    }
    // A text that follows its parent's font still does after drawing at another scale.
    TqorMemoView* following = Make("x", 0, 0, 50, 20);
    ASSERT_TRUE(following->ParentFont());
    TPixelProbe probe(200, 100);
    following->Draw(probe.Canvas(), 2, 2, 0, 0);
    EXPECT_TRUE(following->ParentFont());
    EXPECT_EQ(following->Font()->Size(), 10.0f);
}

TEST_F(MemoDrawTest, RuledLinesOnlyForUnrotatedText) {
    for (int rotation : {0, 90}) {
        TqorMemoView* memo = Make("", 10, 10, 100, 60);
        memo->SetUnderlines(true);
        memo->SetRotation(rotation);
        TPixelProbe probe(150, 100);
        memo->Draw(probe.Canvas(), 1, 1, 0, 0);
        // Line height 13: rules at y 23, 36, 49 (GapY 1 - LineSpacing 2 + 1 = 0).
        const bool ruled = probe.IsInked(60, 22) && probe.IsInked(60, 35) && probe.IsInked(60, 48);
        EXPECT_EQ(ruled, rotation == 0) << rotation;
        EXPECT_TRUE(probe.IsWhite(60, 29)) << rotation;
    }
}

TEST_F(MemoDrawTest, ScaledDrawingKeepsRulesOnTheTextLines) {
    TqorMemoView* memo = Make("", 0, 0, 100, 60);
    memo->SetUnderlines(true);
    TPixelProbe probe(250, 150);
    memo->Draw(probe.Canvas(), 2, 2, 0, 0);
    // The scaled font is 20 points (26 pixels, rounded to a whole size): 27 pixels a line.
    EXPECT_TRUE(probe.IsInked(100, 26));
    EXPECT_TRUE(probe.IsInked(100, 53));
    EXPECT_TRUE(probe.IsWhite(100, 40));
}

} // namespace
