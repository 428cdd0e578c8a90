#pragma once
// The variables editor: the report's variables as a tree of categories and variables, edited
// on a working copy (new, rename, delete, the whole list as text, load and save a variables
// file), with the selected variable's expression below and the data tree beside it, whose double
// click inserts its text into the expression. OK gives the copy to the report.
//
//     TObjectPtr<TqorVarEditorForm> dialog(Construct<TqorVarEditorForm>(designer));
//     if (qorShowModal(*dialog) == mrOk) designer->SetModified(true);
//
// In the tree Insert adds a category (when there is none) or a variable, Delete deletes, F2 and
// Enter rename.
#include "foundation/qorFMX_controls.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorDataTreeForm;
class TqorReport;
class TqorVariable;
class TqorVariables;

class TqorVarEditorForm : public TPublished<TqorVarEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window, whose report's variables are edited.
    explicit TqorVarEditorForm(TComponent* owner = nullptr);
    ~TqorVarEditorForm() override;

    TToolBar* ToolBar;
    TSpeedButton* NewCategoryB;
    TSpeedButton* NewVarB;
    TSpeedButton* EditB;
    TSpeedButton* DeleteB;
    TSpeedButton* EditListB;
    TSpeedButton* LoadB;
    TSpeedButton* SaveB;
    TSpeedButton* CancelB;
    TSpeedButton* OkB;
    TqorTreeView* VarTree;
    TPanel* ExprPanel;
    TLabel* ExprL;
    TMemo* ExprMemo;
    TPanel* Panel;
    TSplitter* Splitter1;
    TSplitter* Splitter2;

    TqorVariables* Variables() const { return FVariables.get(); }
    TqorDataTreeForm* DataTree() const { return FDataTree.get(); }
    // The root item of the tree.
    TqorTreeViewItem* Root() const { return FRoot; }
    // The variable or category an item stands for (nullptr for the root).
    static TqorVariable* ItemVariable(TTreeViewItem* item);

    void FormCreate(TObject* sender);
    void FillVariables();
    void NewCategoryBClick(TObject* sender);
    void NewVarBClick(TObject* sender);
    void EditBClick(TObject* sender);
    void DeleteBClick(TObject* sender);
    void EditListBClick(TObject* sender);
    void LoadBClick(TObject* sender);
    void SaveBClick(TObject* sender);
    void VarTreeKeyDown(uint16_t& key, TShiftState shift);
    // The expression box's text.
    QString Expression() const;
    // Replaces the expression's selection by `text` (the data tree's double click).
    void InsertText(const QString& text);
    // The report's variables take the copy when the dialog closes with OK.
    void FormClose(TObject* sender, TCloseAction& action);

private:
    void SelectionChanged();
    void CommitExpression();
    void Edited(TTreeViewItem* item, QString& text);
    void UpdateRootCaption();
    QString FreeName(const QString& stem) const;
    TqorTreeViewItem* ItemOf(const TqorVariable* variable) const;

    TqorReport* FReport = nullptr;
    bool FUpdating = false;
    TObjectPtr<TqorVariables> FVariables;
    TObjectPtr<TqorDataTreeForm> FDataTree;
    TqorTreeViewItem* FRoot = nullptr;
    TqorVariable* FShown = nullptr; // the variable whose value the expression box shows
};
