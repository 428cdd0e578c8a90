// Reading tags and item trees from a stream.
#include "foundation/qorXML.h"

#include "foundation/qorXML_stream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Large enough that most documents are read in a handful of calls; the reader gives back
// what it read ahead when it is destroyed.
constexpr qsizetype BufferSize = 64 * 1024;
constexpr qsizetype MaxCachedNames = 4096;

struct TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

bool IsWhiteSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the lazy-load marker `ld="0"` stands in `text` from `from` on as an attribute of its
// own (at the start, after white space, or glued to the closing quote of the value before
// it), with the number of characters to remove (one white space before it goes too); -1 when
// it is absent.
qsizetype FindLazyMarker(QStringView text, qsizetype from, qsizetype& length) {
    for (from = std::max<qsizetype>(from, 2);;) {
        const qsizetype value = text.indexOf(u"=\"0\"", from);
        if (value < 0) return -1;
        const qsizetype at = value - 2;
        if (text.sliced(at, 2).compare(u"ld", Qt::CaseInsensitive) == 0 &&
            (at == 0 || IsWhiteSpace(text[at - 1]) || text[at - 1] == u'"')) {
            const bool blank = at > 0 && IsWhiteSpace(text[at - 1]);
            length = blank ? 7 : 6;
            return blank ? at - 1 : at;
        }
        from = value + 1;
    }
}

// Takes every lazy-load marker out of `text`; true when there was one. All of them go, and
// the blanks around the text with them, so that the one marker the writer puts back reads as
// the same text again.
bool RemoveLazyMarkers(QString& text) {
    qsizetype length = 0;
    qsizetype at = FindLazyMarker(text, 0, length);
    if (at < 0) return false;
    do {
        text.remove(at, length);
        // Joining the two sides can form a new marker that starts up to five characters back.
        at = FindLazyMarker(text, at - 3, length);
    } while (at >= 0);
    qsizetype first = 0;
    while (first < text.size() && IsWhiteSpace(text[first]))
        ++first;
    qsizetype last = text.size();
    while (last > first && IsWhiteSpace(text[last - 1]))
        --last;
    if (first > 0 || last < text.size()) text = text.sliced(first, last - first);
    return true;
}

} // namespace

struct TqorXMLReader::TNameCache {
    std::unordered_map<std::string, QString, TNameHash, std::equal_to<>> Names;
};

// One tag as split from the bytes between '<' and '>'; the pointers are valid until the next
// read. The name ends at the first white space and the text starts after the white space that
// follows; white space at the end goes, and a final '/' marks a childless tag. So a read text
// never starts or ends with white space, and the writer gives back what was read.
struct TqorXMLReader::TTag {
    const char* Name = nullptr;
    qsizetype NameSize = 0;
    const char* Text = nullptr;
    qsizetype TextSize = 0;
    bool Childless = false;
    // The tag as it stands, a final '/' included.
    qsizetype RawNameSize = 0;
    const char* RawText = nullptr;
    qsizetype RawTextSize = 0;

    void Split(const char* data, qsizetype size) {
        const char* end = data + size;
        while (end > data && IsWhiteSpace(end[-1]))
            --end;
        Childless = end > data && end[-1] == '/';
        Name = data;
        RawNameSize = NameEnd(data, end) - data;
        RawText = SkipWhiteSpace(data + RawNameSize, end);
        RawTextSize = end - RawText;

        const char* content = Childless ? end - 1 : end;
        while (content > data && IsWhiteSpace(content[-1]))
            --content;
        NameSize = NameEnd(data, content) - data;
        Text = SkipWhiteSpace(data + NameSize, content);
        TextSize = content - Text;
    }
    bool IsClosing() const { return NameSize > 0 && Name[0] == '/'; }

private:
    static const char* NameEnd(const char* from, const char* end) {
        while (from < end && !IsWhiteSpace(*from))
            ++from;
        return from;
    }
    static const char* SkipWhiteSpace(const char* from, const char* end) {
        while (from < end && IsWhiteSpace(*from))
            ++from;
        return from;
    }
};

namespace {

// A short stream (the form of one page or object) needs no full buffer: the buffer grows when
// a tag does not fit, and rebuilding pages starts a reader for every page.
qsizetype InitialBufferSize(QIODevice* stream) {
    if (stream->isSequential()) return BufferSize;
    return qsizetype(std::clamp<qint64>(stream->size() - stream->pos() + 1, 256, BufferSize));
}

} // namespace

TqorXMLReader::TqorXMLReader(QIODevice* stream)
    : FStream(stream), FBuffer(size_t(InitialBufferSize(stream))), FBufferStart(stream->pos()),
      FSize(stream->size()), FNames(std::make_unique<TNameCache>()) {}

TqorXMLReader::TqorXMLReader(TStream* stream) : TqorXMLReader(std::make_unique<TqorStreamDevice>(*stream)) {}

TqorXMLReader::TqorXMLReader(std::unique_ptr<QIODevice> device) : TqorXMLReader(device.get()) {
    FOwnedDevice = std::move(device);
}

TqorXMLReader::~TqorXMLReader() {
    // Give back what was read ahead, so the next reader of the stream starts after the tag.
    if (!FStream->isSequential()) FStream->seek(Position());
}

void TqorXMLReader::SetPosition(int64_t value) {
    if (!FStream->seek(value)) throw EReadError(QStringLiteral("Stream read error"));
    // A reader made at the end of a file and sent back into it reads with a full buffer.
    if (const auto wanted = size_t(InitialBufferSize(FStream)); wanted > FBuffer.size())
        FBuffer.resize(wanted);
    FBufferStart = value;
    FBufferIndex = 0;
    FBufferCount = 0;
}

void TqorXMLReader::RaiseException() {
    throw TqorInvalidXMLException(QStringLiteral("Invalid file format"));
}

bool TqorXMLReader::Fill(qsizetype& keep) {
    if (keep > 0) {
        std::memmove(FBuffer.data(), FBuffer.data() + keep, static_cast<size_t>(FBufferCount - keep));
        FBufferStart += keep;
        FBufferIndex -= keep;
        FBufferCount -= keep;
        keep = 0;
    }
    // A tag longer than the buffer makes it grow.
    if (FBufferCount == static_cast<qsizetype>(FBuffer.size())) FBuffer.resize(FBuffer.size() * 2);
    const qint64 got =
        FStream->read(FBuffer.data() + FBufferCount, static_cast<qint64>(FBuffer.size()) - FBufferCount);
    if (got < 0) throw EReadError(QStringLiteral("Stream read error"));
    FBufferCount += got;
    return got > 0;
}

void TqorXMLReader::SkipComment() {
    // A comment ends at "-->"; a third dash before '>' starts the count again.
    int dashes = 0;
    for (;;) {
        if (FBufferIndex == FBufferCount) {
            qsizetype keep = FBufferIndex;
            if (!Fill(keep)) RaiseException();
        }
        const char c = FBuffer[static_cast<size_t>(FBufferIndex++)];
        if (dashes == 2) {
            if (c == '>') return;
            dashes = 0;
        } else {
            dashes = c == '-' ? dashes + 1 : 0;
        }
    }
}

bool TqorXMLReader::ReadTag(TTag& tag) {
    for (;;) {
        // Outside a tag everything up to '<' is skipped.
        for (;;) {
            const char* data = FBuffer.data();
            const void* open =
                std::memchr(data + FBufferIndex, '<', static_cast<size_t>(FBufferCount - FBufferIndex));
            if (open) {
                FBufferIndex = static_cast<const char*>(open) - data + 1;
                break;
            }
            FBufferIndex = FBufferCount;
            qsizetype keep = FBufferIndex;
            if (!Fill(keep)) return false;
        }
        qsizetype start = FBufferIndex;
        while (FBufferCount - start < 3 && Fill(start)) {
        }
        if (FBufferCount - start >= 3 && std::memcmp(FBuffer.data() + start, "!--", 3) == 0) {
            FBufferIndex = start + 3;
            SkipComment();
            continue;
        }
        FBufferIndex = start;
        for (;;) {
            const char* data = FBuffer.data();
            const char* from = data + FBufferIndex;
            const size_t available = static_cast<size_t>(FBufferCount - FBufferIndex);
            const char* close = static_cast<const char*>(std::memchr(from, '>', available));
            const size_t scanned = close ? static_cast<size_t>(close - from) : available;
            if (std::memchr(from, '<', scanned)) RaiseException();
            if (close) {
                FBufferIndex = close - data + 1;
                tag.Split(data + start, close - (data + start));
                return true;
            }
            FBufferIndex = FBufferCount;
            if (!Fill(start)) RaiseException();
        }
    }
}

QString TqorXMLReader::DecodeName(const char* data, qsizetype size) {
    const std::string_view key(data, static_cast<size_t>(size));
    auto& names = FNames->Names;
    if (const auto found = names.find(key); found != names.end()) return found->second;
    QString name = DecodeText(data, size);
    if (static_cast<qsizetype>(names.size()) < MaxCachedNames) names.emplace(std::string(key), name);
    return name;
}

QString TqorXMLReader::DecodeText(const char* data, qsizetype size) const {
    if (size == 0) return QString();
    return FOldFormat ? QString::fromLatin1(data, size) : QString::fromUtf8(data, size);
}

void TqorXMLReader::ReadHeader() {
    TTag tag;
    if (!ReadTag(tag) || tag.NameSize < 4 || std::memcmp(tag.Name, "?xml", 4) != 0) RaiseException();
    const std::string_view text(tag.Text, static_cast<size_t>(tag.TextSize));
    std::string_view version;
    if (const size_t at = text.find("version=\""); at != std::string_view::npos)
        version = text.substr(at + 9, 3);
    FOldFormat = version == "1.0" && text.find("standalone=") == std::string_view::npos;
}

bool TqorXMLReader::ReadItem(QString& name, QString& text) {
    TTag tag;
    if (!ReadTag(tag)) return false;
    // The raw form: a childless tag keeps its '/'.
    name = DecodeName(tag.Name, tag.RawNameSize);
    text = DecodeText(tag.RawText, tag.RawTextSize);
    return true;
}

bool TqorXMLReader::OpenItem(TqorXMLItem* item, const TTag& tag, int64_t start, bool readChildren) {
    // "<a/ x>" or "<a//>": a '/' ends a name only as the childless mark, which it is not here,
    // and no tag the writer makes could give such a name back.
    if (tag.Name[tag.NameSize - 1] == '/') RaiseException();
    item->FName = DecodeName(tag.Name, tag.NameSize);
    item->FText = DecodeText(tag.Text, tag.TextSize);
    if (!RemoveLazyMarkers(item->FText)) return false;
    item->FUnloadable = true;
    if (readChildren) return false;
    item->SetOffset(start);
    item->FLoaded = false;
    item->FStorage = TqorXMLItem::TStorage::Source;
    return true;
}

void TqorXMLReader::ReadRootItem(TqorXMLItem* item, bool readChildren) {
    struct TFrame {
        TqorXMLItem* Item; // null inside a skipped subtree
        QString Name;
        bool Skipped;
    };
    TTag tag;
    int64_t start = Position();
    if (!ReadTag(tag) || tag.NameSize == 0 || tag.IsClosing()) RaiseException();
    const bool skipped = OpenItem(item, tag, start, readChildren);
    if (tag.Childless) return;

    std::vector<TFrame> open;
    open.push_back({item, item->FName, skipped});
    while (!open.empty()) {
        start = Position();
        // A document that ends before its items are closed is incomplete.
        if (!ReadTag(tag)) RaiseException();
        if (tag.NameSize == 0) {
            open.pop_back();
            continue;
        }
        if (tag.IsClosing()) {
            const QString name = DecodeName(tag.Name + 1, tag.NameSize - 1);
            const QString& expected = open.back().Name;
            if (name != expected && name.compare(expected, Qt::CaseInsensitive) != 0) RaiseException();
            open.pop_back();
            continue;
        }
        TFrame& parent = open.back();
        TqorXMLItem* child = nullptr;
        bool skipChildren = parent.Skipped;
        if (!parent.Skipped) {
            auto created = std::make_unique<TqorXMLItem>();
            created->FParent = parent.Item;
            parent.Item->Children().push_back(created.get());
            child = created.release();
            skipChildren = OpenItem(child, tag, start, readChildren);
        }
        if (tag.Childless) continue;
        if (static_cast<int>(open.size()) >= MaxDepth) RaiseException();
        QString name = child ? child->FName : DecodeName(tag.Name, tag.NameSize);
        open.push_back({child, std::move(name), skipChildren});
    }
}
