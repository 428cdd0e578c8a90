// The frame dialog.
#include "designer/qorEditFrame.h"

#include "designer/qorDesgnCtrls_selectors.h"
#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Formatting.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorModalForm.h"

namespace {

// Entries of the line box, in order; the index is what SelectedLine reads.
enum { LineAll, LineLeft, LineRight, LineTop, LineBottom };

// Collects the items in a string list that this call owns and hands that list to the box's
// SetItems.
void FillItems(TComboEdit* box, const QStringList& items) {
    TObjectPtr<TStringList> list(Construct<TStringList>());
    for (const QString& item : items)
        list->Add(item);
    box->SetItems(list.get());
}

} // namespace

void TqorFrameEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorFrameEditorForm");
}

TqorFrameEditorForm::TqorFrameEditorForm(TComponent* owner)
    : TPublished(owner), FrameL(qorNewControl<TLabel>(this, this, u"FrameL", 8, 8, 180, 18)),
      LineL(qorNewControl<TLabel>(this, this, u"LineL", 8, 72, 180, 18)),
      ShadowL(qorNewControl<TLabel>(this, this, u"ShadowL", 8, 136, 180, 18)),
      FLineL(qorNewControl<TLabel>(this, this, u"FLineL", 200, 8, 150, 18)),
      FrameTopB(qorNewControl<TSpeedButton>(this, this, u"FrameTopB", 8, 30, 56, 26)),
      FrameBottomB(qorNewControl<TSpeedButton>(this, this, u"FrameBottomB", 66, 30, 56, 26)),
      FrameLeftB(qorNewControl<TSpeedButton>(this, this, u"FrameLeftB", 124, 30, 56, 26)),
      FrameRightB(qorNewControl<TSpeedButton>(this, this, u"FrameRightB", 182, 30, 56, 26)),
      FrameAllB(qorNewControl<TSpeedButton>(this, this, u"FrameAllB", 246, 30, 56, 26)),
      FrameNoB(qorNewControl<TSpeedButton>(this, this, u"FrameNoB", 304, 30, 56, 26)),
      FrameColorB(qorNewControl<TSpeedButton>(this, this, u"FrameColorB", 8, 94, 70, 26)),
      FrameStyleB(qorNewControl<TSpeedButton>(this, this, u"FrameStyleB", 80, 94, 70, 26)),
      FrameWidthCB(qorNewControl<TComboEdit>(this, this, u"FrameWidthCB", 156, 96, 60, 22)),
      ShadowB(qorNewControl<TSpeedButton>(this, this, u"ShadowB", 8, 158, 70, 26)),
      ShadowColorB(qorNewControl<TSpeedButton>(this, this, u"ShadowColorB", 80, 158, 70, 26)),
      ShadowWidthCB(qorNewControl<TComboEdit>(this, this, u"ShadowWidthCB", 156, 160, 60, 22)),
      FrameLineCB(qorNewControl<TComboEdit>(this, this, u"FrameLineCB", 230, 96, 130, 22)),
      OkB(Construct<TButton>(this)), CancelB(Construct<TButton>(this)), FFrame(Construct<TqorFrame>()) {
    SetFitsTexts(true);
    OkB->SetName(QStringLiteral("OkB"));
    CancelB->SetName(QStringLiteral("CancelB"));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 370, 235);
    qorPlaceOkCancel(this, OkB, CancelB, 362, 200);

    // Each tag is the case number Change dispatches on; FrameLineCB gets 0, which matches no case
    // there, so picking a line only refreshes the controls.
    const std::pair<TControl*, int> tags[] = {
        {FrameTopB, 1},     {FrameBottomB, 2},   {FrameLeftB, 3},  {FrameRightB, 4},  {FrameAllB, 5},
        {FrameNoB, 6},      {FrameColorB, 7},    {FrameStyleB, 8}, {FrameWidthCB, 9}, {ShadowB, 10},
        {ShadowColorB, 11}, {ShadowWidthCB, 12}, {FrameLineCB, 0}};
    for (const auto& [control, tag] : tags)
        control->SetTag(tag);
    // These five buttons toggle, so by the time OnClick runs, IsPressed already reports the new
    // state that Change reads.
    for (TSpeedButton* toggle : {FrameTopB, FrameBottomB, FrameLeftB, FrameRightB, ShadowB})
        toggle->SetStaysPressed(true);
    for (TSpeedButton* button : {FrameTopB, FrameBottomB, FrameLeftB, FrameRightB, FrameAllB, FrameNoB,
                                 FrameColorB, FrameStyleB, ShadowB, ShadowColorB})
        button->OnClick = TNotifyEvent([this, button](TObject*) { Change(button->Tag()); }, this);
    for (TComboEdit* box : {FrameWidthCB, ShadowWidthCB, FrameLineCB})
        box->OnChange = TNotifyEvent(
            [this, box](TObject*) {
                // UpdateControls sets these boxes' texts, which fires OnChange; FUpdating stops
                // that from calling Change, and so UpdateControls, all over again.
                if (!FUpdating) Change(box->Tag());
            },
            this);

    // The widths end up as 14 entries, "0,1", "0,5", "1", "1,5", "2" to "10", with comma decimals
    // that qorStrToFloat reads back; the shadows are "1" to "10".
    QStringList widths = {QStringLiteral("0,1"), QStringLiteral("0,5"), QStringLiteral("1"),
                          QStringLiteral("1,5")};
    QStringList shadows;
    for (int i = 1; i <= 10; ++i) {
        // Starting at 2 keeps "1" from appearing twice, since it is already in the list.
        if (i >= 2) widths << QString::number(i);
        shadows << QString::number(i);
    }
    FillItems(FrameWidthCB, widths);
    FillItems(ShadowWidthCB, shadows);

    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    // The frame is assigned after construction, so the controls are read from it each time the
    // form shows.
    OnShow = TNotifyEvent([this](TObject*) { UpdateControls(); }, this);
    FormCreate(this);
}

TqorFrameEditorForm::~TqorFrameEditorForm() = default;

void TqorFrameEditorForm::FormCreate(TObject*) {
    SetCaption(qorGet(5200));
    FrameL->SetText(qorGet(5201));
    LineL->SetText(qorGet(2321));
    ShadowL->SetText(qorGet(5203));
    FLineL->SetText(qorGet(5202));
    qorSetTexts({{FrameTopB, 5204},
                 {FrameBottomB, 5205},
                 {FrameLeftB, 5206},
                 {FrameRightB, 5207},
                 {FrameAllB, 5208},
                 {FrameNoB, 5209},
                 {FrameColorB, 5210},
                 {FrameStyleB, 5211},
                 {ShadowB, 5213},
                 {ShadowColorB, 5214}},
                true);
    // Muted so that filling the line box and picking its entry does not run Change(0).
    FUpdating = true;
    // The entries follow the order of the anonymous enum, All, Left, Right, Top, Bottom, and reuse
    // the texts of the matching buttons.
    FillItems(FrameLineCB, {qorGet(5208), qorGet(5206), qorGet(5207), qorGet(5204), qorGet(5205)});
    FrameLineCB->SetItemIndex(LineLeft);
    FUpdating = false;
}

TqorFrameLine* TqorFrameEditorForm::SelectedLine() const {
    // LineAll, LineLeft and no selection (-1) all fall to the default case and edit the left line.
    switch (FrameLineCB->ItemIndex()) {
    case LineRight:
        return FFrame->RightLine();
    case LineTop:
        return FFrame->TopLine();
    case LineBottom:
        return FFrame->BottomLine();
    default:
        return FFrame->LeftLine();
    }
}

void TqorFrameEditorForm::UpdateControls() {
    FUpdating = true;
    const TqorFrameTypes typ = FFrame->Typ();
    FrameTopB->SetIsPressed(typ.Contains(ftTop));
    FrameBottomB->SetIsPressed(typ.Contains(ftBottom));
    FrameLeftB->SetIsPressed(typ.Contains(ftLeft));
    FrameRightB->SetIsPressed(typ.Contains(ftRight));
    ShadowB->SetIsPressed(FFrame->DropShadow());
    // The width box shows the selected line's width, which is the left line's width when "All" is
    // picked.
    TqorFrameLine* line = SelectedLine();
    FrameWidthCB->SetText(FloatToStr(line->Width()));
    ShadowWidthCB->SetText(FloatToStr(FFrame->ShadowWidth()));
    // With "All" picked, the left line's style, colour and width are passed to the frame-wide
    // setters, so every edit made through the left line is spread by the refresh that follows it.
    if (FrameLineCB->ItemIndex() == LineAll) {
        const TqorFrameStyle style = line->Style();
        const TAlphaColor color = line->Color();
        const long double width = line->Width();
        FFrame->SetStyle(style);
        FFrame->SetColor(color);
        FFrame->SetWidth(width);
    }
    FUpdating = false;
}

void TqorFrameEditorForm::Change(int tag) {
    auto toggle = [this](TSpeedButton* button, TqorFrameType type) {
        // Includes or removes one side, depending on the button's state after the click.
        TqorFrameTypes typ = FFrame->Typ();
        if (button->IsPressed())
            typ.Include(type);
        else
            typ.Exclude(type);
        FFrame->SetTyp(typ);
    };
    switch (tag) {
    case 1:
        toggle(FrameTopB, ftTop);
        break;
    case 2:
        toggle(FrameBottomB, ftBottom);
        break;
    case 3:
        toggle(FrameLeftB, ftLeft);
        break;
    case 4:
        toggle(FrameRightB, ftRight);
        break;
    case 5:
        // "All" and "None" overwrite the set of sides outright, whatever the toggles showed
        // before.
        FFrame->SetTyp(TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
        break;
    case 6:
        FFrame->SetTyp(TqorFrameTypes{});
        break;
    case 7:
    case 8:
    case 11:
        // Returns without refreshing, because the picker's callback refreshes once a choice is
        // made.
        Picked(tag);
        return;
    case 9:
        // The typed or picked width goes to the selected line, which is the left line when "All"
        // is picked.
        SelectedLine()->SetWidth(qorStrToFloat(FrameWidthCB->Text()));
        break;
    case 10:
        FFrame->SetDropShadow(ShadowB->IsPressed());
        break;
    case 12:
        FFrame->SetShadowWidth(qorStrToFloat(ShadowWidthCB->Text()));
        break;
    default:
        break;
    }
    // Every handled tag, including 0 and any unknown tag, ends with the controls being re-read
    // from the frame.
    UpdateControls();
}

void TqorFrameEditorForm::Picked(int tag) {
    // The picker opens at the button that was clicked: 7 is the line colour, 8 the line style and
    // 11 the shadow colour.
    TControl* at = tag == 7 ? FrameColorB : tag == 8 ? FrameStyleB : ShadowColorB;
    if (tag == 8) {
        // Tag 8 opens the line style picker; the choice is applied and the popup closed as soon as
        // the style changes.
        auto* picker = qorShowSelector<TqorLineSelector>(at);
        picker->OnStyleChanged = TNotifyEvent(
            [this, picker](TObject*) {
                StyleChosen(TqorFrameStyle(picker->Style()));
                picker->Popup()->Close();
            },
            this);
        return;
    }
    auto* picker = qorShowSelector<TqorColorSelector>(at);
    picker->OnColorChanged = TNotifyEvent(
        [this, picker, tag](TObject*) {
            // Only tags 7 and 11 reach this point, and multiplying by 10 turns them into 70 (line
            // colour) and 110 (shadow colour).
            ColorChosen(tag * 10, picker->Color());
            picker->Popup()->Close();
        },
        this);
}

void TqorFrameEditorForm::ColorChosen(int tag, TAlphaColor color) {
    // Any other tag changes nothing but still refreshes the controls.
    if (tag == 70)
        SelectedLine()->SetColor(color);
    else if (tag == 110)
        FFrame->SetShadowColor(color);
    UpdateControls();
}

void TqorFrameEditorForm::StyleChosen(TqorFrameStyle style) {
    // The style goes to the selected line; with "All" picked, UpdateControls then spreads it to
    // the whole frame.
    SelectedLine()->SetStyle(style);
    UpdateControls();
}
