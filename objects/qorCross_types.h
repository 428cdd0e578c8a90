#pragma once
// The small shared types of the cross-tab: the function of a cell level, the order of a key
// level, keys as arrays of variants and the 32-entry arrays of functions and orders.
//
// A cross-tab has at most 32 row, column and cell levels, the size of its function and order
// arrays; `qorClampCrossLevels` keeps a level count inside that range and `qorIsCrossLevel`
// tells whether a level index addresses an entry of the arrays.
#include "platform/Variant.h"

#include <array>
#include <cstdint>
#include <vector>

// The aggregate of one cell level.
enum TqorCrossFunction : uint8_t { cfNone, cfSum, cfMin, cfMax, cfAvg, cfCount };

// The order of one key level. A sorted first level makes lookups binary; soNone keeps keys in
// the order of arrival and soGrouping puts a new key after its closest relative.
enum TqorCrossSortOrder : uint8_t { soAscending, soDescending, soNone, soGrouping };

inline constexpr int qorCrossMaxLevels = 32;

// A row or column key: element i is the value of level i.
using TqorVariantArray = std::vector<Variant>;
using TqorSortArray = std::array<TqorCrossSortOrder, qorCrossMaxLevels>;
using TqorFunctionArray = std::array<TqorCrossFunction, qorCrossMaxLevels>;

// EListError "List index out of bounds (%d)".
[[noreturn]] void qorCrossListError(long long index);

inline constexpr int qorClampCrossLevels(int levels) {
    return levels < 0 ? 0 : (levels > qorCrossMaxLevels ? qorCrossMaxLevels : levels);
}
inline constexpr bool qorIsCrossLevel(int index) {
    return index >= 0 && index < qorCrossMaxLevels;
}

// Every level in one order, every cell level with one function.
inline TqorSortArray qorSortArray(TqorCrossSortOrder order) {
    TqorSortArray result;
    result.fill(order);
    return result;
}
inline TqorFunctionArray qorFunctionArray(TqorCrossFunction function) {
    TqorFunctionArray result;
    result.fill(function);
    return result;
}
