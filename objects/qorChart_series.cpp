// The series bindings: properties, the collection, and collecting values record by record.
#include "objects/qorChart.h"

#include "report/qorClass.h"
#include "report/qorClass_dataset.h"

template <>
const TTypeInfo* TypeInfoOf<TqorSeriesDataType>() {
    // The names follow the enumerators' order, so each name's position is its value.
    return EnumTypeInfo<TqorSeriesDataType>("TqorSeriesDataType", {"dtDBData", "dtBandData", "dtFixedData"});
}

template <>
const TTypeInfo* TypeInfoOf<TqorSeriesSortOrder>() {
    return EnumTypeInfo<TqorSeriesSortOrder>("TqorSeriesSortOrder",
                                             {"soNone", "soAscending", "soDescending"});
}

void TqorSeriesItem::DeclareClass(TDeclare& c) {
    using T = TqorSeriesItem;
    // Source1 to Source6 and Values1 to Values6 map to slots 0 to 5.
    c.Name("TqorSeriesItem");
    c.Property("DataType", &T::DataType, &T::SetDataType);
    c.Property("DataBand", &T::DataBand, &T::SetDataBand);
    c.Property("DataSet", &T::DataSet, &T::SetDataSet);
    c.Property("DataSetName", &T::DataSetName, &T::SetDataSetName);
    c.Property("SortOrder", &T::SortOrder, &T::SetSortOrder);
    c.Property("TopN", &T::TopN, &T::SetTopN);
    c.Property("TopNCaption", &T::TopNCaption, &T::SetTopNCaption);
    c.Property("XType", &T::XType, &T::SetXType);
    c.Property("Source1", &T::SourceOf<0>, &T::SetSourceOf<0>);
    c.Property("Source2", &T::SourceOf<1>, &T::SetSourceOf<1>);
    c.Property("Source3", &T::SourceOf<2>, &T::SetSourceOf<2>);
    c.Property("Source4", &T::SourceOf<3>, &T::SetSourceOf<3>);
    c.Property("Source5", &T::SourceOf<4>, &T::SetSourceOf<4>);
    c.Property("Source6", &T::SourceOf<5>, &T::SetSourceOf<5>);
    c.Property("Values1", &T::ValuesOf<0>, &T::SetValuesOf<0>);
    c.Property("Values2", &T::ValuesOf<1>, &T::SetValuesOf<1>);
    c.Property("Values3", &T::ValuesOf<2>, &T::SetValuesOf<2>);
    c.Property("Values4", &T::ValuesOf<3>, &T::SetValuesOf<3>);
    c.Property("Values5", &T::ValuesOf<4>, &T::SetValuesOf<4>);
    c.Property("Values6", &T::ValuesOf<5>, &T::SetValuesOf<5>);
    // These four are aliases of slots 0 and 1, so writing XSource also changes Source1.
    c.Property("XSource", &T::SourceOf<0>, &T::SetSourceOf<0>);
    c.Property("YSource", &T::SourceOf<1>, &T::SetSourceOf<1>);
    c.Property("XValues", &T::ValuesOf<0>, &T::SetValuesOf<0>);
    c.Property("YValues", &T::ValuesOf<1>, &T::SetValuesOf<1>);
}

TqorSeriesData* TqorSeriesItem::Owner() const {
    // Null when the item's collection is not a TqorSeriesData.
    return ObjectAs<TqorSeriesData>(Collection());
}

void TqorSeriesItem::BindNotification(TComponent* component) {
    // A dataset of a data module goes without the report's owner telling the chart.
    if (TqorSeriesData* data = Owner(); data && data->Chart() && component)
        data->Chart()->FreeNotification(component);
}

void TqorSeriesItem::SetDataBand(TqorDataBand* value) {
    FDataBand = value;
    BindNotification(value);
}

void TqorSeriesItem::SetDataSet(TqorDataSet* value) {
    FDataSet = value;
    // The name is stored too, so DataSetName still answers after FDataSet is cleared.
    FDataSetName = value ? value->UserName() : QString();
    BindNotification(value);
}

QString TqorSeriesItem::DataSetName() const {
    // A live dataset's current name wins over the stored one.
    return FDataSet ? FDataSet->UserName() : FDataSetName;
}

void TqorSeriesItem::SetDataSetName(const QString& value) {
    FDataSetName = value;
    // An empty name drops the dataset link.
    if (value.isEmpty()) {
        FDataSet = nullptr;
        return;
    }
    TqorSeriesData* data = Owner();
    TqorReport* report = data ? data->Report() : nullptr;
    // Without a report the name is kept and FDataSet is left as it was.
    if (!report) return;
    // The current dataset is passed along with the name when the report resolves it.
    FDataSet = report->FindDataSet(FDataSet, value);
    BindNotification(FDataSet);
}

void TqorSeriesItem::SetValues(int slot, const QString& value) {
    FValues[size_t(slot)] = value;
    // Each write sets FIsDataChanged, and clearing the values does too.
    FIsDataChanged = true;
}

void TqorSeriesItem::ClearValues() {
    for (int slot = 0; slot < SlotCount; ++slot)
        SetValues(slot, QString());
}

void TqorSeriesItem::AppendRecord(TqorReport& report, bool fromDataSet, bool ignoreNulls) {
    // The null rule is the opposite for the two sources: stored reports rely on it.
    const bool nullAsZero = fromDataSet != ignoreNulls;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString& source = FSources[size_t(slot)];
        // A slot without a source keeps its list unchanged, so that list can end up shorter than
        // the others.
        if (source.isEmpty()) continue;
        const Variant value = report.Calc(source);
        QString text;
        // Slot 0, the label, is never null-replaced and always goes through VarToStr.
        if (slot > 0 && value.IsNull())
            text = nullAsZero ? QStringLiteral("0") : QString();
        else
            text = VarToStr(value);
        // The separator inside a value would shift every later entry of the list.
        text.replace(u';', u',');
        QString& list = FValues[size_t(slot)];
        // Each value is prefixed with ";", so two records 3 and 5 build ";3;5", and FillSeries
        // drops the first ";".
        list += u';';
        list += text;
        FIsDataChanged = true;
    }
}

void TqorSeriesItem::WalkDataSet(TqorReport& report, bool ignoreNulls) {
    if (!FDataSet) return;
    // Clearing first keeps a second walk from appending to the previous run's lists.
    ClearValues();
    FDataSet->First();
    // One entry is added per record from First to Eof, and the cursor is left at Eof.
    while (!FDataSet->Eof()) {
        AppendRecord(report, true, ignoreNulls);
        FDataSet->Next();
    }
}

// ---- the collection

void TqorSeriesData::DeclareClass(TDeclare& c) {
    c.Name("TqorSeriesData");
}

TqorSeriesData::TqorSeriesData(TqorReport* report, TqorChartView* chart)
    : TPublished(TqorSeriesItem::StaticClass(), chart), FReport(report), FChart(chart) {}

TqorReport* TqorSeriesData::Report() const {
    // The chart's report, which follows the chart when it moves to another report.
    if (FChart)
        if (auto* report = ObjectAs<TqorReport>(FChart->Report())) return report;
    return FReport;
}
