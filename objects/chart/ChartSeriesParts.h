#pragma once
// The parts of a series: its two value lists (X and Y), the marks that label its points, and
// the pointer shape drawn at each point of line and point series.
//
// A value list holds one number per point; the series adds and deletes points in all its
// lists at once, so code reads lists and changes points through the series:
//
//     series->AddXY(3, 12.5, "March");
//     double y = series->YValues()->Value(0);   // 12.5
//     series->Marks()->Visible = true;
#include "objects/chart/ChartStyles.h"

#include <span>
#include <vector>

class TChartSeries;

class TChartValueList : public TPublished<TChartValueList, TChartPersistent> {
public:
    explicit TChartValueList(const QString& name = QString(), TChartListOrder order = loNone)
        : Name(name), Order(order) {}
    static void DeclareClass(TDeclare& c);

    int Count() const { return int(FValues.size()); }
    // EListError "List index out of bounds (%d)" outside 0 .. Count - 1.
    double Value(int index) const;
    // Unchecked, for the drawing loops.
    double operator[](int index) const { return FValues[size_t(index)]; }
    std::span<const double> Values() const { return FValues; }

    // The values are days since 1899-12-30; axes show them as dates.
    bool DateTime = false;
    QString Name;
    // loAscending or loDescending keep the points of the series sorted by this list when
    // points are added with explicit values.
    TChartListOrder Order;

private:
    friend class TChartSeries;
    std::vector<double> FValues;
};

class TSeriesMarks : public TPublished<TSeriesMarks, TChartPersistent> {
public:
    TSeriesMarks();
    static void DeclareClass(TDeclare& c);

    TChartPen* Arrow() const { return FArrow.get(); }
    TChartBrush* Brush() const { return FBrush.get(); }
    TChartFont* Font() const { return FFont.get(); }
    TChartPen* Frame() const { return FFrame.get(); }

    // Distance of the mark from its point, in pixels, bridged by the arrow line.
    int ArrowLength = 8;
    TSeriesMarksStyle Style = smsLabel;
    bool Transparent = false;
    bool Visible = false;

private:
    TObjectPtr<TChartPen> FArrow;
    TObjectPtr<TChartBrush> FBrush;
    TObjectPtr<TChartFont> FFont;
    TObjectPtr<TChartPen> FFrame;
};

class TSeriesPointer : public TPublished<TSeriesPointer, TChartPersistent> {
public:
    TSeriesPointer() : FPen(MakeChartPart<TChartPen>(claBlack)) {}
    static void DeclareClass(TDeclare& c);

    TChartPen* Pen() const { return FPen.get(); }

    // Half the width and half the height of the shape, in pixels.
    int HorizSize = 4;
    int VertSize = 4;
    TSeriesPointerStyle Style = psRectangle;
    bool Visible = false;

private:
    TObjectPtr<TChartPen> FPen;
};
