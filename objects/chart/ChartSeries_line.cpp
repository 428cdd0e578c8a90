// Line, point, area and fast-line series.
#include "objects/chart/ChartGeometry.h"
#include "objects/chart/ChartPainter.h"
#include "objects/chart/ChartStandardSeries.h"

#include <cmath>

// --- Lines, points and areas --------------------------------------------------------------------

TCustomSeries::TCustomSeries(TComponent* owner)
    : TPublished(owner), FBrush(MakeChartPart<TChartBrush>(0)), FPen(MakeChartPart<TChartPen>(0, 2)),
      FPointer(MakeChartPart<TSeriesPointer>()) {}

void TCustomSeries::DeclareClass(TDeclare& c) {
    c.Name("TCustomSeries");
    c.Property("Brush", &TCustomSeries::Brush);
    c.Property("Pen", &TCustomSeries::Pen);
    c.Property("Pointer", &TCustomSeries::Pointer);
    ChartField(c, "Stairs", &TCustomSeries::Stairs).Default(false);
}

void TLineSeries::DeclareClass(TDeclare& c) {
    c.Name("TLineSeries");
}

// A point series is the line series with its line hidden and its pointers shown.
TPointSeries::TPointSeries(TComponent* owner) : TPublished(owner) {
    Pen()->Visible = false;
    Pointer()->Visible = true;
}

void TPointSeries::DeclareClass(TDeclare& c) {
    c.Name("TPointSeries");
}

// Line and point series fill from the axis minimum; TAreaSeries replaces this with stack bases and
// YOrigin.
double TCustomSeries::AreaBase(const TChartPainter& painter, int) const {
    return painter.YAxisMinimum(*this);
}

// The raw Y value, read without a range check.
double TCustomSeries::PointTop(const TChartPainter&, int index) const {
    return (*YValues())[index];
}

// Splits the points into runs of consecutive valid points and draws each run on its own, so a null
// or invalid point leaves a gap. The loop goes one past the end so the last run is drawn too:
// valid, valid, null, valid gives runs 0..1 and 3..3. Pointers follow afterwards, over the lines,
// one for each valid point.
void TCustomSeries::DrawValues(TChartPainter& painter) const {
    int first = -1;
    for (int i = 0; i <= Count(); ++i) {
        if (i < Count() && IsValid(i)) {
            if (first < 0) first = i;
            continue;
        }
        if (first >= 0) DrawRun(painter, first, i - 1);
        first = -1;
    }
    const float front = painter.ZFront(*this);
    for (int i = 0; i < Count(); ++i)
        if (IsValid(i))
            painter.Pointer(
                *FPointer,
                painter.Project(painter.PointPos(*this, (*XValues())[i], PointTop(painter, i)), front),
                ValueColor(i));
}

// Builds the run's tops and, for an area, its bases in chart pixels, thins long runs, then draws
// the 3-D ribbon and back edge when the view has depth, and last the area face or the front line.
void TCustomSeries::DrawRun(TChartPainter& painter, int first, int last) const {
    // A run is filled only when the class fills areas and its brush is drawn; with neither a fill
    // nor a drawn pen the run draws nothing.
    const bool area = FillsArea() && FBrush->IsDrawn();
    if (!area && !FPen->IsDrawn()) return;
    const TAlphaColor color = ShownColor();
    TPolygon tops;
    TPolygon bases;
    const auto add = [&](double x, int index) {
        tops.push_back(painter.PointPos(*this, x, PointTop(painter, index)));
        if (area) bases.push_back(painter.PointPos(*this, x, AreaBase(painter, index)));
    };
    for (int i = first; i <= last; ++i) {
        // With Stairs each point after the first is preceded by a corner at its own X and the
        // previous point's Y: points (1, 5) and (2, 8) give (1, 5), (2, 5), (2, 8), level first
        // and then a jump.
        if (Stairs && i > first) add((*XValues())[i], i - 1); // the step's corner
        add((*XValues())[i], i);
    }
    // Runs of more than 8 points go through ColumnPoints, and the same kept indices are applied to
    // tops and bases so the two edges of an area stay paired; keep leaves the empty bases of a
    // line alone.
    if (tops.size() > 8) {
        const std::vector<int> kept = ColumnPoints(tops);
        const auto keep = [&kept](TPolygon& points) {
            if (points.empty()) return;
            TPolygon fewer;
            fewer.reserve(kept.size());
            for (int k : kept)
                fewer.push_back(points[size_t(k)]);
            points.swap(fewer);
        };
        keep(tops);
        keep(bases);
    }
    const float front = painter.ZFront(*this);
    const float back = painter.ZBack(*this);
    const auto at = [&](TPointF p, float z) { return painter.Project(p, z); };
    // An area uses its brush colour when one is set; otherwise, and for lines, it uses the series'
    // shown colour. Edges are the fill darkened by 0.6.
    const TAlphaColor fill = area && FBrush->Color ? FBrush->Color : color;
    const TAlphaColor edge = ShadeColor(fill, 0.6);

    // Each segment of the line becomes a quad from the front depth to the back depth, the lid of
    // an area lightened by 1.1.
    if (painter.HasDepth()) {
        // The ribbon along the line, then its back edge.
        for (size_t k = 0; k + 1 < tops.size(); ++k)
            painter.Shape(
                {at(tops[k], front), at(tops[k + 1], front), at(tops[k + 1], back), at(tops[k], back)},
                area ? ShadeColor(fill, 1.1) : fill, nullptr, 0);
        TPolygon rear;
        for (const TPointF& p : tops)
            rear.push_back(at(p, back));
        if (area)
            painter.Polyline(rear, *FPen, edge);
        else
            painter.ThinLine(rear, edge);
    }
    // In 3-D the area's end at the last point gets a closing face. The front face is the tops
    // followed by the bases in reverse order, one closed outline.
    if (area) {
        if (painter.HasDepth())
            painter.Shape({at(tops.back(), front), at(bases.back(), front), at(bases.back(), back),
                           at(tops.back(), back)},
                          ShadeColor(fill, 0.8), FPen.get(), edge);
        TPolygon face;
        for (const TPointF& p : tops)
            face.push_back(at(p, front));
        for (auto p = bases.rbegin(); p != bases.rend(); ++p)
            face.push_back(at(*p, front));
        painter.Shape(face, fill, FPen.get(), edge);
        return;
    }
    // A line alone is projected to the front; in 3-D it takes the darker edge colour so it shows
    // over its ribbon.
    for (TPointF& p : tops)
        p = at(p, front);
    painter.Polyline(tops, *FPen, painter.HasDepth() ? edge : color);
}

// Every index gets an anchor at its top and an upward direction; this version always returns true.
bool TCustomSeries::MarkAnchor(const TChartPainter& painter, int index, TPointF& anchor,
                               TPointF& direction) const {
    anchor = painter.Project(painter.PointPos(*this, (*XValues())[index], PointTop(painter, index)),
                             painter.ZFront(*this));
    direction = {0, -1};
    return true;
}

TAreaSeries::TAreaSeries(TComponent* owner) : TPublished(owner) {
    // Areas are outlined with a 1-pixel pen, where line series default to 2.
    Pen()->Width = 1;
}

void TAreaSeries::DeclareClass(TDeclare& c) {
    c.Name("TAreaSeries");
    c.Property("MultiArea", &TAreaSeries::MultiArea, &TAreaSeries::SetMultiArea).Default(maNone);
    ChartField(c, "UseYOrigin", &TAreaSeries::UseYOrigin).Default(false);
    ChartField(c, "YOrigin", &TAreaSeries::YOrigin);
}

// Spreads the layout to every series of exactly this class in the same chart, as SetMultiBar does
// for bars.
void TAreaSeries::SetMultiArea(TMultiArea value) {
    FMultiArea = value;
    if (ParentChart())
        for (TChartSeries* series : ParentChart()->SeriesList())
            if (series->ClassType() == ClassType()) static_cast<TAreaSeries*>(series)->FMultiArea = value;
}

TChartStacking TAreaSeries::Stacking() const {
    return FMultiArea == maStacked      ? TChartStacking::Stacked
           : FMultiArea == maStacked100 ? TChartStacking::Stacked100
                                        : TChartStacking::None;
}

// Stacked areas take the top of their place in the stack from the painter; unstacked ones use the
// raw Y.
double TAreaSeries::PointTop(const TChartPainter& painter, int index) const {
    return Stacking() == TChartStacking::None ? (*YValues())[index] : painter.StackOf(*this, index).Top;
}

// The base is the stack base when stacked, else YOrigin when UseYOrigin is set, else the axis
// minimum.
double TAreaSeries::AreaBase(const TChartPainter& painter, int index) const {
    if (Stacking() != TChartStacking::None) return painter.StackOf(*this, index).Base;
    return UseYOrigin ? YOrigin : painter.YAxisMinimum(*this);
}

// X takes only the X values, with no margins. Unstacked, Y takes the raw value and the range's
// base only when UseYOrigin is set; stacked, it takes both ends of the range.
void TAreaSeries::CalcExtent(const TChartPainter& painter, TChartExtent& x, TChartExtent& y) const {
    const bool stacked = Stacking() != TChartStacking::None;
    for (int i = 0; i < Count(); ++i) {
        x.Include((*XValues())[i]);
        if (IsNull(i)) continue;
        const TChartStackRange range = painter.StackOf(*this, i);
        y.Include(stacked ? range.Top : (*YValues())[i]);
        if (stacked || UseYOrigin) y.Include(range.Base);
    }
}

// --- Fast lines ---------------------------------------------------------------------------------

TFastLineSeries::TFastLineSeries(TComponent* owner)
    : TPublished(owner), FLinePen(MakeChartPart<TChartPen>(0)) {}

void TFastLineSeries::DeclareClass(TDeclare& c) {
    c.Name("TFastLineSeries");
    ChartField(c, "DrawAllPoints", &TFastLineSeries::DrawAllPoints).Default(true);
    c.Property("LinePen", &TFastLineSeries::LinePen);
}

// Gathers consecutive valid points, projected to the front depth, into one polyline and draws it
// at each invalid point and at the end; no pointers, stairs, fill or depth faces are drawn.
void TFastLineSeries::DrawValues(TChartPainter& painter) const {
    const TAlphaColor color = ShownColor();
    const float front = painter.ZFront(*this);
    TPolygon run;
    run.reserve(size_t(Count()));
    const auto flush = [&] {
        if (!DrawAllPoints) {
            // One point per pixel column: quicker still, at the cost of the column's extremes.
            TPolygon fewer;
            for (const TPointF& p : run)
                if (fewer.empty() || std::lround(fewer.back().X) != std::lround(p.X)) fewer.push_back(p);
            run.swap(fewer);
        }
        painter.Polyline(run, *FLinePen, color);
        run.clear();
    };
    for (int i = 0; i < Count(); ++i) {
        if (!IsValid(i)) {
            flush();
            continue;
        }
        run.push_back(painter.Project(painter.PointPos(*this, (*XValues())[i], (*YValues())[i]), front));
    }
    flush();
}
