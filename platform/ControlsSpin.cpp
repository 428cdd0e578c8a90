/*
 * Backs the spin box and the unit-suffixed number box with a Qt double spin box. User edits reach
 * the control through the box's valueChanged signal and ValueFromWidget. ShowValue pushes the
 * control's decimals, range, step and value back onto the box with its signals blocked, so a push
 * never comes back as a change. TComboTrackBar reaches the box's line edit through TSpinWidget to
 * show a text apart from the value.
 */
#include "platform/ControlsSpin.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

namespace {

// A spin box whose shown text can be set apart from its value.
class TSpinWidget : public QDoubleSpinBox {
public:
    // lineEdit() is protected in QAbstractSpinBox; this makes the line edit reachable so its text
    // can be read and written directly.
    QLineEdit* Line() const { return lineEdit(); }
};

} // namespace

TSpinBox::TSpinBox(TComponent* owner) : TSpinBox(owner, QString()) {}

TSpinBox::TSpinBox(TComponent* owner, const QString& suffix) : TPublished(owner, new TSpinWidget, 100, 22) {
    QDoubleSpinBox* box = Box();
    box->setSuffix(suffix);
    // Without keyboard tracking, valueChanged fires once when typing ends (Enter or focus loss),
    // not after every keystroke.
    box->setKeyboardTracking(false);
    OnSignal(box, &QDoubleSpinBox::valueChanged, [this](double value) { ValueFromWidget(float(value)); });
    ShowValue();
}

void TSpinBox::DeclareClass(TDeclare& c) {
    c.Name("TSpinBox");
    c.Property("Increment", &TSpinBox::Increment, &TSpinBox::SetIncrement);
    c.Property("DecimalDigits", &TSpinBox::DecimalDigits, &TSpinBox::SetDecimalDigits).Default(0);
    c.Property("OnChange", &TSpinBox::OnChange, &TSpinBox::OnChange);
}

QDoubleSpinBox* TSpinBox::Box() const {
    return static_cast<QDoubleSpinBox*>(Widget());
}

void TSpinBox::SetIncrement(float value) {
    FIncrement = value;
    ShowValue();
}

void TSpinBox::SetDecimalDigits(int value) {
    // Values outside 0..6 are clamped, e.g. 9 shows 6 decimals and -1 shows whole numbers.
    FDecimalDigits = std::clamp(value, 0, 6);
    ShowValue();
}

void TSpinBox::ShowValue() {
    QDoubleSpinBox* box = Box();
    // Setting decimals, range or value can make the box emit valueChanged; blocked, none of it
    // returns into ValueFromWidget.
    const QSignalBlocker quiet(box);
    box->setDecimals(FDecimalDigits);
    // Range and decimals go in before the value so the value is clamped and rounded against the
    // new settings, not the old ones.
    box->setRange(Min(), Max());
    box->setSingleStep(FIncrement);
    box->setValue(Value());
}

TComboTrackBar::TComboTrackBar(TComponent* owner) : TPublished(owner, QStringLiteral("%")) {}

void TComboTrackBar::DeclareClass(TDeclare& c) {
    c.Name("TComboTrackBar");
    c.Property("Frequency", &TComboTrackBar::Frequency, &TComboTrackBar::SetFrequency);
}

QString TComboTrackBar::Text() const {
    return static_cast<TSpinWidget*>(Box())->Line()->text();
}

void TComboTrackBar::SetText(const QString& text) {
    QLineEdit* line = static_cast<TSpinWidget*>(Box())->Line();
    // The line edit's text is replaced directly, so Value stays as it was; the blocker keeps the
    // box's signals from reaching ValueFromWidget meanwhile.
    const QSignalBlocker quiet(Box());
    line->setText(text);
}
