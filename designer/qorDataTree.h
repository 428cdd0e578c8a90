#pragma once
// The designer's data tree: four tabs listing what expressions and scripts can refer to. Data
// shows the report's datasets with their fields, Variables the report's variables by category
// and the system variables, Functions the script engine's function library by category (with
// the signature and description of the picked function below), Classes the classes the
// script knows. `GetFieldName` gives the text to insert for the picked entry:
// <Customers."Company">, <Page#>, IIF(,,).
//
// The designer window embeds `MainDataPanel` (the form itself stays hidden), sets `Report`,
// calls `UpdateItems` whenever the report or its data change, and handles double clicks
// through `MainDataPanel->OnDblClick`. Items are dragged from the trees: a drag's source is the
// dragged item, which `IsDragSource` recognises; the dragged item is the selected one, so
// `GetFieldName` tells what it carries. The variables and expression editors make data trees
// of their own and embed their trees.
//
//     TObjectPtr<TqorDataTreeForm> tree(Construct<TqorDataTreeForm>(designer));
//     tree->SetReport(report);
//     tree->UpdateItems();
//     tree->ShowTab(1);                 // variables
//     QString text = tree->GetFieldName();
//
// The form keeps no pointer to report objects that could outlive them: the report and the
// datasets are held through their handles, and `Lock` empties the trees while the designer
// reloads.
#include "foundation/qorFMX_controls.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTabs.h"
#include "platform/Forms.h"

#include <QPoint>
#include <map>
#include <memory>

class TqorReport;
class TvukXMLDocument;
class TvukXMLItem;

class TqorDataTreeForm : public TPublished<TqorDataTreeForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDataTreeForm(TComponent* owner = nullptr);
    ~TqorDataTreeForm() override;
    // Remembers the collapsed dataset nodes for the next data tree, when a designer owns this one.
    void BeforeDestruction() override;

    TPanel* MainDataPanel;
    TPanel* ClassesPn;
    TPanel* DataPn;
    TPanel* CBPanel;
    TCheckBox* InsFieldCB;
    TCheckBox* InsCaptionCB;
    TCheckBox* SortCB;
    TScrollBox* NoDataPn;
    TLabel* NoDataL;
    TPanel* FunctionsPn;
    TSplitter* Splitter1;
    TScrollBox* HintPanel;
    TLabel* FunctionDescL;
    TLabel* FunctionNameL;
    TPanel* VariablesPn;
    TqorTreeView* DataTree;
    TqorTreeView* VariablesTree;
    TqorTreeView* FunctionsTree;
    TqorTreeView* ClassesTree;
    TTabControl* FTabs;

    // The report shown (not owned); nullptr once it is freed.
    TqorReport* Report() const;
    void SetReport(TqorReport* report);

    // Fills the Data and Variables trees again.
    void UpdateItems();
    // Lays the controls out; also run on every resize.
    void UpdateSize();
    // Shows tab 0 Data, 1 Variables, 2 Functions or 3 Classes; other indexes are ignored.
    void ShowTab(int index);
    int GetActivePage() const;
    // The Data tab is active.
    bool IsDataField() const;
    // The text to insert for the picked entry of the active tab; empty when it inserts nothing.
    QString GetFieldName() const;
    // The active tab (x) and the top-level item that holds the picked entry (y), for dialogs
    // that restore the tree where the user left it.
    QPoint GetLastPosition() const;
    void SetLastPosition(QPoint position);
    // Nothing on the Data tab is selected for the designer's selection.
    void UpdateSelection();
    void SetColor(TAlphaColor) {}
    // Empties every tree, so nothing refers to the report's objects while the designer locks
    // or reloads; `UpdateItems` fills them again.
    void Lock();
    // A drag whose source is this (an item of one of the four trees, or a tree).
    bool IsDragSource(const TObject* source) const;

    // Handlers.
    void DataTreeDblClick(TObject* sender);
    void SortCBClick(TObject* sender);
    void TabsChange(TObject* sender);
    void FunctionsTreeChange(TObject* sender);
    void FormResize(TObject* sender);

private:
    TqorTreeView* ActiveTree() const;
    TqorTreeView* MakeTree(TPanel* panel, const char16_t* name);
    void FillDataTree();
    void FillVariablesTree();
    void FillFunctionsTree();
    void FillClassesTree();
    void AddFunctions(TvukXMLItem* item, TFmxObject* root);
    // The script's contents, built on first need.
    TvukXMLItem* ScriptContents();
    // The text of every collapsed top-level dataset node, each followed by ",".
    QString GetCollapsedNodes() const;
    void FitFunctionName();

    std::unique_ptr<TvukXMLDocument> FXML;
    int FReportHandle = 0;
    bool FUpdating = false;
    bool FFirstTime = true;
    // Known at construction: a designer that goes lets go of its components before freeing them.
    bool FOwnedByDesigner;
    // The XML item behind each function node and each class node (emptied before the trees).
    std::map<const TTreeViewItem*, TvukXMLItem*> FFunctionItems;
    std::map<const TTreeViewItem*, TvukXMLItem*> FClassItems;
};

// The text a function's signature inserts: its name, with "(" and ")" around one comma fewer
// than it has parameters. "IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant" gives
// "IIF(,,)", "Date: TDateTime" gives "Date".
QString qorFunctionInsertText(const QString& signature);
