// The preview window: buttons from the preview options, the export menus from the registry,
// status texts, keys and the closing rules.
#include "common/ButtonPictures.h"
#include "engine/qorPreview_form.h"
#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "report/qorClass_report.h"
#include "report/qorDsgnIntf.h"
#include "test_previewpages_support.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// An export filter declared under the name TqorPDFExport; while an instance exists, Init lists it
// in both export menus and the form's PDFExport returns that instance.
class TFilterA : public TPublished<TFilterA, TqorCustomExportFilter> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TqorPDFExport"); }
    using TPublished::TPublished;
    QString GetDescription() override { return QStringLiteral("PDF file"); }
    void ExportObject(TqorComponent*) override {}
};

} // namespace

class PreviewFormTest : public PreviewPagesTest {
protected:
    void SetUp() override {
        PreviewPagesTest::SetUp();
        // Maximized is turned off so the window keeps its normal size, and the resource texts are
        // set so the status strings below can be compared exactly.
        report->PreviewOptions()->Maximized = false;
        TqorResources* res = qorResources();
        res->Add(QStringLiteral("clPageOf"), QStringLiteral("Page %d of %d"));
        res->Add(QStringLiteral("clFirstPass"), QStringLiteral("First pass: page "));
        res->Add(QStringLiteral("clCancel"), QStringLiteral("Cancel"));
        res->Add(QStringLiteral("clClose"), QStringLiteral("Close"));
    }
    void TearDown() override {
        form.reset();
        report.reset();
    }
    void Open(int pages) {
        // With zero pages, preparation is skipped and the store stays empty.
        if (pages) PrepareRows(pages, 2);
        form.reset(Construct<TqorPreviewForm>());
        // The preview is attached before Init, which reads the report's preview options;
        // ExportMenusListTheRegisteredFilters calls Init again after changing them.
        report->SetPreview(form->PreviewControl());
        form->Init();
    }
    TqorPreview* Preview() const { return form->PreviewControl(); }
    // Feeds FormKeyDown a key code with an empty character and no shift state.
    void Key(uint16_t key) {
        QChar ch;
        form->FormKeyDown(form.get(), key, ch, {});
    }

    TObjectPtr<TqorPreviewForm> form;
};

TEST_F(PreviewFormTest, ButtonsFollowThePreviewOptions) {
    // pbNoFullScreen hides the full-screen button and pbNoClose hides CancelB; Open and Outline
    // are not listed, so theirs stay hidden.
    report->PreviewOptions()->Buttons = {pbPrint, pbZoom, pbNoFullScreen, pbNavigator, pbNoClose};
    Open(2);
    EXPECT_TRUE(form->PrintB->Visible());
    EXPECT_FALSE(form->OpenB->Visible());
    EXPECT_FALSE(form->FullScreenBtn->Visible());
    EXPECT_TRUE(form->LastB->Visible());
    EXPECT_FALSE(form->CancelB->Visible());
    EXPECT_FALSE(form->OutlineB->Visible());
    // F11 switches full screen even without the button.
    Key(vk::F1 + 10);
    EXPECT_TRUE(form->FullScreen());
    EXPECT_FALSE(form->ToolBar->Visible());
    // A double click on the preview leaves full screen and brings the toolbar back.
    form->OnPreviewDblClick(form.get());
    EXPECT_FALSE(form->FullScreen());
    EXPECT_TRUE(form->ToolBar->Visible());
}

TEST_F(PreviewFormTest, EveryButtonShowsAPictureOfItsOwn) {
    Open(0);
    // The helper checks 18 buttons and returns that count.
    EXPECT_EQ(qortest::ExpectButtonsHaveOwnPictures(*form), 18);
}

TEST_F(PreviewFormTest, ExportMenusListTheRegisteredFilters) {
    Open(1);
    // With no filter instance, the quick-export button is hidden and the export popup is empty.
    EXPECT_FALSE(form->ExportB->Visible());
    EXPECT_EQ(form->PopUpExportItemsCount(), 0);

    TObjectPtr<TFilterA> pdf(Construct<TFilterA>());
    report->PreviewOptions()->Buttons.Include(pbExportQuick);
    form->Init();
    EXPECT_TRUE(form->ExportB->Visible());
    ASSERT_EQ(form->ExportPopup->ItemsCount(), 1);
    // The menu item is the filter's description followed by "...".
    EXPECT_EQ(form->ExportPopup->Items(0)->Text(), u"PDF file...");
    EXPECT_EQ(form->ExportMI->ItemsCount(), 1);
    EXPECT_EQ(form->PDFExport(), pdf.get());
    EXPECT_TRUE(form->PdfB->Visible());
    // Init again builds the menus afresh.
    form->Init();
    EXPECT_EQ(form->ExportPopup->ItemsCount(), 1);
}

TEST_F(PreviewFormTest, StatusAndPageEntry) {
    Open(5);
    Preview()->SetPageNo(3);
    // Going to a page updates the status panel from "Page %d of %d" and the page box.
    EXPECT_EQ(form->Panel0->Text(), u"Page 3 of 5");
    EXPECT_EQ(form->PageE->Text(), u"3");
    form->PageE->SetText(QStringLiteral("4"));
    // PageEClick reads the box and goes to that page; text that is not a number leaves the page as
    // it was.
    form->PageEClick(form.get());
    EXPECT_EQ(Preview()->PageNo(), 4);
    // Not a number: ignored.
    form->PageE->SetText(QStringLiteral("x1"));
    form->PageEClick(form.get());
    EXPECT_EQ(Preview()->PageNo(), 4);

    // The first of two passes counts pages.
    Preview()->InternalOnProgressStart(report.get(), ptRunning, 0);
    // FinalPass false marks the first of two passes: during the run the button reads Cancel, the
    // panel shows the first-pass text followed by " 0", and once stopped the button reads Close.
    Engine()->FinalPass = false;
    Preview()->InternalOnProgress(report.get(), ptRunning, 0);
    EXPECT_EQ(form->CancelB->Text(), u"Cancel");
    Preview()->InternalOnProgress(report.get(), ptRunning, 2);
    EXPECT_EQ(form->Panel0->Text(), u"First pass: page  0");
    Engine()->FinalPass = true;
    Preview()->InternalOnProgressStop(report.get(), ptRunning, 0);
    EXPECT_EQ(form->CancelB->Text(), u"Close");

    form->SetMessageText(QStringLiteral("Working"), false);
    form->SetMessageText(QString(), true);
    // With false the text goes to Panel1; the second call, with true and an empty text, leaves
    // Panel2 empty.
    EXPECT_EQ(form->Panel1->Text(), u"Working");
    EXPECT_EQ(form->Panel2->Text(), u"");
}

TEST_F(PreviewFormTest, ZoomBoxAndZoomModes) {
    Open(2);
    // The zoom box holds a percentage: 250 becomes a zoom of 2.5 and is shown as "250%".
    form->ZoomCB->SetValue(250);
    EXPECT_NEAR(double(Preview()->Zoom()), 2.5, 1e-9);
    EXPECT_EQ(form->ZoomCB->Text(), u"250%");
    form->WholePageB->Click();
    EXPECT_EQ(Preview()->ZoomMode(), zmWholePage);
    // After the fitting mode sets the zoom, the box shows that zoom times 100, rounded, with a
    // percent sign.
    EXPECT_EQ(form->ZoomCB->Text(), QString::number(RoundToInt(Preview()->Zoom() * 100)) + u'%');
}

TEST_F(PreviewFormTest, EscapeCancelsABuildAndClosesOtherwise) {
    Open(1);
    // During a build, printing is disabled, the window refuses to close and Escape terminates the
    // report.
    Preview()->InternalOnProgressStart(report.get(), ptRunning, 0);
    EXPECT_FALSE(form->PrintB->Enabled());
    bool canClose = true;
    form->FormCloseQuery(form.get(), canClose);
    EXPECT_FALSE(canClose);
    Key(vk::Escape);
    EXPECT_TRUE(report->Terminated());
    Preview()->InternalOnProgressStop(report.get(), ptRunning, 0);

    int closed = 0;
    report->OnClosePreview = TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, form.get());
        ++closed;
    });
    form->Show();
    // With no build running, Escape closes the window and calls OnClosePreview once, with the form
    // as sender.
    Key(vk::Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(form->Visible());
}

TEST_F(PreviewFormTest, ShowPreparedReportOpensTheWindow) {
    PrepareRows(2, 2);
    // With Modal off, ShowPreparedReport returns at once with the window visible and the report
    // holding both the window and its preview.
    report->PreviewOptions()->Modal = false;
    report->ShowPreparedReport();
    auto* window = ObjectAs<TqorPreviewForm>(report->PreviewForm);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->PreviewControl()->PageCount(), 2);
    EXPECT_EQ(report->Preview(), window->PreviewControl());
    // Closing frees the window once the events in hand are done; the report lets go of it.
    window->Close();
    // processEvents runs the close, and sending the DeferredDelete events frees the window, after
    // which the report's pointers are null.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(report->PreviewForm, nullptr);
    EXPECT_EQ(report->Preview(), nullptr);
}
