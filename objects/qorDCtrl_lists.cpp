// The choosing controls of dialog pages: list box, combo box and date edit.
#include "objects/qorDCtrl.h"

#include "objects/qorDCtrl_parts.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/Strings.h"

namespace {

// Click, double click, Enter/Exit and the key events. Of the choosing controls, only the list box
// adds the mouse events.
constexpr uint16_t ChoiceEvents = ceClick | ceDblClick | ceFocus | ceKeys;

} // namespace

// ---- list box

void TqorListBoxControl::DeclareClass(TDeclare& c) {
    using L = TqorListBoxControl;
    c.Name("TqorListBoxControl");
    // Only Items is published. ItemIndex is left out here, which is why the script module adds it
    // by hand.
    c.Property("Items", &L::Items, &L::SetItems);
    qorDeclareTabStop(c);
    qorDeclareControlEvents(c, ChoiceEvents | ceMouse);
}

TqorListBoxControl::TqorListBoxControl(TComponent* owner)
    : TPublished(owner), FListBox(Construct<TListBox>()) {
    qorInitDialogControl(this, FListBox);
    // A new list box starts at 121 by 97.
    SetWidth(121);
    SetHeight(97);
}

QString TqorListBoxControl::GetDescription() const {
    return qorControlDescription("obLBox");
}

TStrings* TqorListBoxControl::Items() const {
    // Returns the platform list's own strings object, so changes made through it show at once.
    return FListBox->Items();
}
void TqorListBoxControl::SetItems(TStrings* value) {
    FListBox->SetItems(value);
}
int TqorListBoxControl::ItemIndex() const {
    // For scripts this is reachable only through the script module's ItemIndex property.
    return FListBox->ItemIndex();
}
void TqorListBoxControl::SetItemIndex(int value) {
    FListBox->SetItemIndex(value);
}

// ---- combo box

void TqorComboBoxControl::DeclareClass(TDeclare& c) {
    using B = TqorComboBoxControl;
    c.Name("TqorComboBoxControl");
    c.Property("Items", &B::Items, &B::SetItems);
    qorDeclareTabStop(c);
    c.Property("Text", &B::Text, &B::SetText);
    c.Property("ItemIndex", &B::ItemIndex, &B::SetItemIndex);
    // OnChange holds a procedure name as a string, typed as a notify event so the designer offers
    // procedures.
    c.Property("OnChange", &B::OnChange, &B::OnChange).Type(qorNotifyEventTypeInfo());
    qorDeclareControlEvents(c, ChoiceEvents);
}

TqorComboBoxControl::TqorComboBoxControl(TComponent* owner)
    : TPublished(owner), FComboBox(Construct<TComboBox>()) {
    // The platform change event is set before the base takes the control. It runs the procedure
    // OnChange names with this control, and nothing happens for an empty name or outside a report.
    FComboBox->OnChange = TNotifyEvent([this](TObject*) { qorRunChangeHandler(this, OnChange); }, this);
    qorInitDialogControl(this, FComboBox);
    SetWidth(145);
    // A new combo box starts at 145 by 21.
    SetHeight(21);
}

QString TqorComboBoxControl::GetDescription() const {
    return qorControlDescription("obCBox");
}

TStrings* TqorComboBoxControl::Items() const {
    return FComboBox->Items();
}
void TqorComboBoxControl::SetItems(TStrings* value) {
    FComboBox->SetItems(value);
}
QString TqorComboBoxControl::Text() const {
    // Text reads and writes all the items as one text, not the edit field. Setting "a" + line
    // break + "b" replaces the items with two lines.
    return FComboBox->Items()->Text();
}
void TqorComboBoxControl::SetText(const QString& value) {
    FComboBox->Items()->SetText(value);
}
int TqorComboBoxControl::ItemIndex() const {
    // Unlike the list box's, this ItemIndex is published and stored.
    return FComboBox->ItemIndex();
}
void TqorComboBoxControl::SetItemIndex(int value) {
    FComboBox->SetItemIndex(value);
}

// ---- date edit

void TqorDateEditControl::DeclareClass(TDeclare& c) {
    using D = TqorDateEditControl;
    c.Name("TqorDateEditControl");
    // Date is a double typed as a date; Time and WeekNumbers are stored values only.
    c.Property("Date", &D::Date, &D::SetDate).Type(DateTypeInfo());
    qorDeclareTabStop(c);
    c.Property("Time", &D::Time, &D::Time).Type(TimeTypeInfo());
    c.Property("WeekNumbers", &D::WeekNumbers, &D::WeekNumbers);
    c.Property("OnChange", &D::OnChange, &D::OnChange).Type(qorNotifyEventTypeInfo());
    qorDeclareControlEvents(c, ChoiceEvents);
}

TqorDateEditControl::TqorDateEditControl(TComponent* owner)
    : TPublished(owner), FDateEdit(Construct<TDateEdit>()) {
    // The same change relay as the combo box, installed before qorInitDialogControl.
    FDateEdit->OnChange = TNotifyEvent([this](TObject*) { qorRunChangeHandler(this, OnChange); }, this);
    qorInitDialogControl(this, FDateEdit);
    SetWidth(145);
    SetHeight(21);
}

QString TqorDateEditControl::GetDescription() const {
    return qorControlDescription("obDateEdit");
}

double TqorDateEditControl::Date() const {
    // Date reads straight from the platform date edit each time.
    return FDateEdit->Date();
}
void TqorDateEditControl::SetDate(double value) {
    FDateEdit->SetDate(value);
}
