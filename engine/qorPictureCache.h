#pragma once
// The picture cache of prepared pages: the pictures of prepared picture objects, kept as their
// encoded bytes (PNG) outside the page XML and numbered from 1. A picture object carries only
// its number (`ImageIndex`, 0 for no picture) in the page XML; rebuilding the page asks the
// cache for the picture again.
//
//     TqorPictureCache cache;
//     cache.AddPicture(view);        // stores view's bitmap, view->ImageIndex() == 1
//     cache.GetPicture(rebuilt);     // rebuilt->ImageIndex() == 1: the bitmap comes back
//
// Pictures are appended to a few large segments, in memory or (with `UseFileCache`) in
// temporary files, and found again by segment and offset, so thousands of pictures cost no
// object each. Segment files live in `TempDir` (the system's temporary folder when empty) and
// go with the cache. The prepared-report file holds the cache as one "item" per picture whose
// attribute stream is the picture's bytes in hexadecimal (`SaveToXML`, `LoadFromXML`).
#include "platform/Objects.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TStream;
class TqorPictureView;
class TqorXMLItem;

// Where one picture's bytes start.
struct TqorCacheItem {
    int32_t Segment = 0;
    int32_t Offset = 0;
};

class TqorPictureCache {
public:
    // A new segment starts once the last one holds this many bytes, which keeps every offset
    // within a signed 32-bit integer.
    static constexpr int64_t DefaultSegmentLimit = 0x6AAAAAAA;

    explicit TqorPictureCache(int64_t segmentLimit = DefaultSegmentLimit);
    ~TqorPictureCache();
    TqorPictureCache(const TqorPictureCache&) = delete;
    TqorPictureCache& operator=(const TqorPictureCache&) = delete;

    // Both settings take effect only while the cache holds no segment.
    bool UseFileCache() const { return FUseFileCache; }
    void SetUseFileCache(bool value);
    const QString& TempDir() const { return FTempDir; }
    void SetTempDir(const QString& value);

    // Stores the picture's bitmap and sets its ImageIndex (0 for an empty bitmap, which stores
    // nothing). A segment file that cannot be made raises EFCreateError.
    void AddPicture(TqorPictureView* picture);
    // Loads the bitmap numbered by the picture's ImageIndex into it; a number outside the
    // cache empties the bitmap. Data the bitmap cannot decode raises EBitmapLoadingFailed.
    void GetPicture(TqorPictureView* picture);
    // Drops every picture and segment (segment files are deleted).
    void Clear();

    // One "item" child per picture with the attribute stream holding its bytes in hexadecimal;
    // the item's previous children go.
    void SaveToXML(TqorXMLItem* item);
    // Replaces the cache with the pictures of such an item, in order, so picture k of the file
    // is number k again. A stream value with characters that are not hexadecimal digits raises
    // TqorInvalidXMLException; an odd last digit is dropped.
    void LoadFromXML(TqorXMLItem* item);

    int Count() const { return static_cast<int>(FItems.size()); }
    int SegmentCount() const { return static_cast<int>(FSegments.size()); }
    const TqorCacheItem& Items(int index) const { return FItems.at(index); }
    // Number of bytes stored for picture `index` (0-based).
    int64_t PictureSize(int index) const;

private:
    // The entry of a new picture at the end of the last segment, starting a segment when needed.
    TqorCacheItem& AddItem();
    void AddSegment();
    void AppendBytes(const QByteArray& bytes);
    QByteArray ReadPicture(int index) const;

    std::vector<TqorCacheItem> FItems;
    std::vector<TObjectPtr<TStream>> FSegments;
    int64_t FSegmentLimit;
    QString FTempDir;
    bool FUseFileCache = false;
};

// `size` bytes from the stream's position as 2 * size upper-case hexadecimal digits.
void qorStreamToString(TStream& stream, int size, QString& result);
