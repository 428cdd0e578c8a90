// The variables editor: the tree built from categories and variables, new categories and
// variables with their numbered names, renaming (also to a name taken), deleting, the list as
// text, the expression box following the selection, data-tree text inserted, the long entries
// of the Classes tab, loading and saving a variables file, and OK or Cancel.
#include "designer/qorDataTree.h"
#include "designer/qorDataTreeDrop.h"
#include "designer/qorEditStrings.h"
#include "designer/qorEditVar.h"
#include "report/qorModalForm.h"
#include "report/qorVariables.h"
#include "resources/qorrcInit.h"
#include "test_designer_support.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// Fixture for the variables editor. Each test fills report->Variables() before calling Make(),
// because the dialog builds its tree from the report when it is made. TearDown clears the
// modal-form hook so that a hook installed by one test cannot answer dialogs in a later one.
class EditVarsTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        qorResourcesInitialize();
        // The base SetUp runs first because Open() works on the designer and report that the base
        // fixture provides.
        Open(); // a new report's defaults before the variables
    }
    void TearDown() override {
        // Clears the hook that ListAsTextKeepsKnownValues installs. This happens before the base
        // TearDown.
        qorSetModalFormHook({});
        DesignerWindowTest::TearDown();
    }

    // The dialog is owned by the designer. Edits stay in dialog->Variables() and reach the report
    // only when the dialog closes with OK.
    TObjectPtr<TqorVarEditorForm> Make() {
        return TObjectPtr<TqorVarEditorForm>(Construct<TqorVarEditorForm>(designer.get()));
    }
    // Calls the dialog's close handler as closing the window would. The modal result decides
    // whether dialog->Variables() is written to the report (mrOk) or not (mrCancel). caHide is
    // only the starting value the handler receives.
    static void CloseWith(TqorVarEditorForm& form, TModalResult result) {
        form.SetModalResult(result);
        TCloseAction action = caHide;
        form.FormClose(&form, action);
    }
    // Lists the entries in order. Category names start with a space (" Main") and variable names
    // do not, so the nesting shows in a flat list.
    static QStringList Names(const TqorVariables* variables) {
        QStringList names;
        for (int i = 0; i < variables->Count(); ++i)
            names << variables->Items(i)->Name();
        return names;
    }
    static TTreeViewItem* Child(TTreeViewItem* item, int index) { return item->Items(index); }
};

TEST_F(EditVarsTest, EmptyReportThenNewCategoriesAndVariables) {
    auto dialog = Make();
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Edit Variables"));
    EXPECT_EQ(dialog->Root()->Text(), QStringLiteral("(no variables defined)"));
    // With no category yet there is nowhere to put a variable, so the count stays 0.
    dialog->NewVarBClick(nullptr); // nothing to put it in
    EXPECT_EQ(dialog->Variables()->Count(), 0);

    // Insert with the root selected adds a category, numbered 1. The stored name keeps a leading
    // space that the tree item does not show. The root's text then changes from the placeholder to
    // "Variables".
    uint16_t key = vk::Insert;
    dialog->VarTreeKeyDown(key, {});
    EXPECT_EQ(Names(dialog->Variables()), QStringList{QStringLiteral(" New Category1")});
    EXPECT_EQ(Child(dialog->Root(), 0)->Text(), QStringLiteral("New Category1"));
    EXPECT_EQ(dialog->Root()->Text(), QStringLiteral("Variables"));

    // With the category selected, Insert and the New Variable button each add a variable, numbered
    // 1 and 2. The newest one ends up selected as the category's second child.
    dialog->VarTree->SetSelected(Child(dialog->Root(), 0));
    key = vk::Insert;
    dialog->VarTreeKeyDown(key, {});
    dialog->NewVarBClick(nullptr);
    EXPECT_EQ(Names(dialog->Variables()),
              (QStringList{QStringLiteral(" New Category1"), QStringLiteral("New Variable1"),
                           QStringLiteral("New Variable2")}));
    EXPECT_EQ(dialog->VarTree->Selected(), Child(Child(dialog->Root(), 0), 1));

    // Nothing reaches the report without OK.
    CloseWith(*dialog, mrCancel);
    EXPECT_EQ(report->Variables()->Count(), 0);
    // Cancel first, then OK on the same dialog. OK still delivers all three entries, so Cancel
    // left the dialog's own list intact.
    CloseWith(*dialog, mrOk);
    EXPECT_EQ(report->Variables()->Count(), 3);
}

TEST_F(EditVarsTest, ExpressionFollowsSelectionAndRenameChecksNames) {
    report->Variables()->Add()->SetName(QStringLiteral(" Main"));
    report->Variables()->AddVariable(QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("1"));
    report->Variables()->AddVariable(QStringLiteral("Main"), QStringLiteral("B"), QStringLiteral("2"));
    auto dialog = Make();
    TTreeViewItem* main = Child(dialog->Root(), 0);
    EXPECT_EQ(main->Text(), QStringLiteral("Main"));
    // Selecting A loads its expression into the box. Text typed there is written back to A when
    // the selection moves to B, as the later check on A shows.
    dialog->VarTree->SetSelected(Child(main, 0));
    EXPECT_EQ(dialog->Expression(), QStringLiteral("1"));
    dialog->ExprMemo->SetText(QStringLiteral("<Page#>"));
    dialog->VarTree->SetSelected(Child(main, 1));
    EXPECT_EQ(dialog->Expression(), QStringLiteral("2"));
    EXPECT_EQ(VarToStr(dialog->Variables()->GetVariable(QStringLiteral("A"))), QStringLiteral("<Page#>"));

    // The caret on a later line counts the line breaks as the box does.
    dialog->ExprMemo->SetText(QStringLiteral("a\nb"));
    // Offset 3 in "a\nb" is 'a' (1), the line break (1) and 'b' (1), so the caret is at the end of
    // the second line and "+x" lands after 'b'.
    dialog->ExprMemo->SetSelStart(3);
    dialog->InsertText(QStringLiteral("+x"));
    EXPECT_EQ(dialog->ExprMemo->Lines()->ToStringList(), (QStringList{"a", "b+x"}));
    // With an empty selection at the end of "2", the insert adds text and replaces nothing. The
    // result "2+x" is B's expression, held in the box until OK.
    dialog->ExprMemo->SetText(QStringLiteral("2"));
    dialog->ExprMemo->SetSelStart(1);
    dialog->ExprMemo->SetSelLength(0);
    dialog->InsertText(QStringLiteral("+x"));
    EXPECT_EQ(dialog->Expression(), QStringLiteral("2+x"));

    // Renaming B to A is refused with "Duplicate name"; renaming it to C works.
    HeadlessInteractionScope scope;
    // Under the headless scope, message boxes are recorded as requests instead of being shown, so
    // the refusal can be checked by its text.
    auto& headless = static_cast<THeadlessInteraction&>(Interaction());
    dialog->EditBClick(nullptr);
    ASSERT_TRUE(dialog->VarTree->IsEditing());
    // Lower-case "a" is still refused as a duplicate of A, so the name check ignores case. The
    // item keeps its text B and exactly one message is recorded.
    dialog->VarTree->EditBox()->SetText(QStringLiteral("a"));
    dialog->VarTree->EndEdit(true);
    EXPECT_EQ(Child(main, 1)->Text(), QStringLiteral("B"));
    ASSERT_EQ(headless.Requests().size(), 1u);
    EXPECT_EQ(headless.Requests()[0].Message.Text, QStringLiteral("Duplicate name"));
    // A free name renames the variable in the list, and it keeps its place after A.
    dialog->EditBClick(nullptr);
    dialog->VarTree->EditBox()->SetText(QStringLiteral("C"));
    dialog->VarTree->EndEdit(true);
    EXPECT_EQ(Names(dialog->Variables()),
              (QStringList{QStringLiteral(" Main"), QStringLiteral("A"), QStringLiteral("C")}));

    // OK keeps the expression still being typed.
    CloseWith(*dialog, mrOk);
    // C was still selected when OK was pressed, so the "2+x" typed into the box is committed with
    // it.
    EXPECT_EQ(VarToStr(report->Variables()->GetVariable(QStringLiteral("C"))), QStringLiteral("2+x"));
}

// The Edit List button hands the list to the strings editor as text: each category line without
// its leading space, each variable indented by one space. The returned lines are parsed the same
// way. A variable whose name existed keeps its value even under a new category, a new one gets an
// empty value, and the empty line adds nothing.
TEST_F(EditVarsTest, ListAsTextKeepsKnownValues) {
    report->Variables()->Add()->SetName(QStringLiteral(" Old"));
    report->Variables()->AddVariable(QStringLiteral("Old"), QStringLiteral("A"), QStringLiteral("'kept'"));
    auto dialog = Make();
    QStringList shown;
    // The hook receives the strings editor when it would run modally. It records the lines
    // offered, replaces them and answers OK.
    qorSetModalFormHook([&](TCommonCustomForm& form) {
        auto& strings = static_cast<TqorStringsEditorForm&>(form);
        for (int i = 0; i < strings.Memo->Lines()->Count(); ++i)
            shown << strings.Memo->Lines()->Strings(i);
        strings.Memo->Lines()->Clear();
        for (const char* line : {"Main", " A", "", " B"})
            strings.Memo->Lines()->Add(QString::fromLatin1(line));
        form.SetModalResult(mrOk);
    });
    dialog->EditListBClick(nullptr);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Old"), QStringLiteral(" A")}));
    EXPECT_EQ(Names(dialog->Variables()),
              (QStringList{QStringLiteral(" Main"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(VarToStr(dialog->Variables()->GetVariable(QStringLiteral("A"))), QStringLiteral("'kept'"));
    EXPECT_EQ(VarToStr(dialog->Variables()->GetVariable(QStringLiteral("B"))), QString());
    // After the list is rebuilt from the text, the selection goes back to the root.
    EXPECT_EQ(dialog->VarTree->Selected(), dialog->Root());
}

TEST_F(EditVarsTest, DataTreeEntriesDropIntoTheExpression) {
    report->Variables()->Add()->SetName(QStringLiteral(" Main"));
    report->Variables()->AddVariable(QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("1"));
    auto dialog = Make();
    TqorDataTreeForm* tree = dialog->DataTree();
    // Tab 1 holds the variables; the entry three levels down is A, whose drop text is "<A>". A
    // control that is not a tree entry gives empty text.
    tree->ShowTab(1);
    TTreeViewItem* entry = tree->VariablesTree->Items(0)->Items(0)->Items(0);
    tree->VariablesTree->SetSelected(entry);
    EXPECT_EQ(qorDataTreeDropText(tree, entry), QStringLiteral("<A>"));
    EXPECT_EQ(qorDataTreeDropText(tree, dialog->NewVarB), QString());

    // A's expression is "1". The caret after it with nothing selected means the dropped text is
    // appended.
    dialog->VarTree->SetSelected(Child(Child(dialog->Root(), 0), 0));
    dialog->ExprMemo->SetSelStart(1);
    dialog->ExprMemo->SetSelLength(0);
    // Qt's drags: the tree's entry is taken, text from elsewhere refused.
    QMimeData fromTree;
    // The tree's drag carries the entry's object handle under the custom type. The expression box
    // accepts a drag-enter only for that type and refuses plain text.
    fromTree.setData(QStringLiteral("application/x-qor-treeviewitem"),
                     QByteArray::number(entry->ObjectHandle()));
    QMimeData fromElsewhere;
    fromElsewhere.setText(QStringLiteral("typed"));
    QWidget* box = dialog->ExprMemo->Widget();
    for (const auto& [data, taken] :
         {std::pair<QMimeData*, bool>{&fromTree, true}, {&fromElsewhere, false}}) {
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        EXPECT_EQ(enter.isAccepted(), taken);
        // The drop is sent for the refused data too. The final "1<A>" shows that only the tree's
        // drop inserted text.
        QDropEvent drop(QPointF(4, 4), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
    }
    EXPECT_EQ(dialog->Expression(), QStringLiteral("1<A>"));
}

TEST_F(EditVarsTest, TheClassesTabScrollsToItsLongEntriesAndShowsThemInTips) {
    auto dialog = Make();
    // Shown, with events processed, so the tree widget has its real viewport width for the
    // comparisons below.
    dialog->Show();
    TqorDataTreeForm* tree = dialog->DataTree();
    tree->ShowTab(3);
    QCoreApplication::processEvents();
    auto* widget = static_cast<QTreeWidget*>(tree->ClassesTree->Widget());
    // The widest entry, such as "TqorMemoView = class(TqorCustomMemoView)".
    TTreeViewItem* classes = tree->ClassesTree->Items(0);
    TTreeViewItem* widest = nullptr;
    for (int i = 0; i < classes->Count(); ++i)
        if (!widest || classes->Items(i)->Text().size() > widest->Text().size()) widest = classes->Items(i);
    ASSERT_NE(widest, nullptr);
    // Precondition: the widest entry is wider than the viewport. Otherwise there would be no
    // horizontal scrolling and no cut text to check.
    ASSERT_GT(widget->fontMetrics().horizontalAdvance(widest->Text()), widget->viewport()->width());
    EXPECT_GT(widget->horizontalScrollBar()->maximum(), 0);
    widget->scrollToItem(widest->Node());
    // This point is 40 pixels into the item's row, on its text, so the tooltip event concerns this
    // entry and must give its whole text.
    const QPoint at = widget->visualItemRect(widest->Node()).topLeft() + QPoint(40, 4);
    QHelpEvent help(QEvent::ToolTip, at, widget->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(widget->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), widest->Text());
    dialog->Hide();
}

TEST_F(EditVarsTest, DeleteSaveAndLoad) {
    report->Variables()->Add()->SetName(QStringLiteral(" One"));
    report->Variables()->AddVariable(QStringLiteral("One"), QStringLiteral("A"), QStringLiteral("1"));
    report->Variables()->Add()->SetName(QStringLiteral(" Two"));
    report->Variables()->AddVariable(QStringLiteral("Two"), QStringLiteral("B"), QStringLiteral("2"));
    auto dialog = Make();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vars.qd3"));
    auto& headless = static_cast<THeadlessInteraction&>(Interaction());
    // QueueFiles answers the next file dialog with this path, so Save writes both categories
    // before anything is deleted.
    headless.QueueFiles({file});
    dialog->SaveBClick(nullptr);

    dialog->VarTree->SetSelected(dialog->Root());
    // Delete with the root selected removes nothing. Delete on category One then removes it
    // together with its variable A, leaving one child under the root.
    dialog->DeleteBClick(nullptr); // the root stays
    dialog->VarTree->SetSelected(Child(dialog->Root(), 0));
    uint16_t key = vk::Delete;
    dialog->VarTreeKeyDown(key, {});
    EXPECT_EQ(Names(dialog->Variables()), (QStringList{QStringLiteral(" Two"), QStringLiteral("B")}));
    EXPECT_EQ(dialog->Root()->Count(), 1);

    // Loading the file saved earlier replaces the current list with the saved one: four entries
    // and two categories in the tree.
    headless.QueueFiles({file});
    dialog->LoadBClick(nullptr);
    EXPECT_EQ(Names(dialog->Variables()), (QStringList{QStringLiteral(" One"), QStringLiteral("A"),
                                                       QStringLiteral(" Two"), QStringLiteral("B")}));
    EXPECT_EQ(dialog->Root()->Count(), 2);

    // A file that is no variables file raises and keeps the list and its tree.
    const QString bad = dir.filePath(QStringLiteral("bad.qd3"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a variables file");
    }
    headless.QueueFiles({bad});
    // The bad file makes LoadBClick throw. The four entries survive, and selecting B still shows
    // its expression, so the tree still matches the list.
    EXPECT_ANY_THROW(dialog->LoadBClick(nullptr));
    EXPECT_EQ(Names(dialog->Variables()).size(), 4);
    dialog->VarTree->SetSelected(Child(Child(dialog->Root(), 1), 0));
    EXPECT_EQ(dialog->ExprMemo->Text().trimmed(), QStringLiteral("2"));
}

} // namespace
