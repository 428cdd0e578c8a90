/*
 * Registers TFont's stored properties and the type information of its style enum and set, and
 * keeps track of font changes. Each setter goes through Give, which marks its part in FGiven and
 * fires OnChanged. Assign copies the values and the given marks together and notifies once.
 * ToQFont builds the full Qt font through MakeQFont, while ToGivenQFont copies only the given
 * parts, leaving the rest unset for a widget to inherit.
 */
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
    // The early return avoids a needless OnChanged. A font equal in values but with different
    // given marks is still copied and still notifies.
    if (&source == this || (Equals(source) && FGiven == source.FGiven)) return;
    FFamily = source.FFamily;
    FSize = source.FSize;
    FStyle = source.FStyle;
    FGiven = source.FGiven;
    Changed();
}

bool TFont::Equals(const TFont& other) const {
    return FFamily == other.FFamily && FSize == other.FSize && FStyle == other.FStyle;
}

template <typename T>
void TFont::Give(TFontPart part, T& field, const T& value) {
    // Setting the current value still notifies the first time, because the part becomes given:
    // SetSize(12) on a fresh font (size 12, nothing given) marks fpSize and calls Changed.
    if (field == value && FGiven.Contains(part)) return;
    field = value;
    FGiven.Include(part);
    Changed();
}

void TFont::SetFamily(const QString& family) {
    Give(fpFamily, FFamily, family);
}

void TFont::SetSize(float size) {
    Give(fpSize, FSize, size);
}

void TFont::SetStyle(TFontStyles style) {
    Give(fpStyle, FStyle, style);
}

QFont TFont::ToQFont() const {
    return MakeQFont(FFamily, FSize, FStyle);
}

QFont TFont::ToGivenQFont() const {
    const QFont full = ToQFont();
    QFont given;
    if (FGiven.Contains(fpFamily)) given.setFamily(full.family());
    // pixelSize is the rounded size MakeQFont gave the full font, so a given size of 12.6 reaches
    // the widget as 13.
    if (FGiven.Contains(fpSize)) given.setPixelSize(full.pixelSize());
    // The four style flags are given together, so a font given only fsBold also forces italic,
    // underline and strike-out off.
    if (FGiven.Contains(fpStyle)) {
        given.setBold(full.bold());
        given.setItalic(full.italic());
        given.setUnderline(full.underline());
        given.setStrikeOut(full.strikeOut());
    }
    return given;
}

void TFont::Changed() {
    OnChanged(this);
}
