// TqorHighlight: the class table and copies of the conditional highlight.
#include "report/qorClass.h"

// Declares the highlight's published properties and copies one highlight into another. The
// constructor creates the owned font and gives it a colour of its own, so highlighted text stands
// apart by default. Assign copies the font, colour and condition, and leaves the printing state
// untouched.
void TqorHighlight::DeclareClass(TDeclare& c) {
    c.Name("TqorHighlight");
    c.Property("Active", &TqorHighlight::Active, &TqorHighlight::SetActive).Default(false);
    c.Property("Color", &TqorHighlight::Color, &TqorHighlight::SetColor)
        .Type(AlphaColorTypeInfo())
        .Default(0);
    c.Property("Condition", &TqorHighlight::Condition, &TqorHighlight::SetCondition);
    c.Property("Font", &TqorHighlight::Font, &TqorHighlight::SetFont);
}

TqorHighlight::TqorHighlight() : FFont(Construct<TqorFont>()) {
    // Color keeps its field value of 0, which matches its declared default, so only the font
    // colour marks a new highlight.
    FFont->SetColor(0xFFFF0000);
}

TqorHighlight::~TqorHighlight() = default;

void TqorHighlight::Assign(TPersistent* source) {
    auto* highlight = ObjectAs<TqorHighlight>(source);
    if (!highlight) return inherited::Assign(source);
    // The font is copied into the existing owned font, so the two highlights never share one.
    FFont->Assign(highlight->Font());
    FColor = highlight->FColor;
    FCondition = highlight->FCondition;
}
