// The add-in objects' start-up, one step per unit in the order of qorObjectsInit.h.
#include "objects/qorObjectsInit.h"

void qorObjectsInitialize() {
    static const bool initialized = [] {
        // Each add-in unit adds its registration here, in the order above.
        return true;
    }();
    (void)initialized;
}
