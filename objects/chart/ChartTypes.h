#pragma once
// The enumerations of the chart library, with the value names and ordinals that scripts and
// stored charts use, and the colour helpers its drawing shares.
//
// Every enumeration a published property holds has its type information here, so the
// inspector, scripts and the chart stream see it by name:
//
//     bar->MultiBar();                                  // mbSide
//     GetEnumName(TypeInfoOf<TMultiBar>(), mbStacked);  // "mbStacked"
#include "platform/Geometry.h"
#include "platform/TypeInfo.h"

#include <cstdint>

enum TLegendStyle : uint8_t { lsAuto, lsSeries, lsValues, lsLastValues };
enum TLegendAlignment : uint8_t { laLeft, laRight, laTop, laBottom };
enum TLegendTextStyle : uint8_t {
    ltsPlain,
    ltsLeftValue,
    ltsRightValue,
    ltsLeftPercent,
    ltsRightPercent,
    ltsXValue
};
enum TChartListOrder : uint8_t { loNone, loAscending, loDescending };
enum TGradientDirection : uint8_t { gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft };
enum TSeriesMarksStyle : uint8_t {
    smsValue,
    smsPercent,
    smsLabel,
    smsLabelPercent,
    smsLabelValue,
    smsLegend,
    smsPercentTotal,
    smsLabelPercentTotal,
    smsXValue
};
enum TAxisLabelStyle : uint8_t { talAuto, talNone, talValue, talMark, talText };
enum THorizAxis : uint8_t { aTopAxis, aBottomAxis };
enum TVertAxis : uint8_t { aLeftAxis, aRightAxis };
enum TSeriesPointerStyle : uint8_t {
    psRectangle,
    psCircle,
    psTriangle,
    psDownTriangle,
    psCross,
    psDiagCross,
    psStar,
    psDiamond,
    psSmallDot
};
enum TMultiArea : uint8_t { maNone, maStacked, maStacked100 };
enum TMultiBar : uint8_t { mbNone, mbSide, mbStacked, mbStacked100 };
enum TBarStyle : uint8_t {
    bsRectangle,
    bsPyramid,
    bsInvPyramid,
    bsCilinder,
    bsEllipse,
    bsArrow,
    bsRectGradient
};
enum TPenEndStyle : uint8_t { esRound, esSquare, esFlat };
enum TPenMode : uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// The raised or sunken edges of the chart panel.
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
// Horizontal placement of titles, with the ordinals scripts name them by.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

template <>
const TTypeInfo* TypeInfoOf<TLegendStyle>();
template <>
const TTypeInfo* TypeInfoOf<TLegendAlignment>();
template <>
const TTypeInfo* TypeInfoOf<TLegendTextStyle>();
template <>
const TTypeInfo* TypeInfoOf<TChartListOrder>();
template <>
const TTypeInfo* TypeInfoOf<TGradientDirection>();
template <>
const TTypeInfo* TypeInfoOf<TSeriesMarksStyle>();
template <>
const TTypeInfo* TypeInfoOf<TAxisLabelStyle>();
template <>
const TTypeInfo* TypeInfoOf<THorizAxis>();
template <>
const TTypeInfo* TypeInfoOf<TVertAxis>();
template <>
const TTypeInfo* TypeInfoOf<TSeriesPointerStyle>();
template <>
const TTypeInfo* TypeInfoOf<TMultiArea>();
template <>
const TTypeInfo* TypeInfoOf<TMultiBar>();
template <>
const TTypeInfo* TypeInfoOf<TBarStyle>();
template <>
const TTypeInfo* TypeInfoOf<TPenEndStyle>();
template <>
const TTypeInfo* TypeInfoOf<TPenMode>();
template <>
const TTypeInfo* TypeInfoOf<TPenStyle>();
template <>
const TTypeInfo* TypeInfoOf<TBevelCut>();
template <>
const TTypeInfo* TypeInfoOf<TAlignment>();

// The colour a series or a point gets when it has none of its own: the library's palette,
// repeated.
TAlphaColor ChartPaletteColor(int index);
// The colour with red, green and blue scaled by `factor` (below 1 darker, above 1 lighter,
// clamped), alpha kept; the shaded faces of 3-D shapes.
TAlphaColor ShadeColor(TAlphaColor color, double factor);
