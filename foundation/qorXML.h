#pragma once
// The XML document of the report pack: a tree of items read from and written to a byte
// stream in one small, fixed syntax. Every stored file of the report pack (templates,
// prepared reports, styles, variables, language files) goes through it.
//
// It is not a general XML parser: an item keeps its attributes as one raw, escaped text and
// looks single attributes up on demand; text between tags is skipped on reading; comments
// are skipped; a header is required. Subtrees of items marked `Unloadable` can be kept out
// of memory (in a temporary file, or left in the source stream) and read back on demand.
// The writer marks such items with the attribute ld="0"; the reader recognises it there.
#include "platform/Exceptions.h"

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTemporaryFile;
class TStream;
class Variant;

// Raised by the reader for anything that is not a document ("Invalid file format").
using TqorInvalidXMLException = ExceptionClass<Exception, "TqorInvalidXMLException">;

// Escapes line feed, carriage return, '"', '&', '<' and '>' as decimal character references.
// An ampersand that starts "&quot;" is written, with those six characters, as "&#34;".
QString qorStrToXML(const QString& s);
// Decodes one level of references: "&#NN;" (also "&#xHH;") and &quot; &amp; &lt; &gt;.
// A reference with a non-numeric body raises EConvertError; references that name no valid
// character (lone surrogates, beyond U+10FFFF) give U+FFFD; one with no ';' stays as it is.
QString qorXMLToStr(const QString& s);
// The attribute text of a variant (prepared objects): Boolean "1" or "0", the 8-, 16- and 32-bit
// integers in decimal, floats in the general format and dates as date text with the process-wide
// settings, strings escaped; every other kind (Empty, Null, 64-bit integers...) gives "".
QString qorValueToXML(const Variant& v);

class TqorXMLItem {
public:
    TqorXMLItem();
    // Frees the subtree and removes the item from its parent's list.
    ~TqorXMLItem();
    TqorXMLItem(const TqorXMLItem&) = delete;
    TqorXMLItem& operator=(const TqorXMLItem&) = delete;

    // Frees every child. An `Unloadable` item becomes not `Loaded`.
    void Clear();
    int Count() const { return FItems ? static_cast<int>(FItems->size()) : 0; }
    // Raises EListError for an index outside 0 .. Count - 1.
    TqorXMLItem* Items(int index) const;

    TqorXMLItem* Add();
    TqorXMLItem* Add(const QString& name);
    // Appends `item`, taking it from its previous parent (an item added again to its own
    // parent moves to the end). Adding an item below itself raises EInvalidOperation.
    void AddItem(TqorXMLItem* item);
    void InsertItem(int index, TqorXMLItem* item);
    // Index of the first child with that name, ignoring case; -1 when there is none.
    int Find(const QString& name) const;
    // That child; a new child of that name is appended when there is none.
    TqorXMLItem* FindItem(const QString& name);
    int IndexOf(const TqorXMLItem* item) const;
    // The topmost ancestor (the item itself when it has no parent).
    TqorXMLItem* Root();

    // Attributes inside `Text`, found by whole name without regard to case.
    QString Prop(const QString& name) const;
    void SetProp(const QString& name, const QString& value);
    bool PropExists(const QString& name) const;
    void DeleteProp(const QString& name);

    void* Data() const { return FRare ? FRare->Data : nullptr; }
    void SetData(void* data);
    bool Loaded() const { return FLoaded; }
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    // While the item is unloaded: where its start tag is found again.
    int64_t Offset() const { return FRare ? FRare->Offset : 0; }
    void SetOffset(int64_t value);
    TqorXMLItem* Parent() const { return FParent; }
    // The raw attribute text: name="value" pairs separated by blanks, values escaped.
    const QString& Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }
    bool Unloadable() const { return FUnloadable; }
    void SetUnloadable(bool value) { FUnloadable = value; }
    // Element content, written (escaped) after the start tag of a childless item; the reader
    // skips content, so it is never read back.
    const QString& Value() const;
    void SetValue(const QString& value);

private:
    friend class TqorXMLReader;
    friend class TqorXMLDocument;

    // Where the subtree of an unloaded item lives.
    enum class TStorage : uint8_t { None, Source, TempFile };

    void RemoveChild(const TqorXMLItem* item);
    // Position of the attribute's name in `Text`, or -1.
    qsizetype FindProp(const QString& name) const;

    // What few items carry, apart: a prepared report holds an item for every object it shows.
    struct TRare {
        void* Data = nullptr;
        int64_t Offset = 0;
        QString Value;
    };
    TRare& Rare();

    std::unique_ptr<TRare> FRare;
    // Made with the first child: most items have none.
    std::unique_ptr<std::vector<TqorXMLItem*>> FItems; // owned
    std::vector<TqorXMLItem*>& Children();
    const std::vector<TqorXMLItem*>& Children() const;
    TqorXMLItem* FParent = nullptr;
    QString FName;
    QString FText;
    bool FLoaded = true;
    bool FModified = false;
    bool FUnloadable = false;
    TStorage FStorage = TStorage::None;
};

// Reads tags and items from a stream through a block buffer.
class TqorXMLReader {
public:
    // Documents nested deeper than this are refused as "Invalid file format".
    static constexpr int MaxDepth = 1000;

    explicit TqorXMLReader(QIODevice* stream);
    explicit TqorXMLReader(TStream* stream);
    // Leaves the stream just after the last byte consumed.
    ~TqorXMLReader();
    TqorXMLReader(const TqorXMLReader&) = delete;
    TqorXMLReader& operator=(const TqorXMLReader&) = delete;

    int64_t Position() const { return FBufferStart + FBufferIndex; }
    void SetPosition(int64_t value);
    int64_t Size() const { return FSize; }
    // Old-format attribute text is 8-bit: each byte is one character (Latin-1), so
    // `QString::toLatin1` gives the bytes back. Otherwise it is UTF-8.
    bool OldFormat() const { return FOldFormat; }
    void SetOldFormat(bool value) { FOldFormat = value; }

    // Reads the "<?xml ...?>" header and sets `OldFormat` from it.
    void ReadHeader();
    // Reads one item with its subtree into `item`. With `readChildren` False, the subtree of
    // an item carrying the lazy-load marker is checked but not kept: the item is left not
    // `Loaded` with its `Offset` at its start tag. A missing or truncated item, a closing
    // tag that does not match and nesting deeper than `MaxDepth` raise.
    void ReadRootItem(TqorXMLItem* item, bool readChildren = true);
    // Reads one tag as it stands (a childless tag keeps its '/'): false at the end of the
    // stream outside a tag.
    bool ReadItem(QString& name, QString& text);
    [[noreturn]] static void RaiseException();

private:
    struct TTag;
    explicit TqorXMLReader(std::unique_ptr<QIODevice> device);
    struct TNameCache;

    bool ReadTag(TTag& tag);
    void SkipComment();
    // Moves the bytes from `keep` on to the front of the buffer and reads more after them.
    bool Fill(qsizetype& keep);
    QString DecodeName(const char* data, qsizetype size);
    QString DecodeText(const char* data, qsizetype size) const;
    // Gives `item` the tag's name and text; true when its subtree is to be skipped.
    bool OpenItem(TqorXMLItem* item, const TTag& tag, int64_t start, bool readChildren);

    std::unique_ptr<QIODevice> FOwnedDevice; // over a TStream
    QIODevice* FStream;
    std::vector<char> FBuffer;
    int64_t FBufferStart = 0; // stream position of FBuffer[0]
    qsizetype FBufferIndex = 0;
    qsizetype FBufferCount = 0;
    int64_t FSize = 0;
    bool FOldFormat = false;
    // Element names repeat: equal names share one string.
    std::unique_ptr<TNameCache> FNames;
};

class TqorXMLDocument;

// Writes items to a stream, optionally indented with two blanks per level and CR LF.
class TqorXMLWriter {
public:
    explicit TqorXMLWriter(QIODevice* stream);
    explicit TqorXMLWriter(TStream* stream);
    ~TqorXMLWriter();
    TqorXMLWriter(const TqorXMLWriter&) = delete;
    TqorXMLWriter& operator=(const TqorXMLWriter&) = delete;

    bool AutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool value) { FAutoIndent = value; }
    // The document whose unloaded items are fetched while they are written.
    void SetDocument(TqorXMLDocument* document) { FDocument = document; }

    void WriteHeader();
    // Writes the subtree of `rootItem` and flushes.
    void WriteRootItem(TqorXMLItem* rootItem);

private:
    explicit TqorXMLWriter(std::unique_ptr<QIODevice> device);
    void WriteStartTag(const TqorXMLItem* item, int level);
    void WriteEndTag(const TqorXMLItem* item, int level);
    void AppendUtf8(QStringView text);
    void EndLine();
    void Flush();

    std::unique_ptr<QIODevice> FOwnedDevice; // over a TStream
    QIODevice* FStream;
    TqorXMLDocument* FDocument = nullptr;
    std::string FBuffer;
    int64_t FWritePosition;
    bool FAutoIndent = false;
};

class TqorXMLDocument {
public:
    TqorXMLDocument();
    ~TqorXMLDocument();
    TqorXMLDocument(const TqorXMLDocument&) = delete;
    TqorXMLDocument& operator=(const TqorXMLDocument&) = delete;

    bool AutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool value) { FAutoIndent = value; }
    TqorXMLItem* Root() const { return FRoot.get(); }
    // Kept for the callers that set it; temporary files go to the system's temporary folder.
    const QString& TempDir() const { return FTempDir; }
    void SetTempDir(const QString& value) { FTempDir = value; }
    // The last load read a file of the old format (8-bit attribute text).
    bool OldVersion() const { return FOldVersion; }

    // Empties the tree and drops the temporary storage.
    void Clear();
    // Reads the whole document; the stream stays the caller's.
    void LoadFromStream(QIODevice& stream);
    // Reads from a stream the document keeps. With partial loading, items carrying the
    // lazy-load marker stay in the stream until `LoadItem`.
    void LoadFromStream(std::unique_ptr<QIODevice> stream, bool allowPartialLoading);
    // The same on the run-time layer's streams.
    void LoadFromStream(TStream& stream);
    void LoadFromStream(std::unique_ptr<TStream> stream, bool allowPartialLoading);
    // Writes the header and every item, unloaded ones included.
    void SaveToStream(QIODevice& stream);
    void SaveToStream(TStream& stream);
    // Opens the file and loads it partially; the document keeps the file open.
    void LoadFromFile(const QString& fileName);
    // Writes through a QSaveFile (the old file stays whole until the new one is complete),
    // then loads the new file partially. Items of the old tree are gone afterwards.
    void SaveToFile(const QString& fileName);

    // Reads an unloaded item's subtree back.
    void LoadItem(TqorXMLItem* item);
    // Moves the subtree of a loaded, `Unloadable` item to the temporary file.
    void UnloadItem(TqorXMLItem* item);

private:
    void DeleteTempFile();
    // The header and the root item into an emptied tree; with `readChildren` False, marked
    // subtrees stay in the stream.
    void Read(QIODevice* stream, bool readChildren);
    QIODevice* StorageOf(const TqorXMLItem* item) const;

    std::unique_ptr<TqorXMLItem> FRoot;
    std::unique_ptr<QIODevice> FSourceStream;
    std::unique_ptr<QTemporaryFile> FTempFile;
    QString FTempDir;
    bool FAutoIndent = false;
    bool FOldVersion = false;
};
