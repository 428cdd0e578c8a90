/*
 * Builds the default parts of the title, the legend and the walls, and declares which of their
 * fields and sub-objects are published. Each constructor creates the brush, font and pen (or
 * gradient) the part owns, and the matching getter in the header hands out that object. The
 * `Default` values in each `DeclareClass` repeat the field initialisers in the header, so a change
 * to one must be made in both. `TChartLegend` takes all its published properties from
 * `TCustomChartLegend` and declares only its class name.
 */
#include "objects/chart/ChartPanelParts.h"

#include <QRegularExpression>

// A title starts with a white brush, a black font of the given size and style, and a gray frame.
TChartTitle::TChartTitle(int fontSize, TFontStyles fontStyle)
    : FBrush(MakeChartPart<TChartBrush>(claWhite)),
      FFont(MakeChartPart<TChartFont>(fontSize, claBlack, fontStyle)),
      FFrame(MakeChartPart<TChartPen>(claGray)) {}

// Brush, Font and Frame are declared through their getters with no setter, so only the object they
// point to is published.
void TChartTitle::DeclareClass(TDeclare& c) {
    c.Name("TChartTitle");
    ChartField(c, "Alignment", &TChartTitle::Alignment).Default(taCenter);
    c.Property("Brush", &TChartTitle::Brush);
    c.Property("Font", &TChartTitle::Font);
    c.Property("Frame", &TChartTitle::Frame);
    ChartField(c, "Text", &TChartTitle::Text);
    ChartField(c, "Transparent", &TChartTitle::Transparent).Default(true);
    ChartField(c, "Visible", &TChartTitle::Visible).Default(true);
}

QStringList TChartTitle::Lines() const {
    // The regular expression is built once for every call. `\r\n` comes first in the alternation
    // so that a Windows line break counts as one break rather than two, which would leave an empty
    // line between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Text.split(lineBreak);
    // Only one trailing empty entry is dropped. "A\nB\n" gives A and B, while "A\n\n" gives A and
    // an empty line. An empty `Text` splits to a single empty string, so it gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The legend font is made with `TChartFont`'s own defaults; only the brush (white) and the frame
// (gray) get colours here.
TCustomChartLegend::TCustomChartLegend()
    : FBrush(MakeChartPart<TChartBrush>(claWhite)), FFont(MakeChartPart<TChartFont>()),
      FFrame(MakeChartPart<TChartPen>(claGray)) {}

void TCustomChartLegend::DeclareClass(TDeclare& c) {
    c.Name("TCustomChartLegend");
    ChartField(c, "Alignment", &TCustomChartLegend::Alignment).Default(laRight);
    c.Property("Brush", &TCustomChartLegend::Brush);
    ChartField(c, "ColorWidth", &TCustomChartLegend::ColorWidth).Default(12);
    c.Property("Font", &TCustomChartLegend::Font);
    c.Property("Frame", &TCustomChartLegend::Frame);
    ChartField(c, "Inverted", &TCustomChartLegend::Inverted).Default(false);
    ChartField(c, "LegendStyle", &TCustomChartLegend::LegendStyle).Default(lsAuto);
    ChartField(c, "ResizeChart", &TCustomChartLegend::ResizeChart).Default(true);
    ChartField(c, "TextStyle", &TCustomChartLegend::TextStyle).Default(ltsLeftValue);
    ChartField(c, "Transparent", &TCustomChartLegend::Transparent).Default(false);
    ChartField(c, "Visible", &TCustomChartLegend::Visible).Default(true);
}

// No properties are added here.
void TChartLegend::DeclareClass(TDeclare& c) {
    c.Name("TChartLegend");
}

// The wall colour comes from the caller, and the pen is gray.
TChartWall::TChartWall(TAlphaColor color)
    : Color(color), FGradient(MakeChartPart<TTeeGradient>()), FPen(MakeChartPart<TChartPen>(claGray)) {}

void TChartWall::DeclareClass(TDeclare& c) {
    c.Name("TChartWall");
    // `Color` is given the alpha-colour type info and has no default declared.
    ChartField(c, "Color", &TChartWall::Color).Type(AlphaColorTypeInfo());
    c.Property("Gradient", &TChartWall::Gradient);
    c.Property("Pen", &TChartWall::Pen);
    ChartField(c, "Size", &TChartWall::Size).Default(0);
    ChartField(c, "Transparent", &TChartWall::Transparent).Default(false);
    ChartField(c, "Visible", &TChartWall::Visible).Default(true);
}

void TView3DOptions::DeclareClass(TDeclare& c) {
    c.Name("TView3DOptions");
    ChartField(c, "Elevation", &TView3DOptions::Elevation).Default(345);
    ChartField(c, "HorizOffset", &TView3DOptions::HorizOffset).Default(0);
    ChartField(c, "OrthoAngle", &TView3DOptions::OrthoAngle).Default(45);
    ChartField(c, "Orthogonal", &TView3DOptions::Orthogonal).Default(true);
    ChartField(c, "Rotation", &TView3DOptions::Rotation).Default(345);
    ChartField(c, "VertOffset", &TView3DOptions::VertOffset).Default(0);
}
