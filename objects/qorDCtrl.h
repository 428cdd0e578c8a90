#pragma once
// The controls of dialog pages: sixteen report objects, each wrapping one platform control
// (label, edit, memo, button, check box, radio button, list box, combo box, panel, group box,
// date edit, image, bevel, bit button, speed button). `TqorDialogControl` does the common work
// (geometry, caption, font, enabled, visible, tab stop, the relay of clicks, keys and the mouse
// to the script, placing the control on the dialog's window, drawing it in the designer); each
// class here adds its platform control, its default size, the properties it publishes and
// where they go, and its name in the designer.
//
//     auto* edit = Construct<TqorEditControl>(dialogPage);   // Edit1, 121 x 21, on the window
//     edit->SetText(QStringLiteral("Smith"));
//     edit->OnChange = QStringLiteral("EditChanged");         // a procedure of the report's script
//
// Properties without a platform counterpart (a panel's caption and bevel width, an image's
// stretching, the speed button's looks...) are kept in the object, so templates keep them.
// The bevel, bit-button and speed-button controls are no longer offered by the designer; they
// are known to the template reader only, so that templates holding them still load.
#include "objects/chart/ChartTypes.h"
#include "platform/Interaction.h"
#include "report/qorClass_dialog.h"

class TBitmap;
class TButton;
class TCheckBox;
class TComboBox;
class TCustomButton;
class TDateEdit;
class TEdit;
class TGroupBox;
class TImageControl;
class TLabel;
class TListBox;
class TMemo;
class TPanel;
class TRadioButton;
class TSpeedButton;
class TStrings;
class TTextControl;
class TToolButton;

class TqorLabelControl : public TPublished<TqorLabelControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    // Auto size on and word wrap off, as templates expect of a new label.
    explicit TqorLabelControl(TComponent* owner = nullptr);
    QString GetDescription() const override;
    // Without auto size the label takes the object's size before the report runs.
    void BeforeStartReport() override;
    // Object and label agree on the size first: the label's with auto size, else the object's.
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;

    TLabel* LabelCtl() const { return FLabel; }
    TTextAlign Alignment() const;
    void SetAlignment(TTextAlign value);
    bool AutoSize() const;
    void SetAutoSize(bool value);
    bool WordWrap() const;
    void SetWordWrap(bool value);

private:
    TLabel* FLabel;
};

// The edit and the memo: a text control with a change event.
class TqorCustomEditControl : public TPublished<TqorCustomEditControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);

    // The script procedure run when the text changes.
    TqorNotifyEvent OnChange;

protected:
    // `edit` is the subclass's new platform control and `change` its change event.
    TqorCustomEditControl(TComponent* owner, TTextControl* edit, TNotifyEvent& change);
    TTextControl* FCustomEdit;
};

class TqorEditControl : public TPublished<TqorEditControl, TqorCustomEditControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorEditControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TEdit* Edit() const { return FEdit; }
    int MaxLength() const;
    void SetMaxLength(int value);
    // "-" means none (the value older templates hold); any other character hides the text.
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    QString Text() const;
    void SetText(const QString& value);

private:
    TqorEditControl(TComponent* owner, TEdit* edit);
    TEdit* FEdit;
    QChar FPasswordChar = u'-';
};

class TqorMemoControl : public TPublished<TqorMemoControl, TqorCustomEditControl> {
public:
    static void DeclareClass(TDeclare& c);
    // Word wrap on, as templates expect of a new memo.
    explicit TqorMemoControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TMemo* Memo() const { return FMemo; }
    TStrings* Lines() const;
    void SetLines(TStrings* value);
    int MaxLength() const;
    void SetMaxLength(int value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    bool WordWrap() const;
    void SetWordWrap(bool value);

private:
    TqorMemoControl(TComponent* owner, TMemo* memo);
    TMemo* FMemo;
};

// What the button-like controls share: word wrap of their text, and (for push buttons) the
// modal result.
class TqorButtonControl : public TPublished<TqorButtonControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorButtonControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TButton* Button() const { return FButton; }
    bool Cancel() const;
    void SetCancel(bool value);
    bool Default() const;
    void SetDefault(bool value);
    TModalResult ModalResult() const;
    void SetModalResult(TModalResult value);
    bool WordWrap() const;
    void SetWordWrap(bool value);

private:
    TButton* FButton;
};

class TqorCheckBoxControl : public TPublished<TqorCheckBoxControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCheckBoxControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TCheckBox* CheckBox() const { return FCheckBox; }
    bool Checked() const;
    void SetChecked(bool value);
    bool WordWrap() const;
    void SetWordWrap(bool value);
    // Kept only.
    TAlignment Alignment = taRightJustify;
    bool AllowGrayed = false;

private:
    TCheckBox* FCheckBox;
};

class TqorRadioButtonControl : public TPublished<TqorRadioButtonControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorRadioButtonControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TRadioButton* RadioButton() const { return FRadioButton; }
    bool Checked() const;
    void SetChecked(bool value);
    bool WordWrap() const;
    void SetWordWrap(bool value);
    // Kept only.
    TAlignment Alignment = taRightJustify;

private:
    TRadioButton* FRadioButton;
};

class TqorListBoxControl : public TPublished<TqorListBoxControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorListBoxControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TListBox* ListBox() const { return FListBox; }
    TStrings* Items() const;
    void SetItems(TStrings* value);
    // Public and not stored: the selected row, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int value);

private:
    TListBox* FListBox;
};

class TqorComboBoxControl : public TPublished<TqorComboBoxControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorComboBoxControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TComboBox* ComboBox() const { return FComboBox; }
    TStrings* Items() const;
    void SetItems(TStrings* value);
    // The whole item list as one text, a line per item (not the selected item).
    QString Text() const;
    void SetText(const QString& value);
    int ItemIndex() const;
    void SetItemIndex(int value);
    // The script procedure run when the selection changes.
    TqorNotifyEvent OnChange;

private:
    TComboBox* FComboBox;
};

class TqorPanelControl : public TPublished<TqorPanelControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPanelControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TPanel* Panel() const { return FPanel; }
    // Published as Caption; kept only, the platform panel shows no text.
    QString PanelCaption;
    TAlignment Alignment = taCenter;
    int BevelWidth = 1;

private:
    TPanel* FPanel;
};

class TqorGroupBoxControl : public TPublished<TqorGroupBoxControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorGroupBoxControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TGroupBox* GroupBox() const { return FGroupBox; }

private:
    TGroupBox* FGroupBox;
};

class TqorDateEditControl : public TPublished<TqorDateEditControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDateEditControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TDateEdit* DateEdit() const { return FDateEdit; }
    // Days since 1899-12-30.
    double Date() const;
    void SetDate(double value);
    // Kept only.
    double Time = 0;
    bool WeekNumbers = false;
    // The script procedure run when the date changes.
    TqorNotifyEvent OnChange;

private:
    TDateEdit* FDateEdit;
};

class TqorImageControl : public TPublished<TqorImageControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorImageControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TImageControl* Image() const { return FImage; }
    TBitmap* Picture() const;
    void SetPicture(TBitmap* value);
    // Kept only: the image always shows its picture scaled to fit, centred.
    bool AutoSize = false;
    bool Center = false;
    bool Stretch = false;

private:
    TImageControl* FImage;
};

class TqorBevelControl : public TPublished<TqorBevelControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorBevelControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TPanel* Bevel() const { return FBevel; }

private:
    TPanel* FBevel;
};

class TqorBitBtnControl : public TPublished<TqorBitBtnControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorBitBtnControl(TComponent* owner = nullptr);
    QString GetDescription() const override;

    TToolButton* BitBtn() const { return FBitBtn; }
    // The button's own bitmap, which it paints.
    TBitmap* Glyph() const;
    void SetGlyph(TBitmap* value);
    TModalResult ModalResult() const;
    void SetModalResult(TModalResult value);
    bool WordWrap() const;
    void SetWordWrap(bool value);
    // Kept only.
    int Margin = -1;
    int NumGlyphs = 1;
    int Spacing = 4;

private:
    TToolButton* FBitBtn;
};

class TqorSpeedButtonControl : public TPublished<TqorSpeedButtonControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorSpeedButtonControl(TComponent* owner = nullptr);
    ~TqorSpeedButtonControl() override;
    QString GetDescription() const override;

    TSpeedButton* SpeedButton() const { return FSpeedButton; }
    // Kept only, beside the caption.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    bool AllowAllUp = false;
    bool Down = false;
    bool Flat = false;
    int Margin = -1;
    int Spacing = 4;

private:
    TSpeedButton* FSpeedButton;
    TObjectPtr<TBitmap> FGlyph;
};

// Registers the twelve classes the designer offers with the object registry, and the bevel,
// bit-button and speed-button classes with the template reader only; once.
void qorDCtrlInitialize();
