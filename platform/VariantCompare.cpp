// Variant comparison: Null equals only Null; otherwise the operands meet in their common
// class (VarCommonClass) and compare there.
#include "platform/VariantPrivate.h"

#include <algorithm>
#include <string>

namespace {

using C = TVarClass;

template <typename T>
TVariantRelationship Relate(const T& a, const T& b) {
    if (a < b) return vrLessThan;
    if (b < a) return vrGreaterThan;
    return a == b ? vrEqual : vrNotEqual; // NaN is neither
}

// Currency meets integers exactly, scaled without a range limit, and anything else as currency.
VarInt128 ScaledCurrency(const Variant& value) {
    if (VarHasIntegerValue(VarClassOf(value.VType()))) return VarIntegerValue(value) * CurrencyScale;
    return value.AsCurrency();
}

} // namespace

int VarCompareStrings(const QString& a, const QString& b) noexcept {
    const QStringView x(a), y(b);
    const qsizetype common = std::min(x.size(), y.size());
    const int result = std::char_traits<char16_t>::compare(x.utf16(), y.utf16(), static_cast<size_t>(common));
    if (result != 0) return result;
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
    const C left = VarClassOf(a.VType()), right = VarClassOf(b.VType());
    // Null is tested first, so that any value (an array too) can be compared with it.
    if (left == C::Null || right == C::Null) return left == right ? vrEqual : vrNotEqual;
    switch (VarCommonClass(left, right)) {
    case C::Null:
    case C::Invalid:
        VarInvalidOp();
    case C::Empty:
        return vrEqual;
    case C::Int:
    case C::Int64:
    case C::UInt64:
        return Relate(VarIntegerValue(a), VarIntegerValue(b));
    case C::Double:
        return Relate(a.AsDouble(), b.AsDouble());
    case C::Currency:
        return Relate(ScaledCurrency(a), ScaledCurrency(b));
    case C::Date:
        return Relate(a.AsDate(), b.AsDate());
    case C::Boolean:
        return Relate(a.AsBoolean(), b.AsBoolean());
    case C::String: {
        const int result = VarCompareStrings(a.AsString(), b.AsString());
        return result < 0 ? vrLessThan : (result > 0 ? vrGreaterThan : vrEqual);
    }
    }
    VarInvalidOp();
}
