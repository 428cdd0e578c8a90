// The data tree: datasets with their fields, variables, functions and classes, the texts they
// insert, sorting, remembered collapsed datasets and drags.
#include "designer/qorDataTree.h"
#include "foundation/qorRes.h"
#include "report/qorClass_dataset.h"
#include "test_trees_support.h"
#include "tests/common/NullDesigner.h"

namespace {

class DataTreeTest : public TreesTest {
protected:
    // Variables named with a leading space act as categories: Totals holds Sum and Empty holds
    // nothing. The outline shows them without the space.
    DataTreeTest() : Report(Construct<TqorReport>()) {
        Report->Variables()->Add()->SetName(QStringLiteral(" Totals"));
        Report->Variables()->AddVariable(QStringLiteral("Totals"), QStringLiteral("Sum"), 0);
        Report->Variables()->Add()->SetName(QStringLiteral(" Empty"));
        // An empty tree freed by a designer: no dataset of an earlier test stays collapsed.
        TObjectPtr<TNullDesigner> designer(Construct<TNullDesigner>(nullptr, Report.get(), false));
        FreeObject(Construct<TqorDataTreeForm>(designer.get()));
    }

    // The dataset has no owner. DataSets keeps it alive for the whole test while the report only
    // lists it.
    TqorUserDataSet* AddDataSet(const char* name, const QStringList& fields) {
        auto* dataSet = Construct<TqorUserDataSet>(nullptr);
        DataSets.emplace_back(dataSet);
        dataSet->SetUserName(QString::fromLatin1(name));
        dataSet->Fields()->AddStrings(fields);
        Report->DataSets()->Add(dataSet);
        return dataSet;
    }

    // Replaces and frees any earlier tree, binds the report and builds the items. Find and Outline
    // only see nodes after UpdateItems.
    TqorDataTreeForm* MakeTree(TComponent* owner = nullptr) {
        Tree.reset(Construct<TqorDataTreeForm>(owner));
        Tree->SetReport(Report.get());
        Tree->UpdateItems();
        return Tree.get();
    }

    // Selects the node in `tree` and reads the text from the fixture's Tree, so `tree` must be one
    // of Tree's own trees.
    QString InsertText(TqorTreeView* tree, const QString& text) {
        TTreeViewItem* item = Find(tree, text);
        EXPECT_TRUE(item) << text.toStdString();
        tree->SetSelected(item);
        return Tree->GetFieldName();
    }

    TObjectPtr<TqorReport> Report;
    std::vector<TObjectPtr<TqorUserDataSet>> DataSets;
    TObjectPtr<TqorDataTreeForm> Tree;
};

// Captions that come from resources are compared through their keys.
QString Res(const char* key) {
    return qorResources()->Get(QString::fromLatin1(key));
}

TEST(DataTreeFunctions, InsertTextOfSignatures) {
    // The insert text is the name followed by parentheses with one comma per extra parameter: IIF
    // has three, giving "(,,)", and Chr has one, giving "()". Without a parameter list only the
    // name is inserted.
    const std::pair<const char*, const char*> rows[] = {
        {"IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", "IIF(,,)"},
        {"Date: TDateTime", "Date"},
        {"Chr(i: Integer): Char", "Chr()"},
        {"Copy(s: String; Index, Count: Integer): String", "Copy(,,)"},
        {"Terminate", "Terminate"},
    };
    for (const auto& [signature, text] : rows)
        EXPECT_EQ(qorFunctionInsertText(QString::fromLatin1(signature)), QString::fromLatin1(text))
            << signature;
}

TEST_F(DataTreeTest, InsertTextsOfEveryTab) {
    AddDataSet("Customers", {QStringLiteral("Company"), QStringLiteral("City")});
    AddDataSet("NoFields", {});
    MakeTree();
    // Tab, node, text it inserts.
    const std::tuple<int, QString, QString> rows[] = {
        {0, QStringLiteral("Company"), QStringLiteral("<Customers.\"Company\">")},
        {0, QStringLiteral("Customers"), QString()},
        {0, QStringLiteral("NoFields"), QString()},
        {0, Res("dtData"), QString()},
        {1, QStringLiteral("Sum"), QStringLiteral("<Sum>")},
        {1, QStringLiteral("Page#"), QStringLiteral("<Page#>")},
        {1, QStringLiteral("CopyName#"), QStringLiteral("<CopyName#>")},
        {1, QStringLiteral("Empty"), QString()},
        {1, Res("dtSysVar"), QString()},
        {2, QStringLiteral("IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant"),
         QStringLiteral("IIF(,,)")},
        {2, QStringLiteral("Date: TDateTime"), QStringLiteral("Date")},
        {2, Res("ctDate"), QString()},
        {3, qorGet(2106), QString()},
    };
    for (const auto& [tab, node, text] : rows) {
        // The tab is shown first so that its tree is the active one.
        Tree->ShowTab(tab);
        TqorTreeView* const trees[] = {Tree->DataTree, Tree->VariablesTree, Tree->FunctionsTree,
                                       Tree->ClassesTree};
        EXPECT_EQ(InsertText(trees[tab], node), text) << node.toStdString();
    }
    // A class inserts nothing, and shows a placeholder instead of its members.
    TTreeViewItem* classes = Tree->ClassesTree->Items(0);
    ASSERT_GT(classes->Count(), 0);
    Tree->ClassesTree->SetSelected(classes->Items(0));
    EXPECT_EQ(Tree->GetFieldName(), QString());
    ASSERT_EQ(classes->Items(0)->Count(), 1);
    EXPECT_EQ(classes->Items(0)->Items(0)->Text(), QStringLiteral("more..."));
}

TEST_F(DataTreeTest, DataAndVariablesTrees) {
    AddDataSet("Orders", {QStringLiteral("Zeta"), QStringLiteral("Alpha")});
    AddDataSet("Customers", {QStringLiteral("Company")});
    MakeTree();
    EXPECT_FALSE(Tree->NoDataPn->Visible());
    // Dropped fields make their text objects, without captions.
    EXPECT_TRUE(Tree->InsFieldCB->IsChecked());
    EXPECT_FALSE(Tree->InsCaptionCB->IsChecked());
    // Datasets and fields first appear in the order they were added. SortCB sorts both by name.
    EXPECT_EQ(Outline(Tree->DataTree),
              Res("dtData") + QStringLiteral("(Orders(Zeta,Alpha),Customers(Company))"));
    Tree->SortCB->SetIsChecked(true);
    EXPECT_EQ(Outline(Tree->DataTree),
              Res("dtData") + QStringLiteral("(Customers(Company),Orders(Alpha,Zeta))"));
    // The Empty category shows with no children, and the system variables follow under their own
    // node.
    EXPECT_EQ(Outline(Tree->VariablesTree),
              Res("dtVar") + QStringLiteral("(Totals(Sum),Empty,") + Res("dtSysVar") +
                  QStringLiteral("(Date,Time,Page,Page#,TotalPages,TotalPages#,Line,Line#,CopyName#))"));
}

TEST_F(DataTreeTest, ReportWithoutDataShowsTheNoDataText) {
    Report->Variables()->Clear();
    Report->Variables()->Add()->SetName(QStringLiteral("Plain"));
    MakeTree();
    EXPECT_TRUE(Tree->NoDataPn->Visible());
    // The two resource texts are joined with one blank line between them.
    EXPECT_EQ(Tree->NoDataL->Text(), Res("dtNoData") + QStringLiteral("\n\n") + Res("dtNoData1"));
    EXPECT_EQ(Tree->DataTree->Count(), 0);
    EXPECT_EQ(Tree->GetFieldName(), QString());
    // Without categories the variables sit directly under the root.
    EXPECT_TRUE(Outline(Tree->VariablesTree).startsWith(Res("dtVar") + QStringLiteral("(Plain,")));
}

TEST_F(DataTreeTest, CollapsedDataSetsStayCollapsed) {
    AddDataSet("Orders", {QStringLiteral("Total")});
    AddDataSet("MyOrders", {QStringLiteral("Id")});
    AddDataSet("Customers", {QStringLiteral("Company")});
    TObjectPtr<TNullDesigner> designer(Construct<TNullDesigner>(nullptr, Report.get(), false));
    MakeTree(designer.get());
    Find(Tree->DataTree, QStringLiteral("Orders"))->SetIsExpanded(false);
    Tree->UpdateItems();
    const QString collapsed =
        Res("dtData") + QStringLiteral("(Orders-(Total),MyOrders(Id),Customers(Company))");
    // A collapsed dataset carries "-" after its name. MyOrders stays open, so the match is by
    // whole name.
    EXPECT_EQ(Outline(Tree->DataTree), collapsed);
    // The next data tree of the run starts the same way, also when the designer frees the last.
    MakeTree(designer.get());
    EXPECT_EQ(Outline(Tree->DataTree), collapsed);
    Find(Tree->DataTree, QStringLiteral("Orders"))->SetIsExpanded(true);
    Find(Tree->DataTree, QStringLiteral("MyOrders"))->SetIsExpanded(false);
    (void)Tree.release();
    designer.reset();
    MakeTree();
    EXPECT_EQ(Outline(Tree->DataTree),
              Res("dtData") + QStringLiteral("(Orders(Total),MyOrders-(Id),Customers(Company))"));
    Tree.reset();
    // A data tree without a designer leaves the memory alone.
    MakeTree();
    // With no designer, collapsing Customers is forgotten when the tree goes.
    Find(Tree->DataTree, QStringLiteral("Customers"))->SetIsExpanded(false);
    Tree.reset();
    MakeTree();
    EXPECT_EQ(Outline(Tree->DataTree),
              Res("dtData") + QStringLiteral("(Orders(Total),MyOrders-(Id),Customers(Company))"));
}

TEST_F(DataTreeTest, FunctionDescriptionDragsPositionsAndLock) {
    AddDataSet("Customers", {QStringLiteral("Company")});
    MakeTree();
    Tree->ShowTab(2);
    EXPECT_EQ(Tree->GetActivePage(), 2);
    EXPECT_FALSE(Tree->IsDataField());
    EXPECT_TRUE(Tree->FunctionsPn->Visible());
    EXPECT_FALSE(Tree->DataPn->Visible());
    Tree->FunctionsTree->SetSelected(Find(Tree->FunctionsTree, QStringLiteral("Date: TDateTime")));
    // A function shows "function " before its signature, while a category shows nothing.
    EXPECT_EQ(Tree->FunctionNameL->Text(), QStringLiteral("function Date: TDateTime"));
    Tree->FunctionsTree->SetSelected(Find(Tree->FunctionsTree, Res("ctDate")));
    EXPECT_EQ(Tree->FunctionNameL->Text(), QString());

    // The user picking a tab is ShowTab.
    Tree->FTabs->SetTabIndex(0);
    EXPECT_TRUE(Tree->DataPn->Visible());
    TTreeViewItem* field = Find(Tree->DataTree, QStringLiteral("Company"));
    // A tree item or a tree is a drag source; the form itself and null are not.
    EXPECT_TRUE(Tree->IsDragSource(field));
    EXPECT_TRUE(Tree->IsDragSource(Tree->VariablesTree));
    EXPECT_FALSE(Tree->IsDragSource(Tree.get()));
    EXPECT_FALSE(Tree->IsDragSource(nullptr));

    int clicks = 0;
    // A double-click on the data tree is passed on to MainDataPanel's OnDblClick handler.
    Tree->MainDataPanel->OnDblClick = TNotifyEvent([&](TObject*) { ++clicks; }, Tree.get());
    Tree->DataTree->OnDblClick(Tree->DataTree);
    EXPECT_EQ(clicks, 1);

    // Position (1, 0) opens the variables tab with its first item selected, and an x of 7 also
    // leaves page 1 active.
    Tree->SetLastPosition(QPoint(1, 0));
    EXPECT_EQ(Tree->GetLastPosition(), QPoint(1, 0));
    EXPECT_EQ(Tree->VariablesTree->Selected(), Tree->VariablesTree->Items(0));
    Tree->SetLastPosition(QPoint(7, 0));
    EXPECT_EQ(Tree->GetActivePage(), 1);

    // Docked elsewhere, the panel lays its tabs out by its own size.
    TObjectPtr<TForm> dock(Construct<TForm>(nullptr));
    dock->SetBounds(0, 0, 300, 500);
    Tree->MainDataPanel->SetAlign(alNone);
    Tree->MainDataPanel->SetParent(dock.get());
    Tree->MainDataPanel->SetBounds(0, 0, 280, 480);
    dock->Show();
    // The tabs take the panel's 280 width and one tab row of height. The data panel fills the
    // rest, from below the tabs down to 480.
    EXPECT_FLOAT_EQ(Tree->FTabs->Width(), 280);
    EXPECT_FLOAT_EQ(Tree->FTabs->Height(), Tree->FTabs->TabHeight());
    const float pageTop = Tree->FTabs->Position()->Y() + Tree->FTabs->Height();
    EXPECT_FLOAT_EQ(Tree->DataPn->Position()->Y(), pageTop);
    EXPECT_FLOAT_EQ(Tree->DataPn->Height(), 480 - pageTop);
    Tree->MainDataPanel->SetParent(Tree.get());

    // Locked, nothing refers to the report's datasets any more.
    Tree->Lock();
    EXPECT_EQ(Tree->DataTree->Count(), 0);
    EXPECT_EQ(Tree->GetFieldName(), QString());
    Tree->UpdateItems();
    EXPECT_TRUE(Find(Tree->DataTree, QStringLiteral("Company")));
}

} // namespace
