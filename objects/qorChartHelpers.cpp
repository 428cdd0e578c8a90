// The series helpers and the standard series class table.
#include "objects/qorChartHelpers.h"

#include "foundation/qorUtils.h"
#include "objects/chart/ChartStandardSeries.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"

template <>
const TTypeInfo* TypeInfoOf<TqorSeriesXType>() {
    // The names are given in the enumerators' order, so each name's position is its value.
    return EnumTypeInfo<TqorSeriesXType>("TqorSeriesXType", {"xtText", "xtNumber", "xtDate"});
}

template <>
const TTypeInfo* TypeInfoOf<TqorChartSeries>() {
    // The list must stay in the order of the enum declaration, because qorChartSeriesClass looks
    // up its error text by number, for example 8 gives "csArrow".
    return EnumTypeInfo<TqorChartSeries>(
        "TqorChartSeries",
        {"csLine",      "csArea",           "csPoint",      "csBar",      "csHorizBar",   "csPie",
         "csGantt",     "csFastLine",       "csArrow",      "csBubble",   "csChartShape", "csHorizArea",
         "csHorizLine", "csPolar",          "csRadar",      "csPolarBar", "csGauge",      "csSmith",
         "csPyramid",   "csDonut",          "csBezier",     "csCandle",   "csVolume",     "csPointFigure",
         "csHistogram", "csHorizHistogram", "csErrorBar",   "csError",    "csHighLow",    "csFunnel",
         "csBox",       "csHorizBox",       "csSurface",    "csContour",  "csWaterFall",  "csColorGrid",
         "csVector3D",  "csTower",          "csTriSurface", "csPoint3D",  "csBubble3D",   "csMyPoint",
         "csBarJoin",   "csBar3D"});
}

namespace {

// The colour of a slot; 0 (automatic) when the text names none.
TAlphaColor SlotColor(const QString& text) {
    // An empty slot means automatic colour without trying a conversion.
    if (text.isEmpty()) return 0;
    // Any Exception from the conversion also gives 0, which is how AddValues ignores a colour it
    // cannot read.
    try {
        return qorChartStringToColor(text);
    } catch (const Exception&) {
        return 0;
    }
}

} // namespace

TAlphaColor qorChartStringToColor(const QString& text) {
    const QString name = text.trimmed();
    // The names of the data's colours ("clRed"); those of the alpha colours otherwise.
    if (name.startsWith(u"cl", Qt::CaseInsensitive) && !name.startsWith(u"cla", Qt::CaseInsensitive)) {
        TAlphaColor color = 0;
        if (IdentToAlphaColor(name.mid(2), color)) return color;
    }
    if (name.startsWith(u"cla", Qt::CaseInsensitive)) {
        // "clAqua" is a "cl" name whose own name begins with "a".
        TAlphaColor color = 0;
        // The whole name is tried first and then the name without "cl", so "clAqua" is found as
        // "Aqua".
        if (IdentToAlphaColor(name, color) || IdentToAlphaColor(name.mid(2), color)) return color;
    }
    // Every other text, including names that failed above, goes to StringToAlphaColor.
    return StringToAlphaColor(name);
}

TqorSeriesHelper::~TqorSeriesHelper() = default;

bool TqorSeriesHelper::CheckNulls(const QString& s) {
    return s.isEmpty() || s.compare(u"NULL", Qt::CaseInsensitive) == 0;
}

QString TqorStdSeriesHelper::GetParamNames() const {
    return QStringLiteral("Label;Y;X (optional);Color (optional)");
}

void TqorStdSeriesHelper::AddValues(TChartSeries* series, const TqorSeriesValues& v,
                                    TqorSeriesXType xType) const {
    const TAlphaColor color = SlotColor(v[3]);
    // An empty or "NULL" Y text adds a null point that keeps its label from slot 0.
    if (CheckNulls(v[1])) {
        series->AddNull(v[0]);
        return;
    }
    double y = 0;
    // A date-time Y axis parses the text as a date, and a number axis uses 0 for a text that is no
    // number instead of raising.
    if (series->YValues()->DateTime)
        y = StrToDateTime(v[1]);
    else if (qorIsValidFloat(v[1]))
        y = double(qorStrToFloat(v[1]));
    // The X text falls back to the label, so {"5", "12.5"} with xtNumber gives X = 5 and Y = 12.5.
    const QString& xText = v[2].isEmpty() ? v[0] : v[2];
    switch (xType) {
    case xtText:
        // With xtText the series places the point by order, and the X slot is not read.
        series->Add(y, v[0], color);
        break;
    case xtNumber:
        series->AddXY(double(qorStrToFloat(xText)), y, v[0], color);
        break;
    case xtDate:
        series->AddXY(StrToDateTime(xText), y, v[0], color);
        break;
    }
}

QString TqorPieSeriesHelper::GetParamNames() const {
    return QStringLiteral("Label;Pie;Color (optional)");
}

void TqorPieSeriesHelper::AddValues(TChartSeries* series, const TqorSeriesValues& v, TqorSeriesXType) const {
    if (CheckNulls(v[1])) {
        series->AddNull(v[0]);
        return;
    }
    // Unlike the standard helper, this converts the value without a validity check.
    const double value = series->YValues()->DateTime ? StrToDateTime(v[1]) : double(qorStrToFloat(v[1]));
    series->Add(value, v[0], SlotColor(v[2]));
}

const std::array<const TClass*, qorChartSeriesClassCount>& qorChartSeriesClasses() {
    // The classes are built once, and their order is that of csLine onward, so index 6 (csGantt)
    // holds the fast-line class.
    static const std::array<const TClass*, qorChartSeriesClassCount> classes = {
        TLineSeries::StaticClass(),    TAreaSeries::StaticClass(),     TPointSeries::StaticClass(),
        TBarSeries::StaticClass(),     THorizBarSeries::StaticClass(), TPieSeries::StaticClass(),
        TFastLineSeries::StaticClass()};
    return classes;
}

const TClass* qorChartSeriesClass(TqorChartSeries kind) {
    const int index = int(kind);
    // Each kind from 7 up raises; the message uses the enum name, or the plain number when no name
    // exists.
    if (index >= qorChartSeriesClassCount) {
        QString name = GetEnumName(TypeInfoOf<TqorChartSeries>(), index);
        if (name.isEmpty()) name = QString::number(index);
        throw EArgumentOutOfRangeException(QStringLiteral("The chart has no series of kind %1").arg(name));
    }
    return qorChartSeriesClasses()[size_t(index)];
}

std::unique_ptr<TqorSeriesHelper> qorFindSeriesHelper(const TChartSeries* series) {
    // Only an exact TPieSeries gets the pie helper; a null series gets the standard one.
    if (series && series->ClassType() == TPieSeries::StaticClass())
        return std::make_unique<TqorPieSeriesHelper>();
    return std::make_unique<TqorStdSeriesHelper>();
}
