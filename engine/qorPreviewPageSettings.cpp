// The preview's page-settings dialog.
#include "engine/qorPreviewPageSettings.h"

#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Formatting.h"
#include "platform/IniFiles.h"
#include "report/qorClass.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "report/qorModalForm.h"
#include "report/qorPrinter.h"

#include <QPainter>

namespace {

// A sheet of paper drawn in code, upright or on its side, with a few lines of "text".
void DrawSheet(TImageControl* image, bool landscape) {
    // The sheet is centred on a 40×40 transparent canvas: 24×36 at (8,2) upright, 36×24 at (2,9)
    // on its side. The "text" lines run every 4 pixels from top+5 while below bottom−3. Upright,
    // the bottom is 37, giving lines at 7, 11, … 31 (seven lines). On its side, the bottom is 32,
    // giving lines at 14, 18, 22 and 26 (four lines).
    QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect sheet = landscape ? QRect(2, 9, 36, 24) : QRect(8, 2, 24, 36);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QColor(80, 80, 80));
    painter.drawRect(sheet);
    painter.setPen(QColor(150, 150, 170));
    for (int y = sheet.top() + 5; y < sheet.bottom() - 3; y += 4)
        painter.drawLine(sheet.left() + 4, y, sheet.right() - 4, y);
    // The painter is ended before the image is handed to the control, so every stroke is in the
    // picture that is passed on.
    painter.end();
    image->Bitmap()->SetImage(picture);
}

// Holds references to the form's own pointer members, so the field lambda in the constructor
// assigns the members themselves; Key is the resource key of the caption text.
struct TField {
    TLabel*& Caption;
    TEdit*& Edit;
    TLabel*& Unit;
    int Key;
};

} // namespace

void TqorPageSettingsForm::DeclareClass(TDeclare& c) {
    c.Name("TqorPageSettingsForm");
}

// Builds every control in code. The group boxes come first, because the fields, radio buttons and
// images are placed inside them.
TqorPageSettingsForm::TqorPageSettingsForm(TComponent* owner) : TPublished(owner) {
    SetFitsTexts(true);
    SetCaption(qorGet(400));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 440, 330);

    // The box is taken by reference to the member pointer, so each call fills SizeL, OrientationL,
    // MarginsL or OtherL directly.
    auto group = [this](TGroupBox*& box, int key, float x, float y, float w, float h) {
        box = Construct<TGroupBox>(this);
        qorPlaceControl(box, this, x, y, w, h);
        box->SetText(qorGet(key));
    };
    group(SizeL, 403, 8, 8, 208, 120);
    group(OrientationL, 404, 224, 8, 208, 120);
    group(MarginsL, 409, 8, 136, 424, 84);
    group(OtherL, 412, 8, 228, 424, 60);

    SizeCB = Construct<TComboBox>(this);
    qorPlaceControl(SizeCB, SizeL, 8, 4, 190, 22);
    SizeCB->OnChange = TNotifyEvent(this, &TqorPageSettingsForm::SizeCBClick);

    // Each field: caption, edit and unit label, placed in its group.
    auto field = [this](TFmxObject* parent, const TField& f, float x, float y) {
        // Each caption and unit label sits 3 pixels lower than its 22-high edit so the texts line
        // up; the edit starts 62 to the right of the caption and the unit label 136.
        f.Caption = Construct<TLabel>(this);
        qorPlaceControl(f.Caption, parent, x, y + 3, 60, 18);
        f.Caption->SetText(qorGet(f.Key));
        f.Edit = Construct<TEdit>(this);
        qorPlaceControl(f.Edit, parent, x + 62, y, 70, 22);
        f.Unit = Construct<TLabel>(this);
        qorPlaceControl(f.Unit, parent, x + 136, y + 3, 30, 18);
    };
    field(SizeL, {WidthL, WidthE, UnitL1, 401}, 8, 34);
    field(SizeL, {HeightL, HeightE, UnitL2, 402}, 8, 62);
    field(MarginsL, {LeftL, MarginLeftE, UnitL3, 405}, 8, 4);
    field(MarginsL, {TopL, MarginTopE, UnitL4, 406}, 8, 32);
    field(MarginsL, {RightL, MarginRightE, UnitL5, 407}, 216, 4);
    field(MarginsL, {BottomL, MarginBottomE, UnitL6, 408}, 216, 32);
    // Typing in either size field calls WidthEChange on every change, which moves the size list to
    // its first entry, the one ChosenPaper reads as a custom size.
    for (TEdit* size : {WidthE, HeightE})
        size->OnChangeTracking = TNotifyEvent(this, &TqorPageSettingsForm::WidthEChange);

    auto radio = [this](TRadioButton*& button, TFmxObject* parent, const QString& groupName, int key, float x,
                        float y) {
        button = Construct<TRadioButton>(this);
        qorPlaceControl(button, parent, x, y, 190, 20);
        button->SetGroupName(groupName);
        button->SetText(qorGet(key));
    };
    // Two group names make two independent pairs, so choosing an orientation never clears the
    // apply choice.
    radio(PortraitRB, OrientationL, QStringLiteral("Orientation"), 410, 8, 8);
    radio(LandscapeRB, OrientationL, QStringLiteral("Orientation"), 411, 8, 32);
    radio(ApplyToCurRB, OtherL, QStringLiteral("Apply"), 413, 8, 4);
    radio(ApplyToAllRB, OtherL, QStringLiteral("Apply"), 414, 216, 4);
    // Apply to all is preselected, so NeedRebuild is true unless the user picks the current page.
    ApplyToAllRB->SetIsChecked(true);
    for (TRadioButton* button : {PortraitRB, LandscapeRB})
        button->OnChange = TNotifyEvent(this, &TqorPageSettingsForm::PortraitRBClick);

    // Both sheet images share one position; PortraitRBClick shows only the one that matches the
    // checked button.
    PortraitImg = Construct<TImageControl>(this);
    qorPlaceControl(PortraitImg, OrientationL, 80, 56, 40, 40);
    DrawSheet(PortraitImg, false);
    LandscapeImg = Construct<TImageControl>(this);
    qorPlaceControl(LandscapeImg, OrientationL, 80, 56, 40, 40);
    DrawSheet(LandscapeImg, true);

    OKB = Construct<TButton>(this);
    CancelB = Construct<TButton>(this);
    qorPlaceOkCancel(this, OKB, CancelB, 432, 296);

    // Showing fills the fields, the close query refuses OK while a field is not a number, and
    // closing with OK writes the page.
    OnShow = TNotifyEvent(this, &TqorPageSettingsForm::FormShow);
    OnCloseQuery = TCloseQueryEvent(this, &TqorPageSettingsForm::FormCloseQuery);
    OnClose = TCloseEvent(this, &TqorPageSettingsForm::FormClose);
}

bool TqorPageSettingsForm::NeedRebuild() const {
    return ApplyToAllRB->IsChecked();
}

// Any unit other than inches is worked as centimetres, the same as the unit label FormShow
// chooses. For example, 210 mm gives 21 cm, or about 8.27 in.
long double TqorPageSettingsForm::mmToUnits(long double value) const {
    return FUnits == duInches ? value / 25.4L : value / 10;
}

// The inverse of mmToUnits: 8.5 in gives 215.9 mm and 2.5 cm gives 25 mm.
long double TqorPageSettingsForm::UnitsTomm(long double value) const {
    return FUnits == duInches ? value * 25.4L : value * 10;
}

void TqorPageSettingsForm::FormShow(TObject*) {
    // FUpdating stays set for the whole fill, so the texts set here do not reset the paper list
    // and PortraitRBClick neither swaps the sizes nor asks the printer.
    FUpdating = true;
    FUnits = duCM;
    if (Report) {
        TObjectPtr<TCustomIniFile> ini(Report->GetIniFile());
        const int units =
            ini ? ini->ReadInteger(QStringLiteral("Form.TqorDesignerForm"), QStringLiteral("Units"), 0) : 0;
        // A stored unit outside duCM..duChars, a missing key (0) or a missing settings file leaves
        // centimetres.
        if (units >= duCM && units <= duChars) FUnits = TqorDesignerUnits(units);
    }
    const QString unitName =
        qorResources()->Get(FUnits == duInches ? QStringLiteral("uInch") : QStringLiteral("uCm"));
    for (TLabel* label : {UnitL1, UnitL2, UnitL3, UnitL4, UnitL5, UnitL6})
        label->SetText(unitName);
    // The printer's papers, the page's own selected (the custom entry for a size of its own).
    SizeCB->Items()->Clear();
    // Without a printer the list stays empty.
    if (TqorCustomPrinter* printer = qorPrinters()->Printer()) {
        for (const TqorPrinterItem& paper : printer->Papers())
            SizeCB->Items()->Add(paper.Name);
        // std::max turns a negative index from PaperIndex into 0, the first entry, so the list
        // always has a selection when it has papers.
        SizeCB->SetItemIndex(std::max(printer->PaperIndex(Page ? Page->PaperSize() : qorCustomPaper), 0));
    }
    if (Page) {
        // The page holds millimetres; each value is shown converted to the dialog's unit.
        auto show = [this](TEdit* edit, long double mm) { edit->SetText(qorFloatToStr(mmToUnits(mm))); };
        show(WidthE, Page->PaperWidth());
        show(HeightE, Page->PaperHeight());
        show(MarginLeftE, Page->LeftMargin());
        show(MarginTopE, Page->TopMargin());
        show(MarginRightE, Page->RightMargin());
        show(MarginBottomE, Page->BottomMargin());
        (Page->Orientation() == poPortrait ? PortraitRB : LandscapeRB)->SetIsChecked(true);
    }
    // FUpdating is still set here, so this call only chooses which sheet image is visible.
    PortraitRBClick(this);
    FUpdating = false;
}

void TqorPageSettingsForm::PortraitRBClick(TObject*) {
    PortraitImg->SetVisible(PortraitRB->IsChecked());
    LandscapeImg->SetVisible(LandscapeRB->IsChecked());
    // The size fields follow the orientation, so that Landscape gives a page that is wider than it
    // is tall; a paper of the list then takes its size from the printer.
    if (!FUpdating && qorIsValidFloat(WidthE->Text()) && qorIsValidFloat(HeightE->Text())) {
        const long double width = qorStrToFloat(WidthE->Text()), height = qorStrToFloat(HeightE->Text());
        // Picking Landscape on a 21 × 29.7 page finds width>height false against a checked
        // Landscape, so it swaps to 29.7 × 21. A later call from the other button's change finds
        // them matching and leaves the sizes alone. A square page is never swapped.
        if ((width > height) != LandscapeRB->IsChecked() && width != height) {
            // Turning the sheet keeps the paper chosen.
            FUpdating = true;
            const QString text = WidthE->Text();
            WidthE->SetText(HeightE->Text());
            HeightE->SetText(text);
            FUpdating = false;
        }
    }
    // The printer then recomputes the size fields for the chosen paper and the new orientation.
    SizeCBClick(this);
}

int TqorPageSettingsForm::ChosenPaper() const {
    TqorCustomPrinter* printer = qorPrinters()->Printer();
    const int index = SizeCB->ItemIndex();
    // Entry 0, no selection (−1) or no printer all mean the custom size; other entries are turned
    // from their name into the printer's paper number.
    if (!printer || index <= 0) return qorCustomPaper;
    return printer->PaperNameToNumber(SizeCB->Items()->Strings(index));
}

void TqorPageSettingsForm::SizeCBClick(TObject*) {
    if (FUpdating) return;
    // While set, this also stops WidthEChange from resetting the list when the size texts are
    // rewritten below.
    FUpdating = true;
    // Without papers the flag stays set, as the dialog's filling expects it to.
    if (SizeCB->Items()->Count() == 0) return;
    // The printer gives the chosen paper's size in the chosen orientation; a custom size keeps
    // the typed one.
    TqorCustomPrinter* printer = qorPrinters()->Printer();
    // If either size field is not a number, the printer is not asked and both fields keep their
    // text.
    if (printer && qorIsValidFloat(WidthE->Text()) && qorIsValidFloat(HeightE->Text())) {
        printer->SetViewParams(ChosenPaper(), UnitsTomm(qorStrToFloat(WidthE->Text())),
                               UnitsTomm(qorStrToFloat(HeightE->Text())),
                               LandscapeRB->IsChecked() ? poLandscape : poPortrait);
        WidthE->SetText(qorFloatToStr(mmToUnits(printer->PaperWidth())));
        HeightE->SetText(qorFloatToStr(mmToUnits(printer->PaperHeight())));
    }
    FUpdating = false;
}

void TqorPageSettingsForm::WidthEChange(TObject*) {
    // Any size typed by the user turns the choice into the custom entry; changes made by the
    // dialog itself run with FUpdating set and keep the entry.
    if (!FUpdating) SizeCB->SetItemIndex(0);
}

TEdit* TqorPageSettingsForm::Validate() const {
    // Fields are checked in this order, so the first bad one found is the one reported and
    // focused.
    for (TEdit* edit : {WidthE, HeightE, MarginLeftE, MarginRightE, MarginTopE, MarginBottomE})
        if (!qorIsValidFloat(edit->Text())) return edit;
    return nullptr;
}

void TqorPageSettingsForm::Apply() {
    if (!Page) return;
    if (TEdit* bad = Validate()) {
        qorStrToFloat(bad->Text()); // raises the conversion error naming the text
        return;
    }
    // Every value is converted to millimetres before the page is touched.
    auto mm = [this](TEdit* edit) { return UnitsTomm(qorStrToFloat(edit->Text())); };
    const long double width = mm(WidthE), height = mm(HeightE);
    const long double left = mm(MarginLeftE), right = mm(MarginRightE);
    const long double top = mm(MarginTopE), bottom = mm(MarginBottomE);
    // Orientation and size are set before the margins, and AlignChildren runs only after all of
    // them are in place.
    Page->SetOrientation(PortraitRB->IsChecked() ? poPortrait : poLandscape);
    Page->SetPaperWidth(width);
    Page->SetPaperHeight(height);
    // A paper chosen from the list stays that paper, not a custom size of its dimensions.
    if (const int paper = ChosenPaper(); paper != qorCustomPaper)
        Page->SetSizeAndDimensions(paper, width, height);
    Page->SetLeftMargin(left);
    Page->SetRightMargin(right);
    Page->SetTopMargin(top);
    Page->SetBottomMargin(bottom);
    Page->AlignChildren();
}

void TqorPageSettingsForm::FormCloseQuery(TObject*, bool& canClose) {
    // Only OK is checked; Cancel closes without looking at the fields.
    if (ModalResult() != mrOk) return;
    // Every field is checked before any is applied, so OK never leaves a page half changed.
    if (TEdit* bad = Validate()) {
        // Keeping the dialog open lets the user correct the named field, which receives the focus.
        canClose = false;
        qorErrorMsg(QStringLiteral("'%1' is not a valid floating point value").arg(bad->Text()));
        bad->SetFocus();
    }
}

void TqorPageSettingsForm::FormClose(TObject*, TCloseAction&) {
    // The close query lets OK through only with every field a number, so Apply always reaches the
    // page writes here.
    if (ModalResult() == mrOk) Apply();
}
