#pragma once
// Settings files in the platform's INI syntax: "[Section]" lines, "Key=Value" lines, comments
// starting with ';'. Sections and keys are found without regard to case; names and values are
// trimmed; a value in matching quotes loses them, and a value that would not survive trimming
// or unquoting is written in double quotes. Comments and lines that are not keys are kept and
// written back. The whole file is read when the object is made and written through QSaveFile:
// by TMemIniFile on `UpdateFile`, by TIniFile after every change.
#include "platform/DateTime.h"
#include "platform/Objects.h"
#include "platform/ObjectsNames.h"
#include "platform/Streams.h"

#include <QString>
#include <QStringList>
#include <list>
#include <optional>
#include <unordered_map>

class TStrings;

class TCustomIniFile : public TPublished<TCustomIniFile, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    // Reads the file when it exists (EFOpenError when it cannot be read); an empty name or a
    // missing file starts empty.
    explicit TCustomIniFile(const QString& fileName, std::optional<TEncoding> encoding = std::nullopt);
    ~TCustomIniFile() override;

    const QString& FileName() const { return FFileName; }

    virtual QString ReadString(const QString& section, const QString& ident,
                               const QString& defaultValue) const;
    virtual void WriteString(const QString& section, const QString& ident, const QString& value);
    // Replace the contents of `strings`: the section's keys, the section names, the section's
    // "key=value" lines.
    virtual void ReadSection(const QString& section, TStrings& strings) const;
    virtual void ReadSections(TStrings& strings) const;
    virtual void ReadSectionValues(const QString& section, TStrings& strings) const;
    virtual void EraseSection(const QString& section);
    virtual void DeleteKey(const QString& section, const QString& ident);
    // Writes the file (nothing to write for an empty file name).
    virtual void UpdateFile();

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;

    // Decimal, or hexadecimal with "0x" or "$"; anything else gives the default.
    int32_t ReadInteger(const QString& section, const QString& ident, int32_t defaultValue) const;
    void WriteInteger(const QString& section, const QString& ident, int32_t value);
    // An integer other than 0 is true; written as 1 or 0.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& ident, bool value);
    // Written with the process-wide decimal separator, read with either '.' or ','.
    double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;
    void WriteFloat(const QString& section, const QString& ident, double value);
    // In the process-wide short date and long time formats; unreadable text gives the default.
    TDateTime ReadDate(const QString& section, const QString& ident, TDateTime defaultValue) const;
    void WriteDate(const QString& section, const QString& ident, TDateTime value);
    TDateTime ReadTime(const QString& section, const QString& ident, TDateTime defaultValue) const;
    void WriteTime(const QString& section, const QString& ident, TDateTime value);
    TDateTime ReadDateTime(const QString& section, const QString& ident, TDateTime defaultValue) const;
    void WriteDateTime(const QString& section, const QString& ident, TDateTime value);
    // Bytes as upper-case hexadecimal. Reading decodes up to the first pair that is not
    // hexadecimal, writes the bytes at `value`'s position and leaves the position where it was;
    // returns the number of bytes. Writing stores `value` from its position to its end.
    int ReadBinaryStream(const QString& section, const QString& ident, TStream& value) const;
    void WriteBinaryStream(const QString& section, const QString& ident, TStream& value);

protected:
    // Runs after every change of the contents.
    virtual void Modified();
    // The whole file as lines; sections are followed by an empty line.
    void GetLines(TStrings& lines) const;
    // Replaces the contents by the parsed lines.
    void SetLines(const TStrings& lines);
    void ClearAll();
    void WriteToFile() const;

private:
    enum class TLineKind : uint8_t { Key, Other };
    struct TIniLine {
        TLineKind Kind;
        QString Name; // Key: the key; Other: the whole line (a comment or a line without '=')
        QString Value;
        bool Named() const { return Kind == TLineKind::Key; }
    };
    // Names to the first of the entries of a list so named (case ignored), so reads by name take
    // constant time. Entries of a name already there only count: the next of them comes forward
    // when the first is erased. The list keeps the order, and the index views its names.
    template <typename T>
    class TNameIndex {
    public:
        using Iterator = typename std::list<T>::iterator;
        std::optional<Iterator> Find(QStringView name) const;
        void Add(Iterator entry);
        // Before the first entry of its name is erased; `end` ends the list.
        void Remove(Iterator entry, Iterator end);
        void Clear() { FFirst.clear(); }

    private:
        struct TFirst {
            Iterator Entry;
            int Count;
        };
        std::unordered_map<QStringView, TFirst, TNameHash, TNameEqual> FFirst;
    };
    struct TIniSection {
        QString Name;
        std::list<TIniLine> Lines;
        TNameIndex<TIniLine> Keys;
        bool Named() const { return true; }
    };
    using TSectionIterator = std::list<TIniSection>::iterator;
    using TLineIterator = std::list<TIniLine>::iterator;
    std::optional<TSectionIterator> FindSection(QStringView name) const;
    TIniSection& AddSection(const QString& name);
    // The first key of that name in the section.
    static std::optional<TLineIterator> FindKey(const TIniSection& section, QStringView ident);

    QString FFileName;
    TEncoding FEncoding = TEncoding::Default;
    QStringList FPreamble; // lines before the first section
    std::list<TIniSection> FSections;
    TNameIndex<TIniSection> FSectionIndex;
};

// Settings kept in memory until `UpdateFile`.
class TMemIniFile : public TPublished<TMemIniFile, TCustomIniFile> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    ~TMemIniFile() override;

    void Clear();
    void GetStrings(TStrings& list) const { GetLines(list); }
    void SetStrings(const TStrings& list) { SetLines(list); }
};

// Settings written to the file after every change. A failed write raises EIniFileException
// "Unable to write to %s".
class TIniFile : public TPublished<TIniFile, TCustomIniFile> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    ~TIniFile() override;

    void UpdateFile() override;

protected:
    void Modified() override;
};
