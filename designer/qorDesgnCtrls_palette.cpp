// The colour table of the pickers and their hit zones.
#include "designer/qorDesgnCtrls_palette.h"

#include <algorithm>
#include <cmath>

namespace {

// Six rows of eight. The last row, from qorFirstCustomColor, holds qorFreeColorSlot throughout, so
// every custom slot starts free.
constexpr std::array<TAlphaColor, qorColorCount> DefaultColors = {
    0x00000000, 0xFFFFFFFF, 0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
    0xFF808080, 0xFFC0C0C0, 0xFF008080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF,
    0xFFCCCCCC, 0xFFE4E4E4, 0xFF00FFFF, 0xFF00CCFF, 0xFF00CC98, 0xFF98FFFF, 0xFFFFCC00, 0xFFFF98CC,
    0xFFD8D8D8, 0xFFF0F0F0, 0xFFFFFFDC, 0xFFCAE4FF, 0xFFCCFFCC, 0xFFCCFFFF, 0xFFFFF4CC, 0xFFCC98FF,
    0xFF808080, 0xFF46DAFF, 0xFF9BEBFF, 0xFF00A47B, 0xFFFDBD97, 0xFFFED3BA, 0xFF6ACFFF, 0xFFFFF4CC,
    0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080,
};

} // namespace

// One table per process, filled from the defaults on first call; custom colours added later stay.
std::array<TAlphaColor, qorColorCount>& qorColorTable() {
    static std::array<TAlphaColor, qorColorCount> table = DefaultColors;
    return table;
}

void qorAddCustomColor(TAlphaColor color) {
    auto& table = qorColorTable();
    // A colour already anywhere in the table, fixed rows included, changes nothing.
    if (std::find(table.begin(), table.end(), color) != table.end()) return;
    for (int i = qorFirstCustomColor; i < qorColorCount; ++i)
        if (table[i] == qorFreeColorSlot) {
            table[i] = color;
            return;
        }
    // No slot is free: entries 41–47 move to 40–46, the old 40 is lost, and the new colour goes to
    // 47.
    std::copy(table.begin() + qorFirstCustomColor + 1, table.end(), table.begin() + qorFirstCustomColor);
    table[qorColorCount - 1] = color;
}

int qorColorItemAt(float x, float y) {
    // The negated test also rejects NaN. For example, (42, 26) gives column 2 and row 1, so item
    // 10. Any y from 113 gives row 6, the button. Columns past the eighth clamp to 7.
    if (!(x >= 5 && y >= 5 && x < qorColorSelectorWidth && y < qorColorSelectorHeight)) return qorNoItem;
    const int column = std::min(7, int((x - 5) / qorColorCell));
    const int row = int((y - 5) / qorColorCell);
    return row >= 6 ? qorColorButton : row * 8 + column;
}

int qorLineItemAt(float x, float y) {
    if (!(x >= 0 && y >= 5 && x < qorLineSelectorWidth && y < qorLineSelectorHeight)) return qorNoItem;
    // For example, y = 40 gives (35)/16, row 2. Rows past the last clamp to 5.
    return std::min(qorLineStyleCount - 1, int((y - 5) / qorLineRow));
}
