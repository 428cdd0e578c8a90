// The picture cache: pictures as encoded bytes in memory or file segments.
#include "engine/qorPictureCache.h"

#include "foundation/qorUtils.h"
#include "foundation/qorXML.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"
#include "report/qorClass.h"

namespace {

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    // Digit value 0 to 15 for either case; -1 marks any other character.
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// The bytes of a stored picture value; anything but hexadecimal digit pairs is a corrupt file.
QByteArray DecodeHex(QStringView text) {
    // The byte count halves the text length, so an odd last digit is ignored: "0aF" gives one
    // byte.
    QByteArray bytes(text.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) TqorXMLReader::RaiseException();
        // "aF" gives 10 * 16 + 15 = 175.
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace

void qorStreamToString(TStream& stream, int size, QString& result) {
    // Reads from the stream's current position, which advances by size.
    result = qorBytesToHex(stream.ReadBytes(size));
}

TqorPictureCache::TqorPictureCache(int64_t segmentLimit) : FSegmentLimit(segmentLimit) {}

TqorPictureCache::~TqorPictureCache() {
    Clear();
}

void TqorPictureCache::SetUseFileCache(bool value) {
    // Once a segment exists, the setting is ignored, so all segments are of one kind.
    if (FSegments.empty()) FUseFileCache = value;
}

void TqorPictureCache::SetTempDir(const QString& value) {
    // Once a segment exists, the folder is ignored, so all segment files share one folder.
    if (FSegments.empty()) FTempDir = value;
}

void TqorPictureCache::Clear() {
    // A temporary file stream deletes its file when freed.
    FSegments.clear();
    FItems.clear();
}

void TqorPictureCache::AddSegment() {
    if (FUseFileCache)
        FSegments.emplace_back(Construct<TTempFileStream>(FTempDir));
    else
        FSegments.emplace_back(Construct<TMemoryStream>());
}

TqorCacheItem& TqorPictureCache::AddItem() {
    // The limit is checked before writing, so a picture may carry a segment past it. Example: with
    // limit 100 and a 90-byte segment, a 50-byte picture goes in at 90, and the next picture
    // starts a new segment.
    if (FSegments.empty() || FSegments.back()->Size() >= FSegmentLimit) AddSegment();
    TStream& segment = *FSegments.back();
    TqorCacheItem item;
    item.Segment = static_cast<int32_t>(FSegments.size() - 1);
    item.Offset = static_cast<int32_t>(segment.Size());
    // The position is set to the end so that AppendBytes, which writes to the last segment, lands
    // at the item's offset.
    segment.SetPosition(item.Offset);
    FItems.push_back(item);
    return FItems.back();
}

void TqorPictureCache::AppendBytes(const QByteArray& bytes) {
    FSegments.back()->WriteBuffer(bytes);
}

void TqorPictureCache::AddPicture(TqorPictureView* picture) {
    TBitmap* bitmap = picture->Picture();
    if (!bitmap || bitmap->IsEmpty()) {
        // Number 0 marks no picture, and nothing is stored.
        picture->SetImageIndex(0);
        return;
    }
    const QByteArray bytes = bitmap->SaveToData("PNG");
    AddItem();
    AppendBytes(bytes);
    // After the push, Count is this picture's 1-based number.
    picture->SetImageIndex(Count());
}

int64_t TqorPictureCache::PictureSize(int index) const {
    const TqorCacheItem& item = FItems.at(index);
    // Pictures of one segment follow each other: the next one's offset ends this one.
    const bool nextInSegment = index + 1 < Count() && FItems[index + 1].Segment == item.Segment;
    // With pictures at offsets 0 and 500 in one segment, the first is 500 bytes. The last in a
    // segment runs to the segment's end.
    const int64_t end = nextInSegment ? FItems[index + 1].Offset : FSegments.at(item.Segment)->Size();
    return end - item.Offset;
}

QByteArray TqorPictureCache::ReadPicture(int index) const {
    const TqorCacheItem& item = FItems[index];
    TStream& segment = *FSegments.at(item.Segment);
    // The position is set before every read, so reads do not depend on where the segment was left.
    segment.SetPosition(item.Offset);
    return segment.ReadBytes(PictureSize(index));
}

void TqorPictureCache::GetPicture(TqorPictureView* picture) {
    const int index = picture->ImageIndex();
    // Numbers are 1-based: 0, a negative number or one past Count clears the picture.
    if (index <= 0 || index > Count()) {
        picture->SetPicture(nullptr);
        return;
    }
    if (FSegments.empty()) return;
    // The 1-based number becomes the 0-based item index.
    picture->Picture()->LoadFromData(ReadPicture(index - 1));
}

void TqorPictureCache::SaveToXML(TqorXMLItem* item) {
    item->Clear();
    for (int i = 0; i < Count(); ++i)
        item->Add(QStringLiteral("item"))
            ->SetText(QStringLiteral("stream=\"") + qorBytesToHex(ReadPicture(i)) + u'"');
}

void TqorPictureCache::LoadFromXML(TqorXMLItem* item) {
    Clear();
    for (int i = 0; i < item->Count(); ++i) {
        // A value is decoded before its entry is added, so a corrupt value raises without leaving
        // an entry for itself; pictures read before it stay.
        const QByteArray bytes = DecodeHex(item->Items(i)->Prop(QStringLiteral("stream")));
        AddItem();
        AppendBytes(bytes);
    }
}
