/*
 * Keeps the records in a TDataTable and shows them through two index vectors: FOrder lists stored
 * rows in key order, and FRank is its inverse, so a record id finds its place in constant time.
 * Restrict narrows the view to one run [FRangeBegin, FRangeEnd) of FOrder, the rows whose leading
 * key fields equal the master's current values, found by binary search because FOrder is sorted on
 * those keys. Loading and CreateDataSet replace the table and clear FOrderValid so the next
 * Reorder sorts afresh, while AppendRecord keeps a valid order by placing one row. Every master
 * event runs Reorder then Restrict; Restrict reads FKeyFields and FOrder, so it must come after
 * Reorder.
 */
#include "platform/ClientDataSet.h"

#include "platform/DataSource.h"
#include "platform/Fields.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"

#include <algorithm>
#include <numeric>

namespace {

// Blank parts are dropped: "A; ;B;" gives ["A", "B"].
QStringList SplitFieldNames(const QString& names) {
    QStringList result;
    for (const QString& part : names.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) result.append(name);
    }
    return result;
}

// The kinds CompareKeyValues compares as integers rather than as doubles.
bool IsWholeNumber(TVarType type) {
    switch (type) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return true;
    default:
        return false;
    }
}

// Uses only operator<, so it serves booleans and type codes too: Sign(2, 5) is -1, Sign(5, 5) is
// 0.
int Sign(auto a, auto b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Text orders alphabetically; the letter case only decides between otherwise equal texts.
int CompareKeyText(const QString& a, const QString& b) {
    // "apple" sorts before "Banana" by the case-blind compare; "Abc" and "abc" tie there, and the
    // case-sensitive compare then puts "Abc" first, as 'A' has the lower code unit.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c : QString::compare(a, b, Qt::CaseSensitive);
}

// The order of key values: Null first, numbers by value whatever their kind.
int CompareKeyValues(const Variant& a, const Variant& b) {
    // Null against Null gives 0 - 0 = 0; Null against a value gives 0 - 1 = -1, so Null sorts
    // first.
    if (a.IsNull() || b.IsNull()) return int(!a.IsNull()) - int(!b.IsNull());
    const TVarType ta = a.VType(), tb = b.VType();
    if (a.IsString() && b.IsString()) return CompareKeyText(a.AsString(), b.AsString());
    if (ta == varBoolean && tb == varBoolean) return Sign(a.AsBoolean(), b.AsBoolean());
    if (IsWholeNumber(ta) && IsWholeNumber(tb)) {
        // A longword or int64 on either side makes both compare as 64-bit values, since such a
        // value may not fit an int.
        if (ta == varLongWord || tb == varLongWord || ta == varInt64 || tb == varInt64)
            return Sign(a.AsInt64(), b.AsInt64());
        return Sign(a.AsInteger(), b.AsInteger());
    }
    if (ta == varCurrency && tb == varCurrency) return Sign(a.AsCurrency(), b.AsCurrency());
    // Mixed numeric kinds and dates meet as doubles: an integer 3 against a double 2.5 gives 1.
    if ((VarIsNumeric(a) || ta == varDate) && (VarIsNumeric(b) || tb == varDate))
        return Sign(a.AsDouble(), b.AsDouble());
    // Any other pair goes to the variant compare; when it reports vrNotEqual or raises
    // EVariantError, the values are ordered by their type codes instead, so every pair still gets
    // an answer.
    try {
        switch (VarCompareValue(a, b)) {
        case vrEqual:
            return 0;
        case vrLessThan:
            return -1;
        case vrGreaterThan:
            return 1;
        case vrNotEqual:
            break;
        }
    } catch (const EVariantError&) {
    }
    return Sign(ta, tb);
}

} // namespace

// Follows the master: every open, close, change and move re-restricts the records.
class TClientDataSet::TMasterLink : public TDataLink {
public:
    explicit TMasterLink(TClientDataSet* owner) : FOwner(owner) {}

protected:
    // Each master event leads to MasterChanged, which does nothing while this dataset is closed.
    void ActiveChanged() override { FOwner->MasterChanged(); }
    void DataSetChanged() override { FOwner->MasterChanged(); }
    void DataSetScrolled() override { FOwner->MasterChanged(); }

private:
    TClientDataSet* FOwner;
};

// The link exists from construction on, so MasterSource and SetMasterSource can always use it.
TClientDataSet::TClientDataSet(TComponent* owner)
    : TPublished(owner), FMasterLink(std::make_unique<TMasterLink>(this)) {}

TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::DeclareClass(TDeclare& c) {
    c.Name("TClientDataSet");
    c.Property("IndexFieldNames", &TClientDataSet::IndexFieldNames, &TClientDataSet::SetIndexFieldNames);
    c.Property("MasterFields", &TClientDataSet::MasterFields, &TClientDataSet::SetMasterFields);
    c.Property("MasterSource", &TClientDataSet::MasterSource, &TClientDataSet::SetMasterSource);
}

// ---- loading and filling

void TClientDataSet::LoadFromFile(const QString& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TClientDataSet::LoadFromStream(TStream& stream) {
    LoadFromPacket(stream.ReadToEnd());
}

// The packet is read before Close, so a packet that raises leaves the current table and the open
// state untouched.
void TClientDataSet::LoadFromPacket(QByteArrayView xml) {
    TDataTable table = ReadDataPacket(xml);
    Close();
    FTable = std::move(table);
    // Cleared so Reorder sorts the new rows even when the key fields are the same as before.
    FOrderValid = false;
    FieldDefsFromTable();
    Open();
}

void TClientDataSet::CreateDataSet() {
    TDataTable table;
    for (int i = 0; i < FieldDefs()->Count(); ++i) {
        const TFieldDef& def = *FieldDefs()->Items(i);
        table.AddField({def.Name, def.Name, def.DataType, def.Size, def.Precision, def.Required});
    }
    Close();
    FTable = std::move(table);
    FOrderValid = false;
    Open();
}

void TClientDataSet::AppendRecord(std::span<const Variant> values) {
    CheckActive();
    // Fewer values than fields are allowed, more raise: two values for three fields pass, four do
    // not.
    if (int(values.size()) > FTable.FieldCount())
        DatabaseError(
            QStringLiteral("%1 values given for %2 fields").arg(values.size()).arg(FTable.FieldCount()),
            this);
    // The order of the records there are is settled first, so the new one only has to find
    // its place: filling a sorted table stays linear instead of sorting it again each time.
    Reorder();
    const int row = FTable.AppendRow();
    try {
        for (size_t i = 0; i < values.size(); ++i)
            FTable.SetValue(int(i), row, values[i]);
    } catch (...) {
        // The row is not yet in FOrder, so dropping it keeps the table, FOrder and FRank in step
        // when a value fails to convert.
        FTable.RemoveLastRow();
        throw;
    }
    // After insertion Restrict recomputes the master range; PositionOfRecordId yields -1 when that
    // range leaves the new record out.
    InsertIntoOrder(row);
    Restrict();
    DataSetChanged(PositionOfRecordId(row));
}

void TClientDataSet::FieldDefsFromTable() {
    TFieldDefs* defs = FieldDefs();
    defs->Clear();
    for (const TDataTableField& field : FTable.Fields()) {
        TFieldDef* def = defs->Add(field.Name, field.DataType, field.Size, field.Required);
        def->Precision = field.Precision;
    }
    defs->SetUpdated(true);
}

void TClientDataSet::InternalInitFieldDefs() {
    // A dataset without table fields keeps its own FieldDefs, which CreateDataSet then builds
    // from.
    if (FTable.FieldCount() > 0) FieldDefsFromTable();
}

void TClientDataSet::InternalOpen() {
    // Opening needs fields, from a packet or from CreateDataSet.
    if (FTable.FieldCount() == 0) DatabaseError(QStringLiteral("Missing data provider or data packet"), this);
    FieldDefsFromTable();
    Reorder();
    Restrict();
}

// ---- order, master and detail

void TClientDataSet::SetIndexFieldNames(const QString& names) {
    if (names == FIndexFieldNames) return;
    // The old names are kept so a failed Rearrange (an unknown or blob field) can restore them and
    // rebuild the matching order. While closed, the names are only stored and are checked at the
    // next open.
    const QString old = std::exchange(FIndexFieldNames, names);
    if (!Active()) return;
    try {
        Rearrange();
    } catch (...) {
        FIndexFieldNames = old;
        Rearrange();
        throw;
    }
}

void TClientDataSet::SetMasterFields(const QString& names) {
    if (names == FMasterFields) return;
    // Not checked here; wrong names raise in Rearrange, or at the next open.
    FMasterFields = names;
    if (Active()) Rearrange();
}

TDataSource* TClientDataSet::MasterSource() const {
    return FMasterLink->DataSource();
}

void TClientDataSet::SetMasterSource(TDataSource* source) {
    // Only a direct link to itself is refused; longer cycles are stopped by the FFollowingMaster
    // guard.
    if (source && source->DataSet() == this)
        DatabaseError(QStringLiteral("Circular datalinks are not allowed"), this);
    FMasterLink->SetDataSource(source);
}

void TClientDataSet::Reorder() {
    QStringList keys = SplitFieldNames(FIndexFieldNames);
    // Without index fields, a master makes the master field names the keys, so Restrict can still
    // find its range by binary search.
    if (keys.isEmpty() && MasterSource()) keys = SplitFieldNames(FMasterFields);
    std::vector<int> keyFields;
    for (const QString& name : keys) {
        const int field = FTable.IndexOfField(name);
        if (field < 0) DatabaseError(QStringLiteral("Field '%1' not found").arg(name), this);
        if (IsBlobFieldType(FTable.Fields()[size_t(field)].DataType))
            DatabaseError(QStringLiteral("Blob field '%1' cannot order records").arg(name), this);
        keyFields.push_back(field);
    }
    // A master that moves keeps the order; only new keys or new records sort again.
    if (FOrderValid && keyFields == FKeyFields) return;
    FKeyFields = std::move(keyFields);
    FOrder.resize(size_t(FTable.RowCount()));
    // Starting from storage order, the stable sort keeps records with equal keys in the order they
    // were stored.
    std::iota(FOrder.begin(), FOrder.end(), 0);
    if (!FKeyFields.empty())
        std::stable_sort(FOrder.begin(), FOrder.end(), [this](int a, int b) { return RowKeyLess(a, b); });
    // FRank inverts FOrder: FOrder [2, 0, 1] gives FRank [1, 2, 0].
    FRank.resize(FOrder.size());
    for (size_t i = 0; i < FOrder.size(); ++i)
        FRank[size_t(FOrder[i])] = int(i);
    FOrderValid = true;
}

bool TClientDataSet::RowKeyLess(int a, int b) const {
    for (int field : FKeyFields)
        if (const int c = CompareKeyValues(FTable.Value(field, a), FTable.Value(field, b))) return c < 0;
    return false;
}

void TClientDataSet::InsertIntoOrder(int row) {
    // The new row is not in FOrder yet and FOrder is sorted, so upper_bound puts it after every
    // record with equal keys, as a stable sort would; without keys it goes last.
    const auto at = FKeyFields.empty() ? FOrder.end()
                                       : std::upper_bound(FOrder.begin(), FOrder.end(), row,
                                                          [this](int a, int b) { return RowKeyLess(a, b); });
    const size_t position = size_t(at - FOrder.begin());
    FOrder.insert(at, row);
    FRank.resize(FOrder.size());
    // Only ranks from the insert point on shift: inserting row 3 at place 1 of [2, 0, 1] gives [2,
    // 3, 0, 1] and rewrites the ranks of 3, 0 and 1.
    for (size_t i = position; i < FOrder.size(); ++i)
        FRank[size_t(FOrder[i])] = int(i);
}

void TClientDataSet::Restrict() {
    FRangeBegin = 0;
    FRangeEnd = int(FOrder.size());
    const QStringList masterFields = SplitFieldNames(FMasterFields);
    if (!MasterSource() || masterFields.isEmpty()) return;
    TDataSet* master = FMasterLink->DataSet();
    // A closed master, a missing dataset or a master without a current record shows nothing.
    if (!FMasterLink->Active() || !master || master->RecNo() < 0) {
        FRangeEnd = 0;
        return;
    }
    // Each master field needs a key field at the same place: MasterFields "A;B" with
    // IndexFieldNames "A" raises.
    if (masterFields.size() > qsizetype(FKeyFields.size()))
        DatabaseError(QStringLiteral("MasterFields and IndexFieldNames do not match"), this);
    std::vector<Variant> keys;
    for (const QString& name : masterFields) {
        const TField* field = master->FieldByName(name);
        if (field->IsBlob())
            DatabaseError(QStringLiteral("Blob field '%1' cannot link records").arg(name), master);
        keys.push_back(field->Value());
    }
    // <0, 0, >0 as the record's key sorts before, with or after the master's.
    const auto compare = [this, &keys](int row) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (const int c = CompareKeyValues(FTable.Value(FKeyFields[i], row), keys[i])) return c;
        return 0;
    };
    // Both searches rely on FOrder being sorted by the same compare: rows with keys 1, 1, 2, 2, 2,
    // 3 and master key 2 give the range 2 to 5.
    const auto first =
        std::partition_point(FOrder.begin(), FOrder.end(), [&](int row) { return compare(row) < 0; });
    const auto last = std::partition_point(first, FOrder.end(), [&](int row) { return compare(row) == 0; });
    FRangeBegin = int(first - FOrder.begin());
    FRangeEnd = int(last - FOrder.begin());
}

void TClientDataSet::Rearrange() {
    // Taken before Reorder rewrites FOrder, then mapped back; it becomes -1 when the new range
    // leaves that record out.
    const int current = CurrentRow();
    Reorder();
    Restrict();
    DataSetChanged(current < 0 ? 0 : PositionOfRecordId(current));
}

void TClientDataSet::MasterChanged() {
    // A chain of masters that leads back here must not follow itself forever.
    if (!Active() || FFollowingMaster) return;
    FFollowingMaster = true;
    try {
        Reorder();
        Restrict();
        // Each master move starts the detail at its first shown record.
        DataSetChanged(0);
    } catch (...) {
        FFollowingMaster = false;
        throw;
    }
    FFollowingMaster = false;
}

// ---- records

int TClientDataSet::CurrentRow() const {
    const int position = CurrentPosition();
    // Positions count from the start of the master range, so FRangeBegin is added.
    return position < 0 ? -1 : FOrder[size_t(FRangeBegin + position)];
}

int TClientDataSet::PositionOfRecordId(int recordId) const {
    if (recordId < 0 || size_t(recordId) >= FRank.size()) return -1;
    const int place = FRank[size_t(recordId)];
    // A stored record outside the master range has no position.
    return place >= FRangeBegin && place < FRangeEnd ? place - FRangeBegin : -1;
}

Variant TClientDataSet::GetFieldValue(const TField& field) const {
    // FieldNo counts from 1, the table's fields from 0.
    const int row = CurrentRow(), index = field.FieldNo() - 1;
    // Blob fields give Null here and their data through GetBlobData; a field of another dataset
    // gives Null too.
    if (row < 0 || field.DataSet() != this || index < 0 || index >= FTable.FieldCount() || field.IsBlob())
        return Null();
    return FTable.Value(index, row);
}

QByteArray TClientDataSet::GetBlobData(const TField& field) const {
    const int row = CurrentRow(), index = field.FieldNo() - 1;
    if (row < 0 || field.DataSet() != this || index < 0 || index >= FTable.FieldCount() || !field.IsBlob())
        return QByteArray();
    return FTable.Blob(index, row);
}
