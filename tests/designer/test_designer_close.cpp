// Closing the designer: the save question and its answers, the preview designer's question and
// restrictions, and DesignReport opening the window and handing back whether anything changed.
#include "designer/qorDesgn_controls.h"
#include "designer/vuk_synmemo.h"
#include "test_designer_support.h"

#include <QTemporaryDir>
#include <QTimer>

namespace {

using CloseTest = DesignerWindowTest;

// A modified template makes CloseQuery ask once and return false on Cancel, so the window stays
// open. Answering No lets it return true and clears the modified flag, so the form can close
// without asking again.
TEST_F(CloseTest, ModifiedUntitledTemplateAsksBeforeClosing) {
    TqorDesignerForm* form = Open();
    form->SetModified(true);
    // The queued result is the answer the headless interaction gives to the next question, so each
    // CloseQuery below uses one queued answer.
    interaction->QueueModalResult(mrCancel);
    EXPECT_FALSE(form->CloseQuery());
    ASSERT_EQ(interaction->Requests().size(), 1u);
    // The text's own trailing blank and one more: two blanks before the name.
    EXPECT_EQ(interaction->Requests().front().Message.Text, QStringLiteral("Save changes to  Untitled.qo3?"));
    interaction->QueueModalResult(mrNo);
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_FALSE(form->Modified());
}

// Typing on the code page leaves Modified false at first. CloseQuery still asks, and by then the
// typed text has been copied into the report's script and the form counts as modified.
TEST_F(CloseTest, CodeTypedOnTheCodePageIsAskedAbout) {
    TqorDesignerForm* form = Open();
    form->SwitchToCodeWindow();
    form->CodeWindow()->SetSelText(QStringLiteral("// typed\n"));
    EXPECT_FALSE(form->Modified());
    interaction->QueueModalResult(mrCancel);
    EXPECT_FALSE(form->CloseQuery());
    EXPECT_EQ(interaction->Requests().size(), 1u);
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(report->ScriptText()->Text().startsWith(QStringLiteral("// typed")));
    // Saved, the template stays unchanged when the code tab is left.
    QTemporaryDir dir;
    // The queued file name is what the save dialog returns, so SaveFile writes into the temporary
    // directory without any real dialog.
    interaction->QueueFiles({dir.filePath(QStringLiteral("typed.qo3"))});
    ASSERT_TRUE(form->SaveFile(false, false));
    // TabChanging returning true means the tab may be left.
    EXPECT_TRUE(form->TabChanging());
    EXPECT_FALSE(form->Modified());
}

// Yes starts a save. With an empty file list the save gets no name and fails, so CloseQuery keeps
// the window. A second Yes with a name writes the file and lets the window close.
TEST_F(CloseTest, YesWithACancelledSaveKeepsTheWindow) {
    TqorDesignerForm* form = Open();
    form->SetModified(true);
    interaction->QueueModalResult(mrYes);
    interaction->QueueFiles({});
    EXPECT_FALSE(form->CloseQuery());
    QTemporaryDir dir;
    interaction->QueueModalResult(mrYes);
    interaction->QueueFiles({dir.filePath(QStringLiteral("kept.qo3"))});
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("kept.qo3"))).isFile());
}

// DesignPreviewPage runs the designer modally and returns only after it closes, so all the work
// happens in the timer. The timer counts the tabs, inserts a band, answers Yes and closes the
// window. The return value must then report a change, and the single page must hold that band.
TEST_F(CloseTest, PreviewPageEditedAndTakenOver) {
    auto* page = Construct<TqorReportPage>(report.get());
    page->SetParent(report.get());
    page->SetName(QStringLiteral("Page1"));
    QString question;
    int tabs = 0;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The timer fires before the window exists and while it is still hidden, so it does
        // nothing until the form is visible.
        auto* form = static_cast<TqorDesignerForm*>(report->Designer);
        if (!form || !form->Visible()) return;
        tabs = form->Tabs()->Count();
        form->InsertBand(6);
        interaction->QueueModalResult(mrYes);
        form->Close();
    });
    closer.start();
    const bool changed = report->DesignPreviewPage();
    closer.stop();
    // The modal window asks as it closes.
    if (!interaction->Requests().empty()) question = interaction->Requests().back().Message.Text;
    EXPECT_TRUE(changed);
    EXPECT_EQ(tabs, 2);
    EXPECT_EQ(question, QStringLiteral("Save changes to preview page?"));
    EXPECT_EQ(report->PagesCount(), 1);
    EXPECT_EQ(report->Pages(0)->Objects().size(), 1);
}

// While a TqorDesigner component with CloseQuery false exists, closing a modified template neither
// asks nor refuses.
TEST_F(CloseTest, OptionsWithoutCloseQueryDoNotAsk) {
    TObjectPtr<TqorDesigner> options(Construct<TqorDesigner>());
    options->CloseQuery = false;
    TqorDesignerForm* form = Open();
    form->SetModified(true);
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_TRUE(interaction->Requests().empty());
}

TEST_F(CloseTest, PreviewDesignerIsRestrictedAndAsksAboutThePage) {
    TObjectPtr<TqorDesigner> host(Construct<TqorDesigner>());
    host->SetRestrictions(TqorDesignerRestrictions{drDontSaveReport});
    TqorDesignerForm* form = Open(true);
    // During the preview designer, qorDesignerComp is a different component from the host. After
    // designer is reset, the host is current again, which the last check confirms.
    ASSERT_NE(qorDesignerComp(), host.get());
    EXPECT_FALSE(form->CheckOp(drDontCreatePage));
    EXPECT_FALSE(form->CheckOp(drDontSaveReport));
    EXPECT_TRUE(form->CheckOp(drDontInsertObject));
    EXPECT_FALSE(form->ObjectBandB->Enabled());
    // Tabs cannot change.
    const int tab = form->Tabs()->TabIndex();
    EXPECT_FALSE(form->TabChanging());
    EXPECT_EQ(form->Tabs()->TabIndex(), tab);
    designer.reset();
    EXPECT_EQ(qorDesignerComp(), host.get());
}

// With script and internal-dataset editing restricted, TabChange(0) and TabChange(1) both leave
// the report page Pages(1) shown, so neither tab can be reached.
TEST_F(CloseTest, CodeAndDataTabsFollowTheRestrictions) {
    TObjectPtr<TqorDesigner> options(Construct<TqorDesigner>());
    options->SetRestrictions(TqorDesignerRestrictions{drDontEditReportScript, drDontEditInternalDatasets});
    TqorDesignerForm* form = Open();
    form->TabChange(0);
    EXPECT_EQ(form->Page(), report->Pages(1));
    form->TabChange(1);
    EXPECT_EQ(form->Page(), report->Pages(1));
}

// The timer marks the template modified and answers No to the question. Because No discards the
// change, DesignReport returns with the report unmodified and its Designer pointer cleared.
TEST_F(CloseTest, DesignReportOpensTheWindowAndTellsWhatChanged) {
    bool opened = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* form = static_cast<TqorDesignerForm*>(report->Designer);
        if (!form || !form->Visible()) return;
        opened = true;
        form->SetModified(true);
        interaction->QueueModalResult(mrNo);
        form->Close();
    });
    closer.start();
    report->DesignReport();
    closer.stop();
    EXPECT_TRUE(opened);
    EXPECT_EQ(report->Designer, nullptr);
    EXPECT_FALSE(report->Modified);
}

} // namespace
