// The report's datasets: its main dataset, its lists and the lookups by alias.
#include "report/qorClass_dataset.h"

#include "foundation/qorRes.h"
#include "platform/Strings.h"

TqorDataSet* TqorReport::DataSet() const {
    return FDataSet;
}

void TqorReport::SetDataSet(TqorDataSet* value) {
    FDataSet = value;
    FDataSetName = value ? value->UserName() : QString();
    // Notification is registered only for a non-null dataset.
    if (value) value->FreeNotification(this);
}

QString TqorReport::DataSetName() const {
    return FDataSet ? FDataSet->UserName() : FDataSetName;
}

void TqorReport::SetDataSetName(const QString& value) {
    FDataSetName = value;
    // Unlike a list item, an empty name is also passed to FindDataSet, with the current dataset as
    // the first argument.
    FDataSet = FindDataSet(FDataSet, value);
    if (FDataSet) FDataSet->FreeNotification(this);
}

void TqorReport::DataSetRemoved(TComponent* component) {
    auto* dataSet = ObjectAs<TqorDataSet>(component);
    if (!dataSet) return;
    // The dataset's item leaves DataSets entirely.
    FreeObject(FDataSets->Find(dataSet));
    for (int i = 0; i < FEnabledDataSets->Count(); ++i)
        if (FEnabledDataSets->Items(i)->DataSet() == dataSet) FEnabledDataSets->Items(i)->SetDataSet(nullptr);
    // FDataSetName is kept, so DataSetName then answers the stored name.
    if (FDataSet == dataSet) FDataSet = nullptr;
    if (Designer) Designer->UpdateDataTree();
}

QString TqorReport::GetAlias(TqorDataSet* dataSet) const {
    if (!dataSet) return QString();
    // Only datasets listed in DataSets answer their user name; any other dataset gets the resource
    // text instead.
    if (FDataSets->Find(dataSet)) return dataSet->UserName();
    return qorResources()->Get(QStringLiteral("clDSNotIncl"));
}

TqorDataSet* TqorReport::GetDataset(const QString& alias) const {
    TqorDataSetItem* item = FDataSets->Find(alias);
    return item ? item->DataSet() : nullptr;
}

void TqorReport::GetDatasetAndField(const QString& complexName, TqorDataSet*& dataSet, QString& field) const {
    QStringView fieldText;
    dataSet = FindDatasetAndField(complexName, fieldText);
    field = fieldText.toString();
}

TqorDataSet* TqorReport::FindDatasetAndField(QStringView complexName, QStringView& field) const {
    field = QStringView();
    // For `Customers."Company"` the pair `."` is at 9, the field slice from 11 is `Company"`, and
    // chopping the quote gives `Company`. The dataset is looked up as "Customers".
    const qsizetype pair = complexName.indexOf(u".\"");
    // Without `."`, the result is nullptr with an empty field; when the pair is found, the field
    // is set even if no dataset matches.
    if (pair < 0) return nullptr;
    field = complexName.sliced(pair + 2);
    if (!field.isEmpty()) field.chop(1);
    const TqorDataSetItem* item = FDataSets->Find(complexName.first(pair));
    return item ? item->DataSet() : nullptr;
}

namespace {

void ListDataSets(const TqorReportDataSets& dataSets, TStrings* list, bool onlyDB) {
    list->Clear();
    for (int i = 0; i < dataSets.Count(); ++i) {
        TqorDataSet* dataSet = dataSets.Items(i)->DataSet();
        // onlyDB drops TqorUserDataSet and its subclasses; unbound items are always skipped.
        if (dataSet && !(onlyDB && dataSet->InheritsFrom<TqorUserDataSet>()))
            list->AddObject(dataSet->UserName(), dataSet);
    }
}

} // namespace

void TqorReport::GetDataSetList(TStrings* list, bool onlyDB) const {
    ListDataSets(*FDataSets, list, onlyDB);
}

void TqorReport::GetActiveDataSetList(TStrings* list) const {
    // The engine option decides which list is used: the global one (enabled, named datasets from
    // anywhere) or the report's EnabledDataSets.
    if (FEngineOptions->UseGlobalDataSetList())
        qorGetDataSetList(list);
    else
        ListDataSets(*FEnabledDataSets, list, false);
}
