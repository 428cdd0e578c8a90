// Bar and horizontal bar series.
#include "objects/chart/ChartGeometry.h"
#include "objects/chart/ChartPainter.h"
#include "objects/chart/ChartStandardSeries.h"
#include "platform/Canvas.h"

#include <cmath>
#include <numbers>

namespace {

// A shape given across the bar (u, 0..1) and along its value (v, 0 at the base, 1 at the top).
using TBarOutline = std::vector<std::pair<float, float>>;

// Returns the polygon for the styles drawn as one; it returns nothing for every other style, and
// DrawValues then draws the bar from its rectangle. The points are (u, v) fractions of the bar:
// the pyramid's apex {0.5, 1} sits mid-bar at the top.
TBarOutline OutlineOf(TBarStyle style) {
    switch (style) {
    case bsPyramid:
        return {{0, 0}, {1, 0}, {0.5f, 1}};
    case bsInvPyramid:
        return {{0, 1}, {1, 1}, {0.5f, 0}};
    case bsArrow:
        return {{0.25f, 0}, {0.75f, 0}, {0.75f, 0.65f}, {1, 0.65f}, {0.5f, 1}, {0, 0.65f}, {0.25f, 0.65f}};
    case bsEllipse: {
        TBarOutline outline;
        // 36 points, one every 10 degrees, starting at u 1, v 0.5 on the right edge.
        for (int degrees = 0; degrees < 360; degrees += 10) {
            const float a = float(degrees) * std::numbers::pi_v<float> / 180;
            outline.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        return outline;
    }
    default:
        return {};
    }
}

} // namespace

TCustomBarSeries::TCustomBarSeries(TComponent* owner)
    : TPublished(owner), FBarPen(MakeChartPart<TChartPen>(0)) {}

void TCustomBarSeries::DeclareClass(TDeclare& c) {
    c.Name("TCustomBarSeries");
    c.Property("BarPen", &TCustomBarSeries::BarPen);
    ChartField(c, "BarStyle", &TCustomBarSeries::BarStyle).Default(bsRectangle);
    ChartField(c, "BarWidthPercent", &TCustomBarSeries::BarWidthPercent).Default(70);
    ChartField(c, "Dark3D", &TCustomBarSeries::Dark3D).Default(true);
    // MultiBar is given a setter, so setting it goes through SetMultiBar and reaches the other bar
    // series of the chart.
    c.Property("MultiBar", &TCustomBarSeries::MultiBar, &TCustomBarSeries::SetMultiBar).Default(mbSide);
    ChartField(c, "OffsetPercent", &TCustomBarSeries::OffsetPercent).Default(0);
    ChartField(c, "SideMargins", &TCustomBarSeries::SideMargins).Default(true);
    ChartField(c, "UseYOrigin", &TCustomBarSeries::UseYOrigin).Default(true);
    ChartField(c, "YOrigin", &TCustomBarSeries::YOrigin);
}

void TBarSeries::DeclareClass(TDeclare& c) {
    c.Name("TBarSeries");
}

void THorizBarSeries::DeclareClass(TDeclare& c) {
    c.Name("THorizBarSeries");
}

// Every series of exactly this class in the same chart gets the value, written to the field
// directly so the setter does not run again for each. A TBarSeries and a THorizBarSeries in one
// chart keep separate layouts.
void TCustomBarSeries::SetMultiBar(TMultiBar value) {
    FMultiBar = value;
    if (ParentChart())
        for (TChartSeries* series : ParentChart()->SeriesList())
            if (series->ClassType() == ClassType()) static_cast<TCustomBarSeries*>(series)->FMultiBar = value;
}

TChartStacking TCustomBarSeries::Stacking() const {
    return FMultiBar == mbStacked      ? TChartStacking::Stacked
           : FMultiBar == mbStacked100 ? TChartStacking::Stacked100
                                       : TChartStacking::None;
}

// Gives the bar's extent along X (from, to: the slot BarSlot works out from the X value, the group
// spacing, BarWidthPercent, OffsetPercent and the series' side place) and along Y (base, top).
// Returns false for an invalid point or any non-finite edge, so callers skip that bar.
bool TCustomBarSeries::BarOf(const TChartPainter& painter, int index, double& from, double& to, double& base,
                             double& top) const {
    if (!IsValid(index)) return false;
    const TChartBarSlot slot = BarSlot((*XValues())[index], painter.GroupSpacing(*this), BarWidthPercent,
                                       OffsetPercent, painter.SideIndex(*this), painter.SideCount(*this));
    const TChartStackRange range = painter.StackOf(*this, index);
    from = slot.Start;
    to = slot.End;
    // An unstacked bar with UseYOrigin off starts at the axis minimum; in every other case the
    // base comes from the painter's stack range.
    base = Stacking() == TChartStacking::None && !UseYOrigin ? painter.YAxisMinimum(*this) : range.Base;
    top = range.Top;
    return std::isfinite(from) && std::isfinite(to) && std::isfinite(base) && std::isfinite(top);
}

// min and max put the corners in order, since a bar reaching below its base, or a horizontal bar,
// maps top and base to either side.
TRectF TCustomBarSeries::BarRect(const TChartPainter& painter, double from, double to, double base,
                                 double top) const {
    const TPointF a = painter.PointPos(*this, from, base);
    const TPointF b = painter.PointPos(*this, to, top);
    return TRectF(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

// With SideMargins each X is widened by half the group spacing on both sides, so the outer bars
// fit inside the axis. Null points still widen X but add nothing to Y. The base counts only when
// bars start from it; otherwise they start at the axis minimum, which the tops alone set.
void TCustomBarSeries::CalcExtent(const TChartPainter& painter, TChartExtent& x, TChartExtent& y) const {
    const double half = painter.GroupSpacing(*this) / 2;
    const bool fromBase = Stacking() != TChartStacking::None || UseYOrigin;
    for (int i = 0; i < Count(); ++i) {
        const double at = (*XValues())[i];
        x.Include(SideMargins ? at - half : at);
        x.Include(SideMargins ? at + half : at);
        if (IsNull(i)) continue;
        const TChartStackRange range = painter.StackOf(*this, i);
        y.Include(range.Top);
        if (fromBase) y.Include(range.Base);
    }
}

void TCustomBarSeries::DrawValues(TChartPainter& painter) const {
    const float front = painter.ZFront(*this);
    const float back = painter.ZBack(*this);
    // Worked out once per draw; empty for the styles drawn from the rectangle.
    const TBarOutline outline = OutlineOf(BarStyle);
    for (int i = 0; i < Count(); ++i) {
        double from, to, base, top;
        if (!BarOf(painter, i, from, to, base, top)) continue;
        const TAlphaColor color = ValueColor(i);
        const TAlphaColor edge = ShadeColor(color, 0.6);
        // Polygon styles are drawn flat at the front depth, with no back face.
        if (!outline.empty()) {
            TPolygon shape;
            for (const auto& [u, v] : outline)
                shape.push_back(painter.Project(
                    painter.PointPos(*this, from + u * (to - from), base + v * (top - base)), front));
            painter.Shape(shape, color, FBarPen.get(), edge);
            continue;
        }
        const TRectF rect = BarRect(painter, from, to, base, top);
        // A box that reaches from the front depth to the back depth.
        if (BarStyle == bsRectangle) {
            painter.Box(rect, front, back, color, FBarPen.get(), Dark3D);
            continue;
        }
        if (BarStyle == bsRectGradient) {
            painter.Box(rect, front, back, color, FBarPen.get(), Dark3D);
            TCanvas& canvas = painter.Canvas();
            TTeeGradient gradient(ShadeColor(color, 1.6), color);
            // The colour lightened by 1.6 runs against the plain colour, in a direction that
            // follows whether the bar rises or falls; horizontal bars always use gdRightLeft.
            gradient.Direction = XIsVertical() ? gdRightLeft : top >= base ? gdTopBottom : gdBottomTop;
            gradient.ApplyTo(*canvas.Fill());
            TRectF face = rect;
            // Projecting (0, 0) at the front depth gives the shift the view applies to the front
            // face, so the gradient covers that face rather than the unshifted rectangle.
            const TPointF shift = painter.Project({0, 0}, front);
            face.Offset(shift.X, shift.Y);
            canvas.FillRect(face, 0, 0, AllCorners, 1);
            continue;
        }
        // A cylinder: the bar with an elliptic cap at its top.
        painter.Box(rect, front, front, color, FBarPen.get(), Dark3D);
        // The cap sits at the middle of the bar's top, at the front depth. It spans the bar and
        // its half thickness is 15% of that width: a 40-pixel-wide bar gets cap 6 and an ellipse
        // 40 by 12 pixels.
        const TPointF tip = painter.Project(painter.PointPos(*this, (from + to) / 2, top), front);
        const float across = XIsVertical() ? rect.Height() : rect.Width();
        const float cap = across * 0.15f;
        const TRectF ellipse = XIsVertical()
                                   ? TRectF(tip.X - cap, tip.Y - across / 2, tip.X + cap, tip.Y + across / 2)
                                   : TRectF(tip.X - across / 2, tip.Y - cap, tip.X + across / 2, tip.Y + cap);
        // Dark3D lightens the cap by 1.2 so it stands out from the body.
        painter.UseFill(Dark3D ? ShadeColor(color, 1.2) : color);
        painter.Canvas().FillEllipse(ellipse, 1);
        // The cap's outline is drawn only when UsePen reports that the bar pen is in use.
        if (painter.UsePen(*FBarPen, edge)) painter.Canvas().DrawEllipse(ellipse, 1);
    }
}

// The mark rises from the middle of the bar's end, pointing away from the base: up or down for
// vertical bars and right or left for horizontal ones, so a bar below its base gets its mark below
// it.
bool TCustomBarSeries::MarkAnchor(const TChartPainter& painter, int index, TPointF& anchor,
                                  TPointF& direction) const {
    double from, to, base, top;
    if (!BarOf(painter, index, from, to, base, top)) return false;
    const TPointF tip = painter.PointPos(*this, (from + to) / 2, top);
    const TPointF foot = painter.PointPos(*this, (from + to) / 2, base);
    anchor = painter.Project(tip, painter.ZFront(*this));
    direction = XIsVertical() ? TPointF(tip.X >= foot.X ? 1 : -1, 0) : TPointF(0, tip.Y <= foot.Y ? -1 : 1);
    return true;
}
