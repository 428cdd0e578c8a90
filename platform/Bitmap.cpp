/*
 * Holds a picture as a QImage together with a canvas that is made on first use and draws straight
 * onto that QImage. Methods that read or replace the pixels first call FlushCanvas, so pending
 * canvas drawing lands in FImage before the pixels are used, and changes to the whole picture end
 * in BitmapChanged, which fires OnChange. Loading runs from a file, a TStream or a byte array into
 * a QIODevice and then through ReadImage, which checks the size against a process-wide byte limit
 * before decoding. Saving goes through SaveToData, which sends GIF to giflib and every other
 * format to QImageWriter.
 */
#include "platform/Bitmap.h"

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <atomic>

namespace {

// 256 MB of pixels: 8192 x 8192 at 32 bits.
std::atomic<qint64> allocationLimit{qint64(256) * 1024 * 1024};

// Converts only when the format differs, so an image that is already premultiplied is shared
// rather than converted, and every result gets the measuring image's dots per metre.
QImage Normalized(const QImage& image) {
    QImage result = image.format() == QImage::Format_ARGB32_Premultiplied
                        ? image
                        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A null image keeps no resolution: take it from the 1x1 measuring image.
    const QImage& screen = MeasuringImage();
    result.setDotsPerMeterX(screen.dotsPerMeterX());
    result.setDotsPerMeterY(screen.dotsPerMeterY());
    return result;
}

// Maps the lower-cased extension to a Qt format name, so "Photo.JPG" gives "JPEG"; an unknown or
// missing extension throws before any file is opened.
QByteArray FormatOfFile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"bmp") return "BMP";
    if (suffix == u"tif" || suffix == u"tiff") return "TIFF";
    if (suffix == u"jpg" || suffix == u"jpeg" || suffix == u"jpe") return "JPEG";
    if (suffix == u"gif") return "GIF";
    if (suffix == u"png") return "PNG";
    throw EBitmapSavingFailed(QStringLiteral("Cannot save \"%1\": unknown picture format").arg(fileName));
}

// Runs `change` on the picture as unpremultiplied ARGB, pixel by pixel.
template <typename Change>
QImage ChangedPixels(const QImage& image, Change change) {
    // The change sees straight ARGB values, and Normalized turns the result back into
    // premultiplied pixels.
    QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(plain.scanLine(y));
        for (int x = 0; x < plain.width(); ++x)
            line[x] = change(line[x]);
    }
    return Normalized(plain);
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) {
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

TObjectPtr<TBitmap> TBitmap::CreateFromFile(const QString& fileName) {
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>());
    bitmap->LoadFromFile(fileName);
    return bitmap;
}

TObjectPtr<TBitmap> TBitmap::CreateFromStream(QIODevice& stream) {
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>());
    bitmap->LoadFromStream(stream);
    return bitmap;
}

qint64 TBitmap::AllocationLimit() {
    return allocationLimit;
}

// A negative limit becomes 0, and after that CheckAllocation accepts only sizes with zero area.
void TBitmap::SetAllocationLimit(qint64 bytes) {
    allocationLimit = std::max<qint64>(bytes, 0);
}

// Ends the canvas scene so that pending drawing is written into FImage; with no canvas yet there
// is nothing to end.
void TBitmap::FlushCanvas() const {
    if (FCanvas) FCanvas->EndScene();
}

// Counts 4 bytes per pixel in 64-bit arithmetic: with the default limit, 8192 x 8192 comes to
// exactly 268435456 bytes and passes, while 8193 x 8192 throws.
void TBitmap::CheckAllocation(qint64 width, qint64 height) const {
    if (width * height * 4 > AllocationLimit())
        throw EOutOfMemory(
            QStringLiteral("A bitmap of %1 x %2 pixels exceeds the memory limit").arg(width).arg(height));
}

// An empty bitmap has Width and Height 0, so it rejects every coordinate.
void TBitmap::CheckPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        throw EArgumentOutOfRangeException(QStringLiteral("Pixel (%1, %2) lies outside the %3 x %4 bitmap")
                                               .arg(x)
                                               .arg(y)
                                               .arg(Width())
                                               .arg(Height()));
}

void TBitmap::DeclareClass(TDeclare& c) {
    c.Name("TBitmap");
}

// A TBitmap source goes to the overload that copies its picture, and any other non-null source
// goes to the inherited Assign.
void TBitmap::Assign(TPersistent* source) {
    if (auto* bitmap = ObjectAs<TBitmap>(source))
        Assign(*bitmap);
    else if (!source)
        SetSize(0, 0); // assigning nil empties the picture
    else
        inherited::Assign(source);
}

void TBitmap::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    // Writing goes through SaveToData, so the stored bytes are PNG-encoded ARGB; reading replaces
    // the picture through SetImage, which fires OnChange.
    filer->DefineBinaryProperty(
        QStringLiteral("PNG"), [this](TStream& stream) { LoadFromStream(stream); },
        [this](TStream& stream) { SaveToStream(stream, "PNG"); }, !IsEmpty());
}

// Self-assignment returns at once. source.Image() flushes the source's canvas, so its pending
// drawing is copied, and this bitmap's own canvas is flushed before the FImage it draws on is
// replaced.
void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    const QImage picture = source.Image();
    FlushCanvas();
    FImage = picture;
    BitmapChanged();
}

// Sizes are clamped and checked before the old picture is touched, so a refused size throws and
// leaves the bitmap unchanged; SetSize(-5, 10) is treated as 0 x 10, which IsEmpty reports as
// empty.
void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    CheckAllocation(width, height);
    FlushCanvas();
    FImage = MakeScreenImage(width, height);
    FImage.fill(Qt::transparent);
    BitmapChanged();
}

void TBitmap::Clear(TAlphaColor color) {
    FlushCanvas();
    FImage.fill(QColor::fromRgba(color));
    BitmapChanged();
}

void TBitmap::ClearRect(const TRectF& rect, TAlphaColor color) {
    if (IsEmpty()) return;
    FlushCanvas();
    QPainter painter(&FImage);
    // Source mode writes the colour as it is, alpha included, so the default colour 0 makes the
    // rectangle transparent instead of painting nothing over it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect.ToQt(), QColor::fromRgba(color));
    painter.end();
    BitmapChanged();
}

void TBitmap::FillColor(TAlphaColor color) {
    if (IsEmpty()) return;
    FlushCanvas();
    // Alpha is kept and the straight RGB is replaced: pixel 0x80FF0000 with colour 0xFF00FF00
    // becomes 0x8000FF00.
    FImage =
        ChangedPixels(FImage, [color](QRgb pixel) { return (pixel & 0xFF000000u) | (color & 0x00FFFFFFu); });
    BitmapChanged();
}

void TBitmap::InvertAlpha() {
    if (IsEmpty()) return;
    FlushCanvas();
    // XOR on the top byte turns alpha a into 255 - a, so 0x30 becomes 0xCF, and the colour
    // channels are left untouched.
    FImage = ChangedPixels(FImage, [](QRgb pixel) { return pixel ^ 0xFF000000u; });
    BitmapChanged();
}

void TBitmap::FlipHorizontal() {
    FlushCanvas();
    FImage = FImage.mirrored(true, false);
    BitmapChanged();
}

void TBitmap::FlipVertical() {
    FlushCanvas();
    FImage = FImage.mirrored(false, true);
    BitmapChanged();
}

void TBitmap::Rotate(float angle) {
    if (IsEmpty() || angle == 0) return;
    FlushCanvas();
    QTransform rotation;
    rotation.rotate(angle);
    // The rotated bounding box is measured and checked before transforming, so a result that is
    // too large throws with the picture unchanged; Normalized then restores the stored format
    // after transformed.
    const QRect bounds = rotation.mapRect(FImage.rect());
    CheckAllocation(bounds.width(), bounds.height());
    FImage = Normalized(FImage.transformed(rotation, Qt::SmoothTransformation));
    BitmapChanged();
}

TAlphaColor TBitmap::Pixel(int x, int y) const {
    CheckPixel(x, y);
    FlushCanvas();
    // Treats the 32-bit pixel as premultiplied and returns it unpremultiplied; SetPixel makes the
    // opposite conversion on its way in.
    return qUnpremultiply(reinterpret_cast<const QRgb*>(FImage.constScanLine(y))[x]);
}

void TBitmap::SetPixel(int x, int y, TAlphaColor color) {
    CheckPixel(x, y);
    FlushCanvas();
    reinterpret_cast<QRgb*>(FImage.scanLine(y))[x] = qPremultiply(color);
}

QImage TBitmap::ReadImage(QIODevice& device, const QString& source) const {
    const auto fail = [&](const QString& reason) {
        return EBitmapLoadingFailed(QStringLiteral("Cannot load the picture %1: %2").arg(source, reason));
    };
    // Qt's own limit backs ours up for formats that tell their size only while decoding.
    QImageReader::setAllocationLimit(
        int(std::min<qint64>((AllocationLimit() + (1 << 20) - 1) >> 20, INT_MAX)));
    QImageReader reader(&device);
    if (!reader.canRead()) throw fail(reader.errorString());
    // The size comes from the header before decoding; when a format cannot report it the size is
    // invalid, and only Qt's limit then applies.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > AllocationLimit())
        throw fail(
            QStringLiteral("%1 x %2 pixels exceed the memory limit").arg(size.width()).arg(size.height()));
    QImage image;
    if (!reader.read(&image)) throw fail(reader.errorString());
    return Normalized(image);
}

void TBitmap::LoadFromFile(const QString& fileName, float rotate) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EBitmapLoadingFailed(
            QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    SetImage(ReadImage(file, QStringLiteral("\"%1\"").arg(fileName)));
    // Rotate(0) returns at once, so the default rotation adds no work.
    Rotate(rotate);
}

void TBitmap::LoadFromStream(QIODevice& stream) {
    SetImage(ReadImage(stream, QStringLiteral("from a stream")));
}

TObjectPtr<TBitmap> TBitmap::CreateFromStream(TStream& stream) {
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>());
    bitmap->LoadFromStream(stream);
    return bitmap;
}

void TBitmap::LoadFromStream(TStream& stream) {
    // The rest of the stream is read into memory and then takes the same QBuffer path as
    // LoadFromData.
    LoadFromData(stream.ReadToEnd());
}

void TBitmap::LoadFromData(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

QByteArray TBitmap::SaveToData(const QByteArray& format) const {
    const QImage& picture = Image();
    // Image() flushes the canvas first. An empty bitmap throws before any format is considered,
    // and "GIF" in any letter case goes to EncodeGif.
    if (IsEmpty()) throw EBitmapSavingFailed(QStringLiteral("Cannot save an empty bitmap"));
    if (format.compare("GIF", Qt::CaseInsensitive) == 0) return EncodeGif(picture);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Unpremultiplied, so that formats without alpha keep the true colours.
    const QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
    if (!writer.write(plain))
        throw EBitmapSavingFailed(
            QStringLiteral("Cannot write %1: %2").arg(QString::fromLatin1(format), writer.errorString()));
    return buffer.data();
}

void TBitmap::SaveToFile(const QString& fileName, const QString& /*params*/) const {
    // The format is taken from the name before anything is written. QSaveFile replaces the target
    // only on commit, so a failed save leaves any existing file as it was.
    const QByteArray data = SaveToData(FormatOfFile(fileName));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EBitmapSavingFailed(QStringLiteral("Cannot save \"%1\": %2").arg(fileName, file.errorString()));
}

void TBitmap::SaveToStream(QIODevice& stream, const QByteArray& format) const {
    const QByteArray data = SaveToData(format);
    // A short write throws with the device's error text.
    if (stream.write(data) != data.size())
        throw EBitmapSavingFailed(QStringLiteral("Cannot write the picture: %1").arg(stream.errorString()));
}

void TBitmap::SaveToStream(TStream& stream, const QByteArray& format) const {
    stream.WriteBuffer(SaveToData(format));
}

TCanvas& TBitmap::Canvas() {
    // Created over FImage's address, so the canvas draws on whatever picture FImage holds at the
    // time.
    if (!FCanvas) FCanvas.reset(Construct<TCanvas>(&FImage));
    return *FCanvas;
}

const QImage& TBitmap::Image() const {
    FlushCanvas();
    return FImage;
}

void TBitmap::SetImage(const QImage& image) {
    FlushCanvas();
    // A null image stays null instead of passing through Normalized.
    FImage = image.isNull() ? QImage() : Normalized(image);
    BitmapChanged();
}

void TBitmap::BitmapChanged() {
    OnChange(this);
}
