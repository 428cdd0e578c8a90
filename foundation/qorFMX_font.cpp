#include "foundation/qorFMX.h"

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Formatting.h"

#include <algorithm>
#include <cmath>
#include <limits>

void TqorFont::DeclareClass(TDeclare& c) {
    c.Name("TqorFont");
    c.Property("Name", &TqorFont::Name, &TqorFont::SetName);
    c.Property("Size", &TqorFont::Size, &TqorFont::SetSize);
    c.Property("PixelsPerInch", &TqorFont::PixelsPerInch, &TqorFont::SetPixelsPerInch);
    c.Property("Style", &TqorFont::Style, &TqorFont::SetStyle).Default({});
    c.Property("Color", &TqorFont::Color, &TqorFont::SetColor)
        .Type(AlphaColorTypeInfo())
        .Default(DefaultColor);
    c.Property("Height", &TqorFont::Height, &TqorFont::SetHeight);
    c.Property("OnChange", &TqorFont::OnChange, &TqorFont::SetOnChange);
}

TqorFont::TqorFont() : FPixelsPerInch(static_cast<float>(ScreenPixelsPerInch)) {}

void TqorFont::Assign(TPersistent* source) {
    auto* font = ObjectAs<TqorFont>(source);
    if (!font) {
        inherited::Assign(source);
        return;
    }
    FName = font->FName;
    FSize = font->FSize;
    FStyle = font->FStyle;
    FColor = font->FColor;
    DoChange();
}

void TqorFont::AssignToFont(TFont* font) const {
    font->SetFamily(FName);
    font->SetSize(FSize);
    font->SetStyle(FStyle);
}

void TqorFont::AssignToCanvas(TCanvas* canvas) const {
    canvas->Font()->SetFamily(FName);
    canvas->Font()->SetSize(FSize * FPixelsPerInch / 72);
    canvas->Font()->SetStyle(FStyle);
    canvas->Fill()->SetColor(FColor);
}

float TqorFont::GetHeight(TCanvas*) const {
    return FSize * FPixelsPerInch / 72;
}

void TqorFont::SetName(const QString& value) {
    // An empty name names no font, and files do not store it: it would come back as Arial.
    if (value == FName || value.isEmpty()) return;
    FName = value;
    DoChange();
}

void TqorFont::SetSize(float value) {
    if (value == FSize) return;
    FSize = value;
    DoChange();
}

void TqorFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    DoChange();
}

void TqorFont::SetColor(TAlphaColor value) {
    if (value == FColor) return;
    FColor = value;
    DoChange();
}

int TqorFont::Height() const {
    // A size or resolution read from a file may be absurd: the height saturates instead of
    // raising, so that whatever loaded can still be saved and drawn.
    const long double pixels = static_cast<long double>(FSize) * FPixelsPerInch / 72;
    if (std::isnan(pixels)) return 0;
    constexpr long double limit = std::numeric_limits<int>::max();
    return -static_cast<int>(RoundHalfEven(std::clamp(pixels, -limit, limit)));
}

void TqorFont::SetHeight(int value) {
    // Templates store both Size and Height; a height that the current size already gives
    // must not round a fractional size (10.5 points would come back as 10).
    if (value == Height()) return;
    SetSize(static_cast<float>(-RoundToInt(static_cast<long double>(value) * 72 / FPixelsPerInch)));
}

void TqorFont::DoChange() {
    OnChange(this);
}
