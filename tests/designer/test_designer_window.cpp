// The designer window: what it makes of a report, its page tabs, zoom and units, the undo
// snapshots of modification, the close question, and the dialog form of a dialog page (its
// keys, its place and size).
#include "designer/qorDataTree.h"
#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorDesgn_docks.h"
#include "designer/qorReportTree.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDialogForm.h"
#include "test_designer_support.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <cmath>

namespace {

using WindowTest = DesignerWindowTest;

// A fresh report with no pages gets a data page at index 0 and a report page named Page1. The tabs
// put a Code tab in front, so each page's tab index is its page index plus one, and Page1 shows on
// tab 2.
TEST_F(WindowTest, ReportWithoutPagesGetsDataPageAndPage1) {
    TqorDesignerForm* form = Open();
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_TRUE(ObjectAs<TqorDataPage>(report->Pages(0)));
    EXPECT_EQ(report->Pages(1)->Name(), QStringLiteral("Page1"));
    EXPECT_EQ(form->Page(), report->Pages(1));
    ASSERT_EQ(form->Tabs()->Count(), 3);
    EXPECT_EQ(form->Tabs()->TabText(0), QStringLiteral("Code"));
    EXPECT_EQ(form->Tabs()->TabText(1), QStringLiteral("Data"));
    EXPECT_EQ(form->Tabs()->TabText(2), QStringLiteral("Page1"));
    EXPECT_EQ(form->Tabs()->TabIndex(), 2);
    EXPECT_FALSE(form->Modified());
    // Opening leaves exactly one undo snapshot while Modified stays false, so later tests count
    // their snapshots from 1.
    EXPECT_EQ(form->UndoBuffer()->UndoCount(), 1);
    EXPECT_EQ(form->Caption(), QStringLiteral("Qorbis - Untitled.qo3"));
}

// ReloadPages takes the page to show: -1 shows the Code tab with no page, -2 goes to Pages(1), a
// valid index goes to that page, and 9, past the three pages, falls back to Pages(0).
TEST_F(WindowTest, ReloadPagesChoosesThePage) {
    TqorDesignerForm* form = Open();
    auto* second = Construct<TqorReportPage>(report.get());
    second->SetParent(report.get());
    form->ReloadPages(-1);
    EXPECT_EQ(form->Page(), nullptr);
    EXPECT_EQ(form->Tabs()->TabIndex(), 0);
    // The added page was given no name, yet its tab, the fourth, reads Page3.
    EXPECT_EQ(form->Tabs()->TabText(3), QStringLiteral("Page3"));
    form->ReloadPages(-2);
    EXPECT_EQ(form->Page(), report->Pages(1));
    form->ReloadPages(2);
    EXPECT_EQ(form->Page(), second);
    form->ReloadPages(9);
    EXPECT_EQ(form->Page(), report->Pages(0));
}

// Selecting a node in the report tree switches to the page that holds its object. It makes that
// object the whole selection and leaves the tree's own selection on the same node.
TEST_F(WindowTest, ObjectPickedInTheReportTreeShowsItsPage) {
    TqorDesignerForm* form = Open();
    auto* second = Construct<TqorReportPage>(report.get());
    second->SetParent(report.get());
    second->SetName(QStringLiteral("Page2"));
    auto* band = Construct<TqorMasterData>(report.get());
    band->SetParent(second);
    band->SetName(QStringLiteral("MasterData1"));
    form->ReloadPages(-2);
    ASSERT_EQ(form->Page(), report->Pages(1));
    TqorTreeView* tree = form->ReportTree()->ReportTree();
    tree->SetSelected(form->ReportTree()->NodeOf(band));
    EXPECT_EQ(form->Page(), second);
    // Page2 is the page at index 2, so it sits on tab 3, one after its index because of the Code
    // tab.
    EXPECT_EQ(form->Tabs()->TabIndex(), 3);
    ASSERT_EQ(form->SelectedObjects().size(), 1);
    EXPECT_EQ(form->SelectedObjects().first(), band);
    EXPECT_EQ(tree->Selected(), form->ReportTree()->NodeOf(band));
    // The report itself belongs to no page: picking it stays on the page shown.
    tree->SetSelected(form->ReportTree()->NodeOf(report.get()));
    EXPECT_EQ(form->Page(), second);
    EXPECT_EQ(form->SelectedObjects().first(), report.get());
}

// SetScale clamps to 1..20, so 0 becomes 1 and 25 becomes 20. The zoom box hint shows the clamped
// value as a percentage, 20 as 2000%, and the workspace takes the same scale.
TEST_F(WindowTest, ScaleIsClamped) {
    TqorDesignerForm* form = Open();
    form->SetScale(0);
    EXPECT_EQ(form->Scale(), 1);
    form->SetScale(25);
    EXPECT_EQ(form->Scale(), 20);
    EXPECT_EQ(form->ScaleCB->Hint(), QStringLiteral("2000%"));
    EXPECT_EQ(form->Workspace()->Scale(), 20);
}

// Item 6 fits the page width and item 7 the whole page. With a scroll box 874 wide, page width
// gives (874 - 40) / 794 = 1.0504, rounded to two places as 1.05. The whole page takes the smaller
// of its two ratios, so the tighter side decides.
TEST_F(WindowTest, ZoomComboFitsThePage) {
    TqorDesignerForm* form = Open();
    // A4 is 794 by 1123 whole pixels; the view keeps a border of 40 across for the page width
    // and of 20 each way for the whole page; the zoom is a whole percentage.
    const double width = form->ScrollBox->Width(), height = form->ScrollBox->Height();
    form->ScaleCB->SetItemIndex(6); // page width
    EXPECT_NEAR(double(form->Scale()), std::round((width - 40) / 794 * 100) / 100, 1e-9);
    form->ScaleCB->SetItemIndex(7); // whole page
    EXPECT_NEAR(double(form->Scale()),
                std::round(std::min((width - 20) / 794, (height - 20) / 1123) * 100) / 100, 1e-9);
    // The percentage items are found by their text, and 200% sets a scale of 2.
    form->ScaleCB->SetItemIndex(form->ScaleCB->Items()->IndexOf(QStringLiteral("200%")));
    EXPECT_EQ(form->Scale(), 2);
}

// The left dock's width and the data tree's hidden state outlive the designer that set them, so
// the next designer opened on this report starts with them. The test must therefore set them back
// for the tests after it.
TEST_F(WindowTest, ToolWindowsKeepTheirPlacesForTheRun) {
    TqorDesignerForm* form = Open();
    form->LeftDockTB->SetWidth(300);
    ObjectAs<TMenuItem>(form->FindControl(QStringLiteral("DataTreeMI")))->Click();
    EXPECT_FALSE(form->RightDockTB->Visible());
    form->Close();
    // The deferred deletes sent here free the closed form, and release then lets go of the pointer
    // so TearDown does not free it a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    designer.release();
    TqorDesignerForm* next = Open();
    EXPECT_EQ(next->LeftDockTB->Width(), 300);
    EXPECT_FALSE(next->RightDockTB->Visible());
    EXPECT_FALSE(next->DataTreeMI->IsChecked());
    // Back as it was, for the other tests.
    next->DataTreeMI->Click();
    next->LeftDockTB->SetWidth(230);
    next->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    designer.release();
}

// The data tree's panel floats when its dock drag ends outside the right dock and stays put when
// it ends inside. While it floats, the right dock stays visible but narrower, and the floating
// state carries over to the next designer.
TEST_F(WindowTest, DataTreeFloatsOutOfItsDockAndBack) {
    TqorDesignerForm* form = Open();
    TPanel* panel = form->DataTree()->MainDataPanel;
    // The docked width is kept so the test can check that docking again gives it back.
    const float docked = form->RightDockTB->Width();
    QWidget* dock = form->RightDockTB->Widget();
    // Let go inside its own dock, the panel stays; outside, it floats in its own window.
    TqorDesignerDocks::EndDockDrag(*form, false, dock->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(panel->Parent(), form->RightDockTB);
    TqorDesignerDocks::EndDockDrag(*form, false, dock->mapToGlobal(QPoint(-300, 5)));
    ASSERT_TRUE(TqorDesignerDocks::DataTreeFloating(*form));
    EXPECT_EQ(panel->Parent(), form->DataTree());
    EXPECT_TRUE(form->RightDockTB->Visible());
    EXPECT_LT(form->RightDockTB->Width(), docked);
    // The View menu closes and opens the floating window.
    form->DataTreeMI->Click();
    EXPECT_FALSE(form->DataTreeMI->IsChecked());
    EXPECT_FALSE(form->DataTree()->Visible());
    form->DataTreeMI->Click();
    EXPECT_TRUE(form->DataTreeMI->IsChecked());

    // The next designer of the run starts with it floating.
    form->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    designer.release();
    form = Open();
    panel = form->DataTree()->MainDataPanel;
    EXPECT_TRUE(TqorDesignerDocks::DataTreeFloating(*form));

    // Dropped on the dock, through Qt's drag events, it docks again; nothing else does.
    auto drop = [form](TObject* dragged) {
        // Builds a drag of the given object, named by its handle in the dock-panel MIME format,
        // and sends enter then drop to the right dock's widget. The result is whether the enter
        // event was accepted, so false means the dock refused the object.
        QMimeData data;
        data.setData("application/x-qor-dock-panel", QByteArray::number(dragged->ObjectHandle()));
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->RightDockTB->Widget(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->RightDockTB->Widget(), &drop);
        return enter.isAccepted();
    };
    // The report tree is refused and the data tree keeps floating. Only the data tree's panel is
    // accepted, and it comes back at its old width with the floating window hidden.
    EXPECT_FALSE(drop(form->ReportTree()));
    EXPECT_TRUE(TqorDesignerDocks::DataTreeFloating(*form));
    EXPECT_TRUE(drop(panel));
    EXPECT_EQ(panel->Parent(), form->RightDockTB);
    EXPECT_EQ(form->RightDockTB->Width(), docked);
    EXPECT_FALSE(form->DataTree()->Visible());
    // Back as it was, for the other tests.
    form->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    designer.release();
}

// Each ruler's zero lies at the page origin. The top ruler's offset is the left ruler's width plus
// the origin's x plus 2, so a left ruler 20 wide and an origin x of 30 give 52. The left ruler's
// offset is the origin's y plus 2.
TEST_F(WindowTest, RulersKeepTheirZeroAtThePageOrigin) {
    TqorDesignerForm* form = Open();
    form->Show();
    const QPoint origin = form->Workspace()->Origin();
    EXPECT_EQ(form->TopRuler->Offset(), int(form->LeftRuler->Width()) + origin.x() + 2);
    EXPECT_EQ(form->LeftRuler->Offset(), origin.y() + 2);
    // Scrolling 120 down moves only the left ruler's start, to 120; the top ruler, not scrolled
    // across, stays at 0.
    form->ScrollBox->SetViewportPosition(TPointF(0, 120));
    EXPECT_EQ(form->LeftRuler->Start(), 120);
    EXPECT_EQ(form->TopRuler->Start(), 0);
    form->Hide();
}

// Changing the units changes the workspace's grid step in pixels. A zero for the first grid size
// is not kept: it reads back as 0.1.
TEST_F(WindowTest, UnitsSetTheGrid) {
    TqorDesignerForm* form = Open();
    form->SetUnits(duInches);
    EXPECT_NEAR(double(form->Workspace()->Logic().GridX()), 9.6, 1e-9);
    form->SetUnits(duCM);
    EXPECT_NEAR(double(form->Workspace()->Logic().GridX()), 3.77953, 1e-9);
    form->SetGridSize1(0);
    EXPECT_NEAR(double(form->GridSize1()), 0.1, 1e-12);
}

// Each SetModified call adds one undo snapshot, even with false: one from opening and two here
// make 3. The Save item shows only while modified, and setting it also sets the report's Modified
// flag.
TEST_F(WindowTest, EverySetModifiedAddsOneSnapshot) {
    TqorDesignerForm* form = Open();
    form->SetModified(true);
    form->SetModified(false);
    EXPECT_EQ(form->UndoBuffer()->UndoCount(), 3);
    EXPECT_FALSE(form->SaveMI->Visible());
    form->SetModified(true);
    EXPECT_TRUE(form->SaveMI->Visible());
    EXPECT_TRUE(report->Modified);
}

// Showing a page again puts the workspace back on the select tool, here after the zoom tool was
// picked.
TEST_F(WindowTest, ToolsBandsUndoAndRedo) {
    TqorDesignerForm* form = Open();
    form->ZoomToolB->Click();
    EXPECT_EQ(form->Workspace()->Tool(), dtZoom);
    form->ReloadPages(-2);
    EXPECT_EQ(form->Workspace()->Tool(), dtSelect);

    // Counts the master data bands on Pages(1), the page that InsertBand(6) adds to.
    auto bands = [this] {
        int count = 0;
        for (TqorComponent* c : report->Pages(1)->Objects())
            count += ObjectAs<TqorMasterData>(c) != nullptr;
        return count;
    };
    // InsertBand(6) puts one master data band on the page shown, marks the designer modified and
    // adds one snapshot to the one from opening.
    form->InsertBand(6);
    EXPECT_EQ(bands(), 1);
    EXPECT_TRUE(form->Modified());
    EXPECT_EQ(form->UndoBuffer()->UndoCount(), 2);
    auto click = [form](const char* name) {
        ObjectAs<TMenuItem>(form->FindControl(QString::fromLatin1(name)))->Click();
    };
    // The menu items are found by name and clicked as a user would. Undo removes the band and
    // stays on Pages(1), and redo brings it back with nothing left to redo.
    click("UndoMI");
    EXPECT_EQ(bands(), 0);
    EXPECT_EQ(form->Page(), report->Pages(1));
    click("RedoMI");
    EXPECT_EQ(bands(), 1);
    EXPECT_EQ(form->UndoBuffer()->RedoCount(), 0);
}

// A dialog page switches the designer to pixels and the dialog grid. Going back to a report page
// brings back centimetres and puts the workspace back into the scroll box.
TEST_F(WindowTest, DialogPageShowsInItsOwnForm) {
    TqorDesignerForm* form = Open();
    auto* dialog = Construct<TqorDialogPage>(report.get());
    dialog->SetParent(report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    form->ReloadPages(2);
    EXPECT_EQ(form->Page(), dialog);
    EXPECT_EQ(form->Units(), duPixels);
    EXPECT_EQ(form->Workspace()->Logic().GridType(), gtDialog);
    form->ReloadPages(1);
    EXPECT_EQ(form->Units(), duCM);
    EXPECT_EQ(form->Workspace()->Parent(), static_cast<TFmxObject*>(form->ScrollBox));
}

// A designer on a dialog page "Dialog1" (tab 2) holding the dataset "Data1", with the page's
// form shown for it.
class DialogFormTest : public DesignerWindowTest {
protected:
    // Open first creates the data page and Page1, so the dialog page lands at index 2. The final
    // SetModified(false) adds the baseline snapshot and clears Modified, so each test starts
    // unmodified.
    void SetUp() override {
        DesignerWindowTest::SetUp();
        Open();
        auto* dialog = Construct<TqorDialogPage>(report.get());
        dialog->SetParent(report.get());
        dialog->SetName(QStringLiteral("Dialog1"));
        dialog->SetBounds(265, 150, 300, 200);
        auto* data = Construct<TqorUserDataSet>(dialog);
        data->SetParent(dialog);
        data->SetName(QStringLiteral("Data1"));
        data->SetBounds(8, 8, 28, 28);
        designer->ReloadPages(2);
        designer->SetModified(false);
    }

    // The page shown (a new one after undo and redo).
    TqorDialogPage* Dialog() const { return ObjectAs<TqorDialogPage>(designer->Page()); }
    // Counts user datasets anywhere on the page shown. It reads the page through Dialog() each
    // time because undo and redo replace the page.
    int DataSets() const {
        int count = 0;
        for (TqorComponent* object : Dialog()->AllObjects())
            count += ObjectAs<TqorUserDataSet>(object) != nullptr;
        return count;
    }
    // The key pressed and released on `widget`, and what it queued done.
    static void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(widget, &up);
        Settle();
    }
    // Runs three passes of the event loop, so work queued during an earlier pass also runs before
    // the test checks.
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// Each key goes to the workspace widget, which sits in the dialog page's form. Ctrl+A selects the
// one dataset, Ctrl+C copies it without marking a change, and Ctrl+V pastes a second. Ctrl+Z and
// Ctrl+Y undo and redo the paste, Ctrl+X after Ctrl+A cuts both, and Ctrl+Z brings both back.
TEST_F(DialogFormTest, KeysOfTheDialogFormRunTheEditCommands) {
    QWidget* workspace = designer->Workspace()->Widget();
    EXPECT_EQ(workspace->window(), Dialog()->Form()->Widget());
    const auto ctrl = [&](int key) { Press(workspace, key, Qt::ControlModifier); };
    ctrl(Qt::Key_A);
    EXPECT_EQ(designer->SelectedObjects(),
              QList<TqorComponent*>{report->FindObject(QStringLiteral("Data1"))});
    ctrl(Qt::Key_C);
    EXPECT_TRUE(designer->Clipboard()->PasteAvailable());
    EXPECT_FALSE(designer->Modified());
    ctrl(Qt::Key_V);
    EXPECT_EQ(DataSets(), 2);
    EXPECT_TRUE(designer->Modified());
    ctrl(Qt::Key_Z);
    EXPECT_EQ(DataSets(), 1);
    ctrl(Qt::Key_Y);
    EXPECT_EQ(DataSets(), 2);
    ctrl(Qt::Key_A);
    ctrl(Qt::Key_X);
    EXPECT_EQ(DataSets(), 0);
    ctrl(Qt::Key_Z);
    EXPECT_EQ(DataSets(), 2);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dialog.qo3"));
    // The headless interaction answers the save dialog with this file name, so Ctrl+S writes the
    // file and clears Modified.
    interaction->QueueFiles({file});
    ctrl(Qt::Key_S);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(designer->Modified());

    // Other keys reach the workspace even when the form has them: Ctrl+Right nudges the selection.
    TqorComponent* data = report->FindObject(QStringLiteral("Data1"));
    // The selection list is assigned directly, making Data1 the only object selected.
    designer->SelectedObjects() = {data};
    const long double left = data->Left();
    // One Ctrl+Right goes to the workspace and one to the form widget; the check expects both to
    // move Data1, by 2 in all.
    ctrl(Qt::Key_Right); // the workspace's own
    Press(Dialog()->Form()->Widget(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(data->Left(), left + 2);
    EXPECT_TRUE(designer->Modified());
}

// Moving and sizing the dialog page's form writes the new bounds to the page as one undo step.
// Showing another page and coming back neither moves the page nor adds a step, and one undo puts
// back the bounds from SetUp.
TEST_F(DialogFormTest, MovingOrSizingTheFormMovesThePage) {
    const int steps = designer->UndoBuffer()->UndoCount();
    TqorDialogForm* window = Dialog()->Form();
    EXPECT_EQ(window->Left(), 265);
    window->SetBounds(300, 170, 320, 240);
    Settle();
    const auto bounds = [](TqorComponent* c) {
        return QRectF(double(c->Left()), double(c->Top()), double(c->Width()), double(c->Height()));
    };
    EXPECT_EQ(bounds(Dialog()), QRectF(300, 170, 320, 240));
    // A move and a resize at once are one step.
    EXPECT_EQ(designer->UndoBuffer()->UndoCount(), steps + 1);
    EXPECT_TRUE(designer->Modified());

    // The page keeps its place while another page is shown, and showing it again is no change.
    TqorComponent* dialog = Dialog();
    // While page 1 is shown, the dialog page, held from before, keeps the bounds its form gave it.
    designer->ReloadPages(1);
    Settle();
    EXPECT_EQ(bounds(dialog), QRectF(300, 170, 320, 240));
    designer->ReloadPages(2);
    Settle();
    EXPECT_EQ(Dialog()->Form()->Left(), 300);
    EXPECT_EQ(designer->UndoBuffer()->UndoCount(), steps + 1);

    // Undo replaces the page, so Dialog() is read again. The form follows the restored width, and
    // the step count falls back to where it began.
    designer->UndoCmdExecute(nullptr);
    Settle();
    EXPECT_EQ(bounds(Dialog()), QRectF(265, 150, 300, 200));
    EXPECT_EQ(Dialog()->Form()->Width(), 300);
    EXPECT_EQ(designer->UndoBuffer()->UndoCount(), steps);
}

} // namespace
