// The wide-string list: storage, text and files.
#include "foundation/qorUnicodeUtils.h"

#include "platform/Exceptions.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"

namespace {

constexpr char16_t LineSeparator = 0x2028;

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar(LineSeparator);
}

QString DecodeUtf16(const QByteArray& bytes) {
    // An odd trailing byte cannot form a UTF-16 unit and is dropped, so 5 bytes decode as the
    // first 4.
    return DecodeText(QByteArrayView(bytes).first(bytes.size() & ~qsizetype(1)), TEncoding::Unicode);
}

// 8-bit text is UTF-8; bytes that are not fall back to one character per byte, so nothing is
// lost.
QString Decode8Bit(const QByteArray& bytes) {
    // Latin-1 maps each byte to the character with the same code, so bytes that are not valid
    // UTF-8 still become one character each.
    return QByteArrayView(bytes).isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

} // namespace

void TWideStrings::DeclareClass(TDeclare& c) {
    c.Name("TWideStrings");
}

TqorWideStrings::TqorWideStrings() = default;

TqorWideStrings::~TqorWideStrings() = default;

void TqorWideStrings::DeclareClass(TDeclare& c) {
    c.Name("TqorWideStrings");
}

void TqorWideStrings::BoundsError() {
    throw Exception(QStringLiteral("Wide String Out of Bounds"));
}

QString TqorWideStrings::Get(int index) const {
    if (index < 0 || index >= Count()) return QString();
    return FList[static_cast<size_t>(index)].String;
}

void TqorWideStrings::Put(int index, const QString& text) {
    // Count itself is allowed and appends through Add. A replaced string keeps its object.
    if (index < 0 || index > Count()) BoundsError();
    if (index == Count()) {
        Add(text);
    } else {
        FList[static_cast<size_t>(index)].String = text;
        ForgetText();
    }
}

TObject* TqorWideStrings::GetObject(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return FList[static_cast<size_t>(index)].Object;
}

void TqorWideStrings::PutObject(int index, TObject* object) {
    if (index < 0 || index >= Count()) return;
    FList[static_cast<size_t>(index)].Object = object;
    // Objects do not change Text, so only the SetText shortcut is dropped. That shortcut assumes
    // no objects, and SetText with the same text must clear them again.
    FSplitKnown = false;
}

void TqorWideStrings::Insert(int index, const QString& text) {
    if (index < 0 || index > Count()) BoundsError();
    FList.insert(FList.begin() + index, TEntry{text, nullptr});
    ForgetText();
}

void TqorWideStrings::Delete(int index) {
    if (index < 0 || index >= Count()) IndexError(index);
    FList.erase(FList.begin() + index);
    ForgetText();
}

void TqorWideStrings::Clear() {
    FList.clear();
    ForgetText();
}

int TqorWideStrings::Add(const QString& text) {
    FList.push_back(TEntry{text, nullptr});
    ForgetText();
    return Count() - 1;
}

int TqorWideStrings::IndexOf(const QString& text) const {
    for (size_t i = 0; i < FList.size(); ++i) {
        if (FList[i].String == text) return static_cast<int>(i);
    }
    return -1;
}

void TqorWideStrings::Assign(TPersistent* source) {
    const auto* strings = ObjectAs<TStrings>(source);
    if (!strings) {
        TStrings::Assign(source);
        return;
    }
    // Assigning a list to itself would clear the source before copying it, so it does nothing.
    if (strings == this) return;
    Updating([&] {
        Clear();
        AddStrings(*strings);
    });
}

void TqorWideStrings::SetText(const QString& text) {
    // The same text again leaves the same lines.
    if (FSplitKnown && text == FSplitText) return;
    // Whether joining the lines gives the text back: every break is CR LF, one ends the text.
    bool joinsBack = true;
    // Clear and Add reset both caches, so the split and the text are recorded only after the lines
    // are built. Empty text leaves an empty list, and joinsBack stays true.
    Updating([&] {
        Clear();
        const qsizetype size = text.size();
        qsizetype at = 0;
        while (at < size) {
            const qsizetype start = at;
            while (at < size && !IsLineBreak(text[at]))
                ++at;
            Add(text.mid(start, at - start));
            const qsizetype breakStart = at;
            // At most one of each is taken, in this order, so CR LF is one break while LF CR is
            // two. For a, CR, LF, LF, b the lines are "a", "" and "b"; the lone LF and the
            // unterminated last line make joinsBack false.
            for (const char16_t part : {u'\r', u'\n', LineSeparator}) {
                if (at < size && text[at] == QChar(part)) ++at;
            }
            joinsBack = joinsBack && at - breakStart == 2 && text[breakStart] == u'\r' &&
                        text[breakStart + 1] == u'\n';
        }
    });
    FSplitText = text;
    FSplitKnown = true;
    if (joinsBack) {
        FText = text;
        FTextKnown = true;
    }
}

QString TqorWideStrings::Text() const {
    // The text is built from the lines once and kept until an edit calls ForgetText. The fields
    // are mutable so this const reader can fill them.
    if (!FTextKnown) {
        FText = TStrings::Text();
        FTextKnown = true;
    }
    return FText;
}

void TqorWideStrings::LoadFromStream(TStream& stream) {
    const int64_t size = stream.Size() - stream.Position();
    // Two bytes or fewer skip the mark test. Otherwise two bytes are read, and when they are not
    // FF FE the stream moves back over them so the 8-bit read starts at the same place.
    if (size > 2) {
        const QByteArray mark = stream.ReadBytes(2);
        if (mark == QByteArray("\xFF\xFE", 2)) {
            SetText(DecodeUtf16(stream.ReadBytes(size - 2)));
            return;
        }
        stream.Seek(-mark.size(), soCurrent);
    }
    SetText(Decode8Bit(stream.ReadBytes(size)));
}

void TqorWideStrings::LoadFromWStream(TStream& stream) {
    SetText(DecodeUtf16(stream.ReadToEnd()));
}

void TqorWideStrings::SaveToStream(TStream& stream) const {
    stream.WriteBuffer(EncodeText(Text(), TEncoding::Unicode));
}

void TqorWideStrings::LoadFromFile(const QString& fileName) {
    // The file is opened before the list is touched, so a failure to open leaves the list as it
    // was.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TqorWideStrings::SaveToFile(const QString& fileName) const {
    TFileStream file(fileName, fmCreate);
    // With the mark, LoadFromFile reads the file back as the UTF-16 it is.
    file.WriteBuffer(QByteArray("\xFF\xFE", 2));
    SaveToStream(file);
    file.Commit();
}

void TqorWideStrings::DefineProperties(TFiler* filer) {
    TStrings::DefineProperties(filer);
    // The three names share one reader; only UTF8W has a writer. The filer is told there is data
    // only when the list is not empty.
    const auto read = [this](TReader& reader) { ReadStrings(reader); };
    // Readers give every 8-bit string value as UTF-8 text, which is what "UTF8" holds.
    filer->DefineProperty(QStringLiteral("Strings"), read, nullptr, false);
    filer->DefineProperty(QStringLiteral("UTF8"), read, nullptr, false);
    filer->DefineProperty(
        QStringLiteral("UTF8W"), read, [this](TWriter& writer) { WriteStrings(writer); }, Count() > 0);
}

void TqorWideStrings::ReadStrings(TReader& reader) {
    Updating([&] {
        // Reading replaces the whole list. The stored form holds strings only, so every entry
        // comes back without an object.
        Clear();
        reader.ReadListBegin();
        while (!reader.EndOfList())
            Add(reader.ReadString());
        reader.ReadListEnd();
    });
}

void TqorWideStrings::WriteStrings(TWriter& writer) const {
    writer.WriteListBegin();
    for (const TEntry& entry : FList)
        writer.WriteString(entry.String);
    writer.WriteListEnd();
}
