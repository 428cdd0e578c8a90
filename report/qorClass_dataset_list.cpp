// The datasets a report lists, the process-wide list of every dataset and the lookups over it.
#include "report/qorClass_dataset.h"

#include "foundation/qorRes.h"
#include "platform/DataSet.h"
#include "platform/ObjectsNames.h"
#include "platform/Strings.h"
#include "report/qorDBSet.h"

TqorGlobalDataSetList* qorGlobalDataSets() {
    // Kept for the whole run: a dataset freed late at exit still finds the list.
    static TqorGlobalDataSetList* const list = new TqorGlobalDataSetList;
    return list;
}

TqorDataSet* qorFindDataSet(TqorDataSet* dataSet, const QString& name, TComponent* owner) {
    // An empty name yields nullptr, not the given dataset. Without an owner the given dataset
    // comes back without any search.
    if (name.isEmpty()) return nullptr;
    if (!owner) return dataSet;
    const bool ownerIsReport = ObjectAs<TqorReport>(owner) != nullptr;
    TqorGlobalDataSetList* list = qorGlobalDataSets();
    // The lock is held for the whole walk, so datasets cannot join or leave the list in the middle
    // of it.
    TqorGlobalDataSetsLock lock(list->CriticalSection());
    for (int i = 0; i < list->Count(); ++i) {
        auto* candidate = static_cast<TqorDataSet*>(list->Items(i));
        if (QString::compare(candidate->UserName(), name, Qt::CaseInsensitive) != 0) continue;
        // Another report's own datasets stay its own; those of forms and data modules serve all.
        TComponent* candidateOwner = candidate->Owner();
        // For report A, with "Orders" owned by report B listed before "Orders" owned by a data
        // module, the first is skipped and the second returned. For an owner that is not a report,
        // the first match by name wins.
        if (ownerIsReport && ObjectAs<TqorReport>(candidateOwner) && candidateOwner != owner) continue;
        return candidate;
    }
    return dataSet;
}

void qorGetDataSetList(TStrings* list) {
    TqorGlobalDataSetList* datasets = qorGlobalDataSets();
    TqorGlobalDataSetsLock lock(datasets->CriticalSection());
    // The list is cleared under the lock, so its contents reflect one state of the global list.
    list->Clear();
    for (int i = 0; i < datasets->Count(); ++i) {
        auto* dataSet = static_cast<TqorDataSet*>(datasets->Items(i));
        if (dataSet->Enabled && !dataSet->UserName().isEmpty()) list->AddObject(dataSet->UserName(), dataSet);
    }
}

// ---- TqorDataSetItem

void TqorDataSetItem::DeclareClass(TDeclare& c) {
    c.Name("TqorDataSetItem");
    c.Property("DataSet", &TqorDataSetItem::DataSet, &TqorDataSetItem::SetDataSet);
    c.Property("DataSetName", &TqorDataSetItem::DataSetName, &TqorDataSetItem::SetDataSetName);
}

namespace {

TqorReport* ReportOf(const TCollectionItem* item) {
    auto* list = ObjectAs<TqorReportDataSets>(item->Collection());
    // This is nullptr when the item's collection is not a TqorReportDataSets or has no report.
    return list ? list->Report() : nullptr;
}

} // namespace

void TqorDataSetItem::SetDataSet(TqorDataSet* value) {
    FDataSet = value;
    FDataSetName = value ? value->UserName() : QString();
    // No notification is registered for a null dataset or for an item outside a report's list.
    if (TqorReport* report = ReportOf(this); report && value) report->FreeNotification(value);
}

QString TqorDataSetItem::DataSetName() const {
    // A bound dataset's current user name wins over the stored one, so renaming the dataset shows
    // here.
    return FDataSet ? FDataSet->UserName() : FDataSetName;
}

void TqorDataSetItem::SetDataSetName(const QString& value) {
    FDataSetName = value;
    if (value.isEmpty()) {
        FDataSet = nullptr;
        return;
    }
    TqorReport* report = ReportOf(this);
    // Outside a report the name is stored, but whatever dataset was bound stays bound.
    if (!report) return;
    FDataSet = report->FindDataSet(FDataSet, value);
    if (FDataSet) report->FreeNotification(FDataSet);
}

// ---- TqorReportDataSets

void TqorReportDataSets::DeclareClass(TDeclare& c) {
    c.Name("TqorReportDataSets");
}

TqorReportDataSets::TqorReportDataSets(TqorReport* report)
    : TPublished(TqorDataSetItem::StaticClass(), report), FReport(report) {}

TqorDataSetItem* TqorReportDataSets::Add(TqorDataSet* dataSet) {
    auto* item = TCollection::Add<TqorDataSetItem>();
    // Going through SetDataSet gives the new item the same name and notification as setting its
    // property.
    item->SetDataSet(dataSet);
    return item;
}

TqorDataSetItem* TqorReportDataSets::Find(const TqorDataSet* dataSet) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->DataSet() == dataSet) return Items(i);
    return nullptr;
}

TqorDataSetItem* TqorReportDataSets::Find(const QString& name) const {
    return Find(QStringView(name));
}

TqorDataSetItem* TqorReportDataSets::Find(QStringView name) const {
    for (int i = 0; i < Count(); ++i) {
        TqorDataSet* dataSet = Items(i)->DataSet();
        // Unbound items are skipped, so a name stored without a dataset is never found.
        if (dataSet && SameName(dataSet->UserName(), name)) return Items(i);
    }
    return nullptr;
}

void TqorReportDataSets::Delete(const QString& name) {
    FreeObject(Find(name));
}

void TqorReportDataSets::Initialize() {
    for (int i = 0; i < Count(); ++i)
        if (TqorDataSet* dataSet = Items(i)->DataSet()) {
            // Each dataset gets its report before its own Initialize runs; items without a dataset
            // are skipped.
            dataSet->SetReportRef(FReport);
            dataSet->Initialize();
        }
}

void TqorReportDataSets::Finalize() {
    for (int i = 0; i < Count(); ++i)
        if (TqorDataSet* dataSet = Items(i)->DataSet()) dataSet->Finalize();
}

// ---- start-up

void qorDataSetsInitialize() {
    // The global list is created before any dataset class is registered.
    qorGlobalDataSets();
    RegisterDataClasses();
    RegisterClasses({TqorDialogComponent::StaticClass(), TqorDialogControl::StaticClass(),
                     TqorDataSet::StaticClass(), TqorUserDataSet::StaticClass(),
                     TqorCustomDBDataSet::StaticClass(), TqorCustomDatabase::StaticClass(),
                     TqorDBDataset::StaticClass(), TqorDataSetItem::StaticClass(),
                     TqorReportDataSets::StaticClass()});
}
