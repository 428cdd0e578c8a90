#include "demo/VitrineStartup.h"

#include "designer/qorDesignerInit.h"
#include "engine/qorEngineInit.h"
#include "foundation/qorCtrls.h"
#include "foundation/qorFMX.h"
#include "objects/qorObjectsInit.h"
#include "report/qorClass.h"
#include "resources/qorrcInit.h"
#include "script/vuk_init.h"

void qorVitrineInitialize() {
    static const bool done = [] {
        vukInitialize();
        qorResourcesInitialize();
        qorFMXInitialize();
        qorCtrlsInitialize();
        qorReportComponentInitialize();
        qorEngineInitialize();
        qorDesignerInitialize();
        qorObjectsInitialize();
        return true;
    }();
    (void)done;
}
