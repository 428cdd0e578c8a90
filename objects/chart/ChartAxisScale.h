#pragma once
// What one axis shows: its range, the step between its labels, the label values and texts,
// and where a value lands in pixels. Worked out from the extent of the series on the axis,
// the axis's settings and the room it has, with a measure of the labels' size so that they
// never overlap:
//
//     TChartAxisScale scale;
//     scale.Calculate(options, extent, 400, [&](const QString& text) { return width(text); });
//     for (double v : scale.Ticks()) draw(scale.Pos(v), scale.LabelText(v));
//
// Steps are 1, 2 or 5 times a power of ten (at least `Increment` when one is set); dates step
// by seconds, minutes, hours, days, weeks, months or years.
#include "objects/chart/ChartGeometry.h"

#include <QString>
#include <functional>
#include <vector>

class TChartAxis;

// The least room between two labels of an axis that read along it, in pixels.
inline constexpr float ChartLabelGap = 8;

struct TChartScaleOptions {
    bool AutoMinimum = true;
    bool AutoMaximum = true;
    double Minimum = 0;
    double Maximum = 0;
    double Increment = 0;
    bool DateTime = false;
    // Automatic ends move out to the next label value; otherwise they are the extent's own.
    bool RoundEnds = false;
    bool Inverted = false;
    QString ValueFormat;    // empty: "#,##0.###", more decimals for steps below 0.001
    QString DateTimeFormat; // empty: chosen by the step
};
// The options the axis's settings give.
TChartScaleOptions ScaleOptionsOf(const TChartAxis& axis, bool dateTime, bool roundEnds);

class TChartAxisScale {
public:
    // The size of a label along the axis, in pixels.
    using TLabelExtent = std::function<float(const QString& label)>;

    // `length`: the axis's room in pixels. Without data an automatic end has nothing to
    // follow: the scale then has no range unless both ends are fixed.
    void Calculate(const TChartScaleOptions& options, const TChartExtent& data, float length,
                   const TLabelExtent& extent);

    bool HasRange() const { return FHasRange; }
    double Minimum() const { return FMinimum; }
    double Maximum() const { return FMaximum; }
    // The step between labels; for calendar steps the average length in days.
    double Increment() const { return FIncrement; }
    // The label values between Minimum and Maximum, ascending.
    const std::vector<double>& Ticks() const { return FTicks; }
    QString LabelText(double value) const;

    // Places the axis: Minimum at `start` and Maximum at `end` (the other way when inverted).
    void SetPixels(float start, float end);
    float Pos(double value) const;

private:
    struct Step {
        double Days = 0; // or the number value of a number step
        int Months = 0;  // calendar steps
        double Length() const;
    };
    std::vector<double> TicksFor(const Step& step, double minimum, double maximum) const;
    bool Fits(const std::vector<double>& ticks, const Step& step, float length, const TLabelExtent& extent);
    void SetStep(const Step& step);

    TChartScaleOptions FOptions;
    bool FHasRange = false;
    double FMinimum = 0;
    double FMaximum = 0;
    double FIncrement = 0;
    QString FDateFormat;
    QString FValueFormat;
    std::vector<double> FTicks;
    float FStart = 0;
    float FEnd = 0;
};
