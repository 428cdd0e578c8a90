// Keeping picture objects' bitmaps and their cache indexes in step.
#include "designer/qorDesgnCtrls_pictures.h"

#include "engine/qorPictureCache.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "report/qorClass.h"

namespace {

qint64 ImageKey(const TqorPictureView* picture) {
    return picture->Picture()->Image().cacheKey();
}

// The cache already holds the object's bitmap under its index (filled by the designer before
// this object saw it): compared once rather than stored twice.
bool HoldsPicture(TqorPictureCache* cache, const TqorPictureView* picture) {
    const int index = picture->ImageIndex();
    if (index < 1 || index > cache->Count()) return false;
    TObjectPtr<TqorPictureView> cached(Construct<TqorPictureView>());
    cached->SetImageIndex(index);
    try {
        cache->GetPicture(cached.get());
    } catch (const Exception&) {
        return false; // unreadable: the object's own bitmap is stored anew
    }
    const QImage& mine = picture->Picture()->Image();
    const QImage& stored = cached->Picture()->Image();
    return stored.size() == mine.size() && stored.convertToFormat(mine.format()) == mine;
}

} // namespace

void TqorPictureIndexes::Check(TqorPictureCache* cache) {
    if (cache == FCache && cache->Count() >= FHighest) return;
    FCache = cache;
    FHighest = 0;
    FKeys.clear();
}

void TqorPictureIndexes::Store(TqorPictureCache* cache, TqorPictureView* picture) {
    if (!cache) return;
    Check(cache);
    if (picture->Picture()->IsEmpty()) {
        picture->SetImageIndex(0);
        return;
    }
    if (FKeys.count({picture->ImageIndex(), ImageKey(picture)})) return;
    if (HoldsPicture(cache, picture)) {
        FKeys.insert({picture->ImageIndex(), ImageKey(picture)});
        return;
    }
    cache->AddPicture(picture);
    FKeys.insert({picture->ImageIndex(), ImageKey(picture)});
    FHighest = std::max(FHighest, picture->ImageIndex());
}

void TqorPictureIndexes::Restore(TqorPictureCache* cache, TqorPictureView* picture) {
    if (!cache) return;
    Check(cache);
    cache->GetPicture(picture);
    if (picture->ImageIndex() > 0 && !picture->Picture()->IsEmpty()) {
        FKeys.insert({picture->ImageIndex(), ImageKey(picture)});
        FHighest = std::max(FHighest, picture->ImageIndex());
    }
}
