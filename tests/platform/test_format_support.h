#pragma once
// Helpers shared by the formatting and date tests: fixed settings, a fixed clock, and the
// message of the EConvertError an expression raises.
#include "platform/DateTime.h"
#include "platform/Exceptions.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace formattest {

// Saturday 2024-06-15 10:30.
inline TDateTime FixedNow() {
    return EncodeDate(2024, 6, 15) + EncodeTime(10, 30, 0, 0);
}

class FixedClock {
public:
    FixedClock() : FPrevious(SetNowFunction(&FixedNow)) {}
    ~FixedClock() { SetNowFunction(FPrevious); }

private:
    TNowFunction FPrevious;
};

// Compared as std::string, so failures print readable text.
inline std::string Str(const QString& text) {
    return text.toStdString();
}

template <typename F>
std::string ConvertErrorOf(F&& f) {
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message().toStdString();
    }
    return "no EConvertError";
}

} // namespace formattest
