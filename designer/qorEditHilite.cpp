// The highlight dialog.
#include "designer/qorEditHilite.h"

#include "designer/qorDesgnCtrls_selectors.h"
#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_memo.h"
#include "report/qorModalForm.h"

// Gives the class its declared name, the same string as the C++ class.
void TqorHighlightEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorHighlightEditorForm");
}

// Every control is owned by the form. The three group boxes start on the form and the other
// editors sit inside them, so moving a group box later carries its contents along. OKB and CancelB
// are placed by qorPlaceOkCancel rather than by coordinates.
TqorHighlightEditorForm::TqorHighlightEditorForm(TComponent* owner)
    : TPublished(owner), ConditionL(qorNewControl<TGroupBox>(this, this, u"ConditionL", 8, 8, 340, 56)),
      ConditionE(qorNewControl<TqorComboEdit>(this, ConditionL, u"ConditionE", 8, 22, 324, 22)),
      FontL(qorNewControl<TGroupBox>(this, this, u"FontL", 8, 72, 166, 120)),
      FontColorB(qorNewControl<TSpeedButton>(this, FontL, u"FontColorB", 8, 20, 90, 24)),
      BoldCB(qorNewControl<TCheckBox>(this, FontL, u"BoldCB", 8, 50, 150, 19)),
      ItalicCB(qorNewControl<TCheckBox>(this, FontL, u"ItalicCB", 8, 72, 150, 19)),
      UnderlineCB(qorNewControl<TCheckBox>(this, FontL, u"UnderlineCB", 8, 94, 150, 19)),
      BackgroundL(qorNewControl<TGroupBox>(this, this, u"BackgroundL", 182, 72, 166, 120)),
      BackColorB(qorNewControl<TSpeedButton>(this, BackgroundL, u"BackColorB", 8, 72, 90, 24)),
      TransparentRB(qorNewControl<TRadioButton>(this, BackgroundL, u"TransparentRB", 8, 22, 150, 19)),
      OtherRB(qorNewControl<TRadioButton>(this, BackgroundL, u"OtherRB", 8, 46, 150, 19)),
      OKB(qorNewControl<TButton>(this, this, u"OKB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 356, 240);
    qorPlaceOkCancel(this, OKB, CancelB, 348, 204);
    // The radio buttons keep to themselves on the memo dialog that hosts them.
    for (TRadioButton* button : {TransparentRB, OtherRB}) {
        button->SetGroupName(QStringLiteral("HighlightBackground"));
        // A change of either radio button re-runs TransparentRBClick, so BackColorB's enabled
        // state and FBackColor follow the choice.
        button->OnChange = TNotifyEvent([this](TObject*) { TransparentRBClick(); }, this);
    }
    // The button is captured by value so PickColor knows whether the picked colour is the font's
    // or the background's.
    for (TSpeedButton* button : {FontColorB, BackColorB})
        button->OnClick = TNotifyEvent([this, button](TObject*) { PickColor(button); }, this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    // Closing the form runs FormClose, which writes to the highlight only when the modal result is
    // OK.
    OnClose = TCloseEvent([this](TObject*, TCloseAction&) { FormClose(); }, this);

    SetCaption(qorGet(4600));
    qorSetTexts({{ConditionL, 4603},
                 {FontL, 4604},
                 {FontColorB, 4601},
                 {BoldCB, 4606},
                 {ItalicCB, 4607},
                 {UnderlineCB, 4608},
                 {BackgroundL, 4605},
                 {BackColorB, 4602},
                 {TransparentRB, 4609},
                 {OtherRB, 4610}});
}

TqorHighlightEditorForm::~TqorHighlightEditorForm() = default;

void TqorHighlightEditorForm::FormShow() {
    // Without a memo view, or with one that has no highlight, FHighlight becomes null and the
    // controls keep what they showed. FormClose then writes nothing, because it also tests
    // FHighlight.
    FHighlight = FMemoView ? FMemoView->Highlight() : nullptr;
    if (!FHighlight) return;
    ConditionE->SetText(FHighlight->Condition());
    FBackColor = FHighlight->Color();
    FFontColor = FHighlight->Font()->Color();
    const TFontStyles style = FHighlight->Font()->Style();
    BoldCB->SetIsChecked(style.Contains(fsBold));
    ItalicCB->SetIsChecked(style.Contains(fsItalic));
    UnderlineCB->SetIsChecked(style.Contains(fsUnderline));
    // A background colour of 0 stands for transparent: Color() == 0 checks TransparentRB, and any
    // other value checks OtherRB and is kept in FBackColor.
    if (FBackColor == 0)
        TransparentRB->SetIsChecked(true);
    else
        OtherRB->SetIsChecked(true);
    // Called directly so BackColorB's enabled state matches the radio just checked, whether or not
    // SetIsChecked fires OnChange.
    TransparentRBClick();
}

// Only the three group boxes move to the host; OKB and CancelB stay on this form. SetMemoView must
// come first, since FormShow reads FMemoView.
void TqorHighlightEditorForm::HostControls(TFmxObject* host) {
    for (TControl* box : {static_cast<TControl*>(ConditionL), static_cast<TControl*>(FontL),
                          static_cast<TControl*>(BackgroundL)})
        box->SetParent(host);
    FormShow();
}

void TqorHighlightEditorForm::UnhostControls(TModalResult result) {
    // The result is stored first because FormClose decides by ModalResult(): mrOk writes the
    // highlight, and any other result leaves it as it was.
    SetModalResult(result);
    FormClose();
}

void TqorHighlightEditorForm::TransparentRBClick() {
    BackColorB->SetEnabled(OtherRB->IsChecked());
    // A colour picked earlier is dropped here, so switching from Other to Transparent and back
    // leaves FBackColor at 0 until a new colour is picked.
    if (TransparentRB->IsChecked()) FBackColor = 0;
}

void TqorHighlightEditorForm::ColorChosen(TSpeedButton* button, TAlphaColor color) {
    if (button == FontColorB) {
        FFontColor = color;
    } else {
        // Any button other than FontColorB counts as the background. FBackColor is set after the
        // radio change, so a TransparentRBClick triggered by that change cannot zero the new
        // colour.
        OtherRB->SetIsChecked(true);
        FBackColor = color;
    }
}

void TqorHighlightEditorForm::PickColor(TSpeedButton* button) {
    // The selector opens at the clicked button. Each colour change it reports goes to ColorChosen
    // and then closes the popup, so one pick ends the selection.
    auto* picker = qorShowSelector<TqorColorSelector>(button);
    picker->OnColorChanged = TNotifyEvent(
        [this, picker, button](TObject*) {
            ColorChosen(button, picker->Color());
            picker->Popup()->Close();
        },
        this);
}

void TqorHighlightEditorForm::FormClose() {
    if (ModalResult() != mrOk || !FHighlight || !FMemoView) return;
    FHighlight->SetCondition(ConditionE->Text());
    TqorFont* font = FHighlight->Font();
    // The highlight font starts as a copy of the object's own font, so family and size follow the
    // object; only style and colour come from this dialog.
    font->Assign(FMemoView->Font());
    // The style is built from an empty set, so any style flag other than bold, italic and
    // underline that the object's font had is dropped.
    TFontStyles style;
    if (BoldCB->IsChecked()) style.Include(fsBold);
    if (ItalicCB->IsChecked()) style.Include(fsItalic);
    if (UnderlineCB->IsChecked()) style.Include(fsUnderline);
    font->SetStyle(style);
    font->SetColor(FFontColor);
    // Here 0 means transparent, the same way FormShow reads it.
    FHighlight->SetColor(FBackColor);
}
