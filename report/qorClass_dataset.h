#pragma once
// Report datasets: how a report reads rows and named fields, whatever holds the data.
//
// - `TqorDataSet`: the abstract dataset. `First`, `Next`, `Eof` walk it, `GetValue` and
//   `GetDisplayText` read a field of the current row; ranges limit the walk (`RangeBegin`,
//   `RangeEnd`, `RangeEndCount`). Reports and scripts know a dataset by its `UserName`, which
//   follows its first component name.
// - `TqorUserDataSet`: rows the host program supplies: it names the `Fields` and answers
//   `OnGetValue` / `OnNewGetValue`, and decides the end through `OnCheckEOF`.
// - `TqorCustomDBDataSet`: the base of datasets over the platform's data access, with field
//   aliases: a line "Name=Customer Name" shows the field Name as Customer Name, a line
//   "-ID=Id" hides the field ID. `TqorDBDataset` (report/qorDBSet.h) is the one in use.
// - `TqorCustomDatabase`: the seam for database connections; nothing implements it.
//
// Every dataset that exists stands in the process-wide list `qorGlobalDataSets()`, guarded by
// its own recursive lock, so that a report finds datasets by user name wherever they live
// (`qorFindDataSet`). A report lists the datasets it uses in `DataSets` and, when it does not
// use the process-wide list, those it may use in `EnabledDataSets` (both `TqorReportDataSets`).
//
//     TqorDataSet* ds = report->GetDataset("Customers");
//     for (ds->First(); !ds->Eof(); ds->Next())
//         names << VarToStr(ds->GetValue("Company"));
#include "report/qorClass_dialog.h"
#include "report/qorClass_report.h"

#include "platform/Collection.h"
#include "platform/List.h"

#include <mutex>

class TqorDataSet;

enum TqorRangeBegin { rbFirst, rbCurrent };
enum TqorRangeEnd { reLast, reCurrent, reCount };
enum TqorFieldType { fftNumeric, fftString, fftBoolean };
template <>
const TTypeInfo* TypeInfoOf<TqorRangeBegin>();
template <>
const TTypeInfo* TypeInfoOf<TqorRangeEnd>();

using TqorCheckEOFEvent = TEvent<TObject* /*Sender*/, bool& /*Eof*/>;
// The signature is the platform's close-query event's: properties name their type with this.
const TTypeInfo* qorCheckEOFEventTypeInfo();
template <>
const TTypeInfo* TypeInfoOf<TqorGetValueEvent>();
template <>
const TTypeInfo* TypeInfoOf<TqorNewGetValueEvent>();

class TqorDataSet : public TPublished<TqorDataSet, TqorDialogComponent> {
public:
    static void DeclareClass(TDeclare& c);
    // Joins the process-wide list.
    explicit TqorDataSet(TComponent* owner = nullptr);
    ~TqorDataSet() override;
    // Leaves the process-wide list; the rest of the inherited destruction runs under its lock.
    void BeforeDestruction() override;

    // ---- fields of the current row
    virtual QString GetDisplayText(const QString& index);
    virtual int GetDisplayWidth(const QString& index);
    virtual TqorFieldType GetFieldType(const QString& index);
    virtual Variant GetValue(const QString& index);
    virtual int FieldsCount();
    virtual bool IsBlobField(const QString& fName);
    // Copies a blob field into a text list or a stream; other objects are left alone.
    virtual void AssignBlobTo(const QString& fName, TObject* obj);
    // The field names (aliases where defined).
    virtual void GetFieldList(TStrings* list);
    // `fName` is among GetFieldList's names, case ignored.
    bool HasField(const QString& fName);

    // ---- the walk
    virtual void Initialize() {}
    virtual void Finalize() {}
    virtual void Open();
    virtual void Close();
    virtual void First();
    virtual void Next();
    virtual void Prior();
    virtual bool Eof();
    // RangeEndCount for a counted range from the first row; 0 when the base cannot tell.
    virtual int RecordCount();
    int RecNo = 0;

    // ---- names
    const QString& UserName() const { return FUserName; }
    // An empty or blank name raises "Invalid property value" and keeps the old one.
    virtual void SetUserName(const QString& value);
    // A new dataset takes its first non-empty component name as user name.
    void SetName(const QString& newName) override;

    // ---- settings
    bool Enabled = true;
    bool CloseDataSource = false;
    bool OpenDataSource = true;
    TqorRangeBegin RangeBegin = rbFirst;
    TqorRangeEnd RangeEnd = reLast;
    int RangeEndCount = 0;
    // The report that uses the dataset (set when the report initializes its datasets); it
    // receives the error lines of fields that are not found.
    TqorReport* ReportRef() const { return FReportRef; }
    void SetReportRef(TqorReport* report);
    bool Initialized = false;

    // ---- host events
    TqorCheckEOFEvent OnCheckEOF;
    TNotifyEvent OnFirst;
    TNotifyEvent OnNext;
    TNotifyEvent OnPrior;
    TNotifyEvent OnOpen;
    TNotifyEvent OnClose;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Set when a range limit or the end of the data has been reached.
    bool FEof = false;

private:
    QString FUserName;
    TqorReport* FReportRef = nullptr;
};

class TqorUserDataSet : public TPublished<TqorUserDataSet, TqorDataSet> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorUserDataSet(TComponent* owner = nullptr);
    ~TqorUserDataSet() override;

    TStrings* Fields() const { return FFields.get(); }
    void SetFields(TStrings* value) { FFields->Assign(value); }

    void GetFieldList(TStrings* list) override;
    int FieldsCount() override;
    // Null, then OnGetValue, then OnNewGetValue: the last answer wins.
    Variant GetValue(const QString& index) override;
    QString GetDisplayText(const QString& index) override;

    TqorGetValueEvent OnGetValue;
    TqorNewGetValueEvent OnNewGetValue;

private:
    TObjectPtr<TStringList> FFields;
};

class TqorCustomDBDataSet : public TPublished<TqorCustomDBDataSet, TqorDataSet> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomDBDataSet(TComponent* owner = nullptr);
    ~TqorCustomDBDataSet() override;

    // Lines "field=alias"; a field written "-field" is hidden.
    TStrings* FieldAliases() const { return FFieldAliases.get(); }
    void SetFieldAliases(TStrings* value) { FFieldAliases->Assign(value); }
    // The field whose alias is `fName` (case ignored), else `fName`.
    QString ConvertAlias(const QString& fName) const;
    // The alias of the field `fName` (case ignored), else `fName`.
    QString GetAlias(const QString& fName) const;
    int FieldsCount() override;

protected:
    // Sorted, each name once; each name carries its platform field once the data is open.
    TStringList* Fields() const { return FFields.get(); }

private:
    TObjectPtr<TStringList> FFieldAliases;
    TObjectPtr<TStringList> FFields;
};

// The seam for the connection components of dialog and data pages. The base does nothing and
// answers False, "" or nothing.
class TqorCustomDatabase : public TPublished<TqorCustomDatabase, TqorDialogComponent> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    virtual void SetConnected(bool) {}
    virtual void SetDatabaseName(const QString&) {}
    virtual void SetLoginPrompt(bool) {}
    virtual void SetParams(TStrings*) {}
    virtual bool GetConnected() { return false; }
    virtual QString GetDatabaseName() { return QString(); }
    virtual bool GetLoginPrompt() { return false; }
    virtual TStrings* GetParams() { return nullptr; }
    virtual QString ToString() { return QString(); }
    virtual void FromString(const QString&) {}
    virtual void SetLogin(const QString&, const QString&) {}
};

// ---- the datasets a report lists

class TqorDataSetItem : public TPublished<TqorDataSetItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    TqorDataSet* DataSet() const { return FDataSet; }
    // Stores the dataset and its user name. The report of the list hears when the dataset
    // goes (and lets go of it).
    void SetDataSet(TqorDataSet* value);
    // The dataset's user name, or the stored name while no dataset is bound.
    QString DataSetName() const;
    // Stores the name and binds the dataset of that name through the report ('' unbinds).
    void SetDataSetName(const QString& value);

private:
    TqorDataSet* FDataSet = nullptr;
    QString FDataSetName;
};

class TqorReportDataSets : public TPublished<TqorReportDataSets, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorReportDataSets(TqorReport* report = nullptr);

    TqorReport* Report() const { return FReport; }
    TqorDataSetItem* Items(int index) const {
        return static_cast<TqorDataSetItem*>(TCollection::Items(index));
    }
    TqorDataSetItem* Add(TqorDataSet* dataSet);
    // The first item of that dataset / of a dataset of that user name (case ignored).
    TqorDataSetItem* Find(const TqorDataSet* dataSet) const;
    TqorDataSetItem* Find(const QString& name) const;
    TqorDataSetItem* Find(QStringView name) const;
    void Delete(const QString& name);
    // Gives each dataset the report, then initializes it; in list order.
    void Initialize();
    void Finalize();

private:
    TqorReport* FReport;
};

// The process-wide list of every dataset that exists. Its lock is recursive: a walk may be
// entered again from the notifications it causes.
class TqorGlobalDataSetList : public TList {
public:
    void Lock() { FCriticalSection.lock(); }
    void Unlock() { FCriticalSection.unlock(); }
    std::recursive_mutex& CriticalSection() { return FCriticalSection; }

private:
    std::recursive_mutex FCriticalSection;
};
TqorGlobalDataSetList* qorGlobalDataSets();
// Holds the list's lock for a scope.
using TqorGlobalDataSetsLock = std::lock_guard<std::recursive_mutex>;

// The dataset whose user name is `name` (case ignored) in the process-wide list, for a report
// `owner`: datasets other reports own are skipped. `dataSet` when the name is empty, when no
// owner is given and when nothing matches.
TqorDataSet* qorFindDataSet(TqorDataSet* dataSet, const QString& name, TComponent* owner);
// Every enabled dataset with a user name, the name with the dataset attached.
void qorGetDataSetList(TStrings* list);

// Registers the dataset classes and makes the process-wide list; part of the report layer's
// start-up.
void qorDataSetsInitialize();
