#pragma once
// The arithmetic of the designer workspace's tools, apart from any window: the zoom tool's
// scale for a click or a dragged rectangle and the scroll position that keeps the zoomed spot
// in view, the identifier a dropped field's object is named after, where the field drop-down
// button and its list sit on a text object, and the format painter's copy.
//
//     qorZoomClickScale(0.75, mbLeft);                 // 1.0
//     qorZoomFitScale(1, 300, 100, 600, 600);          // 2: the rectangle fills the width
//     ToIdent(QStringLiteral("Order Date"));           // "OrderDate"
#include "designer/qorDesgnWorkspace_types.h"
#include "foundation/qorUtils.h"

#include <QString>

class TqorComponent;
class TqorCustomMemoView;

// What the pointer does on the workspace: select (and move, size, insert), scroll the view,
// zoom, write text, or paint the first selected object's format onto others.
enum TqorDesignTool { dtSelect, dtHand, dtZoom, dtText, dtFormat };

// Cursors of the tools.
inline constexpr TCursor crHand = TCursor(150);
inline constexpr TCursor crZoom = TCursor(151);
inline constexpr TCursor crFormat = TCursor(152);

// A zoom click: the left button zooms in (by 0.25 below 1, by 1 from 1 up), the right button
// out (by 1 from 2 up, by 0.25 below 2 while above 0.4, not at all from 0.4 down).
long double qorZoomClickScale(long double scale, TMouseButton button);
// A dragged rectangle (control pixels) zoomed to fill the available size along the side it is
// relatively longer on.
long double qorZoomFitScale(long double scale, long double rectWidth, long double rectHeight,
                            long double availableWidth, long double availableHeight);
// The scroll value that brings control pixel `at` (taken at `oldScale`) of a page with a
// margin of `marginMM` millimetres to the view's middle (a `clientExtent` of 0: to its start)
// once the page shows at `newScale`.
int qorZoomScrollValue(long double at, long double oldScale, long double marginMM, long double newScale,
                       long double clientExtent);

// An object name from a field or variable name: ASCII letters, digits and "_" kept, but never
// a digit first; "Memo" when more than a third of the characters went, or nothing is left.
QString ToIdent(const QString& name);

// The drop-down button of a text object, in page units: the 16 x 16 square at its top-right
// corner, as Left, Top, Right, Bottom.
TqorRect qorDropDownButtonRect(const TqorComponent* memo);
// The field list under a text object, in workspace pixels (Left, Top, Right, Bottom): 140 x 162,
// 18 pixels below its top, right-aligned on its right edge, never left of the workspace.
TqorRect qorDropDownListRect(const TqorComponent* memo, long double scale);
// The format painter: Color, Font, Frame, BrushStyle, HAlign and VAlign of `source` onto `target`.
void CopyFormat(TqorCustomMemoView* source, TqorCustomMemoView* target);
