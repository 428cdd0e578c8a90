#pragma once
// The hit zones of the design workspace, in page units: selection handles, band edges, the
// area that picks an object under a hover or a click, and whether a diagonal line crosses a
// rectangle.
#include "designer/qorDesgnClasses.h"

class TqorComponent;

// (x, y) inside the rectangle at (left, top) of that size (normalised: negative sizes work).
bool WithinRect(long double x, long double y, long double left, long double top, long double width,
                long double height);
// (x, y) on the selection handle centred at (px, py).
inline bool OnHandle(long double x, long double y, long double px, long double py) {
    return px - 2 <= x && x <= px + 3 && py - 2 <= y && y <= py + 3;
}
// The object under an Alt or container hover: its rectangle, widened by 4 horizontally when it
// has no width and vertically otherwise.
bool UnderHover(TqorComponent* object, long double x, long double y);
// The object under a click: its page rectangle, widened by 4 across a zero width or height;
// bands with their caption strip; a diagonal line within 5 of its stroke.
bool UnderClick(TqorComponent* object, long double x, long double y, long double bandHeader);
// The diagonal line crosses the rectangle: its corners do not all lie on one side of it.
bool LineCrossesRect(TqorComponent* line, long double left, long double top, long double right,
                     long double bottom);
// An object that handles the mouse itself and holds objects of its own.
bool IsContainer(const TqorComponent* object);
// A line object drawn from corner to corner rather than along one side.
bool IsDiagonalLine(TqorComponent* object);
