// The add-in objects' start-up, one step per unit in the order of qorObjectsInit.h.
#include "objects/qorObjectsInit.h"

#include "objects/qorChart.h"
#include "objects/qorChartRTTI.h"
#include "objects/vuk_ichartrtti.h"

void qorObjectsInitialize() {
    static const bool initialized = [] {
        // Each add-in unit adds its registration here, in the order above.
        vukChartRTTIInitialize();
        qorChartRTTIInitialize();
        qorChartInitialize();
        return true;
    }();
    (void)initialized;
}
