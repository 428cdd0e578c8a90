/*
 * Exercises TBitmap in several ways: round trips through files, streams and in-memory data in five
 * formats; GIF colour reduction; refusal of broken or oversized input; the resolution set by
 * SetImage; pixel access mixed with canvas drawing and change notifications; and storage as a
 * binary property through TWriter and TReader. Helpers build test pictures, measure channel
 * differences and write a bare BMP header. The allocation limit is shared by every bitmap, so
 * tests that lower it put the saved value back afterwards.
 */
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A picture of `colors` distinct opaque colours in a 32 x 32 grid.
std::unique_ptr<TBitmap> Palette(int colors) {
    auto bitmap = std::make_unique<TBitmap>(32, 32);
    for (int i = 0; i < 32 * 32; ++i) {
        const int c = i % colors;
        // The blue byte is c itself, so the colours stay distinct for up to 256 of them, while red
        // and green wrap modulo 256 (c = 7 gives red 259, stored as 3).
        bitmap->SetPixel(i % 32, i / 32, MakeAlphaColor(255, uint8_t(c * 37), uint8_t(c * 11), uint8_t(c)));
    }
    return bitmap;
}

// Largest and mean difference of any colour channel between two pictures of one size.
struct Difference {
    int Max = 0;
    double Mean = 0;
};

// Reads b at a's coordinates, so b must be at least as large as a. All four bytes count, alpha
// included: one channel off by 8 in a single pixel of a 32 x 32 picture gives Max 8 and Mean 8 /
// 4096.
Difference Compare(const TBitmap& a, const TBitmap& b) {
    Difference result;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const TAlphaColor p = a.Pixel(x, y), q = b.Pixel(x, y);
            for (const int shift : {0, 8, 16, 24}) {
                const int d = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
                result.Max = std::max(result.Max, d);
                result.Mean += d;
            }
        }
    result.Mean /= 4.0 * a.Width() * a.Height();
    return result;
}

int MaxChannelDifference(const TBitmap& a, const TBitmap& b) {
    return Compare(a, b).Max;
}

// A BMP header announcing a picture of the given size, without its pixels.
QByteArray BmpHeader(qint32 width, qint32 height) {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // 54 is the 14-byte file header plus the 40-byte info header, so the pixel data would start
    // right where the bytes end.
    out << quint32(54) << quint32(0) << quint32(54);                                  // file header
    // The header uses one plane and 24 bits per pixel, with no compression.
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0); // info header
    out << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return data;
}

} // namespace

TEST(Bitmap, EveryFormatRoundTripsThroughFilesAndStreams) {
    const struct {
        const char* Extension;
        QByteArray Format;
        bool Lossy;
    } cases[] = {{"bmp", "BMP", false},
                 {"png", "PNG", false},
                 {"tif", "TIFF", false},
                 {"gif", "GIF", false},
                 {"jpg", "JPEG", true}};
    // 200 colours, one per pixel; for JPEG four flat quarters.
    const auto colorful = Palette(200);
    // JPEG blurs detail, so it gets flat areas and is judged by mean difference rather than exact
    // equality.
    TBitmap quarters(32, 32);
    quarters.Clear(claNavy);
    quarters.ClearRect(TRectF(16, 0, 32, 16), claOrange);
    quarters.ClearRect(TRectF(0, 16, 16, 32), claWhite);
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const TBitmap& original = c.Lossy ? quarters : *colorful;
        const QString file = dir.filePath(QStringLiteral("picture.") + c.Extension);
        // Three routes are tried: a file named by extension, a QBuffer and a TMemoryStream. Each
        // stream is rewound before reading, otherwise the read would start after the written data.
        original.SaveToFile(file);
        const auto loaded = TBitmap::CreateFromFile(file);
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        original.SaveToStream(stream, c.Format);
        stream.seek(0);
        const auto fromStream = TBitmap::CreateFromStream(stream);
        TMemoryStream memory;
        original.SaveToStream(memory, c.Format);
        memory.SetPosition(0);
        const auto fromMemory = TBitmap::CreateFromStream(memory);
        for (const TBitmap* back : {loaded.get(), fromStream.get(), fromMemory.get()}) {
            ASSERT_EQ(back->Width(), 32) << c.Extension;
            ASSERT_EQ(back->Height(), 32) << c.Extension;
            if (c.Lossy)
                EXPECT_LT(Compare(original, *back).Mean, 2) << c.Extension;
            else
                EXPECT_EQ(MaxChannelDifference(original, *back), 0) << c.Extension;
        }
    }
    // Transparency survives the formats that keep it.
    TBitmap clear(4, 4);
    // A fully transparent picture with one red pixel checks that alpha 0 and an opaque colour both
    // survive.
    clear.Clear(claNull);
    clear.SetPixel(1, 1, claRed);
    for (const char* format : {"PNG", "TIFF", "GIF"}) {
        TBitmap back;
        back.LoadFromData(clear.SaveToData(format));
        EXPECT_EQ(back.Pixel(0, 0) >> 24, 0u) << format;
        EXPECT_EQ(back.Pixel(1, 1), claRed) << format;
    }
    // An extension with no known format makes saving throw rather than write nothing.
    EXPECT_THROW(quarters.SaveToFile(dir.filePath("picture.xyz")), EBitmapSavingFailed);
}

TEST(Bitmap, GifKeepsUpTo256ColoursExactlyAndReducesMore) {
    // 256 is the most a GIF palette holds, so Palette(256) is the largest exact case.
    for (const int colors : {2, 255, 256}) {
        const auto original = Palette(colors);
        TBitmap back;
        back.LoadFromData(original->SaveToData("GIF"));
        EXPECT_EQ(MaxChannelDifference(*original, back), 0) << colors;
    }
    // x * 4 and y * 4 run 0 to 252, giving 64 * 64 distinct colours, which forces the encoder to
    // reduce them within the stated bounds.
    TBitmap many(64, 64); // 4096 colours
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            many.SetPixel(x, y, MakeAlphaColor(255, uint8_t(x * 4), uint8_t(y * 4), 128));
    TBitmap reduced;
    reduced.LoadFromData(many.SaveToData("GIF"));
    ASSERT_EQ(reduced.Width(), 64);
    EXPECT_LE(Compare(many, reduced).Max, 40);
    EXPECT_LT(Compare(many, reduced).Mean, 6);
    // A bitmap with no size has nothing to encode and throws.
    EXPECT_THROW(TBitmap().SaveToData("GIF"), EBitmapSavingFailed);
}

TEST(Bitmap, HostileOrBrokenPicturesFailCleanly) {
    TBitmap bitmap(2, 2);
    // A header claiming 100000 x 100000 pixels is refused before anything is allocated.
    EXPECT_THROW(bitmap.LoadFromData(BmpHeader(100000, 100000)), EBitmapLoadingFailed);
    EXPECT_THROW(bitmap.LoadFromData("not a picture"), EBitmapLoadingFailed);
    EXPECT_THROW(bitmap.LoadFromFile("/nonexistent/picture.png"), EBitmapLoadingFailed);
    EXPECT_EQ(bitmap.Width(), 2); // a failed load leaves the picture as it was

    const QByteArray png = Palette(4)->SaveToData("PNG");
    const qint64 limit = TBitmap::AllocationLimit();
    // One byte below what a 32 x 32 picture at four bytes per pixel needs, so decoding and
    // resizing to 32 x 32 both fail. Once the limit is restored, the same data loads.
    TBitmap::SetAllocationLimit(32 * 32 * 4 - 1);
    EXPECT_THROW(bitmap.LoadFromData(png), EBitmapLoadingFailed);
    EXPECT_THROW(bitmap.SetSize(32, 32), EOutOfMemory);
    TBitmap::SetAllocationLimit(limit);
    bitmap.LoadFromData(png);
    EXPECT_EQ(bitmap.Width(), 32);
}

TEST(Bitmap, LoadedPicturesTakeTheScreenResolution) {
    // A picture made at 300 dpi draws at 96 dpi like every other bitmap.
    QImage print(2, 2, QImage::Format_RGB32);
    print.fill(Qt::red);
    print.setDotsPerMeterX(11811);
    print.setDotsPerMeterY(11811);
    TBitmap bitmap;
    bitmap.SetImage(print);
    EXPECT_EQ(bitmap.Image().dotsPerMeterX(), 3780);
    EXPECT_EQ(bitmap.Image().dotsPerMeterY(), 3780);
}

TEST(Bitmap, PixelsAndCanvasShareThePicture) {
    TBitmap bitmap(10, 10);
    EXPECT_EQ(bitmap.Pixel(0, 0), claNull);
    // An opaque colour is above 2^31 and comes back unchanged.
    bitmap.SetPixel(9, 9, 0xFFABCDEF);
    EXPECT_EQ(bitmap.Pixel(9, 9), 0xFFABCDEFu);
    EXPECT_THROW(bitmap.Pixel(10, 0), EArgumentOutOfRangeException);
    EXPECT_THROW(bitmap.SetPixel(0, -1, claRed), EArgumentOutOfRangeException);

    int changes = 0;
    // SetPixel and canvas drawing add nothing to this count, as the expected six shows.
    bitmap.OnChange = [&](TObject*) { ++changes; };
    bitmap.Canvas().Fill()->SetColor(claRed);
    bitmap.Canvas().FillRect(TRectF(0, 0, 5, 10), 0, 0, AllCorners, 1);
    EXPECT_EQ(bitmap.Pixel(2, 2), claRed); // reading ends the drawing in progress
    bitmap.Canvas().FillRect(TRectF(5, 0, 10, 10), 0, 0, AllCorners, 1);
    EXPECT_EQ(bitmap.Pixel(7, 7), claRed); // and drawing goes on afterwards
    // A bitmap drawn onto its own canvas.
    bitmap.Canvas().DrawBitmap(bitmap, TRectF(0, 0, 10, 10), TRectF(0, 0, 5, 5), 1, true);
    EXPECT_EQ(bitmap.Pixel(1, 1), claRed);

    bitmap.SetSize(3, 5);
    EXPECT_EQ(bitmap.Pixel(2, 4), claNull);
    bitmap.SetPixel(0, 0, claBlue);
    bitmap.Rotate(90);
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.Pixel(4, 0), claBlue); // the top-left corner turned to the top right
    bitmap.FlipHorizontal();
    EXPECT_EQ(bitmap.Pixel(0, 0), claBlue);
    bitmap.FlipVertical();
    EXPECT_EQ(bitmap.Pixel(0, 2), claBlue);
    // Only the colour changes: the transparent pixel at (1, 1) keeps alpha 0.
    bitmap.FillColor(claLime);
    EXPECT_EQ(bitmap.Pixel(0, 2), claLime);
    EXPECT_EQ(bitmap.Pixel(1, 1) >> 24, 0u);
    // Alpha 255 becomes 0 and 0 becomes 255.
    bitmap.InvertAlpha();
    EXPECT_EQ(bitmap.Pixel(0, 2) >> 24, 0u);
    EXPECT_EQ(bitmap.Pixel(1, 1) >> 24, 255u);
    EXPECT_EQ(changes, 6); // size, rotation, two flips, colour, alpha

    TBitmap copy;
    // Assign may share pixels; writing to the copy must not reach the original.
    copy.Assign(bitmap);
    copy.Clear(claWhite);
    EXPECT_EQ(bitmap.Pixel(1, 1) >> 24, 255u); // the copy owns its pixels once written
    EXPECT_NE(bitmap.Pixel(1, 1), claWhite);
}

TEST(Bitmap, StoredAsAPngBinaryPropertyAndReadBack) {
    const auto original = Palette(16);
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteProperties(original.get());
    TBitmap empty;
    // The empty bitmap writes no property, so reading one property afterwards reaches the end of
    // the stream.
    writer.WriteProperties(&empty);                        // nothing to store
    // The first byte is the name's length, 3, followed by the name "PNG".
    EXPECT_TRUE(stream.Bytes().startsWith("\x03PNG\x0a")); // name, then vaBinary

    stream.SetPosition(0);
    TBitmap back;
    TReader reader(stream);
    reader.ReadProperty(&back);
    EXPECT_TRUE(reader.EndOfStream());
    EXPECT_EQ(MaxChannelDifference(*original, back), 0);
}
