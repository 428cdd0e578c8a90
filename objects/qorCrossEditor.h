#pragma once
// The designer's dialog for a cross-tab: `TqorCrossEditor`, the component editor of both
// cross-tab classes (the view commands in the context menu, a double click opens the dialog),
// and `TqorCrossEditorForm`, the dialog.
//
//     TObjectPtr<TqorCrossEditorForm> form(Construct<TqorCrossEditorForm>(designer));
//     form->SetCross(cross);
//     form->FormShow(nullptr);                  // takes the backup and fills the controls
//     if (qorShowModal(*form) == mrOk) ...      // Cancel has put the backup back
//
// The dialog works on the cross-tab itself: every change is written into it at once and the
// preview draws it with its own design-time picture. A dataset cross-tab takes its fields by
// drag and drop from the field list of its dataset into the row, column and cell lists; a
// script cross-tab takes its numbers of levels from three boxes (0 to 32 rows and columns, 1
// to 32 cells; other texts are refused). A press at the right of a row or column entry toggles
// its subtotal (x 118 to 133) or picks its sort order (183 to 198); at the right of a cell
// entry its function. Twelve check boxes hold the options, and the style button dresses the
// template memos from the style sheet or saves their look as a style.
//
// The backup taken when the dialog opens is of the cross-tab's own class, so Cancel puts back
// a script cross-tab as faithfully as a dataset one: options, levels, fields, functions, sort
// orders, template memos and the objects nested in them.
#include "designer/qorViewEditor.h"
#include "foundation/qorFMX_controls.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTree.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

#include <array>
#include <vector>

class TqorCustomCrossView;
class TqorStyleSheet;

class TqorCrossEditor : public TPublished<TqorCrossEditor, TqorViewEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    // Shows the dialog on the cross-tab; True when it closed with OK.
    bool Edit() override;
};

class TqorCrossEditorForm : public TPublished<TqorCrossEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window.
    explicit TqorCrossEditorForm(TComponent* owner = nullptr);
    ~TqorCrossEditorForm() override;

    TGroupBox* DatasetL;
    TComboBox* DatasetCB;
    TListBox* FieldsLB;
    TGroupBox* DimensionsL;
    TLabel *RowsL, *ColumnsL, *CellsL;
    TEdit *RowsE, *ColumnsE, *CellsE;
    TGroupBox* StructureL;
    TSpeedButton* SwapB;
    TListBox *RowsLB, *ColumnsLB, *CellsLB;
    TGroupBox* OptionsL;
    TCheckBox *TitleCB, *CornerCB, *ColumnHeaderCB, *RowHeaderCB, *ColumnTotalCB, *RowTotalCB, *AutoSizeCB,
        *BorderCB, *DownAcrossCB, *RepeatCB, *PlainCB, *JoinCB;
    TScrollBox* Box;
    TToolBar* ToolBar;
    TSpeedButton* StyleB;
    TPanel* PaintBox;
    TButton *OkB, *CancelB;
    TPopupMenu *FuncPopup, *SortPopup, *StylePopup;
    std::array<TMenuItem*, 6> FuncMI;
    std::array<TMenuItem*, 4> SortMI;
    TMenuItem* SaveStyleMI;

    TqorCustomCrossView* Cross() const { return FCross; }
    void SetCross(TqorCustomCrossView* value) { FCross = value; }
    TqorStyleSheet* StyleSheet() const { return FStyleSheet.get(); }
    // Reads the style sheet from the file at `path` (the built-in sheet when there is none),
    // where the save entry writes it too, and builds the style menu. The dialog starts with
    // "crossstyles.xml" beside the program.
    void LoadStyles(const QString& path);
    // What an entry of the row, column or cell list shows at the right of its text: whether
    // the level has a subtotal and whether it shows (in the total zone), and the short name of
    // its sort order or function (in the choice zone).
    struct TEntryMarks {
        bool HasTotal = false;
        bool TotalVisible = false;
        QString Choice;
    };
    TEntryMarks EntryMarks(const TListBox* list, int index) const;
    // The row or column list pressed last.
    TListBox* CurList() const { return FCurList; }

    void FormCreate(TObject* sender);
    // Takes the backup and fills the dialog from the cross-tab.
    void FormShow(TObject* sender);
    // Cancel puts the backup back.
    void FormClose(TObject* sender, TCloseAction& action);
    // Writes the dialog into the cross-tab and repaints the preview. With `updateTexts` the
    // captions of the template memos follow the lists (which ones: by `changed`).
    void ReflectChanges(TObject* changed, bool updateTexts);

    // ---- the source and the lists
    // The chosen dataset's fields; the three lists emptied (and, for a click, written).
    void DatasetCBClick(TObject* sender);
    // A drop is taken from a list with entries.
    void LBDragOver(TObject* sender, const TDragObject& data, TPointF point, TDragOperation& operation);
    // Within a list: the dragged entry and the one under `point` (the last one) change places;
    // between lists: moved, copied from the field list, removed on the field list.
    void LBDragDrop(TObject* sender, const TDragObject& data, TPointF point);
    // At most one list has a selected entry.
    void LBClick(TObject* sender);
    // The entry through the expression editor.
    void LBDblClick(TObject* sender);
    // Subtotal and sort-order zones of the row and column lists.
    void LBMouseDown(TObject* sender, TMouseButton button, TShiftState shift, float x, float y);
    // The function zone of the cell list.
    void CellsLBMouseUp(TObject* sender, TMouseButton button, TShiftState shift, float x, float y);
    void FuncMIClick(TObject* sender);
    void SortMIClick(TObject* sender);

    // ---- options, levels and styles
    void CBClick(TObject* sender);
    // EConvertError for a text that is no whole number in the level's range; the box then
    // shows the level again and the cross-tab stays as it was.
    void DimensionsChange(TObject* sender);
    void SwapBClick(TObject* sender);
    void StyleBClick(TObject* sender);
    // Dresses the cross-tab from the style named by the entry's text.
    void StyleClick(TObject* sender);
    // Asks for a name and saves the cross-tab's look under it in the sheet and its file.
    void SaveStyleMIClick(TObject* sender);
    void PaintBoxPaint(TObject* sender, TCanvas* canvas, const TRectF& rect);
    void OkBClick(TObject* sender);
    void CancelBClick(TObject* sender);

private:
    void BuildControls();
    void BuildStructure();
    void BuildOptions();
    void BuildMenus();
    void WireEvents();
    // Drags between the lists and the presses on them.
    void WireLists();
    // One entry a style of the sheet, ahead of the save entry.
    void CreateStyleMenu();
    void SelectDataset();
    void SelectFields();
    // The level of `list`'s selected entry for the per-level arrays; -1 for none (or beyond them).
    int SelectedLevel(const TListBox* list) const;
    void CheckMenu(TPopupMenu* menu, int tag);
    // The paint box takes the size of the cross-tab's picture (at least its own) and repaints.
    void RepaintPreview();
    // The twelve option boxes, in the order of the options they show.
    std::array<TCheckBox*, 12> OptionBoxes() const;
    TqorCustomDesigner* Designer() const;

    TqorCustomCrossView* FCross = nullptr;
    TListBox* FCurList = nullptr;
    TObjectPtr<TqorStyleSheet> FStyleSheet;
    QString FStylesPath;
    std::vector<TMenuItem*> FStyleEntries;
    TObjectPtr<TqorCustomCrossView> FTempCross;
    bool FUpdating = false;
};

// Registers the component editor of both cross-tab classes; part of the add-in objects'
// start-up.
void qorCrossEditorInitialize();
