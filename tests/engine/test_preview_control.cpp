// The preview control over a real prepared-pages store: navigation, zoom, layout, panes,
// progress while building, page commands and files.
#include "engine/qorPreview_control.h"
#include "foundation/qorRes.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "test_previewpages_support.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <cmath>

// Fixture giving each test a 600 by 400 form whose client area is filled by one preview; the
// report and the prepared-pages store come from PreviewPagesTest.
class PreviewControlTest : public PreviewPagesTest {
protected:
    void SetUp() override {
        PreviewPagesTest::SetUp();
        form.reset(Construct<TForm>());
        form->SetBounds(0, 0, 600, 400);
        preview = Construct<TqorPreview>(form.get());
        preview->SetParent(form.get());
        // Aligned to the client area, the preview takes the form's full size, so with both side
        // panes hidden the workspace is 600 wide.
        preview->SetAlign(alClient);
    }
    void TearDown() override {
        // The form, which owns the preview, goes before the report; DestroyingEitherSideDetaches
        // shows that either side clears its link when the other is destroyed.
        form.reset();
        report.reset();
    }
    // `pages` pages of A4 in the store, shown by the preview.
    void Show(int pages) {
        // The pages are built before the preview is attached, so the preview lays out a finished
        // store.
        PrepareRows(pages, 3);
        report->SetPreview(preview);
    }
    // Counts the rectangles the workspace has laid out, which can lag behind PageCount while a
    // build is running.
    int LaidOut() const { return preview->Workspace()->PageList().Count(); }

    TObjectPtr<TForm> form;
    TqorPreview* preview = nullptr;
};

TEST_F(PreviewControlTest, PageNumbersAreClamped) {
    Show(5);
    EXPECT_EQ(preview->PageNo(), 1);
    // Zero and negative numbers go to the first page and 9 goes to the last of five; the workspace
    // and the thumbnails are kept on the same page.
    for (auto [asked, shown] : {std::pair{0, 1}, {9, 5}, {3, 3}, {-4, 1}}) {
        preview->SetPageNo(asked);
        EXPECT_EQ(preview->PageNo(), shown) << asked;
        EXPECT_EQ(preview->Workspace()->PageNo, shown);
        EXPECT_EQ(preview->Thumbnail()->PageNo, shown);
    }
    int changes = 0;
    preview->OnPageChanged = TqorPageChangedEvent([&](TqorPreview*, int) { ++changes; });
    // Last then Prior moves to 5 and then to 4, and each move fires the handler once.
    preview->Last();
    preview->Prior();
    EXPECT_EQ(preview->PageNo(), 4);
    EXPECT_EQ(changes, 2);
}

TEST_F(PreviewControlTest, WithoutPagesThePageIsZero) {
    report->SetPreview(preview);
    preview->SetPageNo(3);
    // With an empty store the page stays 0 and is not clamped up to 1.
    EXPECT_EQ(preview->PageNo(), 0);
    EXPECT_EQ(preview->PageCount(), 0);
}

TEST_F(PreviewControlTest, LastPageStaysCurrentWhenTheViewCannotScrollToIt) {
    Show(3);
    // At a quarter zoom the three pages fit in the view, so there is nothing to scroll to, yet
    // Last still makes page 3 current.
    preview->SetZoom(0.25);
    preview->Last();
    EXPECT_EQ(preview->PageNo(), 3);
}

TEST_F(PreviewControlTest, ZoomLimits) {
    Show(2);
    preview->SetZoomMode(zmPageWidth);
    // Below the 0.25 minimum the zoom is clamped, and any explicit zoom drops the fitting mode
    // back to zmDefault.
    preview->SetZoom(0.1);
    EXPECT_EQ(preview->Zoom(), 0.25L);
    EXPECT_EQ(preview->ZoomMode(), zmDefault);
    preview->SetZoom(0.35L);
    // The wheel with the third flag set moves to the next tenth: 0.35 goes down to 0.3, not 0.25,
    // and 0.3 goes up to 0.4.
    preview->MouseWheelScroll(-120, false, true);
    EXPECT_NEAR(double(preview->Zoom()), 0.3, 1e-9);
    preview->MouseWheelScroll(120, false, true);
    EXPECT_NEAR(double(preview->Zoom()), 0.4, 1e-9);
}

TEST_F(PreviewControlTest, ZoomModesFitTheWorkspace) {
    Show(2);
    // Outline and thumbnails hidden: the workspace is the whole control, 600 by 400.
    preview->SetOutlineVisible(false);
    preview->SetThumbnailVisible(false);
    ASSERT_EQ(preview->Workspace()->Width(), 600);
    preview->SetZoomMode(zmWholePage);
    // A4 is 1123 pixels high at zoom 1, so the whole page gives 374 / 1123, about 0.333, and the
    // laid-out height rounds back to 374.
    EXPECT_NEAR(double(preview->Zoom()), (400.0 - 26) / 1123, 1e-9);
    EXPECT_EQ(preview->Workspace()->PageList().Items(0).Height, std::lround((400.0 - 26) / 1123 * 1123));
    preview->SetZoomMode(zmPageWidth);
    // Page width gives 574 / 794, about 0.723, where 794 is the A4 width in pixels.
    EXPECT_NEAR(double(preview->Zoom()), (600.0 - 26) / 794, 1e-9);
    // The thumbnails keep their own zoom.
    EXPECT_EQ(preview->Thumbnail()->Zoom(), 0.1L);
}

TEST_F(PreviewControlTest, OutlineAndThumbnailsShareTheLeftSide) {
    Show(1);
    // The outline and the thumbnails take turns in one place; the splitter stays visible while
    // either is shown and goes when neither is.
    preview->SetOutlineVisible(true);
    EXPECT_TRUE(preview->OutlineTree()->Visible());
    EXPECT_FALSE(preview->Thumbnail()->Visible());
    EXPECT_TRUE(preview->Splitter()->Visible());
    preview->SetThumbnailVisible(true);
    EXPECT_FALSE(preview->OutlineTree()->Visible());
    EXPECT_TRUE(preview->Thumbnail()->Visible());
    preview->SetThumbnailVisible(false);
    EXPECT_FALSE(preview->Splitter()->Visible());
}

TEST_F(PreviewControlTest, PagesThatComeToFitTheWidthAreNotLeftScrolledSideways) {
    // With the thumbnails the workspace is narrower than the page at full size; without them
    // the page fits and the horizontal bar goes.
    form->Show();
    form->SetBounds(0, 0, 900, 400);
    QCoreApplication::processEvents();
    Show(2);
    preview->SetThumbnailVisible(true);
    TqorPreviewWorkspace* workspace = preview->Workspace();
    ASSERT_TRUE(workspace->HorzBar().Visible);
    // Shift and the wheel scroll sideways.
    QWidget* content = workspace->ChildContainer();
    const QPointF at(content->rect().center());
    // One notch of the wheel with Shift scrolls 20 pixels sideways, which the assert below relies
    // on.
    QWheelEvent wheel(at, content->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(content, &wheel);
    ASSERT_EQ(workspace->Offset().x(), 20);

    // Hiding the thumbnails widens the workspace past the page's width: the bar goes and the
    // offset is reset to 0 rather than kept at 20.
    preview->SetThumbnailVisible(false);
    EXPECT_FALSE(workspace->HorzBar().Visible);
    EXPECT_EQ(workspace->HorzPosition(), 0);
    EXPECT_EQ(workspace->Offset().x(), 0);
}

TEST_F(PreviewControlTest, OutlineTreeFollowsTheStore) {
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    BeginPreparation();
    Pages()->AddPage(page);
    // Each AddItem opens a level under the last one and each LevelUp closes one, so the two calls
    // return to the root with Alpha nested under Customers.
    Pages()->Outline()->AddItem(QStringLiteral("Customers"), 0);
    Pages()->Outline()->AddItem(QStringLiteral("Alpha"), 40);
    Pages()->Outline()->LevelUp();
    Pages()->Outline()->LevelUp();
    PlaceBand(band, 0);
    Pages()->Finish();
    report->SetPreview(preview);
    ASSERT_EQ(preview->OutlineTree()->Count(), 1);
    TTreeViewItem* top = preview->OutlineTree()->Items(0);
    EXPECT_EQ(top->Text(), u"Customers");
    ASSERT_EQ(top->Count(), 1);
    EXPECT_EQ(top->Items(0)->Text(), u"Alpha");
    EXPECT_EQ(top->Items(0)->Tag(), 1);
    // The tree comes out with its top item expanded.
    EXPECT_TRUE(top->IsExpanded());
}

TEST_F(PreviewControlTest, DeletingTheCurrentPageMovesBack) {
    Show(5);
    preview->SetPageNo(4);
    // Deleting page 4 of five leaves page 3 current, and the layout shrinks along with the store.
    preview->DeletePage();
    EXPECT_EQ(preview->PageCount(), 4);
    EXPECT_EQ(preview->PageNo(), 3);
    EXPECT_EQ(LaidOut(), 4);
    preview->AddPage();
    EXPECT_EQ(preview->PageCount(), 5);
    EXPECT_EQ(LaidOut(), 5);
}

TEST_F(PreviewControlTest, ProgressShowsTheFirstFiftyPagesAsTheyArrive) {
    // The store tells the report of every page it starts; the report tells its preview.
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    report->SetPreview(preview);
    // Starting a build with the preview already attached puts it in the running state.
    BeginPreparation();
    EXPECT_TRUE(preview->Running());
    for (int p = 0; p < 60; ++p) {
        Pages()->AddPage(page);
        PlaceBand(band, 0);
        // Each started page is laid out at once until 50 are shown; the thumbnails stay empty
        // until the build ends.
        EXPECT_EQ(LaidOut(), std::min(p + 1, 50)) << p;
        EXPECT_EQ(preview->Thumbnail()->PageList().Count(), 0);
    }
    EXPECT_EQ(preview->PageNo(), 1);
    // Commands wait for the end of the build.
    preview->DeletePage();
    EXPECT_EQ(preview->PageCount(), 60);
    // Finishing lays out all 60 pages and fills the thumbnails.
    Pages()->Finish();
    EXPECT_FALSE(preview->Running());
    EXPECT_EQ(LaidOut(), 60);
    EXPECT_EQ(preview->Thumbnail()->PageList().Count(), 60);
}

TEST_F(PreviewControlTest, CancelStopsOnlyABuild) {
    Show(1);
    // With no build running, Cancel leaves the report untouched; only after a ptRunning start does
    // it terminate the report.
    preview->Cancel();
    EXPECT_FALSE(report->Terminated());
    preview->InternalOnProgressStart(report.get(), ptRunning, 0);
    preview->Cancel();
    EXPECT_TRUE(report->Terminated());
}

TEST_F(PreviewControlTest, SavesAndLoadsThroughTheFileDialog) {
    Show(3);
    QTemporaryDir dir;
    // The headless scope answers file dialogs from a queue and records each request, so no real
    // dialog opens.
    HeadlessInteractionScope headless;
    headless->QueueFiles({dir.filePath(QStringLiteral("pages.txt"))});
    preview->SaveToFile();
    ASSERT_EQ(headless->Requests().size(), 1u);
    EXPECT_EQ(headless->Requests()[0].File.Filter,
              qorResources()->Get(QStringLiteral("clQP3files")) + QStringLiteral(" (*.qp3)|*.qp3"));
    // The chosen name ends in .txt but the file is written with the .qp3 extension of the dialog's
    // filter.
    const QString saved = dir.filePath(QStringLiteral("pages.qp3"));
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(preview->Locked());
    EXPECT_FALSE(preview->MessagePanel()->Visible());

    preview->Clear();
    EXPECT_EQ(preview->PageCount(), 0);
    EXPECT_EQ(LaidOut(), 0);
    headless->QueueFiles({saved});
    preview->LoadFromFile();
    EXPECT_EQ(preview->PageCount(), 3);
    EXPECT_EQ(preview->PageNo(), 1);
    EXPECT_EQ(LaidOut(), 3);
    // A cancelled dialog and a missing file change nothing.
    preview->LoadFromFile();
    preview->LoadFromFile(dir.filePath(QStringLiteral("missing.qp3")));
    EXPECT_EQ(preview->PageCount(), 3);
}

TEST_F(PreviewControlTest, DestroyingEitherSideDetaches) {
    Show(2);
    // Destroying the form destroys the preview, and the report clears its link to it.
    form.reset();
    EXPECT_EQ(report->Preview(), nullptr);

    form.reset(Construct<TForm>());
    preview = Construct<TqorPreview>(form.get());
    preview->SetParent(form.get());
    report->SetPreview(preview);
    // Destroying the report clears the preview's Report and PreviewPages; Print then does nothing
    // and the page stays 0.
    report.reset();
    EXPECT_EQ(preview->Report, nullptr);
    EXPECT_EQ(preview->PreviewPages, nullptr);
    preview->Print();
    preview->SetPageNo(2);
    EXPECT_EQ(preview->PageNo(), 0);
}
