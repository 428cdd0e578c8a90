// Float rectangles and points, and the overlap tests of rectangle areas.
#include "foundation/qorUtils.h"

TqorRect qorRect(long double left, long double top, long double right, long double bottom) {
    return TqorRect{left, top, right, bottom};
}

TqorPoint qorPoint(long double x, long double y) {
    return TqorPoint{x, y};
}

TqorRectArea::TqorRectArea(long double left, long double top, long double right, long double bottom)
    : X(left), Y(top), X1(right), Y1(bottom) {}

// Both edges must overlap by more than Tolerance. With this area spanning 0..10, an `a` starting
// at 10 - Tolerance or later, or ending at Tolerance or earlier, does not count.
bool TqorRectArea::InterceptsX(const TqorRectArea& a) const {
    return a.X < X1 - Tolerance && a.X1 > X + Tolerance;
}

bool TqorRectArea::InterceptsY(const TqorRectArea& a) const {
    return a.Y < Y1 - Tolerance && a.Y1 > Y + Tolerance;
}

// Returns the shared X span with Y and Y1 left 0, or nullptr when InterceptsX fails; the caller
// owns the result.
std::unique_ptr<TqorRectArea> TqorRectArea::InterceptX(const TqorRectArea& a) const {
    if (!InterceptsX(a)) return nullptr;
    return std::make_unique<TqorRectArea>(Max(X, a.X), 0, Min(X1, a.X1), 0);
}

std::unique_ptr<TqorRectArea> TqorRectArea::InterceptY(const TqorRectArea& a) const {
    if (!InterceptsY(a)) return nullptr;
    return std::make_unique<TqorRectArea>(0, Max(Y, a.Y), 0, Min(Y1, a.Y1));
}
