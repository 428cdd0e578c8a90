#pragma once
// What the designer window offers the property editors the object inspector runs, beyond the
// report core's designer seam (TqorCustomDesigner): the measurement unit that positions and
// sizes are shown in, whether the script may be edited, and showing a place in the script.
//
// The designer window implements it next to the seam; an editor finds it on its designer:
//
//     if (TqorDesignerHost* host = qorDesignerHost(Designer()))
//         units = host->GetUnits();
//
// A designer without it (the test doubles, a report's own stand-ins) counts in pixels, lets
// the script be edited and shows nothing.
#include "report/qorDesignerUnits.h"

class TqorCustomDesigner;

class TqorDesignerHost {
public:
    virtual ~TqorDesignerHost() = default;
    virtual TqorDesignerUnits GetUnits() const = 0;
    // False when the designer's options forbid editing the report's script.
    virtual bool CanEditScript() = 0;
    // Shows the code page with the code editor refreshed from its lines and the caret at
    // `line` and `column` (both from 1).
    virtual void ShowScriptPosition(int line, int column) = 0;
};

// The host part of a designer, or nullptr (also for nullptr).
TqorDesignerHost* qorDesignerHost(TqorCustomDesigner* designer);
