// The painter's axes: extents and scales, the room the axes take, walls, grid, axis lines,
// ticks, labels and titles.
#include "objects/chart/ChartPainter.h"

#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out each axis's extent, scale and room, and draws the walls, the grid and the axes of the
// plot. GatherExtents resets the four axis states and fills them from the active axis series.
// LayOutAxes then alternates CalculateScale and AxisRoom to size the plot and sets each scale's
// pixel ends, which the position methods, DrawGrid and DrawAxis read. AxisLabels supplies the
// label values and texts for the room, the grid and the axis alike, so grid lines fall on labels.
// Label and title angles are snapped to quarter turns throughout. LabelGap is the space between a
// tick's end and its label.
constexpr float LabelGap = 3;   // between tick and label
constexpr float TitleGap = 4;   // between labels and title
constexpr float LabelSpace = 2; // least room between two labels above each other

// A multiple of 90 degrees in 0 .. 270.
int QuarterAngle(int angle) {
    // Negative angles are brought into 0 to 359 first, then rounded to the nearest quarter turn:
    // -30 becomes 330 and then 0, 50 becomes 90, and 315 becomes 0.
    const int a = ((angle % 360) + 360) % 360;
    return (a + 45) / 90 % 4 * 90;
}

// The alignment of a text turned by `angle` that lies from its anchor towards `direction`
// (0 right, 1 up, 2 left, 3 down), centred across it.
void AlignToward(int direction, int angle, int& hAlign, int& vAlign) {
    // Subtracting the text's quarter turns gives the direction in the text's own unturned frame.
    // For direction 3 (down) and angle 90, the result is 2: the text's right edge sits at the
    // anchor, which after turning puts the text below it.
    switch (((direction - QuarterAngle(angle) / 90) % 4 + 4) % 4) {
    case 0:
        hAlign = 0, vAlign = 1;
        break;
    case 1:
        hAlign = 1, vAlign = 2;
        break;
    case 2:
        hAlign = 2, vAlign = 1;
        break;
    default:
        hAlign = 1, vAlign = 0;
    }
}

} // namespace

void TChartPainter::GatherExtents() {
    // Everything but the axis pointer is reset, since the state is worked out again on every
    // layout.
    for (AxisState& state : FAxes) {
        TChartAxis* axis = state.Axis;
        state = AxisState();
        state.Axis = axis;
    }
    // The first series on an axis decides whether that axis shows dates; later series do not
    // change it.
    std::array<bool, AxisCount> dateKnown{};
    for (const TChartSeries* series : FActive) {
        if (!series->UsesAxes()) continue;
        TChartExtent x;
        TChartExtent y;
        series->CalcExtent(*this, x, y);
        // Margins are capped at 1000, and each axis keeps the largest margin among its series.
        const float margin = std::min(series->PointMargin(), 1000.0f);
        FAxes[XAxisOf(*series)].Margin = std::max(FAxes[XAxisOf(*series)].Margin, margin);
        FAxes[YAxisOf(*series)].Margin = std::max(FAxes[YAxisOf(*series)].Margin, margin);
        AxisState& xAxis = FAxes[XAxisOf(*series)];
        xAxis.Used = true;
        xAxis.Extent.Include(x);
        // The first series on an X axis is the one whose labels a text or mark axis shows.
        if (!xAxis.Labeled) xAxis.Labeled = series;
        AxisState& yAxis = FAxes[YAxisOf(*series)];
        yAxis.Used = true;
        // An axis that carries the Y values of any series counts as a values axis, even when it
        // also carries X values of another series.
        yAxis.Values = true;
        yAxis.Extent.Include(y);
        for (auto [index, dateTime] : {std::pair{XAxisOf(*series), series->XValues()->DateTime},
                                       std::pair{YAxisOf(*series), series->YValues()->DateTime}})
            if (!dateKnown[index]) {
                dateKnown[index] = true;
                FAxes[index].DateTime = dateTime;
            }
    }
    // An empty chart still shows a left and a bottom axis.
    if (FActive.isEmpty()) FAxes[Left].Used = FAxes[Bottom].Used = true;
    for (AxisState& state : FAxes) {
        state.Shown = state.Used && state.Axis->Visible && FChart.AxisVisible;
        state.Style = state.Axis->LabelStyle;
        // Auto turns into text only for an axis that carries no Y values and whose labelling
        // series has labels; every other case gives values.
        if (state.Style == talAuto)
            state.Style = state.Labeled && !state.Values && state.Labeled->HasLabels() ? talText : talValue;
        // Text and mark styles need a labelling series, so AxisLabels can rely on Labeled being
        // set for them.
        if ((state.Style == talText || state.Style == talMark) && !state.Labeled) state.Style = talValue;
    }
}

void TChartPainter::CalculateScale(AxisState& state, float length) {
    // Unused axes keep an uncalculated scale.
    if (!state.Used) return;
    const TChartAxis& axis = *state.Axis;
    // Along means the labels read along the axis: a horizontal axis with labels at 0 or 180
    // degrees, or a vertical axis with labels at 90 or 270, such as a left axis with LabelsAngle
    // 90.
    const bool along = axis.Horizontal() == (QuarterAngle(axis.LabelsAngle) % 180 == 0);
    TChartAxisScale::TLabelExtent extent;
    // Label sizes along the axis are passed to the scale only when value labels are shown;
    // otherwise the extent stays empty.
    if (state.Shown && axis.Labels && state.Style == talValue)
        extent = [this, &axis, along](const QString& text) {
            const TSizeF size = TextSize(*axis.LabelsFont(), text);
            return along ? size.cx : size.cy;
        };
    // Only a Y-value axis with value labels asks for rounded ends.
    state.Scale.Calculate(ScaleOptionsOf(axis, state.DateTime, state.Values && state.Style == talValue),
                          state.Extent, length, extent);
}

std::vector<std::pair<double, QString>> TChartPainter::AxisLabels(const AxisState& state) const {
    std::vector<std::pair<double, QString>> labels;
    // No labels when the axis is hidden, labels are off, the style is none, or the scale has no
    // range.
    if (!state.Shown || !state.Axis->Labels || state.Style == talNone || !state.Scale.HasRange())
        return labels;
    if (state.Style == talValue) {
        for (double value : state.Scale.Ticks())
            labels.emplace_back(value, state.Scale.LabelText(value));
        return labels;
    }
    const TChartSeries& series = *state.Labeled;
    // The slack is a tiny share of the range, so points that lie on the ends survive rounding: for
    // a range 0 to 10, x = 10.00000000005 is kept.
    const double slack = (state.Scale.Maximum() - state.Scale.Minimum()) * 1e-9;
    for (int i = 0; i < series.Count(); ++i) {
        const double x = (*series.XValues())[i];
        if (x < state.Scale.Minimum() - slack || x > state.Scale.Maximum() + slack) continue;
        QString text = state.Style == talText ? series.Label(i) : series.MarkText(i);
        // Points whose label or mark text is empty give no label.
        if (!text.isEmpty()) labels.emplace_back(x, std::move(text));
    }
    return labels;
}

float TChartPainter::AxisRoom(AxisState& state) {
    // Hidden axes take no room.
    if (!state.Shown) return 0;
    const TChartAxis& axis = *state.Axis;
    // A negative tick length counts as 0, and the length counts only when ticks are drawn.
    float room = axis.Ticks()->IsDrawn() ? float(std::max(0, axis.TickLength)) : 0;
    const bool along = axis.Horizontal() == (QuarterAngle(axis.LabelsAngle) % 180 == 0);
    float widest = 0;
    // The room is measured across the axis: the height of labels that read along it, the width of
    // those that read across it. A bottom axis with 4-pixel ticks and unturned labels 13 high
    // needs 4 + 3 + 13 = 20.
    for (const auto& label : AxisLabels(state)) {
        const TSizeF size = TextSize(*axis.LabelsFont(), label.second);
        widest = std::max(widest, along ? size.cy : size.cx);
    }
    if (widest > 0) room += LabelGap + widest;
    // A shown title adds TitleGap plus its own size across the axis.
    if (axis.Title()->IsShown()) {
        const TSizeF size = TextSize(*axis.Title()->Font(), axis.Title()->Caption);
        const bool titleAlong = axis.Horizontal() == (QuarterAngle(axis.Title()->Angle) % 180 == 0);
        room += TitleGap + (titleAlong ? size.cy : size.cx);
    }
    return room;
}

void TChartPainter::LayOutAxes(const TRectF& area) {
    // The plot is the area less each axis's room. With depth, the right and top edges move in so
    // the back plane still fits, and the clamps keep the plot from turning inside out when the
    // rooms exceed the area.
    const auto place = [&](bool withDepth) {
        TRectF plot(area.Left + FAxes[Left].Size, area.Top + FAxes[Top].Size, area.Right - FAxes[Right].Size,
                    area.Bottom - FAxes[Bottom].Size);
        if (withDepth) {
            plot.Right -= FDepth.X;
            plot.Top += FDepth.Y;
        }
        plot.Right = std::max(plot.Right, plot.Left);
        plot.Bottom = std::max(plot.Bottom, plot.Top);
        return plot;
    };
    // Scales are worked out for the current plot's lengths first, since the rooms come from the
    // labels that those scales produce.
    const auto scaleAll = [&](const TRectF& plot) {
        for (AxisState& state : FAxes)
            CalculateScale(state, state.Axis->Horizontal() ? plot.Width() : plot.Height());
        for (AxisState& state : FAxes)
            state.Size = AxisRoom(state);
    };
    // Labels need the scale, the scale needs the room the labels leave: twice is close enough.
    FDepth = {};
    // The first pass measures against the whole area, with no depth and every room still 0.
    scaleAll(area);
    TRectF plot = place(false);
    // Depth comes only with an orthogonal 3-D view and axis series; otherwise it stays zero and
    // HasDepth is false.
    if (FChart.View3D && FChart.View3DOptions()->Orthogonal && FHasAxisSeries)
        FDepth = ChartDepth(plot, FChart.Chart3DPercent, FChart.View3DOptions()->OrthoAngle);
    scaleAll(place(true));
    plot = place(true);
    // The offsets move the plot only after the rooms are fixed.
    plot.Offset(float(FChart.View3DOptions()->HorizOffset), float(FChart.View3DOptions()->VertOffset));
    for (AxisState& state : FAxes) {
        const float length = state.Axis->Horizontal() ? plot.Width() : plot.Height();
        // The margin is at most a quarter of the length and is kept at both ends. For length 200
        // and margin 60, 50 is used and the scale spans 100 pixels, from 50 to 150 along the plot.
        const float margin = std::min(state.Margin, length / 4);
        CalculateScale(state, length - 2 * margin);
        if (state.Axis->Horizontal())
            state.Scale.SetPixels(plot.Left + margin, plot.Right - margin);
        else
            state.Scale.SetPixels(plot.Bottom - margin, plot.Top + margin);
    }
    FPlot = plot;
}

void TChartPainter::DrawWalls() {
    const TRectF& p = FPlot;
    // The back face is the plot moved back by the whole depth; with no depth it is the plot
    // itself.
    const TPolygon back = {Project(p.TopLeft(), 1), Project({p.Right, p.Top}, 1), Project(p.BottomRight(), 1),
                           Project({p.Left, p.Bottom}, 1)};
    // A wall is filled, with its gradient or colour, unless it is transparent; it is then
    // outlined, and fill 0 makes Shape only stroke.
    const auto wall = [this](const TChartWall& wall, const TPolygon& face) {
        if (!wall.Visible) return;
        if (!wall.Transparent) {
            if (wall.Gradient()->Visible)
                wall.Gradient()->ApplyTo(*FCanvas.Fill());
            else
                UseFill(wall.Color);
            FCanvas.FillPolygon(face, 1);
        }
        Shape(face, 0, wall.Pen(), claGray);
    };
    // Without View3DWalls, only the frame around the back face is drawn.
    if (FChart.View3DWalls) {
        wall(*FChart.BackWall(), back);
        const TChartWall& left = *FChart.LeftWall();
        const TChartWall& bottom = *FChart.BottomWall();
        // A left wall with a size is a shaded solid box beside the plot; without one it is a flat
        // side face, drawn only when there is depth. The bottom wall follows the same rule below
        // the plot.
        if (left.Size > 0 && left.Visible)
            Box(TRectF(p.Left - float(left.Size), p.Top, p.Left, p.Bottom), 0, 1, left.Color, left.Pen(),
                true);
        else if (HasDepth())
            wall(left,
                 {p.TopLeft(), Project(p.TopLeft(), 1), Project({p.Left, p.Bottom}, 1), {p.Left, p.Bottom}});
        if (bottom.Size > 0 && bottom.Visible)
            Box(TRectF(p.Left, p.Bottom, p.Right, p.Bottom + float(bottom.Size)), 0, 1, bottom.Color,
                bottom.Pen(), true);
        else if (HasDepth())
            wall(bottom, {{p.Left, p.Bottom},
                          p.BottomRight(),
                          Project(p.BottomRight(), 1),
                          Project({p.Left, p.Bottom}, 1)});
    }
    Shape(back, 0, FChart.Frame(), claGray);
}

void TChartPainter::DrawGrid(const AxisState& state) {
    // The grid pen falls back to silver; a hidden axis or a pen that draws nothing draws no grid.
    if (!state.Shown || !UsePen(*state.Axis->Grid(), claSilver)) return;
    const TRectF& p = FPlot;
    // Grid lines fall on the label values across the back face, and with depth a further line runs
    // from the front edge to the back.
    for (const auto& label : AxisLabels(state)) {
        const float at = state.Scale.Pos(label.first);
        if (state.Axis->Horizontal()) {
            FCanvas.DrawLine(Project({at, p.Top}, 1), Project({at, p.Bottom}, 1), 1);
            if (HasDepth()) FCanvas.DrawLine({at, p.Bottom}, Project({at, p.Bottom}, 1), 1);
        } else {
            FCanvas.DrawLine(Project({p.Left, at}, 1), Project({p.Right, at}, 1), 1);
            if (HasDepth()) FCanvas.DrawLine({p.Left, at}, Project({p.Left, at}, 1), 1);
        }
    }
}

void TChartPainter::DrawAxis(const AxisState& state, int index) {
    if (!state.Shown) return;
    const TChartAxis& axis = *state.Axis;
    const TRectF& p = FPlot;
    // Left and bottom axes stand at the front, right and top ones at the back.
    const float share = index == Right || index == Top ? 1 : 0;
    const bool horizontal = axis.Horizontal();
    // The coordinate of the plot edge the axis lies on.
    const float line = index == Left ? p.Left : index == Right ? p.Right : index == Top ? p.Top : p.Bottom;
    // Gives the point at `along` on the axis and `out` away from it, moved back to the axis's
    // depth.
    const auto at = [&](float along, float out) {
        return Project(horizontal ? TPointF(along, line + out) : TPointF(line + out, along), share);
    };
    // Left and top axes extend outward toward smaller coordinates.
    const float outward = index == Left || index == Top ? -1 : 1;
    // The same codes as AlignToward: 0 right, 1 up, 2 left, 3 down.
    const int direction = index == Right ? 0 : index == Top ? 1 : index == Left ? 2 : 3;
    // Vertical axes run from the bottom edge up to the top edge.
    const float start = horizontal ? p.Left : p.Bottom;
    const float end = horizontal ? p.Right : p.Top;
    if (UsePen(*axis.Axis(), claDimgray)) FCanvas.DrawLine(at(start, 0), at(end, 0), 1);

    const bool ticks = axis.Ticks()->IsDrawn();
    const float tickLength = ticks ? float(std::max(0, axis.TickLength)) : 0;
    // By value, so that thinning out keeps the label of the least value.
    std::vector<std::pair<double, QString>> labels = AxisLabels(state);
    // The stable sort keeps the original order of labels with equal values.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int angle = QuarterAngle(axis.LabelsAngle);
    const bool along = horizontal == (angle % 180 == 0);
    int hAlign = 0;
    int vAlign = 0;
    // The labels face away from the plot, centred on their ticks.
    AlignToward(direction, angle, hAlign, vAlign);
    std::vector<float> positions;
    std::vector<TChartLabelSpan> spans;
    for (const auto& [value, text] : labels) {
        const TSizeF size = TextSize(*axis.LabelsFont(), text);
        const float extent = along ? size.cx : size.cy;
        const float pos = positions.emplace_back(state.Scale.Pos(value));
        // Each span is the label's extent along the axis, centred on its tick.
        spans.push_back({pos - extent / 2, pos + extent / 2});
    }
    // Texts side by side read apart only with more room than the spaces inside them: a digit's
    // width, up to the room the scale keeps between value labels (which thus all stay).
    const float gap =
        along ? std::min(ChartLabelGap, TextSize(*axis.LabelsFont(), QStringLiteral("0")).cx) : LabelSpace;
    // LabelStep gives the step between the labels that are drawn, from the spans and the gap.
    const int step = LabelStep(spans, gap);
    for (size_t i = 0; i < labels.size(); ++i) {
        const QString& text = labels[i].second;
        const float pos = positions[i];
        // Every label gets its tick, including the ones thinned out below.
        if (ticks && UsePen(*axis.Ticks(), claDimgray))
            FCanvas.DrawLine(at(pos, 0), at(pos, outward * tickLength), 1);
        // With a step of 2, labels 0, 2, 4 and so on are drawn.
        if (i % size_t(step) != 0) continue;
        const TRectF box =
            Text(*axis.LabelsFont(), text, at(pos, outward * (tickLength + LabelGap)), hAlign, vAlign, angle);
        // The boxes are what DrawnLabels reports after the paint.
        FDrawnLabels.push_back({&axis, text, box});
    }
    if (axis.Title()->IsShown()) {
        const int titleAngle = QuarterAngle(axis.Title()->Angle);
        // The title is anchored at the outer edge of the axis's room and reaches back toward the
        // plot.
        AlignToward((direction + 2) % 4, titleAngle, hAlign, vAlign);
        Text(*axis.Title()->Font(), axis.Title()->Caption, at((start + end) / 2, outward * state.Size),
             hAlign, vAlign, titleAngle);
    }
}
