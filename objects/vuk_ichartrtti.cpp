/*
 * Script binding for the chart library as one module whose constructor takes the script and, in
 * this order, declares TChartValue as a float type, the library's enumerations from a name table,
 * the settings classes, and then the series and chart classes with four series methods.
 * vukChartRTTIInitialize puts the module in the global module list once.
 */
#include "objects/vuk_ichartrtti.h"

#include "objects/chart/Chart.h"
#include "objects/chart/ChartStandardSeries.h"
#include "script/vuk_iclassesrtti_binder.h"

namespace {

void AddEnumerations(TvukScript* script) {
    // Each pair is an enumeration's script name and its comma-separated value names, kept as plain
    // ASCII char literals so that one table can list them all.
    static const std::pair<const char*, const char*> Enums[] = {
        {"TLegendStyle", "lsAuto, lsSeries, lsValues, lsLastValues"},
        {"TLegendAlignment", "laLeft, laRight, laTop, laBottom"},
        {"TLegendTextStyle",
         "ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent,ltsRightPercent, ltsXValue"},
        {"TChartListOrder", "loNone, loAscending, loDescending"},
        {"TGradientDirection", "gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft"},
        {"TSeriesMarksStyle",
         "smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, smsLegend, smsPercentTotal, "
         "smsLabelPercentTotal, smsXValue"},
        {"TAxisLabelStyle", "talAuto, talNone, talValue, talMark, talText"},
        {"THorizAxis", "aTopAxis, aBottomAxis"},
        {"TVertAxis", "aLeftAxis, aRightAxis"},
        {"TTeeBackImageMode", "pbmStretch, pbmTile, pbmCenter"},
        {"TPanningMode", "pmNone, pmHorizontal, pmVertical, pmBoth"},
        {"TSeriesPointerStyle", "psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, "
                                "psStar, psDiamond, psSmallDot"},
        {"TMultiArea", "maNone, maStacked, maStacked100"},
        {"TMultiBar", "mbNone, mbSide, mbStacked, mbStacked100"},
        {"TBarStyle", "bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient"},
        {"TPenEndStyle", "esRound, esSquare, esFlat"},
        {"TPenMode",
         "pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen, "
         "pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor"},
        {"TPenStyle", "psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame"},
    };
    // The table holds only ASCII text, so a Latin-1 conversion gives each name unchanged.
    for (const auto& [type, names] : Enums)
        vukAddEnum(script, QString::fromLatin1(type), QString::fromLatin1(names));
}

// Each binder declares the class to the script under the ancestor named by the string; these
// settings classes sit under TPersistent, except TChartLegend.
void AddSettingsClasses(TvukScript* script) {
    const QString persistent = QStringLiteral("TPersistent");
    TvukClassBinder<TChartValueList>(script, persistent);
    TvukClassBinder<TChartAxisTitle>(script, persistent);
    TvukClassBinder<TChartAxis>(script, persistent);
    TvukClassBinder<TCustomChartLegend>(script, persistent);
    // TCustomChartLegend is declared on the line above, before TChartLegend, which names it as its
    // ancestor.
    TvukClassBinder<TChartLegend>(script, QStringLiteral("TCustomChartLegend"));
    TvukClassBinder<TSeriesMarks>(script, persistent);
    TvukClassBinder<TTeeGradient>(script, persistent);
    TvukClassBinder<TChartWall>(script, persistent);
    // The library's brush and pen are settings objects, not the platform's brush or a component.
    TvukClassBinder<TChartBrush>(script, persistent);
    TvukClassBinder<TChartTitle>(script, persistent);
    TvukClassBinder<TView3DOptions>(script, persistent);
    TvukClassBinder<TChartPen>(script, persistent);
}

void AddSeriesClasses(TvukScript* script) {
    // Active, ColorEachPoint and Title are published properties of every series.
    using S = TChartSeries;
    // Each lambda gets the bound series as self and the call's arguments by position; Count gives
    // the number of X values, which is the series' point count.
    TvukClassBinder<S>(script, QStringLiteral("TComponent"))
        .Method("procedure Clear", [](S& self, TvukArgs&) { self.Clear(); })
        .Method("procedure Delete(Index: Integer)", [](S& self, TvukArgs& a) { self.Delete(a.Int(0)); })
        .Method("function Count: Integer", [](S& self, TvukArgs&) { return self.XValues()->Count(); })
        .Method("procedure Add(const AValue: Double; const ALabel: String; AColor: TColor)",
                [](S& self, TvukArgs& a) { self.Add(a.Float(0), a.Str(1), a.Color(2)); });
    TvukClassBinder<TSeriesPointer>(script, QStringLiteral("TPersistent"));
    // Each descendant is declared after the ancestor it names: TCustomSeries before the line,
    // point and area series, and TCustomBarSeries before the two bar series.
    const QString series = QStringLiteral("TChartSeries");
    TvukClassBinder<TCustomSeries>(script, series);
    const QString customSeries = QStringLiteral("TCustomSeries");
    TvukClassBinder<TLineSeries>(script, customSeries);
    TvukClassBinder<TPointSeries>(script, customSeries);
    TvukClassBinder<TAreaSeries>(script, customSeries);
    TvukClassBinder<TCustomBarSeries>(script, series);
    TvukClassBinder<TBarSeries>(script, QStringLiteral("TCustomBarSeries"));
    TvukClassBinder<THorizBarSeries>(script, QStringLiteral("TCustomBarSeries"));
    TvukClassBinder<TCircledSeries>(script, series);
    TvukClassBinder<TPieSeries>(script, QStringLiteral("TCircledSeries"));
    TvukClassBinder<TFastLineSeries>(script, series);
    // The chart is a component that draws on any canvas, not a window control.
    TvukClassBinder<TCustomChart>(script, QStringLiteral("TComponent"));
    TvukClassBinder<TChart>(script, QStringLiteral("TCustomChart"));
}

class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        // The value type is declared first, so it already exists when the enumerations and classes
        // after it are added.
        script->AddType(QStringLiteral("TChartValue"), fvtFloat);
        AddEnumerations(script);
        AddSettingsClasses(script);
        AddSeriesClasses(script);
    }
};

} // namespace

TvukRTTIModuleClass vukChartRTTI() {
    return vukModuleClass<TFunctions>();
}

void vukChartRTTIInitialize() {
    // When vukRTTIModules gives null, nothing is registered; otherwise AddOnce keeps the module
    // from being listed twice when start-up runs again.
    if (TvukRTTIModuleList* modules = vukRTTIModules()) modules->AddOnce(vukChartRTTI());
}
