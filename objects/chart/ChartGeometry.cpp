/*
 * Pure computations over spans and rectangles, with no canvas or chart state. Each function stands
 * alone and returns a fresh value. Non-finite values and points flagged in an optional null mask
 * are skipped or given empty ranges, and a mask shorter than its values counts the missing entries
 * as not null. Angles are taken in degrees and converted with DegreesToRadians.
 */
#include "objects/chart/ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180;

bool IsNullAt(const TChartStackInput& input, size_t index) {
    return index < input.Nulls.size() && input.Nulls[index] != 0;
}

} // namespace

void TChartExtent::Include(double value) {
    // NaN and infinities are dropped, so an extent fed only those stays empty, with Min at +inf
    // above Max at -inf.
    if (!std::isfinite(value)) return;
    Min = std::min(Min, value);
    Max = std::max(Max, value);
}

void TChartExtent::Include(const TChartExtent& other) {
    if (other.IsEmpty()) return;
    Include(other.Min);
    Include(other.Max);
}

int LabelStep(std::span<const TChartLabelSpan> spans, float gap) {
    // Positions come from float arithmetic: labels placed exactly `gap` apart still fit.
    constexpr float Tolerance = 0.01f;
    const size_t count = spans.size();
    // Tries steps 1, 2, 3 and so on, returning the first at which every kept pair (i, i+step) is
    // far enough apart. Taking the larger of the two differences measures the gap whichever way
    // the labels run. For example, spans [0,10], [15,25], [30,40] with gap 8 fail at step 1 (gap
    // 5) and fit at step 2 (gap 20).
    for (size_t step = 1; step < count; ++step) {
        bool fits = true;
        for (size_t i = 0; fits && i + step < count; i += step)
            fits = std::max(spans[i + step].Start - spans[i].End, spans[i].Start - spans[i + step].End) >=
                   gap - Tolerance;
        if (fits) return int(step);
    }
    // When no step fits, count is returned and only the first label stays; zero or one span gives
    // 1.
    return int(std::max<size_t>(count, 1));
}

std::vector<std::vector<TChartStackRange>> StackValues(std::span<const TChartStackInput> series,
                                                       TChartStacking stacking, double origin) {
    size_t points = 0;
    for (const TChartStackInput& input : series)
        points = std::max(points, input.Values.size());
    std::vector<double> totals(points, 0);
    // The totals are sums of magnitudes: 30 and -10 give 40, so the shares are 75 and -25.
    if (stacking == TChartStacking::Stacked100)
        for (const TChartStackInput& input : series)
            for (size_t i = 0; i < input.Values.size(); ++i)
                if (!IsNullAt(input, i) && std::isfinite(input.Values[i]))
                    totals[i] += std::fabs(input.Values[i]);

    // Each index keeps separate running levels for positive and negative values, both starting at
    // origin, so negatives stack downward on their own.
    std::vector<double> positive(points, origin);
    std::vector<double> negative(points, origin);
    std::vector<std::vector<TChartStackRange>> result;
    result.reserve(series.size());
    for (const TChartStackInput& input : series) {
        std::vector<TChartStackRange>& ranges = result.emplace_back(input.Values.size());
        for (size_t i = 0; i < input.Values.size(); ++i) {
            double value = input.Values[i];
            const bool skipped = IsNullAt(input, i) || !std::isfinite(value);
            if (stacking == TChartStacking::None) {
                ranges[i] = {origin, skipped ? origin : value};
                continue;
            }
            // A skipped point, NaN included, takes the positive level, so its empty range sits at
            // the top of the positive stack.
            double& level = value >= 0 || skipped ? positive[i] : negative[i];
            if (skipped) {
                ranges[i] = {level, level};
                continue;
            }
            if (stacking == TChartStacking::Stacked100) value = totals[i] > 0 ? value / totals[i] * 100 : 0;
            // With origin 0, series A at 3 and then B at 2 give {0,3} and {3,5}; if B is -2, it
            // gets {0,-2}.
            ranges[i] = {level, level + value};
            level += value;
        }
    }
    return result;
}

std::vector<int> ColumnPoints(std::span<const TPointF> points) {
    std::vector<int> kept;
    kept.reserve(points.size());
    size_t first = 0;
    // A run is the consecutive points whose X lies within 1 of the run's first point. For X 0,
    // 0.3, 0.6, 1.2 and Y 5, 2, 8, 4, the run is 0..2 (low 1, high 2), so 0, 1 and 2 are kept, and
    // 3 starts a new run.
    while (first < points.size()) {
        size_t last = first;
        size_t low = first;
        size_t high = first;
        while (last + 1 < points.size() && std::fabs(points[last + 1].X - points[first].X) < 1) {
            ++last;
            if (points[last].Y < points[low].Y) low = last;
            if (points[last].Y > points[high].Y) high = last;
        }
        size_t run[] = {first, low, high, last};
        // Sorting restores drawing order, and the check below drops an index that is both, say,
        // first and lowest.
        std::sort(std::begin(run), std::end(run));
        for (size_t i = 0; i < 4; ++i)
            if (i == 0 || run[i] != run[i - 1]) kept.push_back(int(run[i]));
        first = last + 1;
    }
    return kept;
}

double CategorySpacing(std::span<const double> xs) {
    std::vector<double> sorted;
    sorted.reserve(xs.size());
    for (double x : xs)
        if (std::isfinite(x)) sorted.push_back(x);
    std::sort(sorted.begin(), sorted.end());
    double spacing = std::numeric_limits<double>::infinity();
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] > sorted[i - 1]) spacing = std::min(spacing, sorted[i] - sorted[i - 1]);
    return std::isfinite(spacing) ? spacing : 1;
}

TChartBarSlot BarSlot(double x, double spacing, int widthPercent, int offsetPercent, int sideIndex,
                      int sideCount) {
    // With x 2, spacing 1, width 70, offset 0 and side 1 of 3: full 0.7, each about 0.233, and the
    // slot runs from about 1.883 to 2.117.
    const double full = spacing * widthPercent / 100;
    // A sideCount below 1 is treated as 1.
    const double each = full / std::max(1, sideCount);
    const double start = x - full / 2 + sideIndex * each + each * offsetPercent / 100;
    return {start, start + each};
}

std::vector<TChartPieSlice> PieSlices(std::span<const double> values, std::span<const uint8_t> nulls,
                                      double startAngle) {
    const auto shown = [&](size_t i) {
        return (i >= nulls.size() || nulls[i] == 0) && std::isfinite(values[i]);
    };
    double total = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (shown(i)) total += std::fabs(values[i]);
    std::vector<TChartPieSlice> slices;
    // When every point is null, non-finite or zero, there are no slices.
    if (total <= 0) return slices;
    double angle = startAngle;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!shown(i)) continue;
        // Values 1 and -3 give a total of 4 and sweeps of 90 and 270; Value keeps the sign.
        const double sweep = std::fabs(values[i]) / total * 360;
        slices.push_back({int(i), values[i], angle, sweep});
        angle += sweep;
    }
    return slices;
}

TChartPieShape PieShape(const TRectF& area, double tilt, int depthPercent, int explodePercent, bool circled) {
    const double t = std::clamp(tilt, 0.0, 90.0) * DegreesToRadians;
    const double cosT = std::cos(t);
    const double sinT = std::sin(t);
    const double thickness = 2.0 * std::max(0, depthPercent) / 100; // per unit of radius
    const double grow = 1 + std::max(0, explodePercent) / 100.0;
    const double width = std::max(0.0f, area.Width());
    const double height = std::max(0.0f, area.Height());
    // The height needed per unit of radius is the top ellipse's 2·grow·cos t plus the side's
    // thickness·sin t. For a 200×100 area, tilt 0, no depth or explode, circled: byHeight 50,
    // byWidth 100, radius 50, and the centre lies 100 right of and 50 below the area's top-left
    // corner.
    const double heightPerRadius = 2 * grow * cosT + thickness * sinT;
    const double byHeight =
        heightPerRadius > 0 ? height / heightPerRadius : std::numeric_limits<double>::infinity();
    const double byWidth = width / (2 * grow);
    double radius = circled ? std::min(byWidth, byHeight) : byHeight;
    if (!std::isfinite(radius)) radius = byWidth; // edge on and without thickness

    TChartPieShape shape;
    // Without circled, the X radius follows the width alone, so the pie stretches.
    shape.RadiusX = float(circled ? radius : byWidth);
    shape.RadiusY = float(radius * cosT);
    shape.Side = float(radius * thickness * sinT);
    const double used = 2 * shape.RadiusY + shape.Side;
    // The used height (ellipse plus side) is centred vertically, and the centre sits RadiusY below
    // its top.
    shape.Center = {area.Left + float(width / 2), area.Top + float((height - used) / 2 + shape.RadiusY)};
    return shape;
}

TPointF PiePoint(const TChartPieShape& shape, double angle, double radiusFactor) {
    const double a = angle * DegreesToRadians;
    return {shape.Center.X + float(shape.RadiusX * radiusFactor * std::cos(a)),
            shape.Center.Y - float(shape.RadiusY * radiusFactor * std::sin(a))};
}

double PieTilt(int elevation) {
    // Negative elevations wrap (-45 becomes 315, tilt 45); above 180 the value is mirrored, and
    // the result is capped at 90, so 180 also gives 90.
    const int e = ((elevation % 360) + 360) % 360;
    return std::min(e > 180 ? 360 - e : e, 90);
}

TChartDepth ChartDepth(const TRectF& plot, int percent, int orthoAngle) {
    // A 300×200 plot at 15 percent and 45 degrees gives depth 30, so X and Y are each about 21.2.
    const double depth = std::max(0.0f, std::min(plot.Width(), plot.Height())) * std::max(0, percent) / 100;
    const double a = orthoAngle * DegreesToRadians;
    return {float(depth * std::cos(a)), float(depth * std::sin(a))};
}

TChartLegendLayout LayOutLegend(std::span<const float> textWidths, float textHeight, float symbolWidth,
                                TLegendAlignment alignment, const TRectF& area) {
    constexpr float margin = 4;     // inside the frame
    constexpr float symbolGap = 4;  // between colour box and text
    constexpr float columnGap = 12; // between items side by side
    constexpr float spacing = 8;    // between legend and plot
    TChartLegendLayout layout;
    layout.Remaining = area;
    layout.SymbolWidth = symbolWidth;
    layout.TextOffset = symbolWidth + symbolGap;
    const int count = int(textWidths.size());
    // With no items, Box stays empty and Remaining is the whole area.
    if (count == 0) return layout;
    const float rowHeight = textHeight + 2;
    const float widest = *std::max_element(textWidths.begin(), textWidths.end());
    const float itemWidth = symbolWidth + symbolGap + widest;

    int columns = 1;
    int rows = 0;
    if (alignment == laLeft || alignment == laRight) {
        // One column; for height 200 and text height 14, rows are 16 high and floor(192/16) = 12
        // fit.
        rows = std::min(count, int(std::floor((area.Height() - 2 * margin) / rowHeight)));
    } else {
        // n columns need n·itemWidth + (n−1)·columnGap within the inner width; adding one gap to
        // both sides gives this division. Rows are limited to half the area's height.
        columns = std::clamp(
            int(std::floor((area.Width() - 2 * margin + columnGap) / (itemWidth + columnGap))), 1, count);
        const int needed = (count + columns - 1) / columns;
        rows = std::min(needed, int(std::floor((area.Height() / 2 - 2 * margin) / rowHeight)));
    }
    if (rows <= 0) return layout;
    const int shown = std::min(count, rows * columns);
    // Rows are recounted from the items shown: 5 items in 3 columns take 2 rows.
    rows = (shown + columns - 1) / columns;

    const float boxWidth =
        std::min(2 * margin + columns * itemWidth + (columns - 1) * columnGap, std::max(0.0f, area.Width()));
    const float boxHeight = 2 * margin + rows * rowHeight;
    TRectF& box = layout.Box;
    switch (alignment) {
    case laLeft:
        box = TRectF(area.Left, area.Top, area.Left + boxWidth, area.Top + boxHeight);
        layout.Remaining.Left = box.Right + spacing;
        break;
    case laRight:
        box = TRectF(area.Right - boxWidth, area.Top, area.Right, area.Top + boxHeight);
        layout.Remaining.Right = box.Left - spacing;
        break;
    case laTop:
    case laBottom: {
        const float left = area.Left + (area.Width() - boxWidth) / 2;
        const float top = alignment == laTop ? area.Top : area.Bottom - boxHeight;
        box = TRectF(left, top, left + boxWidth, top + boxHeight);
        if (alignment == laTop)
            layout.Remaining.Top = box.Bottom + spacing;
        else
            layout.Remaining.Bottom = box.Top - spacing;
        break;
    }
    }
    // Items fill row by row: column i % columns, row i / columns.
    for (int i = 0; i < shown; ++i) {
        const float left = box.Left + margin + float(i % columns) * (itemWidth + columnGap);
        const float top = box.Top + margin + float(i / columns) * rowHeight;
        layout.Items.emplace_back(left, top, std::min(left + itemWidth, box.Right - margin), top + rowHeight);
    }
    return layout;
}
