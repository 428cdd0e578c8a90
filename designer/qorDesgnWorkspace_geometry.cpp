// Hit zones of the design workspace.
#include "designer/qorDesgnWorkspace_geometry.h"

#include "report/qorClass.h"

#include <cmath>

// Hit tests for the design workspace in page units. WithinRect normalises a rectangle of possibly
// negative size and tests a point against it; UnderHover and UnderClick build on it, while
// diagonal lines use cross products. Zero-width or zero-height objects get 4 units of slack on
// each side so they can be hit, and a diagonal line is hit within 5 units of its stroke.
bool WithinRect(long double x, long double y, long double left, long double top, long double width,
                long double height) {
    const long double right = left + width;
    const long double bottom = top + height;
    return std::min(left, right) <= x && x <= std::max(left, right) && std::min(top, bottom) <= y &&
           y <= std::max(top, bottom);
}

bool IsContainer(const TqorComponent* object) {
    return object->qoComponentStyle().Contains(csContainer);
}

bool IsDiagonalLine(TqorComponent* object) {
    auto* line = ObjectAs<TqorCustomLineView>(object);
    return line && line->Diagonal();
}

bool UnderHover(TqorComponent* object, long double x, long double y) {
    long double left = object->AbsLeft(), top = object->AbsTop();
    long double width = object->Width(), height = object->Height();
    // Hover widens one axis only: a zero-width object horizontally, any other object vertically.
    if (width == 0) {
        left -= 4;
        width += 8;
    } else {
        top -= 4;
        height += 8;
    }
    return WithinRect(x, y, left, top, width, height);
}

bool UnderClick(TqorComponent* object, long double x, long double y, long double bandHeader) {
    long double left = object->AbsLeft(), top = object->AbsTop();
    long double width = object->Width(), height = object->Height();
    if (IsDiagonalLine(object)) {
        const long double x2 = left + width, y2 = top + height;
        // The line's normalised box grown by 5 on every side rules out far points before any
        // distance is computed.
        if (!WithinRect(x, y, std::min(left, x2) - 5, std::min(top, y2) - 5, std::abs(width) + 10,
                        std::abs(height) + 10))
            return false;
        const long double length = std::hypot(width, height);
        // A zero-length diagonal line is hit within 5 of its single point.
        if (length == 0) return std::hypot(x - left, y - top) <= 5;
        return std::abs(width * (top - y) - (left - x) * height) / length <= 5;
    }
    if (auto* band = ObjectAs<TqorBand>(object)) {
        // The caption strip lies left of a vertical band and above a horizontal one, so clicks on
        // it pick the band.
        if (band->Vertical) {
            left -= bandHeader;
            width += bandHeader;
        } else {
            top -= bandHeader;
            height += bandHeader;
        }
    }
    if (width == 0) {
        left -= 4;
        width += 8;
    } else if (height == 0) {
        top -= 4;
        height += 8;
    }
    return WithinRect(x, y, left, top, width, height);
}

bool LineCrossesRect(TqorComponent* line, long double left, long double top, long double right,
                     long double bottom) {
    const long double x1 = line->AbsLeft(), y1 = line->AbsTop();
    const long double dx = line->Width(), dy = line->Height();
    auto side = [&](long double x, long double y) {
        const long double cross = dx * (y - y1) - dy * (x - x1);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    // A corner exactly on the line gives 0 and counts as crossing. Otherwise, corners on opposite
    // sides mean the line's extension passes through the rectangle.
    const int sides[] = {side(left, top), side(right, top), side(left, bottom), side(right, bottom)};
    for (int s : sides)
        if (s != sides[0] || s == 0) return true;
    return false;
}
