/*
 * Implements the matrix arithmetic and the colour-name conversions declared in the geometry
 * header. Matrices are 3x3, row-major, with points as row vectors. QTransform uses the same
 * element order, so ToQt and FromQt copy element by element and Inverse borrows QTransform's
 * inversion. Colour names live in one static table in an anonymous namespace: IdentToAlphaColor
 * and AlphaColorToIdent scan it, and StringToAlphaColor and AlphaColorToString try those scans
 * before numeric parsing and hex formatting, so a named value comes out as its name.
 */
#include "platform/Geometry.h"

#include "platform/Exceptions.h"
#include "platform/TypeInfo.h"

#include <cmath>
#include <string_view>

// A default TMatrix is the identity, so only the translation row changes; (x, y) maps to (x + dx,
// y + dy).
TMatrix TMatrix::CreateTranslation(float dx, float dy) {
    TMatrix m;
    m.m31 = dx;
    m.m32 = dy;
    return m;
}

// Scales about the origin: with sx = 2 and sy = 0.5, the point (3, 4) maps to (6, 2).
TMatrix TMatrix::CreateScaling(float sx, float sy) {
    TMatrix m;
    m.m11 = sx;
    m.m22 = sy;
    return m;
}

// With row vectors, (1, 0) maps to (cos, sin). At pi/2 it goes to about (0, 1), downward on a
// y-down surface, hence clockwise.
TMatrix TMatrix::CreateRotation(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    TMatrix m;
    m.m11 = c;
    m.m12 = s;
    m.m21 = -s;
    m.m22 = c;
    return m;
}

// Plain row-by-column product of this and o. Because points multiply from the left, this matrix
// acts first. Example: CreateTranslation(10, 0) * CreateScaling(2, 2) has m11 = 2 and m31 = 20, so
// (1, 0) goes to (11, 0) and then to (22, 0).
TMatrix TMatrix::operator*(const TMatrix& o) const {
    TMatrix r;
    r.m11 = m11 * o.m11 + m12 * o.m21 + m13 * o.m31;
    r.m12 = m11 * o.m12 + m12 * o.m22 + m13 * o.m32;
    r.m13 = m11 * o.m13 + m12 * o.m23 + m13 * o.m33;
    r.m21 = m21 * o.m11 + m22 * o.m21 + m23 * o.m31;
    r.m22 = m21 * o.m12 + m22 * o.m22 + m23 * o.m32;
    r.m23 = m21 * o.m13 + m22 * o.m23 + m23 * o.m33;
    r.m31 = m31 * o.m11 + m32 * o.m21 + m33 * o.m31;
    r.m32 = m31 * o.m12 + m32 * o.m22 + m33 * o.m32;
    r.m33 = m31 * o.m13 + m32 * o.m23 + m33 * o.m33;
    return r;
}

// QTransform inverts in double precision and reports a zero determinant through the flag. FromQt
// narrows the result back to float, so the product of a matrix and its inverse need not be an
// exact identity.
TMatrix TMatrix::Inverse() const {
    bool invertible = false;
    const QTransform inverse = ToQt().inverted(&invertible);
    return invertible ? FromQt(inverse) : TMatrix();
}

// Lifts the point to W = 1 so the translation row counts. X and Y are returned as computed,
// without division by the third component, which is 1 whenever the third column is (0, 0, 1).
TPointF TMatrix::Map(TPointF p) const {
    const TVector v = Map(TVector{p.X, p.Y, 1});
    return {v.X, v.Y};
}

// Row vector times matrix: each component is the dot product of (X, Y, W) with one column. W = 0
// leaves out the translation, so directions are only rotated and scaled.
TVector TMatrix::Map(const TVector& v) const {
    return {v.X * m11 + v.Y * m21 + v.W * m31, v.X * m12 + v.Y * m22 + v.W * m32,
            v.X * m13 + v.Y * m23 + v.W * m33};
}

// QTransform's constructor takes the nine elements in the same row-major order, with the
// translation in m31 and m32, so no transposition is needed.
QTransform TMatrix::ToQt() const {
    return QTransform(m11, m12, m13, m21, m22, m23, m31, m32, m33);
}

// Each double is narrowed to float, so precision beyond float is lost on the way in.
TMatrix TMatrix::FromQt(const QTransform& t) {
    TMatrix m;
    m.m11 = float(t.m11());
    m.m12 = float(t.m12());
    m.m13 = float(t.m13());
    m.m21 = float(t.m21());
    m.m22 = float(t.m22());
    m.m23 = float(t.m23());
    m.m31 = float(t.m31());
    m.m32 = float(t.m32());
    m.m33 = float(t.m33());
    return m;
}

namespace {

// One table row: the name without the cla prefix, as a view of a UTF-16 literal with static
// storage, and its ARGB value.
struct NamedColor {
    std::u16string_view Name;
    TAlphaColor Value;
};

// Alphabetical after "Null"; where two names share a value the first one names it.
constexpr NamedColor NamedColors[] = {
    {u"Null", claNull},
    {u"Aliceblue", claAliceblue},
    {u"Antiquewhite", claAntiquewhite},
    {u"Aqua", claAqua},
    {u"Aquamarine", claAquamarine},
    {u"Azure", claAzure},
    {u"Beige", claBeige},
    {u"Bisque", claBisque},
    {u"Black", claBlack},
    {u"Blanchedalmond", claBlanchedalmond},
    {u"Blue", claBlue},
    {u"Blueviolet", claBlueviolet},
    {u"Brown", claBrown},
    {u"Burlywood", claBurlywood},
    {u"Cadetblue", claCadetblue},
    {u"Chartreuse", claChartreuse},
    {u"Chocolate", claChocolate},
    {u"Coral", claCoral},
    {u"Cornflowerblue", claCornflowerblue},
    {u"Cornsilk", claCornsilk},
    {u"Cream", claCream},
    {u"Crimson", claCrimson},
    {u"Cyan", claCyan},
    {u"Darkblue", claDarkblue},
    {u"Darkcyan", claDarkcyan},
    {u"Darkgoldenrod", claDarkgoldenrod},
    {u"Darkgray", claDarkgray},
    {u"Darkgreen", claDarkgreen},
    {u"Darkgrey", claDarkgrey},
    {u"Darkkhaki", claDarkkhaki},
    {u"Darkmagenta", claDarkmagenta},
    {u"Darkolivegreen", claDarkolivegreen},
    {u"Darkorange", claDarkorange},
    {u"Darkorchid", claDarkorchid},
    {u"Darkred", claDarkred},
    {u"Darksalmon", claDarksalmon},
    {u"Darkseagreen", claDarkseagreen},
    {u"Darkslateblue", claDarkslateblue},
    {u"Darkslategray", claDarkslategray},
    {u"Darkslategrey", claDarkslategrey},
    {u"Darkturquoise", claDarkturquoise},
    {u"Darkviolet", claDarkviolet},
    {u"Deeppink", claDeeppink},
    {u"Deepskyblue", claDeepskyblue},
    {u"Dimgray", claDimgray},
    {u"Dimgrey", claDimgrey},
    {u"Dodgerblue", claDodgerblue},
    {u"Firebrick", claFirebrick},
    {u"Floralwhite", claFloralwhite},
    {u"Forestgreen", claForestgreen},
    {u"Fuchsia", claFuchsia},
    {u"Gainsboro", claGainsboro},
    {u"Ghostwhite", claGhostwhite},
    {u"Gold", claGold},
    {u"Goldenrod", claGoldenrod},
    {u"Gray", claGray},
    {u"Green", claGreen},
    {u"Greenyellow", claGreenyellow},
    {u"Grey", claGrey},
    {u"Honeydew", claHoneydew},
    {u"Hotpink", claHotpink},
    {u"Indianred", claIndianred},
    {u"Indigo", claIndigo},
    {u"Ivory", claIvory},
    {u"Khaki", claKhaki},
    {u"Lavender", claLavender},
    {u"Lavenderblush", claLavenderblush},
    {u"Lawngreen", claLawngreen},
    {u"Legacyskyblue", claLegacyskyblue},
    {u"Lemonchiffon", claLemonchiffon},
    {u"Lightblue", claLightblue},
    {u"Lightcoral", claLightcoral},
    {u"Lightcyan", claLightcyan},
    {u"Lightgoldenrodyellow", claLightgoldenrodyellow},
    {u"Lightgray", claLightgray},
    {u"Lightgreen", claLightgreen},
    {u"Lightgrey", claLightgrey},
    {u"Lightpink", claLightpink},
    {u"Lightsalmon", claLightsalmon},
    {u"Lightseagreen", claLightseagreen},
    {u"Lightskyblue", claLightskyblue},
    {u"Lightslategray", claLightslategray},
    {u"Lightslategrey", claLightslategrey},
    {u"Lightsteelblue", claLightsteelblue},
    {u"Lightyellow", claLightyellow},
    {u"Lime", claLime},
    {u"Limegreen", claLimegreen},
    {u"Linen", claLinen},
    {u"Magenta", claMagenta},
    {u"Maroon", claMaroon},
    {u"Medgray", claMedgray},
    {u"Mediumaquamarine", claMediumaquamarine},
    {u"Mediumblue", claMediumblue},
    {u"Mediumorchid", claMediumorchid},
    {u"Mediumpurple", claMediumpurple},
    {u"Mediumseagreen", claMediumseagreen},
    {u"Mediumslateblue", claMediumslateblue},
    {u"Mediumspringgreen", claMediumspringgreen},
    {u"Mediumturquoise", claMediumturquoise},
    {u"Mediumvioletred", claMediumvioletred},
    {u"Midnightblue", claMidnightblue},
    {u"Mintcream", claMintcream},
    {u"Mistyrose", claMistyrose},
    {u"Moccasin", claMoccasin},
    {u"Moneygreen", claMoneygreen},
    {u"Navajowhite", claNavajowhite},
    {u"Navy", claNavy},
    {u"Oldlace", claOldlace},
    {u"Olive", claOlive},
    {u"Olivedrab", claOlivedrab},
    {u"Orange", claOrange},
    {u"Orangered", claOrangered},
    {u"Orchid", claOrchid},
    {u"Palegoldenrod", claPalegoldenrod},
    {u"Palegreen", claPalegreen},
    {u"Paleturquoise", claPaleturquoise},
    {u"Palevioletred", claPalevioletred},
    {u"Papayawhip", claPapayawhip},
    {u"Peachpuff", claPeachpuff},
    {u"Peru", claPeru},
    {u"Pink", claPink},
    {u"Plum", claPlum},
    {u"Powderblue", claPowderblue},
    {u"Purple", claPurple},
    {u"Red", claRed},
    {u"Rosybrown", claRosybrown},
    {u"Royalblue", claRoyalblue},
    {u"Saddlebrown", claSaddlebrown},
    {u"Salmon", claSalmon},
    {u"Sandybrown", claSandybrown},
    {u"Seagreen", claSeagreen},
    {u"Seashell", claSeashell},
    {u"Sienna", claSienna},
    {u"Silver", claSilver},
    {u"Skyblue", claSkyblue},
    {u"Slateblue", claSlateblue},
    {u"Slategray", claSlategray},
    {u"Slategrey", claSlategrey},
    {u"Snow", claSnow},
    {u"Springgreen", claSpringgreen},
    {u"Steelblue", claSteelblue},
    {u"Tan", claTan},
    {u"Teal", claTeal},
    {u"Thistle", claThistle},
    {u"Tomato", claTomato},
    {u"Turquoise", claTurquoise},
    {u"Violet", claViolet},
    {u"Wheat", claWheat},
    {u"White", claWhite},
    {u"Whitesmoke", claWhitesmoke},
    {u"Yellow", claYellow},
    {u"Yellowgreen", claYellowgreen},
};

// Drops a leading cla in any case, so "claRed", "CLARED" and "Red" all reach the table as Red. The
// view points into ident, which must outlive it.
QStringView WithoutPrefix(const QString& ident) {
    QStringView view(ident);
    if (view.startsWith(u"cla", Qt::CaseInsensitive)) view = view.mid(3);
    return view;
}

// Parses a whole text as a number in the given base; false on anything else or overflow.
bool ParseNumber(QStringView digits, int base, qint64& value) {
    // An empty text is rejected here, so a lone "#" or "$" makes StringToAlphaColor raise rather
    // than yield zero.
    if (digits.isEmpty()) return false;
    bool ok = false;
    value = digits.toLongLong(&ok, base);
    return ok;
}

} // namespace

// Built once, on the first call, as a function-local static; the returned pointer stays valid for
// the rest of the program.
const TTypeInfo* AlphaColorTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Ordinal(QStringLiteral("TAlphaColor"), tkInteger, otULong);
    return &info;
}

// fromRawData wraps the table's static storage without copying. This relies on char16_t and QChar
// both being 16-bit UTF-16 units, and on the table living for the whole run.
void GetAlphaColorValues(const std::function<void(const QString& name)>& proc) {
    for (const NamedColor& color : NamedColors)
        proc(QString::fromRawData(reinterpret_cast<const QChar*>(color.Name.data()),
                                  qsizetype(color.Name.size())));
}

// Linear, case-insensitive scan; the first match wins. "Null" is a name too, so it succeeds with
// 0.
bool IdentToAlphaColor(const QString& ident, TAlphaColor& color) {
    const QStringView name = WithoutPrefix(ident);
    for (const NamedColor& entry : NamedColors) {
        if (name.compare(QStringView(entry.Name.data(), qsizetype(entry.Name.size())), Qt::CaseInsensitive) ==
            0) {
            color = entry.Value;
            return true;
        }
    }
    return false;
}

// The first entry with the value wins, so shared values resolve to the earlier name: claGrey gives
// "claGray" and claCyan gives "claAqua".
bool AlphaColorToIdent(TAlphaColor color, QString& ident) {
    for (const NamedColor& entry : NamedColors) {
        if (entry.Value == color) {
            ident = QStringLiteral("cla") +
                    QStringView(entry.Name.data(), qsizetype(entry.Name.size())).toString();
            return true;
        }
    }
    return false;
}

// Names are tried on the untrimmed text, so surrounding spaces are accepted only around numbers.
TAlphaColor StringToAlphaColor(const QString& text) {
    TAlphaColor color = 0;
    if (IdentToAlphaColor(text, color)) return color;
    const QStringView trimmed = QStringView(text).trimmed();
    qint64 value = 0;
    bool ok = false;
    // Hex accepts 0 to FFFFFFFF. Decimal also accepts negatives down to INT32_MIN, which the final
    // cast wraps: "-1" becomes 0xFFFFFFFF, the same as "#FFFFFFFF".
    if (trimmed.startsWith(u'#') || trimmed.startsWith(u'$') || trimmed.startsWith(u'x') ||
        trimmed.startsWith(u'X'))
        ok = ParseNumber(trimmed.mid(1), 16, value) && value >= 0 && value <= 0xFFFFFFFFLL;
    else
        ok = ParseNumber(trimmed, 10, value) && value >= INT32_MIN && value <= 0xFFFFFFFFLL;
    // Unparsable or out-of-range text ends here, with the original, untrimmed text in the message.
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return TAlphaColor(value);
}

QString AlphaColorToString(TAlphaColor color) {
    QString ident;
    if (AlphaColorToIdent(color, ident)) return ident.mid(3);
    // A colour without a name becomes "#" and eight zero-padded upper-case hex digits: 0x80FF0000
    // gives "#80FF0000". A named one loses its cla prefix, so claWhite gives "White".
    return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}
