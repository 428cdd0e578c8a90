#pragma once
// Enumerations of the drawing layer, with the platform's names and ordinals (scripts and
// stored files see the ordinals).
#include "platform/Geometry.h"

enum TBrushKind { bkNone, bkSolid, bkGradient, bkBitmap, bkResource, bkGrab };
enum TGradientStyle { gsLinear, gsRadial };
enum TWrapMode { wmTile, wmTileOriginal, wmTileStretch };

enum TStrokeCap { scFlat, scRound };
enum TStrokeJoin { sjMiter, sjRound, sjBevel };
enum TStrokeDash { sdSolid, sdDash, sdDot, sdDashDot, sdDashDotDot, sdCustom };

enum TCorner { crTopLeft, crTopRight, crBottomLeft, crBottomRight };
using TCorners = TEnumSet<TCorner>;
constexpr TCorners AllCorners{crTopLeft, crTopRight, crBottomLeft, crBottomRight};
enum TCornerType { ctRound, ctBevel, ctInnerRound, ctInnerLine };

enum TSide { sdTop, sdLeft, sdBottom, sdRight };
using TSides = TEnumSet<TSide>;
constexpr TSides AllSides{sdTop, sdLeft, sdBottom, sdRight};

// Scoped: the names taCenter... also belong to TAlignment.
enum class TTextAlign { taCenter, taLeading, taTrailing };
enum TFillTextFlag { ftRightToLeft };
using TFillTextFlags = TEnumSet<TFillTextFlag>;
// What a text that does not fit its rectangle loses: nothing, characters or whole words
// (an ellipsis marks the cut).
enum TTextTrimming { ttNone, ttCharacter, ttWord };

enum TPathPointKind { ppMoveTo, ppLineTo, ppCurveTo, ppClose };
