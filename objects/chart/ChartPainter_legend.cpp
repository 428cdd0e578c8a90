// The painter's legend: which items it lists, where it goes, and drawing it.
#include "objects/chart/ChartPainter.h"

#include "platform/Canvas.h"

#include <algorithm>

// Only series in `FActive` with `ShowInLegend` are listed. `limit` caps how many items are built.
std::vector<TChartPainter::LegendItem> TChartPainter::LegendItems(size_t limit) const {
    const TChartLegend& legend = *FChart.Legend();
    std::vector<LegendItem> items;
    QList<const TChartSeries*> listed;
    for (const TChartSeries* series : FActive)
        if (series->ShowInLegend) listed.append(series);
    if (listed.isEmpty()) return items;

    TLegendStyle style = legend.LegendStyle;
    // `lsAuto` lists the values of a lone series, or of a first series that uses no axes;
    // otherwise it lists one item per series. For example, three line series on axes give three
    // items.
    if (style == lsAuto) style = listed.size() == 1 || !listed.front()->UsesAxes() ? lsValues : lsSeries;
    switch (style) {
    case lsValues: {
        const TChartSeries& series = *listed.front();
        // `Inverted` is handled here by walking backwards, and this case returns before the
        // reverse at the end, so the order is not flipped twice. The limit is checked inside the
        // loop, so an inverted list keeps the last points.
        if (legend.Inverted)
            for (int i = series.Count() - 1; i >= 0 && items.size() < limit; --i) {
                if (!series.IsNull(i))
                    items.push_back({series.LegendText(i, legend.TextStyle), series.ValueColor(i)});
            }
        else
            for (int i = 0; i < series.Count() && items.size() < limit; ++i)
                if (!series.IsNull(i))
                    items.push_back({series.LegendText(i, legend.TextStyle), series.ValueColor(i)});
        return items;
    }
    case lsLastValues:
        for (const TChartSeries* series : listed) {
            int last = series->Count() - 1;
            // `last` becomes the last non-null point, or -1 when the series is empty or holds only
            // nulls.
            while (last >= 0 && series->IsNull(last))
                --last;
            QString text = series->TitleOrName();
            // The right styles put the last Y value text after the title, and the other non-plain
            // styles put it before.
            if (last >= 0 && legend.TextStyle != ltsPlain)
                text = legend.TextStyle == ltsRightValue || legend.TextStyle == ltsRightPercent
                           ? text + u' ' + series->YValueText(last)
                           : series->YValueText(last) + u' ' + text;
            // With no non-null point, the item takes the series colour.
            items.push_back({text.trimmed(), last >= 0 ? series->ValueColor(last) : series->ShownColor()});
        }
        break;
    default:
        // `lsSeries` and any other style list each series once, with its title and its colour.
        for (const TChartSeries* series : listed)
            items.push_back({series->TitleOrName(), series->ShownColor()});
    }
    // The items are reversed before the cut, so an inverted legend keeps the last series.
    if (legend.Inverted) std::reverse(items.begin(), items.end());
    if (items.size() > limit) items.resize(limit);
    return items;
}

// The layout and the item list are reset on every call, so `DrawLegend` draws nothing after a call
// that hides the legend.
TRectF TChartPainter::PlaceLegend(const TRectF& area) {
    FLegendItems.clear();
    FLegend = TChartLegendLayout();
    const TChartLegend& legend = *FChart.Legend();
    if (!legend.Visible) return area;
    // No more items than rows (or rows of the narrowest items) can show are made and measured.
    const float textHeight = TextSize(*legend.Font(), QStringLiteral("Ag")).cy;
    // For example, a height of 200 with a text height of 14 gives 12.5 rows. `max(0)` keeps a
    // negative height from giving a negative count.
    const float rows = std::max(0.0f, area.Height() / (textHeight + 2));
    // Side legends hold one item per row. Top and bottom legends estimate how many of the
    // narrowest items fit: a width of 600 with `ColorWidth` 12 gives 600 / 16 = 37.5.
    const float perRow = legend.Alignment == laLeft || legend.Alignment == laRight
                             ? 1
                             : std::max(1.0f, area.Width() / float(std::max(1, legend.ColorWidth) + 4));
    // The limit is one more than rows times items per row: 12.5 × 1 + 1 gives 13 on the right, and
    // 12.5 × 37.5 + 1 gives 469. The 1e6 cap keeps the float in range for the size_t conversion.
    FLegendItems = LegendItems(size_t(std::min(rows * perRow + 1, 1e6f)));
    if (FLegendItems.empty()) return area;
    std::vector<float> widths;
    widths.reserve(FLegendItems.size());
    for (const LegendItem& item : FLegendItems)
        widths.push_back(TextSize(*legend.Font(), item.Text).cx);
    // A negative `ColorWidth` gives a symbol width of 0, so no colour box is drawn.
    FLegend = LayOutLegend(widths, textHeight, float(std::max(0, legend.ColorWidth)), legend.Alignment, area);
    return legend.ResizeChart ? FLegend.Remaining : area;
}

// This relies on `PlaceLegend` having run first: `FLegend.Items[i]` is paired with
// `FLegendItems[i]` by index.
void TChartPainter::DrawLegend() {
    if (FLegend.Items.empty()) return;
    const TChartLegend& legend = *FChart.Legend();
    const TRectF& box = FLegend.Box;
    const TPolygon frame = {box.TopLeft(), {box.Right, box.Top}, box.BottomRight(), {box.Left, box.Bottom}};
    // When the legend is transparent or its brush is not drawn, a fill colour of 0 is passed
    // instead of the brush colour.
    Shape(frame, legend.Transparent || !legend.Brush()->IsDrawn() ? 0 : legend.Brush()->Color, legend.Frame(),
          claGray);
    // The guard restores the canvas state when the function returns, so the clip applies only to
    // the items.
    TCanvasStateGuard clip(FCanvas);
    FCanvas.IntersectClipRect(box);
    const TChartPen outline(claDimgray);
    for (size_t i = 0; i < FLegend.Items.size(); ++i) {
        const TRectF& item = FLegend.Items[i];
        const float middle = (item.Top + item.Bottom) / 2;
        // The box is at most as tall as it is wide and leaves 2 pixels above and below. An item 14
        // high with a symbol width of 12 gives half = min(12, 10) / 2 = 5, so the box is 12 wide
        // and 10 high.
        const float half = std::min(FLegend.SymbolWidth, item.Height() - 4) / 2;
        if (FLegend.SymbolWidth > 0) {
            const TRectF symbol(item.Left, middle - half, item.Left + FLegend.SymbolWidth, middle + half);
            Shape({symbol.TopLeft(),
                   {symbol.Right, symbol.Top},
                   symbol.BottomRight(),
                   {symbol.Left, symbol.Bottom}},
                  FLegendItems[i].Color, &outline, claDimgray);
        }
        // The text starts `TextOffset` from the item's left edge, on its vertical middle.
        Text(*legend.Font(), FLegendItems[i].Text, {item.Left + FLegend.TextOffset, middle}, 0, 1);
    }
}
