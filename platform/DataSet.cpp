/*
 * Implements the base dataset cursor over records that a concrete dataset supplies through
 * ViewCount, RecordIdAt, PositionOfRecordId and the open/close primitives. Opening calls
 * InternalOpen, builds one TField per field definition, and then sets the cursor and the Bof/Eof
 * flags; closing undoes this in reverse. Navigation changes only FPosition, FBof and FEof, and
 * every change goes out as a TDataEvent to the attached data sources. Bookmarks hold the stored
 * record's id, not its position, so a bookmark still finds its record after the shown order
 * changes. The file also registers type info for the enums and event type, and registers the
 * data-access classes once.
 */
#include "platform/DataSet.h"

#include "platform/ClientDataSet.h"
#include "platform/DataSource.h"
#include "platform/Fields.h"
#include "platform/ObjectsNames.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"

#include <QtEndian>

// Both paths throw, which lets the header declare it noreturn; the name prefix is used only when a
// component is given and its name is non-empty.
void DatabaseError(const QString& message, const TComponent* component) {
    if (component && !component->Name().isEmpty())
        throw EDatabaseError(component->Name() + QStringLiteral(": ") + message);
    throw EDatabaseError(message);
}

template <>
const TTypeInfo* TypeInfoOf<TFieldType>() {
    // The 27 names follow the enumerators in declaration order, so a new TFieldType needs its name
    // added at the same place in this list.
    return EnumTypeInfo<TFieldType>(
        "TFieldType",
        {"ftUnknown",    "ftString",   "ftSmallint",  "ftInteger", "ftWord",          "ftBoolean",
         "ftFloat",      "ftCurrency", "ftBCD",       "ftDate",    "ftTime",          "ftDateTime",
         "ftAutoInc",    "ftBlob",     "ftMemo",      "ftGraphic", "ftFmtMemo",       "ftFixedChar",
         "ftWideString", "ftLargeint", "ftTimeStamp", "ftFMTBcd",  "ftFixedWideChar", "ftWideMemo",
         "ftLongWord",   "ftShortint", "ftByte"});
}

template <>
const TTypeInfo* TypeInfoOf<TDataSetState>() {
    return EnumTypeInfo<TDataSetState>("TDataSetState", {"dsInactive", "dsBrowse"});
}

template <>
const TTypeInfo* TypeInfoOf<TDataSetNotifyEvent>() {
    return MethodTypeInfo<TDataSetNotifyEvent>("TDataSetNotifyEvent");
}

// The three text kinds tested by IsTextBlobFieldType are a subset of these five, so a text blob
// also counts as a blob.
bool IsBlobFieldType(TFieldType type) {
    switch (type) {
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftWideMemo:
        return true;
    default:
        return false;
    }
}

bool IsTextBlobFieldType(TFieldType type) {
    return type == ftMemo || type == ftFmtMemo || type == ftWideMemo;
}

// ---- field definitions

void TFieldDef::DeclareClass(TDeclare& c) {
    c.Name("TFieldDef");
    c.Property("Name", &TFieldDef::Name, &TFieldDef::Name);
    c.Property("DataType", &TFieldDef::DataType, &TFieldDef::DataType).Default(ftUnknown);
    c.Property("Size", &TFieldDef::Size, &TFieldDef::Size).Default(0);
    c.Property("Precision", &TFieldDef::Precision, &TFieldDef::Precision).Default(0);
    c.Property("Required", &TFieldDef::Required, &TFieldDef::Required).Default(false);
}

TFieldDefs::TFieldDefs(TDataSet* dataSet)
    : TPublished(TFieldDef::StaticClass(), dataSet), FDataSet(dataSet) {}

void TFieldDefs::DeclareClass(TDeclare& c) {
    c.Name("TFieldDefs");
}

// Adds an unnamed definition with no checks; Add is the checked way to add one.
TFieldDef* TFieldDefs::AddFieldDef() {
    return TCollection::Add<TFieldDef>();
}

// Both checks raise before anything is appended, so a failing call leaves the collection
// unchanged; Precision is not set here and keeps its default of 0.
TFieldDef* TFieldDefs::Add(const QString& name, TFieldType dataType, int size, bool required) {
    if (name.isEmpty()) DatabaseError(QStringLiteral("Field name missing"), FDataSet);
    if (IndexOf(name) >= 0) DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name), FDataSet);
    TFieldDef* def = AddFieldDef();
    def->Name = name;
    def->DataType = dataType;
    def->Size = size;
    def->Required = required;
    return def;
}

// A linear scan comparing with SameName, which the header describes as ignoring case, so "amount"
// finds "Amount".
int TFieldDefs::IndexOf(QStringView name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameName(Items(i)->Name, name)) return i;
    return -1;
}

TFieldDef* TFieldDefs::Find(QStringView name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : Items(index);
}

// Reads the definitions at most once: after a success later calls do nothing until
// SetUpdated(false). If InternalInitFieldDefs throws, FUpdated stays false and the next call tries
// again; without a dataset, nothing happens.
void TFieldDefs::Update() {
    if (FUpdated || !FDataSet) return;
    FDataSet->InternalInitFieldDefs();
    FUpdated = true;
}

// ---- the dataset

TDataSet::TDataSet(TComponent* owner)
    : TPublished(owner), FFields(std::make_unique<TFields>()), FFieldDefs(Construct<TFieldDefs>(this)) {}

// Data sources are let go before the fields are freed, so none is left pointing at this dataset.
TDataSet::~TDataSet() {
    DetachDataSources();
    FListeners.clear();
    DestroyFields();
}

void TDataSet::DeclareClass(TDeclare& c) {
    c.Name("TDataSet");
    c.Property("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
    c.Property("State", &TDataSet::State);
    c.Property("Bof", &TDataSet::Bof);
    c.Property("Eof", &TDataSet::Eof);
    c.Property("RecNo", &TDataSet::RecNo, &TDataSet::SetRecNo).Stored(false);
    c.Property("RecordCount", &TDataSet::RecordCount);
    c.Property("FieldCount", &TDataSet::FieldCount);
    c.Property("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::BeforeOpen);
    c.Property("AfterOpen", &TDataSet::AfterOpen, &TDataSet::AfterOpen);
    c.Property("BeforeClose", &TDataSet::BeforeClose, &TDataSet::BeforeClose);
    c.Property("AfterClose", &TDataSet::AfterClose, &TDataSet::AfterClose);
}

// Called ahead of DoClose, whose csDestroying check decides whether the host's close handlers run;
// detaching here means the sources hear that the dataset is gone while it is still whole.
void TDataSet::BeforeDestruction() {
    Destroying();
    if (Active()) DoClose();
    DetachDataSources();
    inherited::BeforeDestruction();
}

// Setting the current value does nothing, so Open on an open dataset neither reopens it nor fires
// the handlers.
void TDataSet::SetActive(bool active) {
    if (active == Active()) return;
    if (active)
        DoOpen();
    else
        DoClose();
}

// If BeforeOpen or InternalOpen throws, nothing has changed yet. If CreateFields throws, the
// fields made so far are freed and the data is closed, so the dataset stays inactive. FState turns
// dsBrowse only after every field exists.
void TDataSet::DoOpen() {
    BeforeOpen(this);
    InternalOpen();
    try {
        CreateFields();
    } catch (...) {
        DestroyFields();
        InternalClose();
        throw;
    }
    FState = dsBrowse;
    const int count = ViewCount();
    // With 3 records the cursor starts at position 0 with Bof true and Eof false; with none it is
    // -1 with both flags true.
    FPosition = count > 0 ? 0 : -1;
    FBof = true;
    FEof = count == 0;
    DataEvent(deUpdateState);
    // Iterates over a copy and checks membership again, so a listener removed during another
    // listener's callback is not called afterwards.
    for (TDataSetListener* listener : QList<TDataSetListener*>(FListeners))
        if (FListeners.contains(listener)) listener->DataSetAfterOpen(this);
    AfterOpen(this);
}

// Listeners hear the close while the fields still exist. The cursor is reset and the fields are
// freed before InternalClose releases the data they read from.
void TDataSet::DoClose() {
    // The host's handlers do not run while the dataset is being freed.
    const bool destroying = HasState(csDestroying);
    if (!destroying) BeforeClose(this);
    for (TDataSetListener* listener : QList<TDataSetListener*>(FListeners))
        if (FListeners.contains(listener)) listener->DataSetBeforeClose(this);
    FState = dsInactive;
    FPosition = -1;
    FBof = FEof = true;
    DestroyFields();
    InternalClose();
    DataEvent(deUpdateState);
    if (!destroying) AfterClose(this);
}

// Each field gets its definition's index plus one, so field numbers count from 1.
void TDataSet::CreateFields() {
    for (int i = 0; i < FFieldDefs->Count(); ++i)
        FFields->FList.append(TField::CreateField(this, *FFieldDefs->Items(i), i + 1));
}

// Frees from the end; each pass shrinks the list by one until it is empty.
void TDataSet::DestroyFields() {
    while (!FFields->FList.isEmpty())
        FreeObject(FFields->FList.takeLast());
}

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"), this);
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"), this);
}

// Scroll events go out only on a real move, so First on a dataset already at position 0 does not
// notify the sources.
void TDataSet::MoveTo(int position) {
    if (position == FPosition) return;
    FPosition = position;
    DataEvent(deDataSetScroll);
}

void TDataSet::First() {
    CheckActive();
    const int count = ViewCount();
    FBof = true;
    FEof = count == 0;
    MoveTo(count > 0 ? 0 : -1);
}

// On an empty dataset MoveTo(-1) leaves no current record and both flags true.
void TDataSet::Last() {
    CheckActive();
    const int count = ViewCount();
    FEof = true;
    FBof = count == 0;
    MoveTo(count - 1);
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

// The int64 sum keeps large distances from overflowing. Example: 5 records at position 3 with
// MoveBy(4) gives wanted 7 and to 4, so Eof becomes true and the call returns 1. A distance of 0
// leaves both flags untouched and returns 0.
int TDataSet::MoveBy(int distance) {
    CheckActive();
    const int count = ViewCount();
    if (count == 0) {
        FBof = FEof = true;
        return 0;
    }
    // Clamping maps a position of -1 to 0, so a move starts from the first record.
    const int from = std::clamp(FPosition, 0, count - 1);
    const int64_t wanted = int64_t(from) + distance;
    const int to = int(std::clamp<int64_t>(wanted, 0, count - 1));
    if (distance > 0) {
        FBof = false;
        FEof = wanted > to;
    } else if (distance < 0) {
        FEof = false;
        FBof = wanted < to;
    }
    MoveTo(to);
    return to - from;
}

// A number outside 1..ViewCount is ignored silently and raises nothing.
void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    if (recNo < 1 || recNo > ViewCount()) return;
    FBof = FEof = false;
    MoveTo(recNo - 1);
}

// Raises on a closed dataset; IsEmpty tests Active first so that it never gets here while closed.
int TDataSet::RecordCount() const {
    CheckActive();
    return ViewCount();
}

// Unlike MoveTo, this always notifies, even when the position stays the same. Example: 4 records
// and position 7 put the cursor at 0 with Bof true; 0 records give -1 with Bof and Eof true.
void TDataSet::DataSetChanged(int position) {
    if (!Active()) return;
    const int count = ViewCount();
    FPosition = position >= 0 && position < count ? position : (count > 0 ? 0 : -1);
    FBof = FPosition <= 0;
    FEof = count == 0;
    DataEvent(deDataSetChange);
}

// Iterates over a copy and checks membership again, so a source removed during the loop is
// skipped.
void TDataSet::DataEvent(TDataEvent event) {
    for (TDataSource* source : QList<TDataSource*>(FDataSources))
        if (FDataSources.contains(source)) source->DataEvent(event);
}

// ---- bookmarks: the stored record's number in four bytes

namespace {

// Only exactly four bytes holding a non-negative id count, so an empty bookmark is always
// rejected.
bool DecodeBookmark(const TBookmark& bookmark, int& recordId) {
    if (bookmark.size() != 4) return false;
    recordId = qFromLittleEndian<qint32>(bookmark.constData());
    return recordId >= 0;
}

} // namespace

// Stores RecordIdAt of the current position, not the position itself.
TBookmark TDataSet::GetBookmark() const {
    if (!Active() || FPosition < 0) return TBookmark();
    TBookmark bookmark(4, '\0');
    qToLittleEndian<qint32>(RecordIdAt(FPosition), bookmark.data());
    return bookmark;
}

// Valid only while open and only when the record is among those shown now.
bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
    int recordId = 0;
    return Active() && DecodeBookmark(bookmark, recordId) && PositionOfRecordId(recordId) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckActive();
    int recordId = 0;
    const int position = DecodeBookmark(bookmark, recordId) ? PositionOfRecordId(recordId) : -1;
    if (position < 0) DatabaseError(QStringLiteral("Record not found"), this);
    FBof = FEof = false;
    MoveTo(position);
}

// If either bookmark is invalid, validity alone decides: two invalid ones compare equal, and an
// invalid one comes before a valid one. Otherwise shown positions decide, and stored ids decide
// when the dataset is closed or a record is not shown. Example: ids 7 and 2 at positions 0 and 3
// give -1; the ids alone would give 1.
int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    int idA = 0, idB = 0;
    const bool validA = DecodeBookmark(a, idA), validB = DecodeBookmark(b, idB);
    if (!validA || !validB) return int(validA) - int(validB);
    if (Active()) {
        const int positionA = PositionOfRecordId(idA), positionB = PositionOfRecordId(idB);
        if (positionA >= 0 && positionB >= 0) return positionA < positionB ? -1 : positionA > positionB;
    }
    return idA < idB ? -1 : idA > idB;
}

// ---- fields

int TDataSet::FieldCount() const {
    return FFields->Count();
}

TField* TDataSet::FindField(QStringView name) const {
    return FFields->FindField(name);
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* field = FindField(name);
    if (!field) DatabaseError(QStringLiteral("Field '%1' not found").arg(name), this);
    return field;
}

// The field definitions are used only when there are no fields, after Update has had a chance to
// read them without opening the dataset. EndUpdate runs on both the normal path and the throwing
// path, so BeginUpdate stays balanced.
void TDataSet::GetFieldNames(TStrings* list) {
    list->BeginUpdate();
    try {
        list->Clear();
        if (FieldCount() > 0) {
            for (TField* field : FFields->List())
                list->Add(field->FieldName());
        } else {
            FFieldDefs->Update();
            for (int i = 0; i < FFieldDefs->Count(); ++i)
                list->Add(FFieldDefs->Items(i)->Name);
        }
    } catch (...) {
        list->EndUpdate();
        throw;
    }
    list->EndUpdate();
}

// ---- who hears the dataset

void TDataSet::AddListener(TDataSetListener* listener) {
    if (listener && !FListeners.contains(listener)) FListeners.append(listener);
}

void TDataSet::RemoveListener(TDataSetListener* listener) {
    FListeners.removeAll(listener);
}

// Duplicates are ignored, so a source hears each event once.
void TDataSet::AddDataSource(TDataSource* source) {
    if (!FDataSources.contains(source)) FDataSources.append(source);
}

void TDataSet::RemoveDataSource(TDataSource* source) {
    FDataSources.removeAll(source);
}

// Each source is taken off the list before DataSetGone runs, so its RemoveDataSource call finds
// nothing and every pass shortens the list.
void TDataSet::DetachDataSources() {
    while (!FDataSources.isEmpty())
        FDataSources.takeLast()->DataSetGone();
}

// The lambda initialises a function-local static, so the classes are registered on the first call
// only.
void RegisterDataClasses() {
    static const bool registered = [] {
        RegisterClasses({
            TFieldDef::StaticClass(),      TFieldDefs::StaticClass(),         TDataSet::StaticClass(),
            TDataSource::StaticClass(),    TClientDataSet::StaticClass(),     TField::StaticClass(),
            TStringField::StaticClass(),   TWideStringField::StaticClass(),   TNumericField::StaticClass(),
            TIntegerField::StaticClass(),  TSmallintField::StaticClass(),     TShortintField::StaticClass(),
            TByteField::StaticClass(),     TWordField::StaticClass(),         TAutoIncField::StaticClass(),
            TLongWordField::StaticClass(), TLargeintField::StaticClass(),     TFloatField::StaticClass(),
            TCurrencyField::StaticClass(), TBCDField::StaticClass(),          TFMTBCDField::StaticClass(),
            TBooleanField::StaticClass(),  TDateTimeField::StaticClass(),     TDateField::StaticClass(),
            TTimeField::StaticClass(),     TSQLTimeStampField::StaticClass(), TBlobField::StaticClass(),
            TGraphicField::StaticClass(),  TMemoField::StaticClass(),         TWideMemoField::StaticClass(),
        });
        return true;
    }();
    (void)registered;
}
