#pragma once
// The seven standard series kinds and their options.
//
// - `TLineSeries`: points joined by a line (`Pen`), optionally with `Pointer` shapes and in
//   `Stairs`; a ribbon in 3-D. `TPointSeries`: the pointer shapes alone. `TAreaSeries`: the
//   line with the area beneath it filled (`Brush`), down to `YOrigin` or the axis minimum,
//   stacked with the other area series by `MultiArea`.
// - `TBarSeries` and `THorizBarSeries`: a bar per point from `YOrigin` (or the axis minimum),
//   `BarWidthPercent` of the category width, beside, over or stacked on the bars of the other
//   series of the same kind by `MultiBar`; boxes in 3-D; horizontal bars run to the right.
// - `TPieSeries`: a slice per non-null point, a colour per point, turned by `RotationAngle`
//   and tilted by the chart's view elevation in 3-D.
// - `TFastLineSeries`: a plain line through many points (with `DrawAllPoints` off, points
//   that fall on the pixel column of the one before are skipped).
//
// Null points break lines and areas and leave no bar or slice.
#include "objects/chart/ChartSeries.h"

class TCustomSeries : public TPublished<TCustomSeries, TChartSeries> {
public:
    explicit TCustomSeries(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    TChartBrush* Brush() const { return FBrush.get(); }
    TChartPen* Pen() const { return FPen.get(); }
    TSeriesPointer* Pointer() const { return FPointer.get(); }

    // Each point holds its value up to the next point's X, where the line steps.
    bool Stairs = false;

    void DrawValues(TChartPainter& painter) const override;
    bool MarkAnchor(const TChartPainter& painter, int index, TPointF& anchor,
                    TPointF& direction) const override;

protected:
    // Whether the area beneath the line is filled.
    virtual bool FillsArea() const { return false; }
    // The bottom of the area at point `index`.
    virtual double AreaBase(const TChartPainter& painter, int index) const;
    // The top of point `index` (stacked areas sit on the ones before).
    virtual double PointTop(const TChartPainter& painter, int index) const;

private:
    void DrawRun(TChartPainter& painter, int first, int last) const;

    TObjectPtr<TChartBrush> FBrush;
    TObjectPtr<TChartPen> FPen;
    TObjectPtr<TSeriesPointer> FPointer;
};

class TLineSeries : public TPublished<TLineSeries, TCustomSeries> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

class TPointSeries : public TPublished<TPointSeries, TCustomSeries> {
public:
    explicit TPointSeries(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

class TAreaSeries : public TPublished<TAreaSeries, TCustomSeries> {
public:
    explicit TAreaSeries(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    TMultiArea MultiArea() const { return FMultiArea; }
    // Also sets the other area series of the chart: they stack together or not at all.
    void SetMultiArea(TMultiArea value);

    bool UseYOrigin = false;
    double YOrigin = 0;

    TChartStacking Stacking() const override;
    bool HasOrigin() const override { return UseYOrigin; }
    double Origin() const override { return YOrigin; }
    void CalcExtent(const TChartPainter& painter, TChartExtent& x, TChartExtent& y) const override;

protected:
    bool FillsArea() const override { return true; }
    double AreaBase(const TChartPainter& painter, int index) const override;
    double PointTop(const TChartPainter& painter, int index) const override;

private:
    TMultiArea FMultiArea = maNone;
};

class TCustomBarSeries : public TPublished<TCustomBarSeries, TChartSeries> {
public:
    explicit TCustomBarSeries(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    TChartPen* BarPen() const { return FBarPen.get(); }
    TMultiBar MultiBar() const { return FMultiBar; }
    // Also sets the other bar series of the same kind in the chart.
    void SetMultiBar(TMultiBar value);

    TBarStyle BarStyle = bsRectangle;
    int BarWidthPercent = 70;
    // Shades the top and side faces of 3-D bars.
    bool Dark3D = true;
    int OffsetPercent = 0;
    // Leaves half a category of room before the first bar and after the last.
    bool SideMargins = true;
    bool UseYOrigin = true;
    double YOrigin = 0;

    TChartStacking Stacking() const override;
    bool SideBySide() const override { return FMultiBar == mbSide; }
    bool HasOrigin() const override { return UseYOrigin; }
    double Origin() const override { return YOrigin; }
    void CalcExtent(const TChartPainter& painter, TChartExtent& x, TChartExtent& y) const override;
    void DrawValues(TChartPainter& painter) const override;
    bool MarkAnchor(const TChartPainter& painter, int index, TPointF& anchor,
                    TPointF& direction) const override;

private:
    // The bar of point `index`: its category extent and where its value starts and ends.
    bool BarOf(const TChartPainter& painter, int index, double& from, double& to, double& base,
               double& top) const;
    TRectF BarRect(const TChartPainter& painter, double from, double to, double base, double top) const;

    TMultiBar FMultiBar = mbSide;
    TObjectPtr<TChartPen> FBarPen;
};

class TBarSeries : public TPublished<TBarSeries, TCustomBarSeries> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

class THorizBarSeries : public TPublished<THorizBarSeries, TCustomBarSeries> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
    bool XIsVertical() const override { return true; }
};

class TCircledSeries : public TPublished<TCircledSeries, TChartSeries> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    // Keeps the shape round; otherwise it stretches to the room's width.
    bool Circled = true;
    // Degrees counter-clockwise from three o'clock where the first slice starts.
    int RotationAngle = 0;

    bool UsesAxes() const override { return false; }
};

class TPieSeries : public TPublished<TPieSeries, TCircledSeries> {
public:
    explicit TPieSeries(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    TChartPen* PiePen() const { return FPiePen.get(); }

    // Shades the side of a 3-D pie.
    bool Dark3D = true;
    // Moves the largest slice out by this percent of the radius.
    int ExplodeBiggest = 0;

    void DrawValues(TChartPainter& painter) const override;
    // Pies label their slices while they draw.
    void DrawMarks(TChartPainter&) const override {}

private:
    TObjectPtr<TChartPen> FPiePen;
};

class TFastLineSeries : public TPublished<TFastLineSeries, TChartSeries> {
public:
    explicit TFastLineSeries(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    TChartPen* LinePen() const { return FLinePen.get(); }

    bool DrawAllPoints = true;

    void DrawValues(TChartPainter& painter) const override;

private:
    TObjectPtr<TChartPen> FLinePen;
};
