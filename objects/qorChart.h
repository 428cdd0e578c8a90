#pragma once
// `TqorChartView`: the report object that shows a business chart. It wraps a chart of the chart
// library (objects/chart/Chart.h) and the series bindings `SeriesData` (objects/qorChart_series.h),
// item i binding series i of the chart.
//
//     auto* chart = Construct<TqorChartView>(band);
//     chart->AddSeries(csBar);                          // a bar series and its binding
//     TqorSeriesItem* item = chart->SeriesData()->Items(0);
//     item->SetDataType(dtBandData);
//     item->SetDataBand(masterData);
//     item->SetSource(0, QStringLiteral("Sales.\"Country\""));   // labels: an expression
//     item->SetSource(1, QStringLiteral("Sales.\"Amount\""));    // values
//
// While a report is prepared the object collects its points as text, one ";"-joined list per
// value slot (a band binding per record of its band, a dataset binding by walking the dataset
// when the chart prints, a fixed binding from its fixed lists). The lists travel with every
// printed instance into the prepared pages; drawing fills the series from them, renders the
// chart once at the object's size (96 dpi) and stretches that picture into the object's box,
// so later repaints and zooms only stretch it.
//
// Besides its published properties a template keeps "Chart" (the chart's own stream),
// "ChartElevation" and "SeriesData" (one attribute text per binding).
#include "objects/chart/Chart.h"
#include "objects/qorChart_series.h"
#include "report/qorClass.h"

class TBitmap;

class TqorChartView : public TPublished<TqorChartView, TqorView> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorChartView(TComponent* owner = nullptr);
    ~TqorChartView() override;
    void BeforeDestruction() override;

    QString GetDescription() const override;
    // The chart class made by CreateChart.
    virtual const TClass* GetChartClass() const { return TChart::StaticClass(); }

    TCustomChart* Chart() const { return FChart; }
    TqorSeriesData* SeriesData() const { return FSeriesData.get(); }
    bool IgnoreNulls() const { return FIgnoreNulls; }
    void SetIgnoreNulls(bool value) { FIgnoreNulls = value; }
    // The last rendering of the chart (empty until the first fill).
    TBitmap* NormalSize() const { return FNormalSize.get(); }

    // A new series of the kind's class and its binding. A pie switches the chart to a
    // non-orthogonal view without axes and walls; any other kind switches them back on.
    // EArgumentOutOfRangeException for the kinds without a class (csFastLine and later).
    TChartSeries* AddSeries(TqorChartSeries kind);
    // A fresh chart without series, and no bindings.
    void ClearSeries();
    // Fills series i from binding i, for as many as both have.
    void FillChart();

    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;

    // ---- print cycle
    // Empties every binding's lists and joins the engine's notify list.
    void BeforeStartReport() override;
    // A data band shown for a record: the band bindings of that band take the record.
    void OnNotify(TObject* sender) override;
    // Dataset bindings walk their dataset, fixed bindings take their fixed lists.
    void GetData() override;
    // Every binding's lists are emptied for the next printed instance.
    void AfterPrint() override;

protected:
    void DefineProperties(TFiler* filer) override;
    void Notification(TComponent* component, TOperation operation) override;
    // Makes the chart: white, without bevels, frame or title, not turned.
    virtual void CreateChart();

private:
    void FreeChart();
    void ReadChart(TStream& stream);

    TCustomChart* FChart = nullptr;
    bool FIgnoreNulls = false;
    TObjectPtr<TBitmap> FNormalSize;
    TObjectPtr<TqorSeriesData> FSeriesData;
};

// Registers the chart object's class (with the chart library's standard series) in the report's
// object registry; part of the add-in objects' start-up.
void qorChartInitialize();
