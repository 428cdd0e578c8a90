#pragma once
// What the designer's small editor dialogs (picture, frame, strings, styles, variables, report
// options and the like) share: named controls placed in one call, and the keys every dialog
// answers the same way.
//
//     TEdit* nameE = qorNewControl<TEdit>(this, panel, u"NameE", 8, 30, 200, 22);
//     memo->OnKeyDown = TKeyEvent([this](TObject*, uint16_t& key, QChar&, TShiftState shift) {
//         qorDialogKey(this, key, shift);
//     }, this);
//
// Controls are owned by the form and found by the names the dialogs document.
#include "platform/Controls.h"
#include "platform/ControlsEdit.h"
#include "platform/Forms.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// A control of class T named `name`, owned by `owner` and placed on `parent`.
template <class T>
T* qorNewControl(TComponent* owner, TFmxObject* parent, const char16_t* name, float x = 0, float y = 0,
                 float width = 0, float height = 0) {
    T* control = Construct<T>(owner);
    control->SetName(QString::fromUtf16(name));
    control->SetParent(parent);
    if (width > 0 || height > 0) control->SetBounds(x, y, width, height);
    return control;
}

// Ctrl+Enter closes `form` with OK, Escape with Cancel, F1 asks the resource manager for help.
// True when the key was one of these (it is then cleared).
bool qorDialogKey(TCommonCustomForm* form, uint16_t& key, TShiftState shift);

// F1 on `form` asks the resource manager for help (the form's OnKeyDown).
void qorHelpOnF1(TCommonCustomForm* form);

// Each control's text from its resource number; with `hints` its hint too (tool buttons,
// which carry their caption as hint).
void qorSetTexts(std::initializer_list<std::pair<TTextControl*, int>> texts, bool hints = false);

// Before `form` closes with OK, `check` reads every field the dialog applies and raises for one
// it cannot take (a number that is none, a size below zero): the message is shown, the control
// `check` names in `bad` gets the focus, and the form stays open with nothing applied.
void qorCheckBeforeOk(TCommonCustomForm* form, std::function<void(TControl*& bad)> check);

// An edit box whose text must read as a number before its dialog applies anything.
struct TqorNumberField {
    TCustomEdit* Edit;
    bool Whole; // a whole number, else a float with either decimal separator
};
using TqorNumberFields = std::vector<TqorNumberField>;

// Raises the platform's conversion error of the first field whose text does not read, with
// that field in `bad` (a check for qorCheckBeforeOk):
//     qorCheckBeforeOk(this, [this](TControl*& bad) { qorCheckNumbers(NumberFields(), bad); });
void qorCheckNumbers(const TqorNumberFields& fields, TControl*& bad);
// The same where no control needs the focus.
void qorCheckNumbers(const TqorNumberFields& fields);

// A memo's text without the break that ends its last line.
QString qorMemoText(const TMemo* memo);
// Replaces the memo's selection (or inserts at the caret) by `text` and puts the caret after it.
void qorInsertIntoMemo(TMemo* memo, const QString& text);
