/*
 * Registers the chart object with the script engine. Constructing TFunctions declares two
 * enumerations, then binds TqorSeriesItem, TqorSeriesData and TqorChartView as lambdas over their
 * C++ accessors, each on its base class. qorChartRTTI gives the module's class, and
 * qorChartRTTIInitialize adds it to the global list once.
 */
#include "objects/qorChartRTTI.h"

#include "objects/qorChart.h"
#include "script/vuk_iclassesrtti_binder.h"

namespace {

class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        vukAddEnum(script, QStringLiteral("TqorSeriesDataType"),
                   QStringLiteral("dtDBData, dtBandData, dtFixedData"));
        vukAddEnum(script, QStringLiteral("TqorChartSeries"),
                   TypeInfoOf<TqorChartSeries>()->EnumNames().join(u", "));
        // The item is bound with its base only, with no extra methods.
        TvukClassBinder<TqorSeriesItem>(script, QStringLiteral("TPersistent"));
        using D = TqorSeriesData;
        TvukClassBinder<D>(script, QStringLiteral("TPersistent"))
            .Method("function Add: TqorSeriesItem", [](D& self, TvukArgs&) { return self.Add(); })
            .DefaultProperty("Items", "Integer", "TqorSeriesItem",
                             [](D& self, TvukArgs& a) { return self.Items(a.Int(0)); });
        using C = TqorChartView;
        TvukClassBinder<C>(script, QStringLiteral("TqorView"))
            .Property("Chart", "TChart", [](C& self) { return self.Chart(); })
            .IndexProperty("Series", "Integer", "TChartSeries",
                           [](C& self, TvukArgs& a) { return self.Chart()->Series(a.Int(0)); })
            .Property("SeriesData", "TqorSeriesData", [](C& self) { return self.SeriesData(); })
            .Property("SeriesCount", "Integer", [](C& self) { return self.Chart()->SeriesCount(); })
            .Method("procedure AddSeries(ASeries:TqorChartSeries)",
                    [](C& self, TvukArgs& a) { self.AddSeries(vukEnumValue(a.Value(0), csBar3D)); });
    }
};

} // namespace

TvukRTTIModuleClass qorChartRTTI() {
    return vukModuleClass<TFunctions>();
}

void qorChartRTTIInitialize() {
    // Nothing is added when there is no module list.
    if (TvukRTTIModuleList* modules = vukRTTIModules()) modules->AddOnce(qorChartRTTI());
}
