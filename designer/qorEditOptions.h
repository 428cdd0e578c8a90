#pragma once
// The designer options dialog: grid steps and units, the memo editor's font, the workspace and
// tool-window colours and the placement options of the designer window. It reads the settings
// from its owner when created and writes them back, in a fixed order, when it closes with OK;
// the designer then applies the consequences (units, grid, repaint).
//
// The owner is the designer window (TqorDesignerForm); with another owner the dialog shows and
// writes nothing.
//
//     TObjectPtr<TqorOptionsEditor> dialog(Construct<TqorOptionsEditor>(designerForm));
//     if (qorShowModal(*dialog) == mrOk) designerForm->UpdatePage();
//
// A grid step or gap that does not read keeps the dialog open on OK with the error shown; the
// settings are written only once every one reads.
#include "designer/qorEditDialog.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

#include <cstdint>

class TqorDesignerForm;

class TqorOptionsEditor : public TPublished<TqorOptionsEditor, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorOptionsEditor(TComponent* owner = nullptr);

    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TRadioButton* CMRB;
    TEdit* CME;
    TLabel* Label13;
    TRadioButton* InchesRB;
    TEdit* InchesE;
    TLabel* Label14;
    TRadioButton* PixelsRB;
    TEdit* PixelsE;
    TLabel* Label15;
    TLabel* Label4;
    TEdit* DialogFormE;
    TLabel* Label16;
    TCheckBox* ShowGridCB;
    TCheckBox* AlignGridCB;
    TLabel* Label6;
    TLabel* Label7;
    TComboBox* CodeWindowFontCB;
    TLabel* Label9;
    TComboBox* CodeWindowSizeCB;
    TLabel* Label8;
    TComboBox* MemoEditorFontCB;
    TLabel* Label10;
    TComboBox* MemoEditorSizeCB;
    TCheckBox* ObjectFontCB;
    TLabel* Label11;
    TButton* WorkspaceB;
    TPanel* WorkspacePB;
    TButton* ToolB;
    TPanel* ToolPB;
    TCheckBox* LCDCB;
    TLabel* Label5;
    TCheckBox* EditAfterInsCB;
    TCheckBox* BandsCaptionsCB;
    TCheckBox* DropFieldsCB;
    TCheckBox* FreeBandsCB;
    TCheckBox* StartupCB;
    TLabel* Label12;
    TEdit* GapE;
    TLabel* Label17;
    TButton* OkB;
    TButton* CancelB;
    TButton* RestoreDefaultsB;

    uint32_t FWColor = 0;
    uint32_t FTColor = 0;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void RestoreDefaultsBClick(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);

private:
    // The grid steps and the gap, read before anything is written.
    TqorNumberFields NumberFields() const;
    TqorDesignerForm* Designer() const;
    void PaintSample(TCanvas* canvas, uint32_t color);
};
