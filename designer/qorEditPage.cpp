// The page dialog.
#include "designer/qorEditPage.h"

#include "designer/qorDesgnHost.h"
#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_page.h"
#include "report/qorClass_page_units.h"
#include "report/qorClass_reportoptions.h"
#include "report/qorClass_seams.h"
#include "report/qorModalForm.h"

// Lengths that ReadBoxes has read and checked, all in millimetres whatever unit the boxes show.
// FormClose builds one set and hands that same set to Apply for the page and for each subreport
// page, so every page gets identical values. ColumnPositions holds text that is already formatted,
// not numbers.
struct TqorPageEditorForm::TValues {
    long double Width = 0, Height = 0;
    long double Left = 0, Top = 0, Right = 0, Bottom = 0;
    long double ColumnWidth = 0;
    QStringList ColumnPositions; // millimetres, as templates write numbers
};

namespace {

// Resource keys for the DuplexCB entries, added in this order. FormShow selects entry
// int(Duplex()) and Apply turns the entry index back into a TqorDuplexMode, so each key's position
// must equal the value of the mode it names.
constexpr const char* DuplexKeys[] = {"dupDefault", "dupVert", "dupHorz", "dupSimpl"};
// Resource keys for the unit names. The constructor indexes them by FUnits, so their order must
// follow the values of TqorDesignerUnits.
constexpr const char* UnitKeys[] = {"uCm", "uInch", "uPix", "uChar"};

// Replaces the combo's entries with the item names in list order, so entry i of the box is item i
// of the list; the index that EntryOf returns relies on that.
void SetItems(TComboBox* box, const QList<TqorPrinterItem>& items) {
    TStrings* list = box->Items();
    list->Clear();
    for (const TqorPrinterItem& item : items)
        list->Add(item.Name);
}

// The entry of `number`, else that of `fallback`.
int EntryOf(const QList<TqorPrinterItem>& items, int number, int fallback) {
    // Two passes: the whole list is searched for `number` first and only then for `fallback`. With
    // item numbers [9, 256, 5], number 7 and fallback 5 give 2. When neither is found the result
    // is -1, which leaves the box with no selection.
    for (int n : {number, fallback})
        for (int i = 0; i < items.size(); ++i)
            if (items[i].Number == n) return i;
    return -1;
}

// May return null; each caller in this file tests for that before using the printer.
TqorCustomPrinter* CurrentPrinter() {
    return qorPrinters()->Printer();
}

} // namespace

void TqorPageEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorPageEditorForm");
}

// Members are initialised in declaration order, and every control's parent (the form, TabControl1,
// a tab item or a group box) is declared before it. Each parent therefore already exists when its
// children are made.
TqorPageEditorForm::TqorPageEditorForm(TComponent* owner)
    : TPublished(owner), TabControl1(qorNewControl<TTabControl>(this, this, u"TabControl1", 4, 4, 412, 352)),
      TabSheet1(qorNewControl<TTabItem>(this, TabControl1, u"TabSheet1")),
      TabSheet3(qorNewControl<TTabItem>(this, TabControl1, u"TabSheet3")),
      Label11(qorNewControl<TGroupBox>(this, TabSheet1, u"Label11", 8, 8, 230, 110)),
      SizeCB(qorNewControl<TComboBox>(this, Label11, u"SizeCB", 8, 20, 214, 22)),
      Label1(qorNewControl<TLabel>(this, Label11, u"Label1", 8, 50, 70, 18)),
      WidthE(qorNewControl<TEdit>(this, Label11, u"WidthE", 80, 48, 90, 22)),
      Label2(qorNewControl<TLabel>(this, Label11, u"Label2", 8, 78, 70, 18)),
      HeightE(qorNewControl<TEdit>(this, Label11, u"HeightE", 80, 76, 90, 22)),
      Label12(qorNewControl<TGroupBox>(this, TabSheet1, u"Label12", 246, 8, 150, 110)),
      PortraitRB(qorNewControl<TRadioButton>(this, Label12, u"PortraitRB", 8, 30, 130, 19)),
      LandscapeRB(qorNewControl<TRadioButton>(this, Label12, u"LandscapeRB", 8, 62, 130, 19)),
      Label13(qorNewControl<TGroupBox>(this, TabSheet1, u"Label13", 8, 124, 388, 80)),
      Label3(qorNewControl<TLabel>(this, Label13, u"Label3", 8, 22, 60, 18)),
      MarginLeftE(qorNewControl<TEdit>(this, Label13, u"MarginLeftE", 70, 20, 70, 22)),
      Label4(qorNewControl<TLabel>(this, Label13, u"Label4", 8, 50, 60, 18)),
      MarginTopE(qorNewControl<TEdit>(this, Label13, u"MarginTopE", 70, 48, 70, 22)),
      Label5(qorNewControl<TLabel>(this, Label13, u"Label5", 196, 22, 60, 18)),
      MarginRightE(qorNewControl<TEdit>(this, Label13, u"MarginRightE", 258, 20, 70, 22)),
      Label6(qorNewControl<TLabel>(this, Label13, u"Label6", 196, 50, 60, 18)),
      MarginBottomE(qorNewControl<TEdit>(this, Label13, u"MarginBottomE", 258, 48, 70, 22)),
      Label14(qorNewControl<TGroupBox>(this, TabSheet1, u"Label14", 8, 210, 388, 80)),
      Label9(qorNewControl<TLabel>(this, Label14, u"Label9", 8, 22, 100, 18)),
      Tray1CB(qorNewControl<TComboBox>(this, Label14, u"Tray1CB", 110, 20, 270, 22)),
      Label10(qorNewControl<TLabel>(this, Label14, u"Label10", 8, 50, 100, 18)),
      Tray2CB(qorNewControl<TComboBox>(this, Label14, u"Tray2CB", 110, 48, 270, 22)),
      Label7(qorNewControl<TGroupBox>(this, TabSheet3, u"Label7", 8, 8, 190, 290)),
      Label8(qorNewControl<TLabel>(this, Label7, u"Label8", 8, 22, 70, 18)),
      ColumnsNumberS(qorNewControl<TSpinBox>(this, Label7, u"ColumnsNumberS", 80, 20, 60, 22)),
      Label15(qorNewControl<TLabel>(this, Label7, u"Label15", 8, 50, 70, 18)),
      ColumnWidthE(qorNewControl<TEdit>(this, Label7, u"ColumnWidthE", 80, 48, 60, 22)),
      Label16(qorNewControl<TLabel>(this, Label7, u"Label16", 8, 78, 170, 18)),
      ColumnPositionsM(qorNewControl<TMemo>(this, Label7, u"ColumnPositionsM", 8, 98, 174, 184)),
      Label17(qorNewControl<TGroupBox>(this, TabSheet3, u"Label17", 206, 8, 190, 290)),
      Label18(qorNewControl<TLabel>(this, Label17, u"Label18", 8, 22, 174, 18)),
      DuplexCB(qorNewControl<TComboBox>(this, Label17, u"DuplexCB", 8, 42, 174, 22)),
      PrintOnPrevCB(qorNewControl<TCheckBox>(this, Label17, u"PrintOnPrevCB", 8, 80, 174, 19)),
      MirrorMarginsCB(qorNewControl<TCheckBox>(this, Label17, u"MirrorMarginsCB", 8, 104, 174, 19)),
      LargeHeightCB(qorNewControl<TCheckBox>(this, Label17, u"LargeHeightCB", 8, 128, 174, 19)),
      EndlessWidthCB(qorNewControl<TCheckBox>(this, Label17, u"EndlessWidthCB", 8, 152, 174, 19)),
      EndlessHeightCB(qorNewControl<TCheckBox>(this, Label17, u"EndlessHeightCB", 8, 176, 174, 19)),
      UnitL1(qorNewControl<TLabel>(this, Label11, u"UnitL1", 176, 50, 40, 18)),
      UnitL2(qorNewControl<TLabel>(this, Label11, u"UnitL2", 176, 78, 40, 18)),
      UnitL3(qorNewControl<TLabel>(this, Label13, u"UnitL3", 146, 22, 40, 18)),
      UnitL4(qorNewControl<TLabel>(this, Label13, u"UnitL4", 146, 50, 40, 18)),
      UnitL5(qorNewControl<TLabel>(this, Label13, u"UnitL5", 334, 22, 40, 18)),
      UnitL6(qorNewControl<TLabel>(this, Label13, u"UnitL6", 334, 50, 40, 18)),
      UnitL7(qorNewControl<TLabel>(this, Label7, u"UnitL7", 146, 50, 40, 18)),
      OKB(qorNewControl<TButton>(this, this, u"OKB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 396);
    qorPlaceOkCancel(this, OKB, CancelB, 412, 362);
    TabControl1->SetTabIndex(0);
    ColumnsNumberS->SetMax(10);
    ColumnsNumberS->SetIncrement(1);
    // The shared group name makes the two buttons exclusive. The IsChecked test lets only the
    // button that becomes checked run SizeCBClick, not the one being cleared.
    for (TRadioButton* button : {PortraitRB, LandscapeRB}) {
        button->SetGroupName(QStringLiteral("PageOrientation"));
        button->OnChange = TNotifyEvent(
            [this, button](TObject*) {
                if (button->IsChecked()) SizeCBClick();
            },
            this);
    }
    SizeCB->OnChange = TNotifyEvent([this](TObject*) { SizeCBClick(); }, this);
    for (TEdit* box : {WidthE, HeightE})
        box->OnChange = TNotifyEvent([this](TObject*) { WidthEChange(); }, this);
    ColumnsNumberS->OnChange = TNotifyEvent([this](TObject*) { ColumnsNumberSChange(); }, this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    // ReadBoxes serves as the check before OK. It sets `bad` to the box it is reading, so when it
    // throws, `bad` names that box.
    qorCheckBeforeOk(this, [this](TControl*& bad) { ReadBoxes(bad); });
    OnClose = TCloseEvent([this](TObject*, TCloseAction&) { FormClose(); }, this);

    SetCaption(qorGet(2700));
    qorSetTexts(
        {{TabSheet1, 2701},     {TabSheet3, 2716},      {Label11, 2704},        {Label1, 2702},
         {Label2, 2703},        {Label12, 2705},        {PortraitRB, 2714},     {LandscapeRB, 2715},
         {Label13, 2710},       {Label3, 2706},         {Label4, 2707},         {Label5, 2708},
         {Label6, 2709},        {Label14, 2711},        {Label9, 2712},         {Label10, 2713},
         {Label7, 2717},        {Label8, 2718},         {Label15, 2719},        {Label16, 2720},
         {Label17, 2721},       {Label18, 2722},        {PrintOnPrevCB, 2723},  {MirrorMarginsCB, 2724},
         {LargeHeightCB, 2725}, {EndlessWidthCB, 2726}, {EndlessHeightCB, 2727}});
    for (const char* key : DuplexKeys)
        DuplexCB->Items()->Add(qorResources()->Get(QString::fromLatin1(key)));

    // When the owner is not a designer, FDesigner and FPage stay null. FormShow then returns at
    // once and FormClose changes nothing.
    FDesigner = ObjectAs<TqorCustomDesigner>(owner);
    FPage = FDesigner ? ObjectAs<TqorReportPage>(FDesigner->Page()) : nullptr;
    FUnits = qorDesignerUnits(FDesigner);
    const QString unit = qorResources()->Get(QString::fromLatin1(UnitKeys[FUnits]));
    for (TLabel* label : {UnitL1, UnitL2, UnitL3, UnitL4, UnitL5, UnitL6, UnitL7})
        label->SetText(unit);
    // Must come after FPage and FUnits are set, since FormShow reads the page and ToUnits converts
    // with FUnits.
    FormShow();
}

TqorPageEditorForm::~TqorPageEditorForm() = default;

// Converts with the opposite flag, !vertical, so widths pass true and heights false. ToMillimetres
// uses the same flag for the same box, so a length that is shown and read back goes through
// matching conversions.
QString TqorPageEditorForm::ToUnits(long double millimetres, bool vertical) const {
    return qorFloatToStr(qorDesignerMmToUnits(millimetres, FUnits, !vertical));
}

long double TqorPageEditorForm::ToMillimetres(const QString& text, bool vertical) const {
    return qorDesignerUnitsToMm(qorStrToFloat(text), FUnits, !vertical);
}

TPrinterOrientation TqorPageEditorForm::ChosenOrientation() const {
    return LandscapeRB->IsChecked() ? poLandscape : poPortrait;
}

// Gives empty text when the box has no selection, for instance after EntryOf found nothing or the
// printer listed no items.
QString TqorPageEditorForm::Picked(const TComboBox* box) const {
    const int index = box->ItemIndex();
    return index < 0 ? QString() : box->Items()->Strings(index);
}

void TqorPageEditorForm::FormShow() {
    if (!FPage) return;
    // While FUpdating is set, the change events that filling the controls raises return early.
    // Otherwise SizeCBClick would replace the page's width and height with the printer's, and
    // WidthEChange would move SizeCB to its first entry.
    FUpdating = true;
    TqorCustomPrinter* printer = CurrentPrinter();
    // With no printer the size and tray boxes stay empty; Apply then stores the custom paper
    // number and leaves the trays alone.
    if (printer) {
        SetItems(SizeCB, printer->Papers());
        // Selects the page's paper if the printer lists it, else the custom paper entry, else
        // nothing. Both tray boxes fall back to the default bin the same way.
        SizeCB->SetItemIndex(EntryOf(printer->Papers(), FPage->PaperSize(), qorCustomPaper));
        SetItems(Tray1CB, printer->Bins());
        SetItems(Tray2CB, printer->Bins());
        Tray1CB->SetItemIndex(EntryOf(printer->Bins(), FPage->Bin(), qorDefaultBin));
        Tray2CB->SetItemIndex(EntryOf(printer->Bins(), FPage->BinOtherPages(), qorDefaultBin));
    }
    WidthE->SetText(ToUnits(FPage->PaperWidth(), false));
    HeightE->SetText(ToUnits(FPage->PaperHeight(), true));
    MarginLeftE->SetText(ToUnits(FPage->LeftMargin(), false));
    MarginRightE->SetText(ToUnits(FPage->RightMargin(), false));
    MarginTopE->SetText(ToUnits(FPage->TopMargin(), true));
    MarginBottomE->SetText(ToUnits(FPage->BottomMargin(), true));
    ColumnWidthE->SetText(ToUnits(FPage->ColumnWidth(), false));
    QStringList positions;
    for (int i = 0; i < FPage->ColumnPositions()->Count(); ++i)
        positions << ToUnits(FPage->ColumnPosition(i), false);
    ColumnPositionsM->SetText(positions.join(u'\n'));
    // Records the orientation the size boxes now show. SizeCBClick compares the buttons with it to
    // decide whether a custom size turns.
    FShownOrientation = FPage->Orientation();
    (FShownOrientation == poLandscape ? LandscapeRB : PortraitRB)->SetIsChecked(true);
    // Set while FUpdating holds, so ColumnsNumberSChange does not recompute the stored column
    // width and positions from the boxes.
    ColumnsNumberS->SetValue(float(FPage->Columns()));
    DuplexCB->SetItemIndex(int(FPage->Duplex()));
    PrintOnPrevCB->SetIsChecked(FPage->PrintOnPreviousPage);
    MirrorMarginsCB->SetIsChecked(FPage->MirrorMargins());
    LargeHeightCB->SetIsChecked(FPage->LargeDesignHeight);
    EndlessWidthCB->SetIsChecked(FPage->EndlessWidth);
    EndlessHeightCB->SetIsChecked(FPage->EndlessHeight);
    FUpdating = false;
}

void TqorPageEditorForm::SizeCBClick() {
    // Returns when FUpdating is set, when there is no printer, or when either size box does not
    // hold a number. In the last case FShownOrientation keeps its old value, so a later valid pick
    // still sees the orientation change.
    TqorCustomPrinter* printer = CurrentPrinter();
    if (FUpdating || !printer) return;
    const int paper = printer->PaperNameToNumber(Picked(SizeCB));
    long double width = 0, height = 0;
    if (!qorIsValidFloat(WidthE->Text()) || !qorIsValidFloat(HeightE->Text())) return;
    width = ToMillimetres(WidthE->Text(), false);
    height = ToMillimetres(HeightE->Text(), true);
    // Example: a custom 210 × 297 mm page is shown in portrait and then Landscape is picked. Width
    // and height are swapped, and 297 × 210 goes to the printer.
    const TPrinterOrientation orientation = ChosenOrientation();
    // A custom size keeps the typed dimensions; it turns with the orientation only.
    if (paper == qorCustomPaper && orientation != FShownOrientation) std::swap(width, height);
    // The printer settles the dimensions for this paper and orientation. The boxes are then
    // refilled from its PaperWidth and PaperHeight, not from what was typed.
    printer->SetViewParams(paper, width, height, orientation);
    FShownOrientation = orientation;
    // FUpdating keeps these SetText calls from reaching WidthEChange, which would move SizeCB back
    // to its first entry.
    FUpdating = true;
    WidthE->SetText(ToUnits(printer->PaperWidth(), false));
    HeightE->SetText(ToUnits(printer->PaperHeight(), true));
    FUpdating = false;
}

void TqorPageEditorForm::WidthEChange() {
    // This skips the SetText calls made by FormShow and SizeCBClick, so only typed values select
    // the first entry.
    if (FUpdating) return;
    // Set around SetItemIndex because SizeCB's change event runs SizeCBClick. That would otherwise
    // overwrite the typed value with the printer's size for that entry.
    FUpdating = true;
    SizeCB->SetItemIndex(0);
    FUpdating = false;
}

void TqorPageEditorForm::ColumnsNumberSChange() {
    if (FUpdating) return;
    // Uses at least one column, so a spin value of 0 never divides by zero.
    const int count = std::max(int(ColumnsNumberS->Value()), 1);
    // Leaves the column boxes untouched if any of the three boxes is not a number.
    for (TEdit* box : {WidthE, MarginLeftE, MarginRightE})
        if (!qorIsValidFloat(box->Text())) return;
    // Works in the units the boxes show, with no conversion, and divides the printable width
    // evenly. Example: width 21, margins 1 and 1, three columns give a column width of 19/3 and
    // positions 0, 19/3 and 38/3, one per memo line.
    const long double width = (qorStrToFloat(WidthE->Text()) - qorStrToFloat(MarginLeftE->Text()) -
                               qorStrToFloat(MarginRightE->Text())) /
                              count;
    ColumnWidthE->SetText(qorFloatToStr(width));
    QStringList positions;
    for (int i = 0; i < count; ++i)
        positions << qorFloatToStr(i * width);
    ColumnPositionsM->SetText(positions.join(u'\n'));
}

TqorPageEditorForm::TValues TqorPageEditorForm::ReadBoxes(TControl*& bad) const {
    TValues values;
    // Points `bad` at the box before converting it, so a throw from the conversion or from the
    // range check leaves `bad` on that box. With `positive` the value must be above zero. Without
    // it zero is allowed, but a negative value still throws.
    const auto read = [&](TEdit* box, bool vertical, bool positive) {
        bad = box;
        const long double value = ToMillimetres(box->Text(), vertical);
        if (value < 0 || (positive && value == 0))
            throw EConvertError(qorResources()->Get(QStringLiteral("prInvProp")) + QStringLiteral(": ") +
                                box->Text());
        return value;
    };
    values.Width = read(WidthE, false, true);
    values.Height = read(HeightE, true, true);
    values.Left = read(MarginLeftE, false, false);
    values.Top = read(MarginTopE, true, false);
    values.Right = read(MarginRightE, false, false);
    values.Bottom = read(MarginBottomE, true, false);
    values.ColumnWidth = read(ColumnWidthE, false, false);
    // Any failure while reading the memo is reported against the memo as a whole. Blank lines are
    // skipped; the other lines are converted to millimetres and written with invariant format
    // settings.
    bad = ColumnPositionsM;
    const TFormatSettings fileForm = TFormatSettings::Invariant();
    for (const QString& line : ColumnPositionsM->Lines()->ToStringList())
        if (!line.trimmed().isEmpty())
            values.ColumnPositions << FloatToStr(ToMillimetres(line, false), fileForm);
    // Reached only when every box has passed, so a null `bad` means success.
    bad = nullptr;
    return values;
}

void TqorPageEditorForm::Apply(TqorReportPage* page, const TValues& values) const {
    // Orientation is set before the size, so SetSizeAndDimensions runs with the new orientation in
    // place. Without a printer the paper number is the custom one and the trays keep their values.
    TqorCustomPrinter* printer = CurrentPrinter();
    page->SetOrientation(ChosenOrientation());
    page->SetSizeAndDimensions(printer ? printer->PaperNameToNumber(Picked(SizeCB)) : qorCustomPaper,
                               values.Width, values.Height);
    page->SetLeftMargin(values.Left);
    page->SetTopMargin(values.Top);
    page->SetRightMargin(values.Right);
    page->SetBottomMargin(values.Bottom);
    if (printer) {
        page->SetBin(printer->BinNameToNumber(Picked(Tray1CB)));
        page->SetBinOtherPages(printer->BinNameToNumber(Picked(Tray2CB)));
    }
    page->SetColumns(int(ColumnsNumberS->Value()));
    page->SetColumnWidth(values.ColumnWidth);
    TObjectPtr<TStringList> positions(Construct<TStringList>());
    for (const QString& position : values.ColumnPositions)
        positions->Add(position);
    page->SetColumnPositions(positions.get());
    page->PrintOnPreviousPage = PrintOnPrevCB->IsChecked();
    page->SetMirrorMargins(MirrorMarginsCB->IsChecked());
    page->LargeDesignHeight = LargeHeightCB->IsChecked();
    page->EndlessWidth = EndlessWidthCB->IsChecked();
    page->EndlessHeight = EndlessHeightCB->IsChecked();
    // With no duplex entry selected, the index -1 is clamped to 0, the first mode.
    page->SetDuplex(TqorDuplexMode(std::max(DuplexCB->ItemIndex(), 0)));
}

void TqorPageEditorForm::FormClose() {
    if (ModalResult() != mrOk || !FPage) return;
    TControl* bad = nullptr;
    // `bad` is needed only by the check before OK, so it is not looked at here after reading.
    const TValues values = ReadBoxes(bad);
    Apply(FPage, values);
    // Every subreport found among the page's objects that has a page of its own gets the same
    // values. Its page then matches this one's paper, margins, columns and options.
    for (TqorComponent* object : FPage->AllObjects())
        if (auto* subreport = ObjectAs<TqorSubreport>(object); subreport && subreport->Page())
            Apply(subreport->Page(), values);
}
