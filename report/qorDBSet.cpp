/*
 * Adapts a platform dataset to the report dataset interface. DataSet and DataSource resolve
 * through UpdateDS to one effective dataset, FDS. Whenever FDS changes, the old listener is
 * removed, attached fields are dropped and the bookmark is cleared. A run calls Initialize, then
 * reads, which open lazily through EnsureOpen; opening attaches platform fields to the field list
 * and may hold a bookmark. Finalize returns to that bookmark and optionally closes. Notification
 * clears every pointer to a component being removed, so nothing is called on a freed dataset.
 */
#include "report/qorDBSet.h"

#include "foundation/qorRes.h"
#include "foundation/qorUnicodeUtils.h"
#include "platform/DataSource.h"
#include "platform/Fields.h"
#include "platform/Formatting.h"
#include "platform/Strings.h"

void TqorDBDataset::DeclareClass(TDeclare& c) {
    c.Name("TqorDBDataset");
    c.Property("BCDToCurrency", &TqorDBDataset::BCDToCurrency, &TqorDBDataset::BCDToCurrency).Default(false);
    c.Property("DataSet", &TqorDBDataset::DataSet, &TqorDBDataset::SetDataSet)
        .Stored(&TqorDBDataset::IsDataSetStored);
    c.Property("DataSource", &TqorDBDataset::DataSource, &TqorDBDataset::SetDataSource);
}

TqorDBDataset::TqorDBDataset(TComponent* owner) : TPublished(owner) {}

TqorDBDataset::~TqorDBDataset() {
    if (FDS) FDS->RemoveListener(this);
}

// FDS is nulled here, so the destructor does not remove the listener a second time.
void TqorDBDataset::BeforeDestruction() {
    if (FDS) FDS->RemoveListener(this);
    FDS = nullptr;
    inherited::BeforeDestruction();
}

bool TqorDBDataset::IsDataSetStored() const {
    // const_cast is needed only to call Report(). The property is stored only when the adapter has
    // no report.
    return !const_cast<TqorDBDataset*>(this)->Report();
}

// ---- binding

void TqorDBDataset::SetDataSet(TDataSet* value) {
    // FreeNotification makes Notification clear this pointer when the dataset is freed.
    FDataSet = value;
    if (value) {
        FDataSource = nullptr;
        value->FreeNotification(this);
    }
    UpdateDS();
}

void TqorDBDataset::SetDataSource(TDataSource* value) {
    FDataSource = value;
    if (value) {
        FDataSet = nullptr;
        value->FreeNotification(this);
    }
    UpdateDS();
}

void TqorDBDataset::UpdateDS() {
    // A data source without a dataset gives nullptr, which unbinds the adapter.
    TDataSet* ds = FDataSet ? FDataSet : (FDataSource ? FDataSource->DataSet() : nullptr);
    // Rebinding the same dataset keeps the attached fields and the bookmark.
    if (ds == FDS) return;
    if (FDS) FDS->RemoveListener(this);
    DetachFields();
    FBookmark.clear();
    // Clearing Initialized makes the next read reopen and reattach fields on the new dataset.
    Initialized = false;
    FDS = ds;
    if (FDS) {
        FDS->AddListener(this);
        FDS->FreeNotification(this);
    }
}

void TqorDBDataset::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove || !component) return;
    if (component == FDataSet) FDataSet = nullptr;
    if (component == FDataSource) FDataSource = nullptr;
    if (component == FDS) {
        // The dataset is going: its listeners go with it, nothing is called on it.
        FDS = nullptr;
        DetachFields();
        FBookmark.clear();
        Initialized = false;
    }
}

void TqorDBDataset::Initialize() {
    UpdateDS();
    // The message is the "dbNotConn" resource formatted with the adapter's name.
    if (!FDS) throw Exception(Format(qorResources()->Get(QStringLiteral("dbNotConn")), {Name()}));
    // FFollowing switches DataSetBeforeClose to a full reset. Initialized is cleared so the first
    // read of the run opens the dataset.
    FFollowing = true;
    FRangeEnded = false;
    Initialized = false;
}

void TqorDBDataset::Finalize() {
    if (!FDS) return;
    // Finalize returns the dataset to the record held at open, but only if it is still active and
    // the bookmark is still valid. The dataset is closed only when CloseDataSource is set.
    if (!FBookmark.isEmpty()) {
        if (FDS->Active() && FDS->BookmarkValid(FBookmark)) FDS->GotoBookmark(FBookmark);
        FBookmark.clear();
    }
    if (CloseDataSource) Close();
    FFollowing = false;
    Initialized = false;
}

void TqorDBDataset::Open() {
    // If FDS->Open raises, the flag is reset, so the next read tries to open again.
    if (Initialized) return;
    Initialized = true;
    if (FDS) {
        try {
            FDS->Open();
        } catch (...) {
            Initialized = false;
            throw;
        }
        AfterOpenStep();
        // A bookmark is taken only when a range starts or ends at the current record. Otherwise an
        // old one is cleared.
        if (RangeBegin == rbCurrent || RangeEnd == reCurrent)
            FBookmark = FDS->GetBookmark();
        else
            FBookmark.clear();
    }
    inherited::Open();
}

void TqorDBDataset::Close() {
    // Bookmark, Initialized and field pointers are cleared before FDS->Close, so no attached field
    // outlives the open dataset.
    inherited::Close();
    BeforeCloseStep();
    if (FDS) FDS->Close();
}

void TqorDBDataset::EnsureOpen() {
    if (!Initialized) Open();
}

// ---- following the dataset

void TqorDBDataset::AfterOpenStep() {
    // Each list entry is converted from its alias to the dataset's field name and then attached. A
    // name the dataset lacks gets nullptr, and later reads report it as not found.
    TStringList* fields = Fields();
    GetFieldList(fields);
    for (int i = 0; i < fields->Count(); ++i)
        fields->PutObject(i, FDS ? FDS->FindField(ConvertAlias(fields->Get(i))) : nullptr);
}

void TqorDBDataset::BeforeCloseStep() {
    FBookmark.clear();
    Initialized = false;
    DetachFields();
}

void TqorDBDataset::DetachFields() {
    TStringList* fields = Fields();
    for (int i = 0; i < fields->Count(); ++i)
        fields->PutObject(i, nullptr);
}

void TqorDBDataset::DataSetAfterOpen(TDataSet*) {
    AfterOpenStep();
}

void TqorDBDataset::DataSetBeforeClose(TDataSet*) {
    // Outside a run the adapter only lets go of the fields that are about to go.
    if (FFollowing)
        BeforeCloseStep();
    else
        DetachFields();
}

// ---- walking

void TqorDBDataset::First() {
    EnsureOpen();
    if (FDS && FDS->Active()) {
        // With rbCurrent and a still valid bookmark, the walk starts at the record held at open.
        // Otherwise it starts at the first record.
        if (RangeBegin == rbCurrent && FDS->BookmarkValid(FBookmark))
            FDS->GotoBookmark(FBookmark);
        else
            FDS->First();
    }
    FRangeEnded = false;
    inherited::First();
}

void TqorDBDataset::Next() {
    EnsureOpen();
    FRangeEnded = false;
    // FRangeEnded is recomputed on each Next. At the held record with reCurrent the cursor does
    // not move and Eof turns true.
    if (RangeEnd == reCurrent && FDS && FDS->CompareBookmarks(FDS->GetBookmark(), FBookmark) == 0)
        FRangeEnded = true; // the held record was the last one
    if (!FRangeEnded && FDS && FDS->Active()) FDS->Next();
    inherited::Next();
}

void TqorDBDataset::Prior() {
    EnsureOpen();
    if (FDS && FDS->Active()) FDS->Prior();
    inherited::Prior();
}

bool TqorDBDataset::Eof() {
    EnsureOpen();
    // Without any dataset Eof is always true.
    return inherited::Eof() || !FDS || FDS->Eof() || FRangeEnded;
}

int TqorDBDataset::RecordCount() {
    EnsureOpen();
    return FDS && FDS->Active() ? FDS->RecordCount() : 0;
}

// ---- fields

void TqorDBDataset::GetFieldList(TStrings* list) {
    list->Clear();
    TStrings* aliases = FieldAliases();
    // Without aliases, the list is the dataset's names plus any field object names not yet
    // present. With aliases, the list is each value side: "CustNo=Cust No" adds "Cust No", while a
    // "-" name or an empty value is skipped.
    if (aliases->Count() == 0) {
        if (!FDS) return;
        try {
            FDS->GetFieldNames(list);
            // Field objects the listing lacks; a name the listing has already is not repeated.
            for (TField* field : FDS->Fields()->List())
                if (list->IndexOf(field->FieldName()) < 0) list->Add(field->FieldName());
        } catch (const Exception&) {
            // A dataset that cannot list its fields shows none.
        }
        return;
    }
    for (int i = 0; i < aliases->Count(); ++i) {
        const QString alias = aliases->ValueFromIndex(i);
        if (!aliases->Names(i).startsWith(u'-') && !alias.isEmpty()) list->Add(alias);
    }
}

TField* TqorDBDataset::AttachedField(const QString& index) const {
    const TStringList* fields = Fields();
    int i;
    // A listed name whose entry has no attached field also gives nullptr.
    return fields->Find(index, i) ? static_cast<TField*>(fields->GetObject(i)) : nullptr;
}

TField* TqorDBDataset::UnderlyingField(const QString& index) const {
    // Asks the dataset directly through the alias, so this works before Open attaches anything.
    return FDS ? FDS->FindField(ConvertAlias(index)) : nullptr;
}

QString TqorDBDataset::ReferenceText(const QString& index) const {
    return UserName() + QStringLiteral(".\"") + index + u'"';
}

void TqorDBDataset::AddFieldNotFound(const QString& index) {
    // Writes "CurObject: <dbFldNotFound> Customers.\"Name\"", and only when a report is reached.
    if (TqorReport* report = ReportRef())
        report->Errors()->Add(report->CurObject + QStringLiteral(": ") +
                              qorResources()->Get(QStringLiteral("dbFldNotFound")) + u' ' +
                              ReferenceText(index));
}

Variant TqorDBDataset::GetValue(const QString& index) {
    EnsureOpen();
    const TField* field = AttachedField(index);
    if (!field) {
        AddFieldNotFound(index);
        return Null();
    }
    const TFieldType type = field->DataType();
    // A decimal field that is null stays Null. Otherwise it gives Currency or Double depending on
    // BCDToCurrency.
    if (type == ftBCD || type == ftFMTBcd) {
        if (field->IsNull()) return Null();
        return BCDToCurrency ? Variant::FromCurrency(field->AsCurrency()) : Variant(field->AsFloat());
    }
    return field->Value();
}

QString TqorDBDataset::GetDisplayText(const QString& index) {
    EnsureOpen();
    // An inactive or missing dataset shows the reference text, for example Customers."Name".
    if (!FDS || !FDS->Active()) return ReferenceText(index);
    // With an empty field list the name is looked up in the dataset as given, without alias
    // conversion.
    const TField* field = Fields()->Count() == 0 ? FDS->FindField(index) : AttachedField(index);
    if (!field) {
        AddFieldNotFound(index);
        return qorResources()->Get(QStringLiteral("dbFldNotFound")) + u' ' + ReferenceText(index);
    }
    // Wide string fields return their raw string. All other fields use DisplayText, which carries
    // their display formatting.
    return field->InheritsFrom<TWideStringField>() ? field->AsString() : field->DisplayText();
}

int TqorDBDataset::GetDisplayWidth(const QString& index) {
    if (const TField* field = UnderlyingField(index)) return field->DisplayWidth();
    // A width of 10 is used for an unbound adapter, for unknown fields and when the definitions
    // cannot be read. Strings use their size, DateTime 20 and Largeint 15.
    if (!FDS) return 10;
    TFieldDefs* defs = FDS->FieldDefs();
    if (!defs->Updated()) {
        try {
            defs->Update();
        } catch (const Exception&) {
            // Definitions that cannot be read leave the default width.
        }
    }
    const TFieldDef* def = defs->Find(ConvertAlias(index));
    if (!def) return 10;
    switch (def->DataType) {
    case ftString:
    case ftWideString:
        return def->Size;
    case ftDateTime:
        return 20;
    case ftLargeint:
        return 15;
    default:
        return 10;
    }
}

TqorFieldType TqorDBDataset::GetFieldType(const QString& index) {
    const TField* field = UnderlyingField(index);
    // Unknown fields count as numeric.
    if (!field) return fftNumeric;
    if (field->InheritsFrom<TStringField>() || field->InheritsFrom<TMemoField>()) return fftString;
    if (field->InheritsFrom<TBooleanField>()) return fftBoolean;
    return fftNumeric;
}

bool TqorDBDataset::IsBlobField(const QString& fName) {
    EnsureOpen();
    const TField* field = AttachedField(fName);
    return field && field->IsBlob();
}

void TqorDBDataset::AssignBlobTo(const QString& fName, TObject* obj) {
    EnsureOpen();
    const auto* field = ObjectAs<TBlobField>(AttachedField(fName));
    if (!field) return;
    const QByteArray bytes = field->AsBytes();
    // A text list loads a wide memo as a wide stream, and loads other blobs through a plain string
    // list. A string stream gets the blob text of a wide memo. Any other stream gets the raw
    // bytes. The position is reset to 0 so the receiver reads from the start.
    if (auto* lines = ObjectAs<TqorWideStrings>(obj)) {
        TBytesStream stream(bytes);
        if (field->DataType() == ftWideMemo) {
            lines->LoadFromWStream(stream);
        } else {
            TStringList text;
            text.LoadFromStream(stream);
            lines->Assign(&text);
        }
    } else if (auto* stream = ObjectAs<TStream>(obj)) {
        auto* textStream = ObjectAs<TStringStream>(stream);
        if (textStream && field->DataType() == ftWideMemo)
            textStream->WriteString(field->BlobText());
        else
            stream->WriteBuffer(bytes);
        stream->SetPosition(0);
    }
}
