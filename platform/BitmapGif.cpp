// GIF writing through giflib: one image, a global palette, transparency through a graphics
// control extension when the picture has (mostly) transparent pixels.
#include "platform/Bitmap.h"

#include <QHash>
#include <gif_lib.h>
#include <vector>

namespace {

constexpr int MaxGifSide = 65535;
constexpr int MaxColors = 256;

[[noreturn]] void Fail(const QString& reason) {
    throw EBitmapSavingFailed(QStringLiteral("Cannot write GIF: %1").arg(reason));
}

bool IsTransparent(QRgb pixel) {
    return qAlpha(pixel) < 128;
}

// Palette and pixel indexes of the picture.
struct IndexedPicture {
    std::vector<GifColorType> Palette;
    std::vector<GifByteType> Pixels;
    int TransparentIndex = NO_TRANSPARENT_COLOR;
};

// Exact palette of the opaque colours; false when there are more than `capacity`.
bool IndexExactly(const QImage& image, int capacity, IndexedPicture& result) {
    QHash<QRgb, GifByteType> indexes;
    result.Pixels.resize(size_t(image.width()) * size_t(image.height()));
    size_t at = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++at) {
            if (IsTransparent(line[x])) continue; // filled in once the palette is known
            const QRgb color = line[x] & 0xFFFFFFu;
            auto found = indexes.constFind(color);
            if (found == indexes.constEnd()) {
                if (indexes.size() == capacity) return false;
                found = indexes.insert(color, GifByteType(result.Palette.size()));
                result.Palette.push_back(
                    {GifByteType(qRed(color)), GifByteType(qGreen(color)), GifByteType(qBlue(color))});
            }
            result.Pixels[at] = *found;
        }
    }
    return true;
}

// Median-cut reduction of all pixels to at most `capacity` colours.
void IndexQuantized(const QImage& image, int capacity, IndexedPicture& result) {
    const size_t count = size_t(image.width()) * size_t(image.height());
    std::vector<GifByteType> red(count), green(count), blue(count);
    size_t at = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++at) {
            red[at] = GifByteType(qRed(line[x]));
            green[at] = GifByteType(qGreen(line[x]));
            blue[at] = GifByteType(qBlue(line[x]));
        }
    }
    int colors = capacity;
    std::vector<GifColorType> palette(static_cast<size_t>(MaxColors));
    result.Pixels.resize(count);
    if (GifQuantizeBuffer(unsigned(image.width()), unsigned(image.height()), &colors, red.data(),
                          green.data(), blue.data(), result.Pixels.data(), palette.data()) != GIF_OK)
        Fail(QStringLiteral("the colours cannot be reduced"));
    palette.resize(size_t(colors));
    result.Palette = std::move(palette);
}

IndexedPicture Indexed(const QImage& image) {
    bool transparent = false;
    for (int y = 0; y < image.height() && !transparent; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width() && !transparent; ++x)
            transparent = IsTransparent(line[x]);
    }
    const int capacity = transparent ? MaxColors - 1 : MaxColors;
    IndexedPicture result;
    if (!IndexExactly(image, capacity, result)) {
        result = IndexedPicture();
        IndexQuantized(image, capacity, result);
    }
    if (transparent) {
        result.TransparentIndex = int(result.Palette.size());
        result.Palette.push_back({0, 0, 0});
        size_t at = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x, ++at)
                if (IsTransparent(line[x])) result.Pixels[at] = GifByteType(result.TransparentIndex);
        }
    }
    return result;
}

int WriteToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Owns the giflib objects of one write.
struct GifWriter {
    GifFileType* File = nullptr;
    ColorMapObject* Map = nullptr;
    ~GifWriter() {
        if (Map) GifFreeMapObject(Map);
        if (File) EGifCloseFile(File, nullptr);
    }
    void Check(int status) const {
        if (status != GIF_OK)
            Fail(QString::fromUtf8(GifErrorString(File ? File->Error : D_GIF_ERR_NOT_ENOUGH_MEM)));
    }
};

} // namespace

QByteArray EncodeGif(const QImage& image) {
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        Fail(QStringLiteral("the picture is empty"));
    if (image.width() > MaxGifSide || image.height() > MaxGifSide)
        Fail(QStringLiteral("%1 x %2 pixels exceed the format's limit")
                 .arg(image.width())
                 .arg(image.height()));
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    IndexedPicture picture = Indexed(plain);

    // The palette size must be a power of two.
    int bits = 1;
    while ((1 << bits) < int(picture.Palette.size()))
        ++bits;
    picture.Palette.resize(size_t(1) << bits, GifColorType{0, 0, 0});

    QByteArray output;
    GifWriter writer;
    int error = 0;
    writer.File = EGifOpen(&output, WriteToBuffer, &error);
    if (!writer.File) Fail(QString::fromUtf8(GifErrorString(error)));
    writer.Map = GifMakeMapObject(1 << bits, picture.Palette.data());
    if (!writer.Map) Fail(QStringLiteral("out of memory"));
    EGifSetGifVersion(writer.File, picture.TransparentIndex != NO_TRANSPARENT_COLOR);
    writer.Check(EGifPutScreenDesc(writer.File, plain.width(), plain.height(), 8, 0, writer.Map));
    if (picture.TransparentIndex != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, picture.TransparentIndex};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        writer.Check(EGifPutExtension(writer.File, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
    }
    writer.Check(EGifPutImageDesc(writer.File, 0, 0, plain.width(), plain.height(), false, nullptr));
    for (int y = 0; y < plain.height(); ++y)
        writer.Check(EGifPutLine(writer.File, picture.Pixels.data() + size_t(y) * size_t(plain.width()),
                                 plain.width()));
    const int status = EGifCloseFile(writer.File, &error);
    writer.File = nullptr;
    if (status != GIF_OK) Fail(QString::fromUtf8(GifErrorString(error)));
    return output;
}
