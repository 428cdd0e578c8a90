#include "platform/Font.h"

#include "platform/Fonts.h"

template <>
const TTypeInfo* TypeInfoOf<TFontStyle>() {
    return EnumTypeInfo<TFontStyle>("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
}
template <>
const TTypeInfo* TypeInfoOf<TFontStyles>() {
    return SetTypeInfo<TFontStyle>("TFontStyles");
}

void TFont::DeclareClass(TDeclare& c) {
    c.Name("TFont");
    c.Property("Family", &TFont::Family, &TFont::SetFamily);
    c.Property("Size", &TFont::Size, &TFont::SetSize);
    c.Property("Style", &TFont::Style, &TFont::SetStyle).Default({});
}

void TFont::Assign(TPersistent* source) {
    if (auto* font = ObjectAs<TFont>(source))
        Assign(*font);
    else
        inherited::Assign(source);
}

void TFont::Assign(const TFont& source) {
    if (&source == this || Equals(source)) return;
    FFamily = source.FFamily;
    FSize = source.FSize;
    FStyle = source.FStyle;
    Changed();
}

bool TFont::Equals(const TFont& other) const {
    return FFamily == other.FFamily && FSize == other.FSize && FStyle == other.FStyle;
}

void TFont::SetFamily(const QString& family) {
    if (family == FFamily) return;
    FFamily = family;
    Changed();
}

void TFont::SetSize(float size) {
    if (size == FSize) return;
    FSize = size;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

QFont TFont::ToQFont() const {
    return MakeQFont(FFamily, FSize, FStyle);
}

void TFont::Changed() {
    OnChanged(this);
}
