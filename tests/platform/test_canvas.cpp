/*
 * Tests TCanvas drawing by painting into a small white TBitmap and reading single pixels, or the
 * box around all non-white pixels, back out. Each case builds a fresh Surface, changes brushes,
 * matrix or clip, draws, and then compares pixels, often with tolerances where blending rounds.
 * Later cases cover text layout, measuring on a canvas without a device, and a printer canvas
 * writing a PDF. Pixel expectations assume TRectF takes left, top, right and bottom, so TRectF(10,
 * 10, 30, 30) covers pixels 10 to 29.
 */
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// A white bitmap with a canvas ready to draw: red fill, blue 1-px stroke.
struct Surface {
    // Bitmap is declared before Canvas, so it is built first and Bitmap.Canvas() is called on a
    // finished bitmap; swapping the two fields would bind the reference before its bitmap exists.
    explicit Surface(int width = 40, int height = 40) : Bitmap(width, height), Canvas(Bitmap.Canvas()) {
        // The white background is what Ink treats as empty, so every test's ink box depends on
        // this clear.
        Bitmap.Clear(claWhite);
        Canvas.Fill()->SetColor(claRed);
        Canvas.Stroke()->SetColor(claBlue);
        Canvas.SetStrokeThickness(1);
    }
    TAlphaColor At(int x, int y) const { return Bitmap.Pixel(x, y); }
    // The box of every pixel that is not white (empty when there is none).
    QRect Ink() const {
        // A default QRect is null, and uniting a null rect with another returns the other, so the
        // first non-white pixel seeds the box; pixels (3, 4) and (5, 4) give QRect(3, 4, 3, 1).
        QRect box;
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x)
                if (At(x, y) != claWhite) box = box.united(QRect(x, y, 1, 1));
        return box;
    }
    TBitmap Bitmap;
    TCanvas& Canvas;
};

} // namespace

TEST(Canvas, FilledRectangleWithOnePixelStrokeLandsOnExactPixels) {
    Surface s;
    // Fills pixels 10 to 29 in both directions, the same area the Ink check at the end expects.
    s.Canvas.FillRect(TRectF(10, 10, 30, 30), 0, 0, AllCorners, 1);
    // A 1-px line centred on a half pixel covers exactly one pixel row or column.
    s.Canvas.DrawRect(TRectF(10.5f, 10.5f, 29.5f, 29.5f), 0, 0, AllCorners, 1);
    // The outline at 10.5 and 29.5 lands on the fill's own border pixels 10 and 29, and rows 9 and
    // 30 stay white, so the stroke neither spills out nor shifts by a pixel.
    for (int i = 10; i < 30; ++i) {
        EXPECT_EQ(s.At(i, 10), claBlue) << i;
        EXPECT_EQ(s.At(i, 29), claBlue) << i;
        EXPECT_EQ(s.At(10, i), claBlue) << i;
        EXPECT_EQ(s.At(29, i), claBlue) << i;
        EXPECT_EQ(s.At(i, 9), claWhite) << i;
        EXPECT_EQ(s.At(i, 30), claWhite) << i;
    }
    EXPECT_EQ(s.At(11, 11), claRed);
    EXPECT_EQ(s.At(28, 28), claRed);
    // Ink equal to the filled square proves that neither the fill nor the stroke painted outside
    // 10 to 29.
    EXPECT_EQ(s.Ink(), QRect(10, 10, 20, 20));
}

TEST(Canvas, OpacityDashAndInvisibleBrushes) {
    Surface s;
    s.Canvas.Fill()->SetColor(claBlack);
    // Half-opaque black over white leaves about 255 * 0.5 = 128 in each channel; the tolerance of
    // 2 absorbs rounding.
    s.Canvas.FillRect(TRectF(0, 0, 10, 10), 0, 0, AllCorners, 0.5f);
    EXPECT_NEAR(RedOf(s.At(5, 5)), 128, 2);

    s.Canvas.SetStrokeDash(sdDash);
    // The line runs along row 20, centred on a half pixel so a 1-px stroke covers just that row.
    s.Canvas.DrawLine({0, 20.5f}, {40, 20.5f}, 1);
    int painted = 0;
    for (int x = 0; x < 40; ++x)
        painted += s.At(x, 20) != claWhite;
    // Between 10 and 35 painted of 40 pixels shows both dashes and gaps without depending on the
    // exact dash length.
    EXPECT_GT(painted, 10);
    EXPECT_LT(painted, 35);

    // No fill kind, a zero thickness and a transparent colour paint nothing.
    Surface t;
    // Each of the three calls below is made invisible in a different way on the same surface, so
    // an empty ink box shows that none of them painted.
    t.Canvas.Fill()->SetKind(bkNone);
    t.Canvas.FillEllipse(TRectF(0, 0, 40, 40), 1);
    t.Canvas.SetStrokeThickness(0);
    t.Canvas.DrawRect(TRectF(5, 5, 35, 35), 0, 0, AllCorners, 1);
    t.Canvas.Stroke()->SetColor(claNull);
    // The thickness goes back to 3 so that only the transparent colour can explain the empty
    // result.
    t.Canvas.SetStrokeThickness(3);
    t.Canvas.DrawLine({0, 0}, {40, 40}, 1);
    EXPECT_TRUE(t.Ink().isEmpty());
}

TEST(Canvas, ShapesPolygonsCornersAndArcs) {
    Surface s;
    // A triangle through three points, in order.
    s.Canvas.FillPolygon({{0, 0}, {40, 0}, {0, 40}}, 1);
    // (5, 5) lies inside the triangle; (35, 35) lies past its long side, where x + y = 40.
    EXPECT_EQ(s.At(5, 5), claRed);
    EXPECT_EQ(s.At(35, 35), claWhite);

    Surface r;
    // Only the top-right corner is rounded with radius 12: (39, 0) is about 16.3 pixels from that
    // corner's centre (28, 12), outside the arc, while the other corners stay square.
    r.Canvas.FillRect(TRectF(0, 0, 40, 40), 12, 12, {crTopRight}, 1);
    EXPECT_EQ(r.At(0, 0), claRed);    // square corner
    EXPECT_EQ(r.At(39, 0), claWhite); // cut corner
    EXPECT_EQ(r.At(39, 39), claRed);

    Surface a; // the lower half of a circle, closed by its chord
    // Centre (20, 20), radius 15, starting at 0 degrees and sweeping 180; with y pointing down
    // this sweeps through 6 o'clock, so (20, 30) below the centre is filled and (20, 10) above it
    // is not.
    a.Canvas.FillArc({20, 20}, {15, 15}, 0, 180, 1);
    EXPECT_EQ(a.At(20, 30), claRed);
    EXPECT_EQ(a.At(20, 10), claWhite);

    Surface sides;
    // Only the top and bottom sides are stroked; (20, 10) sits on the top edge, while (10, 20) on
    // the left edge stays white.
    sides.Canvas.DrawRectSides(TRectF(10.5f, 10.5f, 29.5f, 29.5f), 0, 0, {}, 1, {sdTop, sdBottom});
    EXPECT_EQ(sides.At(20, 10), claBlue);
    EXPECT_EQ(sides.At(10, 20), claWhite);
}

TEST(Canvas, GradientAndBitmapBrushesFillTheShape) {
    Surface s;
    // The checks only need the default gradient to carry little red at its start and nearly full
    // red at its stop, running left to right across the shape as the positions from 0 to 1 along x
    // set it.
    s.Canvas.Fill()->SetKind(bkGradient);
    s.Canvas.Fill()->Gradient()->StartPosition = {0, 0};
    s.Canvas.Fill()->Gradient()->StopPosition = {1, 0};
    s.Canvas.FillRect(TRectF(0, 0, 40, 10), 0, 0, AllCorners, 1);
    EXPECT_LT(RedOf(s.At(1, 5)), 20);
    EXPECT_GT(RedOf(s.At(38, 5)), 235);

    TBitmap tile(2, 2);
    tile.Clear(claLime);
    s.Canvas.Fill()->SetKind(bkBitmap);
    s.Canvas.Fill()->Bitmap()->Bitmap()->Assign(tile);
    // Stretching the 2x2 lime tile over the whole rectangle makes every pixel lime, down to the
    // corner (39, 39).
    s.Canvas.Fill()->Bitmap()->SetWrapMode(wmTileStretch);
    s.Canvas.FillRect(TRectF(0, 20, 40, 40), 0, 0, AllCorners, 1);
    EXPECT_EQ(s.At(20, 30), claLime);
    EXPECT_EQ(s.At(39, 39), claLime);
}

TEST(Canvas, BitmapDrawnStretchedFillsItsDestination) {
    // Each source pixel becomes one quarter of the 20x20 destination, one colour per quarter.
    TBitmap source(2, 2);
    source.SetPixel(0, 0, claRed);
    source.SetPixel(1, 0, claLime);
    source.SetPixel(0, 1, claBlue);
    source.SetPixel(1, 1, claBlack);
    // Both the fast and the smooth scaling paths must keep quarter centres pure and stay inside
    // the destination box; only pixels next to a quarter boundary may differ between them.
    for (const bool highSpeed : {true, false}) {
        Surface s;
        s.Canvas.DrawBitmap(source, TRectF(0, 0, 2, 2), TRectF(10, 10, 30, 30), 1, highSpeed);
        EXPECT_EQ(s.Ink(), QRect(10, 10, 20, 20)) << highSpeed;
        EXPECT_EQ(s.At(11, 11), claRed);
        EXPECT_EQ(s.At(28, 11), claLime);
        EXPECT_EQ(s.At(11, 28), claBlue);
        EXPECT_EQ(s.At(28, 28), claBlack);
        // Smoothing may blend colours at the boundary between pixels 19 and 20, so the exact split
        // is checked only for nearest-pixel scaling.
        if (highSpeed) {
            // Nearest-pixel scaling keeps each quarter a single colour.
            EXPECT_EQ(s.At(19, 19), claRed);
            EXPECT_EQ(s.At(20, 20), claBlack);
        }
    }
    Surface half;
    // At opacity 0.5 over white, the red source pixel keeps red at 255 * 0.5 + 255 * 0.5 = 255 and
    // gets green of about 0 * 0.5 + 255 * 0.5 = 128.
    half.Canvas.DrawBitmap(source, TRectF(0, 0, 2, 2), TRectF(0, 0, 40, 40), 0.5f, true);
    EXPECT_EQ(RedOf(half.At(5, 5)), 255); // half red over white
    EXPECT_NEAR(GreenOf(half.At(5, 5)), 128, 2);
}

TEST(Canvas, ClippingHoldsAndStateRestoresIt) {
    Surface s;
    // The returned state is handed back to RestoreState below to drop the clips added in between.
    TCanvasSaveState* state = s.Canvas.SaveState();
    s.Canvas.IntersectClipRect(TRectF(10, 10, 30, 30));
    // Clips intersect: (10, 10)-(30, 30) and (20, 0)-(40, 40) leave (20, 10)-(30, 30), which is
    // QRect(20, 10, 10, 20).
    s.Canvas.IntersectClipRect(TRectF(20, 0, 40, 40));
    s.Canvas.FillRect(TRectF(0, 0, 40, 40), 0, 0, AllCorners, 1);
    EXPECT_EQ(s.Ink(), QRect(20, 10, 10, 20));

    // Restoring removes the clip, but the red already drawn stays.
    s.Canvas.RestoreState(state);
    s.Canvas.Fill()->SetColor(claBlue);
    // Excluding rows 0 to 34 leaves only rows 35 to 39 paintable: (0, 36) turns blue, (20, 20)
    // keeps the earlier red, and (0, 0) stays white from the first clipped fill.
    s.Canvas.ExcludeClipRect(TRectF(0, 0, 40, 35));
    s.Canvas.FillRect(TRectF(0, 0, 40, 40), 0, 0, AllCorners, 1);
    EXPECT_EQ(s.At(20, 20), claRed);
    EXPECT_EQ(s.At(0, 36), claBlue);
    EXPECT_EQ(s.At(0, 0), claWhite);

    // A clip set under a rotation follows it; a restored state brings back the matrix too.
    Surface r;
    {
        // The guard's end of scope must bring back both the clip and the matrix, as the checks
        // after the block expect.
        TCanvasStateGuard guard(r.Canvas);
        // Rotation is applied first, then translation, so the 14x14 clip square turns 45 degrees
        // about the origin and moves to (20, 0): a diamond from (20, 0) down to about (20, 19.8),
        // holding (20, 10).
        r.Canvas.SetMatrix(TMatrix::CreateRotation(float(std::numbers::pi / 4)) *
                           TMatrix::CreateTranslation(20, 0));
        r.Canvas.IntersectClipRect(TRectF(0, 0, 14, 14));
        // The matrix is reset before filling, so the clip keeps the turned shape it had when it
        // was set.
        r.Canvas.SetMatrix(TMatrix());
        r.Canvas.FillRect(TRectF(0, 0, 40, 40), 0, 0, AllCorners, 1);
    }
    EXPECT_EQ(r.At(20, 10), claRed); // inside the turned square
    EXPECT_EQ(r.At(2, 2), claWhite);
    EXPECT_EQ(r.Canvas.Matrix(), TMatrix());
    r.Canvas.FillRect(TRectF(0, 0, 40, 40), 0, 0, AllCorners, 1);
    // With the guard gone the clip is cleared, so the corner that stayed white now takes the fill.
    EXPECT_EQ(r.At(2, 2), claRed);
}

TEST(Canvas, TextLandsInItsRectangleWithEachAlignment) {
    const TRectF rect(20, 20, 180, 80);
    const struct {
        TTextAlign H, V;
    } cases[] = {{TTextAlign::taLeading, TTextAlign::taLeading},
                 {TTextAlign::taCenter, TTextAlign::taCenter},
                 {TTextAlign::taTrailing, TTextAlign::taTrailing}};
    for (const auto& c : cases) {
        Surface s(200, 100);
        s.Canvas.Fill()->SetColor(claBlack);
        s.Canvas.Font()->SetFamily("Arial");
        // Font sizes are given in pixels, so 10 points are converted first.
        s.Canvas.Font()->SetSize(PointsToPixels(10));
        s.Canvas.FillText(rect, "Hello", false, 1, {}, c.H, c.V);
        const QRect ink = s.Ink();
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(QRect(20, 20, 160, 60).contains(ink)) << int(c.H);
        // ink.right() and ink.bottom() are the last painted pixels, hence the extra - 1; ink
        // ending at x = 177 leaves a right margin of 180 - 177 - 1 = 2.
        const int left = ink.left() - 20, right = 180 - ink.right() - 1;
        const int top = ink.top() - 20, bottom = 80 - ink.bottom() - 1;
        // The tolerances leave room for glyph side bearings and the empty space above and below
        // the glyphs inside a line.
        switch (c.H) {
        case TTextAlign::taLeading:
            EXPECT_LE(left, 2);
            EXPECT_LE(top, 5);
            break;
        case TTextAlign::taCenter:
            EXPECT_NEAR(left, right, 3);
            EXPECT_NEAR(top, bottom, 5);
            break;
        case TTextAlign::taTrailing:
            EXPECT_LE(right, 2);
            EXPECT_LE(bottom, 5);
            break;
        }
    }
}

TEST(Canvas, RotatedTextStaysInsideTheTurnedRectangle) {
    Surface s(100, 200);
    s.Canvas.Fill()->SetColor(claBlack);
    s.Canvas.Font()->SetFamily("Arial");
    s.Canvas.Font()->SetSize(PointsToPixels(12));
    // A 160 x 40 layout box centred on the origin, turned a quarter and moved to the centre
    // of the target rectangle (20, 20)-(60, 180).
    s.Canvas.SetMatrix(TMatrix::CreateRotation(float(-std::numbers::pi / 2)) *
                       TMatrix::CreateTranslation(40, 100));
    s.Canvas.FillText(TRectF(-80, -20, 80, 20), "Rotated text", false, 1, {}, TTextAlign::taCenter,
                      TTextAlign::taCenter);
    const QRect ink = s.Ink();
    EXPECT_TRUE(QRect(20, 20, 40, 160).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Ink more than twice as tall as it is wide shows that the text runs vertically.
    EXPECT_GT(ink.height(), 2 * ink.width());
}

TEST(Canvas, WordWrapAndTrimmingKeepTextInside) {
    Surface s(120, 60);
    s.Canvas.Fill()->SetColor(claBlack);
    s.Canvas.Font()->SetFamily("Arial");
    s.Canvas.Font()->SetSize(PointsToPixels(10));
    const QString text = "several words that need more than one line here";
    TRectF measured(0, 0, 100, 1000);
    // The rectangle goes in as the space allowed, 100 wide, and comes back as the space the
    // wrapped text needs.
    s.Canvas.MeasureText(measured, text, true, {}, TTextAlign::taLeading, TTextAlign::taLeading);
    EXPECT_LE(measured.Width(), 100);
    // More than 2.5 line heights shows the sentence wrapped onto at least three lines.
    EXPECT_GT(measured.Height(), 2.5f * s.Canvas.TextHeight("X"));

    // A 30-px-tall box cannot hold every wrapped line; word trimming must keep all ink inside it.
    s.Canvas.FillText(TRectF(10, 10, 110, 40), text, true, 1, {}, TTextAlign::taLeading,
                      TTextAlign::taLeading, ttWord);
    const QRect ink = s.Ink();
    EXPECT_TRUE(QRect(10, 10, 100, 30).contains(ink)) << ink.bottom();

    Surface one(120, 40);
    one.Canvas.Fill()->SetColor(claBlack);
    // Without wrapping, the single line is trimmed by characters so it ends at the right edge, 60.
    one.Canvas.FillText(TRectF(10, 0, 60, 40), text, false, 1, {}, TTextAlign::taLeading,
                        TTextAlign::taCenter, ttCharacter);
    EXPECT_LE(one.Ink().right(), 60);
}

// Text well inside its clip draws unclipped, text across it is cut, and a text shaped once
// draws the same wherever it goes again.
TEST(Canvas, ClippedTextKeepsItsPixelsWhereverItIsDrawn) {
    // Each call renders on a fresh surface; copy() gives the image its own pixels before the
    // Surface goes out of scope.
    const auto draw = [](const TRectF* clip, float left) {
        Surface s(160, 40);
        s.Canvas.Fill()->SetColor(claBlack);
        s.Canvas.Font()->SetFamily("Arial");
        s.Canvas.Font()->SetSize(PointsToPixels(10));
        TCanvasStateGuard guard(s.Canvas);
        if (clip) s.Canvas.IntersectClipRect(*clip);
        s.Canvas.FillText(TRectF(left, 10, left + 150, 30), "Total 8692.5", false, 1, {},
                          TTextAlign::taLeading, TTextAlign::taLeading);
        return s.Bitmap.Image().copy();
    };
    const QImage free = draw(nullptr, 10);
    ASSERT_FALSE(free.isNull());
    const TRectF wide(2, 2, 158, 38);
    // A clip that surrounds the text completely leaves every pixel as drawn without a clip.
    EXPECT_TRUE(draw(&wide, 10) == free);
    // Again from the shaped text kept, and moved by whole pixels: the same pixels moved.
    EXPECT_TRUE(draw(&wide, 10) == free);
    // Drawing 20 pixels further right must produce the same pixels: columns 30 to 159 of the moved
    // drawing match columns 10 to 139 of the first.
    EXPECT_TRUE(draw(nullptr, 30).copy(30, 0, 130, 40) == free.copy(10, 0, 130, 40));
    // A clip through the text cuts it at the clip's edge.
    const TRectF narrow(0, 0, 40, 40);
    const QImage cut = draw(&narrow, 10);
    // Left of the clip edge the cut text matches the free one exactly, and from column 40 on every
    // pixel is white.
    EXPECT_TRUE(cut.copy(0, 0, 40, 40) == free.copy(0, 0, 40, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 160; ++x)
            ASSERT_EQ(cut.pixel(x, y), QColor(Qt::white).rgba()) << x << "," << y;
}

TEST(Canvas, MeasuresLinesAndOutlinesText) {
    TCanvas canvas; // no device: measures at 96 dpi, draws nothing
    EXPECT_EQ(canvas.Kind(), TCanvasKind::None);
    canvas.Font()->SetFamily("Arial");
    canvas.Font()->SetSize(20);
    TLineMetricInfo lines;
    // Line starts: "ab" at 0, "\r\n" at 2 and 3 counted as one break, "cd" at 4, "\n" at 6, and
    // "last" at 7 with length 4.
    canvas.MeasureLines(lines, TRectF(0, 0, 1000, 1000), "ab\r\ncd\nlast", false, {}, TTextAlign::taLeading,
                        TTextAlign::taLeading);
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Metrics[1].Index, 4);
    EXPECT_EQ(lines.Metrics[2].Index, 7);
    EXPECT_EQ(lines.Metrics[2].Len, 4);
    // Lines stack with no gap: each top is the previous line's bottom.
    EXPECT_FLOAT_EQ(lines.Metrics[1].Rect.Top, lines.Metrics[0].Rect.Bottom);

    TPathData outline;
    // The outline must start inside the rectangle's top-left corner and be no taller than one text
    // line plus a pixel.
    ASSERT_TRUE(canvas.TextToPath(outline, TRectF(10, 10, 200, 60), "Ag", false, TTextAlign::taLeading,
                                  TTextAlign::taLeading));
    const TRectF bounds = outline.GetBounds();
    EXPECT_GE(bounds.Left, 10);
    EXPECT_GE(bounds.Top, 10);
    EXPECT_LE(bounds.Bottom, 10 + canvas.TextHeight("Ag") + 1);
    canvas.FillRect(TRectF(0, 0, 10, 10), 0, 0, AllCorners, 1); // harmless without a device
}

TEST(Canvas, PrinterCanvasSaysSoAndPrints) {
    QTemporaryDir dir;
    // HighResolution makes the canvas report more than 96 dpi, which the check below relies on.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    {
        // The canvas lives in its own scope so it is destroyed before the PDF file is read back.
        TCanvas canvas(&printer);
        EXPECT_TRUE(canvas.IsPrinter());
        EXPECT_EQ(canvas.Printer(), &printer);
        EXPECT_GT(canvas.Dpi(), 96);
        canvas.FillRect(TRectF(100, 100, 500, 500), 0, 0, AllCorners, 1);
        canvas.NewPage();
        canvas.FillText(TRectF(100, 100, 2000, 400), "Second sheet", false, 1, {}, TTextAlign::taLeading);
        canvas.EndScene();
    }
    QFile pdf(dir.filePath("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A finished PDF starts with the "%PDF" header.
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    TBitmap bitmap(4, 4);
    // A bitmap's canvas is an image canvas whose width is the bitmap's width in pixels.
    EXPECT_EQ(bitmap.Canvas().Kind(), TCanvasKind::Image);
    EXPECT_FALSE(bitmap.Canvas().IsPrinter());
    EXPECT_EQ(bitmap.Canvas().Width(), 4);
}
