// What the editors ask of the designer: the host's answers, or the defaults of a designer
// without one.
#include "designer/qorDesgnHost.h"

#include "designer/qorDesgnEditors_props.h"
#include "report/qorClass.h"
#include "report/qorClass_page_units.h"

#include <cmath>

namespace {

// A null designer, or one that is not a host, gives nullptr here; the functions below then fall
// back to their defaults.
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
    // Without a host the script counts as editable.
    return !host || host->CanEditScript();
}

// Without a host, line and column are ignored and the designer only switches to the code page. A
// null designer does nothing.
void qorDesignerShowScript(TqorCustomDesigner* designer, int line, int column) {
    if (TqorDesignerHost* host = HostOf(designer))
        host->ShowScriptPosition(line, column);
    else if (designer)
        designer->SetPage(nullptr); // the code page
}

long double qorDesignerMmToUnits(long double mm, TqorDesignerUnits units, bool x) {
    const long double cell = x ? qo1CharX : qo1CharY;
    // Millimetres become pixels, then cells, rounded to a whole count: 210 × 3.77953 / 9.6 ≈ 82.7,
    // which becomes 83.
    if (units == duChars) return std::round(mm * qo01cm / cell);
    return MillimetresToUnits(mm, units, cell);
}

long double qorDesignerUnitsToMm(long double value, TqorDesignerUnits units, bool x) {
    const long double cell = x ? qo1CharX : qo1CharY;
    // The count is rounded before converting back, so 82.6 characters come back as 83 cells' worth
    // of millimetres.
    if (units == duChars) return std::round(value) * cell / qo01cm;
    return UnitsToMillimetres(value, units, cell);
}
