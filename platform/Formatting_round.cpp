// The platform's rounding and the float-to-integer conversions that raise instead of wrapping.
#include "platform/Exceptions.h"
#include "platform/Formatting.h"

#include <cmath>
#include <limits>

namespace {

constexpr long double TwoPow63 = 9223372036854775808.0L;

// Outside the 64-bit range (or not a number) the floating-point unit refuses the conversion.
int64_t CheckedInt64(long double integral) {
    if (!(integral >= -TwoPow63 && integral < TwoPow63))
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return static_cast<int64_t>(integral);
}

// A 64-bit result that does not fit 32 bits overflows the integer.
int32_t CheckedInt32(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return static_cast<int32_t>(value);
}

} // namespace

long double RoundHalfEven(long double value) {
    if (!std::isfinite(value)) return value;
    const long double whole = std::trunc(value);
    if (std::fabs(value - whole) != 0.5L) return std::round(value);
    return std::fmod(whole, 2.0L) == 0 ? whole : whole + (value > 0 ? 1 : -1);
}

int64_t RoundToInt64(long double value) {
    return CheckedInt64(RoundHalfEven(value));
}

int32_t RoundToInt(long double value) {
    return CheckedInt32(RoundToInt64(value));
}

int64_t TruncToInt64(long double value) {
    return CheckedInt64(std::trunc(value));
}

int32_t TruncToInt(long double value) {
    return CheckedInt32(TruncToInt64(value));
}
