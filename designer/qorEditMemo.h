#pragma once
// The memo dialog: edits a text object's text, display format and highlight on three tabs. The
// text tab's buttons insert an expression from the expression editor (between the object's
// delimiters), an aggregate from the system text dialog, and a format tag for the expression
// before the caret ("[Value #n%2.2f]"). The format and highlight tabs host the controls of the
// format and highlight dialogs.
//
//     TObjectPtr<TqorMemoEditorForm> dialog(Construct<TqorMemoEditorForm>(designer));
//     dialog->SetMemoView(memo);
//     dialog->FormShow();
//     if (qorShowModal(*dialog) == mrOk) memo->SetText(dialog->Text());
//
// Closing with OK writes the display format and the highlight into the object; the caller
// writes the text. In the text Ctrl+Enter closes with OK, Escape with Cancel.
#include "platform/ControlsEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTabs.h"
#include "platform/Forms.h"

class TqorCustomMemoView;
class TqorFormat;
class TqorFormatEditorForm;
class TqorHighlightEditorForm;

class TqorMemoEditorForm : public TPublished<TqorMemoEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window.
    explicit TqorMemoEditorForm(TComponent* owner = nullptr);
    ~TqorMemoEditorForm() override;

    TTabControl* TabControl;
    TTabItem* TextTS;
    TTabItem* FormatTS;
    TTabItem* HighlightTS;
    TToolBar* ToolBar;
    TSpeedButton* ExprB;
    TSpeedButton* AggregateB;
    TSpeedButton* LocalFormatB;
    TSpeedButton* WordWrapB;
    TMemo* Memo = nullptr; // made by FormShow
    TPanel* Panel1;
    TButton* OkB;
    TButton* CancelB;

    TqorCustomMemoView* MemoView() const { return FMemoView; }
    void SetMemoView(TqorCustomMemoView* value) { FMemoView = value; }
    // The edited text, after closing.
    const QString& Text() const { return FText; }
    TqorFormatEditorForm* FormatEditor() const { return FFormat.get(); }
    TqorHighlightEditorForm* HighlightEditor() const { return FHighlight.get(); }

    // Makes the text box, hosts the format and highlight controls, fills everything from the
    // object.
    void FormShow();
    void ExprBClick();
    void AggregateBClick();
    void LocalFormatBClick();
    void WordWrapBClick();
    void MemoKeyDown(uint16_t& key, TShiftState shift);
    // Text from the text box; on OK the format and highlight into the object.
    void FormClose();

    // The tag " #n%2,2f" a chosen format adds to an expression ("" for the text kind).
    static QString FormatTag(const TqorFormat& format);
    // An expression answer between the object's delimiters ("<Page>" gives "[Page]").
    static QString DelimitedExpression(const QString& expression, const QString& delimiters);

private:
    TqorCustomMemoView* FMemoView = nullptr;
    QString FText;
    TObjectPtr<TqorFormatEditorForm> FFormat;
    TObjectPtr<TqorHighlightEditorForm> FHighlight;
};
