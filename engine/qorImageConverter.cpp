// The picture writer: bitmaps to picture files through the platform's codecs.
#include "engine/qorImageConverter.h"

#include "engine/qorExportCommon.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace {

// Only these formats keep alpha. Every other format is flattened onto white. Names arrive
// lowercased.
bool KeepsTransparency(const QByteArray& format) {
    return format == "png" || format == "gif" || format == "tif" || format == "tiff";
}

} // namespace

QString GetPicFileExtension(TqorPictureType picType) {
    // The two vector kinds share PNG's extension. JPEG's extension is "jpg", while its codec name
    // is "jpeg".
    switch (picType) {
    case gpPNG:
    case gpEMF:
    case gpWMF:
        return QStringLiteral("png");
    case gpBMP:
        return QStringLiteral("bmp");
    case gpJPG:
        return QStringLiteral("jpg");
    case gpGIF:
        return QStringLiteral("gif");
    }
    return QString();
}

QByteArray qorPictureCodecFormat(TqorPictureType picType) {
    switch (picType) {
    case gpPNG:
    case gpEMF:
    case gpWMF:
        return "png";
    case gpBMP:
        return "bmp";
    case gpJPG:
        return "jpeg";
    case gpGIF:
        return "gif";
    }
    return QByteArray();
}

QByteArray qorEncodePicture(const TBitmap& graphic, const QByteArray& format, int jpegQuality) {
    return qorEncodePicture(graphic.Image(), format, jpegQuality);
}

QByteArray qorEncodePicture(const QImage& image, const QByteArray& format, int jpegQuality) {
    // Lowercasing lets "PNG" and "png" choose the same codec.
    const QByteArray name = format.toLower();
    // An empty or zero-sized image raises before any codec is tried.
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        throw EBitmapSavingFailed(QStringLiteral("Cannot save an empty bitmap"));
    // GIF goes through EncodeGif, which skips the conversion and the quality setting.
    if (name == "gif") return EncodeGif(image);
    QImage picture;
    if (KeepsTransparency(name)) {
        picture = image.convertToFormat(QImage::Format_ARGB32);
    } else {
        // Formats without alpha draw the image over a white canvas, so transparent pixels come out
        // white.
        picture = QImage(image.width(), image.height(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawImage(0, 0, image);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    // Quality applies only to JPEG and only when not negative; values above 100 become 100.
    if (name == "jpeg" && jpegQuality >= 0) writer.setQuality(std::min(jpegQuality, 100));
    if (!writer.write(picture))
        throw EBitmapSavingFailed(
            QStringLiteral("Cannot write %1: %2").arg(QString::fromLatin1(name), writer.errorString()));
    return buffer.data();
}

void SaveGraphicAs(TBitmap* graphic, TStream* stream, TqorPictureType picType) {
    const QByteArray format = qorPictureCodecFormat(picType);
    // An unknown kind, a null bitmap or a null stream writes nothing and raises nothing.
    if (format.isEmpty() || !graphic || !stream) return;
    stream->WriteBuffer(qorEncodePicture(*graphic, format));
}

void SaveGraphicAs(TBitmap* graphic, const QString& fileName, TqorPictureType picType) {
    const QByteArray format = qorPictureCodecFormat(picType);
    if (format.isEmpty() || !graphic) return;
    // Encoding happens before the file is created, so an encoding failure never touches the file.
    // Commit then puts the written file in place.
    const QByteArray data = qorEncodePicture(*graphic, format);
    TObjectPtr<TFileStream> file = qorCreateExportFile(fileName);
    file->WriteBuffer(data);
    file->Commit();
}
