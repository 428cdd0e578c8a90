/*
 * Registers the published fields of the value lists, marks and pointers with the stream, builds
 * the pens, brush and font that marks own, and gives value lists a range-checked read. Each
 * default declared here matches the member initialiser in the header (ArrowLength 8, Style
 * smsLabel, Transparent false, HorizSize and VertSize 4, psRectangle), so a part left as
 * constructed matches every declared default.
 */
#include "objects/chart/ChartSeriesParts.h"

#include "platform/Exceptions.h"

void TChartValueList::DeclareClass(TDeclare& c) {
    c.Name("TChartValueList");
    ChartField(c, "DateTime", &TChartValueList::DateTime).Default(false);
    ChartField(c, "Name", &TChartValueList::Name);
    ChartField(c, "Order", &TChartValueList::Order);
}

// The check turns a bad index into EListError naming it: Value(3) on a list of three values throws
// "List index out of bounds (3)". operator[] reads the same storage without this check.
double TChartValueList::Value(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FValues[size_t(index)];
}

// Arrow and frame are gray pens and the brush is light yellow, so an untouched mark is a framed
// yellow box joined to its point by a gray line.
TSeriesMarks::TSeriesMarks()
    : FArrow(MakeChartPart<TChartPen>(claGray)), FBrush(MakeChartPart<TChartBrush>(claLightyellow)),
      FFont(MakeChartPart<TChartFont>()), FFrame(MakeChartPart<TChartPen>(claGray)) {}

void TSeriesMarks::DeclareClass(TDeclare& c) {
    c.Name("TSeriesMarks");
    c.Property("Arrow", &TSeriesMarks::Arrow);
    ChartField(c, "ArrowLength", &TSeriesMarks::ArrowLength).Default(8);
    c.Property("Brush", &TSeriesMarks::Brush);
    c.Property("Font", &TSeriesMarks::Font);
    c.Property("Frame", &TSeriesMarks::Frame);
    ChartField(c, "Style", &TSeriesMarks::Style).Default(smsLabel);
    ChartField(c, "Transparent", &TSeriesMarks::Transparent).Default(false);
    ChartField(c, "Visible", &TSeriesMarks::Visible);
}

void TSeriesPointer::DeclareClass(TDeclare& c) {
    c.Name("TSeriesPointer");
    ChartField(c, "HorizSize", &TSeriesPointer::HorizSize).Default(4);
    c.Property("Pen", &TSeriesPointer::Pen);
    ChartField(c, "Style", &TSeriesPointer::Style).Default(psRectangle);
    ChartField(c, "VertSize", &TSeriesPointer::VertSize).Default(4);
    ChartField(c, "Visible", &TSeriesPointer::Visible);
}
