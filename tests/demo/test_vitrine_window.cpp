// Vitrine's main window as a user meets it: samples chosen with clicks on the tree, buttons that
// work once a sample is prepared, the page box, the tree's arrows and captions, the progress
// windows of an export, the preview's panes after the preview window, its page edge, and
// screenshots of the window, a cross-tab sample, a dot-matrix sample and the preview window for
// a look by eye.
#include "vitrine_fixture.h"

#include "common/PreviewThumbnails.h"
#include "designer/qorDesgn.h"
#include "engine/qorExportHTML.h"
#include "engine/qorPreview_control.h"
#include "engine/qorPreview_form.h"
#include "platform/ControlsStandard.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"

#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTimer>
#include <functional>

using namespace vitrinetest;

namespace {

class VitrineWindowTest : public VitrineShownTest {
protected:
    // The top-level windows shown besides the main window.
    QList<QWidget*> OtherWindows() const {
        QList<QWidget*> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != form->Widget()) windows.append(window);
        return windows;
    }
    // The captions of the tree's rows that do not fit its width (every row shown).
    static QStringList CutOff(TTreeView* tree) {
        auto* widget = static_cast<QTreeWidget*>(tree->Widget());
        const QFontMetrics metrics(widget->font());
        const int room = widget->viewport()->width();
        QStringList cut;
        const std::function<void(TTreeViewItem*)> check = [&](TTreeViewItem* item) {
            const QRect row = widget->visualItemRect(item->Node());
            if (row.left() + 4 + metrics.horizontalAdvance(item->Text()) > room) cut.append(item->Text());
            for (int i = 0; i < item->Count(); ++i)
                check(item->Items(i));
        };
        for (int i = 0; i < tree->Count(); ++i)
            check(tree->Items(i));
        return cut;
    }
    static void FlushDeletes() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(VitrineWindowTest, AfterASampleIsPreparedItsButtonsWork) {
    ClickSample(QStringLiteral("Simple list"));
    QCoreApplication::processEvents();
    ASSERT_GT(form->FPreview->PageCount(), 0);
    for (TControl* button : {static_cast<TControl*>(form->Button1), static_cast<TControl*>(form->Button2),
                             static_cast<TControl*>(form->SpeedButton8)})
        EXPECT_TRUE(button->Enabled()) << button->Name().toStdString();

    // Preview: the pages in a window of their own; closing it brings them back.
    Press(form->Button1);
    auto* window = ObjectAs<TqorPreviewForm>(form->FReport->PreviewForm);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->PreviewControl()->PageCount(), form->FReport->PreviewPages()->Count());
    window->Close();
    FlushDeletes();
    EXPECT_EQ(form->FReport->PreviewForm, nullptr);
    EXPECT_EQ(form->FReport->Preview(), form->FPreview);

    // Design: the designer on the sample's template, closed by the user.
    QString caption;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* designer = ObjectAs<TqorDesignerForm>(form->FReport->Designer);
        if (!designer || !designer->Visible()) return;
        caption = designer->Caption();
        designer->Close();
    });
    closer.start();
    Press(form->Button2);
    closer.stop();
    EXPECT_EQ(caption, QStringLiteral("Qorbis - 2.qo3"));

    // Load template: the file dialog, then the chosen template prepared.
    headless->ClearRequests();
    headless->QueueFiles({SampleFolder() + QStringLiteral("6.qo3")});
    Press(form->SpeedButton8);
    ASSERT_FALSE(headless->Requests().empty());
    EXPECT_EQ(headless->Requests().front().Kind, THeadlessInteraction::TRequestKind::FileDialog);
    EXPECT_EQ(form->FReport->ReportOptions()->Name, u"Multi-column list");
    EXPECT_TRUE(form->Button1->Enabled());
    EXPECT_TRUE(form->SpeedButton8->Enabled());
}

TEST_F(VitrineWindowTest, ASelectionDuringAPreparationStopsItAndPreparesTheNewSampleAfterwards) {
    // While "Nested group" is prepared, the user clicks "Simple list".
    bool clicked = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clicked || !form->Preparing()) return;
        clicked = true;
        ClickSample(QStringLiteral("Simple list"));
    });
    watch.start();
    ClickSample(QStringLiteral("Nested group"), true);
    watch.stop();
    ASSERT_TRUE(clicked) << "no click while the report was prepared";
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_FALSE(form->TreeView1->Enabled());
    EXPECT_EQ(form->Label2->Text(), u"Stop preparong of the prevvious report. Please wait.");
    // The timer's retry prepares the sample chosen.
    for (int i = 0; i < 100 && form->FReport->ReportOptions()->Name != u"Simple list"; ++i)
        QTest::qWait(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->FReport->ReportOptions()->Name, u"Simple list");
    EXPECT_GT(form->FPreview->PageCount(), 0);
    for (TControl* control :
         {static_cast<TControl*>(form->TreeView1), static_cast<TControl*>(form->Button1),
          static_cast<TControl*>(form->Button2), static_cast<TControl*>(form->SpeedButton8)})
        EXPECT_TRUE(control->Enabled()) << control->Name().toStdString();
}

TEST_F(VitrineWindowTest, ThePageBoxFollowsTheReportShown) {
    ClickSample(QStringLiteral("Simple list"));
    ASSERT_GE(form->FPreview->PageCount(), 2);
    form->SpinBox1->SetValue(2);
    EXPECT_EQ(form->FPreview->PageNo(), 2);
    ClickSample(QStringLiteral("Nested group"));
    EXPECT_EQ(form->FPreview->PageNo(), 1);
    EXPECT_EQ(form->SpinBox1->Value(), 1);
    // Paging in the preview moves the box too.
    form->FPreview->SetPageNo(3);
    EXPECT_EQ(form->SpinBox1->Value(), 3);
}

TEST_F(VitrineWindowTest, GroupsOpenWithTheirArrowsAndCaptionsShowWhole) {
    // Every group opens with a click on its arrow (ClickSample clicks it).
    for (int g = 0; g < form->TreeView1->Count(); ++g)
        ClickSample(form->TreeView1->Items(g)->Items(0)->Text());
    QCoreApplication::processEvents();
    // Every group row shows its arrow, in the indentation left of its caption.
    Tree()->scrollToTop();
    const QImage tree = Tree()->viewport()->grab().toImage();
    for (int g = 0; g < form->TreeView1->Count(); ++g) {
        const QRect row = Tree()->visualItemRect(form->TreeView1->Items(g)->Node());
        if (row.bottom() >= tree.height()) break;
        int dark = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left() - Tree()->indentation(); x < row.left(); ++x)
                if (x >= 0 && qGray(tree.pixel(x, y)) < 160) ++dark;
        EXPECT_GT(dark, 3) << form->TreeView1->Items(g)->Text().toStdString();
    }
    EXPECT_EQ(CutOff(form->TreeView1), QStringList());
}

TEST_F(VitrineWindowTest, TheOutlineShowsItsEntriesWhole) {
    ClickSample(QStringLiteral("Preview outline"));
    if (!form->FPreview->OutlineVisible()) Press(form->ToolButton4);
    ASSERT_TRUE(form->FPreview->OutlineVisible());
    TTreeView* outline = form->FPreview->OutlineTree();
    ASSERT_GT(outline->Count(), 3);
    outline->ExpandAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(CutOff(outline), QStringList());
}

TEST_F(VitrineWindowTest, AnExportShowsOneProgressWindowOnTheMainWindowAndClosesIt) {
    ClickSample(QStringLiteral("Simple list"));
    ASSERT_GE(form->FPreview->PageCount(), 2);
    QTemporaryDir dir;
    // One HTML file: besides the export's own window, each page's layout and the file's asks
    // the user to wait.
    TqorCustomExportFilter* filter = form->FHTMLExport;
    filter->FileName = dir.filePath(QStringLiteral("list.html"));
    filter->ShowDialog = false;
    // Away from the middle of the screen, so that "centred on it" means something.
    form->SetBounds(30, 20, 700, 500);
    form->Widget()->activateWindow();
    QApplication::setActiveWindow(form->Widget());
    // Looked at whenever the export lets events through.
    int most = 0;
    bool centred = true;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QList<QWidget*> shown = OtherWindows();
        most = std::max(most, int(shown.size()));
        const QPoint centre = form->Widget()->frameGeometry().center();
        for (QWidget* window : shown)
            centred = centred && (window->frameGeometry().center() - centre).manhattanLength() <= 2;
    });
    watch.start();
    form->FPreview->Export(filter);
    watch.stop();
    EXPECT_TRUE(QFile::exists(filter->FileName));
    EXPECT_EQ(most, 1);
    EXPECT_TRUE(centred);
    FlushDeletes();
    EXPECT_TRUE(OtherWindows().isEmpty());
}

TEST_F(VitrineWindowTest, ClosingThePreviewWindowKeepsTheEmbeddedPreviewsPanes) {
    ClickSample(QStringLiteral("Simple list"));
    struct Case {
        const char* Panes;
        bool Thumbnails;
        bool Outline;
    };
    for (const Case& c :
         {Case{"thumbnails", true, false}, Case{"outline", false, true}, Case{"none", false, false}}) {
        // The panes as the user left them with the tool buttons.
        if (form->FPreview->ThumbnailVisible() != c.Thumbnails) Press(form->ToolButton5);
        if (form->FPreview->OutlineVisible() != c.Outline) Press(form->ToolButton4);
        ASSERT_EQ(form->FPreview->ThumbnailVisible(), c.Thumbnails) << c.Panes;
        ASSERT_EQ(form->FPreview->OutlineVisible(), c.Outline) << c.Panes;

        Press(form->Button1);
        auto* window = ObjectAs<TqorPreviewForm>(form->FReport->PreviewForm);
        ASSERT_NE(window, nullptr) << c.Panes;
        Press(window->CancelB);
        FlushDeletes();
        ASSERT_EQ(form->FReport->PreviewForm, nullptr) << c.Panes;
        ASSERT_EQ(form->FReport->Preview(), form->FPreview) << c.Panes;
        EXPECT_EQ(form->FPreview->ThumbnailVisible(), c.Thumbnails) << c.Panes;
        EXPECT_EQ(form->FPreview->OutlineVisible(), c.Outline) << c.Panes;
        if (c.Thumbnails) qortest::ExpectThumbnailsFit(*form->FPreview);
    }
}

TEST_F(VitrineWindowTest, NothingIsDrawnPastThePagesEdge) {
    // A text object reaching far beyond the paper's right edge.
    ASSERT_TRUE(form->FReport->LoadFromFile(SampleFolder() + QStringLiteral("2.qo3")));
    auto* wide = ObjectAs<TqorMemoView>(form->FReport->FindObject(QStringLiteral("Memo1")));
    ASSERT_NE(wide, nullptr);
    wide->SetWidth(3000);
    wide->SetColor(claBlack);
    ASSERT_TRUE(form->FReport->PrepareReport(true));
    form->FPreview->SetZoomMode(zmWholePage);
    QCoreApplication::processEvents();
    const QImage shot = form->FPreview->Workspace()->ChildContainer()->grab().toImage();
    // Right of the page, the background stays grey on every row.
    int black = 0;
    for (int y = 0; y < shot.height(); ++y)
        if (shot.pixel(shot.width() - 30, y) == qRgb(0, 0, 0)) ++black;
    EXPECT_EQ(black, 0);
}

TEST_F(VitrineWindowTest, Screenshots) {
    const QString folder = ScreenshotFolder();
    const auto pageWidth = [this] {
        form->FPreview->SetZoomMode(zmPageWidth);
        QCoreApplication::processEvents();
    };
    ClickSample(QStringLiteral("Simple list"));
    pageWidth();
    const QImage main = form->Widget()->grab().toImage();
    KeepScreenshot(main, folder + QStringLiteral("/vitrine.png"));
    // The README shows the same picture.
    const QString docs = qortest::dataPath(QStringLiteral("../../docs"));
    if (qEnvironmentVariableIsSet("QOR_SAVE_SCREENSHOTS") && QDir(docs).exists())
        KeepScreenshot(main, docs + QStringLiteral("/vitrine.png"));

    ClickSample(QStringLiteral("Crosstab features"));
    pageWidth();
    KeepScreenshot(form->Widget()->grab().toImage(), folder + QStringLiteral("/vitrine_crosstab.png"));
    ClickSample(QStringLiteral("Customer list"));
    pageWidth();
    KeepScreenshot(form->Widget()->grab().toImage(), folder + QStringLiteral("/vitrine_dotmatrix.png"));

    ClickSample(QStringLiteral("Side-by-side subreports"));
    Press(form->Button1);
    auto* window = ObjectAs<TqorPreviewForm>(form->FReport->PreviewForm);
    ASSERT_NE(window, nullptr);
    window->PreviewControl()->SetThumbnailVisible(true);
    window->PreviewControl()->SetZoomMode(zmPageWidth);
    QCoreApplication::processEvents();
    KeepScreenshot(window->Widget()->grab().toImage(), folder + QStringLiteral("/preview_window.png"));
    window->Close();
    FlushDeletes();
}

} // namespace
