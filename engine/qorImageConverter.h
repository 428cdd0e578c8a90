#pragma once
// The picture writer of the HTML export: `GetPicFileExtension` names the file extension of a
// picture kind, and `SaveGraphicAs` writes a bitmap in that kind to a stream or a file. The two
// vector kinds are written as PNG. Pixels a format cannot keep transparent (JPEG, BMP) are
// written over white, the colour of the page they stood on.
//
//     SaveGraphicAs(bitmap, folder + "img0." + GetPicFileExtension(gpJPG), gpJPG);
#include <QByteArray>
#include <QString>

class QImage;
class TBitmap;
class TStream;

enum TqorPictureType { gpPNG, gpBMP, gpEMF, gpWMF, gpJPG, gpGIF };

// "png", "bmp", "png", "png", "jpg", "gif"; empty for a value outside the kinds.
QString GetPicFileExtension(TqorPictureType picType);
// The codec's format name: "png", "bmp", "jpeg" or "gif"; empty outside the kinds.
QByteArray qorPictureCodecFormat(TqorPictureType picType);
// The bitmap's encoded bytes in `format` ("bmp", "tif", "jpeg", "gif", "png"); JPEG at
// `jpegQuality` (0 to 100, -1 for the codec's default). Raises EBitmapSavingFailed.
QByteArray qorEncodePicture(const TBitmap& graphic, const QByteArray& format, int jpegQuality = -1);
// The same for a picture; it touches nothing but the picture, so any thread may call it.
QByteArray qorEncodePicture(const QImage& image, const QByteArray& format, int jpegQuality = -1);

// Writes at the stream's position; nothing for a kind outside the enumeration.
void SaveGraphicAs(TBitmap* graphic, TStream* stream, TqorPictureType picType);
// Creates (or replaces) the file; a failed write leaves any earlier file as it was.
void SaveGraphicAs(TBitmap* graphic, const QString& fileName, TqorPictureType picType);
