/*
 * Tests the value helpers the canvas uses: parsing colours from names and numbers and printing
 * them back, matrix composition order and inversion, and path data with its corner and arc shapes.
 */
#include "platform/Exceptions.h"
#include "platform/Geometry.h"
#include "platform/Path.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

TEST(AlphaColor, TextConversionsAcceptNamesAndNumbers) {
    const struct {
        const char* Text;
        TAlphaColor Expected;
    } cases[] = {
        {"Red", claRed},           {"claRed", claRed},        {"cornflowerblue", claCornflowerblue},
        {"#FF00FF00", 0xFF00FF00}, {"$ff0000ff", 0xFF0000FF}, {"x80FFFFFF", 0x80FFFFFF},
        {"-16777216", claBlack},   {"4294901760", claRed},    {"Null", 0},
    };
    // Accepted forms include names with or without the cla prefix in any case, hex after #, $ or
    // x, and decimal values; -16777216 is 0xFF000000 as 32 bits and 4294901760 is 0xFFFF0000.
    for (const auto& c : cases)
        EXPECT_EQ(StringToAlphaColor(c.Text), c.Expected) << c.Text;
    // Rejected: empty, a bare prefix, nine hex digits (more than 32 bits), unknown names, trailing
    // letters and a negative hex value.
    for (const char* bad : {"", "#", "#1FFFFFFFF", "redd", "12abc", "x-1"})
        EXPECT_THROW(StringToAlphaColor(bad), EConvertError) << bad;
}

TEST(AlphaColor, NamesRoundTripAndOthersPrintAsHex) {
    int count = 0;
    GetAlphaColorValues([&](const QString& name) {
        ++count;
        // Starting at 1 shows whether a successful lookup really wrote a value.
        TAlphaColor color = 1;
        ASSERT_TRUE(IdentToAlphaColor(QStringLiteral("cla") + name, color)) << name.toStdString();
        QString ident;
        ASSERT_TRUE(AlphaColorToIdent(color, ident));
        TAlphaColor again = 1;
        ASSERT_TRUE(IdentToAlphaColor(ident, again));
        EXPECT_EQ(again, color) << name.toStdString();
    });
    EXPECT_GT(count, 140);
    EXPECT_EQ(AlphaColorToString(claRed), "Red");
    // When two names share a value, the one listed first is printed.
    EXPECT_EQ(AlphaColorToString(claCyan), "Aqua"); // the first name of a shared value
    EXPECT_EQ(AlphaColorToString(0x12ABCDEF), "#12ABCDEF");
}

TEST(Matrix, ComposesInApplicationOrderAndInverts) {
    const TMatrix rotate = TMatrix::CreateRotation(float(std::numbers::pi / 2));
    const TMatrix move = TMatrix::CreateTranslation(10, 0);
    // Rotating (1, 0) a quarter turn gives (0, 1); moving it by 10 gives (10, 1).
    const TPointF p = (rotate * move).Map(TPointF(1, 0)); // rotate first: (0, 1), then move
    EXPECT_NEAR(p.X, 10, 1e-5);
    EXPECT_NEAR(p.Y, 1, 1e-5);
    const TPointF back = (rotate * move).Inverse().Map(p);
    EXPECT_NEAR(back.X, 1, 1e-5);
    EXPECT_NEAR(back.Y, 0, 1e-5);
    // A scaling by zero cannot be inverted, and its inverse is expected to be the identity.
    EXPECT_EQ(TMatrix::CreateScaling(0, 0).Inverse(), TMatrix::Identity());
    // Qt shares the row-vector convention.
    EXPECT_EQ(TMatrix::FromQt(move.ToQt()), move);
}

TEST(PathData, KeepsCurvesAsThreePointsAndBuildsCornerShapes) {
    TPathData path;
    path.MoveTo({0, 0});
    path.CurveTo({10, 0}, {10, 10}, {0, 10});
    path.ClosePath();
    // One point for MoveTo, three for the curve's two controls and end, and one for ClosePath make
    // 5.
    EXPECT_EQ(path.Count(), 5);
    EXPECT_EQ(path.Points(3).Kind, ppCurveTo);
    EXPECT_TRUE(path.ToQt().contains(QPointF(4, 5)));

    // Only the top-left corner is cut.
    const QPainterPath cut = RoundRectPath(TRectF(0, 0, 40, 40), 10, 10, {crTopLeft}, ctBevel);
    EXPECT_FALSE(cut.contains(QPointF(1, 1)));
    EXPECT_TRUE(cut.contains(QPointF(39, 1)));
    // With ctInnerRound the corners curve inwards, so (2, 2) falls outside and (9, 9) inside.
    const QPainterPath inner = RoundRectPath(TRectF(0, 0, 40, 40), 10, 10, AllCorners, ctInnerRound);
    EXPECT_FALSE(inner.contains(QPointF(2, 2)));
    EXPECT_TRUE(inner.contains(QPointF(9, 9)));
    // An arc of a quarter turn clockwise from 3 o'clock ends at 6 o'clock (y down).
    TPathData arc;
    arc.AddArc({0, 0}, {10, 10}, 0, 90);
    EXPECT_NEAR(arc.LastPoint().X, 0, 1e-3);
    EXPECT_NEAR(arc.LastPoint().Y, 10, 1e-3);
}
