/*
 * Keeps a series' points in five parallel arrays: X values, Y values, labels, colours and null
 * flags. Every insert, delete, clear and same-class assign changes all five together at the same
 * index. The X list's `Order` decides where a new point goes. The text methods build the mark and
 * legend strings from the same values through `YValueText`, `PercentText` and `Label`.
 * `SetParentChart` links the series into its chart's list and picks a palette colour.
 * `CalcExtent`, `DrawMarks` and `MarkAnchor` are the parts of drawing this class does itself.
 */
#include "objects/chart/ChartSeries.h"

#include "objects/chart/Chart.h"
#include "objects/chart/ChartGeometry.h"
#include "objects/chart/ChartPainter.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The texts joined by a blank, the empty ones left out.
QString Joined(std::initializer_list<QString> parts) {
    // For example {"April", "12"} gives "April 12", and {"", "12"} gives "12" with no leading
    // blank.
    QString text;
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        if (!text.isEmpty()) text += u' ';
        text += part;
    }
    return text;
}

} // namespace

// The X list starts in ascending order, so by default `AddXY` keeps the points sorted by X. The Y
// list has no order.
TChartSeries::TChartSeries(TComponent* owner)
    : TPublished(owner), FXValues(MakeChartPart<TChartValueList>(QStringLiteral("X"), loAscending)),
      FYValues(MakeChartPart<TChartValueList>(QStringLiteral("Y"))), FMarks(MakeChartPart<TSeriesMarks>()) {}

TChartSeries::~TChartSeries() {
    // `BeforeDestruction` has already called `SetParentChart(nullptr)`, which clears
    // `FParentChart`, so this check skips a second detach when that ran.
    if (FParentChart) FParentChart->DetachSeries(this);
}

void TChartSeries::DeclareClass(TDeclare& c) {
    c.Name("TChartSeries");
    ChartField(c, "Active", &TChartSeries::Active).Default(true);
    ChartField(c, "ColorEachPoint", &TChartSeries::ColorEachPoint);
    ChartField(c, "HorizAxis", &TChartSeries::HorizAxis).Default(aBottomAxis);
    c.Property("Marks", &TChartSeries::Marks);
    ChartField(c, "PercentFormat", &TChartSeries::PercentFormat);
    ChartField(c, "SeriesColor", &TChartSeries::SeriesColor).Type(AlphaColorTypeInfo());
    ChartField(c, "ShowInLegend", &TChartSeries::ShowInLegend).Default(true);
    ChartField(c, "Title", &TChartSeries::Title);
    ChartField(c, "ValueFormat", &TChartSeries::ValueFormat);
    ChartField(c, "VertAxis", &TChartSeries::VertAxis).Default(aLeftAxis);
    c.Property("XValues", &TChartSeries::XValues);
    c.Property("YValues", &TChartSeries::YValues);
}

void TChartSeries::BeforeDestruction() {
    SetParentChart(nullptr);
    inherited::BeforeDestruction();
}

// A different class is handed to the settings copy's rules. After the published values are copied,
// the five point arrays are copied as a whole, so they stay the same length. The parent chart is
// not copied.
void TChartSeries::Assign(TPersistent* source) {
    auto* series = ObjectAs<TChartSeries>(source);
    if (!series || series->ClassType() != ClassType()) return inherited::Assign(source);
    CopyChartValues(this, series);
    FXValues->FValues = series->FXValues->FValues;
    FYValues->FValues = series->FYValues->FValues;
    FLabels = series->FLabels;
    FColors = series->FColors;
    FNulls = series->FNulls;
}

// --- Points -------------------------------------------------------------------------------------

int TChartSeries::InsertPosition(double x) const {
    // `upper_bound` places a new point after any equal X values, so equal X values keep the order
    // they were added in. For example, ascending {1, 2, 2, 5} with x = 2 gives index 3, and
    // descending {5, 3, 1} with x = 3 gives index 2. With `loNone` the point always goes last.
    const std::vector<double>& xs = FXValues->FValues;
    switch (FXValues->Order) {
    case loAscending:
        return int(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    case loDescending:
        return int(std::upper_bound(xs.begin(), xs.end(), x, std::greater<double>()) - xs.begin());
    case loNone:
        break;
    }
    return int(xs.size());
}

void TChartSeries::InsertAt(int index, double x, double y, const QString& label, TAlphaColor color,
                            bool null) {
    // `index` must lie from 0 to `Count()`. Every array gets the new entry at the same position,
    // which keeps them parallel.
    const auto at = [index](auto& list) { return list.begin() + index; };
    FXValues->FValues.insert(at(FXValues->FValues), x);
    FYValues->FValues.insert(at(FYValues->FValues), y);
    FLabels.insert(at(FLabels), label);
    FColors.insert(at(FColors), color);
    FNulls.insert(at(FNulls), uint8_t(null));
}

void TChartSeries::AppendStoredPoint(double x, double y, const QString& label, TAlphaColor color, bool null) {
    // The point is always appended, whatever the X order.
    InsertAt(Count(), x, y, label, color, null);
}

int TChartSeries::InsertPoint(double x, double y, const QString& label, TAlphaColor color, bool null) {
    const int index = InsertPosition(x);
    InsertAt(index, x, y, label, color, null);
    return index;
}

int TChartSeries::Add(double value, const QString& label, TAlphaColor color) {
    // `Count()` is used as the X value. With X values 0, 1 and 2 the new point gets X = 3 and goes
    // last. If an earlier `AddXY` used X = 10, the ascending order puts the new point before that
    // one.
    return InsertPoint(Count(), value, label, color, false);
}

int TChartSeries::AddXY(double x, double y, const QString& label, TAlphaColor color) {
    return InsertPoint(x, y, label, color, false);
}

int TChartSeries::AddNull(const QString& label) {
    // A null point keeps a slot with Y = 0 and colour 0. Extents, totals and marks skip it through
    // `IsNull`.
    return InsertPoint(Count(), 0, label, 0, true);
}

void TChartSeries::Clear() {
    FXValues->FValues.clear();
    FYValues->FValues.clear();
    FLabels.clear();
    FColors.clear();
    FNulls.clear();
}

void TChartSeries::Delete(int index) {
    // The bounds are checked before any array is touched, so a bad index changes nothing.
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    const auto at = [index](auto& list) { return list.begin() + index; };
    FXValues->FValues.erase(at(FXValues->FValues));
    FYValues->FValues.erase(at(FYValues->FValues));
    FLabels.erase(at(FLabels));
    FColors.erase(at(FColors));
    FNulls.erase(at(FNulls));
}

TAlphaColor TChartSeries::ValueColor(int index) const {
    // A colour of 0 means the point has no colour of its own. `ColorEachPoint` then picks the
    // palette entry by point index; otherwise the series colour is used.
    if (const TAlphaColor own = PointColor(index)) return own;
    if (ColorEachPoint) return ChartPaletteColor(index);
    return ShownColor();
}

TAlphaColor TChartSeries::ShownColor() const {
    // Without its own colour, a series takes the palette entry for its position in the chart's
    // list, or entry 0 when it has no chart.
    if (SeriesColor) return SeriesColor;
    return ChartPaletteColor(FParentChart ? int(FParentChart->SeriesList().indexOf(this)) : 0);
}

bool TChartSeries::IsValid(int index) const {
    return !IsNull(index) && std::isfinite((*FXValues)[index]) && std::isfinite((*FYValues)[index]);
}

bool TChartSeries::HasLabels() const {
    return std::any_of(FLabels.begin(), FLabels.end(), [](const QString& label) { return !label.isEmpty(); });
}

double TChartSeries::Total() const {
    double total = 0;
    for (int i = 0; i < Count(); ++i)
        if (!IsNull(i) && std::isfinite((*FYValues)[i])) total += std::fabs((*FYValues)[i]);
    return total;
}

// --- Texts --------------------------------------------------------------------------------------

QString TChartSeries::FormatValue(double value) const {
    // An empty `ValueFormat` falls back to the built-in number format.
    return FormatFloat(ValueFormat.isEmpty() ? QStringLiteral("#,##0.###") : ValueFormat, value);
}

QString TChartSeries::XValueText(int index) const {
    const double x = (*FXValues)[index];
    // With the list's `DateTime` flag set, the value is shown as a date and time instead of a
    // number.
    return FXValues->DateTime ? DateTimeToStr(x) : FormatValue(x);
}

QString TChartSeries::YValueText(int index) const {
    const double y = (*FYValues)[index];
    return FYValues->DateTime ? DateTimeToStr(y) : FormatValue(y);
}

QString TChartSeries::PercentText(int index) const {
    const double total = Total();
    // The share uses the absolute value. With y = -2 and a total of 5 it is 40. A total of 0 gives
    // 0 rather than a division by zero. `Total()` walks every point on each call.
    const double share = total > 0 ? std::fabs((*FYValues)[index]) / total * 100 : 0;
    return FormatFloat(PercentFormat.isEmpty() ? QStringLiteral("##0.## %") : PercentFormat, share);
}

QString TChartSeries::LabelOrValue(int index) const {
    return Label(index).isEmpty() ? YValueText(index) : Label(index);
}

QString TChartSeries::MarkText(int index) const {
    const QString& label = Label(index);
    // This is the point's percentage, then " of ", then the formatted total of the whole series.
    const auto ofTotal = [this, index] {
        return PercentText(index) + QStringLiteral(" of ") + FormatValue(Total());
    };
    switch (FMarks->Style) {
    case smsValue:
        return YValueText(index);
    case smsPercent:
        return PercentText(index);
    case smsLabel:
        return LabelOrValue(index);
    case smsLabelPercent:
        return Joined({label, PercentText(index)});
    case smsLabelValue:
        return Joined({label, YValueText(index)});
    case smsLegend:
        // Without a chart, the mark falls back to the left-value legend text.
        return LegendText(index, FParentChart ? FParentChart->Legend()->TextStyle : ltsLeftValue);
    case smsPercentTotal:
        return ofTotal();
    case smsLabelPercentTotal:
        return Joined({label, ofTotal()});
    case smsXValue:
        return XValueText(index);
    }
    // A style outside the listed cases gives an empty text.
    return QString();
}

QString TChartSeries::LegendText(int index, TLegendTextStyle style) const {
    const QString& label = Label(index);
    switch (style) {
    case ltsPlain:
        // A plain style shows the label, or the Y value when the label is empty.
        return LabelOrValue(index);
    case ltsLeftValue:
        return Joined({YValueText(index), label});
    case ltsRightValue:
        return Joined({label, YValueText(index)});
    case ltsLeftPercent:
        return Joined({PercentText(index), label});
    case ltsRightPercent:
        return Joined({label, PercentText(index)});
    case ltsXValue:
        return XValueText(index);
    }
    return QString();
}

QString TChartSeries::TitleOrName() const {
    if (!Title.isEmpty()) return Title;
    if (!Name().isEmpty()) return Name();
    // A series with neither a title nor a name gets "Series" plus its 1-based position in the
    // chart, or "Series1" with no chart.
    return QStringLiteral("Series%1").arg(FParentChart ? FParentChart->SeriesList().indexOf(this) + 1 : 1);
}

void TChartSeries::SetParentChart(TCustomChart* chart) {
    // Setting the same chart again does nothing. Otherwise the series leaves its old chart before
    // it joins the new one.
    if (chart == FParentChart) return;
    if (FParentChart) FParentChart->DetachSeries(this);
    FParentChart = chart;
    if (!chart) return;
    // The palette index is the count before the append, so the first series gets entry 0. An
    // existing non-zero colour is kept when the series moves to another chart.
    if (!SeriesColor) SeriesColor = ChartPaletteColor(chart->SeriesCount());
    chart->FSeries.append(this);
}

// --- Drawing protocol ---------------------------------------------------------------------------

void TChartSeries::CalcExtent(const TChartPainter&, TChartExtent& x, TChartExtent& y) const {
    for (int i = 0; i < Count(); ++i) {
        // X is taken from every point, nulls included, while Y is taken only from non-null points.
        x.Include((*FXValues)[i]);
        if (!IsNull(i)) y.Include((*FYValues)[i]);
    }
}

void TChartSeries::DrawMarks(TChartPainter& painter) const {
    for (int i = 0; i < Count(); ++i) {
        TPointF anchor;
        TPointF direction;
        // Marks are drawn only for points that are not null, have finite X and Y, and for which
        // `MarkAnchor` agrees.
        if (IsValid(i) && MarkAnchor(painter, i, anchor, direction))
            painter.Mark(*FMarks, anchor, direction, MarkText(i));
    }
}

bool TChartSeries::MarkAnchor(const TChartPainter& painter, int index, TPointF& anchor,
                              TPointF& direction) const {
    anchor = painter.Project(painter.PointPos(*this, (*FXValues)[index], (*FYValues)[index]),
                             painter.ZFront(*this));
    // The anchor is the point projected at the series' front depth. The direction (0, -1) points
    // toward smaller y.
    direction = {0, -1};
    return true;
}
