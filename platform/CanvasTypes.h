#pragma once
// Enumerations of the drawing layer, with the platform's names and ordinals (scripts and
// stored files see the ordinals), and their property types.
#include "platform/Geometry.h"
#include "platform/TypeInfo.h"

enum TBrushKind { bkNone, bkSolid, bkGradient, bkBitmap, bkResource, bkGrab };
enum TGradientStyle { gsLinear, gsRadial };
enum TWrapMode { wmTile, wmTileOriginal, wmTileStretch };

enum TStrokeCap { scFlat, scRound };
enum TStrokeJoin { sjMiter, sjRound, sjBevel };
enum TStrokeDash { sdSolid, sdDash, sdDot, sdDashDot, sdDashDotDot, sdCustom };

enum TCorner { crTopLeft, crTopRight, crBottomLeft, crBottomRight };
using TCorners = TSet<TCorner>;
constexpr TCorners AllCorners{crTopLeft, crTopRight, crBottomLeft, crBottomRight};
enum TCornerType { ctRound, ctBevel, ctInnerRound, ctInnerLine };

enum TSide { sdTop, sdLeft, sdBottom, sdRight };
using TSides = TSet<TSide>;
constexpr TSides AllSides{sdTop, sdLeft, sdBottom, sdRight};

// Scoped: the names taCenter... also belong to TAlignment.
enum class TTextAlign { taCenter, taLeading, taTrailing };
enum TFillTextFlag { ftRightToLeft };
using TFillTextFlags = TSet<TFillTextFlag>;
// What a text that does not fit its rectangle loses: nothing, characters or whole words
// (an ellipsis marks the cut).
enum TTextTrimming { ttNone, ttCharacter, ttWord };

enum TPathPointKind { ppMoveTo, ppLineTo, ppCurveTo, ppClose };

template <>
const TTypeInfo* TypeInfoOf<TBrushKind>();
template <>
const TTypeInfo* TypeInfoOf<TGradientStyle>();
template <>
const TTypeInfo* TypeInfoOf<TWrapMode>();
template <>
const TTypeInfo* TypeInfoOf<TStrokeCap>();
template <>
const TTypeInfo* TypeInfoOf<TStrokeJoin>();
template <>
const TTypeInfo* TypeInfoOf<TStrokeDash>();
template <>
const TTypeInfo* TypeInfoOf<TCorner>();
template <>
const TTypeInfo* TypeInfoOf<TCorners>();
template <>
const TTypeInfo* TypeInfoOf<TCornerType>();
template <>
const TTypeInfo* TypeInfoOf<TSide>();
template <>
const TTypeInfo* TypeInfoOf<TSides>();
template <>
const TTypeInfo* TypeInfoOf<TTextAlign>();
template <>
const TTypeInfo* TypeInfoOf<TFillTextFlag>();
template <>
const TTypeInfo* TypeInfoOf<TFillTextFlags>();
template <>
const TTypeInfo* TypeInfoOf<TTextTrimming>();
template <>
const TTypeInfo* TypeInfoOf<TPathPointKind>();
