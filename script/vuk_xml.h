#pragma once
// The script engine's own small XML tree, independent of the report pack's document: it holds
// language definitions, intermediate programs and the designer's function tree. The syntax
// is reduced: elements with attributes only (text between tags is skipped), comments, one
// header tag, and no entities but decimal character references and "&quot;".
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

// One element. Attributes live only in `Text`, the raw attribute text of the tag in escaped
// form (`text="abc" pos="3:10"`); `GetProp`/`SetProp` read and write single values in it.
class TvukXMLItem {
public:
    TvukXMLItem() = default;
    ~TvukXMLItem();
    TvukXMLItem(const TvukXMLItem&) = delete;
    TvukXMLItem& operator=(const TvukXMLItem&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside the children.
    TvukXMLItem* GetItems(int index) const;
    TvukXMLItem* operator[](int index) const { return GetItems(index); }

    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }
    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    TvukXMLItem* Parent() const { return FParent; }
    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }

    // A new empty child at the end.
    TvukXMLItem* Add();
    // Appends a free item and takes ownership of it.
    TvukXMLItem* AddItem(std::unique_ptr<TvukXMLItem> item);
    // Moves a child of any item (this one included) to the end of this item's children.
    TvukXMLItem* AddItem(TvukXMLItem* child);
    TvukXMLItem* InsertItem(int index, std::unique_ptr<TvukXMLItem> item);
    TvukXMLItem* InsertItem(int index, TvukXMLItem* child);
    // Takes this item out of its parent's children and hands it to the caller.
    std::unique_ptr<TvukXMLItem> Detach();

    // Index of the first child of that name (case ignored), or -1.
    int Find(const QString& name) const;
    // The child `Find` gives; a new child of that name when there is none.
    TvukXMLItem* FindItem(const QString& name);
    int IndexOf(const TvukXMLItem* item) const;
    TvukXMLItem* Root();

    // Attribute values, unescaped; names match case-insensitively and only as whole names.
    QString GetProp(const QString& name) const;
    void SetProp(const QString& name, const QString& value);
    bool PropExists(const QString& name) const;

    // Frees every child. Iterative, so a tree of any depth is freed without deep recursion.
    void Clear();
    // Copies name, text, data and a deep copy of the children of `item` (none: just clears).
    void Assign(const TvukXMLItem* item);

private:
    std::unique_ptr<TvukXMLItem> TakeChild(TvukXMLItem* child);
    // Where the value of attribute `name` starts in FText (just after `="`), or -1.
    int ValueStart(const QString& name) const;

    void* FData = nullptr;
    std::vector<std::unique_ptr<TvukXMLItem>> FItems;
    QString FName;
    TvukXMLItem* FParent = nullptr;
    QString FText;
};

class TvukXMLDocument {
public:
    TvukXMLDocument();
    ~TvukXMLDocument();
    TvukXMLDocument(const TvukXMLDocument&) = delete;
    TvukXMLDocument& operator=(const TvukXMLDocument&) = delete;

    bool AutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool value) { FAutoIndent = value; }
    // The root element itself: its name and text are the root tag's.
    TvukXMLItem* Root() const { return FRoot.get(); }
    // Hands the root over to the caller and starts a new empty one.
    std::unique_ptr<TvukXMLItem> TakeRoot();

    void Clear();
    // Raise Exception "Invalid file format" for a malformed document; `Root` then keeps what
    // was read before the error.
    void LoadFromStream(QIODevice& stream);
    void LoadFromBytes(const QByteArray& bytes);
    void LoadFromFile(const QString& fileName);
    void SaveToStream(QIODevice& stream) const;
    QByteArray SaveToBytes() const;
    void SaveToFile(const QString& fileName) const;

private:
    bool FAutoIndent = false;
    std::unique_ptr<TvukXMLItem> FRoot;
};

// Reads tags from a stream through a 4096-byte buffer. On destruction the stream stands just
// after the last byte consumed, not after the last byte buffered.
class TvukXMLReader {
public:
    explicit TvukXMLReader(QIODevice& stream);
    ~TvukXMLReader();
    TvukXMLReader(const TvukXMLReader&) = delete;
    TvukXMLReader& operator=(const TvukXMLReader&) = delete;

    int64_t Position() const { return FPosition; }
    void SetPosition(int64_t value);

    [[noreturn]] static void RaiseException();
    void ReadHeader();
    // The next tag: name and attribute text; both empty at the end of the stream.
    void ReadItem(QString& name, QString& text);
    // One element with its whole subtree. False when the tag read was a closing tag or the
    // end of the stream. Iterative: nesting depth is limited by memory, not by the stack.
    bool ReadRootItem(TvukXMLItem& item);

private:
    bool NextByte(char& c);
    void ReadBuffer();

    static constexpr int BufferSize = 4096;
    std::unique_ptr<char[]> FBuffer;
    int FBufPos = 0;
    int FBufEnd = 0;
    int64_t FPosition = 0;
    int64_t FSize = 0;
    QIODevice& FStream;
    QByteArray FTag;
};

class TvukXMLWriter {
public:
    explicit TvukXMLWriter(QIODevice& stream) : FStream(stream) {}

    bool AutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool value) { FAutoIndent = value; }

    void WriteLn(const QByteArray& line);
    void FlushBuffer();
    void WriteHeader();
    void WriteItem(const TvukXMLItem& item, int level);
    // The element and its subtree, then a flush. Iterative, like reading.
    void WriteRootItem(const TvukXMLItem& rootItem);

private:
    void WriteIndented(int level, const QByteArray& line);

    bool FAutoIndent = false;
    QByteArray FBuffer;
    QIODevice& FStream;
};

// `S` escaped for an attribute value: line feed, carriage return, '"', '<' and '>' (and
// every '&', so that values round-trip exactly) become decimal character references.
QString StrToXML(const QString& s);
// The same, appended to `out`.
void AppendStrToXML(QString& out, QStringView s);
// Character references ("&#65;", "&#$41;", "&quot;") replaced by their characters. A number
// that is not an integer raises EConvertError.
QString XMLToStr(const QString& s);
// Replaces the character at 1-based position `i` by its decimal character reference.
void ReplaceChars(QString& s, int i);
