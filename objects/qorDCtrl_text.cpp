// The text controls of dialog pages: label, edit and memo.
#include "objects/qorDCtrl.h"

#include "objects/qorDCtrl_parts.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/Formatting.h"

// ---- label

void TqorLabelControl::DeclareClass(TDeclare& c) {
    using L = TqorLabelControl;
    c.Name("TqorLabelControl");
    // Alignment, AutoSize and WordWrap forward to the platform label, so the defaults below must
    // match the values the constructor leaves on it.
    c.Property("Alignment", &L::Alignment, &L::SetAlignment).Default(TTextAlign::taLeading);
    c.Property("AutoSize", &L::AutoSize, &L::SetAutoSize).Default(true);
    qorDeclareCaption(c);
    c.Property("WordWrap", &L::WordWrap, &L::SetWordWrap).Default(false);
    qorDeclareControlEvents(c, ceClick | ceDblClick | ceMouse);
}

TqorLabelControl::TqorLabelControl(TComponent* owner) : TPublished(owner), FLabel(Construct<TLabel>()) {
    // The base gets the label first; the two settings after it then bring the label to the
    // published defaults.
    qorInitDialogControl(this, FLabel);
    // The platform label starts wrapping and without auto size; templates leave out the
    // published defaults, so a new label must start from them.
    FLabel->SetWordWrap(false);
    FLabel->SetAutoSize(true);
}

QString TqorLabelControl::GetDescription() const {
    return qorControlDescription("obLabel");
}

TTextAlign TqorLabelControl::Alignment() const {
    return FLabel->TextAlign();
}
void TqorLabelControl::SetAlignment(TTextAlign value) {
    FLabel->SetTextAlign(value);
}
bool TqorLabelControl::AutoSize() const {
    return FLabel->AutoSize();
}
void TqorLabelControl::SetAutoSize(bool value) {
    FLabel->SetAutoSize(value);
}
bool TqorLabelControl::WordWrap() const {
    return FLabel->WordWrap();
}
void TqorLabelControl::SetWordWrap(bool value) {
    FLabel->SetWordWrap(value);
}

void TqorLabelControl::BeforeStartReport() {
    // With auto size off, the platform label takes its current position and this object's size
    // rounded to integers, e.g. Width 100.6 becomes 101. With auto size on, the label keeps sizing
    // itself.
    if (!FLabel->AutoSize())
        FLabel->SetBounds(FLabel->Position()->X(), FLabel->Position()->Y(), RoundToInt(Width()),
                          RoundToInt(Height()));
}

void TqorLabelControl::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                            long double offsetY) {
    // Before drawing, the two sizes are made to agree. With auto size on, the object takes the
    // label's measured size; otherwise the label takes the object's size.
    if (FLabel->AutoSize()) {
        SetWidth(FLabel->Width());
        SetHeight(FLabel->Height());
    } else {
        BeforeStartReport();
    }
    // Base drawing runs only after the sizes agree, so it uses the settled width and height.
    inherited::Draw(canvas, scaleX, scaleY, offsetX, offsetY);
}

// ---- edit and memo

void TqorCustomEditControl::DeclareClass(TDeclare& c) {
    // The abstract edit base only names itself; its descendants declare the properties.
    c.Name("TqorCustomEditControl");
}

// A descendant passes in its own platform edit and that edit's OnChange slot. The slot is filled
// with the change relay before qorInitDialogControl hands the edit to the base.
TqorCustomEditControl::TqorCustomEditControl(TComponent* owner, TTextControl* edit, TNotifyEvent& change)
    : TPublished(owner), FCustomEdit(edit) {
    change = TNotifyEvent([this](TObject*) { qorRunChangeHandler(this, OnChange); }, this);
    qorInitDialogControl(this, edit);
}

namespace {

// The events of the edit and the memo, after OnChange.
template <typename D>
void DeclareEditEvents(D& c) {
    // OnChange comes first, ahead of the shared events.
    c.Property("OnChange", &TqorCustomEditControl::OnChange, &TqorCustomEditControl::OnChange)
        .Type(qorNotifyEventTypeInfo());
    // The edit and the memo publish all ten base events.
    qorDeclareControlEvents(c, ceClick | ceDblClick | ceFocus | ceKeys | ceMouse);
}

} // namespace

void TqorEditControl::DeclareClass(TDeclare& c) {
    using E = TqorEditControl;
    c.Name("TqorEditControl");
    c.Property("MaxLength", &E::MaxLength, &E::SetMaxLength);
    c.Property("PasswordChar", &E::PasswordChar, &E::SetPasswordChar);
    c.Property("ReadOnly", &E::ReadOnly, &E::SetReadOnly).Default(false);
    qorDeclareTabStop(c);
    c.Property("Text", &E::Text, &E::SetText);
    DeclareEditEvents(c);
}

// The platform edit is built in the delegating call, so it exists when the base constructor
// receives it and its OnChange.
TqorEditControl::TqorEditControl(TComponent* owner) : TqorEditControl(owner, Construct<TEdit>()) {}

TqorEditControl::TqorEditControl(TComponent* owner, TEdit* edit)
    : TPublished(owner, edit, edit->OnChange), FEdit(edit) {
    // A new edit starts at 121 by 21.
    SetWidth(121);
    SetHeight(21);
}

QString TqorEditControl::GetDescription() const {
    return qorControlDescription("obEdit");
}

int TqorEditControl::MaxLength() const {
    return FEdit->MaxLength();
}
void TqorEditControl::SetMaxLength(int value) {
    FEdit->SetMaxLength(value);
}
void TqorEditControl::SetPasswordChar(QChar value) {
    // The character is kept as given so scripts read the same value back. The platform edit only
    // switches masking: '-' or a null character turns it off, and any other character, e.g. '*',
    // turns it on.
    FPasswordChar = value;
    FEdit->SetPassword(value != u'-' && !value.isNull());
}
bool TqorEditControl::ReadOnly() const {
    return FEdit->ReadOnly();
}
void TqorEditControl::SetReadOnly(bool value) {
    FEdit->SetReadOnly(value);
}
QString TqorEditControl::Text() const {
    return FEdit->Text();
}
void TqorEditControl::SetText(const QString& value) {
    FEdit->SetText(value);
}

void TqorMemoControl::DeclareClass(TDeclare& c) {
    using M = TqorMemoControl;
    c.Name("TqorMemoControl");
    c.Property("Lines", &M::Lines, &M::SetLines);
    c.Property("MaxLength", &M::MaxLength, &M::SetMaxLength);
    c.Property("ReadOnly", &M::ReadOnly, &M::SetReadOnly).Default(false);
    qorDeclareTabStop(c);
    // The default true matches the wrapping the constructor turns on.
    c.Property("WordWrap", &M::WordWrap, &M::SetWordWrap).Default(true);
    DeclareEditEvents(c);
}

TqorMemoControl::TqorMemoControl(TComponent* owner) : TqorMemoControl(owner, Construct<TMemo>()) {}

TqorMemoControl::TqorMemoControl(TComponent* owner, TMemo* memo)
    : TPublished(owner, memo, memo->OnChange), FMemo(memo) {
    // The platform memo starts without wrapping; a new memo control starts from its default.
    FMemo->SetWordWrap(true);
    // A new memo starts at 185 by 89, after wrapping has been switched on.
    SetWidth(185);
    SetHeight(89);
}

QString TqorMemoControl::GetDescription() const {
    return qorControlDescription("obMemoC");
}

TStrings* TqorMemoControl::Lines() const {
    // Returns the platform memo's own lines object.
    return FMemo->Lines();
}
void TqorMemoControl::SetLines(TStrings* value) {
    FMemo->SetLines(value);
}
int TqorMemoControl::MaxLength() const {
    return FMemo->MaxLength();
}
void TqorMemoControl::SetMaxLength(int value) {
    FMemo->SetMaxLength(value);
}
bool TqorMemoControl::ReadOnly() const {
    return FMemo->ReadOnly();
}
void TqorMemoControl::SetReadOnly(bool value) {
    FMemo->SetReadOnly(value);
}
bool TqorMemoControl::WordWrap() const {
    return FMemo->WordWrap();
}
void TqorMemoControl::SetWordWrap(bool value) {
    FMemo->SetWordWrap(value);
}
