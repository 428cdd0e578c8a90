// The designer library's start-up.
#include "designer/qorDesignerInit.h"

#include "designer/qorDesgn.h"
#include "designer/qorDesgnEditors.h"

namespace {

// Builds the designer window for a report; installed as the designer class below.
TqorCustomDesigner* CreateDesigner(TComponent* owner, TqorReport* report, bool previewDesigner) {
    return Construct<TqorDesignerForm>(owner, report, previewDesigner);
}

} // namespace

void qorDesignerInitialize() {
    // A function-local static runs its initialiser once, even when called from several threads, so
    // repeated calls register nothing twice.
    static const bool done = [] {
        qorDesignerClass = &CreateDesigner;
        qorRegisterDesignerEditors();
        return true;
    }();
    (void)done;
}
