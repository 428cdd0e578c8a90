#pragma once
// The records both cross-tab benchmarks fill: 100,000 into 1,000 rows by 50 columns, two levels
// each way (rows: 20 groups of 50, columns: 5 years of 10 months), one summed cell level.
#include "objects/qorCross_types.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace crossbench {

constexpr int Records = 100000;

struct TRecord {
    TqorVariantArray Rows, Columns, Cells;
};

// Every crossing is met; the order is scrambled so that lookups land all over the indexes.
inline const std::vector<TRecord>& Data() {
    static const std::vector<TRecord> records = [] {
        std::vector<TRecord> result;
        result.reserve(Records);
        uint32_t seed = 12345;
        auto next = [&seed](uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % range;
        };
        for (int i = 0; i < Records; ++i) {
            const int row = i < 50000 ? i % 1000 : static_cast<int>(next(1000));
            const int column = i < 50000 ? (i / 1000) % 50 : static_cast<int>(next(50));
            result.push_back({{QStringLiteral("Group %1").arg(row / 50, 2, 10, QChar('0')), row % 50},
                              {2000 + column / 10, 1 + column % 10},
                              {1.25 * static_cast<double>(next(1000))}});
        }
        return result;
    }();
    return records;
}

} // namespace crossbench
