#pragma once
// Helpers of the variant tests: one string that shows a value's type and text, or the class
// and message of the error an operation raised, so that tables can state outcomes exactly.
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

inline std::string Describe(const Variant& value) {
    const QString type = VarTypeAsText(value.VType());
    if (value.IsEmpty() || value.IsNull() || value.IsArray()) return type.toStdString();
    return (type + u' ' + value.AsString()).toStdString();
}

inline std::string Outcome(const std::function<Variant()>& operation) {
    try {
        return Describe(operation());
    } catch (const Exception& error) {
        return (error.ClassName() + QStringLiteral(": ") + error.Message()).toStdString();
    }
}

inline void PrintTo(const Variant& value, std::ostream* os) {
    *os << Outcome([&] { return value; });
}

// Number and date texts with the invariant settings, whatever the machine's locale.
class VariantTest : public testing::Test {
private:
    FormatSettingsScope FSettings{TFormatSettings::Invariant()};
};
