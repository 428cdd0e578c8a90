#pragma once
// String lists of the run-time layer. TStrings is the abstract list of strings with attached
// objects and everything built on its primitives: text with line breaks, comma and delimited
// text with the platform's quoting, name=value pairs, files and streams in several encodings.
// TStringList stores the items and adds sorting, duplicate rules, case sensitivity, change
// notification and optional ownership of the attached objects.
#include "platform/Persistent.h"
#include "platform/Streams.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>
#include <optional>
#include <vector>

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TStrings : public TPublished<TStrings, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    TStrings();
    ~TStrings() override;

    // ---- primitives every list provides. Indexes outside 0 .. Count - 1 raise
    // EStringListError "List index out of bounds (%d)".
    virtual int Count() const = 0;
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& text);
    virtual TObject* GetObject(int index) const;
    virtual void PutObject(int index, TObject* object);
    // `index` may be Count (append).
    virtual void Insert(int index, const QString& text) = 0;
    virtual void InsertObject(int index, const QString& text, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // The platform's property names.
    QString Strings(int index) const { return Get(index); }
    TObject* Objects(int index) const { return GetObject(index); }

    virtual int Add(const QString& text);
    virtual int AddObject(const QString& text, TObject* object);
    void AddStrings(const TStrings& strings);
    void AddStrings(const QStringList& strings);
    virtual void Exchange(int index1, int index2);
    virtual void Move(int curIndex, int newIndex);

    virtual int IndexOf(const QString& text) const;
    int IndexOfName(const QString& name) const;
    int IndexOfObject(const TObject* object) const;

    // Copies items and the text options (delimiter, quote, separator, strictness) from another list.
    void Assign(TPersistent* source) override;
    // The items as a QStringList (no objects).
    QStringList ToStringList() const;
    bool Equals(const TStrings& other) const;

    // ---- notification brackets: nested; the list reports one change at the end.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // ---- text forms
    // Every item followed by CR LF ("" for an empty list).
    virtual QString Text() const;
    // One item per line; lines end at CR, LF or CR LF; a final line break adds no item.
    virtual void SetText(const QString& text);
    // Delimited text with ',' and '"', not strict.
    QString CommaText() const;
    void SetCommaText(const QString& text);
    // Items joined by `Delimiter`; an item holding the quote, the delimiter or (unless strict)
    // a character up to the blank is quoted with `QuoteChar`, inner quotes doubled. A list of
    // one empty item gives two quotes. Reading splits at the delimiter and, unless strict, at
    // blanks and control characters, which are skipped around items.
    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);
    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar c) { FDelimiter = c; }
    QChar QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(QChar c) { FQuoteChar = c; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool strict) { FStrictDelimiter = strict; }

    // ---- name=value items
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar c) { FNameValueSeparator = c; }
    // The part before the separator ("" when there is none).
    QString Names(int index) const;
    // The value of the first item named `name` ("" when none).
    QString Values(const QString& name) const;
    // Replaces or adds `name=value`; an empty value removes the item.
    void SetValue(const QString& name, const QString& value);
    // The part after the separator ("" when there is none).
    QString ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, const QString& value);

    // ---- files and streams. Without an encoding, loading detects it from a byte-order mark,
    // else UTF-8, else Latin-1, and remembers it; saving uses the remembered one (Default
    // first). A byte-order mark is written when `WriteBOM` is set and the encoding has one.
    // Files are written through QSaveFile.
    void LoadFromFile(const QString& fileName, std::optional<TEncoding> encoding = std::nullopt);
    void LoadFromStream(TStream& stream, std::optional<TEncoding> encoding = std::nullopt);
    void SaveToFile(const QString& fileName, std::optional<TEncoding> encoding = std::nullopt) const;
    void SaveToStream(TStream& stream, std::optional<TEncoding> encoding = std::nullopt) const;
    // The file's bytes as saving would write them.
    QByteArray Encoded(std::optional<TEncoding> encoding = std::nullopt) const;
    TEncoding Encoding() const { return FEncoding; }
    bool WriteBOM() const { return FWriteBOM; }
    void SetWriteBOM(bool write) { FWriteBOM = write; }

protected:
    // Called when the first BeginUpdate opens (true) and the last EndUpdate closes (false).
    virtual void SetUpdateState(bool updating);
    // 0 when equal; the base compares without regard to case.
    virtual int CompareStrings(const QString& s1, const QString& s2) const;
    [[noreturn]] void IndexError(int index) const;
    // Runs `body` inside BeginUpdate / EndUpdate, closing the bracket also when it raises.
    template <typename Body>
    void Updating(Body&& body) {
        BeginUpdate();
        try {
            body();
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    }

private:
    QString JoinDelimited(QChar delimiter, QChar quote, bool strict) const;
    void SplitDelimited(const QString& text, QChar delimiter, QChar quote, bool strict);
    void LoadFromBytes(const QByteArray& bytes, std::optional<TEncoding> encoding);

    int FUpdateCount = 0;
    QChar FDelimiter = u',';
    QChar FQuoteChar = u'"';
    QChar FNameValueSeparator = u'=';
    bool FStrictDelimiter = false;
    bool FWriteBOM = true;
    TEncoding FEncoding = TEncoding::Default;
};

class TStringList : public TPublished<TStringList, TStrings> {
public:
    static void DeclareClass(TDeclare& c);
    // Negative when the item at index1 sorts before the one at index2, 0 equal, positive after.
    using TStringListSortCompare = std::function<int(const TStringList& list, int index1, int index2)>;

    TStringList();
    // Only a real bool: a component owner passed by a class factory must not turn ownership on.
    template <std::same_as<bool> Bool>
    explicit TStringList(Bool ownsObjects) : FOwnsObjects(ownsObjects) {}
    ~TStringList() override;

    int Count() const override { return int(FList.size()); }
    QString Get(int index) const override;
    void Put(int index, const QString& text) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    // Raise EStringListError "Operation not allowed on sorted list" when sorted.
    void Insert(int index, const QString& text) override;
    void InsertObject(int index, const QString& text, TObject* object) override;
    // Frees the item's object when the list owns its objects.
    void Delete(int index) override;
    void Clear() override;

    // A sorted list inserts in order and applies `Duplicates` (dupIgnore returns the index of the
    // equal item, dupError raises "String list does not allow duplicates").
    int Add(const QString& text) override;
    int AddObject(const QString& text, TObject* object) override;
    void Exchange(int index1, int index2) override;
    void Move(int curIndex, int newIndex) override;
    int IndexOf(const QString& text) const override;

    // Binary search of a sorted list: true when found; `index` receives the position of the item
    // (the first of equal ones with dupAccept) or where it would be inserted.
    bool Find(const QString& text, int& index) const;
    // Stable sorts; nothing to do for a list that is `Sorted` already.
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& compare);

    void Assign(TPersistent* source) override;

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }
    bool CaseSensitive() const { return FCaseSensitive; }
    // A sorted list sorts again under the new rule.
    void SetCaseSensitive(bool caseSensitive);
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool owns) { FOwnsObjects = owns; }

    // Sender is the list; not called inside BeginUpdate / EndUpdate.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }
    const TNotifyEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(TNotifyEvent handler) { FOnChanging = std::move(handler); }

protected:
    void SetUpdateState(bool updating) override;
    // Case-insensitive unless `CaseSensitive`; then letters still order alphabetically and the
    // case only decides between otherwise equal items.
    int CompareStrings(const QString& s1, const QString& s2) const override;
    virtual void Changing();
    virtual void Changed();

private:
    struct TStringItem {
        QString String;
        TObject* Object = nullptr;
    };
    void CheckIndex(int index) const;
    void InsertItem(int index, const QString& text, TObject* object);
    int AddItem(const QString& text, TObject* object);

    std::vector<TStringItem> FList;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};
