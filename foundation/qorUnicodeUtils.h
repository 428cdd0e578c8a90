#pragma once
// TqorWideStrings: the list of 16-bit strings with attached (not owned) objects that holds the
// lines of text objects and the texts of the resource-string manager.
//
// It differs from TStringList where stored data and callers rely on it: strings compare exactly;
// reading a string or an object outside the list gives "" or nullptr instead of raising; line
// breaks include the Unicode line separator; files and streams hold 8-bit text (UTF-8) unless
// they start with the UTF-16 mark FF FE; streams are written as UTF-16 without a mark, files
// with it.
#include "platform/Strings.h"

#include <vector>

class TReader;
class TWriter;

// The platform's abstract list of 16-bit strings, the type scripts know text-object lines by.
class TWideStrings : public TPublished<TWideStrings, TStrings> {
public:
    static void DeclareClass(TDeclare& c);
};

class TqorWideStrings : public TPublished<TqorWideStrings, TWideStrings> {
public:
    TqorWideStrings();
    ~TqorWideStrings() override;
    static void DeclareClass(TDeclare& c);

    int Count() const override { return static_cast<int>(FList.size()); }
    // The string, or "" outside 0 .. Count - 1.
    QString Get(int index) const override;
    // Replaces the string at `index`, keeping its object; `Count` appends. Raises
    // "Wide String Out of Bounds" outside 0 .. Count.
    void Put(int index, const QString& text) override;
    // nullptr outside the list; setting outside it does nothing.
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    // Inserts before `index` (`Count` appends). Raises "Wide String Out of Bounds" outside
    // 0 .. Count; the list is unchanged then.
    void Insert(int index, const QString& text) override;
    // Raises EStringListError "List index out of bounds (%d)" outside the list.
    void Delete(int index) override;
    void Clear() override;
    int Add(const QString& text) override;
    // The first string equal to `text`, case included; -1 when there is none.
    int IndexOf(const QString& text) const override;
    // From any string list: its strings with their objects (nothing else).
    void Assign(TPersistent* source) override;
    // One entry per line; a line ends at CR, LF or U+2028, and a CR, then an LF, then a U+2028
    // after it belong to the same break. A final break adds no empty entry.
    void SetText(const QString& text) override;
    // As every list's; kept while the lines stay as they are, since a text object reads and
    // sets its text several times for each record it shows.
    QString Text() const override;

    // The stream from its position: UTF-16 little-endian after a mark FF FE, else 8-bit text
    // (UTF-8, or Latin-1 when the bytes are no valid UTF-8). Two bytes or fewer are 8-bit text.
    void LoadFromStream(TStream& stream);
    // The rest of the stream as UTF-16 little-endian without a mark.
    void LoadFromWStream(TStream& stream);
    // `Text` as UTF-16 little-endian, without a mark.
    void SaveToStream(TStream& stream) const;
    // File errors are the file stream's; the list is unchanged when the file cannot be opened.
    void LoadFromFile(const QString& fileName);
    // Writes the mark FF FE and then `SaveToStream`, so that `LoadFromFile` reads it back.
    void SaveToFile(const QString& fileName) const;

    // In component streams the list is stored as "UTF8W", a list of string values, when it is
    // not empty; "Strings" and "UTF8" (the forms of older writers) are read too.
    void DefineProperties(TFiler* filer) override;

private:
    struct TEntry {
        QString String;
        TObject* Object = nullptr;
    };
    [[noreturn]] static void BoundsError();
    void ReadStrings(TReader& reader);
    void WriteStrings(TWriter& writer) const;
    // The lines or their objects changed: nothing known about the text holds.
    void ForgetText() {
        FTextKnown = false;
        FSplitKnown = false;
    }

    std::vector<TEntry> FList;
    // Text() while FTextKnown.
    mutable QString FText;
    mutable bool FTextKnown = false;
    // The lines and no objects are what SetText made of FSplitText while FSplitKnown.
    QString FSplitText;
    bool FSplitKnown = false;
};
