#pragma once
// Units of report geometry. Objects are placed in pixels at 96 per inch; paper is measured in
// millimetres; dot-matrix reports place text in character cells of 9.6 by 17 pixels (ten
// characters per inch, six lines per inch). Scripts see these constants by the same names.
#include <cmath>

constexpr long double qo01cm = 3.77953L; // pixels per millimetre
constexpr long double qo1cm = 37.7953L;
constexpr long double qo01in = 9.6L;
constexpr long double qo1in = 96;
constexpr long double qo1CharX = 9.6L; // one character cell across
constexpr long double qo1CharY = 17;   // one character cell down

// `value` moved to the nearest multiple of `step`, halves to the even multiple.
long double qorRoundToGrid(long double value, long double step);
// `value` moved towards zero to a multiple of `step`.
inline long double qorTruncToGrid(long double value, long double step) {
    return std::trunc(value / step) * step;
}
