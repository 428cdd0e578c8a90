#pragma once
// Number entry controls: `TSpinBox` (a number with up and down arrows) and `TComboTrackBar` (a
// number typed or stepped, shown with a unit such as "%", as the preview's zoom box).
//
// Both hold a Value between Min and Max (platform/ControlsExtra.h) and fire OnChange after every
// change of it, by code or by the user.
#include "platform/ControlsExtra.h"

class QDoubleSpinBox;

class TSpinBox : public TPublished<TSpinBox, TValueControl> {
public:
    explicit TSpinBox(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    float Increment() const { return FIncrement; }
    void SetIncrement(float value);
    // Decimals shown; 0 shows whole numbers.
    int DecimalDigits() const { return FDecimalDigits; }
    void SetDecimalDigits(int value);

    TNotifyEvent OnChange;

protected:
    TSpinBox(TComponent* owner, const QString& suffix);
    void ShowValue() override;
    void ValueChanged() override { OnChange(this); }
    QDoubleSpinBox* Box() const;

private:
    float FIncrement = 1;
    int FDecimalDigits = 0;
};

// A spin box whose text carries a unit after the number. Writing Text shows the text as it is,
// without changing Value or firing OnChange; the next change of the value shows the value again.
class TComboTrackBar : public TPublished<TComboTrackBar, TSpinBox> {
public:
    explicit TComboTrackBar(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    float Frequency() const { return Increment(); }
    void SetFrequency(float value) { SetIncrement(value); }
    QString Text() const;
    void SetText(const QString& text);
};
