// The graphics binding: scripts in every language draw on a bitmap, whose pixels are checked;
// text, measuring, state and the canvas's settings.
#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "test_bind_support.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// Resolves the script variable's handle to the bitmap; null when the variable names no live
// bitmap.
TBitmap* BitmapOf(BindScript& s, const char* name) {
    return ObjectFromHandle<TBitmap>(s.Var(QString::fromLatin1(name)).AsInteger());
}

// A 40x30 bitmap is cleared white. A red rectangle covers (0,0)-(10,10), and a blue triangle has
// corners (20,0), (40,0) and (40,20). Pixel (38,2) is inside the triangle. Pixel (21,18) is
// outside, since inside needs y <= x - 20 and 18 > 1. One pixel is set directly to 0xFF00FF00.
TEST(BindGraphics, ScriptsDrawOnABitmapInEveryLanguage) {
    const LanguageSources sources = {
        {LangZZ,
         "var B: TBitmap; C: TCanvas; R: TvukRectF; P1, P2, P3: TvukPointF; red, blue, white: Integer;\n"
         "begin\n"
         "  B := TBitmap.Create(40, 30); C := B.Canvas; C.Clear(claWhite);\n"
         "  R := TvukRectF.Create; R.Right := 10; R.Bottom := 10;\n"
         "  C.Fill.Color := claRed; C.FillRect(R, 0, 0, 15, 1, ctRound);\n"
         "  P1 := TvukPointF.Create; P1.pX := 20; P2 := TvukPointF.Create; P2.pX := 40;\n"
         "  P3 := TvukPointF.Create; P3.pX := 40; P3.pY := 20;\n"
         "  C.Fill.Color := claBlue; C.FillPolygon([P1, P2, P3], 1);\n"
         "  B.Pixels[0, 29] := $FF00FF00;\n"
         "  red := B.Pixels[5, 5]; blue := B.Pixels[38, 2]; white := B.Pixels[21, 18];\n"
         "  R.Free; P1.Free; P2.Free; P3.Free\n"
         "end."},
        {LangZpp, "TBitmap B; TCanvas C; TvukRectF R; TvukPointF P1, P2, P3; int red, blue, white;\n"
                  "{\n"
                  "  B = TBitmap.Create(40, 30); C = B.Canvas; C.Clear(claWhite);\n"
                  "  R = TvukRectF.Create; R.Right = 10; R.Bottom = 10;\n"
                  "  C.Fill.Color = claRed; C.FillRect(R, 0, 0, 15, 1, ctRound);\n"
                  "  P1 = TvukPointF.Create; P1.pX = 20; P2 = TvukPointF.Create; P2.pX = 40;\n"
                  "  P3 = TvukPointF.Create; P3.pX = 40; P3.pY = 20;\n"
                  "  C.Fill.Color = claBlue; C.FillPolygon([P1, P2, P3], 1);\n"
                  "  B.Pixels[0, 29] = 0xFF00FF00;\n"
                  "  red = B.Pixels[5, 5]; blue = B.Pixels[38, 2]; white = B.Pixels[21, 18];\n"
                  "  R.Free; P1.Free; P2.Free; P3.Free;\n"
                  "}"},
        {LangBas, "dim B as TBitmap\ndim C as TCanvas\ndim R as TvukRectF\n"
                  "B = TBitmap.Create(40, 30) : C = B.Canvas : C.Clear(claWhite)\n"
                  "R = TvukRectF.Create : R.Right = 10 : R.Bottom = 10\n"
                  "C.Fill.Color = claRed : C.FillRect(R, 0, 0, 15, 1, ctRound)\n"
                  "P1 = TvukPointF.Create : P1.pX = 20 : P2 = TvukPointF.Create : P2.pX = 40\n"
                  "P3 = TvukPointF.Create : P3.pX = 40 : P3.pY = 20\n"
                  "C.Fill.Color = claBlue : C.FillPolygon([P1, P2, P3], 1)\n"
                  "B.Pixels[0, 29] = 0xFF00FF00\n"
                  "red = B.Pixels[5, 5] : blue = B.Pixels[38, 2] : white = B.Pixels[21, 18]\n"
                  "R.Free : P1.Free : P2.Free : P3.Free"},
        {LangJs, "var B = TBitmap.Create(40, 30); var C = B.Canvas; C.Clear(claWhite);\n"
                 "var R = TvukRectF.Create(); R.Right = 10; R.Bottom = 10;\n"
                 "C.Fill.Color = claRed; C.FillRect(R, 0, 0, 15, 1, ctRound);\n"
                 "var P1 = TvukPointF.Create(); P1.pX = 20; var P2 = TvukPointF.Create(); P2.pX = 40;\n"
                 "var P3 = TvukPointF.Create(); P3.pX = 40; P3.pY = 20;\n"
                 "C.Fill.Color = claBlue; C.FillPolygon([P1, P2, P3], 1);\n"
                 "B.Pixels[0, 29] = 0xFF00FF00;\n"
                 "var red = B.Pixels[5, 5]; var blue = B.Pixels[38, 2]; var white = B.Pixels[21, 18];\n"
                 "R.Free(); P1.Free(); P2.Free(); P3.Free();"},
    };
    // The checks run after each language's script. Script reads of Pixels are compared with the
    // colours cast to int32_t, because an ARGB value with the top bit set reads back as a negative
    // Integer.
    RunInEveryLanguage(sources, nullptr, [](BindScript& s) {
        TObjectPtr<TBitmap> bitmap(BitmapOf(s, "B"));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->Pixel(5, 5), claRed);
        EXPECT_EQ(bitmap->Pixel(0, 0), claRed);
        EXPECT_EQ(bitmap->Pixel(10, 10), claWhite) << "the rectangle ends before its right and bottom";
        EXPECT_EQ(bitmap->Pixel(38, 2), claBlue);
        EXPECT_EQ(bitmap->Pixel(21, 18), claWhite) << "outside the triangle";
        EXPECT_EQ(bitmap->Pixel(0, 29), claLime);
        EXPECT_EQ(s.Var(QStringLiteral("red")).AsInteger(), static_cast<int32_t>(claRed));
        EXPECT_EQ(s.Var(QStringLiteral("blue")).AsInteger(), static_cast<int32_t>(claBlue));
        EXPECT_EQ(s.Var(QStringLiteral("white")).AsInteger(), static_cast<int32_t>(claWhite));
    });
}

// Enumerates every colour name. For each, "cla" plus the name must parse through
// IdentToAlphaColor, and the script constant of that name must equal the parsed value. The final
// count above 100 guards against an enumeration that visits nothing.
TEST(BindGraphics, EveryNamedColourIsAConstant) {
    BindScript s;
    int colours = 0;
    GetAlphaColorValues([&](const QString& name) {
        const QString ident = QStringLiteral("cla") + name;
        TAlphaColor color = 0;
        ASSERT_TRUE(IdentToAlphaColor(ident, color)) << ident.toStdString();
        EXPECT_EQ(s.Var(ident).AsInteger(), static_cast<int32_t>(color)) << ident.toStdString();
        ++colours;
    });
    EXPECT_GT(colours, 100);
}

TEST(BindGraphics, TextUsesTheScriptsAlignmentConstantsAndMeasuresIntoTheWrapper) {
    BindScript s;
    ASSERT_EQ(
        s.Run(QStringLiteral(
            "var B: TBitmap; C: TCanvas; R, M: TvukRectF; wide, high: Extended;\n"
            "begin\n"
            "  B := TBitmap.Create(120, 20); C := B.Canvas; C.Clear(claWhite); C.Fill.Color := claBlack;\n"
            "  C.Font.Size := 14; R := TvukRectF.Create; R.Right := 120; R.Bottom := 20;\n"
            "  C.FillText(R, 'MMM', False, 1, 0, taRightJustify, taVerticalCenter);\n"
            "  M := TvukRectF.Create; M.Right := 1000; M.Bottom := 100;\n"
            "  C.MeasureText(M, 'MMM', False, 0, taLeftJustify, taAlignTop);\n"
            "  wide := M.Right - M.Left; high := M.Bottom - M.Top; R.Free; M.Free\n"
            "end.")),
        QString());
    TObjectPtr<TBitmap> bitmap(BitmapOf(s, "B"));
    ASSERT_TRUE(bitmap);
    // Text is black on white, so any pixel whose red channel is below 128 counts as ink.
    auto inkBetween = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 20; ++y)
                if (RedOf(bitmap->Pixel(x, y)) < 128) return true;
        return false;
    };
    // Ink is expected only toward the right edge: none in columns 0..59 and some in 90..119. The
    // measured width must lie between 20 and 90.
    EXPECT_FALSE(inkBetween(0, 60)) << "right-justified text leaves the left half empty";
    EXPECT_TRUE(inkBetween(90, 120));
    const double wide = s.Var(QStringLiteral("wide")).AsDouble();
    EXPECT_GT(wide, 20);
    EXPECT_LT(wide, 90);
    EXPECT_GT(s.Var(QStringLiteral("high")).AsDouble(), 10);
}

// The bitmap is 8x6, so valid x indexes are 0..7 and Pixels[8, 0] is out of range. The default
// matrix has m11 = 1. SaveState taken at thickness 3 brings 3 back after 7 is set. sdDot reads
// back as 2, and 9 is no dash value, so assigning it raises a range error. 4278190335 is
// 0xFF0000FF, which reads back unchanged.
TEST(BindGraphics, CanvasSettingsStateAndErrors) {
    BindScript s;
    ASSERT_EQ(
        s.Run(QStringLiteral(
            "var B: TBitmap; C: TCanvas; Br: TBrush; M: TvukMatrix; S: TCanvasSaveState;\n"
            "  m11, thick, restored: Extended; dash, defaultColor, pixel, w, h: Integer; err, err2: String;\n"
            "begin\n"
            "  B := TBitmap.Create(8, 6); C := B.Canvas; w := C.Width; h := B.Height;\n"
            "  M := C.Matrix; m11 := M.m11; M.Free;\n"
            "  C.StrokeThickness := 3; S := C.SaveState; C.StrokeThickness := 7; C.RestoreState(S);\n"
            "  restored := C.StrokeThickness; C.StrokeDash := sdDot; dash := C.StrokeDash;\n"
            "  try C.StrokeDash := 9 except err := ExceptionClassName end;\n"
            "  Br := TBrush.Create(bkSolid, claRed); defaultColor := Br.DefaultColor; C.Fill := Br; "
            "Br.Free;\n"
            "  B.Pixels[1, 1] := 4278190335; pixel := B.Pixels[1, 1];\n"
            "  try pixel := B.Pixels[8, 0] except err2 := ExceptionClassName end;\n"
            "  B.Free\n"
            "end.")),
        QString());
    EXPECT_EQ(s.Var(QStringLiteral("w")).AsInteger(), 8);
    EXPECT_EQ(s.Var(QStringLiteral("h")).AsInteger(), 6);
    EXPECT_EQ(s.Var(QStringLiteral("m11")).AsDouble(), 1);
    EXPECT_EQ(s.Var(QStringLiteral("restored")).AsDouble(), 3);
    EXPECT_EQ(s.Var(QStringLiteral("dash")).AsInteger(), 2);
    EXPECT_EQ(s.Var(QStringLiteral("err")).AsString(), QStringLiteral("ERangeError"));
    EXPECT_EQ(s.Var(QStringLiteral("defaultColor")).AsInteger(), static_cast<int32_t>(claRed));
    EXPECT_EQ(s.Var(QStringLiteral("pixel")).AsInteger(), static_cast<int32_t>(0xFF0000FFu));
    EXPECT_EQ(s.Var(QStringLiteral("err2")).AsString(), QStringLiteral("EArgumentOutOfRangeException"));
}

} // namespace
