/*
 * Declares the published fields of the pen, brush, font and gradient settings, and turns the font
 * and the gradient into the canvas's font and fill. Colour fields are declared with
 * AlphaColorTypeInfo as their type. EndStyle, Mode and the gradient's Direction and Visible
 * declare defaults equal to their initialisers.
 */
#include "objects/chart/ChartStyles.h"

#include "platform/Fonts.h"

void TChartPen::DeclareClass(TDeclare& c) {
    c.Name("TChartPen");
    ChartField(c, "Color", &TChartPen::Color).Type(AlphaColorTypeInfo());
    ChartField(c, "EndStyle", &TChartPen::EndStyle).Default(esRound);
    ChartField(c, "Mode", &TChartPen::Mode).Default(pmCopy);
    ChartField(c, "Style", &TChartPen::Style);
    ChartField(c, "Visible", &TChartPen::Visible);
    ChartField(c, "Width", &TChartPen::Width);
}

void TChartBrush::DeclareClass(TDeclare& c) {
    c.Name("TChartBrush");
    ChartField(c, "Color", &TChartBrush::Color).Type(AlphaColorTypeInfo());
    ChartField(c, "Kind", &TChartBrush::Kind);
}

void TChartFont::DeclareClass(TDeclare& c) {
    c.Name("TChartFont");
    ChartField(c, "Color", &TChartFont::Color).Type(AlphaColorTypeInfo());
    ChartField(c, "Name", &TChartFont::Name);
    ChartField(c, "Size", &TChartFont::Size);
    ChartField(c, "Style", &TChartFont::Style);
}

void TChartFont::ApplyTo(TFont& font) const {
    font.SetFamily(Name);
    // A size of zero or below is taken as 1 point, so a stored 0 or -4 still gives a positive
    // point size.
    font.SetSize(float(PointsToPixels(Size > 0 ? Size : 1)));
    font.SetStyle(Style);
}

void TTeeGradient::DeclareClass(TDeclare& c) {
    c.Name("TTeeGradient");
    ChartField(c, "Direction", &TTeeGradient::Direction).Default(gdTopBottom);
    ChartField(c, "EndColor", &TTeeGradient::EndColor).Type(AlphaColorTypeInfo());
    ChartField(c, "StartColor", &TTeeGradient::StartColor).Type(AlphaColorTypeInfo());
    ChartField(c, "Visible", &TTeeGradient::Visible).Default(false);
}

void TTeeGradient::ApplyTo(TBrush& fill) const {
    TGradient* gradient = fill.Gradient();
    gradient->SetStyle(gsLinear);
    // The old stops are cleared first, so each call leaves exactly two stops: StartColor at 0 and
    // EndColor at 1.
    gradient->Points()->Clear();
    gradient->Points()->AddPoint(StartColor, 0);
    gradient->Points()->AddPoint(EndColor, 1);
    // Positions are fractions of the filled area. For example, gdBottomTop runs from (0,1) to
    // (0,0), bottom to top.
    switch (Direction) {
    case gdTopBottom:
        gradient->StartPosition = {0, 0};
        gradient->StopPosition = {0, 1};
        break;
    case gdBottomTop:
        gradient->StartPosition = {0, 1};
        gradient->StopPosition = {0, 0};
        break;
    case gdLeftRight:
        gradient->StartPosition = {0, 0};
        gradient->StopPosition = {1, 0};
        break;
    case gdRightLeft:
        gradient->StartPosition = {1, 0};
        gradient->StopPosition = {0, 0};
        break;
    }
    fill.SetKind(bkGradient);
}
