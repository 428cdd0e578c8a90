// The design-time preview and the code page: the template comes back unchanged whatever the
// run did or however it failed, a script that does not compile is shown at its error, Run,
// Step and Stop, the language switch, find and replace on the code page and on a page, and the
// caret's place in the status bar.
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorSearchDialog.h"
#include "designer/vuk_synmemo.h"
#include "report/qorClass_report_show.h"
#include "report/qorModalForm.h"
#include "test_designer_support.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>

namespace {

// Each test starts with the designer open and page 1 holding ReportTitle1 at (0, 20, 700, 40).
// That band contains Memo1 at (10, 5, 200, 20) with text Hello. The other tests compare against
// these values.
class CodeTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        Open();
        memo = Construct<TqorMemoView>(report.get());
        auto* band = Construct<TqorReportTitle>(report.get());
        band->SetParent(report->Pages(1));
        band->SetName(QStringLiteral("ReportTitle1"));
        band->SetBounds(0, 20, 700, 40);
        memo->SetParent(band);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(10, 5, 200, 20);
        memo->SetText(QStringLiteral("Hello"));
        // The band and memo are built after Open, so ReloadReport is what makes the designer see
        // them.
        designer->ReloadReport();
    }

    // The text goes into the code editor's lines, not into the report's script. Modified is set as
    // typing would set it.
    void SetScript(const QString& text) {
        designer->CodeWindow()->Lines()->SetText(text);
        designer->SetModified(true);
    }

    // Runs the preview as the user would: the window opens modally and is closed once the
    // report is built. Returns whether a preview window showed.
    bool RunPreview(const std::function<void()>& run) {
        // The timer fires every 10 ms. It skips while there is no preview form, while the report
        // is preparing, or while the window is hidden. After more than 15 visible ticks (about 150
        // ms) it closes the window, well past the 50 ms preparation delay.
        bool shown = false;
        int ticks = 0;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            TqorCustomPreviewForm* window = report->PreviewForm;
            if (!window || report->Preparing() || !window->Visible()) return;
            shown = true;
            // The report prepares 50 ms after the window opens.
            if (++ticks > 15) window->Close();
        });
        closer.start();
        // run() blocks while the modal preview is open, so the timer callbacks run inside its
        // event loop.
        run();
        return shown;
    }

    // Memo1 is looked up by name each time instead of through memo, so the checks see whatever
    // object of that name the report holds after a run.
    TqorMemoView* Memo() const { return ObjectAs<TqorMemoView>(report->FindObject(QStringLiteral("Memo1"))); }

    TqorMemoView* memo = nullptr;
};

TEST_F(CodeTest, PreviewGivesBackTheTemplate) {
    SetScript(QStringLiteral("begin\n  Memo1.Text := 'Changed';\n  Memo1.Left := 300;\nend."));
    // The undo count and page index are taken before the run. Any snapshot or page switch left by
    // the preview would show up as a difference.
    const int undo = designer->UndoBuffer()->UndoCount();
    const int page = designer->GetPageIndex();
    ASSERT_TRUE(RunPreview([&] { designer->PreviewCmdExecute(nullptr); }));
    ASSERT_NE(Memo(), nullptr);
    EXPECT_EQ(Memo()->Text().trimmed(), QStringLiteral("Hello"));
    EXPECT_EQ(Memo()->Left(), 10);
    EXPECT_EQ(designer->UndoBuffer()->UndoCount(), undo);
    EXPECT_EQ(designer->GetPageIndex(), page);
    // The preview options must still be modal and must still destroy forms after the run.
    EXPECT_TRUE(report->PreviewOptions()->Modal);
    EXPECT_TRUE(report->EngineOptions()->DestroyForms());
}

TEST_F(CodeTest, FailedRunIsShownAndTheTemplateComesBack) {
    SetScript(QStringLiteral(
        "var i: Integer;\nbegin\n  Memo1.Text := 'Changed';\n  i := 0;\n  i := 10 div i;\nend."));
    // Earlier requests are cleared so the loop below sees only messages raised by this run.
    interaction->ClearRequests();
    RunPreview([&] { designer->PreviewCmdExecute(nullptr); });
    ASSERT_NE(Memo(), nullptr);
    EXPECT_EQ(Memo()->Text().trimmed(), QStringLiteral("Hello"));
    bool told = false;
    for (const auto& request : interaction->Requests())
        told = told || request.Kind == THeadlessInteraction::TRequestKind::MessageBox;
    EXPECT_TRUE(told);
    EXPECT_FALSE(designer->ScriptRunning());
}

TEST_F(CodeTest, ScriptErrorShowsOnTheCodePage) {
    SetScript(QStringLiteral("begin\n  Memo1.Text := ;\nend."));
    const bool shown = RunPreview([&] { designer->PreviewCmdExecute(nullptr); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(designer->Page(), nullptr);
    EXPECT_EQ(designer->CodeWindow()->GetPos().Y, 2);
    EXPECT_FALSE(designer->CodeWindow()->Model().Message().isEmpty());
}

TEST_F(CodeTest, RunStepAndStop) {
    SetScript(QStringLiteral("begin\nend."));
    bool runningInside = false;
    bool stepInside = false;
    QTimer probe;
    // The probe runs every 5 ms and acts only while the script is running. It checks that Step
    // only records a step and that CloseQuery refuses to close mid-run.
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!designer->ScriptRunning()) return;
        runningInside = true;
        // Run during a run records the command only.
        designer->RunScriptBClick(designer->StepScriptB);
        stepInside = designer->ScriptStep();
        EXPECT_FALSE(designer->CloseQuery());
    });
    probe.start();
    RunPreview([&] { designer->RunScriptBClick(designer->RunScriptB); });
    probe.stop();
    EXPECT_TRUE(runningInside);
    EXPECT_TRUE(stepInside);
    EXPECT_FALSE(designer->ScriptRunning());
    // Stop after the run has ended still marks the report terminated.
    designer->StopScriptBClick(nullptr);
    EXPECT_TRUE(report->Terminated());
}

TEST_F(CodeTest, LanguageSwitchAsksFirst) {
    const int jscript = designer->LangCB->Items()->IndexOf(QStringLiteral("JScript"));
    ASSERT_GE(jscript, 0);
    const QString code = designer->CodeWindow()->Lines()->Text();
    // Choosing another language first asks. No keeps the current language, named ZidadoZurivo
    // here, and leaves the code text untouched.
    interaction->QueueModalResult(mrNo);
    designer->LangCB->SetItemIndex(jscript);
    EXPECT_EQ(report->ScriptLanguage(), QStringLiteral("ZidadoZurivo"));
    EXPECT_EQ(designer->CodeWindow()->Lines()->Text(), code);
    // Yes switches to JScript, changes the script dialog's default extension to js, and marks the
    // template modified.
    interaction->QueueModalResult(mrYes);
    designer->LangCB->SetItemIndex(jscript);
    EXPECT_EQ(report->ScriptLanguage(), QStringLiteral("JScript"));
    EXPECT_EQ(designer->OpenScriptDialog->DefaultExt, QStringLiteral("js"));
    EXPECT_TRUE(designer->Modified());
}

TEST_F(CodeTest, ReplaceOnTheCodePageHonoursCase) {
    designer->SwitchToCodeWindow();
    designer->CodeWindow()->Lines()->SetText(QStringLiteral("begin\n  Memo1.Text := 'memo';\nend."));
    designer->CodeWindow()->SetPos(1, 1);
    // The third argument makes the search case-sensitive and the fourth asks for replacing. So
    // "memo" matches only the quoted lowercase word and not the one inside Memo1, giving line
    // index 1 "  Memo1.Text := 'note';". The mrAll answer covers the replace question.
    designer->SetSearch(QStringLiteral("memo"), QStringLiteral("note"), true, true);
    interaction->QueueModalResult(mrAll);
    designer->FindText();
    EXPECT_EQ(designer->CodeWindow()->Lines()->Get(1), QStringLiteral("  Memo1.Text := 'note';"));
    // An empty search text replaces nothing and asks nothing.
    interaction->ClearRequests();
    designer->SetSearch(QString(), QStringLiteral("x"), false, true);
    designer->FindText();
    EXPECT_TRUE(interaction->Requests().empty());
}

TEST_F(CodeTest, FindDialogOnTheCodePage) {
    designer->SwitchToCodeWindow();
    designer->CodeWindow()->Lines()->SetText(QStringLiteral("begin\n  Memo1.Text := 'memo';\nend."));
    designer->CodeWindow()->SetPos(1, 3);
    auto answer = [](const char* text, bool fromTop) {
        // The hook fills in the search dialog instead of showing it: it sets the text and the
        // from-the-top box, then ends the dialog with mrOk.
        return [=](TCommonCustomForm& form) {
            auto& dialog = static_cast<TqorSearchDialog&>(form);
            dialog.TextE->SetText(QString::fromLatin1(text));
            dialog.TopCB->SetIsChecked(fromTop);
            form.SetModalResult(mrOk);
        };
    };
    // "Search from the top" finds above the caret.
    qorSetModalFormHook(answer("MEMO", true));
    designer->FindCmdExecute(nullptr);
    EXPECT_EQ(designer->CodeWindow()->SelText(), QStringLiteral("Memo"));
    EXPECT_TRUE(designer->FindNextMI->Enabled());
    // An empty text is refused: the search before it goes on with Find Next.
    interaction->ClearRequests();
    qorSetModalFormHook(answer("", false));
    designer->FindCmdExecute(nullptr);
    // The hook is cleared so that later modal forms are not answered by it.
    qorSetModalFormHook({});
    EXPECT_TRUE(interaction->Requests().empty());
    designer->FindNextCmdExecute(nullptr);
    EXPECT_EQ(designer->CodeWindow()->GetPos().Y, 2);
    EXPECT_EQ(designer->CodeWindow()->SelText(), QStringLiteral("memo"));
}

TEST_F(CodeTest, FindOnThePageWalksTheTextObjects) {
    auto* second = Construct<TqorMemoView>(report.get());
    second->SetParent(memo->Parent());
    second->SetName(QStringLiteral("Memo2"));
    second->SetText(QStringLiteral("HELLO again"));
    // ReloadPages(1) makes the designer pick up Memo2, which was added after setup.
    designer->ReloadPages(1);
    // The search is case-insensitive, so "hello" matches Memo1's "Hello" and then Memo2's "HELLO
    // again". A third Find Next finds nothing and raises exactly one not-found message.
    designer->SetSearch(QStringLiteral("hello"), QString(), false, false);
    designer->FindText();
    ASSERT_EQ(designer->SelectedObjects().size(), 1);
    EXPECT_EQ(designer->SelectedObjects().first()->Name(), QStringLiteral("Memo1"));
    designer->FindNextCmdExecute(nullptr);
    EXPECT_EQ(designer->SelectedObjects().first()->Name(), QStringLiteral("Memo2"));
    interaction->ClearRequests();
    designer->FindNextCmdExecute(nullptr);
    ASSERT_EQ(interaction->Requests().size(), 1u);
    EXPECT_EQ(interaction->Requests().front().Message.Text, QStringLiteral("Text 'hello' not found"));

    // All replaces in every match, in order, with one question.
    designer->SetSearch(QStringLiteral("hello"), QStringLiteral("Bye"), false, true);
    interaction->ClearRequests();
    interaction->QueueModalResult(mrAll);
    designer->FindText();
    EXPECT_EQ(memo->Text().trimmed(), QStringLiteral("Bye"));
    // Only the matched part of the text is replaced, so "HELLO again" becomes "Bye again".
    EXPECT_EQ(second->Text().trimmed(), QStringLiteral("Bye again"));
    EXPECT_EQ(interaction->Requests().size(), 1u);
}

TEST_F(CodeTest, CodeTypedBeforeAPageTabIsClickedIsAChange) {
    // Real mouse press and release events are sent to the tab bar at the tab's centre, so the tab
    // switch follows the user's path rather than calling TabChange. The press carries LeftButton
    // in its buttons and the release carries none.
    auto clickTab = [this](int index) {
        QWidget* bar = designer->Tabs()->Widget();
        const QPoint at = static_cast<QTabBar*>(bar)->tabRect(index).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &event);
        }
    };
    // Tab 0 is the code page (no Page), and tab 2 shows the report page Pages(1).
    clickTab(0);
    ASSERT_EQ(designer->Page(), nullptr);
    ASSERT_FALSE(designer->Modified());
    const int undo = designer->UndoBuffer()->UndoCount();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(designer->CodeWindow()->Widget(), &key);
    clickTab(2);
    ASSERT_EQ(designer->Page(), report->Pages(1));
    EXPECT_TRUE(designer->Modified());
    EXPECT_TRUE(designer->SaveB->Enabled());
    // Leaving the code page after typing takes exactly one undo snapshot, which holds the typed
    // script.
    EXPECT_EQ(designer->UndoBuffer()->UndoCount(), undo + 1);
    const QString typed = report->ScriptText()->Text();
    EXPECT_TRUE(typed.startsWith(u'x')) << typed.toStdString();
    // Undoing the next change goes back to the typed code, not to the code before it.
    designer->InsertBand(6);
    ObjectAs<TMenuItem>(designer->FindControl(QStringLiteral("UndoMI")))->Click();
    EXPECT_EQ(report->ScriptText()->Text(), typed);
    EXPECT_EQ(designer->CodeWindow()->Lines()->Text(), typed);
}

TEST_F(CodeTest, StatusBarFollowsTheCaretOnTheCodePage) {
    designer->CodeWindow()->Lines()->SetText(QStringLiteral("begin\n  Memo1.Text := 'memo';\nend."));
    designer->SwitchToCodeWindow();
    EXPECT_EQ(designer->StatusPanel0->Text(), QStringLiteral("1; 1"));
    QWidget* editor = designer->CodeWindow()->Widget();
    for (int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &press);
    }
    EXPECT_EQ(designer->StatusPanel0->Text(), QStringLiteral("2; 3"));
    designer->CodeWindow()->SetPos(7, 3);
    EXPECT_EQ(designer->StatusPanel0->Text(), QStringLiteral("3; 7"));
    EXPECT_TRUE(designer->StatusPanel1->Text().isEmpty());
    EXPECT_TRUE(designer->StatusPanel2->Text().isEmpty());
}

} // namespace
