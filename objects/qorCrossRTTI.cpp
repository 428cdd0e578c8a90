/*
 * Makes the cross-tab objects usable from report scripts. The function enumeration is registered
 * first. The script-callable members of TqorCustomCrossView are then bound with TqorView as their
 * script ancestor, and the two concrete cross-tab classes are bound beneath TqorCustomCrossView so
 * they inherit those members. qorCrossRTTI supplies the module class that performs this binding,
 * and qorCrossRTTIInitialize adds that class to the engine's module list.
 */
#include "objects/qorCrossRTTI.h"

#include "objects/qorCross.h"
#include "script/vuk_iclassesrtti_binder.h"

namespace {

// A script array literal ([a, b, c]) as the values of one key or cell: elements 0 to the high
// bound. No array raises the variant error; an array not starting at 0 the index error.
TqorVariantArray ArrayArgument(const Variant& value) {
    // For example, a high bound of 2 reads elements 0, 1 and 2; a negative high bound gives an
    // empty result.
    const int32_t high = VarArrayHighBound(value, 1);
    TqorVariantArray result;
    result.reserve(high < 0 ? 0 : static_cast<size_t>(high) + 1);
    for (int32_t k = 0; k <= high; ++k)
        result.push_back(VarArrayGet(value, {k}));
    return result;
}

class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        vukAddEnum(script, QStringLiteral("TqorCrossFunction"),
                   QStringLiteral("cfNone, cfSum, cfMin, cfMax, cfAvg, cfCount"));
        using C = TqorCustomCrossView;
        TvukClassBinder<C>(script, QStringLiteral("TqorView"))
            .Method("procedure AddValue(Rows, Columns, Cells: array)",
                    [](C& self, TvukArgs& a) {
                        // All three arguments are converted before AddValue runs, so an argument
                        // that fails conversion raises an error before the matrix changes.
                        const TqorVariantArray rows = ArrayArgument(a.Value(0));
                        const TqorVariantArray columns = ArrayArgument(a.Value(1));
                        const TqorVariantArray cells = ArrayArgument(a.Value(2));
                        self.AddValue(rows, columns, cells);
                    })
            .Method("procedure BeginMatrix", [](C& self, TvukArgs&) { self.BeginMatrix(); })
            .Method("function ColCount: Integer", [](C& self, TvukArgs&) { return self.ColCount(); })
            .Method("function RowCount: Integer", [](C& self, TvukArgs&) { return self.RowCount(); })
            .Method("function IsGrandTotalColumn(Index: Integer): Boolean",
                    [](C& self, TvukArgs& a) { return self.IsGrandTotalColumn(a.Int(0)); })
            .Method("function IsGrandTotalRow(Index: Integer): Boolean",
                    [](C& self, TvukArgs& a) { return self.IsGrandTotalRow(a.Int(0)); })
            .Method("function IsTotalColumn(Index: Integer): Boolean",
                    [](C& self, TvukArgs& a) { return self.IsTotalColumn(a.Int(0)); })
            .Method("function IsTotalRow(Index: Integer): Boolean",
                    [](C& self, TvukArgs& a) { return self.IsTotalRow(a.Int(0)); })
            .Property(
                "ClearBeforePrint", "Boolean", [](C& self) { return self.ClearBeforePrint; },
                [](C& self, const Variant& value) { self.ClearBeforePrint = value.AsBoolean(); })
            .IndexProperty(
                "CellFunctions", "Integer", "TqorCrossFunction",
                [](C& self, TvukArgs& a) { return self.CellFunctions(a.Int(0)); },
                [](C& self, TvukArgs& a, const Variant& value) {
                    // The assigned value is checked against the enumeration, with cfCount as its
                    // highest member, before it is stored.
                    self.SetCellFunctions(a.Int(0), vukEnumValue(value, cfCount));
                });
        // No members are added for the concrete classes; binding them under their ancestor gives
        // scripts the inherited members.
        TvukClassBinder<TqorCrossView>(script, QStringLiteral("TqorCustomCrossView"));
        TvukClassBinder<TqorDBCrossView>(script, QStringLiteral("TqorCustomCrossView"));
    }
};

} // namespace

TvukRTTIModuleClass qorCrossRTTI() {
    return vukModuleClass<TFunctions>();
}

void qorCrossRTTIInitialize() {
    // When the module list is absent, nothing is registered.
    if (TvukRTTIModuleList* modules = vukRTTIModules()) modules->AddOnce(qorCrossRTTI());
}
