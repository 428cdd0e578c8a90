#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Streams.h"

#include <QFile>
#include <QFontInfo>
#include <gtest/gtest.h>

TEST(Fonts, WindowsFamiliesResolveToInstalledMetricCompatibleFaces) {
    const struct {
        const char* Name;
        const char* Installed;
    } cases[] = {
        {"Arial", "Liberation Sans"},       {"times new roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Tahoma", "DejaVu Sans"},
        {"DejaVu Serif", "DejaVu Serif"},
    };
    InitFonts();
    for (const auto& c : cases) {
        EXPECT_EQ(MapFontFamily(c.Name), c.Installed);
        EXPECT_EQ(QFontInfo(MakeScaledFont(c.Name, 13, {}).Font).family(), c.Installed) << c.Name;
        // Widgets that build their own fonts get the same faces through the substitutions.
        EXPECT_EQ(QFontInfo(QFont(c.Name)).family(), c.Installed) << c.Name;
    }
}

TEST(Fonts, PointSizesBecomeExactPixelSizesAt96Dpi) {
    EXPECT_DOUBLE_EQ(PointsToPixels(9), 12);
    EXPECT_DOUBLE_EQ(PointsToPixels(10), 40.0 / 3);
    // Qt loads faces in whole pixels; the scaled face keeps the fraction.
    for (const double pixels : {PointsToPixels(10), PointsToPixels(8), 300.5, 1.0}) {
        const TScaledFont face = MakeScaledFont("Arial", pixels, {fsBold, fsItalic});
        EXPECT_NEAR(face.Font.pixelSize() * face.Scale, pixels, 1e-9);
        const QFontInfo info(face.Font);
        EXPECT_TRUE(info.bold());
        EXPECT_TRUE(info.italic());
        EXPECT_EQ(info.pixelSize(), face.Font.pixelSize());
    }
    EXPECT_EQ(MeasuringImage().logicalDpiY(), 96);
    EXPECT_EQ(TBitmap(1, 1).Image().logicalDpiX(), 96);
    // Text grows with the exact size, not in whole-pixel steps.
    TCanvas canvas;
    canvas.Font()->SetSize(13);
    const float at13 = canvas.TextWidth("MMMMMMMMMM");
    canvas.Font()->SetSize(13.4f);
    EXPECT_NEAR(canvas.TextWidth("MMMMMMMMMM"), at13 * 13.4f / 13, 0.01);
}

// Widths and heights of texts in the Liberation faces at 96 dpi, as the canvas measures
// them: the fonts' own advances with kerning, unhinted (a blank of Arial 10 is 569/2048 of
// 13.333 pixels; ten Courier New digits 10 x 1229/2048 of it), a line is the face's ascent
// plus descent. They must be the same on every run and machine; a change here changes the
// layout of every report.
TEST(Fonts, ReferenceTextMeasurements) {
    const struct {
        const char* Family;
        float Points;
        TFontStyles Style;
        const char* Text;
        float Width;
        float Height;
    } cases[] = {
        {"Arial", 10, {}, "Hello World", 68.6654f, 14.8958f},
        {"Arial", 10, {fsBold}, "Hello World", 73.8281f, 14.8958f},
        {"Arial", 10, {}, " ", 3.7044f, 14.8958f},
        {"Times New Roman", 12, {}, "The quick brown fox", 134.6328f, 17.7500f},
        {"Courier New", 10, {}, "0123456789", 80.0130f, 15.1042f},
        {"Arial", 8, {fsItalic}, "Total: 1,234.56", 70.1823f, 11.9167f},
    };
    TBitmap measuring(1, 1);
    TCanvas& canvas = measuring.Canvas();
    TCanvas deviceless;
    for (const auto& c : cases) {
        for (TCanvas* target : {&canvas, &deviceless}) {
            target->Font()->SetFamily(c.Family);
            target->Font()->SetSize(float(PointsToPixels(c.Points)));
            target->Font()->SetStyle(c.Style);
        }
        const float width = canvas.TextWidth(c.Text);
        const float height = canvas.TextHeight(c.Text);
        EXPECT_NEAR(width, c.Width, 0.001) << c.Family << " " << c.Text;
        EXPECT_NEAR(height, c.Height, 0.001) << c.Family << " " << c.Text;
        EXPECT_EQ(deviceless.TextWidth(c.Text), width);
        EXPECT_EQ(canvas.TextWidth(c.Text), width);
    }
}

TEST(Fonts, FontIsAPersistentWithPublishedProperties) {
    TFont font;
    int changes = 0;
    font.OnChanged = [&](TObject* sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    };
    SetStrProp(&font, u"Family", "Arial");
    SetFloatProp(&font, u"Size", 20);
    SetSetProp(&font, FindPropInfo(&font, u"Style"), u"[fsBold,fsUnderline]");
    EXPECT_EQ(font.Family(), "Arial");
    EXPECT_EQ(font.Size(), 20);
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(changes, 3);
    SetStrProp(&font, u"Family", "Arial"); // unchanged: no notification
    EXPECT_EQ(changes, 3);

    TFont copy;
    copy.Assign(static_cast<TPersistent*>(&font));
    EXPECT_TRUE(copy.Equals(font));
    TBitmap notAFont;
    EXPECT_THROW(copy.Assign(static_cast<TPersistent*>(&notAFont)), EConvertError);
    EXPECT_EQ(ObjectFromHandle<TFont>(font.ObjectHandle()), &font);
}

TEST(Fonts, FontsLoadFromStreamsBecomeAvailable) {
    QFile file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TBytesStream stream(file.readAll());
    EXPECT_TRUE(TCanvas::LoadFontFromStream(stream));
    TBytesStream garbage(QByteArray("not a font"));
    EXPECT_FALSE(TCanvas::LoadFontFromStream(garbage));
}
