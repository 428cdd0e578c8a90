#pragma once
// `TClientDataSet`: a dataset whose records live in memory, loaded from an XML data packet
// (`LoadFromFile`, `LoadFromStream`; the format is in platform/DataPacket.h) or made empty
// from its field definitions (`CreateDataSet`) and filled with `AppendRecord`.
//
//     TClientDataSet* orders = Construct<TClientDataSet>(owner);
//     orders->SetIndexFieldNames("CustNo");      // shown in this order
//     orders->SetMasterSource(customerSource);   // only the current customer's orders ...
//     orders->SetMasterFields("CustNo");         // ... matched on this master field
//     orders->LoadFromFile(dataFolder + "orders.xml");   // opens the dataset
//
// Order: `IndexFieldNames` lists fields separated by ";"; the records are shown sorted by
// them, ascending, stable, Null first, text alphabetically with capitals before small letters
// of the same word. Master and detail: with a `MasterSource`, the dataset shows only the
// records whose key fields equal the `MasterFields` of the master's current record, the i-th
// master field matching the i-th index field (or, without index fields, the field of the same
// name); it follows every move of the master, and shows nothing while the master is closed
// or empty. Closing keeps the records: the dataset opens again with them.
#include "platform/DataPacket.h"
#include "platform/DataSet.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

class TDataSource;
class TStream;

class TClientDataSet : public TPublished<TClientDataSet, TDataSet> {
public:
    explicit TClientDataSet(TComponent* owner = nullptr);
    ~TClientDataSet() override;
    static void DeclareClass(TDeclare& c);

    // Replace the records and the field definitions by those of a data packet and open the
    // dataset. A packet that cannot be read raises and leaves the dataset as it was.
    void LoadFromFile(const QString& fileName);
    void LoadFromStream(TStream& stream);
    void LoadFromPacket(QByteArrayView xml);
    // Empty records with the fields of `FieldDefs`, opened.
    void CreateDataSet();
    // Appends a record and makes it the current one when it is shown; values convert to their
    // fields' kinds, missing ones are Null. The dataset must be open.
    void AppendRecord(std::span<const Variant> values);
    void AppendRecord(std::initializer_list<Variant> values) {
        AppendRecord(std::span<const Variant>(values.begin(), values.size()));
    }
    const TDataTable& Table() const { return FTable; }

    const QString& IndexFieldNames() const { return FIndexFieldNames; }
    // Raises, keeping the old order, when a name is no field of the open dataset.
    void SetIndexFieldNames(const QString& names);
    const QString& MasterFields() const { return FMasterFields; }
    void SetMasterFields(const QString& names);
    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* source);

    Variant GetFieldValue(const TField& field) const override;
    QByteArray GetBlobData(const TField& field) const override;

protected:
    void InternalOpen() override;
    void InternalClose() override {}
    void InternalInitFieldDefs() override;
    int ViewCount() const override { return FRangeEnd - FRangeBegin; }
    int RecordIdAt(int position) const override { return FOrder[size_t(FRangeBegin + position)]; }
    int PositionOfRecordId(int recordId) const override;

private:
    class TMasterLink;
    // Sorts the records by the key fields (again only when keys or records changed), then
    // restricts them to the master's.
    void Reorder();
    // Puts a record just added into the valid order, after the records with equal keys.
    void InsertIntoOrder(int row);
    bool RowKeyLess(int a, int b) const;
    void Restrict();
    // Both, keeping the current record when it stays shown.
    void Rearrange();
    void MasterChanged();
    void FieldDefsFromTable();
    // The stored record of the current one; -1 without one.
    int CurrentRow() const;

    TDataTable FTable;
    QString FIndexFieldNames;
    QString FMasterFields;
    std::unique_ptr<TMasterLink> FMasterLink;
    std::vector<int> FKeyFields; // table fields of the order
    std::vector<int> FOrder;     // stored records in the order shown
    std::vector<int> FRank;      // the place of each stored record in FOrder
    int FRangeBegin = 0;
    int FRangeEnd = 0;
    bool FOrderValid = false;
    bool FFollowingMaster = false;
};
