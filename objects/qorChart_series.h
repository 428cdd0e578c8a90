#pragma once
// The series bindings of a chart object: `TqorSeriesItem` says where the points of one chart
// series come from (a dataset walked when the chart prints, the records of a data band, or
// fixed lists), holds up to six value expressions, and keeps the collected values as six
// ";"-separated texts; `TqorSeriesData` is the collection of them, item i binding series i.
// Part of objects/qorChart.h; include that.
//
//     TqorSeriesItem* item = chart->SeriesData()->Add();
//     item->SetDataType(dtFixedData);
//     item->SetSource1(QStringLiteral("a;b;c"));     // labels
//     item->SetSource2(QStringLiteral("1;2;3"));     // values
//     item->FillSeries(chart->Chart()->Series(0));   // three points, once the lists are collected
//
// The lists start with ";" once filled (";10;20"); an empty entry is a null point. A ";" inside
// a collected value becomes "," so that it never shifts the later entries.
#include "objects/qorChartHelpers.h"
#include "platform/Collection.h"

#include <QStringList>

class TqorDataBand;
class TqorDataSet;
class TqorReport;
class TqorChartView;
class TqorSeriesData;

enum TqorSeriesDataType : uint8_t { dtDBData, dtBandData, dtFixedData };
enum TqorSeriesSortOrder : uint8_t { soNone, soAscending, soDescending };
template <>
const TTypeInfo* TypeInfoOf<TqorSeriesDataType>();
template <>
const TTypeInfo* TypeInfoOf<TqorSeriesSortOrder>();

class TqorSeriesItem : public TPublished<TqorSeriesItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    static constexpr int SlotCount = 6;

    TqorSeriesDataType DataType() const { return FDataType; }
    void SetDataType(TqorSeriesDataType value) { FDataType = value; }
    TqorDataBand* DataBand() const { return FDataBand; }
    void SetDataBand(TqorDataBand* value);
    TqorDataSet* DataSet() const { return FDataSet; }
    // Also stores the dataset's user name (empty for none).
    void SetDataSet(TqorDataSet* value);
    // The dataset's user name, or the stored name while none is bound.
    QString DataSetName() const;
    // Empty unbinds; otherwise the dataset of that name is looked up through the report, when
    // the collection has one.
    void SetDataSetName(const QString& value);
    TqorSeriesSortOrder SortOrder() const { return FSortOrder; }
    void SetSortOrder(TqorSeriesSortOrder value) { FSortOrder = value; }
    int TopN() const { return FTopN; }
    void SetTopN(int value) { FTopN = value; }
    const QString& TopNCaption() const { return FTopNCaption; }
    void SetTopNCaption(const QString& value) { FTopNCaption = value; }
    TqorSeriesXType XType() const { return FXType; }
    void SetXType(TqorSeriesXType value) { FXType = value; }

    // Slots 0 to 5 (the properties Source1 .. Source6 and Values1 .. Values6).
    const QString& Source(int slot) const { return FSources[size_t(slot)]; }
    void SetSource(int slot, const QString& value) { FSources[size_t(slot)] = value; }
    const QString& Values(int slot) const { return FValues[size_t(slot)]; }
    // Marks the data changed.
    void SetValues(int slot, const QString& value);
    // All six lists emptied.
    void ClearValues();
    // The slots as published properties.
    template <int Slot>
    const QString& SourceOf() const {
        return FSources[Slot];
    }
    template <int Slot>
    void SetSourceOf(const QString& value) {
        FSources[Slot] = value;
    }
    template <int Slot>
    const QString& ValuesOf() const {
        return FValues[Slot];
    }
    template <int Slot>
    void SetValuesOf(const QString& value) {
        SetValues(Slot, value);
    }

    // Read and cleared by the chart object when it draws.
    bool IsDataChanged() const { return FIsDataChanged; }
    void SetIsDataChanged(bool value) { FIsDataChanged = value; }

    // Appends the values of the current record to the lists: each slot with an expression gets
    // ";" and the expression's value as text. A Null value of slots 2 to 6 is written as "0" or
    // as the empty text by where the record comes from and by `ignoreNulls` (the chart object's
    // IgnoreNulls): from a dataset walk "0" unless ignoring, from a band "" unless ignoring.
    // Evaluation errors pass.
    void AppendRecord(TqorReport& report, bool fromDataSet, bool ignoreNulls);
    // A dtDBData item with a dataset: the lists emptied and refilled from every record, first to
    // last. The dataset is neither opened nor closed, and its position is not restored.
    void WalkDataSet(TqorReport& report, bool ignoreNulls);

    // Clears `series` and fills it with one point per entry of the slot-2 list, made by the
    // series' helper; with TopN above 0 and more values than that, the TopN - 1 largest values
    // in descending order and one point captioned TopNCaption holding the sum of the rest (the
    // item's SortOrder becomes soDescending); else sorted by value when SortOrder says so.
    // Conversion errors pass.
    void FillSeries(TChartSeries* series);

private:
    TqorSeriesData* Owner() const;
    void BindNotification(TComponent* component);

    TqorDataBand* FDataBand = nullptr;
    TqorDataSet* FDataSet = nullptr;
    QString FDataSetName;
    TqorSeriesDataType FDataType = dtDBData;
    TqorSeriesSortOrder FSortOrder = soNone;
    int FTopN = 0;
    QString FTopNCaption;
    std::array<QString, SlotCount> FSources;
    TqorSeriesXType FXType = xtText;
    std::array<QString, SlotCount> FValues;
    bool FIsDataChanged = false;
};

class TqorSeriesData : public TPublished<TqorSeriesData, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    // `report` (may be nil) resolves dataset names; `chart` is the chart object holding the
    // collection, which hears when a bound dataset or band goes.
    explicit TqorSeriesData(TqorReport* report = nullptr, TqorChartView* chart = nullptr);

    TqorSeriesItem* Add() { return TCollection::Add<TqorSeriesItem>(); }
    TqorSeriesItem* Items(int index) const { return static_cast<TqorSeriesItem*>(TCollection::Items(index)); }
    // The chart object's report, else the report given.
    TqorReport* Report() const;
    TqorChartView* Chart() const { return FChart; }

private:
    TqorReport* FReport;
    TqorChartView* FChart;
};
