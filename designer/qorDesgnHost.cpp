// What the editors ask of the designer: the host's answers, or the defaults of a designer
// without one.
#include "designer/qorDesgnHost.h"

#include "report/qorClass.h"

namespace {

TqorDesignerHost* HostOf(TqorCustomDesigner* designer) {
    return dynamic_cast<TqorDesignerHost*>(designer);
}

} // namespace

TqorDesignerUnits qorDesignerUnits(TqorCustomDesigner* designer) {
    TqorDesignerHost* host = HostOf(designer);
    return host ? host->GetUnits() : duPixels;
}

bool qorDesignerCanEditScript(TqorCustomDesigner* designer) {
    TqorDesignerHost* host = HostOf(designer);
    return !host || host->CanEditScript();
}

void qorDesignerShowScript(TqorCustomDesigner* designer, int line, int column) {
    if (TqorDesignerHost* host = HostOf(designer))
        host->ShowScriptPosition(line, column);
    else if (designer)
        designer->SetPage(nullptr); // the code page
}
