/*
 * Reads and writes a tree of elements in a reduced XML form. StrToXML and AppendStrToXML escape
 * attribute values, and XMLToStr unescapes them. TvukXMLItem keeps each element's attributes as
 * raw escaped text and edits single values in place. TvukXMLDocument loads by running a
 * TvukXMLReader over the stream: first the header tag, then one root element built into its root
 * item. It saves through a TvukXMLWriter that buffers lines and writes the header and then the
 * tree. Reading, writing, copying and freeing all use explicit stacks, not recursion.
 */
#include "script/vuk_xml.h"

#include "platform/Exceptions.h"
#include "platform/Formatting.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Escaping

namespace {

// Any character this accepts makes StrToXML build a new string. AppendStrToXML then writes it as
// "&#" plus its 16-bit code plus ";". The codes 10 and 13 are line feed and carriage return.
bool NeedsReference(QChar c) {
    const char16_t u = c.unicode();
    // A lone surrogate would not survive UTF-8; a reference keeps it.
    return u == 10 || u == 13 || u == '"' || u == '&' || u == '<' || u == '>' || c.isSurrogate();
}

// Appends the character with that code; false for a code that is no character.
bool AppendCode(QString& s, int64_t code) {
    // A negative code or one above 0x10FFFF is refused. XMLToStr then copies the reference text as
    // plain characters.
    if (code < 0 || code > 0x10FFFF) return false;
    s += QChar::fromUcs4(static_cast<char32_t>(code));
    return true;
}

} // namespace

void AppendStrToXML(QString& out, QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // A surrogate pair is a valid character: UTF-8 carries it.
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
        } else if (NeedsReference(c)) {
            out += u"&#";
            out += QString::number(c.unicode());
            out += u';';
        } else {
            out += c;
        }
    }
}

QString StrToXML(const QString& s) {
    // When nothing needs a reference, the input is returned as it is. A valid surrogate pair also
    // passes NeedsReference, so such strings take the slow path, where AppendStrToXML keeps the
    // pair.
    if (std::none_of(s.begin(), s.end(), NeedsReference)) return s;
    QString result;
    result.reserve(s.size() + 16);
    AppendStrToXML(result, s);
    return result;
}

QString XMLToStr(const QString& s) {
    // Without any '&' there can be no reference, so the input is returned unchanged.
    if (!s.contains(u'&')) return s;
    QString result;
    result.reserve(s.size());
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'&' && i + 1 < n) {
            // A numeric reference needs at least three characters after the '&': '#', a digit and
            // ';'. Trace of "&#65;": end is 4, the digits "65" give code 65, 'A' is appended and i
            // jumps to 5.
            if (n - i - 1 >= 3 && s[i + 1] == u'#') {
                // One digit is always taken: the terminator is searched from the fourth character.
                const qsizetype end = s.indexOf(u';', i + 3);
                if (end >= 0) {
                    const int32_t code = StrToInt(s.mid(i + 2, end - i - 2));
                    // An out-of-range code, like a missing ';', falls through. The '&' is then
                    // copied as plain text and the rest follows character by character.
                    if (AppendCode(result, code)) {
                        i = end + 1;
                        continue;
                    }
                }
            } else if (QStringView(s).mid(i + 1, 5) == u"quot;") {
                result += u'"';
                i += 6;
                continue;
            }
        }
        result += c;
        ++i;
    }
    return result;
}

// Example: s = "a<b", i = 2. The code is "60"; inserting at index 2 gives "a<#60;b", then index 1
// becomes '&', giving "a&#60;b". An i out of range leaves s unchanged.
void ReplaceChars(QString& s, int i) {
    if (i < 1 || i > s.size()) return;
    const QString code = QString::number(s[i - 1].unicode());
    s.insert(i, u'#' + code + u';');
    s[i - 1] = u'&';
}

// ---------------------------------------------------------------------------------------------
// TvukXMLItem

TvukXMLItem::~TvukXMLItem() {
    // Clear frees the subtree iteratively, so destroying a deep tree does not recurse through the
    // child destructors.
    Clear();
}

TvukXMLItem* TvukXMLItem::GetItems(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[static_cast<size_t>(index)].get();
}

TvukXMLItem* TvukXMLItem::Add() {
    return AddItem(std::make_unique<TvukXMLItem>());
}

TvukXMLItem* TvukXMLItem::AddItem(std::unique_ptr<TvukXMLItem> item) {
    TvukXMLItem* raw = item.get();
    // The parent link is set whenever an item is stored in FItems. Detach relies on this to find
    // the item among its parent's children.
    raw->FParent = this;
    FItems.push_back(std::move(item));
    return raw;
}

TvukXMLItem* TvukXMLItem::AddItem(TvukXMLItem* child) {
    // TakeChild detaches first, so a child of this item is moved to the end, not duplicated.
    return AddItem(TakeChild(child));
}

TvukXMLItem* TvukXMLItem::InsertItem(int index, std::unique_ptr<TvukXMLItem> item) {
    TvukXMLItem* raw = item.get();
    raw->FParent = this;
    // An index out of range is clamped: a negative one inserts first, one past the end appends. In
    // the raw-pointer overload the child is already removed, so when it moves within this item the
    // index counts positions without it.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, std::move(item));
    return raw;
}

TvukXMLItem* TvukXMLItem::InsertItem(int index, TvukXMLItem* child) {
    return InsertItem(index, TakeChild(child));
}

std::unique_ptr<TvukXMLItem> TvukXMLItem::TakeChild(TvukXMLItem* child) {
    // Only an item owned by a parent can be taken. A free item must go through the unique_ptr
    // overloads.
    if (child == nullptr || child->FParent == nullptr)
        throw EInvalidPointer(QStringLiteral("Item has no parent to take it from"));
    return child->Detach();
}

std::unique_ptr<TvukXMLItem> TvukXMLItem::Detach() {
    // A free item gives null, and nothing changes.
    if (FParent == nullptr) return nullptr;
    auto& siblings = FParent->FItems;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<TvukXMLItem> self = std::move(*it);
    siblings.erase(it);
    FParent = nullptr;
    return self;
}

int TvukXMLItem::Find(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->FName.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A missing name adds a child, so two calls with the same name return the same child, never a
// duplicate.
TvukXMLItem* TvukXMLItem::FindItem(const QString& name) {
    const int i = Find(name);
    if (i >= 0) return FItems[static_cast<size_t>(i)].get();
    TvukXMLItem* item = Add();
    item->FName = name;
    return item;
}

int TvukXMLItem::IndexOf(const TvukXMLItem* item) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == item) return i;
    return -1;
}

TvukXMLItem* TvukXMLItem::Root() {
    TvukXMLItem* item = this;
    while (item->FParent)
        item = item->FParent;
    return item;
}

// Looks for the name followed by '="', either at the start or right after a space, so "pos" never
// matches inside "xpos". last keeps i + nameLength + 1 inside the text; a text shorter than the
// name plus two gives -1. Trace in text="abc" pos="3:10": pos sits at 11 after the space at 10,
// '=' and '"' are at 14 and 15, and 16 is returned.
int TvukXMLItem::ValueStart(const QString& name) const {
    const qsizetype nameLength = name.size();
    const qsizetype last = FText.size() - nameLength - 2;
    for (qsizetype i = 0; i <= last; ++i) {
        if (i > 0 && FText[i - 1] != u' ') continue;
        if (FText[i + nameLength] != u'=' || FText[i + nameLength + 1] != u'"') continue;
        if (QStringView(FText).mid(i, nameLength).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i + nameLength + 2);
    }
    return -1;
}

QString TvukXMLItem::GetProp(const QString& name) const {
    const int start = ValueStart(name);
    if (start < 0) return QString();
    // An unclosed value runs to the end of the text. An absent attribute gives a null string; use
    // PropExists to tell it from an empty value.
    qsizetype end = FText.indexOf(u'"', start);
    if (end < 0) end = FText.size();
    return XMLToStr(FText.mid(start, end - start));
}

bool TvukXMLItem::PropExists(const QString& name) const {
    return ValueStart(name) >= 0;
}

void TvukXMLItem::SetProp(const QString& name, const QString& value) {
    const QString piece = name + QStringLiteral("=\"") + StrToXML(value) + u'"';
    const int start = ValueStart(name);
    qsizetype at = FText.size();
    if (start >= 0) {
        // at is where the name begins. The old name="value", closing quote included, is removed,
        // and the new piece goes into the same place, so the order of attributes is kept. A new
        // attribute goes at the end.
        at = start - name.size() - 2;
        const qsizetype quote = FText.indexOf(u'"', start);
        const qsizetype end = quote < 0 ? FText.size() : quote + 1;
        FText.remove(at, end - at);
    }
    // Examples: in a="1", setting b to x inserts ' b="x"' at 5, giving a="1" b="x". Setting a to
    // 22 then removes the five characters a="1" at 0 and inserts a="22" without a space, since at
    // is 0.
    if (at > 0 && FText[at - 1] != u' ')
        FText.insert(at, u' ' + piece);
    else
        FText.insert(at, piece);
}

void TvukXMLItem::Clear() {
    // FItems is moved out and cleared, so this item is empty before any child is destroyed. Each
    // popped item hands its children to pending and is emptied before it dies, so its own
    // destructor's Clear finds nothing and nothing recurses.
    std::vector<std::unique_ptr<TvukXMLItem>> pending = std::move(FItems);
    FItems.clear();
    while (!pending.empty()) {
        std::unique_ptr<TvukXMLItem> item = std::move(pending.back());
        pending.pop_back();
        for (auto& child : item->FItems)
            pending.push_back(std::move(child));
        item->FItems.clear();
    }
}

void TvukXMLItem::Assign(const TvukXMLItem* item) {
    Clear();
    // A null item only removes the children; name, text and data stay as they were.
    if (item == nullptr) return;
    FName = item->FName;
    FText = item->FText;
    // FData is copied as a pointer value, so both trees then point to the same data.
    FData = item->FData;
    // Depth-first copy with an explicit stack of (source, target) pairs.
    std::vector<std::pair<const TvukXMLItem*, TvukXMLItem*>> pending{{item, this}};
    while (!pending.empty()) {
        auto [source, target] = pending.back();
        pending.pop_back();
        // Children are added to each target in source order, so sibling order is kept even though
        // the stack handles subtrees last-first.
        for (const auto& child : source->FItems) {
            TvukXMLItem* copy = target->Add();
            copy->FName = child->FName;
            copy->FText = child->FText;
            copy->FData = child->FData;
            pending.emplace_back(child.get(), copy);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TvukXMLDocument

TvukXMLDocument::TvukXMLDocument() : FRoot(std::make_unique<TvukXMLItem>()) {}

TvukXMLDocument::~TvukXMLDocument() = default;

std::unique_ptr<TvukXMLItem> TvukXMLDocument::TakeRoot() {
    // A fresh item replaces the one handed over, so Root never returns null.
    return std::exchange(FRoot, std::make_unique<TvukXMLItem>());
}

void TvukXMLDocument::Clear() {
    // Only the children go; the root keeps its name and text.
    FRoot->Clear();
}

void TvukXMLDocument::LoadFromStream(QIODevice& stream) {
    // The reader is built before the tree is cleared and records the stream's current position and
    // size.
    TvukXMLReader reader(stream);
    FRoot->Clear();
    reader.ReadHeader();
    // The result is ignored. A stream holding only the header leaves the root without a name, and
    // SaveToStream handles that. Nothing after the root element is read.
    reader.ReadRootItem(*FRoot);
}

void TvukXMLDocument::LoadFromBytes(const QByteArray& bytes) {
    // QBuffer takes a non-const byte array, so the input is copied first.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

void TvukXMLDocument::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    LoadFromStream(file);
}

void TvukXMLDocument::SaveToStream(QIODevice& stream) const {
    TvukXMLWriter writer(stream);
    writer.SetAutoIndent(FAutoIndent);
    writer.WriteHeader();
    // A document read from a header alone has a root without a name, which no tag can write.
    if (FRoot->Name().isEmpty())
        writer.FlushBuffer();
    else
        writer.WriteRootItem(*FRoot);
}

QByteArray TvukXMLDocument::SaveToBytes() const {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    return data;
}

void TvukXMLDocument::SaveToFile(const QString& fileName) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit. If SaveToStream
    // throws, nothing is committed and the old file stays.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    SaveToStream(file);
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

// ---------------------------------------------------------------------------------------------
// TvukXMLReader

TvukXMLReader::TvukXMLReader(QIODevice& stream)
    : FBuffer(std::make_unique<char[]>(BufferSize)), FPosition(stream.pos()), FSize(stream.size()),
      FStream(stream) {}

TvukXMLReader::~TvukXMLReader() {
    FStream.seek(FPosition);
}

// The buffered bytes are dropped, so the next read starts at value.
void TvukXMLReader::SetPosition(int64_t value) {
    FPosition = value;
    FStream.seek(value);
    FBufPos = FBufEnd = 0;
}

void TvukXMLReader::RaiseException() {
    throw Exception(QStringLiteral("Invalid file format"));
}

void TvukXMLReader::ReadBuffer() {
    const qint64 count = FStream.read(FBuffer.get(), BufferSize);
    // A failed read (-1) counts as zero bytes.
    FBufEnd = count > 0 ? static_cast<int>(count) : 0;
    FBufPos = 0;
}

bool TvukXMLReader::NextByte(char& c) {
    // Reading stops at the size recorded at construction.
    if (FPosition >= FSize) return false;
    if (FBufPos >= FBufEnd) {
        ReadBuffer();
        if (FBufEnd == 0) return false; // the stream gave less than its size promised
    }
    c = FBuffer[FBufPos++];
    ++FPosition;
    return true;
}

void TvukXMLReader::ReadHeader() {
    QString name, text;
    ReadItem(name, text);
    // Only the name is checked; the header's attributes are ignored. Comments before it are
    // skipped by ReadItem.
    if (!name.startsWith(QStringLiteral("?xml"))) RaiseException();
}

// Bytes before '<' are skipped, which drops any text between tags. Inside a tag the bytes gather
// in FTag until '>', and a '<' there raises. When the first three bytes are "!--", a comment runs
// until two dashes and then a '>', and scanning resumes outside, so comments never reach the
// caller. If the stream ends inside a tag, it raises; if it ends elsewhere, name and text come
// back empty.
void TvukXMLReader::ReadItem(QString& name, QString& text) {
    enum class State { Outside, InTag, InComment, Done };
    State state = State::Outside;
    int dashes = 0;
    FTag.clear();
    char c;
    while (state != State::Done && NextByte(c)) {
        switch (state) {
        case State::Outside:
            if (c == '<') state = State::InTag;
            break;
        case State::InTag:
            if (c == '>') {
                state = State::Done;
            } else if (c == '<') {
                RaiseException();
            } else {
                FTag += c;
                if (FTag.size() == 3 && FTag == "!--") {
                    state = State::InComment;
                    FTag.clear();
                }
            }
            break;
        case State::InComment:
            // dashes counts consecutive '-'. Once two are seen, the next byte must be '>' to end
            // the comment; any other byte starts the count over.
            if (dashes == 2) {
                if (c == '>') state = State::Outside;
                dashes = 0;
            } else if (c == '-') {
                ++dashes;
            } else {
                dashes = 0;
            }
            break;
        case State::Done:
            break;
        }
    }
    if (state == State::InTag) RaiseException();
    name.clear();
    text.clear();
    if (state != State::Done) return;
    // Blanks (spaces, tabs, line breaks) end the name, and after the attributes they mean
    // nothing; the writer puts one blank before the attributes. So what was read saves and
    // reads back the same, closing tags included. (A blank first leaves the name empty, as a
    // closing tag without a name; a tag starting "!--" is always a comment.)
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!FTag.isEmpty() && isBlank(FTag.back()))
        FTag.chop(1);
    // Trace: FTag 'item text="a" /' splits at index 4 into the name "item" and the text 'text="a"
    // /'.
    const auto space = std::find_if(FTag.cbegin(), FTag.cend(), isBlank);
    const qsizetype blank = space == FTag.cend() ? -1 : space - FTag.cbegin();
    if (blank >= 0) {
        text = QString::fromUtf8(FTag.mid(blank + 1).trimmed());
        FTag.truncate(blank);
    }
    name = QString::fromUtf8(FTag);
}

namespace {

// Strips the "/" of an empty-element tag; true when the element is complete without children.
bool CompleteWithoutChildren(TvukXMLItem& item) {
    // Example: '<a/>' gives the name "a/", which becomes "a". '<a x="1" />' gives the text 'x="1"
    // /', which becomes 'x="1" ' with its blank kept; WriteItem then writes it back as 'x="1" />'.
    if (item.Name().endsWith(u'/')) {
        item.SetName(item.Name().chopped(1));
        return true;
    }
    if (item.Text().endsWith(u'/')) {
        item.SetText(item.Text().chopped(1));
        return true;
    }
    return false;
}

bool IsClosing(const QString& name) {
    return name.isEmpty() || name.startsWith(u'/');
}

} // namespace

// When the first tag read is the end of the stream, item is left untouched.
bool TvukXMLReader::ReadRootItem(TvukXMLItem& item) {
    QString name, text;
    ReadItem(name, text);
    if (IsClosing(name)) {
        // The end of the stream; a closing tag that opens the document is malformed.
        if (!name.isEmpty()) RaiseException();
        return false;
    }
    item.SetName(name);
    item.SetText(text);
    if (CompleteWithoutChildren(item)) return true;

    // open is the chain of elements still waiting for their closing tag, innermost last. Each new
    // tag becomes a child of open.back().
    std::vector<TvukXMLItem*> open{&item};
    while (!open.empty()) {
        ReadItem(name, text);
        if (IsClosing(name)) {
            // A closing tag ends the innermost open element and must name it; the end of the
            // stream closes whatever is still open.
            if (!name.isEmpty() &&
                QStringView(name).mid(1).compare(open.back()->Name(), Qt::CaseInsensitive) != 0)
                RaiseException();
            open.pop_back();
            continue;
        }
        TvukXMLItem* child = open.back()->Add();
        child->SetName(name);
        child->SetText(text);
        // Only an element without a '/' of its own is pushed, so an empty-element tag never waits
        // for a closing tag.
        if (!CompleteWithoutChildren(*child)) open.push_back(child);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// TvukXMLWriter

void TvukXMLWriter::WriteLn(const QByteArray& line) {
    FBuffer += line;
    // Lines end in CR LF only when indenting; otherwise the whole document is one line. The buffer
    // goes to the stream once it passes 4096 bytes.
    if (FAutoIndent) FBuffer += "\r\n";
    if (FBuffer.size() > 4096) FlushBuffer();
}

void TvukXMLWriter::FlushBuffer() {
    if (FBuffer.isEmpty()) return;
    // A short write raises EWriteError, and the buffer keeps its bytes.
    if (FStream.write(FBuffer) != FBuffer.size()) throw EWriteError(QStringLiteral("Stream write error"));
    FBuffer.clear();
}

void TvukXMLWriter::WriteHeader() {
    WriteLn(QByteArrayLiteral("<?xml version=\"1.0\"?>"));
}

void TvukXMLWriter::WriteIndented(int level, const QByteArray& line) {
    // level is a count of spaces, added only with AutoIndent.
    if (FAutoIndent && level > 0) FBuffer += QByteArray(level, ' ');
    WriteLn(line);
}

void TvukXMLWriter::WriteItem(const TvukXMLItem& item, int level) {
    QByteArray line = '<' + item.Name().toUtf8();
    if (!item.Text().isEmpty()) {
        // One blank separates the name from the attributes, unless the text already starts with
        // one.
        if (!item.Text().startsWith(u' ')) line += ' ';
        line += item.Text().toUtf8();
    }
    // An element without children becomes an empty-element tag and gets no closing tag.
    line += item.Count() == 0 ? "/>" : ">";
    WriteIndented(level, line);
}

void TvukXMLWriter::WriteRootItem(const TvukXMLItem& rootItem) {
    // Each entry is an element and the index of its next child to write.
    std::vector<std::pair<const TvukXMLItem*, int>> open;
    WriteItem(rootItem, 0);
    if (rootItem.Count() > 0) open.emplace_back(&rootItem, 0);
    while (!open.empty()) {
        // item and next refer into open. They must not be used after emplace_back, which may
        // reallocate the vector.
        auto& [item, next] = open.back();
        // level is twice the stack depth. Children of the root are indented 2 and grandchildren 4.
        // An element's closing tag is written at level - 2, which is the indent of its opening
        // tag.
        const int level = 2 * static_cast<int>(open.size());
        if (next < item->Count()) {
            const TvukXMLItem* child = item->GetItems(next++);
            WriteItem(*child, level);
            if (child->Count() > 0) open.emplace_back(child, 0);
        } else {
            WriteIndented(level - 2, "</" + item->Name().toUtf8() + '>');
            open.pop_back();
        }
    }
    // The header and every line still buffered reach the stream here.
    FlushBuffer();
}
