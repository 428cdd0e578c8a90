/*
 * Gives each chart enumeration its type information, naming its values in ordinal order, and holds
 * the palette and shading helpers that drawing uses. The n-th name pairs with ordinal n, so each
 * list must follow its enum's declaration exactly; in TMultiBar, mbStacked is ordinal 2 and the
 * third name. ChartPaletteColor cycles the palette by index, and ShadeColor scales colour channels
 * for shaded faces.
 */
#include "objects/chart/ChartTypes.h"

#include <algorithm>
#include <array>
#include <cmath>

// Specialises the TypeInfoOf template declared in the header. Adding a value to an enum needs its
// name added here at the same position.
template <>
const TTypeInfo* TypeInfoOf<TLegendStyle>() {
    return EnumTypeInfo<TLegendStyle>("TLegendStyle", {"lsAuto", "lsSeries", "lsValues", "lsLastValues"});
}
template <>
const TTypeInfo* TypeInfoOf<TLegendAlignment>() {
    return EnumTypeInfo<TLegendAlignment>("TLegendAlignment", {"laLeft", "laRight", "laTop", "laBottom"});
}
template <>
const TTypeInfo* TypeInfoOf<TLegendTextStyle>() {
    return EnumTypeInfo<TLegendTextStyle>(
        "TLegendTextStyle",
        {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent", "ltsXValue"});
}
template <>
const TTypeInfo* TypeInfoOf<TChartListOrder>() {
    return EnumTypeInfo<TChartListOrder>("TChartListOrder", {"loNone", "loAscending", "loDescending"});
}
template <>
const TTypeInfo* TypeInfoOf<TGradientDirection>() {
    return EnumTypeInfo<TGradientDirection>("TGradientDirection",
                                            {"gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft"});
}
template <>
const TTypeInfo* TypeInfoOf<TSeriesMarksStyle>() {
    return EnumTypeInfo<TSeriesMarksStyle>(
        "TSeriesMarksStyle", {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue",
                              "smsLegend", "smsPercentTotal", "smsLabelPercentTotal", "smsXValue"});
}
template <>
const TTypeInfo* TypeInfoOf<TAxisLabelStyle>() {
    return EnumTypeInfo<TAxisLabelStyle>("TAxisLabelStyle",
                                         {"talAuto", "talNone", "talValue", "talMark", "talText"});
}
template <>
const TTypeInfo* TypeInfoOf<THorizAxis>() {
    return EnumTypeInfo<THorizAxis>("THorizAxis", {"aTopAxis", "aBottomAxis"});
}
template <>
const TTypeInfo* TypeInfoOf<TVertAxis>() {
    return EnumTypeInfo<TVertAxis>("TVertAxis", {"aLeftAxis", "aRightAxis"});
}
template <>
const TTypeInfo* TypeInfoOf<TSeriesPointerStyle>() {
    return EnumTypeInfo<TSeriesPointerStyle>("TSeriesPointerStyle",
                                             {"psRectangle", "psCircle", "psTriangle", "psDownTriangle",
                                              "psCross", "psDiagCross", "psStar", "psDiamond", "psSmallDot"});
}
template <>
const TTypeInfo* TypeInfoOf<TMultiArea>() {
    return EnumTypeInfo<TMultiArea>("TMultiArea", {"maNone", "maStacked", "maStacked100"});
}
template <>
const TTypeInfo* TypeInfoOf<TMultiBar>() {
    return EnumTypeInfo<TMultiBar>("TMultiBar", {"mbNone", "mbSide", "mbStacked", "mbStacked100"});
}
template <>
const TTypeInfo* TypeInfoOf<TBarStyle>() {
    return EnumTypeInfo<TBarStyle>("TBarStyle", {"bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder",
                                                 "bsEllipse", "bsArrow", "bsRectGradient"});
}
template <>
const TTypeInfo* TypeInfoOf<TPenEndStyle>() {
    return EnumTypeInfo<TPenEndStyle>("TPenEndStyle", {"esRound", "esSquare", "esFlat"});
}
template <>
const TTypeInfo* TypeInfoOf<TPenMode>() {
    // There are sixteen names, from pmBlack at 0 to pmNotXor at 15. pmCopy, the pens' declared
    // default, is ordinal 4.
    return EnumTypeInfo<TPenMode>("TPenMode",
                                  {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                   "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                                   "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"});
}
template <>
const TTypeInfo* TypeInfoOf<TPenStyle>() {
    return EnumTypeInfo<TPenStyle>(
        "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
}
template <>
const TTypeInfo* TypeInfoOf<TBevelCut>() {
    return EnumTypeInfo<TBevelCut>("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
}

template <>
const TTypeInfo* TypeInfoOf<TAlignment>() {
    // The names keep TAlignment's own order, so taCenter is ordinal 2 although it lies between the
    // other two in placement.
    return EnumTypeInfo<TAlignment>("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
}

TAlphaColor ChartPaletteColor(int index) {
    // Twelve colours that stay apart from each other on screen and in grey print.
    static constexpr std::array<TAlphaColor, 12> palette = {0xFF3A6EA5, 0xFFE8812F, 0xFF4F9A45, 0xFFD0413E,
                                                            0xFF8264B0, 0xFF8C5A47, 0xFFD873B8, 0xFF7A7A7A,
                                                            0xFFB4B437, 0xFF35A9B8, 0xFF1F3F73, 0xFFF2C14E};
    const int count = int(palette.size());
    // The double modulo keeps the position in 0 to 11, negative indexes included. Index -1 gives
    // (-1 + 12) % 12 = 11, the last colour, and index 13 gives 1.
    return palette[size_t(((index % count) + count) % count)];
}

TAlphaColor ShadeColor(TAlphaColor color, double factor) {
    // Each channel is multiplied, rounded to the nearest integer and clamped to 0..255. For
    // example, 200 at factor 0.5 gives 100, and at 1.5 gives 300, clamped to 255.
    const auto scale = [factor](uint8_t channel) {
        return uint8_t(std::clamp(std::lround(channel * factor), 0L, 255L));
    };
    // Alpha is passed through unscaled, so shading never changes transparency.
    return MakeAlphaColor(AlphaOf(color), scale(RedOf(color)), scale(GreenOf(color)), scale(BlueOf(color)));
}
