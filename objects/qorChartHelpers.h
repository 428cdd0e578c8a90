#pragma once
// The series helpers of the chart object: how one point of a chart series is made from the six
// value texts of a series binding, and what those slots mean for a series of a given class.
// Also the kinds of series a chart object adds by number, and the table of the seven standard
// series classes those kinds map onto.
//
//     std::unique_ptr<TqorSeriesHelper> helper = qorFindSeriesHelper(series);
//     helper->GetParamNames();                                   // "Label;Y;X (optional);Color (optional)"
//     helper->AddValues(series, {"March", "12.5"}, xtText);      // one point March = 12.5
//
// The standard helper reads slot 1 as the label (and the X text when slot 3 is empty), slot 2
// as the Y value, slot 3 as the X value and slot 4 as the colour; the pie helper reads slot 1
// as the label, slot 2 as the value and slot 3 as the colour. An empty value or "NULL" (any
// case) makes a null point.
#include "objects/chart/ChartSeries.h"

#include <QString>
#include <array>
#include <memory>

// How the X of a point is given: by its label, as a number, or as a date.
enum TqorSeriesXType : uint8_t { xtText, xtNumber, xtDate };
template <>
const TTypeInfo* TypeInfoOf<TqorSeriesXType>();

// The kinds of series scripts and the chart editor name; only the first seven (csLine to
// csGantt) have a class here, see qorChartSeriesClass.
enum TqorChartSeries : uint8_t {
    csLine,
    csArea,
    csPoint,
    csBar,
    csHorizBar,
    csPie,
    csGantt,
    csFastLine,
    csArrow,
    csBubble,
    csChartShape,
    csHorizArea,
    csHorizLine,
    csPolar,
    csRadar,
    csPolarBar,
    csGauge,
    csSmith,
    csPyramid,
    csDonut,
    csBezier,
    csCandle,
    csVolume,
    csPointFigure,
    csHistogram,
    csHorizHistogram,
    csErrorBar,
    csError,
    csHighLow,
    csFunnel,
    csBox,
    csHorizBox,
    csSurface,
    csContour,
    csWaterFall,
    csColorGrid,
    csVector3D,
    csTower,
    csTriSurface,
    csPoint3D,
    csBubble3D,
    csMyPoint,
    csBarJoin,
    csBar3D
};
template <>
const TTypeInfo* TypeInfoOf<TqorChartSeries>();

// The texts of the six value slots of one point.
using TqorSeriesValues = std::array<QString, 6>;

class TqorSeriesHelper {
public:
    virtual ~TqorSeriesHelper();
    // The display names of the value slots, separated by ";".
    virtual QString GetParamNames() const = 0;
    // Adds one point made from `values` to `series`. Conversion errors of X values and of
    // date-time values pass to the caller; a colour that does not convert is ignored.
    virtual void AddValues(TChartSeries* series, const TqorSeriesValues& values,
                           TqorSeriesXType xType) const = 0;

    // True for an empty text and for "NULL" in any case: the point is a null point.
    static bool CheckNulls(const QString& s);
};

// Every series other than a pie.
class TqorStdSeriesHelper : public TqorSeriesHelper {
public:
    QString GetParamNames() const override;
    void AddValues(TChartSeries* series, const TqorSeriesValues& values,
                   TqorSeriesXType xType) const override;
};

// Pie series: a Y text that is no number raises.
class TqorPieSeriesHelper : public TqorSeriesHelper {
public:
    QString GetParamNames() const override;
    void AddValues(TChartSeries* series, const TqorSeriesValues& values,
                   TqorSeriesXType xType) const override;
};

// The seven standard series classes, by the series kinds csLine to csGantt (csGantt gets the
// fast-line class): line, area, point, bar, horizontal bar, pie, fast line.
constexpr int qorChartSeriesClassCount = 7;
const std::array<const TClass*, qorChartSeriesClassCount>& qorChartSeriesClasses();
// The class of a series kind; EArgumentOutOfRangeException for the kinds without one.
const TClass* qorChartSeriesClass(TqorChartSeries kind);

// The helper of the series' exact class: the pie helper for a TPieSeries, the standard helper
// for every other class (classes derived from the pie included).
std::unique_ptr<TqorSeriesHelper> qorFindSeriesHelper(const TChartSeries* series);

// A colour text of the data: a colour name with "cl" ("clRed"), with "cla" or none ("Red"), or
// a number (decimal, or hexadecimal after "$", "#" or "x") taken as an alpha colour.
// EConvertError for any other text.
TAlphaColor qorChartStringToColor(const QString& text);
