// What the editors ask of the designer: the designer window's answers, or a stand-in's.
#include "designer/qorDesgnHost.h"

#include "designer/qorDesgn.h"
#include "designer/vuk_synmemo.h"

namespace {

TqorDesignerForm* FormOf(TqorCustomDesigner* designer) {
    return ObjectAs<TqorDesignerForm>(designer);
}

TqorDesignerHost* HostOf(TqorCustomDesigner* designer) {
    return dynamic_cast<TqorDesignerHost*>(designer);
}

} // namespace

TqorDesignerUnits qorDesignerUnits(TqorCustomDesigner* designer) {
    if (TqorDesignerForm* form = FormOf(designer)) return form->Units();
    if (TqorDesignerHost* host = HostOf(designer)) return host->GetUnits();
    return duPixels;
}

bool qorDesignerCanEditScript(TqorCustomDesigner* designer) {
    if (TqorDesignerForm* form = FormOf(designer)) return form->CheckOp(drDontEditReportScript);
    if (TqorDesignerHost* host = HostOf(designer)) return host->CanEditScript();
    return true;
}

void qorDesignerShowScript(TqorCustomDesigner* designer, int line, int column) {
    if (!designer) return;
    designer->SetPage(nullptr); // the code page
    if (TqorDesignerForm* form = FormOf(designer)) {
        if (TvukSyntaxMemo* editor = form->CodeWindow()) {
            editor->SetPos(column, line);
            editor->Repaint();
        }
    } else if (TqorDesignerHost* host = HostOf(designer)) {
        host->ShowScriptPosition(line, column);
    }
}
