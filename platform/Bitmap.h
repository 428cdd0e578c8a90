#pragma once
// TBitmap: a picture in memory over a QImage (ARGB, 96 dpi) with a canvas to draw on, read
// from and written to files and streams in BMP, TIFF, JPEG, GIF and PNG. Reading checks the
// picture's size against an allocation limit first, so a hostile file cannot exhaust memory;
// GIF is written through giflib (Qt only reads it).
#include "platform/Exceptions.h"
#include "platform/Geometry.h"
#include "platform/Persistent.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <memory>

class TCanvas;
class TStream;

using EBitmapLoadingFailed = ExceptionClass<Exception, "EBitmapLoadingFailed">;
using EBitmapSavingFailed = ExceptionClass<Exception, "EBitmapSavingFailed">;

class TBitmap : public TPublished<TBitmap, TPersistent> {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    static void DeclareClass(TDeclare& c);

    static TObjectPtr<TBitmap> CreateFromFile(const QString& fileName);
    static TObjectPtr<TBitmap> CreateFromStream(QIODevice& stream);
    static TObjectPtr<TBitmap> CreateFromStream(TStream& stream);

    // Copies the picture (not the change handler); the copies share pixels until one is
    // written.
    void Assign(TPersistent* source) override;
    void Assign(const TBitmap& source);
    // Stored pictures: the binary property "PNG" holds the picture as PNG (read in any format
    // the loader knows); an empty bitmap stores nothing.
    void DefineProperties(TFiler* filer) override;

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    // A new, transparent picture; negative sizes count as 0.
    void SetSize(int width, int height);
    bool IsEmpty() const { return FImage.isNull() || Width() == 0 || Height() == 0; }

    void Clear(TAlphaColor color);
    // Sets the pixels of the rectangle (in bitmap coordinates) to the colour.
    void ClearRect(const TRectF& rect, TAlphaColor color = 0);
    // Gives every pixel the colour's red, green and blue, keeping its own alpha.
    void FillColor(TAlphaColor color);
    void InvertAlpha();
    void FlipHorizontal();
    void FlipVertical();
    // Turns the picture clockwise by `angle` degrees; the bitmap grows to hold it.
    void Rotate(float angle);

    // Unpremultiplied ARGB; raise EArgumentOutOfRangeException outside the bitmap.
    TAlphaColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TAlphaColor color);

    // Detects the format from the content; `rotate` turns the picture after loading.
    void LoadFromFile(const QString& fileName, float rotate = 0);
    // Streams are read from their position to their end.
    void LoadFromStream(QIODevice& stream);
    void LoadFromStream(TStream& stream);
    void LoadFromData(const QByteArray& data);
    // The format follows the file's extension: bmp, tif/tiff, jpg/jpeg, gif, png.
    // `params` is accepted for the platform's signature and not used.
    void SaveToFile(const QString& fileName, const QString& params = QString()) const;
    // Writes PNG, or the given format ("BMP", "TIFF", "JPEG", "GIF", "PNG"), at the position.
    void SaveToStream(QIODevice& stream, const QByteArray& format = "PNG") const;
    void SaveToStream(TStream& stream, const QByteArray& format = "PNG") const;
    QByteArray SaveToData(const QByteArray& format) const;

    // The canvas drawing onto this bitmap (made on first use).
    TCanvas& Canvas();
    // The picture; ends a drawing in progress on the bitmap's canvas first.
    const QImage& Image() const;
    // Replaces the picture (converted to ARGB premultiplied at 96 dpi).
    void SetImage(const QImage& image);

    // Tells that the picture changed; calls OnChange.
    void BitmapChanged();
    TNotifyEvent OnChange;

    // Largest picture, in bytes of 32-bit pixels, that loading and sizing accept.
    static qint64 AllocationLimit();
    static void SetAllocationLimit(qint64 bytes);

private:
    void FlushCanvas() const;
    void CheckAllocation(qint64 width, qint64 height) const;
    void CheckPixel(int x, int y) const;
    QImage ReadImage(QIODevice& device, const QString& source) const;

    QImage FImage;
    TObjectPtr<TCanvas> FCanvas;
};

// GIF encoding through giflib: an image of at most 256 colours keeps its colours exactly,
// others are reduced to a 256-colour palette; pixels below half opacity become transparent.
// Raises EBitmapSavingFailed.
QByteArray EncodeGif(const QImage& image);
