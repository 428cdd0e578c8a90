// The designer's workspace inside the designer window: drops from the window's data tree take
// the window's options, sample format and options component, zooming sets the window's scale,
// and deleting a subreport renames its page's tab.
#include "designer/qorDataTree.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorDesgn_options.h"
#include "designer/qorDesgn_sample.h"
#include "report/qorClass_dataset.h"
#include "test_designer_support.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

// Fixture with two report pages. The "Data" page holds the Customers data set, whose one field is
// Company. Page1 holds a master band at top 100, 700 wide and 60 high, bound to Customers. Each
// test opens the designer window on this report through Open().
class WorkspaceInWindowTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        auto* dataPage = Construct<TqorDataPage>(report.get());
        dataPage->SetName(QStringLiteral("Data"));
        customers = Construct<TqorUserDataSet>(dataPage);
        customers->SetName(QStringLiteral("Customers"));
        customers->Fields()->Add(QStringLiteral("Company"));
        // Customers is constructed on the data page and also added to the report's own list of
        // data sets.
        report->DataSets()->Add(customers);
        page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        auto* band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 100, 700, 60);
        band->SetDataSet(customers);
    }
    // Drags the Company field from the data tree onto the workspace.
    void DropCompany(TqorDesignerForm* form, float x, float y) {
        // ASSERT_NE in this void helper returns only from the helper, so the calling test goes on
        // after a failed lookup. DragOver comes before DragDrop, as in a real drag. The tree item
        // is selected first so the drop sees it as the dragged field.
        TqorDataTreeForm* tree = form->DataTree();
        ASSERT_NE(tree, nullptr);
        tree->ShowTab(0);
        TTreeViewItem* item = FindItem(tree->DataTree, QStringLiteral("Company"));
        ASSERT_NE(item, nullptr);
        tree->DataTree->SetSelected(item);
        form->Workspace()->DragOver(item, x, y);
        form->Workspace()->DragDrop(item, x, y);
    }
    static TTreeViewItem* FindItem(const TFmxObject* parent, const QString& text) {
        // Depth-first search in child order that returns the first item with this text. Children
        // that are not tree items are skipped without looking inside them.
        for (TFmxObject* child : parent->ChildList()) {
            auto* item = ObjectAs<TTreeViewItem>(child);
            if (!item) continue;
            if (item->Text() == text) return item;
            if (TTreeViewItem* found = FindItem(item, text)) return found;
        }
        return nullptr;
    }

    // A mouse event on the window's workspace, at control pixels `at`.
    static void Send(TqorDesignerForm* form, QEvent::Type type, QPointF at, Qt::MouseButton button) {
        QWidget* widget = form->Workspace()->Widget();
        // During a press or a move the button counts as held, and on a release none is held. A
        // move carries no button of its own, so a move with Qt::LeftButton is a drag.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, widget->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        // sendEvent delivers the event synchronously, so the window has handled it before Send
        // returns.
        QCoreApplication::sendEvent(widget, &event);
    }

    // Set in SetUp. The data set bound to the band and offered in the data tree.
    TqorUserDataSet* customers = nullptr;
    TqorReportPage* page = nullptr;
};

} // namespace

TEST_F(WorkspaceInWindowTest, DropsTakeTheWindowsOptions) {
    // The options component is ownerless and kept alive by the test. Its OnInsertObject collects
    // the name of each inserted object, which shows that the window uses this component.
    TObjectPtr<TqorDesigner> options(Construct<TqorDesigner>(nullptr));
    QStringList inserted;
    options->OnInsertObject =
        TNotifyEvent([&](TObject* sender) { inserted << static_cast<TComponent*>(sender)->Name(); });
    TqorDesignerForm* form = Open();
    ASSERT_EQ(form->Page(), page);
    // With both check boxes on, one drop inserts a caption and the field, so the handler runs
    // twice.
    form->DataTree()->InsFieldCB->SetIsChecked(true);
    form->DataTree()->InsCaptionCB->SetIsChecked(true);
    // The sample format's memo font is what the dropped field takes, as checked below with size
    // 15.
    form->SampleFormat()->Memo()->Font()->SetSize(15);
    DropCompany(form, 200, 160);
    auto* value = ObjectAs<TqorMemoView>(report->FindObject(QStringLiteral("Company")));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->DataSet(), customers);
    EXPECT_EQ(value->Font()->Size(), 15);
    EXPECT_NEAR(double(value->Height()), double(form->GetDefaultObjectSize().Y), 1e-6);
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(form->SelectedObjects().contains(value));

    // Nothing is inserted where the options forbid it.
    options->SetRestrictions(TqorDesignerRestrictions{drDontInsertObject});
    // The count is taken after options forbid inserting, so the second drop may change nothing.
    const qsizetype before = form->Objects().size();
    DropCompany(form, 300, 160);
    EXPECT_EQ(form->Objects().size(), before);
}

TEST_F(WorkspaceInWindowTest, ZoomSetsTheWindowsScale) {
    TqorDesignerForm* form = Open();
    TDesignerWorkspace* workspace = form->Workspace();
    EXPECT_EQ(workspace->Designer(), form);
    workspace->SetTool(dtZoom);
    // A left click with the zoom tool takes the scale to 2, and the form and its workspace agree
    // on it.
    workspace->MouseDown(mbLeft, {}, 40, 40);
    workspace->MouseUp(mbLeft, {}, 40, 40);
    EXPECT_NEAR(double(form->Scale()), 2, 1e-9);
    EXPECT_NEAR(double(workspace->Scale()), 2, 1e-9);
    // 40 % is as far out as a click goes, also when the scale came as a double.
    const double smallest = 0.4;
    form->SetScale(smallest);
    Send(form, QEvent::MouseButtonPress, {40, 40}, Qt::RightButton);
    Send(form, QEvent::MouseButtonRelease, {40, 40}, Qt::RightButton);
    EXPECT_NEAR(double(form->Scale()), 0.4, 1e-9);
}

TEST_F(WorkspaceInWindowTest, StatusBarShowsThePlaceAndSizeOfTheSelection) {
    auto* memo = Construct<TqorMemoView>(page->Objects()[0]);
    memo->SetName(QStringLiteral("Memo1"));
    // Memo1 sits on the first band; qo1cm is the report's unit for one centimetre.
    memo->SetBounds(qo1cm, 10, 2.5L * qo1cm, 0.5L * qo1cm);
    TqorDesignerForm* form = Open();
    auto status = [form] {
        return form->StatusPanel0->Text() + QStringLiteral(" | ") + form->StatusPanel1->Text();
    };
    // 20 and 5 pixels in from the memo's top left corner, so the press and release land on it.
    const QPointF inside(double(memo->AbsLeft()) + 20, double(memo->AbsTop()) + 5);
    Send(form, QEvent::MouseMove, inside, Qt::NoButton);
    Send(form, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Send(form, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
    ASSERT_EQ(form->SelectedObjects(), QList<TqorComponent*>{memo});
    // Panel 0 shows left and top, panel 1 width and height, in the current units.
    EXPECT_EQ(status(), QStringLiteral("1.00; 0.26 | 2.50; 0.50"));
    // While dragging: ten grid steps of a millimetre to the right, the button still held.
    Send(form, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Send(form, QEvent::MouseMove, inside + QPointF(38, 0), Qt::LeftButton);
    EXPECT_EQ(status(), QStringLiteral("2.00; 0.26 | 2.50; 0.50"));
    Send(form, QEvent::MouseButtonRelease, inside + QPointF(38, 0), Qt::LeftButton);
    // Whole characters of 9.6 x 17 pixels.
    form->SetUnits(duChars);
    // A change of units alone rewrites the status panels.
    EXPECT_EQ(status(), QStringLiteral("7.00; 0.00 | 9.00; 1.00"));
}

TEST_F(WorkspaceInWindowTest, DeletingASubreportRenamesItsPagesTab) {
    auto* second = Construct<TqorReportPage>(report.get());
    second->SetName(QStringLiteral("Page2"));
    // Subreport1 on the first band shows Page2, so Page2's tab carries the subreport's name.
    auto* subreport = Construct<TqorSubreport>(page->Objects()[0]);
    subreport->SetName(QStringLiteral("Subreport1"));
    subreport->SetBounds(400, 5, 100, 30);
    subreport->SetPage(second);
    TqorDesignerForm* form = Open();
    EXPECT_EQ(form->Tabs()->TabText(3), QStringLiteral("Subreport1"));
    // Selects by assigning to the form's selection list, then deletes through the workspace logic
    // with no mouse input.
    form->SelectedObjects() = {subreport};
    form->Workspace()->Logic().DeleteObjects();
    EXPECT_EQ(form->Tabs()->TabText(3), QStringLiteral("Page2"));
    // The current page stays Page1 after the subreport is deleted.
    EXPECT_EQ(form->Page(), page);
}
