#pragma once
// The standard controls: labels, buttons, check and radio buttons, group boxes, panels, tool
// and status bars, and the image control.
#include "platform/Bitmap.h"
#include "platform/Controls.h"

class QLabel;
class QAbstractButton;

class TLabel : public TPublished<TLabel, TTextControl> {
public:
    // Word wrap on and auto size off, as the platform's label starts.
    explicit TLabel(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    // When on, the label takes the size its text needs.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

protected:
    void ApplyText() override;
    void ApplyAlignment() override;
    // A label sized to its text takes the size the new font needs.
    void ApplyFont() override { FitText(); }

private:
    QLabel* Label() const;
    void FitText();

    bool FAutoSize = false;
};

class TCustomButton : public TPublished<TCustomButton, TTextControl> {
public:
    ~TCustomButton() override;
    static void DeclareClass(TDeclare& c);

    // OnClick, then the button's modal result goes to its form.
    void Click() override;

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }
    // Return in the form presses the default button, Escape the cancel button.
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // A button that stays down when pressed, until pressed again.
    bool StaysPressed() const;
    void SetStaysPressed(bool stays);
    bool IsPressed() const;
    void SetIsPressed(bool pressed);

protected:
    TCustomButton(TComponent* owner, QAbstractButton* button, float width, float height);
    void ApplyText() override;
    QAbstractButton* Button() const;

private:
    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
};

class TButton : public TPublished<TButton, TCustomButton> {
public:
    explicit TButton(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

class TSpeedButton : public TPublished<TSpeedButton, TCustomButton> {
public:
    explicit TSpeedButton(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    // Speed buttons of one group index (not 0) on one parent are pressed one at a time.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int index) { FGroupIndex = index; }
    void Click() override;

private:
    int FGroupIndex = 0;
};

// Check box and radio button: a checked state with OnChange.
class TCheckBox : public TPublished<TCheckBox, TTextControl> {
public:
    explicit TCheckBox(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    bool IsChecked() const;
    void SetIsChecked(bool checked);
    TNotifyEvent OnChange;

protected:
    TCheckBox(TComponent* owner, QAbstractButton* button);
    void ApplyText() override;
    virtual void CheckedChanged(bool checked);
    QAbstractButton* Button() const;
};

class TRadioButton : public TPublished<TRadioButton, TCheckBox> {
public:
    explicit TRadioButton(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    // Checking a radio button unchecks the others of its group name on the same form.
    const QString& GroupName() const { return FGroupName; }
    void SetGroupName(const QString& name) { FGroupName = name; }

protected:
    void CheckedChanged(bool checked) override;

private:
    QString FGroupName;
};

class TGroupBox : public TPublished<TGroupBox, TTextControl> {
public:
    explicit TGroupBox(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

protected:
    void ApplyText() override;
    QRectF ClientArea() const override;
};

// The area of a captioned frame (group box, expander) that holds its children.
QRectF CaptionedClientArea(const TControl& control);

class TPanel : public TPublished<TPanel, TStyledControl> {
public:
    explicit TPanel(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

class TCalloutPanel : public TPublished<TCalloutPanel, TPanel> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// A bar along the top of its parent that holds tool buttons.
class TToolBar : public TPublished<TToolBar, TStyledControl> {
public:
    explicit TToolBar(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

// A bar along the bottom of its parent.
class TStatusBar : public TPublished<TStatusBar, TStyledControl> {
public:
    explicit TStatusBar(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

// Shows a bitmap scaled to fit, centred, keeping its proportions.
class TImageControl : public TPublished<TImageControl, TStyledControl> {
public:
    explicit TImageControl(TComponent* owner = nullptr);
    ~TImageControl() override;
    static void DeclareClass(TDeclare& c);

    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBitmap* bitmap) { FBitmap->Assign(bitmap); }
    void Paint(QPainter& painter, const QRectF& rect) override;

    // After the bitmap changed.
    TNotifyEvent OnChange;

private:
    TObjectPtr<TBitmap> FBitmap;
};
