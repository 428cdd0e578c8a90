// TqorDataSet, TqorUserDataSet, TqorCustomDBDataSet and TqorCustomDatabase.
#include "report/qorClass_dataset.h"

#include "foundation/qorRes.h"
#include "platform/Strings.h"

// The names follow the enum's declaration order, one name per enumerator, so a reordered enum
// needs this list reordered too.
template <>
const TTypeInfo* TypeInfoOf<TqorRangeBegin>() {
    return EnumTypeInfo<TqorRangeBegin>("TqorRangeBegin", {"rbFirst", "rbCurrent"});
}

template <>
const TTypeInfo* TypeInfoOf<TqorRangeEnd>() {
    return EnumTypeInfo<TqorRangeEnd>("TqorRangeEnd", {"reLast", "reCurrent", "reCount"});
}

// Built once, on the first call, as a function-local static, so every caller gets the same object.
// DeclareClass hands it explicitly to the OnCheckEOF property because this event type has no
// TypeInfoOf specialization.
const TTypeInfo* qorCheckEOFEventTypeInfo() {
    static const TTypeInfo info =
        TTypeInfo::Method(QStringLiteral("TqorCheckEOFEvent"), typeid(TqorCheckEOFEvent));
    return &info;
}

template <>
const TTypeInfo* TypeInfoOf<TqorGetValueEvent>() {
    return MethodTypeInfo<TqorGetValueEvent>("TqorGetValueEvent");
}

template <>
const TTypeInfo* TypeInfoOf<TqorNewGetValueEvent>() {
    return MethodTypeInfo<TqorNewGetValueEvent>("TqorNewGetValueEvent");
}

// ---- TqorDataSet

void TqorDataSet::DeclareClass(TDeclare& c) {
    c.Name("TqorDataSet");
    // These defaults repeat the in-class initializers of the header (true, rbFirst, reLast, 0);
    // keep the two in step.
    c.Property("Enabled", &TqorDataSet::Enabled, &TqorDataSet::Enabled).Default(true);
    c.Property("RangeBegin", &TqorDataSet::RangeBegin, &TqorDataSet::RangeBegin).Default(rbFirst);
    c.Property("RangeEnd", &TqorDataSet::RangeEnd, &TqorDataSet::RangeEnd).Default(reLast);
    c.Property("RangeEndCount", &TqorDataSet::RangeEndCount, &TqorDataSet::RangeEndCount).Default(0);
    // The setter is SetUserName, so a blank name read into the property raises the same exception
    // as one set in code.
    c.Property("UserName", &TqorDataSet::UserName, &TqorDataSet::SetUserName);
    c.Property("OnCheckEOF", &TqorDataSet::OnCheckEOF, &TqorDataSet::OnCheckEOF)
        .Type(qorCheckEOFEventTypeInfo());
    c.Property("OnFirst", &TqorDataSet::OnFirst, &TqorDataSet::OnFirst);
    c.Property("OnNext", &TqorDataSet::OnNext, &TqorDataSet::OnNext);
    c.Property("OnPrior", &TqorDataSet::OnPrior, &TqorDataSet::OnPrior);
}

TqorDataSet::TqorDataSet(TComponent* owner) : TPublished(owner) {
    // The recursive lock is held while the dataset is added, so a walk of the list under the same
    // lock never sees it half-changed.
    TqorGlobalDataSetsLock lock(qorGlobalDataSets()->CriticalSection());
    qorGlobalDataSets()->Add(this);
}

TqorDataSet::~TqorDataSet() {
    TqorGlobalDataSetsLock lock(qorGlobalDataSets()->CriticalSection());
    qorGlobalDataSets()->Remove(this);
}

void TqorDataSet::BeforeDestruction() {
    TqorGlobalDataSetsLock lock(qorGlobalDataSets()->CriticalSection());
    qorGlobalDataSets()->Remove(this);
    // The guard lives to the end of the method, so the inherited destruction runs with the lock
    // held; being recursive, it lets notifications from there walk the list again on this thread.
    inherited::BeforeDestruction();
}

void TqorDataSet::SetReportRef(TqorReport* report) {
    // The same report returns at once, so it is neither unregistered nor registered a second time.
    if (report == FReportRef) return;
    // The old report is unregistered before the pointer changes, so its later removal no longer
    // reaches this dataset.
    if (FReportRef) FReportRef->RemoveFreeNotification(this);
    FReportRef = report;
    // A report that goes first must not receive error lines afterwards.
    if (FReportRef) FReportRef->FreeNotification(this);
}

void TqorDataSet::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Without this, a removed report would stay in FReportRef as a dangling pointer.
    if (operation == opRemove && component == FReportRef) FReportRef = nullptr;
}

void TqorDataSet::SetUserName(const QString& value) {
    // The check uses a trimmed copy, but the value is stored as given: " Orders " is accepted and
    // kept with its spaces.
    if (value.trimmed().isEmpty()) throw Exception(qorResources()->Get(QStringLiteral("prInvProp")));
    FUserName = value;
}

void TqorDataSet::SetName(const QString& newName) {
    inherited::SetName(newName);
    // Once a user name exists, later renames leave it alone: naming the dataset Table1 gives user
    // name Table1, and renaming it Orders keeps Table1.
    if (!newName.isEmpty() && FUserName.isEmpty()) SetUserName(newName);
}

// The base dataset has no fields, so each field query here answers a fixed value: empty text,
// width 10, numeric, Null, no fields, no blobs. Subclasses override them.
QString TqorDataSet::GetDisplayText(const QString&) {
    return QString();
}

int TqorDataSet::GetDisplayWidth(const QString&) {
    return 10;
}

TqorFieldType TqorDataSet::GetFieldType(const QString&) {
    return fftNumeric;
}

Variant TqorDataSet::GetValue(const QString&) {
    return Null();
}

int TqorDataSet::FieldsCount() {
    return 0;
}

bool TqorDataSet::IsBlobField(const QString&) {
    return false;
}

void TqorDataSet::AssignBlobTo(const QString&, TObject*) {}

void TqorDataSet::GetFieldList(TStrings* list) {
    // Clearing first means the caller's list is always emptied, even by a dataset without fields.
    list->Clear();
}

bool TqorDataSet::HasField(const QString& fName) {
    // The list is rebuilt through the virtual GetFieldList on every call, so each check costs a
    // full field listing. Matching is whatever the list's IndexOf applies.
    TStringList list;
    GetFieldList(&list);
    return list.IndexOf(fName) >= 0;
}

void TqorDataSet::Open() {
    OnOpen(this);
}

void TqorDataSet::Close() {
    OnClose(this);
}

void TqorDataSet::First() {
    // Row and end flag are reset before OnFirst, so the host handler already sees row 0.
    RecNo = 0;
    FEof = false;
    OnFirst(this);
}

void TqorDataSet::Next() {
    FEof = false;
    ++RecNo;
    // Only a counted range stops here. With RangeEndCount 3, RecNo goes 0, 1, 2; the next call
    // reaches 3, which is put back to 2 with FEof set, and OnNext does not fire.
    if (RangeEnd == reCount && RecNo >= RangeEndCount) {
        RecNo = RangeEndCount - 1;
        FEof = true;
        return;
    }
    OnNext(this);
}

void TqorDataSet::Prior() {
    // There is no lower bound and FEof is left as it is.
    --RecNo;
    OnPrior(this);
}

bool TqorDataSet::Eof() {
    // The base answers true only for a counted range. For reLast and reCurrent it starts from
    // false and leaves the decision to OnCheckEOF, which may change the value through its
    // reference.
    bool result = RangeEnd == reCount && (RecNo >= RangeEndCount || FEof);
    OnCheckEOF(this, result);
    return result;
}

int TqorDataSet::RecordCount() {
    // Any other range gives 0, including a counted range that starts at the current row.
    return RangeBegin == rbFirst && RangeEnd == reCount ? RangeEndCount : 0;
}

// ---- TqorUserDataSet

void TqorUserDataSet::DeclareClass(TDeclare& c) {
    c.Name("TqorUserDataSet");
    c.Property("Fields", &TqorUserDataSet::Fields, &TqorUserDataSet::SetFields);
    c.Property("OnGetValue", &TqorUserDataSet::OnGetValue, &TqorUserDataSet::OnGetValue);
    c.Property("OnNewGetValue", &TqorUserDataSet::OnNewGetValue, &TqorUserDataSet::OnNewGetValue);
}

// The field list belongs to the dataset for its whole life; SetFields copies into it, so Fields
// always returns the same object.
TqorUserDataSet::TqorUserDataSet(TComponent* owner) : TPublished(owner), FFields(Construct<TStringList>()) {}

TqorUserDataSet::~TqorUserDataSet() = default;

void TqorUserDataSet::GetFieldList(TStrings* list) {
    list->Clear();
    // The names are copied in their order in Fields, without aliases.
    list->AddStrings(*FFields);
}

int TqorUserDataSet::FieldsCount() {
    return FFields->Count();
}

Variant TqorUserDataSet::GetValue(const QString& index) {
    Variant value = Null();
    // Both events are called, whether assigned or not. OnNewGetValue receives whatever OnGetValue
    // left in the value.
    OnGetValue(index, value);
    OnNewGetValue(this, index, value);
    return value;
}

QString TqorUserDataSet::GetDisplayText(const QString& index) {
    Variant value = Null();
    if (OnGetValue.Assigned()) OnGetValue(index, value);
    if (OnNewGetValue.Assigned()) {
        // Unlike GetValue, OnNewGetValue starts here from Null again. If OnGetValue sets 5 and
        // OnNewGetValue leaves the value alone, GetValue returns 5 but the display text is that of
        // Null.
        value = Null();
        OnNewGetValue(this, index, value);
    }
    return VarToStr(value);
}

// ---- TqorCustomDBDataSet

void TqorCustomDBDataSet::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomDBDataSet");
    // These members belong to TqorDataSet but are declared as properties only here, not in
    // TqorDataSet::DeclareClass.
    c.Property("CloseDataSource", &TqorDataSet::CloseDataSource, &TqorDataSet::CloseDataSource)
        .Default(false);
    c.Property("FieldAliases", &TqorCustomDBDataSet::FieldAliases, &TqorCustomDBDataSet::SetFieldAliases);
    c.Property("OpenDataSource", &TqorDataSet::OpenDataSource, &TqorDataSet::OpenDataSource).Default(true);
    c.Property("OnClose", &TqorDataSet::OnClose, &TqorDataSet::OnClose);
    c.Property("OnOpen", &TqorDataSet::OnOpen, &TqorDataSet::OnOpen);
}

TqorCustomDBDataSet::TqorCustomDBDataSet(TComponent* owner)
    : TPublished(owner), FFieldAliases(Construct<TStringList>()), FFields(Construct<TStringList>()) {
    // Sorting allows binary lookup; with dupIgnore, adding a name that is already present is
    // silently dropped.
    FFields->SetSorted(true);
    FFields->SetDuplicates(dupIgnore);
}

TqorCustomDBDataSet::~TqorCustomDBDataSet() = default;

QString TqorCustomDBDataSet::ConvertAlias(const QString& fName) const {
    // This matches the alias side and returns the field side. With "Name=Customer Name", "customer
    // name" gives "Name". The first matching line wins, and the name comes back as written,
    // including a leading minus.
    for (int i = 0; i < FFieldAliases->Count(); ++i)
        if (QString::compare(FFieldAliases->ValueFromIndex(i), fName, Qt::CaseInsensitive) == 0)
            return FFieldAliases->Names(i);
    return fName;
}

QString TqorCustomDBDataSet::GetAlias(const QString& fName) const {
    // This is the reverse lookup. With "Name=Customer Name", "name" gives "Customer Name", and a
    // field without a line comes back unchanged.
    for (int i = 0; i < FFieldAliases->Count(); ++i)
        if (QString::compare(FFieldAliases->Names(i), fName, Qt::CaseInsensitive) == 0)
            return FFieldAliases->ValueFromIndex(i);
    return fName;
}

int TqorCustomDBDataSet::FieldsCount() {
    TStringList list;
    // It counts what the virtual GetFieldList lists, not the entries of Fields, so it agrees with
    // a subclass's visible fields.
    GetFieldList(&list);
    return list.Count();
}

void TqorCustomDatabase::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomDatabase");
}
