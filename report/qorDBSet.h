#pragma once
// `TqorDBDataset`: a dataset of the platform's data access (platform/DataSet.h), reached
// directly (`DataSet`) or through a data source (`DataSource`), as a report dataset.
//
//     TqorDBDataset* customers = Construct<TqorDBDataset>(dataModule);
//     customers->SetName("Customers");          // the user name follows
//     customers->SetDataSet(customerTable);
//     customers->FieldAliases()->SetText("CustNo=Cust No");   // the report sees "Cust No"
//
// The adapter opens its data when first read, maps report field names (aliases) to the
// platform's fields, converts values (decimal fields as Double, or Currency with
// `BCDToCurrency`), copies blobs into text lists or streams byte for byte, and walks ranges
// that start or end at the record current when the data was opened (a bookmark).
//
// Between `Initialize` and `Finalize` (a report's run) it follows the underlying dataset's
// opening and closing as a listener: the dataset's own AfterOpen and BeforeClose handlers stay
// in place, and two adapters on one dataset never disturb each other. A field name that is not
// in the field list gives Null (or "Field not found: " and its reference as display text) and
// an error line in the report that uses the adapter, never an exception.
#include "platform/DataSet.h"
#include "report/qorClass_dataset.h"

class TDataSource;
class TField;

class TqorDBDataset : public TPublished<TqorDBDataset, TqorCustomDBDataSet>, private TDataSetListener {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDBDataset(TComponent* owner = nullptr);
    ~TqorDBDataset() override;
    void BeforeDestruction() override;

    // Setting one clears the other.
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* value);
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* value);
    // The effective dataset: DataSet, else DataSource's.
    TDataSet* DS() const { return FDS; }
    // The record current when the data was opened, held for ranges that start or end there.
    const TBookmark& Bookmark() const { return FBookmark; }
    // Read decimal fields as Currency instead of Double.
    bool BCDToCurrency = false;

    // Binds the effective dataset for a run and follows its opening and closing until
    // Finalize; raises "DataSet %s is not connected to data" without one.
    void Initialize() override;
    void Finalize() override;
    void Open() override;
    void Close() override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() override;
    int RecordCount() override;

    QString GetDisplayText(const QString& index) override;
    Variant GetValue(const QString& index) override;
    int GetDisplayWidth(const QString& index) override;
    TqorFieldType GetFieldType(const QString& index) override;
    bool IsBlobField(const QString& fName) override;
    void AssignBlobTo(const QString& fName, TObject* obj) override;
    void GetFieldList(TStrings* list) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The dataset property is kept in templates only outside reports.
    bool IsDataSetStored() const;
    void UpdateDS();
    void EnsureOpen();
    void AfterOpenStep();
    void BeforeCloseStep();
    void DetachFields();
    void DataSetAfterOpen(TDataSet* dataSet) override;
    void DataSetBeforeClose(TDataSet* dataSet) override;
    // The platform field attached to a name of the field list; nullptr when there is none.
    TField* AttachedField(const QString& index) const;
    TField* UnderlyingField(const QString& index) const;
    // Customers."Name"
    QString ReferenceText(const QString& index) const;
    void AddFieldNotFound(const QString& index);

    TDataSet* FDataSet = nullptr;
    TDataSource* FDataSource = nullptr;
    TDataSet* FDS = nullptr;
    TBookmark FBookmark;
    bool FRangeEnded = false;
    bool FFollowing = false; // between Initialize and Finalize
};
