// The button-like controls of dialog pages: button, check box, radio button, bit button and
// speed button.
#include "objects/qorDCtrl.h"

#include "foundation/qorFMX_controls.h"
#include "objects/qorDCtrl_parts.h"
#include "platform/Bitmap.h"
#include "platform/ControlsStandard.h"

namespace {

// Click, Enter/Exit, the three key events and the three mouse events. Among the classes here, only
// the radio button adds double click to this set.
constexpr uint16_t ButtonEvents = ceClick | ceFocus | ceKeys | ceMouse;

} // namespace

// ---- button

void TqorButtonControl::DeclareClass(TDeclare& c) {
    using B = TqorButtonControl;
    c.Name("TqorButtonControl");
    // Templates leave out values equal to a declared Default. Each default must therefore match
    // what the wrapped platform button starts with, or a loaded control keeps the platform's value
    // instead.
    c.Property("Cancel", &B::Cancel, &B::SetCancel).Default(false);
    qorDeclareCaption(c);
    c.Property("Default", &B::Default, &B::SetDefault).Default(false);
    // The type info makes scripts and templates treat ModalResult as the modal-result type rather
    // than a plain integer.
    c.Property("ModalResult", &B::ModalResult, &B::SetModalResult)
        .Type(ModalResultTypeInfo())
        .Default(mrNone);
    c.Property("WordWrap", &B::WordWrap, &B::SetWordWrap).Default(false);
    qorDeclareTabStop(c);
    // Declares the chosen events in the designer's order, whatever order the bits are combined in.
    qorDeclareControlEvents(c, ButtonEvents);
}

// Builds the platform button and hands it to the base through qorInitDialogControl, then gives a
// new button its 75 by 25 start size.
TqorButtonControl::TqorButtonControl(TComponent* owner) : TPublished(owner), FButton(Construct<TButton>()) {
    qorInitDialogControl(this, FButton);
    SetWidth(75);
    SetHeight(25);
}

QString TqorButtonControl::GetDescription() const {
    // The designer's name is the text of the resource key "obButton".
    return qorControlDescription("obButton");
}

bool TqorButtonControl::Cancel() const {
    // Every button property is read from and written to the platform button; this object keeps no
    // copy, so script and screen cannot disagree.
    return FButton->Cancel();
}
void TqorButtonControl::SetCancel(bool value) {
    FButton->SetCancel(value);
}
bool TqorButtonControl::Default() const {
    return FButton->Default();
}
void TqorButtonControl::SetDefault(bool value) {
    FButton->SetDefault(value);
}
TModalResult TqorButtonControl::ModalResult() const {
    return FButton->ModalResult();
}
void TqorButtonControl::SetModalResult(TModalResult value) {
    FButton->SetModalResult(value);
}
bool TqorButtonControl::WordWrap() const {
    return FButton->WordWrap();
}
void TqorButtonControl::SetWordWrap(bool value) {
    FButton->SetWordWrap(value);
}

// ---- check box and radio button

void TqorCheckBoxControl::DeclareClass(TDeclare& c) {
    using B = TqorCheckBoxControl;
    c.Name("TqorCheckBoxControl");
    // Alignment and AllowGrayed use one member for both reading and writing, so they are plain
    // stored values.
    c.Property("Alignment", &B::Alignment, &B::Alignment).Default(taRightJustify);
    qorDeclareCaption(c);
    c.Property("Checked", &B::Checked, &B::SetChecked).Default(false);
    c.Property("AllowGrayed", &B::AllowGrayed, &B::AllowGrayed).Default(false);
    qorDeclareTabStop(c);
    c.Property("WordWrap", &B::WordWrap, &B::SetWordWrap).Default(false);
    qorDeclareControlEvents(c, ButtonEvents);
}

TqorCheckBoxControl::TqorCheckBoxControl(TComponent* owner)
    : TPublished(owner), FCheckBox(Construct<TCheckBox>()) {
    qorInitDialogControl(this, FCheckBox);
    // A new check box starts at 97 by 17.
    SetWidth(97);
    SetHeight(17);
}

QString TqorCheckBoxControl::GetDescription() const {
    return qorControlDescription("obChBoxC");
}

bool TqorCheckBoxControl::Checked() const {
    // Checked maps onto the platform control's IsChecked flag.
    return FCheckBox->IsChecked();
}
void TqorCheckBoxControl::SetChecked(bool value) {
    FCheckBox->SetIsChecked(value);
}
bool TqorCheckBoxControl::WordWrap() const {
    return FCheckBox->WordWrap();
}
void TqorCheckBoxControl::SetWordWrap(bool value) {
    FCheckBox->SetWordWrap(value);
}

void TqorRadioButtonControl::DeclareClass(TDeclare& c) {
    using B = TqorRadioButtonControl;
    c.Name("TqorRadioButtonControl");
    c.Property("Alignment", &B::Alignment, &B::Alignment).Default(taRightJustify);
    qorDeclareCaption(c);
    c.Property("Checked", &B::Checked, &B::SetChecked).Default(false);
    qorDeclareTabStop(c);
    c.Property("WordWrap", &B::WordWrap, &B::SetWordWrap).Default(false);
    // The radio button's events are the button events plus OnDblClick.
    qorDeclareControlEvents(c, ceDblClick | ButtonEvents);
}

TqorRadioButtonControl::TqorRadioButtonControl(TComponent* owner)
    : TPublished(owner), FRadioButton(Construct<TRadioButton>()) {
    qorInitDialogControl(this, FRadioButton);
    // A new radio button starts at 113 by 17.
    SetWidth(113);
    SetHeight(17);
}

QString TqorRadioButtonControl::GetDescription() const {
    return qorControlDescription("obRButton");
}

bool TqorRadioButtonControl::Checked() const {
    return FRadioButton->IsChecked();
}
void TqorRadioButtonControl::SetChecked(bool value) {
    FRadioButton->SetIsChecked(value);
}
bool TqorRadioButtonControl::WordWrap() const {
    return FRadioButton->WordWrap();
}
void TqorRadioButtonControl::SetWordWrap(bool value) {
    FRadioButton->SetWordWrap(value);
}

// ---- bit button and speed button, read from older templates

void TqorBitBtnControl::DeclareClass(TDeclare& c) {
    using B = TqorBitBtnControl;
    c.Name("TqorBitBtnControl");
    c.Property("Glyph", &B::Glyph, &B::SetGlyph);
    qorDeclareCaption(c);
    c.Property("ModalResult", &B::ModalResult, &B::SetModalResult)
        .Type(ModalResultTypeInfo())
        .Default(mrNone);
    c.Property("WordWrap", &B::WordWrap, &B::SetWordWrap).Default(false);
    qorDeclareTabStop(c);
    // Margin (-1), NumGlyphs (1) and Spacing (4) are stored values only read and written through
    // these declarations.
    c.Property("Margin", &B::Margin, &B::Margin).Default(-1);
    c.Property("NumGlyphs", &B::NumGlyphs, &B::NumGlyphs).Default(1);
    c.Property("Spacing", &B::Spacing, &B::Spacing).Default(4);
    qorDeclareControlEvents(c, ButtonEvents);
}

TqorBitBtnControl::TqorBitBtnControl(TComponent* owner)
    : TPublished(owner), FBitBtn(Construct<TToolButton>()) {
    qorInitDialogControl(this, FBitBtn);
    SetWidth(75);
    SetHeight(25);
}

QString TqorBitBtnControl::GetDescription() const {
    return qorControlDescription("obBBtn");
}

TBitmap* TqorBitBtnControl::Glyph() const {
    // Returns the tool button's own bitmap object, not a copy of it.
    return FBitBtn->Bitmap();
}
void TqorBitBtnControl::SetGlyph(TBitmap* value) {
    FBitBtn->SetBitmap(value);
}
TModalResult TqorBitBtnControl::ModalResult() const {
    return FBitBtn->ModalResult();
}
void TqorBitBtnControl::SetModalResult(TModalResult value) {
    FBitBtn->SetModalResult(value);
}
bool TqorBitBtnControl::WordWrap() const {
    return FBitBtn->WordWrap();
}
void TqorBitBtnControl::SetWordWrap(bool value) {
    FBitBtn->SetWordWrap(value);
}

void TqorSpeedButtonControl::DeclareClass(TDeclare& c) {
    using B = TqorSpeedButtonControl;
    c.Name("TqorSpeedButtonControl");
    // The speed button publishes no TabStop and no focus or key events, only click, double click
    // and mouse events.
    c.Property("AllowAllUp", &B::AllowAllUp, &B::AllowAllUp).Default(false);
    qorDeclareCaption(c);
    c.Property("Down", &B::Down, &B::Down).Default(false);
    c.Property("Flat", &B::Flat, &B::Flat).Default(false);
    c.Property("Glyph", &B::Glyph, &B::SetGlyph);
    // Always stored, unlike the base's.
    c.Property("GroupIndex", &TqorComponent::GroupIndex, &TqorComponent::SetGroupIndex);
    c.Property("Margin", &B::Margin, &B::Margin).Default(-1);
    c.Property("Spacing", &B::Spacing, &B::Spacing).Default(4);
    qorDeclareControlEvents(c, ceClick | ceDblClick | ceMouse);
}

TqorSpeedButtonControl::TqorSpeedButtonControl(TComponent* owner)
    : TPublished(owner), FSpeedButton(Construct<TSpeedButton>()), FGlyph(Construct<TBitmap>()) {
    qorInitDialogControl(this, FSpeedButton);
    SetWidth(22);
    SetHeight(22);
}

TqorSpeedButtonControl::~TqorSpeedButtonControl() = default;

QString TqorSpeedButtonControl::GetDescription() const {
    return qorControlDescription("obSBtn");
}

void TqorSpeedButtonControl::SetGlyph(TBitmap* value) {
    // Assign copies value's content into FGlyph. FGlyph stays the same object, and the caller
    // keeps its own bitmap.
    FGlyph->Assign(value);
}
