// The report tree: the report's components as a tree after structural changes, icons per
// kind, and selection in step with the designer's both ways.
#include "designer/qorReportTree.h"
#include "report/qorClass_dataset.h"
#include "report/qorDsgnIntf.h"
#include "test_trees_support.h"

#include "tests/common/NullDesigner.h"
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

template <class T>
T* Add(TqorComponent* parent, const char* name) {
    auto* object = Construct<T>(parent);
    object->SetName(QString::fromLatin1(name));
    return object;
}

class ReportTreeTest : public TreesTest {
protected:
    // The fixture builds the report in the constructor: Page1 holds MasterData1 with Memo1 to
    // Memo3, and Page2 is empty. The tree form is created last, once the structure is in place.
    ReportTreeTest()
        : Report(Construct<TqorReport>()), Designer(Construct<TNullDesigner>(nullptr, Report.get(), false)) {
        Page1 = Add<TqorReportPage>(Report.get(), "Page1");
        Band = Add<TqorMasterData>(Page1, "MasterData1");
        for (const char* name : {"Memo1", "Memo2", "Memo3"})
            Memos.push_back(Add<TqorMemoView>(Band, name));
        Add<TqorReportPage>(Report.get(), "Page2");
        Tree = Construct<TqorReportTreeForm>(Designer.get());
        // Each selection event must come from the tree and is counted in Changes, so tests can
        // tell which actions raise it and how often.
        Tree->OnSelectionChanged = TNotifyEvent(
            [this](TObject* sender) {
                EXPECT_EQ(sender, Tree);
                ++Changes;
            },
            Tree);
    }

    TObjectPtr<TqorReport> Report;
    TObjectPtr<TNullDesigner> Designer;
    TqorReportPage* Page1;
    TqorMasterData* Band;
    std::vector<TqorMemoView*> Memos;
    TqorReportTreeForm* Tree; // owned by the designer
    int Changes = 0;
};

TEST_F(ReportTreeTest, TreeFollowsStructuralChanges) {
    EXPECT_EQ(Tree->Report(), Report.get());
    Tree->UpdateItems();
    // The outline writes each node's name, followed by its children in parentheses, separated by
    // commas.
    EXPECT_EQ(Outline(Tree->ReportTree()),
              QStringLiteral("Report(Page1(MasterData1(Memo1,Memo2,Memo3)),Page2)"));

    // Freeing Memo2 and adding a header with a memo show up in the outline only after UpdateItems
    // rebuilds it.
    FreeObject(Memos[1]);
    auto* header = Add<TqorPageHeader>(Page1, "PageHeader1");
    Add<TqorMemoView>(header, "Title");
    Tree->UpdateItems();
    EXPECT_EQ(Outline(Tree->ReportTree()),
              QStringLiteral("Report(Page1(MasterData1(Memo1,Memo3),PageHeader1(Title)),Page2)"));

    // The data page lists its data components only.
    auto* data = Add<TqorDataPage>(Report.get(), "Data");
    // Moving the data page to index 0 makes it the report's first child in the outline; the stray
    // memo on it is not listed.
    Report->MoveChild(data, 0);
    auto* dataSet = Add<TqorUserDataSet>(data, "Customers");
    Add<TqorMemoView>(data, "Stray");
    Tree->UpdateItems();
    EXPECT_EQ(
        Outline(Tree->ReportTree()),
        QStringLiteral("Report(Data(Customers),Page1(MasterData1(Memo1,Memo3),PageHeader1(Title)),Page2)"));
    EXPECT_EQ(Tree->NodeOf(dataSet)->Data(), dataSet);
    // Rebuilds never raise the selection event.
    EXPECT_EQ(Changes, 0);
}

TEST_F(ReportTreeTest, IconsByKind) {
    EXPECT_EQ(TqorReportTreeForm::IconOf(Report.get()), 134);
    EXPECT_EQ(TqorReportTreeForm::IconOf(Page1), 135);
    EXPECT_EQ(TqorReportTreeForm::IconOf(Band), 162);
    // The group footer is built with no owner and freed through its TObjectPtr.
    TObjectPtr<TqorGroupFooter> footer(Construct<TqorGroupFooter>());
    EXPECT_EQ(TqorReportTreeForm::IconOf(footer.get()), 164);
    // Other objects take their palette icon; an unregistered class has none.
    qorObjects()->Unregister(TqorMemoView::StaticClass());
    EXPECT_EQ(TqorReportTreeForm::IconOf(Memos[0]), -1);
    qorObjects()->RegisterObject1(TqorMemoView::StaticClass(), nullptr, QString(), QString(), 0, 7);
    EXPECT_EQ(TqorReportTreeForm::IconOf(Memos[0]), 7);
    qorObjects()->Unregister(TqorMemoView::StaticClass());
}

TEST_F(ReportTreeTest, SelectionFollowsBothWays) {
    // With Memo3 listed first in the designer's selection, the tree selects Memo3's node.
    Designer->SelectedObjects() = {Memos[2], Memos[0]};
    Tree->UpdateItems();
    EXPECT_EQ(Tree->ReportTree()->Selected(), Tree->NodeOf(Memos[2]));
    Designer->SelectedObjects() = {Band};
    // UpdateSelection follows the new designer selection without a rebuild and raises no event.
    Tree->UpdateSelection();
    EXPECT_EQ(Tree->ReportTree()->Selected(), Tree->NodeOf(Band));
    EXPECT_EQ(Changes, 0);

    // A pick in the tree selects its component alone.
    Tree->ReportTree()->SetSelected(Tree->NodeOf(Memos[1]));
    EXPECT_EQ(Designer->SelectedObjects(), QList<TqorComponent*>{Memos[1]});
    EXPECT_EQ(Changes, 1);

    // So does an arrow key on the tree.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The key press is sent to the tree's widget and moves the selection from Memo2 to Memo3,
    // which raises one event.
    QCoreApplication::sendEvent(Tree->ReportTree()->Widget(), &down);
    EXPECT_EQ(Designer->SelectedObjects(), QList<TqorComponent*>{Memos[2]});
    EXPECT_EQ(Changes, 2);
    Tree->ReportTree()->SetSelected(Tree->NodeOf(Memos[1]));
    EXPECT_EQ(Changes, 3);

    // A node whose component went before the rebuild selects nothing.
    TqorTreeViewItem* stale = Tree->NodeOf(Memos[0]);
    FreeObject(Memos[0]);
    Tree->ReportTree()->SetSelected(stale);
    EXPECT_EQ(Designer->SelectedObjects(), QList<TqorComponent*>{Memos[1]});
    EXPECT_EQ(Changes, 3);

    // Locked, the tree refers to nothing.
    Tree->Lock();
    EXPECT_EQ(Tree->ReportTree()->Count(), 0);
    EXPECT_EQ(Tree->NodeOf(Memos[1]), nullptr);
    EXPECT_EQ(Changes, 3);
}

} // namespace
