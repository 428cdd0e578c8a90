#include "platform/PropertyStream.h"

#include "platform/TypeInfo.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

// The 80-bit form: a sign bit and a 15-bit exponent (bias 16383) in the last two bytes, a
// 64-bit significand with an explicit integer bit in the first eight. Built arithmetically, so
// it does not depend on the host's own long double layout.
QByteArray EncodeExtended(long double value) {
    uint16_t signAndExponent = std::signbit(value) ? 0x8000 : 0;
    uint64_t significand = 0;
    if (std::isnan(value)) {
        signAndExponent |= 0x7FFF;
        significand = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        signAndExponent |= 0x7FFF;
        significand = 0x8000000000000000ull;
    } else if (value != 0) {
        int exponent = 0;
        const long double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
        const int biased = exponent - 1 + 16383;
        if (biased > 0) {
            signAndExponent |= static_cast<uint16_t>(biased);
            significand = static_cast<uint64_t>(std::ldexp(fraction, 64));
        } else { // subnormal: the exponent field stays 0
            significand = static_cast<uint64_t>(std::ldexp(std::fabs(value), 16382 + 63));
        }
    }
    QByteArray bytes(10, '\0');
    qToLittleEndian(significand, bytes.data());
    qToLittleEndian(signAndExponent, bytes.data() + 8);
    return bytes;
}

long double DecodeExtended(const char* bytes) {
    const auto significand = qFromLittleEndian<uint64_t>(bytes);
    const auto signAndExponent = qFromLittleEndian<uint16_t>(bytes + 8);
    const int exponent = signAndExponent & 0x7FFF;
    long double value;
    if (exponent == 0x7FFF)
        value = (significand << 1) == 0 ? HUGE_VALL : std::numeric_limits<long double>::quiet_NaN();
    else if (exponent == 0)
        value = std::ldexp(static_cast<long double>(significand), -16382 - 63);
    else
        value = std::ldexp(static_cast<long double>(significand), exponent - 16383 - 63);
    return (signAndExponent & 0x8000) ? -value : value;
}

void TFiler::DeclareClass(TDeclare& c) {
    c.Name("TFiler");
}

void TWriter::DeclareClass(TDeclare& c) {
    c.Name("TWriter");
}

void TReader::DeclareClass(TDeclare& c) {
    c.Name("TReader");
}
