/*
 * Makes the dialog controls known to report scripts. The TFunctions constructor registers fifteen
 * control classes with the script as descendants of TqorDialogControl. It also gives the list box
 * an ItemIndex property, whose getter and setter lambdas route to GetProp and SetProp.
 * qorDCtrlRTTI wraps TFunctions as a module class, and qorDCtrlRTTIInitialize hands that module to
 * qorAddRTTIModule.
 */
#include "objects/qorDCtrlRTTI.h"

#include "objects/qorDCtrl.h"
#include "objects/qorObjectsInit.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_classes.h"

namespace {

class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        const QString ancestor = QStringLiteral("TqorDialogControl");
        // add captures the local ancestor name by reference, which holds only because every call
        // happens inside this constructor. It returns the class variable AddClass gives back, and
        // the list box step below uses it only when it is non-null.
        auto add = [&](const TClass* cls) { return script->AddClass(cls, ancestor); };
        add(TqorLabelControl::StaticClass());
        add(TqorEditControl::StaticClass());
        add(TqorMemoControl::StaticClass());
        add(TqorButtonControl::StaticClass());
        add(TqorCheckBoxControl::StaticClass());
        add(TqorRadioButtonControl::StaticClass());
        // A class symbol already in the chain keeps its members: nothing is added twice.
        if (TvukClassVariable* listBox = add(TqorListBoxControl::StaticClass()))
            listBox->AddProperty(
                QStringLiteral("ItemIndex"), QStringLiteral("Integer"),
                [this](TObject* instance, const TClass* cls, const QString& name) {
                    // The lambdas capture this, so every script read or write of ItemIndex goes
                    // through this module object's GetProp and SetProp.
                    return GetProp(instance, cls, name);
                },
                [this](TObject* instance, const TClass* cls, const QString& name, const Variant& value) {
                    SetProp(instance, cls, name, value);
                });
        add(TqorComboBoxControl::StaticClass());
        add(TqorDateEditControl::StaticClass());
        add(TqorImageControl::StaticClass());
        add(TqorBevelControl::StaticClass());
        add(TqorPanelControl::StaticClass());
        add(TqorGroupBoxControl::StaticClass());
        add(TqorBitBtnControl::StaticClass());
        add(TqorSpeedButtonControl::StaticClass());
    }

private:
    // Matches only the list box class itself, not a descendant passed as cls. The name must arrive
    // as the upper-case "ITEMINDEX"; any other pair is ignored.
    static bool IsItemIndex(const TClass* cls, const QString& name) {
        return cls == TqorListBoxControl::StaticClass() && name == u"ITEMINDEX";
    }
    Variant GetProp(TObject* instance, const TClass* cls, const QString& name) {
        // A null instance or a name that does not match yields 0, which a script cannot tell apart
        // from a real selection of the first item.
        if (!instance || !IsItemIndex(cls, name)) return Variant(0);
        return Variant(static_cast<TqorListBoxControl*>(instance)->ItemIndex());
    }
    void SetProp(TObject* instance, const TClass* cls, const QString& name, const Variant& value) {
        // In the same cases the setter does nothing. Otherwise the value goes through AsInteger
        // before it reaches the platform list box.
        if (instance && IsItemIndex(cls, name))
            static_cast<TqorListBoxControl*>(instance)->SetItemIndex(value.AsInteger());
    }
};

} // namespace

// The module's class is built from TFunctions, whose constructor does all the registering shown
// above.
TvukRTTIModuleClass qorDCtrlRTTI() {
    return vukModuleClass<TFunctions>();
}

void qorDCtrlRTTIInitialize() {
    qorAddRTTIModule(qorDCtrlRTTI());
}
