/*
 * Builds the axis and its title with their pens and fonts, declares the fields each one stores,
 * and fixes an axis range. The direction is set once, at construction, and it also picks the
 * title's starting angle: 0 for horizontal and 90 for vertical.
 */
#include "objects/chart/ChartAxis.h"

TChartAxisTitle::TChartAxisTitle(int angle) : Angle(angle), FFont(MakeChartPart<TChartFont>(8, claBlack)) {}

void TChartAxisTitle::DeclareClass(TDeclare& c) {
    c.Name("TChartAxisTitle");
    // Angle has no Default, because its starting value depends on the axis.
    ChartField(c, "Angle", &TChartAxisTitle::Angle);
    ChartField(c, "Caption", &TChartAxisTitle::Caption);
    c.Property("Font", &TChartAxisTitle::Font);
    ChartField(c, "Visible", &TChartAxisTitle::Visible).Default(true);
}

TChartAxis::TChartAxis(TChartAxisDirection direction)
    : FHorizontal(direction == TChartAxisDirection::Horizontal), FAxis(MakeChartPart<TChartPen>(claDimgray)),
      FGrid(MakeChartPart<TChartPen>(0xFFD8D8D8, 1, psDot)), FLabelsFont(MakeChartPart<TChartFont>()),
      FTicks(MakeChartPart<TChartPen>(claDimgray)),
      FTitle(MakeChartPart<TChartAxisTitle>(FHorizontal ? 0 : 90)) {}

void TChartAxis::DeclareClass(TDeclare& c) {
    c.Name("TChartAxis");
    ChartField(c, "Automatic", &TChartAxis::Automatic).Default(true);
    ChartField(c, "AutomaticMaximum", &TChartAxis::AutomaticMaximum).Default(true);
    ChartField(c, "AutomaticMinimum", &TChartAxis::AutomaticMinimum).Default(true);
    c.Property("Axis", &TChartAxis::Axis);
    ChartField(c, "AxisValuesFormat", &TChartAxis::AxisValuesFormat);
    ChartField(c, "DateTimeFormat", &TChartAxis::DateTimeFormat);
    c.Property("Grid", &TChartAxis::Grid);
    ChartField(c, "Increment", &TChartAxis::Increment);
    ChartField(c, "Inverted", &TChartAxis::Inverted).Default(false);
    ChartField(c, "LabelStyle", &TChartAxis::LabelStyle).Default(talAuto);
    ChartField(c, "Labels", &TChartAxis::Labels).Default(true);
    ChartField(c, "LabelsAngle", &TChartAxis::LabelsAngle).Default(0);
    c.Property("LabelsFont", &TChartAxis::LabelsFont);
    // Maximum, Minimum and Increment carry no Default, unlike the flags.
    ChartField(c, "Maximum", &TChartAxis::Maximum);
    ChartField(c, "Minimum", &TChartAxis::Minimum);
    ChartField(c, "TickLength", &TChartAxis::TickLength).Default(4);
    c.Property("Ticks", &TChartAxis::Ticks);
    c.Property("Title", &TChartAxis::Title);
    ChartField(c, "Visible", &TChartAxis::Visible).Default(true);
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
    // The values are stored as given. A minimum above the maximum is not checked here; the scale
    // swaps the ends when it calculates, and spreads equal ends apart.
    Minimum = minimum;
    Maximum = maximum;
    Automatic = false;
    AutomaticMinimum = false;
    AutomaticMaximum = false;
}
