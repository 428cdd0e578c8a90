#pragma once
// The expression editor: the designer's data tree above, the expression below. A double click
// in the tree, or an item dragged from it and dropped on the expression, puts the item's text
// (<Customers."Company">, <Page#>, IIF(,,)) in place of the expression's selection. The tree
// opens where it was when the editor last closed.
//
//     QString expr = qorEditExpression(designer, QStringLiteral("<Page#>"));  // "" on Cancel
//
// The designer's `InsertExpression` is this call; the memo, system text and group dialogs reach
// the editor only through it.
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorCustomDesigner;
class TqorDataTreeForm;
class TqorReport;

class TqorExprEditorForm : public TPublished<TqorExprEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window, whose report the data tree shows.
    explicit TqorExprEditorForm(TComponent* owner = nullptr);
    ~TqorExprEditorForm() override;

    TPanel* Panel;
    TSplitter* Splitter1;
    TPanel* Panel2;
    TLabel* ExprL;
    TMemo* ExprMemo;
    TPanel* Panel1;
    TButton* OkB;
    TButton* CancelB;

    TqorDataTreeForm* DataTree() const { return FDataTree.get(); }
    // The expression as typed.
    QString Expression() const;
    // The data tree's text for its picked item in place of the expression's selection.
    void InsertFromTree();
    // A drag over the expression is taken only from the data tree, and only when its item
    // inserts something.
    bool ExprMemoDragOver(TObject* source) const;
    void ExprMemoDragDrop(TObject* source);

private:
    TqorReport* FReport = nullptr;
    TObjectPtr<TqorDataTreeForm> FDataTree;
};

// Shows the editor on `expr` modally; the expression after OK, "" after Cancel.
QString qorEditExpression(TqorCustomDesigner* designer, const QString& expr);
