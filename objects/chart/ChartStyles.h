#pragma once
// The drawing settings every part of a chart is made of: pens for lines and frames, brushes
// for areas, fonts for texts, and the two-colour gradient of panels and walls.
//
// They are plain settings objects: public fields named as their published properties, so
// code, scripts, the inspector and the chart stream all see the same values:
//
//     chart->Title()->Font()->Size = 12;
//     chart->LeftAxis()->Grid()->Style = psDash;
//
// A colour of 0 in a pen or brush of a series means "the series' (or the point's) colour".
#include "objects/chart/ChartPersistent.h"
#include "objects/chart/ChartTypes.h"
#include "platform/Canvas.h"
#include "platform/Font.h"

class TChartPen : public TPublished<TChartPen, TChartPersistent> {
public:
    explicit TChartPen(TAlphaColor color = claBlack, int width = 1, TPenStyle style = psSolid,
                       bool visible = true)
        : Color(color), Width(width), Style(style), Visible(visible) {}
    static void DeclareClass(TDeclare& c);

    // Whether a line drawn with the pen shows.
    bool IsDrawn() const { return Visible && Style != psClear && Mode != pmNop; }
    // The width in pixels; widths below 1 draw one pixel wide, as the platform's pens do.
    int PixelWidth() const { return Width < 1 ? 1 : Width; }

    TAlphaColor Color;
    int Width;
    TPenStyle Style;
    bool Visible;
    TPenEndStyle EndStyle = esRound;
    // pmNop draws nothing and pmBlack and pmWhite draw in that colour; the other modes draw
    // as pmCopy, over what lies beneath.
    TPenMode Mode = pmCopy;
};

class TChartBrush : public TPublished<TChartBrush, TChartPersistent> {
public:
    explicit TChartBrush(TAlphaColor color = claWhite, TBrushKind kind = bkSolid)
        : Kind(kind), Color(color) {}
    static void DeclareClass(TDeclare& c);

    // bkNone paints nothing; every other kind paints the colour.
    bool IsDrawn() const { return Kind != bkNone; }

    TBrushKind Kind;
    TAlphaColor Color;
};

class TChartFont : public TPublished<TChartFont, TChartPersistent> {
public:
    explicit TChartFont(int size = 8, TAlphaColor color = claBlack, TFontStyles style = {})
        : Size(size), Color(color), Style(style) {}
    static void DeclareClass(TDeclare& c);

    // The platform font of the canvas: the family, and the size in points as 96-dpi pixels.
    void ApplyTo(TFont& font) const;

    QString Name = QStringLiteral("Arial");
    int Size; // points
    TAlphaColor Color;
    TFontStyles Style;
};

class TTeeGradient : public TPublished<TTeeGradient, TChartPersistent> {
public:
    explicit TTeeGradient(TAlphaColor startColor = claWhite, TAlphaColor endColor = claSilver)
        : StartColor(startColor), EndColor(endColor) {}
    static void DeclareClass(TDeclare& c);

    // Turns the canvas fill into this gradient, spanning what it fills.
    void ApplyTo(TBrush& fill) const;

    bool Visible = false;
    TAlphaColor StartColor;
    TAlphaColor EndColor;
    TGradientDirection Direction = gdTopBottom;
};
