#pragma once
// The settings of one chart axis: its range (automatic or fixed), the step between labels,
// the look of the line, ticks, grid and labels, and its title. The chart has four: left and
// right (vertical), top and bottom (horizontal); a series is placed by one of each.
//
//     TChartAxis* axis = chart->LeftAxis();
//     axis->SetMinMax(0, 100);              // fixed range; Automatic turns off
//     axis->Increment = 25;                 // at least 25 between labels
//     axis->AxisValuesFormat = "0.0 %";     // the platform's float picture
//
// What the axis shows is worked out when the chart is drawn (see ChartAxisScale.h).
#include "objects/chart/ChartStyles.h"

class TChartAxisTitle : public TPublished<TChartAxisTitle, TChartPersistent> {
public:
    explicit TChartAxisTitle(int angle = 0);
    static void DeclareClass(TDeclare& c);

    TChartFont* Font() const { return FFont.get(); }
    bool IsShown() const { return Visible && !Caption.isEmpty(); }

    // Degrees counter-clockwise; vertical axes read their title turned by 90.
    int Angle;
    QString Caption;
    bool Visible = true;

private:
    TObjectPtr<TChartFont> FFont;
};

// Which way an axis runs (a pointer would convert to a plain flag, so none is taken).
enum class TChartAxisDirection : uint8_t { Vertical, Horizontal };

class TChartAxis : public TPublished<TChartAxis, TChartPersistent> {
public:
    explicit TChartAxis(TChartAxisDirection direction = TChartAxisDirection::Vertical);
    static void DeclareClass(TDeclare& c);

    bool Horizontal() const { return FHorizontal; }
    // A fixed range: both ends given, Automatic and both automatic ends off.
    void SetMinMax(double minimum, double maximum);

    TChartPen* Axis() const { return FAxis.get(); }
    TChartPen* Grid() const { return FGrid.get(); }
    TChartFont* LabelsFont() const { return FLabelsFont.get(); }
    TChartPen* Ticks() const { return FTicks.get(); }
    TChartAxisTitle* Title() const { return FTitle.get(); }

    // Automatic: both ends follow the series; otherwise each end follows them when its own
    // flag is set, and is `Minimum` or `Maximum` when not.
    bool Automatic = true;
    bool AutomaticMaximum = true;
    bool AutomaticMinimum = true;
    // Float picture of value labels; empty: "#,##0.###" (more decimals for finer steps).
    QString AxisValuesFormat;
    // Date-time picture of date labels; empty: chosen by the step between labels.
    QString DateTimeFormat;
    // The least step between labels; 0: chosen by the room the labels need.
    double Increment = 0;
    // Runs from the maximum at the start (left or bottom) to the minimum.
    bool Inverted = false;
    TAxisLabelStyle LabelStyle = talAuto;
    bool Labels = true;
    // 0 or 90 (also 180 and 270): labels turned counter-clockwise.
    int LabelsAngle = 0;
    double Maximum = 0;
    double Minimum = 0;
    int TickLength = 4;
    bool Visible = true;

private:
    bool FHorizontal;
    TObjectPtr<TChartPen> FAxis;
    TObjectPtr<TChartPen> FGrid;
    TObjectPtr<TChartFont> FLabelsFont;
    TObjectPtr<TChartPen> FTicks;
    TObjectPtr<TChartAxisTitle> FTitle;
};
