// The add-in objects' start-up, one step per unit in the order of qorObjectsInit.h.
#include "objects/qorObjectsInit.h"

#include "objects/qorChart.h"
#include "objects/qorChartEditor.h"
#include "objects/qorChartRTTI.h"
#include "objects/qorCrossEditor.h"
#include "objects/qorCrossRTTI.h"
#include "objects/qorDCtrl.h"
#include "objects/qorDCtrlRTTI.h"
#include "objects/qorGradient.h"
#include "objects/qorGradientRTTI.h"
#include "objects/vuk_ichartrtti.h"

// From objects/qorCross.h, whose sort orders share their names with the chart's series orders,
// so the two headers do not meet in one file.
void qorCrossInitialize();

void qorAddRTTIModule(TvukRTTIModuleClass module) {
    TvukRTTIModuleList* modules = vukRTTIModules();
    if (!modules) return;
    for (int i = 0; i < modules->Count(); ++i)
        if ((*modules)[i] == module) return;
    modules->Add(module);
}

void qorObjectsInitialize() {
    static const bool initialized = [] {
        // Each add-in unit adds its registration here, in the order above.
        qorCrossRTTIInitialize();
        qorCrossEditorInitialize();
        qorCrossInitialize();
        vukChartRTTIInitialize();
        qorChartRTTIInitialize();
        qorChartEditorInitialize();
        qorChartInitialize();
        qorGradientRTTIInitialize();
        qorGradientInitialize();
        qorDCtrlRTTIInitialize();
        qorDCtrlInitialize();
        return true;
    }();
    (void)initialized;
}
