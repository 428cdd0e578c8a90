#pragma once
// The parts of the chart panel around its series: the title and the foot, the legend, the
// three walls of the plot area and the 3-D view options.
//
//     chart->Title()->Text = "Sales";           // several lines: separated by line breaks
//     chart->Legend()->Alignment = laBottom;
//     chart->View3DOptions()->Elevation = 315;   // a pie seen from 45 degrees above
#include "objects/chart/ChartStyles.h"

class TChartTitle : public TPublished<TChartTitle, TChartPersistent> {
public:
    explicit TChartTitle(int fontSize = 10, TFontStyles fontStyle = {fsBold});
    static void DeclareClass(TDeclare& c);

    TChartBrush* Brush() const { return FBrush.get(); }
    TChartFont* Font() const { return FFont.get(); }
    TChartPen* Frame() const { return FFrame.get(); }
    // The lines of `Text`; a final line break adds no line.
    QStringList Lines() const;
    // Whether the title takes room: visible and with text.
    bool IsShown() const { return Visible && !Text.isEmpty(); }

    TAlignment Alignment = taCenter;
    QString Text;
    // Without a background the brush and the frame are not drawn.
    bool Transparent = true;
    bool Visible = true;

private:
    TObjectPtr<TChartBrush> FBrush;
    TObjectPtr<TChartFont> FFont;
    TObjectPtr<TChartPen> FFrame;
};

class TCustomChartLegend : public TPublished<TCustomChartLegend, TChartPersistent> {
public:
    TCustomChartLegend();
    static void DeclareClass(TDeclare& c);

    TChartBrush* Brush() const { return FBrush.get(); }
    TChartFont* Font() const { return FFont.get(); }
    TChartPen* Frame() const { return FFrame.get(); }

    TLegendAlignment Alignment = laRight;
    // Width of the colour box before each text, in pixels.
    int ColorWidth = 12;
    // Lists the items from the last to the first.
    bool Inverted = false;
    TLegendStyle LegendStyle = lsAuto;
    // Whether the plot area gives the legend its room; otherwise the legend covers it.
    bool ResizeChart = true;
    TLegendTextStyle TextStyle = ltsLeftValue;
    bool Transparent = false;
    bool Visible = true;

private:
    TObjectPtr<TChartBrush> FBrush;
    TObjectPtr<TChartFont> FFont;
    TObjectPtr<TChartPen> FFrame;
};

class TChartLegend : public TPublished<TChartLegend, TCustomChartLegend> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// One of the planes that close the plot area: the back wall, the left wall and the floor. In
// 3-D the left wall and the floor show their face, and `Size` gives them a thickness.
class TChartWall : public TPublished<TChartWall, TChartPersistent> {
public:
    explicit TChartWall(TAlphaColor color = claWhite);
    static void DeclareClass(TDeclare& c);

    TTeeGradient* Gradient() const { return FGradient.get(); }
    TChartPen* Pen() const { return FPen.get(); }

    TAlphaColor Color;
    int Size = 0;
    bool Transparent = false;
    bool Visible = true;

private:
    TObjectPtr<TTeeGradient> FGradient;
    TObjectPtr<TChartPen> FPen;
};

// How the chart shows in 3-D. An orthogonal view moves the back of the plot area by the
// depth along `OrthoAngle` (degrees up from the horizontal); a pie is tilted by `Elevation`
// (360 looks straight at it, 270 from straight above) and turned by `Rotation` unless the
// view is orthogonal.
class TView3DOptions : public TPublished<TView3DOptions, TChartPersistent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    int Elevation = 345;
    // Pixels the whole plot is moved by.
    int HorizOffset = 0;
    int OrthoAngle = 45;
    bool Orthogonal = true;
    int Rotation = 345;
    int VertOffset = 0;
};
