#pragma once
// The data-access layer: `TDataSet`, the abstract cursor over records with named, typed fields.
//
// A dataset is opened (`Open`, `Active`), walked (`First`, `Next`, `Prior`, `Last`, `MoveBy`,
// `Eof`, `Bof`, `RecNo`) and read through its fields (`Fields`, `FieldByName`, `FindField`,
// see platform/Fields.h), which exist while it is open. A bookmark (`GetBookmark`) names the
// current record so that the cursor can come back to it (`GotoBookmark`), also after the order
// of the records changed. Field definitions (`FieldDefs`) describe the fields before they
// exist.
//
//     dataSet->Open();
//     for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
//         total += dataSet->FieldByName("Amount")->AsFloat();
//
// Who hears what: data sources (platform/DataSource.h) and through them their data links hear
// every change of state, of the records shown and of the current record; that is how a detail
// dataset follows its master. Listeners (`AddListener`) hear the dataset open and close, next
// to the host's own `AfterOpen` and `BeforeClose` handlers, which they never replace.
//
// A concrete dataset (platform/ClientDataSet.h) supplies the records through the protected
// primitives: it opens and closes its data, says how many records the cursor shows, which
// stored record stands at a position and where a stored record stands, and reads field values.
#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TDataSet;
class TDataSource;
class TField;
class TFields;
class TStrings;

using EDatabaseError = ExceptionClass<Exception, "EDatabaseError">;
// Raises EDatabaseError with `message`, prefixed by "Name: " when `component` has a name.
[[noreturn]] void DatabaseError(const QString& message, const TComponent* component = nullptr);

// The kinds of field, in the platform's order.
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftLongWord,
    ftShortint,
    ftByte
};
template <>
const TTypeInfo* TypeInfoOf<TFieldType>();

// Kinds whose values are bytes kept apart from the record (blobs, memos, pictures).
bool IsBlobFieldType(TFieldType type);
// Blob kinds that hold text: 8-bit text (memo, formatted memo) or 16-bit text (wide memo).
bool IsTextBlobFieldType(TFieldType type);

enum TDataSetState { dsInactive, dsBrowse };
template <>
const TTypeInfo* TypeInfoOf<TDataSetState>();

// Names a record of a dataset; empty for none. Datasets give their own bytes meaning.
using TBookmark = QByteArray;

using TDataSetNotifyEvent = TEvent<TDataSet* /*DataSet*/>;
template <>
const TTypeInfo* TypeInfoOf<TDataSetNotifyEvent>();

// The description of one field before it exists.
class TFieldDef : public TPublished<TFieldDef, TCollectionItem> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
    QString GetDisplayName() override { return Name; }

    QString Name;
    TFieldType DataType = ftUnknown;
    // Characters of a string field, decimals of a decimal field, 0 for the other kinds.
    int Size = 0;
    // Digits of a decimal field.
    int Precision = 0;
    bool Required = false;
};

class TFieldDefs : public TPublished<TFieldDefs, TCollection> {
public:
    explicit TFieldDefs(TDataSet* dataSet = nullptr);
    static void DeclareClass(TDeclare& c);

    TFieldDef* Items(int index) const { return static_cast<TFieldDef*>(TCollection::Items(index)); }
    TFieldDef* AddFieldDef();
    TFieldDef* Add(const QString& name, TFieldType dataType, int size = 0, bool required = false);
    // Case ignored; -1 / nullptr when there is none.
    int IndexOf(QStringView name) const;
    TFieldDef* Find(QStringView name) const;

    // False until the definitions have been read from the dataset's data; `Update` reads them.
    bool Updated() const { return FUpdated; }
    void SetUpdated(bool updated) { FUpdated = updated; }
    void Update();

private:
    TDataSet* FDataSet;
    bool FUpdated = false;
};

// Hears a dataset open and close. The dataset calls `DataSetAfterOpen` before the host's
// `AfterOpen` handler and `DataSetBeforeClose` after the host's `BeforeClose` handler. A
// listener removes itself before it goes (a component listener frees its link through
// FreeNotification when the dataset goes first).
class TDataSetListener {
public:
    virtual ~TDataSetListener() = default;
    virtual void DataSetAfterOpen(TDataSet* dataSet) = 0;
    virtual void DataSetBeforeClose(TDataSet* dataSet) = 0;
};

// What data sources pass on to their data links.
enum TDataEvent {
    deUpdateState,   // opened or closed
    deDataSetChange, // the records shown changed (order, master moved, new data)
    deDataSetScroll  // the current record changed
};

class TDataSet : public TPublished<TDataSet, TComponent> {
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;

    // ---- opening and closing
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }

    // ---- navigation. These raise EDatabaseError on a closed dataset.
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to `distance` records (backwards when negative); returns how far it moved.
    int MoveBy(int distance);
    // True after a move tried to go past the first (Bof) or the last record (Eof), on an empty
    // dataset, and on a closed one.
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const { return !Active() || RecordCount() == 0; }
    // The position of the current record counted from 1; -1 without a current record.
    int RecNo() const { return FPosition < 0 ? -1 : FPosition + 1; }
    void SetRecNo(int recNo);
    // The records the cursor shows.
    int RecordCount() const;

    // ---- bookmarks
    // The current record; empty without one.
    TBookmark GetBookmark() const;
    // EDatabaseError "Record not found" when the record is not among those shown.
    void GotoBookmark(const TBookmark& bookmark);
    bool BookmarkValid(const TBookmark& bookmark) const;
    // Negative, 0 or positive as `a` stands before, on or after `b`; an empty one first.
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;
    void FreeBookmark(TBookmark& bookmark) { bookmark.clear(); }

    // ---- fields, which exist while the dataset is open
    TFields* Fields() const { return FFields.get(); }
    int FieldCount() const;
    TField* FindField(QStringView name) const;
    // EDatabaseError "Field 'name' not found" when there is none.
    TField* FieldByName(const QString& name) const;
    TFieldDefs* FieldDefs() const { return FFieldDefs.get(); }
    // The names of the fields, or of the field definitions while there are no fields.
    void GetFieldNames(TStrings* list);

    // The value of `field` in the current record: Null without one. Blob kinds give their
    // bytes through `GetBlobData`.
    virtual Variant GetFieldValue(const TField& field) const = 0;
    virtual QByteArray GetBlobData(const TField& field) const = 0;

    // ---- who hears the dataset
    void AddListener(TDataSetListener* listener);
    void RemoveListener(TDataSetListener* listener);
    const QList<TDataSource*>& DataSources() const { return FDataSources; }

    TDataSetNotifyEvent BeforeOpen;
    TDataSetNotifyEvent AfterOpen;
    TDataSetNotifyEvent BeforeClose;
    TDataSetNotifyEvent AfterClose;

protected:
    // Makes the data ready and the field definitions current; raises to refuse opening.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Reads the field definitions from the data without opening (for `FieldDefs()->Update`).
    virtual void InternalInitFieldDefs() {}
    // The records the cursor shows, the stored record at a position, and the position of a
    // stored record (-1 when it is not shown). Only called while open.
    virtual int ViewCount() const = 0;
    virtual int RecordIdAt(int position) const = 0;
    virtual int PositionOfRecordId(int recordId) const = 0;

    // The position of the current record, counted from 0; -1 without one.
    int CurrentPosition() const { return FPosition; }
    // The records shown changed: the cursor goes to `position` (the first record when it is
    // outside) and the data sources hear of it.
    void DataSetChanged(int position = 0);
    void DataEvent(TDataEvent event);
    void CheckActive() const;
    void CheckInactive() const;

private:
    friend class TDataSource;
    friend class TFieldDefs;
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    void DoOpen();
    void DoClose();
    void CreateFields();
    void DestroyFields();
    void MoveTo(int position);
    // Takes the data sources off the dataset (it is going).
    void DetachDataSources();

    TDataSetState FState = dsInactive;
    int FPosition = -1;
    bool FBof = true;
    bool FEof = true;
    std::unique_ptr<TFields> FFields;
    TObjectPtr<TFieldDefs> FFieldDefs;
    QList<TDataSource*> FDataSources;
    QList<TDataSetListener*> FListeners;
};

// Registers the data-access classes with the class registry.
void RegisterDataClasses();
