// The picture cache: numbering, segments in memory and in files, and its file form.
#include "engine/qorPictureCache.h"
#include "foundation/qorFMX.h"
#include "foundation/qorXML.h"
#include "platform/Bitmap.h"
#include "report/qorClass.h"
#include "script/vuk_init.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    // The static's initializer runs once per process, so the three initializers are not called
    // again when more suites start.
    static void SetUpTestSuite() {
        static const bool initialized = [] {
            vukInitialize();
            qorFMXInitialize();
            qorReportComponentInitialize();
            return true;
        }();
        (void)initialized;
    }
    // A width of 0 leaves the view without a picture. Otherwise it gets a bitmap `width` pixels
    // wide and 10 high, filled with `color`. The fixture owns the views until the test ends.
    TqorPictureView* View(int width, TAlphaColor color) {
        auto* view = Construct<TqorPictureView>();
        views.emplace_back(view);
        if (width > 0) {
            TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(width, 10));
            bitmap->Clear(color);
            view->SetPicture(bitmap.get());
        }
        return view;
    }
    // A view asking for picture `index`, with an empty bitmap.
    TqorPictureView* Asking(int index) {
        TqorPictureView* view = View(0, 0);
        view->SetImageIndex(index);
        return view;
    }
    std::vector<TObjectPtr<TqorPictureView>> views;
};

// An empty picture is not stored: its index stays 0 and the count stays 0. Non-empty ones get 1,
// 2, 3 in order of adding, and GetPicture gives back the bitmap of the view's index.
TEST_F(PictureCacheTest, NumbersPicturesFromOneAndGivesThemBack) {
    TqorPictureCache cache;
    TqorPictureView* empty = View(0, 0);
    cache.AddPicture(empty);
    EXPECT_EQ(empty->ImageIndex(), 0);
    EXPECT_EQ(cache.Count(), 0);

    const TAlphaColor colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int i = 0; i < 3; ++i) {
        TqorPictureView* view = View(10 + i, colors[i]);
        cache.AddPicture(view);
        EXPECT_EQ(view->ImageIndex(), i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        TqorPictureView* back = Asking(i + 1);
        cache.GetPicture(back);
        EXPECT_EQ(back->Picture()->Width(), 10 + i);
        EXPECT_EQ(back->Picture()->Pixel(1, 1), colors[i]);
    }
    // Numbers outside the cache empty the bitmap.
    for (int index : {0, -1, 4}) {
        TqorPictureView* view = View(5, 0xFF000000);
        view->SetImageIndex(index);
        cache.GetPicture(view);
        EXPECT_TRUE(view->Picture()->IsEmpty()) << index;
    }
}

// With a limit of one byte, the first picture fills segment 0 and each later one opens a new
// segment at offset 0. The default cache keeps all three in one segment with offsets adding up
// picture sizes. Picture 3 has no successor to mark its end and is still read whole.
TEST_F(PictureCacheTest, SegmentsEndAtTheLimitAndTheLastPictureRunsToTheSegmentEnd) {
    TqorPictureCache cache(1); // every picture starts a new segment once one holds a byte
    for (int i = 0; i < 3; ++i)
        cache.AddPicture(View(4 + i, 0xFF102030));
    ASSERT_EQ(cache.SegmentCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.Items(i).Segment, i);
        EXPECT_EQ(cache.Items(i).Offset, 0);
        TqorPictureView* back = Asking(i + 1);
        cache.GetPicture(back);
        EXPECT_EQ(back->Picture()->Width(), 4 + i);
    }

    TqorPictureCache shared;
    for (int i = 0; i < 3; ++i)
        shared.AddPicture(View(4 + i, 0xFF102030));
    ASSERT_EQ(shared.SegmentCount(), 1);
    EXPECT_EQ(shared.Items(1).Offset, shared.PictureSize(0));
    EXPECT_EQ(shared.Items(2).Offset, shared.Items(1).Offset + shared.PictureSize(1));
    TqorPictureView* last = Asking(3);
    shared.GetPicture(last);
    EXPECT_EQ(last->Picture()->Width(), 6);
}

// With file caching, each segment is a file in the temp directory. Clear deletes the files, and so
// does destroying the cache, even for a segment made after Clear.
TEST_F(PictureCacheTest, FileSegmentsLiveInTheTempDirAndGoWithTheCache) {
    QTemporaryDir dir;
    {
        TqorPictureCache cache;
        cache.SetUseFileCache(true);
        cache.SetTempDir(dir.path());
        cache.AddPicture(View(8, 0xFFABCDEF));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        // Settings are fixed once a segment exists.
        cache.SetUseFileCache(false);
        cache.SetTempDir(QStringLiteral("/elsewhere"));
        EXPECT_TRUE(cache.UseFileCache());
        EXPECT_EQ(cache.TempDir(), dir.path());
        TqorPictureView* back = Asking(1);
        cache.GetPicture(back);
        EXPECT_EQ(back->Picture()->Pixel(2, 2), 0xFFABCDEFu);
        cache.Clear();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        cache.AddPicture(View(8, 0xFFABCDEF));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// SaveToXML first removes existing children, so "stale" goes. It then writes one "item" per
// picture whose "stream" holds two uppercase hex digits per byte. LoadFromXML replaces the picture
// already in `loaded`, and numbers 1 to 3 give the saved pictures back even though `loaded` splits
// segments at one byte.
TEST_F(PictureCacheTest, SavesAsHexItemsAndLoadsUnderTheSameNumbers) {
    TqorPictureCache cache;
    for (int i = 0; i < 3; ++i)
        cache.AddPicture(View(3 + i, 0xFF000000 + i));
    TqorXMLItem item;
    item.Add(QStringLiteral("stale"));
    cache.SaveToXML(&item);
    ASSERT_EQ(item.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(item.Items(i)->Name(), u"item");
        const QString hex = item.Items(i)->Prop(QStringLiteral("stream"));
        EXPECT_EQ(hex.size(), 2 * cache.PictureSize(i));
        EXPECT_EQ(hex, hex.toUpper());
    }

    TqorPictureCache loaded(1);
    loaded.AddPicture(View(9, 0xFFFFFFFF)); // replaced by the loaded pictures
    loaded.LoadFromXML(&item);
    ASSERT_EQ(loaded.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        TqorPictureView* back = Asking(i + 1);
        loaded.GetPicture(back);
        EXPECT_EQ(back->Picture()->Width(), 3 + i);
    }
}

// A stream with characters that are not hex digits throws TqorInvalidXMLException while loading.
TEST_F(PictureCacheTest, StoredValuesThatAreNoHexDigitsAreACorruptFile) {
    TqorPictureCache cache;
    TqorXMLItem item;
    item.Add(QStringLiteral("item"))->SetText(QStringLiteral("stream=\"89PN\""));
    EXPECT_THROW(cache.LoadFromXML(&item), TqorInvalidXMLException);

    // An odd last digit is dropped; bytes that are no picture fail only when read.
    item.Items(0)->SetText(QStringLiteral("stream=\"0A0B0\""));
    // Five digits give two bytes, the odd last digit being dropped. Loading accepts them; decoding
    // a picture from them fails only at GetPicture, with EBitmapLoadingFailed.
    cache.LoadFromXML(&item);
    EXPECT_EQ(cache.PictureSize(0), 2);
    EXPECT_THROW(cache.GetPicture(Asking(1)), EBitmapLoadingFailed);
}

} // namespace
