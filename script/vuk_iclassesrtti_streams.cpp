// Streams for scripts. A script's buffer is a string: Read and Write move the bytes of its
// 16-bit storage, and counts are cut to the data there is (the stream's rest for Read, the
// string's storage for Write), so no count ever reaches past either.
#include "platform/Streams.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_iclassesrtti_parts.h"

#include <algorithm>
#include <cstring>

namespace {

int64_t ReadIntoString(TStream& stream, TvukArgs& a) {
    // Clamped at 0 when the position is past the end: size 10 at position 12 gives rest 0 instead
    // of a negative count.
    const int64_t rest = std::max<int64_t>(stream.Size() - stream.Position(), 0);
    // A negative count reads nothing, and a count above the rest is cut: asking 100 with rest 10
    // reads 10.
    const int64_t count = std::clamp<int64_t>(a.Int64(1), 0, rest);
    QByteArray bytes(static_cast<qsizetype>(count), '\0');
    // The stream may deliver fewer bytes than asked; only `read` is used from here on.
    const int64_t read = stream.Read(bytes.data(), count);
    // As many characters as bytes were read; their storage starts with those bytes.
    QString buffer(static_cast<qsizetype>(read), QChar(0));
    // Copies `read` bytes into the first half of the 2×read bytes of character storage, leaving
    // the rest zero. Three bytes read give three characters whose storage starts with those bytes.
    std::memcpy(buffer.data(), bytes.constData(), static_cast<size_t>(read));
    // Writes the string back into the script's var Buffer argument.
    a.Set(0, Variant(buffer));
    return read;
}

int64_t WriteFromString(TStream& stream, TvukArgs& a) {
    const QString buffer = a.Str(0);
    // The byte size of the string's 16-bit storage: "abc" is 6 bytes.
    const int64_t storage = int64_t(buffer.size()) * int64_t(sizeof(QChar));
    // With "abc", a count of 10 writes 6 bytes and a negative count writes none.
    const int64_t count = std::clamp<int64_t>(a.Int64(1), 0, storage);
    return stream.Write(buffer.constData(), count);
}

// Maps the Word origin constants scripts pass to the stream's seek origins. Any other number
// raises EStreamError naming it.
TSeekOrigin SeekOrigin(int origin) {
    switch (origin) {
    case soFromBeginning:
        return soBeginning;
    case soFromCurrent:
        return soCurrent;
    case soFromEnd:
        return soEnd;
    default:
        throw EStreamError(QStringLiteral("Invalid stream seek origin (%1)").arg(origin));
    }
}

} // namespace

// Read and Write results are cut to int for Longint, while Seek, Position and Size pass 64-bit
// values through. Size has no setter.
void vukBindStreams(TvukScript* script) {
    TvukClassBinder<TStream>(script, QStringLiteral("TObject"))
        .Method("function Read(var Buffer: string; Count: Longint): Longint",
                [](TStream& self, TvukArgs& a) { return static_cast<int>(ReadIntoString(self, a)); })
        .Method("function Write(Buffer: string; Count: Longint): Longint",
                [](TStream& self, TvukArgs& a) { return static_cast<int>(WriteFromString(self, a)); })
        .Method("function Seek(Offset: Longint; Origin: Word): Longint",
                [](TStream& self, TvukArgs& a) { return self.Seek(a.Int64(0), SeekOrigin(a.Int(1))); })
        .Method("function CopyFrom(Source: TStream; Count: Longint): Longint",
                [](TStream& self, TvukArgs& a) { return self.CopyFrom(a.Ref<TStream>(0), a.Int64(1)); })
        .Property(
            "Position", "Longint", [](TStream& self) { return self.Position(); },
            [](TStream& self, const Variant& value) { self.SetPosition(value.AsInt64()); })
        .Property("Size", "Longint", [](TStream& self) { return self.Size(); });

    TvukClassBinder<TFileStream>(script, QStringLiteral("TStream"))
        .Constructor("constructor Create(Filename: String; Mode: Word)", [](const TClass*, TvukArgs& a) {
            // The mode is cut to 16 bits, as the Word parameter declares. The constructor binder
            // makes the script own the new stream.
            return Construct<TFileStream>(a.Str(0), static_cast<uint16_t>(a.Int(1)));
        });

    TvukClassBinder<TMemoryStream>(script, QStringLiteral("TStream"))
        .Method("procedure Clear", [](TMemoryStream& self, TvukArgs&) { self.Clear(); })
        .Method("procedure LoadFromStream(Stream: TStream)",
                [](TMemoryStream& self, TvukArgs& a) { self.LoadFromStream(a.Ref<TStream>(0)); })
        .Method("procedure LoadFromFile(Filename: String)",
                [](TMemoryStream& self, TvukArgs& a) { self.LoadFromFile(a.Str(0)); })
        .Method("procedure SaveToStream(Stream: TStream)",
                [](TMemoryStream& self, TvukArgs& a) { self.SaveToStream(a.Ref<TStream>(0)); })
        .Method("procedure SaveToFile(Filename: String)",
                [](TMemoryStream& self, TvukArgs& a) { self.SaveToFile(a.Str(0)); });
}
