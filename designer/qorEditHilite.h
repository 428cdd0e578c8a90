#pragma once
// The highlight dialog: edits the conditional highlight of a text object (condition, font
// style and colour, background). The memo dialog hosts its three group boxes in a tab
// (`HostControls`, which fills them from `MemoView`) and hands it the modal result when it
// closes (`UnhostControls`); only OK writes the highlight. The highlight's font becomes the
// object's own font with the style and colour chosen here.
//
//     highlight->SetMemoView(memo);
//     highlight->HostControls(memoDialog->HighlightTS);
//     ...
//     highlight->UnhostControls(memoDialog->ModalResult());
//
// The colour buttons open the colour picker; "Transparent" clears the background.
#include "foundation/qorCtrls.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorCustomMemoView;
class TqorHighlight;

class TqorHighlightEditorForm : public TPublished<TqorHighlightEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorHighlightEditorForm(TComponent* owner = nullptr);
    ~TqorHighlightEditorForm() override;

    TGroupBox* ConditionL;
    TqorComboEdit* ConditionE;
    TGroupBox* FontL;
    TSpeedButton* FontColorB;
    TCheckBox* BoldCB;
    TCheckBox* ItalicCB;
    TCheckBox* UnderlineCB;
    TGroupBox* BackgroundL;
    TSpeedButton* BackColorB;
    TRadioButton* TransparentRB;
    TRadioButton* OtherRB;
    TButton* OKB;
    TButton* CancelB;

    TqorCustomMemoView* MemoView() const { return FMemoView; }
    void SetMemoView(TqorCustomMemoView* value) { FMemoView = value; }
    TAlphaColor FontColor() const { return FFontColor; }
    TAlphaColor BackColor() const { return FBackColor; }

    // The controls from the object's highlight.
    void FormShow();
    void HostControls(TFmxObject* host);
    void UnhostControls(TModalResult result);
    // The colour button only with "Other"; "Transparent" clears the background.
    void TransparentRBClick();
    // A picked colour: the font's (FontColorB) or the background's (BackColorB, which also
    // selects "Other").
    void ColorChosen(TSpeedButton* button, TAlphaColor color);
    // Writes the highlight when the modal result is OK.
    void FormClose();

private:
    void PickColor(TSpeedButton* button);

    TqorCustomMemoView* FMemoView = nullptr;
    TqorHighlight* FHighlight = nullptr;
    TAlphaColor FBackColor = 0;
    TAlphaColor FFontColor = 0;
};
