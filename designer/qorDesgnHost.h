#pragma once
// What the property editors the object inspector runs ask of the designer beyond the report
// core's designer seam (TqorCustomDesigner): the measurement unit that positions and sizes are
// shown in, whether the script may be edited, and showing a place in the script.
//
//     const TqorDesignerUnits units = qorDesignerUnits(Designer());
//     if (qorDesignerCanEditScript(Designer())) qorDesignerShowScript(Designer(), line, 3);
//
// The designer window (TqorDesignerForm) implements TqorDesignerHost with its own units,
// options and code page, as a stand-in designer may; a designer without it counts in pixels,
// lets the script be edited and only switches to the code page.
#include "report/qorDesignerUnits.h"

class TqorCustomDesigner;

class TqorDesignerHost {
public:
    virtual ~TqorDesignerHost() = default;
    virtual TqorDesignerUnits GetUnits() const = 0;
    // False when the designer's options forbid editing the report's script.
    virtual bool CanEditScript() = 0;
    // Shows the code page, with the code editor refreshed from its lines and the caret at
    // `line` and `column` (both from 1).
    virtual void ShowScriptPosition(int line, int column) = 0;
};

TqorDesignerUnits qorDesignerUnits(TqorCustomDesigner* designer);
bool qorDesignerCanEditScript(TqorCustomDesigner* designer);
// Switches the designer to its code page, with the editor showing its lines and the caret at
// `line` and `column` (both from 1).
void qorDesignerShowScript(TqorCustomDesigner* designer, int line, int column);

// The designer's conversion of page lengths (millimetres) into `units` and back, across (`x`)
// or down. In characters a length is a whole number of character cells of qo1CharX by
// qo1CharY pixels, at qo01cm pixels per millimetre: 210 mm across are 83 characters, and 83
// characters across are 83 x 9.6 / 3.77953 mm.
long double qorDesignerMmToUnits(long double mm, TqorDesignerUnits units, bool x);
long double qorDesignerUnitsToMm(long double value, TqorDesignerUnits units, bool x);
