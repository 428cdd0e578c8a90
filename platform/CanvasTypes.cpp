/*
 * Supplies run-time type information for the canvas's enumerations and sets, so published
 * properties such as a brush's Kind or a gradient's Style can be read and written by name. Each
 * enumeration lists its value names in declaration order, and each set type is built from its
 * element enumeration.
 */
#include "platform/CanvasTypes.h"

template <>
const TTypeInfo* TypeInfoOf<TBrushKind>() {
    // Of these kinds, TBrush::IsVisible and ToQBrush paint only bkSolid, bkGradient and bkBitmap;
    // the other three give no brush.
    return EnumTypeInfo<TBrushKind>("TBrushKind",
                                    {"bkNone", "bkSolid", "bkGradient", "bkBitmap", "bkResource", "bkGrab"});
}
template <>
const TTypeInfo* TypeInfoOf<TGradientStyle>() {
    return EnumTypeInfo<TGradientStyle>("TGradientStyle", {"gsLinear", "gsRadial"});
}
template <>
const TTypeInfo* TypeInfoOf<TWrapMode>() {
    // TBrush::ToQBrush treats only wmTileStretch differently, stretching one copy of the image
    // over the bounds.
    return EnumTypeInfo<TWrapMode>("TWrapMode", {"wmTile", "wmTileOriginal", "wmTileStretch"});
}
template <>
const TTypeInfo* TypeInfoOf<TStrokeCap>() {
    return EnumTypeInfo<TStrokeCap>("TStrokeCap", {"scFlat", "scRound"});
}
template <>
const TTypeInfo* TypeInfoOf<TStrokeJoin>() {
    return EnumTypeInfo<TStrokeJoin>("TStrokeJoin", {"sjMiter", "sjRound", "sjBevel"});
}
template <>
const TTypeInfo* TypeInfoOf<TStrokeDash>() {
    return EnumTypeInfo<TStrokeDash>("TStrokeDash",
                                     {"sdSolid", "sdDash", "sdDot", "sdDashDot", "sdDashDotDot", "sdCustom"});
}
template <>
const TTypeInfo* TypeInfoOf<TCorner>() {
    return EnumTypeInfo<TCorner>("TCorner", {"crTopLeft", "crTopRight", "crBottomLeft", "crBottomRight"});
}
template <>
const TTypeInfo* TypeInfoOf<TCorners>() {
    return SetTypeInfo<TCorner>("TCorners");
}
template <>
const TTypeInfo* TypeInfoOf<TCornerType>() {
    return EnumTypeInfo<TCornerType>("TCornerType", {"ctRound", "ctBevel", "ctInnerRound", "ctInnerLine"});
}
template <>
const TTypeInfo* TypeInfoOf<TSide>() {
    return EnumTypeInfo<TSide>("TSide", {"sdTop", "sdLeft", "sdBottom", "sdRight"});
}
template <>
const TTypeInfo* TypeInfoOf<TSides>() {
    return SetTypeInfo<TSide>("TSides");
}
template <>
const TTypeInfo* TypeInfoOf<TTextAlign>() {
    return EnumTypeInfo<TTextAlign>("TTextAlign", {"taCenter", "taLeading", "taTrailing"});
}
template <>
const TTypeInfo* TypeInfoOf<TFillTextFlag>() {
    return EnumTypeInfo<TFillTextFlag>("TFillTextFlag", {"ftRightToLeft"});
}
template <>
const TTypeInfo* TypeInfoOf<TFillTextFlags>() {
    return SetTypeInfo<TFillTextFlag>("TFillTextFlags");
}
template <>
const TTypeInfo* TypeInfoOf<TTextTrimming>() {
    // With ttWord the text code cuts a line at its last blank while one remains; with ttCharacter
    // it removes one character at a time; ttNone draws lines whole.
    return EnumTypeInfo<TTextTrimming>("TTextTrimming", {"ttNone", "ttCharacter", "ttWord"});
}
template <>
const TTypeInfo* TypeInfoOf<TPathPointKind>() {
    return EnumTypeInfo<TPathPointKind>("TPathPointKind", {"ppMoveTo", "ppLineTo", "ppCurveTo", "ppClose"});
}
