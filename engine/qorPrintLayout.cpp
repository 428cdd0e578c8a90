// Tiling pages over sheets for split and join printing.
#include "engine/qorPrintLayout.h"

#include "platform/Formatting.h"

#include <algorithm>
#include <cmath>

int qorTilesAlong(long double pageLength, long double sheetLength) {
    if (!(sheetLength > 0) || !std::isfinite(double(pageLength))) return 1;
    const long double whole = std::trunc(pageLength / sheetLength);
    long double tiles = whole + 1;
    if (std::fabs(whole * sheetLength - pageLength) < 11) tiles = RoundHalfEven(pageLength / sheetLength);
    // A page just over 0 mm still takes a sheet; a huge one is capped well before overflow.
    return int(std::clamp<long double>(tiles, 1, 10000));
}

TqorTiling qorSplitPage(long double pageWidth, long double pageHeight, long double sheetWidth,
                        long double sheetHeight) {
    TqorTiling upright{qorTilesAlong(pageWidth, sheetWidth), qorTilesAlong(pageHeight, sheetHeight), false};
    TqorTiling turned{qorTilesAlong(pageWidth, sheetHeight), qorTilesAlong(pageHeight, sheetWidth), true};
    return turned.Count() < upright.Count() ? turned : upright;
}
