// The designer options dialog.
#include "designer/qorEditOptions.h"

#include "designer/qorDesgn.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorEditDialog.h"
#include "designer/vuk_synmemo.h"
#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Canvas.h"
#include "platform/Formatting.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorModalForm.h"

#include <cmath>

void TqorOptionsEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorOptionsEditor");
}

// All controls sit directly on the form at fixed positions. The constructor wires the events and
// then calls FormCreate, so the controls already show the owner's settings when it returns.
TqorOptionsEditor::TqorOptionsEditor(TComponent* owner)
    : TPublished(owner), Label1(qorNewControl<TLabel>(this, this, u"Label1", 8, 8, 200, 18)),
      Label2(qorNewControl<TLabel>(this, this, u"Label2", 16, 28, 100, 18)),
      Label3(qorNewControl<TLabel>(this, this, u"Label3", 130, 28, 80, 18)),
      CMRB(qorNewControl<TRadioButton>(this, this, u"CMRB", 16, 48, 110, 19)),
      CME(qorNewControl<TEdit>(this, this, u"CME", 130, 46, 50, 22)),
      Label13(qorNewControl<TLabel>(this, this, u"Label13", 184, 48, 24, 18)),
      InchesRB(qorNewControl<TRadioButton>(this, this, u"InchesRB", 16, 72, 110, 19)),
      InchesE(qorNewControl<TEdit>(this, this, u"InchesE", 130, 70, 50, 22)),
      Label14(qorNewControl<TLabel>(this, this, u"Label14", 184, 72, 24, 18)),
      PixelsRB(qorNewControl<TRadioButton>(this, this, u"PixelsRB", 16, 96, 110, 19)),
      PixelsE(qorNewControl<TEdit>(this, this, u"PixelsE", 130, 94, 50, 22)),
      Label15(qorNewControl<TLabel>(this, this, u"Label15", 184, 96, 24, 18)),
      Label4(qorNewControl<TLabel>(this, this, u"Label4", 16, 120, 110, 18)),
      DialogFormE(qorNewControl<TEdit>(this, this, u"DialogFormE", 130, 118, 50, 22)),
      Label16(qorNewControl<TLabel>(this, this, u"Label16", 184, 120, 24, 18)),
      ShowGridCB(qorNewControl<TCheckBox>(this, this, u"ShowGridCB", 16, 146, 190, 19)),
      AlignGridCB(qorNewControl<TCheckBox>(this, this, u"AlignGridCB", 16, 168, 190, 19)),
      Label6(qorNewControl<TLabel>(this, this, u"Label6", 220, 8, 200, 18)),
      Label7(qorNewControl<TLabel>(this, this, u"Label7", 228, 28, 130, 18)),
      CodeWindowFontCB(qorNewControl<TComboBox>(this, this, u"CodeWindowFontCB", 228, 46, 130, 22)),
      Label9(qorNewControl<TLabel>(this, this, u"Label9", 364, 28, 50, 18)),
      CodeWindowSizeCB(qorNewControl<TComboBox>(this, this, u"CodeWindowSizeCB", 364, 46, 50, 22)),
      Label8(qorNewControl<TLabel>(this, this, u"Label8", 228, 72, 130, 18)),
      MemoEditorFontCB(qorNewControl<TComboBox>(this, this, u"MemoEditorFontCB", 228, 90, 130, 22)),
      Label10(qorNewControl<TLabel>(this, this, u"Label10", 364, 72, 50, 18)),
      MemoEditorSizeCB(qorNewControl<TComboBox>(this, this, u"MemoEditorSizeCB", 364, 90, 50, 22)),
      ObjectFontCB(qorNewControl<TCheckBox>(this, this, u"ObjectFontCB", 228, 118, 190, 19)),
      Label11(qorNewControl<TLabel>(this, this, u"Label11", 8, 196, 200, 18)),
      WorkspaceB(qorNewControl<TButton>(this, this, u"WorkspaceB", 16, 216, 90, 25)),
      WorkspacePB(qorNewControl<TPanel>(this, this, u"WorkspacePB", 112, 218, 100, 21)),
      ToolB(qorNewControl<TButton>(this, this, u"ToolB", 16, 246, 90, 25)),
      ToolPB(qorNewControl<TPanel>(this, this, u"ToolPB", 112, 248, 100, 21)),
      LCDCB(qorNewControl<TCheckBox>(this, this, u"LCDCB", 16, 276, 190, 19)),
      Label5(qorNewControl<TLabel>(this, this, u"Label5", 220, 146, 200, 18)),
      EditAfterInsCB(qorNewControl<TCheckBox>(this, this, u"EditAfterInsCB", 228, 166, 190, 19)),
      BandsCaptionsCB(qorNewControl<TCheckBox>(this, this, u"BandsCaptionsCB", 228, 188, 190, 19)),
      DropFieldsCB(qorNewControl<TCheckBox>(this, this, u"DropFieldsCB", 228, 210, 190, 19)),
      FreeBandsCB(qorNewControl<TCheckBox>(this, this, u"FreeBandsCB", 228, 232, 190, 19)),
      StartupCB(qorNewControl<TCheckBox>(this, this, u"StartupCB", 228, 254, 190, 19)),
      Label12(qorNewControl<TLabel>(this, this, u"Label12", 228, 278, 120, 18)),
      GapE(qorNewControl<TEdit>(this, this, u"GapE", 350, 276, 40, 22)),
      Label17(qorNewControl<TLabel>(this, this, u"Label17", 394, 278, 24, 18)),
      OkB(qorNewControl<TButton>(this, this, u"OkB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")),
      RestoreDefaultsB(qorNewControl<TButton>(this, this, u"RestoreDefaultsB", 8, 312, 120, 25)) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 430, 348);
    qorPlaceOkCancel(this, OkB, CancelB, 422, 312);
    WorkspacePB->OnPaint = TOnPaintEvent(
        [this](TObject*, TCanvas* canvas, const TRectF&) { PaintSample(canvas, FWColor); }, this);
    ToolPB->OnPaint = TOnPaintEvent(
        [this](TObject*, TCanvas* canvas, const TRectF&) { PaintSample(canvas, FTColor); }, this);
    // These buttons only repaint their sample panel, which shows the current FWColor or FTColor.
    WorkspaceB->OnClick = TNotifyEvent([this](TObject*) { WorkspacePB->Repaint(); }, this);
    ToolB->OnClick = TNotifyEvent([this](TObject*) { ToolPB->Repaint(); }, this);
    RestoreDefaultsB->OnClick =
        TNotifyEvent([this](TObject* sender) { RestoreDefaultsBClick(sender); }, this);
    OnClose = TCloseEvent([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); }, this);
    // The OK check and FormClose use the same NumberFields list, so every field that is written is
    // checked first; bad receives the field that fails.
    qorCheckBeforeOk(this, [this](TControl*& bad) { qorCheckNumbers(NumberFields(), bad); });
    qorHelpOnF1(this);
    FormCreate(this);
}

// Returns null when the owner is not a TqorDesignerForm; FormShow, RestoreDefaultsBClick and
// FormClose then return without doing anything.
TqorDesignerForm* TqorOptionsEditor::Designer() const {
    return ObjectAs<TqorDesignerForm>(Owner());
}

void TqorOptionsEditor::FormCreate(TObject* sender) {
    SetCaption(qorGet(3000));
    qorSetTexts(
        {{Label1, 3001},         {Label2, 3002},          {Label3, 3003},       {CMRB, 3018},
         {Label13, 3013},        {InchesRB, 3019},        {Label14, 3014},      {PixelsRB, 3020},
         {Label15, 3015},        {Label4, 3004},          {Label16, 3016},      {ShowGridCB, 3021},
         {AlignGridCB, 3022},    {Label6, 3006},          {Label7, 3007},       {Label9, 3009},
         {Label8, 3008},         {Label10, 3010},         {ObjectFontCB, 3024}, {Label11, 3011},
         {WorkspaceB, 3025},     {ToolB, 3026},           {LCDCB, 3027},        {Label5, 3005},
         {EditAfterInsCB, 3023}, {BandsCaptionsCB, 3032}, {DropFieldsCB, 3029}, {FreeBandsCB, 3028},
         {StartupCB, 3030},      {Label12, 3012},         {Label17, 3017},      {RestoreDefaultsB, 3031}});
    // Texts are set once, but FormShow runs again from RestoreDefaultsBClick.
    FormShow(sender);
}

namespace {

// Selects `size` in a box of font sizes, adding it in its place when the list has no such size.
void ShowFontSize(TComboBox* box, int size) {
    TStrings* sizes = box->Items();
    const QString text = QString::number(size);
    // For sizes 8, 9, 10, 12 and size 11, the scan stops at 12, index 3, and "11" goes in before
    // it. The list is taken as ascending, and an entry that toInt cannot read counts as 0.
    int index = sizes->IndexOf(text);
    if (index < 0) {
        index = 0;
        while (index < sizes->Count() && sizes->Strings(index).toInt() < size)
            ++index;
        sizes->Insert(index, text);
    }
    // index is always in range here, so the box always ends with a selection.
    box->SetItemIndex(index);
}

} // namespace

void TqorOptionsEditor::FormShow(TObject*) {
    TqorDesignerForm* d = Designer();
    // Without a workspace nothing is filled, and FormClose likewise writes nothing.
    if (!d || !d->Workspace()) return;
    TqorWorkspaceLogic& workspace = d->Workspace()->Logic();
    // Filled afresh each time the dialog shows.
    for (TComboBox* fonts : {CodeWindowFontCB, MemoEditorFontCB}) {
        // Clearing first keeps repeated calls from duplicating the lists.
        fonts->Items()->Clear();
        FillFontsList(fonts->Items());
    }
    for (TComboBox* sizes : {CodeWindowSizeCB, MemoEditorSizeCB}) {
        sizes->Items()->Clear();
        FillFontSizesList(sizes->Items());
    }

    // Dialog and character grids have no unit choice: the radios and their steps are disabled, and
    // NumberFields and FormClose skip them. DialogFormE stays enabled for every grid type.
    const bool units = workspace.GridType() != gtDialog && workspace.GridType() != gtChar;
    for (TControl* control :
         std::initializer_list<TControl*>{CMRB, InchesRB, PixelsRB, CME, InchesE, PixelsE})
        control->SetEnabled(units);
    CMRB->SetIsChecked(d->Units() == duCM);
    InchesRB->SetIsChecked(d->Units() == duInches);
    PixelsRB->SetIsChecked(d->Units() == duPixels);
    // Steps are shown with FloatToStr and read back with qorStrToFloat in FormClose.
    CME->SetText(FloatToStr(d->GridSize1()));
    InchesE->SetText(FloatToStr(d->GridSize2()));
    PixelsE->SetText(FloatToStr(d->GridSize3()));
    DialogFormE->SetText(FloatToStr(d->GridSize4()));

    ShowGridCB->SetIsChecked(d->ShowGrid());
    AlignGridCB->SetIsChecked(d->GridAlign());
    EditAfterInsCB->SetIsChecked(d->EditAfterInsert());
    BandsCaptionsCB->SetIsChecked(workspace.ShowBandCaptions());
    DropFieldsCB->SetIsChecked(d->DropFields());
    StartupCB->SetIsChecked(d->ShowStartup());
    FreeBandsCB->SetIsChecked(workspace.FreeBandsPlacement());
    ObjectFontCB->SetIsChecked(d->UseObjectFont);
    LCDCB->SetIsChecked(d->Workspace()->GridLCD());
    // StartupCB shows only when the designer has a visible ConnectionsMI, but FormClose writes its
    // state either way.
    StartupCB->SetVisible(d->ConnectionsMI && d->ConnectionsMI->Visible());
    GapE->SetText(QString::number(workspace.GapBetweenBands()));

    // The memo editor writes in Arial 10 until another font is chosen.
    MemoEditorFontCB->SetItemIndex(MemoEditorFontCB->Items()->IndexOf(
        d->MemoFontName.isEmpty() ? QStringLiteral("Arial") : d->MemoFontName));
    // ShowFontSize adds the size when it is missing, so even a size such as 11 ends up selected.
    ShowFontSize(MemoEditorSizeCB, d->MemoFontSize > 0 ? d->MemoFontSize : 10);
    const TFont* code = d->CodeWindow()->FontSettings()->Font();
    CodeWindowFontCB->SetItemIndex(CodeWindowFontCB->Items()->IndexOf(code->Family()));
    // The code font's size is a float rounded to the nearest integer, with halves rounded away
    // from zero: 10.5 shows as 11, and OK writes 11 back.
    ShowFontSize(CodeWindowSizeCB, int(std::lround(code->Size())));
    // The colours are copied so the sample panels and FormClose can use them without touching the
    // designer before OK.
    FWColor = d->WorkspaceColor();
    FTColor = d->ToolsColor();
}

void TqorOptionsEditor::PaintSample(TCanvas* canvas, uint32_t color) {
    canvas->Fill()->SetColor(color);
    // The fill covers a fixed 161 by 21 rectangle with corner radius 1 at full opacity, whatever
    // the panel's size.
    canvas->FillRect(TRectF(0, 0, 161, 21), 1, 1, AllCorners, 1);
}

void TqorOptionsEditor::RestoreDefaultsBClick(TObject*) {
    TqorDesignerForm* d = Designer();
    if (!d) return;
    // The designer's state is reset first, so the FormShow below reads the reset values into the
    // controls.
    d->RestoreState(true, false);
    // The defaults win: the controls show them before OK writes the controls back.
    FormShow(this);
    // An OK result closes the dialog through the normal path, so FormClose runs and writes the
    // refreshed controls, colours included.
    SetModalResult(mrOk);
}

TqorNumberFields TqorOptionsEditor::NumberFields() const {
    // DialogFormE is always listed, since FormClose always writes it.
    TqorNumberFields fields{{DialogFormE, false}};
    // Grid steps of units that cannot be chosen are not written, so not read either.
    if (CMRB->Enabled()) fields.insert(fields.end(), {{CME, false}, {InchesE, false}, {PixelsE, false}});
    // GapE is the only entry with true, and the only field FormClose reads with StrToInt.
    fields.push_back({GapE, true});
    return fields;
}

void TqorOptionsEditor::FormClose(TObject*, TCloseAction&) {
    TqorDesignerForm* d = Designer();
    // Cancel, an owner that is not a designer or a missing workspace writes nothing.
    if (ModalResult() != mrOk || !d || !d->Workspace()) return;
    // Nothing is written while a field does not read.
    qorCheckNumbers(NumberFields());
    TqorWorkspaceLogic& workspace = d->Workspace()->Logic();
    d->SetGridSize4(qorStrToFloat(DialogFormE->Text()));
    // CMRB's enabled state repeats FormShow's grid-type test, so unit steps and units are written
    // only when they could be edited.
    if (CMRB->Enabled()) {
        d->SetGridSize1(qorStrToFloat(CME->Text()));
        d->SetGridSize2(qorStrToFloat(InchesE->Text()));
        d->SetGridSize3(qorStrToFloat(PixelsE->Text()));
        // With no radio checked, the units fall back to pixels.
        d->SetUnits(CMRB->IsChecked() ? duCM : InchesRB->IsChecked() ? duInches : duPixels);
    }
    d->SetShowGrid(ShowGridCB->IsChecked());
    d->SetGridAlign(AlignGridCB->IsChecked());
    d->SetEditAfterInsert(EditAfterInsCB->IsChecked());
    d->Workspace()->SetShowBandCaptions(BandsCaptionsCB->IsChecked());
    d->SetDropFields(DropFieldsCB->IsChecked());
    // StartupCB is written even when hidden, which keeps the state FormShow loaded.
    d->SetShowStartup(StartupCB->IsChecked());
    workspace.SetFreeBandsPlacement(FreeBandsCB->IsChecked());
    workspace.SetGapBetweenBands(StrToInt(GapE->Text()));
    // A font or size box with no selection leaves the stored value as it was.
    if (MemoEditorFontCB->ItemIndex() >= 0)
        d->MemoFontName = MemoEditorFontCB->Items()->Strings(MemoEditorFontCB->ItemIndex());
    if (MemoEditorSizeCB->ItemIndex() >= 0)
        d->MemoFontSize = StrToInt(MemoEditorSizeCB->Items()->Strings(MemoEditorSizeCB->ItemIndex()));
    TFont* code = d->CodeWindow()->FontSettings()->Font();
    if (CodeWindowFontCB->ItemIndex() >= 0)
        code->SetFamily(CodeWindowFontCB->Items()->Strings(CodeWindowFontCB->ItemIndex()));
    if (CodeWindowSizeCB->ItemIndex() >= 0)
        code->SetSize(float(StrToInt(CodeWindowSizeCB->Items()->Strings(CodeWindowSizeCB->ItemIndex()))));
    // In the memo dialog's FormShow, UseObjectFont decides whether the text box uses the object's
    // font or the memo-editor font set above.
    d->UseObjectFont = ObjectFontCB->IsChecked();
    d->SetWorkspaceColor(FWColor);
    d->SetToolsColor(FTColor);
    d->Workspace()->SetGridLCD(LCDCB->IsChecked());
}
