#pragma once
// TChartSeries: one set of points of a chart and the base of the series kinds (line, area,
// point, bar, horizontal bar, pie, fast line; see ChartStandardSeries.h).
//
// A point has an X and a Y value, a label, a colour (0: the series' colour, or a colour of the
// palette per point with `ColorEachPoint`) and may be null: a gap of a line or area, a slice
// that is not drawn. Points without an explicit X get their index as X.
//
//     auto* bars = new TBarSeries(chart);     // owned by the chart, freed with it
//     chart->AddSeries(bars);                 // shown by the chart, gets a palette colour
//     bars->Add(10, "North");
//     bars->AddXY(2, 14.5, "South", claRed);
//     bars->AddNull("West");
//
// A series is shown by at most one chart (`ParentChart`); freeing it takes it out of that
// chart. The drawing protocol at the end of the class is what the chart's painter calls.
#include "objects/chart/ChartSeriesParts.h"
#include "platform/Component.h"

#include <vector>

class TCustomChart;
class TChartPainter;
struct TChartExtent;

// How the series of one group are laid out against each other (bars, areas).
enum class TChartStacking : uint8_t { None, Stacked, Stacked100 };

class TChartSeries : public TPublished<TChartSeries, TComponent> {
public:
    explicit TChartSeries(TComponent* owner = nullptr);
    ~TChartSeries() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;
    // Same class: settings and points.
    void Assign(TPersistent* source) override;

    // --- Points ---
    // Each returns the index the new point got.
    int Add(double value, const QString& label = QString(), TAlphaColor color = 0);
    int AddXY(double x, double y, const QString& label = QString(), TAlphaColor color = 0);
    int AddNull(const QString& label = QString());
    // Appends a point as it was stored, outside the X order (the chart stream).
    void AppendStoredPoint(double x, double y, const QString& label, TAlphaColor color, bool null);
    void Clear();
    // EListError "List index out of bounds (%d)" outside 0 .. Count - 1.
    void Delete(int index);
    int Count() const { return FXValues->Count(); }
    bool IsNull(int index) const { return FNulls[size_t(index)] != 0; }
    // Neither null nor holding an X or Y that is no finite number: a point that is drawn.
    bool IsValid(int index) const;
    const QString& Label(int index) const { return FLabels[size_t(index)]; }
    // The colour given with the point (0: none).
    TAlphaColor PointColor(int index) const { return FColors[size_t(index)]; }
    // The colour the point is drawn in.
    TAlphaColor ValueColor(int index) const;
    // The colour of the series as a whole: `SeriesColor`, or the palette's for its place.
    TAlphaColor ShownColor() const;
    std::span<const uint8_t> Nulls() const { return FNulls; }
    // Whether any point has a label.
    bool HasLabels() const;
    // Sum of the magnitudes of the non-null Y values: the whole of a pie.
    double Total() const;

    // --- Texts of values ---
    QString FormatValue(double value) const;
    QString XValueText(int index) const;
    QString YValueText(int index) const;
    // The point's share of `Total` in `PercentFormat`.
    QString PercentText(int index) const;
    // The label, or the Y value for a point without one.
    QString LabelOrValue(int index) const;
    QString MarkText(int index) const;
    QString LegendText(int index, TLegendTextStyle style) const;
    // The name the legend shows for the whole series: its title, else its name, else
    // "Series" and its place in the chart counted from 1.
    QString TitleOrName() const;

    TCustomChart* ParentChart() const { return FParentChart; }
    // Moves the series to `chart` (nullptr: out of any chart), as its last series.
    void SetParentChart(TCustomChart* chart);

    TChartValueList* XValues() const { return FXValues.get(); }
    TChartValueList* YValues() const { return FYValues.get(); }
    TSeriesMarks* Marks() const { return FMarks.get(); }

    bool Active = true;
    bool ColorEachPoint = false;
    THorizAxis HorizAxis = aBottomAxis;
    // Float picture of percentages; empty: "##0.## %".
    QString PercentFormat;
    // 0 until the series joins a chart, which gives it a colour of the palette.
    TAlphaColor SeriesColor = 0;
    bool ShowInLegend = true;
    QString Title;
    // Float picture of values; empty: "#,##0.###".
    QString ValueFormat;
    TVertAxis VertAxis = aLeftAxis;

    // --- Drawing protocol ---
    // Whether the chart's axes place the series (a pie is drawn on its own).
    virtual bool UsesAxes() const { return true; }
    // Whether the X values run along the vertical axis and the Y values along the horizontal one.
    virtual bool XIsVertical() const { return false; }
    // Series of one class with a stacking or side-by-side layout form one group: they share a
    // depth slot and are laid out together (see ChartGeometry.h).
    virtual TChartStacking Stacking() const { return TChartStacking::None; }
    virtual bool SideBySide() const { return false; }
    // Where the values start when they are not stacked; nothing: at the axis minimum.
    virtual bool HasOrigin() const { return false; }
    virtual double Origin() const { return 0; }
    // Pixels the points reach beyond their place (pointer shapes): the axes keep them inside.
    virtual float PointMargin() const { return 0; }
    // Widens `x` and `y` by the room the points take, in their own values.
    virtual void CalcExtent(const TChartPainter& painter, TChartExtent& x, TChartExtent& y) const;
    virtual void DrawValues(TChartPainter& painter) const = 0;
    // Labels the points with their marks, each placed from its `MarkAnchor`.
    virtual void DrawMarks(TChartPainter& painter) const;
    // The point a mark rises from and the way it rises (a unit vector); false when the point
    // has no mark. The base: the point itself, upwards.
    virtual bool MarkAnchor(const TChartPainter& painter, int index, TPointF& anchor,
                            TPointF& direction) const;

protected:
    // The index the point is inserted at to keep the X order.
    int InsertPosition(double x) const;
    int InsertPoint(double x, double y, const QString& label, TAlphaColor color, bool null);
    void InsertAt(int index, double x, double y, const QString& label, TAlphaColor color, bool null);

private:
    friend class TCustomChart;
    TCustomChart* FParentChart = nullptr;
    TObjectPtr<TChartValueList> FXValues;
    TObjectPtr<TChartValueList> FYValues;
    TObjectPtr<TSeriesMarks> FMarks;
    std::vector<QString> FLabels;
    std::vector<TAlphaColor> FColors;
    std::vector<uint8_t> FNulls;
};
