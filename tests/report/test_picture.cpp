// The picture object: stretched, proportional, centred and natural-size drawing, transparency,
// automatic size, linked files and the prepared-object attributes.
#include "test_memo_support.h"
#include "test_view_support.h"

#include "platform/Bitmap.h"
#include "report/qorVariables.h"

#include <QTemporaryDir>

namespace {

// Returns a new bitmap of the given size with every pixel set to one colour, so a probe can tell
// the picture's pixels from the white around it; each test keeps the result in a local for the
// whole test.
TObjectPtr<TBitmap> Filled(int width, int height, TAlphaColor color) {
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(width, height));
    bitmap->Clear(color);
    return bitmap;
}

using PictureTest = ViewTest;

// A 200x100 bitmap kept in ratio inside a 100x100 box is scaled by 0.5 to 100x50. At the top it
// covers rows 0 to 49; centred it moves down by (100 - 50) / 2 = 25 to rows 25 to 74. Rows top+2
// and top+47 therefore lie inside the band and top+52 just below it. Row 20 is above the centred
// band and row 60 below the top one. The 120x120 probe is larger than the box, so nothing outside
// the drawn band is coloured.
TEST_F(PictureTest, StretchedKeepsTheAspectRatioAtTheTopOrCentred) {
    const TObjectPtr<TBitmap> red = Filled(200, 100, 0xFFFF0000);
    for (bool center : {false, true}) {
        auto* picture = Make<TqorPictureView>(0, 0, 100, 100);
        picture->SetPicture(red.get());
        picture->SetCenter(center);
        TPixelProbe probe(120, 120);
        picture->Draw(probe.Canvas(), 1, 1, 0, 0);
        // Vertical offset of the scaled band: 0 at the top, 25 when centred.
        const int top = center ? 25 : 0;
        EXPECT_EQ(probe.At(50, top + 2), 0xFFFF0000u) << center;
        EXPECT_EQ(probe.At(50, top + 47), 0xFFFF0000u) << center;
        EXPECT_TRUE(probe.IsWhite(50, top + 52)) << center;
        EXPECT_TRUE(probe.IsWhite(50, center ? 20 : 60)) << center;
    }
    // Without the ratio the picture fills the box.
    auto* filled = Make<TqorPictureView>(0, 0, 100, 100);
    filled->SetPicture(red.get());
    filled->SetKeepAspectRatio(false);
    TPixelProbe probe(120, 120);
    filled->Draw(probe.Canvas(), 1, 1, 0, 0);
    // Row 95 lies below the 50-pixel band a kept ratio would give, so red there shows the bitmap
    // was stretched to the full height.
    EXPECT_EQ(probe.At(50, 95), 0xFFFF0000u);
}

// At natural size a 20x20 square centred in 100x100 lands on 40 to 59. Probes at 41 and 58 fall
// inside it and 38 and 61 just outside it on row 50.
TEST_F(PictureTest, NaturalSizeIsCentredAndClippedToTheBox) {
    const TObjectPtr<TBitmap> small = Filled(20, 20, 0xFF0000FF);
    auto* picture = Make<TqorPictureView>(0, 0, 100, 100);
    picture->SetPicture(small.get());
    picture->SetStretched(false);
    picture->SetCenter(true);
    TPixelProbe probe(120, 120);
    picture->Draw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(probe.At(41, 41), 0xFF0000FFu);
    EXPECT_EQ(probe.At(58, 58), 0xFF0000FFu);
    EXPECT_TRUE(probe.IsWhite(38, 50));
    EXPECT_TRUE(probe.IsWhite(61, 50));

    // A 200x200 picture at natural size in a 50x50 box at (10,10) would reach far past the box.
    // White at (80,80) shows it is cut at the box edge (x and y up to 60). The green right frame
    // line of width 2 at x 60 still shows, so the clip holds back only the picture.
    const TObjectPtr<TBitmap> large = Filled(200, 200, 0xFF0000FF);
    auto* big = Make<TqorPictureView>(10, 10, 50, 50);
    big->SetPicture(large.get());
    big->SetStretched(false);
    big->Frame()->SetTyp({ftRight});
    big->Frame()->SetColor(0xFF00FF00);
    big->Frame()->SetWidth(2);
    TPixelProbe clipped(120, 120);
    big->Draw(clipped.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(clipped.At(30, 30), 0xFF0000FFu);
    EXPECT_TRUE(clipped.IsWhite(80, 80));
    EXPECT_EQ(clipped.At(60, 30), 0xFF00FF00u); // the frame is not clipped away
}

// A new view's colour is white. Transparency reads back as colour 0, and the canvas cleared
// beforehand keeps its colour inside the box, so no background is painted. Turning it off gives
// white, not the green set earlier.
TEST_F(PictureTest, TransparentMeansNoBackground) {
    auto* picture = Make<TqorPictureView>(10, 10, 50, 50);
    picture->SetColor(0xFF00FF00);
    EXPECT_EQ(Make<TqorPictureView>(0, 0, 1, 1)->Color(), 0xFFFFFFFFu);
    picture->SetTransparent(true);
    EXPECT_EQ(picture->Color(), 0u);
    TPixelProbe probe(100, 100);
    probe.Canvas()->Clear(0xFF123456);
    picture->Draw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(probe.At(30, 30), 0xFF123456u);
    picture->SetTransparent(false);
    EXPECT_EQ(picture->Color(), 0xFFFFFFFFu);
}

// With no picture, auto size leaves the 10x10 box alone. Assigning a bitmap takes its 30x40 size
// and sets PictureChanged. Resizing the held picture to 7x8 resizes the view too, so it follows
// later changes, not only SetPicture.
TEST_F(PictureTest, AutoSizeFollowsThePicture) {
    auto* picture = Make<TqorPictureView>(0, 0, 10, 10);
    picture->SetAutoSize(true);
    EXPECT_EQ(picture->Width(), 10.0L); // no picture yet
    const TObjectPtr<TBitmap> bitmap = Filled(30, 40, 0xFF000000);
    picture->SetPicture(bitmap.get());
    EXPECT_EQ(std::pair(picture->Width(), picture->Height()), std::pair(30.0L, 40.0L));
    EXPECT_TRUE(picture->PictureChanged());
    picture->Picture()->SetSize(7, 8);
    EXPECT_EQ(std::pair(picture->Width(), picture->Height()), std::pair(7.0L, 8.0L));
}

// The bitmap itself is written into the XML as Picture.PropData, with no image index. Reading that
// text into an empty view rebuilds the 3x2 pixels. Once IsPictureStored is false, no Picture
// property is written at all.
TEST_F(PictureTest, PictureTravelsWithTheTemplate) {
    auto* picture = Make<TqorPictureView>(0, 0, 10, 10);
    const TObjectPtr<TBitmap> bitmap = Filled(3, 2, 0xFF102030);
    picture->SetPicture(bitmap.get());
    TqorXMLSerializer serializer;
    const QString text = serializer.ObjToXML(picture);
    EXPECT_TRUE(text.contains("Picture.PropData=")) << text.toStdString();
    EXPECT_FALSE(text.contains("ImageIndex"));
    auto* copy = Make<TqorPictureView>(0, 0, 0, 0);
    serializer.XMLToObj(text, copy);
    EXPECT_EQ(std::pair(copy->Picture()->Width(), copy->Picture()->Height()), std::pair(3, 2));
    EXPECT_EQ(copy->Picture()->Pixel(1, 1), 0xFF102030u);
    picture->SetIsPictureStored(false);
    EXPECT_FALSE(serializer.ObjToXML(picture).contains("Picture."));
}

class PictureDataTest : public MemoTest {};

// Variables hold expressions, so the folder path is quoted to become a string; "[Dir]" in the link
// is replaced by it. A missing file leaves an empty picture without throwing. A file whose content
// is no image raises EBitmapLoadingFailed.
TEST_F(PictureDataTest, LinkedFileIsLoadedOrLeavesThePictureEmpty) {
    QTemporaryDir dir;
    Filled(4, 5, 0xFF00FF00)->SaveToFile(dir.filePath("pic.png"));
    report->Variables()->SetVariable("Dir", "'" + dir.path() + "'");
    auto* picture = Construct<TqorPictureView>(page);
    picture->SetFileLink("[Dir]/pic.png");
    picture->GetData();
    EXPECT_EQ(std::pair(picture->Picture()->Width(), picture->Picture()->Height()), std::pair(4, 5));

    picture->SetFileLink("[Dir]\\missing.png");
    EXPECT_NO_THROW(picture->GetData());
    EXPECT_TRUE(picture->Picture()->IsEmpty());

    QFile bad(dir.filePath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    picture->SetFileLink(dir.filePath("bad.png"));
    EXPECT_THROW(picture->GetData(), EBitmapLoadingFailed);
}

// The first Diff against the template writes ImageIndex 0 and clears PictureChanged. The second
// still writes the index set by hand, adds Color 0 because the view is transparent, and writes
// TransparentColor 0xFF000000 as the signed 32-bit -16777216.
TEST_F(PictureDataTest, PreparedPicturesAlwaysRecordTheirIndex) {
    auto* tmpl = Construct<TqorPictureView>(page);
    auto* copy = Construct<TqorPictureView>(page);
    const TObjectPtr<TBitmap> bitmap = Filled(2, 2, 0xFF000000);
    copy->SetPicture(bitmap.get());
    ASSERT_TRUE(copy->PictureChanged());
    EXPECT_EQ(copy->Diff(tmpl), R"(  ImageIndex="0")");
    EXPECT_FALSE(copy->PictureChanged()); // handed to the store
    copy->SetImageIndex(3);
    copy->SetTransparent(true);
    copy->SetTransparentColor(0xFF000000);
    EXPECT_EQ(copy->Diff(tmpl), R"(  Color="0" ImageIndex="3" Transparent="1" TransparentColor="-16777216")");
}

} // namespace
