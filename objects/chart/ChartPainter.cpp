// The painter's layout of the panel and the series, positions, and its drawing services.
#include "objects/chart/ChartPainter.h"

#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Paints a chart onto a canvas in one pass, back to front. Paint clips to the bounds, draws the
// panel and its bevels, takes the title and foot off the remaining area, groups the axis series,
// places the legend, and then lays out axes and draws walls, grid, series, axis lines, marks and
// legend. PlaceSeries fills the groups and placements that StackOf, SideIndex, SideCount,
// GroupSpacing, ZFront and ZBack read while each series draws itself, so it has to run before
// DrawSeries. Positions come from the axis scales that LayOutAxes sets, and Project shifts front
// points back by a share of the depth. The drawing services turn chart pens, fills and fonts into
// canvas state, and text sizes are cached per font object and text. TitleGap is the space left
// between a title or foot and the area it borders.
constexpr float TitleGap = 4;

// The corners run top-left, top-right, bottom-right, bottom-left, and the polygon is left open;
// Shape appends the first point when it outlines it.
TPolygon RectPolygon(const TRectF& r) {
    return {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
}

// The upright box around `r` moved by `matrix`.
TRectF TurnedBounds(const TRectF& r, const TMatrix& matrix) {
    // Starts as an inverted box, so the first mapped corner replaces all four edges.
    TRectF bounds(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    // Each corner is mapped and the box grows to take it in. For example, a rectangle 10 wide and
    // 4 high turned by 90 degrees gives a box 4 wide and 10 high.
    for (const TPointF& corner : RectPolygon(r)) {
        const TPointF p = matrix.Map(corner);
        bounds = TRectF(std::min(bounds.Left, p.X), std::min(bounds.Top, p.Y), std::max(bounds.Right, p.X),
                        std::max(bounds.Bottom, p.Y));
    }
    return bounds;
}

TRectF Normalized(const TRectF& r) {
    // Swaps edges that run backwards, so (10, 20, 0, 5) becomes (0, 5, 10, 20).
    return TRectF(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                  std::max(r.Top, r.Bottom));
}

TStrokeDash DashOf(TPenStyle style) {
    // Any pen style without its own case, solid included, strokes solid.
    switch (style) {
    case psDash:
        return sdDash;
    case psDot:
        return sdDot;
    case psDashDot:
        return sdDashDot;
    case psDashDotDot:
        return sdDashDotDot;
    default:
        return sdSolid;
    }
}

} // namespace

TChartPainter::TChartPainter(TCustomChart& chart, TCanvas& canvas, const TRectF& bounds,
                             TAlphaColor background)
    : FChart(chart), FCanvas(canvas), FBounds(bounds), FBackground(background ? background : chart.Color) {
    FAxes[Left].Axis = chart.LeftAxis();
    FAxes[Right].Axis = chart.RightAxis();
    FAxes[Top].Axis = chart.TopAxis();
    FAxes[Bottom].Axis = chart.BottomAxis();
}

void TChartPainter::Paint() {
    // The negated test also rejects NaN sizes. Anything under one pixel wide or high draws
    // nothing.
    if (!(FBounds.Width() >= 1 && FBounds.Height() >= 1)) return;
    TCanvasStateGuard guard(FCanvas);
    FCanvas.IntersectClipRect(FBounds);
    PaintPanel();

    // The width is counted once for each bevel that is not bvNone, bvSpace included, which matches
    // the insets in PaintPanel. With an outer and an inner bevel of width 2, the area is inset by
    // 4.
    const float bevel = float((FChart.BevelOuter != bvNone) + (FChart.BevelInner != bvNone)) *
                        float(std::max(0, FChart.BevelWidth));
    // Margins are percentages of the whole bounds. For bounds 400 wide, MarginLeft 3 removes 12
    // pixels on top of the bevels.
    TRectF area(FBounds.Left + bevel + FBounds.Width() * float(FChart.MarginLeft) / 100,
                FBounds.Top + bevel + FBounds.Height() * float(FChart.MarginTop) / 100,
                FBounds.Right - bevel - FBounds.Width() * float(FChart.MarginRight) / 100,
                FBounds.Bottom - bevel - FBounds.Height() * float(FChart.MarginBottom) / 100);
    // Each call shrinks the area by the title's box plus TitleGap: the title from the top, the
    // foot from the bottom.
    TakeTitle(*FChart.Title(), area, true);
    TakeTitle(*FChart.Foot(), area, false);

    FActive = FChart.ActiveSeries();
    // The drawn labels are recorded anew on every paint.
    FDrawnLabels.clear();
    // Sets FHasAxisSeries and the groups, which both the test below and the drawing of series
    // depend on.
    PlaceSeries();
    area = PlaceLegend(area);
    // With no axis series, this area, the room left after the legend, is where pies go.
    FPieArea = area;
    // Axes appear when any series uses them, or when there is no active series at all, in which
    // case GatherExtents shows the left and bottom axes. A chart holding only pies has no axes.
    const bool axes = FHasAxisSeries || FActive.isEmpty();
    if (axes) {
        GatherExtents();
        LayOutAxes(area);
        DrawWalls();
        // The grid is drawn before the series so the series cover it.
        for (const AxisState& state : FAxes)
            DrawGrid(state);
    }
    DrawSeries();
    // Axis lines come after the series so they lie on top of them. The index tells DrawAxis which
    // side it is on.
    if (axes)
        for (int i = 0; i < AxisCount; ++i)
            DrawAxis(FAxes[size_t(i)], i);
    // Marks of axis series are drawn after everything the axes draw, so no bar or axis hides them.
    for (const TChartSeries* series : FActive)
        if (series->UsesAxes() && series->Marks()->Visible) series->DrawMarks(*this);
    DrawLegend();
}

void TChartPainter::PaintPanel() {
    // A visible gradient takes the place of the plain background fill.
    if (FChart.Gradient()->Visible)
        FChart.Gradient()->ApplyTo(*FCanvas.Fill());
    else
        UseFill(FBackground);
    FCanvas.FillRect(FBounds, 0, 0, AllCorners, 1);

    // Bevels: a light and a dark edge, outer first, as a raised or sunken frame.
    TRectF edge = FBounds;
    // A negative bevel width counts as 0, which skips every bevel.
    const float width = float(std::max(0, FChart.BevelWidth));
    // The outer bevel comes first; each bevel is then inset by its width, so the inner one lies
    // inside the outer one.
    for (TBevelCut cut : {FChart.BevelOuter, FChart.BevelInner}) {
        if (cut == bvNone || width <= 0) continue;
        // bvSpace draws nothing but still insets the edge below, leaving a blank band.
        if (cut != bvSpace) {
            const bool raised = cut == bvRaised;
            FCanvas.SetStrokeThickness(width);
            FCanvas.SetStrokeDash(sdSolid);
            // Offsetting the stroke by half its width keeps the whole line inside the edge
            // rectangle.
            const float h = width / 2;
            FCanvas.Stroke()->SetKind(bkSolid);
            // Raised has a light top-left and a dark bottom-right; sunken has the reverse.
            FCanvas.Stroke()->SetColor(raised ? claWhite : claGray);
            FCanvas.DrawPolygon({{edge.Left + h, edge.Bottom - h},
                                 {edge.Left + h, edge.Top + h},
                                 {edge.Right - h, edge.Top + h}},
                                1);
            FCanvas.Stroke()->SetColor(raised ? claGray : claWhite);
            FCanvas.DrawPolygon({{edge.Right - h, edge.Top + h},
                                 {edge.Right - h, edge.Bottom - h},
                                 {edge.Left + h, edge.Bottom - h}},
                                1);
        }
        // The next bevel starts just inside this one.
        edge.Inflate(-width, -width);
    }
}

TRectF TChartPainter::TakeTitle(const TChartTitle& title, TRectF& area, bool top) {
    // A hidden title returns an empty box and leaves the area untouched.
    if (!title.IsShown()) return TRectF();
    const QStringList lines = title.Lines();
    float height = 0;
    for (const QString& line : lines)
        height += TextSize(*title.Font(), line.isEmpty() ? QStringLiteral(" ") : line).cy;
    const float pad = title.Transparent ? 0 : 3;
    TRectF box(area.Left, top ? area.Top : area.Bottom - height - 2 * pad, area.Right,
               top ? area.Top + height + 2 * pad : area.Bottom);
    if (!title.Transparent)
        Shape(RectPolygon(box), title.Brush()->IsDrawn() ? title.Brush()->Color : 0, title.Frame(), claGray);
    // 0 left, 1 centre, 2 right, as Text's hAlign expects; any other alignment centres.
    const int align = title.Alignment == taLeftJustify ? 0 : title.Alignment == taRightJustify ? 2 : 1;
    const float x = align == 0 ? box.Left + pad : align == 2 ? box.Right - pad : (box.Left + box.Right) / 2;
    float y = box.Top + pad;
    for (const QString& line : lines) {
        // A vAlign of 0 puts the top of the line at y.
        Text(*title.Font(), line, {x, y}, align, 0);
        y += TextSize(*title.Font(), line.isEmpty() ? QStringLiteral(" ") : line).cy;
    }
    if (top)
        area.Top = box.Bottom + TitleGap;
    else
        area.Bottom = box.Top - TitleGap;
    return box;
}

// --- Series groups ------------------------------------------------------------------------------

void TChartPainter::PlaceSeries() {
    // Groups and placements are rebuilt on every paint from the active series.
    FGroups.clear();
    FPlacements.clear();
    FHasAxisSeries = false;
    for (const TChartSeries* series : FActive) {
        // Series that do not use axes get no placement, and the lookups below fall back to
        // defaults for them.
        if (!series->UsesAxes()) continue;
        FHasAxisSeries = true;
        const bool grouped = series->Stacking() != TChartStacking::None || series->SideBySide();
        int group = -1;
        // A stacked or side-by-side series joins the first group whose first member has the same
        // class and is itself stacked or side by side. Every other series starts a group of its
        // own. For example, two side-by-side bar series and a line give group 0 with sides 0 and
        // 1, and group 1 for the line.
        if (grouped)
            for (size_t g = 0; g < FGroups.size() && group < 0; ++g) {
                const TChartSeries* first = FGroups[g].Members.front();
                if (first->ClassType() == series->ClassType() &&
                    (first->Stacking() != TChartStacking::None || first->SideBySide()))
                    group = int(g);
            }
        if (group < 0) {
            group = int(FGroups.size());
            FGroups.emplace_back();
        }
        // Side is the series' position within its group. Slot equals the group index, so every
        // group has its own depth slot.
        FPlacements.insert(series, {group, int(FGroups[size_t(group)].Members.size()), group});
        FGroups[size_t(group)].Members.push_back(series);
    }
    // At least one slot, so ZFront and ZBack never divide by zero.
    FSlots = std::max<int>(1, int(FGroups.size()));
    for (Group& group : FGroups) {
        const TChartSeries* first = group.Members.front();
        std::vector<TChartStackInput> inputs;
        std::vector<double> xs;
        for (const TChartSeries* member : group.Members) {
            // Stack inputs follow member order, and the X values of all members are pooled for the
            // spacing.
            inputs.push_back({member->YValues()->Values(), member->Nulls()});
            const auto values = member->XValues()->Values();
            xs.insert(xs.end(), values.begin(), values.end());
        }
        // The first member's stacking mode and origin apply to the whole group; the origin is 0
        // when that series has none.
        group.Stack = StackValues(inputs, first->Stacking(), first->HasOrigin() ? first->Origin() : 0);
        group.Spacing = CategorySpacing(xs);
    }
}

// A series with no placement, such as a pie, spans from 0 to its own value. Otherwise the range is
// read from the group's stack by the series' side and point index, so index has to be a point of
// the series.
TChartStackRange TChartPainter::StackOf(const TChartSeries& series, int index) const {
    const auto found = FPlacements.constFind(&series);
    if (found == FPlacements.constEnd()) return {0, series.YValues()->Value(index)};
    const Group& group = FGroups[size_t(found->Group)];
    return group.Stack[size_t(found->Side)][size_t(index)];
}

// The first series of a group decides its layout.
int TChartPainter::SideIndex(const TChartSeries& series) const {
    // In a stacked group every member has side 0, so its bars share one position and differ only
    // in their stack ranges.
    const auto found = FPlacements.constFind(&series);
    if (found == FPlacements.constEnd()) return 0;
    return FGroups[size_t(found->Group)].Members.front()->SideBySide() ? found->Side : 0;
}

// For example, three side-by-side bar series give 3 here, with side indexes 0, 1 and 2.
int TChartPainter::SideCount(const TChartSeries& series) const {
    const auto found = FPlacements.constFind(&series);
    if (found == FPlacements.constEnd()) return 1;
    const Group& group = FGroups[size_t(found->Group)];
    return group.Members.front()->SideBySide() ? int(group.Members.size()) : 1;
}

double TChartPainter::GroupSpacing(const TChartSeries& series) const {
    const auto found = FPlacements.constFind(&series);
    // A series with no placement uses a spacing of 1.
    return found == FPlacements.constEnd() ? 1 : FGroups[size_t(found->Group)].Spacing;
}

float TChartPainter::ZFront(const TChartSeries& series) const {
    // An unplaced series reads a default placement with slot 0. With two slots, group 0 spans
    // shares 0 to 0.5 and group 1 spans 0.5 to 1.
    return float(FPlacements.value(&series).Slot) / float(FSlots);
}

float TChartPainter::ZBack(const TChartSeries& series) const {
    return float(FPlacements.value(&series).Slot + 1) / float(FSlots);
}

void TChartPainter::DrawSeries() {
    // DrawSeries also leaves FPieArea as it was on entry, since it is restored after each pie.
    if (FHasAxisSeries) {
        TCanvasStateGuard clip(FCanvas);
        // The clip runs from the front left and bottom edges to the back top and right edges, so
        // series in deeper slots are not cut off. floor, ceil and the extra pixel round outward to
        // keep the edge pixels.
        if (FChart.ClipPoints) {
            const TPointF topLeft = Project(FPlot.TopLeft(), 1);
            const TPointF bottomRight = Project(FPlot.BottomRight(), 1);
            const TRectF back = Normalized(TRectF(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y));
            FCanvas.IntersectClipRect(TRectF(std::floor(FPlot.Left), std::floor(back.Top),
                                             std::ceil(back.Right) + 1, std::ceil(FPlot.Bottom) + 1));
        }
        // Back slots are drawn first so front series cover them; within a slot, series keep their
        // active order.
        for (int slot = FSlots - 1; slot >= 0; --slot)
            for (const TChartSeries* series : FActive)
                if (series->UsesAxes() && FPlacements.value(series).Slot == slot) series->DrawValues(*this);
    }
    // Several pies share the room side by side.
    QList<const TChartSeries*> pies;
    for (const TChartSeries* series : FActive)
        if (!series->UsesAxes()) pies.append(series);
    // Pies share the plot when there are axis series, or else the room left after the legend.
    const TRectF room = FHasAxisSeries ? FPlot : FPieArea;
    for (qsizetype i = 0; i < pies.size(); ++i) {
        // The room is split into equal columns. For a room 300 wide with three pies, the second
        // runs from Left + 100 to Left + 200. FPieArea is reassigned before each DrawValues call,
        // so each pie reads its own column through PieArea().
        const float width = room.Width() / float(pies.size());
        FPieArea =
            TRectF(room.Left + width * float(i), room.Top, room.Left + width * float(i + 1), room.Bottom);
        pies[i]->DrawValues(*this);
    }
    // Restored, so PieArea reports the whole room after drawing.
    FPieArea = room;
}

// --- Positions ----------------------------------------------------------------------------------

TChartPainter::AxisIndex TChartPainter::XAxisOf(const TChartSeries& series) const {
    // Top is used only when HorizAxis is aTopAxis and Right only when VertAxis is aRightAxis; any
    // other value gives Bottom or Left. When X is vertical, the series' X values run along its
    // vertical axis.
    const AxisIndex horizontal = series.HorizAxis == aTopAxis ? Top : Bottom;
    const AxisIndex vertical = series.VertAxis == aRightAxis ? Right : Left;
    return series.XIsVertical() ? vertical : horizontal;
}

TChartPainter::AxisIndex TChartPainter::YAxisOf(const TChartSeries& series) const {
    const AxisIndex horizontal = series.HorizAxis == aTopAxis ? Top : Bottom;
    const AxisIndex vertical = series.VertAxis == aRightAxis ? Right : Left;
    // Always the other axis of the pair that XAxisOf picks.
    return series.XIsVertical() ? horizontal : vertical;
}

float TChartPainter::XPos(const TChartSeries& series, double x) const {
    // Pixels are valid only after LayOutAxes has set each scale's pixel ends.
    return FAxes[XAxisOf(series)].Scale.Pos(x);
}

float TChartPainter::YPos(const TChartSeries& series, double y) const {
    return FAxes[YAxisOf(series)].Scale.Pos(y);
}

TPointF TChartPainter::PointPos(const TChartSeries& series, double x, double y) const {
    // When X is vertical, the screen x comes from the Y value and the screen y from the X value.
    return series.XIsVertical() ? TPointF(YPos(series, y), XPos(series, x))
                                : TPointF(XPos(series, x), YPos(series, y));
}

TPointF TChartPainter::Project(TPointF front, float depthShare) const {
    // Depth moves points right and up, since screen y grows downward. For depth (20, 10) and share
    // 0.5, (100, 50) becomes (110, 45).
    return {front.X + depthShare * FDepth.X, front.Y - depthShare * FDepth.Y};
}

double TChartPainter::YAxisMinimum(const TChartSeries& series) const {
    return FAxes[YAxisOf(series)].Scale.Minimum();
}

// --- Drawing services ---------------------------------------------------------------------------

bool TChartPainter::UsePen(const TChartPen& pen, TAlphaColor fallback) {
    // A pen that draws nothing leaves the canvas stroke untouched, and the caller skips the
    // stroke.
    if (!pen.IsDrawn()) return false;
    // Colour 0 takes the fallback. pmBlack and pmWhite override even an explicit colour.
    TAlphaColor color = pen.Color ? pen.Color : fallback;
    if (pen.Mode == pmBlack) color = claBlack;
    if (pen.Mode == pmWhite) color = claWhite;
    FCanvas.Stroke()->SetKind(bkSolid);
    FCanvas.Stroke()->SetColor(color);
    FCanvas.SetStrokeThickness(float(pen.PixelWidth()));
    FCanvas.SetStrokeDash(DashOf(pen.Style));
    // A round end style gives round caps and joins; any other gives flat caps and mitre joins.
    FCanvas.SetStrokeCap(pen.EndStyle == esRound ? scRound : scFlat);
    FCanvas.SetStrokeJoin(pen.EndStyle == esRound ? sjRound : sjMiter);
    return true;
}

void TChartPainter::UseFill(TAlphaColor color) {
    FCanvas.Fill()->SetKind(bkSolid);
    FCanvas.Fill()->SetColor(color);
}

void TChartPainter::Shape(const TPolygon& points, TAlphaColor fill, const TChartPen* pen,
                          TAlphaColor penFallback) {
    // Fewer than two points draw nothing at all.
    if (points.size() < 2) return;
    // Only the alpha is tested, so 0 or any colour with zero alpha means no fill.
    if (AlphaOf(fill) != 0) {
        UseFill(fill);
        FCanvas.FillPolygon(points, 1);
    }
    if (pen && UsePen(*pen, penFallback)) {
        TPolygon closed = points;
        // Repeating the first point carries the outline back to its start.
        closed.push_back(points.front());
        FCanvas.DrawPolygon(closed, 1);
    }
}

void TChartPainter::Polyline(const TPolygon& points, const TChartPen& pen, TAlphaColor fallback) {
    // A single point or a pen that draws nothing draws nothing.
    if (points.size() < 2 || !UsePen(pen, fallback)) return;
    // The outline of a whole zigzag line is slow to fill; segments are quick, and round ends
    // join them as round joins would. Dashes and square joins need the whole line.
    if (pen.Style != psSolid || (pen.PixelWidth() > 1 && pen.EndStyle != esRound))
        FCanvas.DrawPolygon(points, 1);
    else
        DrawSegments(points);
}

void TChartPainter::ThinLine(const TPolygon& points, TAlphaColor color) {
    if (points.size() < 2) return;
    FCanvas.Stroke()->SetKind(bkSolid);
    FCanvas.Stroke()->SetColor(color);
    FCanvas.SetStrokeThickness(1);
    FCanvas.SetStrokeDash(sdSolid);
    FCanvas.SetStrokeCap(scFlat);
    DrawSegments(points);
}

void TChartPainter::DrawSegments(const TPolygon& points) {
    // Only the points whose indexes ColumnPoints keeps are joined, in the order it returns them.
    const std::vector<int> kept = ColumnPoints(points);
    for (size_t i = 0; i + 1 < kept.size(); ++i)
        FCanvas.DrawLine(points[size_t(kept[i])], points[size_t(kept[i + 1])], 1);
}

void TChartPainter::Box(const TRectF& front, float zFront, float zBack, TAlphaColor color,
                        const TChartPen* pen, bool dark3D) {
    // Normalizing lets a rectangle given upside down, such as a negative bar, produce the same
    // faces.
    const TRectF r = Normalized(front);
    const TPolygon face = {Project(r.TopLeft(), zFront), Project({r.Right, r.Top}, zFront),
                           Project(r.BottomRight(), zFront), Project({r.Left, r.Bottom}, zFront)};
    // The top and right faces are drawn only with depth and a positive thickness, and before the
    // front face, so the front covers their shared edges. Their fills use factors 1.15 and 0.75
    // when dark3D; the outline falls back to the colour shaded by 0.6.
    if (HasDepth() && zBack > zFront) {
        const TPointF tl = Project(r.TopLeft(), zBack);
        const TPointF tr = Project({r.Right, r.Top}, zBack);
        const TPointF br = Project(r.BottomRight(), zBack);
        Shape({face[0], face[1], tr, tl}, dark3D ? ShadeColor(color, 1.15) : color, pen,
              ShadeColor(color, 0.6));
        Shape({face[1], face[2], br, tr}, dark3D ? ShadeColor(color, 0.75) : color, pen,
              ShadeColor(color, 0.6));
    }
    Shape(face, color, pen, ShadeColor(color, 0.6));
}

void TChartPainter::Pointer(const TSeriesPointer& pointer, TPointF c, TAlphaColor color) {
    if (!pointer.Visible) return;
    // The sizes are half extents of at least 1: a HorizSize of 4 gives a shape 8 pixels wide.
    const float w = float(std::max(1, pointer.HorizSize));
    const float h = float(std::max(1, pointer.VertSize));
    const TChartPen* pen = pointer.Pen();
    // The line shapes draw in the point's colour when the pen is off.
    const auto lines = [&](std::initializer_list<std::pair<TPointF, TPointF>> segments) {
        // Each segment is drawn on its own, as a two-point line.
        for (const auto& [from, to] : segments)
            if (pen->IsDrawn())
                Polyline({from, to}, *pen, color);
            else
                ThinLine({from, to}, color);
    };
    switch (pointer.Style) {
    case psRectangle:
        return Shape(RectPolygon(TRectF(c.X - w, c.Y - h, c.X + w, c.Y + h)), color, pen, claBlack);
    case psCircle: {
        const TRectF r(c.X - w, c.Y - h, c.X + w, c.Y + h);
        UseFill(color);
        FCanvas.FillEllipse(r, 1);
        // The circle is outlined only when its pen draws, with black as the fallback.
        if (UsePen(*pen)) FCanvas.DrawEllipse(r, 1);
        return;
    }
    case psTriangle:
        return Shape({{c.X - w, c.Y + h}, {c.X + w, c.Y + h}, {c.X, c.Y - h}}, color, pen, claBlack);
    case psDownTriangle:
        return Shape({{c.X - w, c.Y - h}, {c.X + w, c.Y - h}, {c.X, c.Y + h}}, color, pen, claBlack);
    case psDiamond:
        return Shape({{c.X, c.Y - h}, {c.X + w, c.Y}, {c.X, c.Y + h}, {c.X - w, c.Y}}, color, pen, claBlack);
    case psCross:
        return lines({{{c.X - w, c.Y}, {c.X + w, c.Y}}, {{c.X, c.Y - h}, {c.X, c.Y + h}}});
    case psDiagCross:
        return lines({{{c.X - w, c.Y - h}, {c.X + w, c.Y + h}}, {{c.X - w, c.Y + h}, {c.X + w, c.Y - h}}});
    case psStar:
        return lines({{{c.X - w, c.Y}, {c.X + w, c.Y}},
                      {{c.X, c.Y - h}, {c.X, c.Y + h}},
                      {{c.X - w, c.Y - h}, {c.X + w, c.Y + h}},
                      {{c.X - w, c.Y + h}, {c.X + w, c.Y - h}}});
    case psSmallDot:
        // Always a 2 by 2 square without an outline, whatever the sizes. A style with no case here
        // draws nothing.
        return Shape(RectPolygon(TRectF(c.X - 1, c.Y - 1, c.X + 1, c.Y + 1)), color, nullptr, 0);
    }
}

TSizeF TChartPainter::TextSize(const TChartFont& font, const QString& text) {
    // Layout asks for the same labels several times; measuring is the costly part of text.
    const auto key = qMakePair(&font, text);
    // The key is the font object's address with the text, so two font objects with equal settings
    // are measured separately.
    if (const auto found = FTextSizes.constFind(key); found != FTextSizes.constEnd()) return *found;
    // The canvas font is left set to this font afterwards.
    font.ApplyTo(*FCanvas.Font());
    // The large box keeps the text from being wrapped; MeasureText updates the box, and its width
    // and height become the size.
    TRectF rect(0, 0, 100000, 100000);
    FCanvas.MeasureText(rect, text, false, {}, TTextAlign::taLeading, TTextAlign::taLeading);
    const TSizeF size{rect.Width(), rect.Height()};
    FTextSizes.insert(key, size);
    return size;
}

TRectF TChartPainter::Text(const TChartFont& font, const QString& text, TPointF anchor, int hAlign,
                           int vAlign, int angle) {
    // Empty text draws nothing and returns an empty box.
    if (text.isEmpty()) return {};
    const TSizeF size = TextSize(font, text);
    // Each alignment step moves the box back by half its size. For a text 40 wide at x 100, hAlign
    // 1 gives left 80 and hAlign 2 gives left 60; vAlign works the same way on the height.
    const float left = anchor.X - size.cx * float(hAlign) / 2;
    const float top = anchor.Y - size.cy * float(vAlign) / 2;
    const TRectF box(left, top, left + size.cx, top + size.cy);
    TCanvasStateGuard state(FCanvas);
    TRectF covered = box;
    // Multiples of 360, 0 included, draw unturned.
    if (angle % 360 != 0) {
        // Turned about the anchor: counter-clockwise on the screen is clockwise negative.
        const float radians = -float(angle) * std::numbers::pi_v<float> / 180;
        // Moving the anchor to the origin, turning, and moving it back turns the text about the
        // anchor instead of about the canvas origin.
        const TMatrix turn = TMatrix::CreateTranslation(-anchor.X, -anchor.Y) *
                             TMatrix::CreateRotation(radians) *
                             TMatrix::CreateTranslation(anchor.X, anchor.Y);
        FCanvas.MultyMatrix(turn);
        // The returned box is the upright bounds of the turned box, and it is what DrawAxis
        // records as a drawn label.
        covered = TurnedBounds(box, turn);
    }
    font.ApplyTo(*FCanvas.Font());
    UseFill(font.Color);
    FCanvas.FillText(TRectF(left, top, left + size.cx + 1, top + size.cy + 1), text, false, 1, {},
                     TTextAlign::taLeading, TTextAlign::taLeading);
    return covered;
}

void TChartPainter::Mark(const TSeriesMarks& marks, TPointF anchor, TPointF direction, const QString& text) {
    // Empty text draws neither the arrow nor the box.
    if (text.isEmpty()) return;
    // A negative ArrowLength counts as 0: there is no arrow, and the box starts at the anchor.
    const float length = float(std::max(0, marks.ArrowLength));
    const TPointF end(anchor.X + direction.X * length, anchor.Y + direction.Y * length);
    if (length > 0) Polyline({anchor, end}, *marks.Arrow(), claGray);
    const TSizeF size = TextSize(*marks.Font(), text);
    // The box pads the text by 3 pixels at each side and by 1 pixel at the top and bottom.
    const float w = size.cx + 6;
    const float h = size.cy + 2;
    // The centre lies half a box further along the direction, so the box's near edge meets the
    // arrow's end. For direction (0, -1) and a box 16 high, the centre is 8 above the end and the
    // box's bottom is at the end.
    const TPointF center(end.X + direction.X * w / 2, end.Y + direction.Y * h / 2);
    const TRectF box(center.X - w / 2, center.Y - h / 2, center.X + w / 2, center.Y + h / 2);
    if (!marks.Transparent)
        Shape(RectPolygon(box), marks.Brush()->IsDrawn() ? marks.Brush()->Color : 0, marks.Frame(), claGray);
    // The text is centred both ways on the box's centre.
    Text(*marks.Font(), text, center, 1, 1);
}
