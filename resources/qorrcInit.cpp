// Loads the built-in string tables.
#include "resources/qorrcInit.h"

#include "foundation/qorRes.h"
#include "resources/qorrcClass.h"
#include "resources/qorrcDesgn.h"
#include "resources/qorrcExports.h"
#include "resources/qorrcInsp.h"

// The four AddXML calls each merge one stored document into the manager that qorResources()
// returns; only the order decides which table's CodePage remains.
void qorResourcesInitialize() {
    TqorResources* resources = qorResources();
    resources->AddXML(qorrcClassDocument());
    resources->AddXML(qorrcInspDocument());
    resources->AddXML(qorrcDesgnDocument());
    resources->AddXML(qorrcExportsDocument());
}
