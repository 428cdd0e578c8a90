#pragma once
// TChartPainter: draws one chart onto a canvas, once. It lays the panel out (title, foot,
// legend, axes, plot area and its 3-D depth), works out the axis scales and the layout of
// grouped series, then draws back to front: panel, walls and grid, series (the back depth
// slots first), axes, marks and legend. Series draw themselves through the services below.
//
//     TChartPainter(chart, canvas, TRectF(0, 0, 400, 300), 0).Paint();   // what TCustomChart::Draw does
//
// Positions: `XPos`/`YPos` give the pixel of a value along the axis that carries the series'
// X or Y values (which one is vertical depends on the series); `PointPos` gives the screen
// point; `Project` moves a front point back by a share of the 3-D depth (0 front, 1 back).
#include "objects/chart/Chart.h"
#include "objects/chart/ChartAxisScale.h"
#include "objects/chart/ChartGeometry.h"

#include <QHash>
#include <QPair>
#include <array>
#include <vector>

class TCanvas;

// An axis label as drawn: the box it covers on the canvas (of the turned text, when turned).
struct TChartDrawnLabel {
    const TChartAxis* Axis = nullptr;
    QString Text;
    TRectF Box;
};

class TChartPainter {
public:
    TChartPainter(TCustomChart& chart, TCanvas& canvas, const TRectF& bounds, TAlphaColor background);
    TChartPainter(const TChartPainter&) = delete;
    TChartPainter& operator=(const TChartPainter&) = delete;

    void Paint();

    TCanvas& Canvas() const { return FCanvas; }
    const TCustomChart& Chart() const { return FChart; }
    // Whether the plot has depth (an orthogonal 3-D view with series on axes).
    bool HasDepth() const { return FDepth.X != 0 || FDepth.Y != 0; }
    // The front of the plot area.
    const TRectF& PlotRect() const { return FPlot; }
    // Where pies go: the plot area, or all room left when no series uses axes.
    const TRectF& PieArea() const { return FPieArea; }
    // The axis labels `Paint` drew, axis by axis in axis order.
    const std::vector<TChartDrawnLabel>& DrawnLabels() const { return FDrawnLabels; }

    // --- Positions ---
    float XPos(const TChartSeries& series, double x) const;
    float YPos(const TChartSeries& series, double y) const;
    TPointF PointPos(const TChartSeries& series, double x, double y) const;
    TPointF Project(TPointF front, float depthShare) const;
    // The depth slot of the series, as shares of the depth.
    float ZFront(const TChartSeries& series) const;
    float ZBack(const TChartSeries& series) const;
    // The minimum of the axis carrying the series' Y values (where bars and areas without an
    // origin start).
    double YAxisMinimum(const TChartSeries& series) const;

    // --- Grouped series ---
    // Where point `index` starts and ends after stacking (unstacked: from the origin).
    TChartStackRange StackOf(const TChartSeries& series, int index) const;
    int SideIndex(const TChartSeries& series) const;
    int SideCount(const TChartSeries& series) const;
    // The least distance between the X values of the series' group (the bars' category width).
    double GroupSpacing(const TChartSeries& series) const;

    // --- Drawing ---
    // Sets the canvas stroke from the pen (colour 0: `fallback`); false when it draws nothing.
    bool UsePen(const TChartPen& pen, TAlphaColor fallback = claBlack);
    void UseFill(TAlphaColor color);
    // Fills (colour not 0) and outlines (pen given and drawn) a polygon.
    void Shape(const TPolygon& points, TAlphaColor fill, const TChartPen* pen, TAlphaColor penFallback);
    void Polyline(const TPolygon& points, const TChartPen& pen, TAlphaColor fallback);
    // A solid line one pixel wide.
    void ThinLine(const TPolygon& points, TAlphaColor color);
    // A box from the front rectangle back between two depth shares: front, top and right faces
    // (the hidden ones left out), the side faces shaded when `dark3D`.
    void Box(const TRectF& front, float zFront, float zBack, TAlphaColor color, const TChartPen* pen,
             bool dark3D);
    void Pointer(const TSeriesPointer& pointer, TPointF center, TAlphaColor color);
    TSizeF TextSize(const TChartFont& font, const QString& text);
    // Draws the text with its box's point `anchor`: align 0 left/top, 1 centre, 2 right/bottom,
    // turned `angle` degrees counter-clockwise about the anchor. Answers the box it covers.
    TRectF Text(const TChartFont& font, const QString& text, TPointF anchor, int hAlign, int vAlign,
                int angle = 0);
    // A mark of the series' `Marks` with `text`, `ArrowLength` away from `anchor` in
    // `direction` (a unit vector), joined to it by the arrow line.
    void Mark(const TSeriesMarks& marks, TPointF anchor, TPointF direction, const QString& text);

private:
    struct Group {
        std::vector<const TChartSeries*> Members;
        std::vector<std::vector<TChartStackRange>> Stack;
        double Spacing = 1;
    };
    struct Placement {
        int Group = 0;
        int Side = 0;
        int Slot = 0;
    };
    enum AxisIndex { Left, Right, Top, Bottom, AxisCount };
    struct AxisState {
        TChartAxis* Axis = nullptr;
        TChartAxisScale Scale;
        TChartExtent Extent;
        bool Used = false;
        bool Shown = false;
        bool DateTime = false;
        bool Values = false;                   // carries Y values: its ends are rounded
        const TChartSeries* Labeled = nullptr; // the series whose labels a text axis shows
        TAxisLabelStyle Style = talValue;
        float Size = 0;   // room beside the plot
        float Margin = 0; // kept free at both ends for pointer shapes
    };

    // Layout (ChartPainter.cpp)
    void PaintPanel();
    TRectF TakeTitle(const TChartTitle& title, TRectF& area, bool top);
    void PlaceSeries();
    void GatherExtents();
    void LayOutAxes(const TRectF& area);
    AxisIndex XAxisOf(const TChartSeries& series) const;
    AxisIndex YAxisOf(const TChartSeries& series) const;
    void DrawSeries();
    void DrawSegments(const TPolygon& points);
    // Axes and walls (ChartPainter_axes.cpp)
    void CalculateScale(AxisState& state, float length);
    float AxisRoom(AxisState& state);
    std::vector<std::pair<double, QString>> AxisLabels(const AxisState& state) const;
    void DrawWalls();
    void DrawGrid(const AxisState& state);
    void DrawAxis(const AxisState& state, int index);
    // Legend (ChartPainter_legend.cpp)
    struct LegendItem {
        QString Text;
        TAlphaColor Color = 0;
    };
    // At most `limit` items, the first ones the legend shows.
    std::vector<LegendItem> LegendItems(size_t limit) const;
    TRectF PlaceLegend(const TRectF& area);
    void DrawLegend();

    TCustomChart& FChart;
    TCanvas& FCanvas;
    TRectF FBounds;
    TAlphaColor FBackground;
    QList<TChartSeries*> FActive;
    std::vector<Group> FGroups;
    QHash<const TChartSeries*, Placement> FPlacements;
    int FSlots = 1;
    bool FHasAxisSeries = false;
    std::array<AxisState, AxisCount> FAxes;
    TRectF FPlot;
    TRectF FPieArea;
    TChartDepth FDepth;
    std::vector<LegendItem> FLegendItems;
    TChartLegendLayout FLegend;
    QHash<QPair<const TChartFont*, QString>, TSizeF> FTextSizes;
    std::vector<TChartDrawnLabel> FDrawnLabels;
};
