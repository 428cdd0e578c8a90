/*
 * Works out what an axis shows. From the data's extent and the axis options it picks the range,
 * the step between labels, the label format and the tick values, then maps values to pixels.
 * Calculate starts from a step guessed from the widths of the end labels, rounds the ends onto the
 * step when asked, and tries larger steps until every label fits or 64 trials are used. Date-time
 * axes climb a fixed ladder from a second to six months and then whole years. Other axes use 1, 2
 * or 5 times powers of ten of Increment, or of 1. Pos reads pixel ends that only SetPixels sets.
 */
#include "objects/chart/ChartAxisScale.h"

#include "objects/chart/ChartAxis.h"
#include "platform/DateTime.h"
#include "platform/Formatting.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Date-time values count days, so a second is 1/86400.
constexpr double Second = 1.0 / 86400;
constexpr double Minute = 60 * Second;
constexpr double Hour = 60 * Minute;
// More labels than this are never drawn, whatever the room.
constexpr size_t MaxTicks = 2000;
// Slack of the rounding of values onto steps.
constexpr double Slack = 1e-9;

// "#,##0.###", with more decimals when the step needs them to keep labels apart.
QString DefaultValueFormat(double step) {
    int decimals = 3;
    if (step > 0 && std::isfinite(step))
        decimals = std::clamp(int(std::ceil(-std::log10(step) - Slack)), 3, 15);
    return QStringLiteral("#,##0.") + QString(decimals, u'#');
}

// 1, 2 or 5 times a power of ten times `unit`, the least that is at least `value`.
double NiceAtLeast(double value, double unit) {
    // Value 37 with unit 1 has power 10; 10 and 20 fall short, so 50 is returned. With unit 0.25,
    // 37 is 148 units with power 100, so the result is 200 × 0.25 = 50.
    const double ratio = value / unit;
    // A zero, negative, NaN or infinite ratio falls back to one unit.
    if (!(ratio > 0) || !std::isfinite(ratio)) return unit;
    const double power = std::pow(10.0, std::floor(std::log10(ratio)));
    for (double mantissa : {1.0, 2.0, 5.0, 10.0})
        if (mantissa * power >= ratio * (1 - Slack)) return mantissa * power * unit;
    return 10 * power * unit;
}

// The nice step after `step`: 1 -> 2 -> 5 -> 10 times a power of ten times `unit`.
double NiceAfter(double step, double unit) {
    // With unit 1, step 20 gives 50, step 50 gives 100, and step 100 gives 200.
    const double ratio = step / unit;
    // The slack keeps an exact power such as 1000, whose log10 may come out just under 3, in its
    // own decade.
    const double power = std::pow(10.0, std::floor(std::log10(ratio) + Slack));
    const double mantissa = std::round(ratio / power);
    return (mantissa < 2 ? 2 : mantissa < 5 ? 5 : 10) * power * unit;
}

} // namespace

double TChartAxisScale::Step::Length() const {
    // A month counts as a twelfth of 365.25 days, so three months are 91.3125 days. This length
    // only compares steps and spaces labels; month ticks still fall on first days.
    return Months > 0 ? Months * 365.25 / 12 : Days;
}

TChartScaleOptions ScaleOptionsOf(const TChartAxis& axis, bool dateTime, bool roundEnds) {
    TChartScaleOptions options;
    // Automatic overrides both end flags: an end is automatic when Automatic or its own flag is
    // set.
    options.AutoMinimum = axis.Automatic || axis.AutomaticMinimum;
    options.AutoMaximum = axis.Automatic || axis.AutomaticMaximum;
    options.Minimum = axis.Minimum;
    options.Maximum = axis.Maximum;
    options.Increment = axis.Increment;
    options.DateTime = dateTime;
    options.RoundEnds = roundEnds;
    options.Inverted = axis.Inverted;
    options.ValueFormat = axis.AxisValuesFormat;
    options.DateTimeFormat = axis.DateTimeFormat;
    return options;
}

void TChartAxisScale::Calculate(const TChartScaleOptions& options, const TChartExtent& data, float length,
                                const TLabelExtent& extent) {
    FOptions = options;
    FTicks.clear();
    FHasRange = false;
    FMinimum = FMaximum = FIncrement = 0;
    const bool autoMin = options.AutoMinimum;
    const bool autoMax = options.AutoMaximum;
    // With no data and both ends automatic there is nothing to show: no range and no ticks.
    if (data.IsEmpty() && autoMin && autoMax) return;
    // An automatic end without data borrows the other end's fixed value. With only Maximum fixed
    // at 10 and no data, both ends are 10.
    double low = autoMin && !data.IsEmpty() ? data.Min : autoMin ? options.Maximum : options.Minimum;
    double high = autoMax && !data.IsEmpty() ? data.Max : autoMax ? options.Minimum : options.Maximum;
    if (!std::isfinite(low) || !std::isfinite(high)) return;
    if (low > high) std::swap(low, high);
    if (low == high) {
        // Equal ends are spread apart: 10 becomes 9 .. 11, 0 becomes -1 .. 1, and a date-time axis
        // gets a day on each side.
        const double spread = options.DateTime ? 1 : low != 0 ? std::fabs(low) * 0.1 : 1;
        low -= spread;
        high += spread;
    }
    FHasRange = true;
    FMinimum = low;
    FMaximum = high;
    // At least one pixel, so the divisions below never see zero.
    length = std::max(length, 1.0f);

    // A first guess from the labels of the ends spares most of the trials below.
    Step step;
    // The formats are set before the guess, because LabelText needs them for the end labels.
    FDateFormat = options.DateTimeFormat.isEmpty() ? QStringLiteral("ddddd") : options.DateTimeFormat;
    FValueFormat = options.ValueFormat.isEmpty() ? DefaultValueFormat(0) : options.ValueFormat;
    const float guess = extent ? std::max(extent(LabelText(low)), extent(LabelText(high))) : 0;
    // This is the data distance that the wider end label plus the gap covers. On 0 .. 100 over 500
    // pixels, a 40-pixel label with gap g needs (40 + g) × 0.2. Without an extent function only
    // the gap counts.
    const double wanted = (high - low) * (guess + ChartLabelGap) / length;
    // Step{d} is a step of d days and Step{0, m} one of m months.
    static const std::array<Step, 21> dateSteps = {
        {{Second},      {5 * Second},  {10 * Second}, {15 * Second}, {30 * Second}, {Minute},   {5 * Minute},
         {10 * Minute}, {15 * Minute}, {30 * Minute}, {Hour},        {2 * Hour},    {3 * Hour}, {6 * Hour},
         {12 * Hour},   {1},           {2},           {7},           {0, 1},        {0, 3},     {0, 6}}};
    size_t dateIndex = 0;
    // A positive Increment becomes the unit and the least step, so Increment 25 allows 25, 50,
    // 125, 250 and so on.
    const double unit = options.Increment > 0 ? options.Increment : 1;
    if (options.DateTime && options.Increment <= 0) {
        while (dateIndex + 1 < dateSteps.size() && dateSteps[dateIndex].Length() < wanted)
            ++dateIndex;
        step = dateSteps[dateIndex];
        // Past the ladder's six months, whole years are chosen by NiceAtLeast, capped at 100000
        // years.
        if (step.Length() < wanted) step = {0, 12 * int(std::min(NiceAtLeast(wanted / 365.25, 1), 1e5))};
    } else {
        step.Days = NiceAtLeast(std::max(wanted, options.Increment), unit);
    }

    // Each trial redoes the ends, format and ticks, since all of them depend on the step. After 64
    // trials the last step stays even if its labels overlap.
    for (int trial = 0; trial < 64; ++trial) {
        double minimum = low;
        double maximum = high;
        // Rounding applies only to day steps and automatic ends: 3 .. 97 with step 20 becomes 0 ..
        // 100.
        if (options.RoundEnds && step.Months == 0) {
            if (autoMin) minimum = std::floor(low / step.Days + Slack) * step.Days;
            if (autoMax) maximum = std::ceil(high / step.Days - Slack) * step.Days;
        }
        FMinimum = minimum;
        FMaximum = maximum;
        SetStep(step);
        FTicks = TicksFor(step, minimum, maximum);
        if (Fits(FTicks, step, length, extent)) return;
        // Once the ladder runs out, the next step is one year.
        if (step.Months >= 12)
            step.Months = 12 * int(std::min(NiceAfter(step.Months / 12.0, 1), 1e5));
        else if (options.DateTime && options.Increment <= 0)
            step = dateIndex + 1 < dateSteps.size() ? dateSteps[++dateIndex] : Step{0, 12};
        else
            step.Days = NiceAfter(step.Days, unit);
    }
}

void TChartAxisScale::SetStep(const Step& step) {
    FIncrement = step.Length();
    // The value format follows the new step, and a format the user gave is kept. Date formats go
    // from years down to seconds as the step shrinks.
    FValueFormat = FOptions.ValueFormat.isEmpty() ? DefaultValueFormat(FIncrement) : FOptions.ValueFormat;
    if (!FOptions.DateTime || !FOptions.DateTimeFormat.isEmpty()) return;
    if (step.Months >= 12)
        FDateFormat = QStringLiteral("yyyy");
    else if (step.Months > 0)
        FDateFormat = QStringLiteral("mmm yyyy");
    else if (step.Days >= 1)
        FDateFormat = QStringLiteral("ddddd");
    else if (step.Days >= Minute)
        FDateFormat = QStringLiteral("hh:nn");
    else
        FDateFormat = QStringLiteral("hh:nn:ss");
}

std::vector<double> TChartAxisScale::TicksFor(const Step& step, double minimum, double maximum) const {
    std::vector<double> ticks;
    if (step.Months > 0) {
        TDateTimeParts parts;
        if (!TryDecodeDateTime(minimum, parts)) return ticks;
        // Months are numbered from year 0 and rounded up to a multiple of the step. With 3-month
        // steps, ticks fall on January, April, July and October, and a minimum in May gives July.
        int month = (parts.Year * 12 + parts.Month - 1 + step.Months - 1) / step.Months * step.Months;
        for (; ticks.size() < MaxTicks; month += step.Months) {
            TDateTime value;
            // A date that cannot be encoded ends the ticks.
            if (!TryEncodeDate(month / 12, month % 12 + 1, 1, value) || value > maximum) break;
            // A first day before the minimum, as when the minimum is mid-month, is skipped.
            if (value >= minimum) ticks.push_back(value);
        }
        return ticks;
    }
    // Ticks start at the first multiple of the step at or above the minimum. On 0 .. 100 with step
    // 20 this gives six ticks.
    const double first = std::ceil(minimum / step.Days - Slack) * step.Days;
    for (size_t i = 0; i < MaxTicks; ++i) {
        double value = first + double(i) * step.Days;
        if (value > maximum + step.Days * Slack) break;
        // Sums that land a hair off zero are snapped to exact 0.
        if (std::fabs(value) < step.Days * Slack) value = 0;
        ticks.push_back(value);
    }
    return ticks;
}

bool TChartAxisScale::Fits(const std::vector<double>& ticks, const Step& step, float length,
                           const TLabelExtent& extent) {
    // Reaching MaxTicks counts as not fitting, so a larger step is tried.
    if (ticks.size() >= MaxTicks) return false;
    // Fewer than two ticks leave nothing to collide.
    if (ticks.size() < 2) return true;
    // A step of 20 on 0 .. 100 over 500 pixels gives 100 pixels per step, which must hold the
    // widest label plus the gap.
    const double pixelsPerStep = step.Length() * length / (FMaximum - FMinimum);
    float widest = 0;
    if (extent)
        for (double value : ticks)
            widest = std::max(widest, extent(LabelText(value)));
    return pixelsPerStep >= widest + ChartLabelGap;
}

QString TChartAxisScale::LabelText(double value) const {
    // Uses the current formats, so during Calculate each label follows the step under trial.
    if (FOptions.DateTime) return FormatDateTime(FDateFormat, value);
    return FormatFloat(FValueFormat, value);
}

void TChartAxisScale::SetPixels(float start, float end) {
    // The start may exceed the end; Pos interpolates either way.
    FStart = start;
    FEnd = end;
}

float TChartAxisScale::Pos(double value) const {
    // An empty range maps every value to the start.
    if (FMaximum <= FMinimum) return FStart;
    // On 0 .. 100 over pixels 50 .. 450, the value 25 lands at 150, or at 350 when inverted.
    double share = (value - FMinimum) / (FMaximum - FMinimum);
    if (FOptions.Inverted) share = 1 - share;
    // Far outside the plot only the direction matters; the canvas cannot stroke beyond floats.
    constexpr double Far = 1e7;
    return float(std::clamp(FStart + share * (FEnd - FStart), -Far, Far));
}
