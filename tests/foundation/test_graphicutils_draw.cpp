// The advanced text renderer with the installed Liberation fonts: the report measurer against
// the canvas, layout of real text, and pixel probes of drawing.
#include "foundation/qorGraphicUtils.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ReportTextMeasurerTest, MeasuresAsTheCanvasDoes) {
    TBitmap bitmap(1, 1);
    TCanvas& canvas = bitmap.Canvas();
    const struct {
        const char* Family;
        double Points;
        TFontStyles Style;
        const char16_t* Text;
    } cases[] = {
        {"Arial", 10, {}, u"Quantity"},
        {"Arial", 10, {}, u"trailing  "},
        {"Arial", 10, {}, u"  leading"},
        {"Arial", 6, {fsBold}, u"AVATAR"},
        {"Arial", 10.5, {fsItalic, fsUnderline}, u"\u00dcber \u00e9t\u00e9"},
        {"Times New Roman", 12, {}, u"Waterfall"},
        {"Courier New", 9, {fsBold}, u"mono\ttab"},
        {"Arial", 10, {}, u"one\rlonger line"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const float pixels = float(PointsToPixels(c.Points));
        canvas.Font()->SetFamily(QString::fromLatin1(c.Family));
        canvas.Font()->SetSize(pixels);
        canvas.Font()->SetStyle(c.Style);
        const TTextFont font{QString::fromLatin1(c.Family), pixels, c.Style};
        const float measured = DefaultTextMeasurer().TextWidth(font, text);
        EXPECT_GT(measured, 0) << text.toStdString();
        EXPECT_FLOAT_EQ(measured, canvas.TextWidth(text)) << text.toStdString();
        // The second time comes from the cache, and is the same.
        EXPECT_EQ(DefaultTextMeasurer().TextWidth(font, text), measured);
    }
    EXPECT_EQ(DefaultTextMeasurer().TextWidth({"Arial", 13, {}}, u""), 0);
}

struct LiberationLayout {
    LiberationLayout(const QString& text, float width, float height = 1000, TqorHAlign align = haLeft)
        : R(nullptr, text, &Font, TRectF(0, 0, width, height), align, vaTop, 0, 0, true, false, true, false,
            &DefaultTextMeasurer()) {}
    int LineCount() const {
        int count = 0;
        for (const TParagraph* p : R.Paragraphs())
            count += int(p->Lines().size());
        return count;
    }
    TqorFont Font;
    TAdvancedTextRenderer R;
};

TEST(AdvancedTextRendererTest, LaysOutLiberationText) {
    const QString fox = u"The quick brown fox jumps over the lazy dog"_qs;
    const struct {
        QString Text;
        float Width;
        int Lines;
    } cases[] = {
        {fox, 1000, 1},
        {fox, 150, 2},
        {fox, 60, 7},
        {u"<b>The quick brown</b> fox"_qs, 100, 2},
        {u"Wide\tTabbed"_qs, 1000, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiberationLayout(c.Text, c.Width).LineCount(), c.Lines) << c.Text.toStdString() << c.Width;

    // A bold run is wider than the same text plain; the line's width is its words and blanks.
    const LiberationLayout plain(u"Quantity"_qs, 1000), bold(u"<b>Quantity"_qs, 1000);
    const TLine& line = *plain.R.Paragraphs()[0]->Lines()[0];
    EXPECT_GT(bold.R.CalcWidth(), plain.R.CalcWidth());
    EXPECT_FLOAT_EQ(line.Width(), line.Words()[0]->Width() + plain.R.SpaceWidth());
    EXPECT_FLOAT_EQ(plain.R.SpaceWidth(), DefaultTextMeasurer().TextWidth({"Arial", 40.0f / 3, {}}, u" "));
    // Right-aligned text ends at the rectangle's right edge.
    const LiberationLayout right(u"Quantity"_qs, 200, 1000, haRight);
    const TWord& word = *right.R.Paragraphs()[0]->Lines()[0]->Words()[0];
    EXPECT_FLOAT_EQ(word.Left() + word.Width(), 200);
}

// --- Drawing ----------------------------------------------------------------------------------

struct Page {
    Page(int width, int height) : Bitmap(width, height) { Bitmap.Clear(claWhite); }
    void Draw(const QString& text, const TRectF& rect, int angle = 0, TqorHAlign align = haLeft) {
        TAdvancedTextRenderer(&Bitmap.Canvas(), text, &Font, rect, align, vaTop, 0, angle, true, false, true,
                              false)
            .Draw();
    }
    const QImage& Image() { return Bitmap.Image(); }
    // The box of the pixels that are not white, inside `area`.
    QRect Ink(const QRect& area) {
        const QImage& image = Image();
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(image.pixel(x, y)).lightness() < 200) box |= QRect(x, y, 1, 1);
        return box;
    }
    int Count(const QRect& area, const std::function<bool(const QColor&)>& test) {
        const QImage& image = Image();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return count;
    }
    TBitmap Bitmap;
    TqorFont Font;
};

bool Reddish(const QColor& c) {
    return c.red() > 150 && c.green() < 120 && c.blue() < 120;
}
bool Dark(const QColor& c) {
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

TEST(AdvancedTextRendererDrawTest, RunsTakeTheirColours) {
    Page page(300, 40);
    const QString text = u"<font color=\"#FF0000\">MMMM</font> MMMM"_qs;
    page.Draw(text, TRectF(0, 0, 300, 40));
    const TAdvancedTextRenderer layout(nullptr, text, &page.Font, TRectF(0, 0, 300, 40), haLeft, vaTop, 0, 0,
                                       true, false, true, false);
    const int split = int(layout.Paragraphs()[0]->Lines()[0]->Words()[1]->Left());
    EXPECT_GT(page.Count(QRect(0, 0, split, 40), Reddish), 50);
    EXPECT_EQ(page.Count(QRect(0, 0, split, 40), Dark), 0);
    EXPECT_GT(page.Count(QRect(split, 0, 300 - split, 40), Dark), 50);
    EXPECT_EQ(page.Count(QRect(split, 0, 300 - split, 40), Reddish), 0);
}

TEST(AdvancedTextRendererDrawTest, ClipsToTheRectangleAndTurns) {
    Page page(200, 200);
    // One long word overflows its rectangle but is cut at its edge.
    page.Draw(u"MMMMMMMMMMMMMMMM"_qs, TRectF(10, 10, 60, 40));
    const QRect clipped = page.Ink(QRect(0, 0, 200, 60));
    EXPECT_GE(clipped.left(), 10);
    EXPECT_LE(clipped.right(), 60);
    EXPECT_GT(clipped.right(), 50);

    // Turned by 90 degrees the text runs upwards along the tall rectangle, laid out across it.
    Page turned(200, 200);
    turned.Draw(u"MMMMMM MMMMMM"_qs, TRectF(80, 20, 110, 180), 90);
    const QRect ink = turned.Ink(QRect(0, 0, 200, 200));
    EXPECT_GE(ink.left(), 80);
    EXPECT_LE(ink.right(), 110);
    EXPECT_GT(ink.height(), 100); // one line 160 long: it did not wrap at the width of 30
    EXPECT_GT(ink.bottom(), 160); // starts at the bottom, reading upwards
    turned.Draw(u"MMMM"_qs, TRectF(130, 20, 160, 180), -90);
    const QRect down = turned.Ink(QRect(120, 0, 80, 200));
    EXPECT_LT(down.top(), 40); // starts at the top, reading downwards
    EXPECT_GT(down.height(), 30);
}

TEST(AdvancedTextRendererDrawTest, UnderlinesInTheBaseColour) {
    Page page(200, 40);
    page.Font.SetColor(claBlue);
    page.Draw(u"<u><font color=red>MMMM</font></u>"_qs, TRectF(0, 0, 200, 40));
    // The line height is 10 pt = 13.33 px + 2: the line lies at Round(15.33 - 1.53) = 14, one
    // pixel thick (0.1 × 10 pt), from x 1.53 to the run's end.
    const auto blue = [](const QColor& c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; };
    EXPECT_GE(page.Count(QRect(5, 14, 40, 1), blue), 38);
    EXPECT_EQ(page.Count(QRect(5, 12, 40, 1), blue), 0);
    EXPECT_EQ(page.Count(QRect(5, 16, 40, 1), blue), 0);
    EXPECT_GT(page.Count(QRect(0, 0, 60, 13), Reddish), 20);
}

TEST(AdvancedTextRendererDrawTest, LeavesTheCanvasAsItWas) {
    Page page(100, 100);
    TCanvas& canvas = page.Bitmap.Canvas();
    canvas.Font()->SetFamily(u"Courier New"_qs);
    canvas.Font()->SetSize(21);
    canvas.Fill()->SetColor(claGreen);
    canvas.Stroke()->SetColor(claYellow);
    canvas.SetStrokeThickness(3);
    const TMatrix shifted = TMatrix::CreateTranslation(1, 2);
    canvas.SetMatrix(shifted);
    TqorFont font;
    TAdvancedTextRenderer renderer(&canvas, u"<u>a</u> <font color=red>b"_qs, &font, TRectF(10, 10, 30, 30),
                                   haLeft, vaTop, 0, 90, true, false, true, false);
    // Laying out leaves the last run's font on the canvas.
    EXPECT_EQ(canvas.Font()->Family(), u"Arial"_qs);
    EXPECT_EQ(canvas.Fill()->Color(), claRed);
    canvas.Font()->SetFamily(u"Courier New"_qs);
    canvas.Font()->SetSize(21);
    canvas.Fill()->SetColor(claGreen);
    renderer.Draw();
    EXPECT_EQ(canvas.Font()->Family(), u"Courier New"_qs);
    EXPECT_EQ(canvas.Font()->Size(), 21);
    EXPECT_EQ(canvas.Fill()->Color(), claGreen);
    EXPECT_EQ(canvas.Stroke()->Color(), claYellow);
    EXPECT_EQ(canvas.StrokeThickness(), 3);
    EXPECT_EQ(canvas.Matrix(), shifted);
    // Nor is the clip left behind.
    canvas.FillRect(TRectF(60, 60, 80, 80), 0, 0, AllCorners, 1);
    EXPECT_EQ(QColor(page.Image().pixel(71, 72)), QColor::fromRgba(claGreen));
}

} // namespace
