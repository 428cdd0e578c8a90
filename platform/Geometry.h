#pragma once
// Geometry records and colours of the graphics layer: points, sizes, rectangles, vectors
// and 3x3 matrices in single precision (the canvas works in floats), and 32-bit ARGB colours
// with the platform's named colours.
#include "platform/TypeInfoSet.h"

#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <vector>

struct TPointF {
    float X = 0;
    float Y = 0;

    constexpr TPointF() = default;
    constexpr TPointF(float x, float y) : X(x), Y(y) {}
    explicit TPointF(const QPointF& p) : X(float(p.x())), Y(float(p.y())) {}
    QPointF ToQt() const { return {X, Y}; }

    constexpr TPointF operator+(TPointF p) const { return {X + p.X, Y + p.Y}; }
    constexpr TPointF operator-(TPointF p) const { return {X - p.X, Y - p.Y}; }
    constexpr bool operator==(const TPointF&) const = default;
};

struct TSizeF {
    float cx = 0;
    float cy = 0;
    constexpr bool operator==(const TSizeF&) const = default;
};

// Left, Top, Right, Bottom as the platform keeps them; nothing is normalised, so a
// rectangle may have Right < Left.
struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    constexpr TRectF() = default;
    constexpr TRectF(float left, float top, float right, float bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}
    explicit TRectF(const QRectF& r)
        : Left(float(r.left())), Top(float(r.top())), Right(float(r.right())), Bottom(float(r.bottom())) {}
    QRectF ToQt() const { return QRectF(QPointF(Left, Top), QPointF(Right, Bottom)); }

    constexpr float Width() const { return Right - Left; }
    constexpr float Height() const { return Bottom - Top; }
    constexpr TPointF TopLeft() const { return {Left, Top}; }
    constexpr TPointF BottomRight() const { return {Right, Bottom}; }
    constexpr TPointF CenterPoint() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr void Offset(float dx, float dy) {
        Left += dx;
        Right += dx;
        Top += dy;
        Bottom += dy;
    }
    constexpr void Inflate(float dx, float dy) {
        Left -= dx;
        Right += dx;
        Top -= dy;
        Bottom += dy;
    }
    constexpr bool Contains(TPointF p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    constexpr bool operator==(const TRectF&) const = default;
};

// A point in homogeneous coordinates (W = 1 for a point, 0 for a direction).
struct TVector {
    float X = 0;
    float Y = 0;
    float W = 0;
    constexpr bool operator==(const TVector&) const = default;
};

// 3x3 matrix, row by row; points are row vectors, so (x, y, 1) * M maps a point and the
// translation sits in m31, m32 (the convention QTransform shares).
struct TMatrix {
    float m11 = 1, m12 = 0, m13 = 0;
    float m21 = 0, m22 = 1, m23 = 0;
    float m31 = 0, m32 = 0, m33 = 1;

    static constexpr TMatrix Identity() { return {}; }
    static TMatrix CreateTranslation(float dx, float dy);
    static TMatrix CreateScaling(float sx, float sy);
    // Rotation by the angle in radians; positive turns clockwise on a y-down surface.
    static TMatrix CreateRotation(float radians);

    // This matrix applied first, then `other`.
    TMatrix operator*(const TMatrix& other) const;
    // The inverse, or the identity when the matrix is singular.
    TMatrix Inverse() const;
    TPointF Map(TPointF p) const;
    TVector Map(const TVector& v) const;

    QTransform ToQt() const;
    static TMatrix FromQt(const QTransform& t);
    constexpr bool operator==(const TMatrix&) const = default;
};

using TPolygon = std::vector<TPointF>;

// --- Colours -------------------------------------------------------------------------
// 32-bit ARGB (the QRgb layout); 0 is "none" for fills.
using TAlphaColor = uint32_t;
class TTypeInfo;
// The property type "TAlphaColor" (an unsigned 32-bit ordinal), for `.Type()` in class tables.
const TTypeInfo* AlphaColorTypeInfo();

constexpr uint8_t AlphaOf(TAlphaColor c) {
    return uint8_t(c >> 24);
}
constexpr uint8_t RedOf(TAlphaColor c) {
    return uint8_t(c >> 16);
}
constexpr uint8_t GreenOf(TAlphaColor c) {
    return uint8_t(c >> 8);
}
constexpr uint8_t BlueOf(TAlphaColor c) {
    return uint8_t(c);
}
constexpr TAlphaColor MakeAlphaColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return TAlphaColor(a) << 24 | TAlphaColor(r) << 16 | TAlphaColor(g) << 8 | b;
}

// The platform's named colours (the name after "cla" is the one scripts and texts use).
constexpr TAlphaColor claNull = 0x00000000;
constexpr TAlphaColor claAliceblue = 0xFFF0F8FF;
constexpr TAlphaColor claAntiquewhite = 0xFFFAEBD7;
constexpr TAlphaColor claAqua = 0xFF00FFFF;
constexpr TAlphaColor claAquamarine = 0xFF7FFFD4;
constexpr TAlphaColor claAzure = 0xFFF0FFFF;
constexpr TAlphaColor claBeige = 0xFFF5F5DC;
constexpr TAlphaColor claBisque = 0xFFFFE4C4;
constexpr TAlphaColor claBlack = 0xFF000000;
constexpr TAlphaColor claBlanchedalmond = 0xFFFFEBCD;
constexpr TAlphaColor claBlue = 0xFF0000FF;
constexpr TAlphaColor claBlueviolet = 0xFF8A2BE2;
constexpr TAlphaColor claBrown = 0xFFA52A2A;
constexpr TAlphaColor claBurlywood = 0xFFDEB887;
constexpr TAlphaColor claCadetblue = 0xFF5F9EA0;
constexpr TAlphaColor claChartreuse = 0xFF7FFF00;
constexpr TAlphaColor claChocolate = 0xFFD2691E;
constexpr TAlphaColor claCoral = 0xFFFF7F50;
constexpr TAlphaColor claCornflowerblue = 0xFF6495ED;
constexpr TAlphaColor claCornsilk = 0xFFFFF8DC;
constexpr TAlphaColor claCream = 0xFFFFFBF0;
constexpr TAlphaColor claCrimson = 0xFFDC143C;
constexpr TAlphaColor claCyan = 0xFF00FFFF;
constexpr TAlphaColor claDarkblue = 0xFF00008B;
constexpr TAlphaColor claDarkcyan = 0xFF008B8B;
constexpr TAlphaColor claDarkgoldenrod = 0xFFB8860B;
constexpr TAlphaColor claDarkgray = 0xFFA9A9A9;
constexpr TAlphaColor claDarkgreen = 0xFF006400;
constexpr TAlphaColor claDarkgrey = 0xFFA9A9A9;
constexpr TAlphaColor claDarkkhaki = 0xFFBDB76B;
constexpr TAlphaColor claDarkmagenta = 0xFF8B008B;
constexpr TAlphaColor claDarkolivegreen = 0xFF556B2F;
constexpr TAlphaColor claDarkorange = 0xFFFF8C00;
constexpr TAlphaColor claDarkorchid = 0xFF9932CC;
constexpr TAlphaColor claDarkred = 0xFF8B0000;
constexpr TAlphaColor claDarksalmon = 0xFFE9967A;
constexpr TAlphaColor claDarkseagreen = 0xFF8FBC8F;
constexpr TAlphaColor claDarkslateblue = 0xFF483D8B;
constexpr TAlphaColor claDarkslategray = 0xFF2F4F4F;
constexpr TAlphaColor claDarkslategrey = 0xFF2F4F4F;
constexpr TAlphaColor claDarkturquoise = 0xFF00CED1;
constexpr TAlphaColor claDarkviolet = 0xFF9400D3;
constexpr TAlphaColor claDeeppink = 0xFFFF1493;
constexpr TAlphaColor claDeepskyblue = 0xFF00BFFF;
constexpr TAlphaColor claDimgray = 0xFF696969;
constexpr TAlphaColor claDimgrey = 0xFF696969;
constexpr TAlphaColor claDodgerblue = 0xFF1E90FF;
constexpr TAlphaColor claFirebrick = 0xFFB22222;
constexpr TAlphaColor claFloralwhite = 0xFFFFFAF0;
constexpr TAlphaColor claForestgreen = 0xFF228B22;
constexpr TAlphaColor claFuchsia = 0xFFFF00FF;
constexpr TAlphaColor claGainsboro = 0xFFDCDCDC;
constexpr TAlphaColor claGhostwhite = 0xFFF8F8FF;
constexpr TAlphaColor claGold = 0xFFFFD700;
constexpr TAlphaColor claGoldenrod = 0xFFDAA520;
constexpr TAlphaColor claGray = 0xFF808080;
constexpr TAlphaColor claGreen = 0xFF008000;
constexpr TAlphaColor claGreenyellow = 0xFFADFF2F;
constexpr TAlphaColor claGrey = 0xFF808080;
constexpr TAlphaColor claHoneydew = 0xFFF0FFF0;
constexpr TAlphaColor claHotpink = 0xFFFF69B4;
constexpr TAlphaColor claIndianred = 0xFFCD5C5C;
constexpr TAlphaColor claIndigo = 0xFF4B0082;
constexpr TAlphaColor claIvory = 0xFFFFFFF0;
constexpr TAlphaColor claKhaki = 0xFFF0E68C;
constexpr TAlphaColor claLavender = 0xFFE6E6FA;
constexpr TAlphaColor claLavenderblush = 0xFFFFF0F5;
constexpr TAlphaColor claLawngreen = 0xFF7CFC00;
constexpr TAlphaColor claLegacyskyblue = 0xFFA6CAF0;
constexpr TAlphaColor claLemonchiffon = 0xFFFFFACD;
constexpr TAlphaColor claLightblue = 0xFFADD8E6;
constexpr TAlphaColor claLightcoral = 0xFFF08080;
constexpr TAlphaColor claLightcyan = 0xFFE0FFFF;
constexpr TAlphaColor claLightgoldenrodyellow = 0xFFFAFAD2;
constexpr TAlphaColor claLightgray = 0xFFD3D3D3;
constexpr TAlphaColor claLightgreen = 0xFF90EE90;
constexpr TAlphaColor claLightgrey = 0xFFD3D3D3;
constexpr TAlphaColor claLightpink = 0xFFFFB6C1;
constexpr TAlphaColor claLightsalmon = 0xFFFFA07A;
constexpr TAlphaColor claLightseagreen = 0xFF20B2AA;
constexpr TAlphaColor claLightskyblue = 0xFF87CEFA;
constexpr TAlphaColor claLightslategray = 0xFF778899;
constexpr TAlphaColor claLightslategrey = 0xFF778899;
constexpr TAlphaColor claLightsteelblue = 0xFFB0C4DE;
constexpr TAlphaColor claLightyellow = 0xFFFFFFE0;
constexpr TAlphaColor claLime = 0xFF00FF00;
constexpr TAlphaColor claLimegreen = 0xFF32CD32;
constexpr TAlphaColor claLinen = 0xFFFAF0E6;
constexpr TAlphaColor claMagenta = 0xFFFF00FF;
constexpr TAlphaColor claMaroon = 0xFF800000;
constexpr TAlphaColor claMedgray = 0xFFA0A0A4;
constexpr TAlphaColor claMediumaquamarine = 0xFF66CDAA;
constexpr TAlphaColor claMediumblue = 0xFF0000CD;
constexpr TAlphaColor claMediumorchid = 0xFFBA55D3;
constexpr TAlphaColor claMediumpurple = 0xFF9370DB;
constexpr TAlphaColor claMediumseagreen = 0xFF3CB371;
constexpr TAlphaColor claMediumslateblue = 0xFF7B68EE;
constexpr TAlphaColor claMediumspringgreen = 0xFF00FA9A;
constexpr TAlphaColor claMediumturquoise = 0xFF48D1CC;
constexpr TAlphaColor claMediumvioletred = 0xFFC71585;
constexpr TAlphaColor claMidnightblue = 0xFF191970;
constexpr TAlphaColor claMintcream = 0xFFF5FFFA;
constexpr TAlphaColor claMistyrose = 0xFFFFE4E1;
constexpr TAlphaColor claMoccasin = 0xFFFFE4B5;
constexpr TAlphaColor claMoneygreen = 0xFFC0DCC0;
constexpr TAlphaColor claNavajowhite = 0xFFFFDEAD;
constexpr TAlphaColor claNavy = 0xFF000080;
constexpr TAlphaColor claOldlace = 0xFFFDF5E6;
constexpr TAlphaColor claOlive = 0xFF808000;
constexpr TAlphaColor claOlivedrab = 0xFF6B8E23;
constexpr TAlphaColor claOrange = 0xFFFFA500;
constexpr TAlphaColor claOrangered = 0xFFFF4500;
constexpr TAlphaColor claOrchid = 0xFFDA70D6;
constexpr TAlphaColor claPalegoldenrod = 0xFFEEE8AA;
constexpr TAlphaColor claPalegreen = 0xFF98FB98;
constexpr TAlphaColor claPaleturquoise = 0xFFAFEEEE;
constexpr TAlphaColor claPalevioletred = 0xFFDB7093;
constexpr TAlphaColor claPapayawhip = 0xFFFFEFD5;
constexpr TAlphaColor claPeachpuff = 0xFFFFDAB9;
constexpr TAlphaColor claPeru = 0xFFCD853F;
constexpr TAlphaColor claPink = 0xFFFFC0CB;
constexpr TAlphaColor claPlum = 0xFFDDA0DD;
constexpr TAlphaColor claPowderblue = 0xFFB0E0E6;
constexpr TAlphaColor claPurple = 0xFF800080;
constexpr TAlphaColor claRed = 0xFFFF0000;
constexpr TAlphaColor claRosybrown = 0xFFBC8F8F;
constexpr TAlphaColor claRoyalblue = 0xFF4169E1;
constexpr TAlphaColor claSaddlebrown = 0xFF8B4513;
constexpr TAlphaColor claSalmon = 0xFFFA8072;
constexpr TAlphaColor claSandybrown = 0xFFF4A460;
constexpr TAlphaColor claSeagreen = 0xFF2E8B57;
constexpr TAlphaColor claSeashell = 0xFFFFF5EE;
constexpr TAlphaColor claSienna = 0xFFA0522D;
constexpr TAlphaColor claSilver = 0xFFC0C0C0;
constexpr TAlphaColor claSkyblue = 0xFF87CEEB;
constexpr TAlphaColor claSlateblue = 0xFF6A5ACD;
constexpr TAlphaColor claSlategray = 0xFF708090;
constexpr TAlphaColor claSlategrey = 0xFF708090;
constexpr TAlphaColor claSnow = 0xFFFFFAFA;
constexpr TAlphaColor claSpringgreen = 0xFF00FF7F;
constexpr TAlphaColor claSteelblue = 0xFF4682B4;
constexpr TAlphaColor claTan = 0xFFD2B48C;
constexpr TAlphaColor claTeal = 0xFF008080;
constexpr TAlphaColor claThistle = 0xFFD8BFD8;
constexpr TAlphaColor claTomato = 0xFFFF6347;
constexpr TAlphaColor claTurquoise = 0xFF40E0D0;
constexpr TAlphaColor claViolet = 0xFFEE82EE;
constexpr TAlphaColor claWheat = 0xFFF5DEB3;
constexpr TAlphaColor claWhite = 0xFFFFFFFF;
constexpr TAlphaColor claWhitesmoke = 0xFFF5F5F5;
constexpr TAlphaColor claYellow = 0xFFFFFF00;
constexpr TAlphaColor claYellowgreen = 0xFF9ACD32;

// Calls `proc` with every colour name (without "cla"), in alphabetical order, "Null" first.
void GetAlphaColorValues(const std::function<void(const QString& name)>& proc);
// The colour of a name with or without "cla" (case ignored); false when it is no colour name.
bool IdentToAlphaColor(const QString& ident, TAlphaColor& color);
// "cla" and the name of a named colour; false for other values.
bool AlphaColorToIdent(TAlphaColor color, QString& ident);
// A colour name (with or without "cla"), or a number: decimal, or hexadecimal after "#",
// "$" or "x". Raises EConvertError for anything else.
TAlphaColor StringToAlphaColor(const QString& text);
// The name without "cla" for a named colour, otherwise "#AARRGGBB".
QString AlphaColorToString(TAlphaColor color);
