#pragma once
// The geometry of a chart that does not need a canvas: value extents, which axis labels show,
// stacking of bars and areas, where a bar stands in its category, pie slices and the ellipse of
// a tilted pie, the 3-D depth offset, and where the legend's items go. The painter (ChartPainter.h) draws
// with these results; tests check them directly.
//
//     const auto stacks = StackValues(inputs, TChartStacking::Stacked, 0);
//     const TChartBarSlot slot = BarSlot(2, 1, 70, 0, 1, 3);   // second of three bars at x = 2
//     const auto slices = PieSlices(values, nulls, 0);         // degrees, counter-clockwise
#include "objects/chart/ChartSeries.h"
#include "platform/Geometry.h"

#include <QString>
#include <limits>
#include <span>
#include <vector>

// The smallest and largest of the finite values it was given.
struct TChartExtent {
    double Min = std::numeric_limits<double>::infinity();
    double Max = -std::numeric_limits<double>::infinity();

    bool IsEmpty() const { return Min > Max; }
    void Include(double value);
    void Include(const TChartExtent& other);
};

// --- Stacking -------------------------------------------------------------------------------

struct TChartStackInput {
    std::span<const double> Values;
    std::span<const uint8_t> Nulls; // as many as Values, or empty
};
// Where one point's bar or area band starts and ends.
struct TChartStackRange {
    double Base = 0;
    double Top = 0;
};
// Per series, per point: without stacking every point runs from `origin` to its value. Stacked,
// point i of a series sits on the points i of the series before it, positive values on the
// positive ones and negative values on the negative ones; Stacked100 first scales the points
// of each index to shares of 100 of their magnitudes' sum. A null point adds nothing and
// gets an empty range at its place.
std::vector<std::vector<TChartStackRange>> StackValues(std::span<const TChartStackInput> series,
                                                       TChartStacking stacking, double origin);

// --- Axis labels ----------------------------------------------------------------------------

// Where one label lies along its axis, in pixels (Start <= End).
struct TChartLabelSpan {
    float Start = 0;
    float End = 0;
};
// Labels that do not all fit are thinned out evenly: every `step`-th one is drawn, from the first,
// with the least step at which each kept label stays at least `gap` pixels from the next one kept.
// `spans` are in the labels' order, which may run either way along the axis; 1 when all fit.
int LabelStep(std::span<const TChartLabelSpan> spans, float gap);

// --- Lines ----------------------------------------------------------------------------------

// The points a line needs to look the same: of every run of points within one pixel column,
// the first, the lowest, the highest and the last, in their order. Thousands of points over a
// few hundred pixels thus draw as quickly as a few hundred.
std::vector<int> ColumnPoints(std::span<const TPointF> points);

// --- Bars -----------------------------------------------------------------------------------

// A bar's extent along its category axis, in the axis's values.
struct TChartBarSlot {
    double Start = 0;
    double End = 0;
};
// The smallest distance between two different X values; 1 with fewer than two.
double CategorySpacing(std::span<const double> xs);
// The bar of side `sideIndex` of `sideCount` at category `x`: the bars of a category share
// `widthPercent` of the spacing, centred on x, and each moves by `offsetPercent` of its width.
TChartBarSlot BarSlot(double x, double spacing, int widthPercent, int offsetPercent, int sideIndex,
                      int sideCount);

// --- Pies -----------------------------------------------------------------------------------

// One slice: degrees counter-clockwise from three o'clock.
struct TChartPieSlice {
    int Index = 0;
    double Value = 0;
    double StartAngle = 0;
    double SweepAngle = 0;
    double MidAngle() const { return StartAngle + SweepAngle / 2; }
};
// The slices of the non-null points in order, from `startAngle` on, sized by magnitude. No
// slices when the magnitudes add up to 0.
std::vector<TChartPieSlice> PieSlices(std::span<const double> values, std::span<const uint8_t> nulls,
                                      double startAngle);

// The top ellipse of a pie and the height of its visible side, in pixels.
struct TChartPieShape {
    TPointF Center;
    float RadiusX = 0;
    float RadiusY = 0;
    float Side = 0;
};
// The largest pie that fits `area`: `tilt` degrees away from facing the viewer (0: a circle,
// 90: edge on), `depthPercent` of its diameter thick (its side shows as the pie tilts), made
// smaller so that a slice moved out by `explodePercent` of the radius still fits. `circled`
// keeps it round; otherwise it stretches to the area's width.
TChartPieShape PieShape(const TRectF& area, double tilt, int depthPercent, int explodePercent, bool circled);
// The point at `angle` on the pie's top ellipse, at `radiusFactor` of its radii.
TPointF PiePoint(const TChartPieShape& shape, double angle, double radiusFactor = 1);
// The tilt a view elevation gives: 360 faces the pie (0), 270 looks from above (90).
double PieTilt(int elevation);

// --- 3-D ------------------------------------------------------------------------------------

// How far the back of the plot lies from its front, in pixels: right by X, up by Y.
struct TChartDepth {
    float X = 0;
    float Y = 0;
};
// `percent` of the plot's smaller side, along `orthoAngle` degrees up from the horizontal.
TChartDepth ChartDepth(const TRectF& plot, int percent, int orthoAngle);

// --- Legend ---------------------------------------------------------------------------------

struct TChartLegendLayout {
    TRectF Box;                // the legend's frame; empty when nothing fits
    std::vector<TRectF> Items; // per item that fits: colour box and text, in order
    float SymbolWidth = 0;
    float TextOffset = 0; // from an item's left to its text
    TRectF Remaining;     // what is left of the area beside the legend
};
// Lays the items out in `area` (the chart without title and foot): at the left or right one
// item per row from the top, at the top or bottom in as many columns as the widest item
// allows, centred. Items that do not fit are left out.
TChartLegendLayout LayOutLegend(std::span<const float> textWidths, float textHeight, float symbolWidth,
                                TLegendAlignment alignment, const TRectF& area);
