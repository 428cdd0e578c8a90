// The report font.
#include "foundation/qorFMX.h"

#include "foundation/qorXMLSerializer.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

namespace {

// Tests the report font: its defaults, the link between its point size and negative pixel height
// at 96 pixels per inch, change notifications, XML round-trips, and copying it onto a canvas or a
// platform font, plus GetLongHint. The default size 10 gives −13.33, kept as Height −13. Setting
// Height −16 gives size 16 × 72 / 96 = 12. Setters that leave the value unchanged raise no
// OnChange, while every Assign raises one.
TEST(qorFontTest, DefaultsHeightAndNotifications) {
    TqorFont font;
    EXPECT_EQ(font.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(font.Size(), 10.0f);
    EXPECT_EQ(font.Color(), 0xFF000000u);
    EXPECT_EQ(font.Height(), -13);
    int changes = 0;
    font.OnChange = TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    });
    font.SetName(QStringLiteral("Arial"));
    font.SetColor(0xFF000000);
    EXPECT_EQ(changes, 0);
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12.0f);
    EXPECT_EQ(changes, 1);
    TqorFont other;
    font.Assign(&other);
    font.Assign(&other);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(font.Size(), 10.0f);
}

TEST(qorFontTest, FractionalSizeSurvivesItsStoredHeight) {
    qorFMXInitialize();
    TqorFont font;
    font.SetSize(10.5f);
    TqorXMLSerializer s;
    const QString text = s.ObjToXML(&font);
    // 10.5 points becomes Height −14, yet Size is stored too, so reading back keeps 10.5 instead
    // of 14 × 72 / 96.
    EXPECT_EQ(text, QStringLiteral(R"( Name="Arial" Size="10.5" PixelsPerInch="96" Height="-14")"));
    TqorFont read;
    s.XMLToObj(text, &read);
    EXPECT_EQ(read.Size(), 10.5f);
    // A Height alone is turned back into a size: 20 × 72 / 96 = 15.
    s.XMLToObj(QStringLiteral(R"(Height="-20")"), &read);
    EXPECT_EQ(read.Size(), 15.0f);
}

TEST(qorFontTest, CanvasAndPlatformFont) {
    TqorFont font;
    font.SetSize(12);
    font.SetStyle({fsBold});
    font.SetColor(0xFF112233);
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&image);
    font.AssignToCanvas(&canvas);
    // The canvas gets the size in pixels, 12 × 96 / 72 = 16, while the platform font keeps 12
    // points.
    EXPECT_EQ(canvas.Font()->Size(), 16.0f);
    EXPECT_EQ(canvas.Fill()->Color(), 0xFF112233u);
    EXPECT_EQ(font.GetHeight(&canvas), 16.0f);
    TFont platform;
    font.AssignToFont(&platform);
    EXPECT_EQ(platform.Size(), 12.0f);
    EXPECT_EQ(platform.Family(), QStringLiteral("Arial"));
    // GetLongHint returns the text after "|", or the whole text when there is none.
    EXPECT_EQ(GetLongHint(QStringLiteral("Short|Long hint")), QStringLiteral("Long hint"));
    EXPECT_EQ(GetLongHint(QStringLiteral("Whole")), QStringLiteral("Whole"));
}

} // namespace
