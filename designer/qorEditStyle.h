#pragma once
// The style editor: adds, renames, deletes, loads and saves the report's named styles and sets
// a style's colour and frame, with a sample of the selected style. It works on a copy; the
// report's styles take the copy when the dialog closes with OK.
//
//     TObjectPtr<TqorStyleEditorForm> dialog(Construct<TqorStyleEditorForm>(designer));
//     if (qorShowModal(*dialog) == mrOk) designer->SetModified(true);
#include "foundation/qorFMX_controls.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorReport;
class TqorStyles;
class TqorStyleItem;

class TqorStyleEditorForm : public TPublished<TqorStyleEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window, whose report is edited.
    explicit TqorStyleEditorForm(TComponent* owner = nullptr);
    ~TqorStyleEditorForm() override;

    TToolBar* ToolBar;
    TSpeedButton* AddB;
    TSpeedButton* DeleteB;
    TSpeedButton* EditB;
    TSpeedButton* LoadB;
    TSpeedButton* SaveB;
    TSpeedButton* CancelB;
    TSpeedButton* OkB;
    TqorTreeView* StylesTV;
    TButton* ColorB;
    TButton* FontB;
    TButton* FrameB;
    TPanel* PaintBox;

    TqorStyles* Styles() const { return FStyles.get(); }
    // The style of the selected item, or nullptr.
    TqorStyleItem* SelectedStyle() const;

    void FormCreate(TObject* sender);
    // The copy of the report's styles and the list.
    void FormShow(TObject* sender);
    // Refills the list and selects the item at `index` (the last one when the list is shorter).
    void UpdateStyles(int index);
    void StylesTVClick(TObject* sender);
    void PaintBoxPaint(TObject* sender, TCanvas* canvas, const TRectF& rect);
    void AddBClick(TObject* sender);
    void DeleteBClick(TObject* sender);
    void EditBClick(TObject* sender);
    void LoadBClick(TObject* sender);
    void SaveBClick(TObject* sender);
    // The style buttons by tag: 2 opens the colour picker (its choice comes back as `ColorChosen`),
    // 4 the frame dialog; 3 (font) has no action.
    void ButtonClick(int tag);
    void ColorChosen(TAlphaColor color);
    // The report's styles take the copy when the dialog closed with OK.
    void FormHide(TObject* sender);

    // The file dialogs' filter.
    static QString FileFilter();

private:
    TqorReport* Report() const;
    void Edited(TTreeViewItem* item, QString& text);

    TObjectPtr<TqorStyles> FStyles;
    TqorReport* FReport = nullptr;
};
