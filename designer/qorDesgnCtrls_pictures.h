#pragma once
// The pictures of an edited report in the designer's picture cache. Undo snapshots and the
// object clipboard carry a picture object's `ImageIndex` in the cache instead of its bitmap, so
// before one is written every picture object must name its current bitmap there: `Store` adds
// a bitmap that changed since it was cached (a picture edited after the report was loaded, a
// new picture object) and leaves an unchanged one alone (a bitmap it has not seen yet is
// compared once with the cached one); `Restore` gives an object the bitmap
// its index names and remembers it as cached.
//
//     TqorPictureIndexes indexes;
//     indexes.Store(cache, picture);   // picture->ImageIndex() names its bitmap in `cache`
//     ...
//     indexes.Restore(cache, picture); // the bitmap back from the cache
#include <QtGlobal>
#include <set>
#include <utility>

class TqorPictureCache;
class TqorPictureView;

class TqorPictureIndexes {
public:
    void Store(TqorPictureCache* cache, TqorPictureView* picture);
    void Restore(TqorPictureCache* cache, TqorPictureView* picture);

private:
    // Forgets what it knew when the cache is another one or was emptied since.
    void Check(TqorPictureCache* cache);

    TqorPictureCache* FCache = nullptr;
    int FHighest = 0;
    // (ImageIndex, identity of bitmap contents known to be stored there (QImage::cacheKey)):
    // several objects may show one cached picture, each with its own bitmap.
    std::set<std::pair<int, qint64>> FKeys;
};
