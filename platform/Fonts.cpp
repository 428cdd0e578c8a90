#include "platform/Fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace {

struct FamilyMapping {
    const char16_t* Name;
    const char16_t* Installed;
};

constexpr FamilyMapping FamilyMappings[] = {
    {u"Arial", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
    {u"Tahoma", u"DejaVu Sans"},
};

// Bounds that keep Qt's font engine sane whatever a template or script asks for.
constexpr double MinPixelSize = 0.1;
constexpr double MaxPixelSize = 16384;

// 96 dpi expressed in the unit QImage stores.
constexpr int ScreenDotsPerMeter = 3780;

} // namespace

void InitFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const FamilyMapping& mapping : FamilyMappings)
            QFont::insertSubstitution(QString::fromUtf16(mapping.Name),
                                      QString::fromUtf16(mapping.Installed));
    });
}

QString MapFontFamily(const QString& family) {
    for (const FamilyMapping& mapping : FamilyMappings)
        if (family.compare(QStringView(mapping.Name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(mapping.Installed);
    return family;
}

QStringList MappedFontFamilies() {
    QStringList names;
    for (const FamilyMapping& mapping : FamilyMappings)
        names.append(QString::fromUtf16(mapping.Name));
    return names;
}

namespace {

QFont NewFace(const QString& family, int pixelSize, TFontStyles style) {
    QFont font(MapFontFamily(family));
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(style.Contains(fsBold));
    font.setItalic(style.Contains(fsItalic));
    font.setUnderline(style.Contains(fsUnderline));
    font.setStrikeOut(style.Contains(fsStrikeOut));
    return font;
}

// The faces made last on this thread. Handing out the same face again, not a new one that
// equals it, lets Qt keep the font engine it found for it: texts in a report use few fonts
// over and over.
QFont FaceOf(const QString& family, int pixelSize, TFontStyles style) {
    struct Made {
        QString Family;
        int PixelSize = 0;
        int Style = -1;
        QFont Face;
    };
    static thread_local std::array<Made, 8> made;
    static thread_local size_t next = 0;
    const int bits = int(style.Bits());
    for (const Made& m : made)
        if (m.PixelSize == pixelSize && m.Style == bits && m.Family == family) return m.Face;
    Made& slot = made[next];
    next = (next + 1) % made.size();
    slot = Made{family, pixelSize, bits, NewFace(family, pixelSize, style)};
    return slot.Face;
}

double ClampedPixels(double pixelSize) {
    return std::isfinite(pixelSize) ? std::clamp(pixelSize, MinPixelSize, MaxPixelSize) : MinPixelSize;
}

} // namespace

QFont MakeQFont(const QString& family, double pixelSize, TFontStyles style) {
    return FaceOf(family, std::max(1, int(std::lround(ClampedPixels(pixelSize)))), style);
}

TScaledFont MakeScaledFont(const QString& family, double pixelSize, TFontStyles style) {
    // Small enough that a line of text stays far inside Qt's fixed-point range, large
    // enough that advances keep many fractional digits once scaled down.
    constexpr int LayoutPixelSize = 256;
    const double pixels = ClampedPixels(pixelSize);
    const int loaded = std::max(LayoutPixelSize, int(std::lround(pixels)));
    return {FaceOf(family, loaded, style), pixels / loaded};
}

QImage MakeScreenImage(int width, int height) {
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(ScreenDotsPerMeter);
    image.setDotsPerMeterY(ScreenDotsPerMeter);
    return image;
}

const QImage& MeasuringImage() {
    static const QImage image = [] {
        QImage result = MakeScreenImage(1, 1);
        result.fill(Qt::transparent);
        return result;
    }();
    return image;
}
