// Pie series: slices on a circle, or on a tilted, thick disc in 3-D.
#include "objects/chart/ChartGeometry.h"
#include "objects/chart/ChartPainter.h"
#include "objects/chart/ChartStandardSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Smaller steps give rounder arcs at the cost of more polygon points.
constexpr double ArcStep = 2; // degrees between the points of drawn arcs

// Points of the pie's top ellipse from `from` to `to` degrees, moved by `offset`.
void AppendArc(TPolygon& points, const TChartPieShape& shape, double from, double to, TPointF offset) {
    // At least one step, so even an empty sweep gives two points. A 45-degree arc takes ceil(22.5)
    // = 23 steps and 24 points, both ends included.
    const int steps = std::max(1, int(std::ceil(std::fabs(to - from) / ArcStep)));
    for (int k = 0; k <= steps; ++k) {
        const TPointF p = PiePoint(shape, from + (to - from) * k / steps);
        points.push_back({p.X + offset.X, p.Y + offset.Y});
    }
}

} // namespace

void TCircledSeries::DeclareClass(TDeclare& c) {
    c.Name("TCircledSeries");
    ChartField(c, "Circled", &TCircledSeries::Circled).Default(true);
    ChartField(c, "RotationAngle", &TCircledSeries::RotationAngle).Default(0);
}

// A pie colours each slice from the palette, shows its marks, keeps its points unsorted and names
// its Y list "Pie".
TPieSeries::TPieSeries(TComponent* owner) : TPublished(owner), FPiePen(MakeChartPart<TChartPen>(claWhite)) {
    ColorEachPoint = true;
    Marks()->Visible = true;
    XValues()->Order = loNone;
    YValues()->Name = QStringLiteral("Pie");
}

void TPieSeries::DeclareClass(TDeclare& c) {
    c.Name("TPieSeries");
    ChartField(c, "Dark3D", &TPieSeries::Dark3D).Default(true);
    ChartField(c, "ExplodeBiggest", &TPieSeries::ExplodeBiggest).Default(0);
    c.Property("PiePen", &TPieSeries::PiePen);
}

void TPieSeries::DrawValues(TChartPainter& painter) const {
    const TCustomChart& chart = painter.Chart();
    const TView3DOptions& view = *chart.View3DOptions();
    // The view's rotation turns the pie only in a non-orthogonal 3-D view; RotationAngle applies
    // in every view.
    const double start = RotationAngle + (chart.View3D && !view.Orthogonal ? view.Rotation : 0);
    const std::vector<TChartPieSlice> slices = PieSlices(YValues()->Values(), Nulls(), start);
    if (slices.empty()) return;

    TRectF area = painter.PieArea();
    if (Marks()->Visible) {
        // Room for the marks around the pie, at most a quarter of each side.
        TSizeF widest;
        for (const TChartPieSlice& slice : slices) {
            const TSizeF size = painter.TextSize(*Marks()->Font(), MarkText(slice.Index));
            widest = {std::max(widest.cx, size.cx + 6), std::max(widest.cy, size.cy + 2)};
        }
        // Negative arrow lengths count as 0. A widest mark of 54 pixels (60 with its padding) and
        // arrow 8 (10 with the extra 2) take 70 pixels off each side, but a 200-pixel-wide area
        // gives up at most 50.
        const float arrow = float(std::max(0, Marks()->ArrowLength)) + 2;
        area.Inflate(-std::min(widest.cx + arrow, area.Width() / 4),
                     -std::min(widest.cy + arrow, area.Height() / 4));
    }
    // Tilt and thickness come from the view only in 3-D; in 2-D the pie is a flat disc.
    const TChartPieShape shape = PieShape(area, chart.View3D ? PieTilt(view.Elevation) : 0,
                                          chart.View3D ? chart.Chart3DPercent : 0, ExplodeBiggest, Circled);
    // The biggest slice is chosen by magnitude; of equal ones the first wins.
    const auto biggest = std::max_element(slices.begin(), slices.end(), [](const auto& a, const auto& b) {
        return std::fabs(a.Value) < std::fabs(b.Value);
    });
    // Only the biggest slice moves, by the vector from the centre to the point PiePoint gives at
    // its mid angle with ExplodeBiggest / 100.
    const auto offsetOf = [&](const TChartPieSlice& slice) {
        if (ExplodeBiggest <= 0 || slice.Index != biggest->Index) return TPointF();
        const TPointF out = PiePoint(shape, slice.MidAngle(), ExplodeBiggest / 100.0);
        return TPointF(out.X - shape.Center.X, out.Y - shape.Center.Y);
    };

    // The visible side: the parts of each slice on the near (lower) half of the disc.
    if (shape.Side > 0.5f)
        for (const TChartPieSlice& slice : slices) {
            const double from = slice.StartAngle;
            const double to = slice.StartAngle + slice.SweepAngle;
            const TPointF offset = offsetOf(slice);
            // Angles can run past 360, so each slice is clipped to the window 180..360 of every
            // turn it touches: a slice from 300 to 400 yields only 300..360.
            for (double turn = std::floor(from / 360) - 1; turn <= std::floor(to / 360) + 1; ++turn) {
                const double low = std::max(from, 180 + 360 * turn);
                const double high = std::min(to, 360 + 360 * turn);
                if (high <= low) continue;
                TPolygon side;
                // The top arc forward and then the same arc backward, lowered by the disc's
                // thickness, close one band of the side.
                AppendArc(side, shape, low, high, offset);
                AppendArc(side, shape, high, low, {offset.X, offset.Y + shape.Side});
                const TAlphaColor color = ValueColor(slice.Index);
                painter.Shape(side, Dark3D ? ShadeColor(color, 0.7) : color, FPiePen.get(), claWhite);
            }
        }
    for (const TChartPieSlice& slice : slices) {
        const TPointF offset = offsetOf(slice);
        TPolygon sector;
        // A full circle gets no centre point, so it is drawn without a radial edge.
        if (slice.SweepAngle < 360) sector.push_back({shape.Center.X + offset.X, shape.Center.Y + offset.Y});
        AppendArc(sector, shape, slice.StartAngle, slice.StartAngle + slice.SweepAngle, offset);
        painter.Shape(sector, ValueColor(slice.Index), FPiePen.get(), claWhite);
    }
    if (!Marks()->Visible) return;
    for (const TChartPieSlice& slice : slices) {
        const double a = slice.MidAngle() * std::numbers::pi / 180;
        const TPointF offset = offsetOf(slice);
        TPointF anchor = PiePoint(shape, slice.MidAngle());
        // Marks on the lower half (negative sine) start below the disc's side; the direction
        // points outward, with Y flipped for the screen.
        anchor = {anchor.X + offset.X, anchor.Y + offset.Y + (std::sin(a) < 0 ? shape.Side : 0)};
        painter.Mark(*Marks(), anchor, {float(std::cos(a)), float(-std::sin(a))}, MarkText(slice.Index));
    }
}
