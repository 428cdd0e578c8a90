// Showing, designing, printing, exporting and progress through the seams, with the preview
// window, designer and store doubles.
#include "test_report_doubles.h"

#include "platform/MessagePump.h"
#include "report/qorClass_report_pages.h"
#include "report/qorProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Each test starts with the engine in silent mode, the static counters of the designer and
// preview-window doubles at zero, and a factory that records every preview window the report asks
// for.
class ShowTest : public ReportObjectTest {
protected:
    // The counters are statics on the doubles, so they must be reset here. Otherwise the Made and
    // AllShows checks would include windows and designers from earlier tests.
    void SetUp() override {
        ReportObjectTest::SetUp();
        report->EngineOptions()->SetNewSilentMode(simSilent);
        TFakeDesigner::Made = 0;
        TFakeDesigner::OnShown = nullptr;
        TFakePreviewForm::AllShows = 0;
        // Every preview window comes from this factory. It records both the pointer and the
        // handle, because after a modal window has freed itself only the handle can be looked up.
        qorPreviewFormFactory = [](TComponent* owner) -> TqorCustomPreviewForm* {
            auto* form = Construct<TFakePreviewForm>(owner);
            lastForm = form;
            lastFormHandle = form->ObjectHandle();
            return form;
        };
    }
    // Clears the global hooks and the static pointer, which would otherwise outlive the test and
    // carry into the next one. The report is released first.
    void TearDown() override {
        report.reset();
        qorPreviewFormFactory = nullptr;
        qorDesignerClass = nullptr;
        lastForm = nullptr;
    }
    // Both accessors downcast without a check. They rely on the fixture's report holding the fake
    // engine and the fake preview store.
    TFakeEngine* Engine() const { return static_cast<TFakeEngine*>(report->Engine()); }
    TFakePreviewPages* Store() const { return static_cast<TFakePreviewPages*>(report->PreviewPages()); }
    // SetUp does not install this hook, so qorDesignerClass stays null until a test calls this.
    // The designer test relies on that for its first step, where no designer is linked.
    static void UseDesigner() {
        qorDesignerClass = [](TComponent* owner, TqorReport* r, bool previewDesigner) -> TqorCustomDesigner* {
            return Construct<TFakeDesigner>(owner, r, previewDesigner);
        };
    }

    // A modal window is freed when it closes: only its handle may be used afterwards.
    static inline TFakePreviewForm* lastForm = nullptr;
    // Tests pass this handle to ObjectFromHandle: a null result shows that the modal window was
    // freed after it was shown.
    static inline int lastFormHandle = 0;
};

// The report opens a non-modal window straight away and clears the store once, but the engine has
// not run yet. Preparation happens later, when the event loop lets the timer fire.
TEST_F(ShowTest, ShowReportOpensAtOnceAndPreparesFromTheTimer) {
    report->PreviewOptions()->Modal = false;
    report->ShowReport(true);
    EXPECT_EQ(Store()->Clears, 1);
    ASSERT_NE(report->PreviewForm, nullptr);
    EXPECT_EQ(lastForm->Shows, 1);
    EXPECT_EQ(Engine()->Runs, 0);
    QElapsedTimer waited;
    waited.start();
    // The loop runs the Qt event loop in 20 ms slices so the timer can fire. The 5000 ms cap stops
    // a timer that never fires from hanging the test; in that case Runs stays 0 and the next check
    // fails.
    while (Engine()->Runs == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Engine()->Runs, 1);
    EXPECT_EQ(Store()->Clears, 1); // the timer's preparation keeps the open preview's store
}

// With old-style progress, a script whose assignment has no right side leaves the report showing
// nothing: no window is made and PreviewForm stays null.
TEST_F(ShowTest, OldStyleProgressShowsOnlyAPreparedReport) {
    report->SetOldStyleProgress(true);
    report->ScriptText()->SetText("begin x := ; end.");
    report->ShowReport();
    EXPECT_EQ(lastForm, nullptr);
    EXPECT_EQ(report->PreviewForm, nullptr);

    report->ScriptText()->SetText("begin end.");
    report->ShowReport();
    EXPECT_EQ(Engine()->Runs, 1);
    ASSERT_NE(lastForm, nullptr);
    // AllShows counts across every fake window. A count of 1 shows that only the run with the
    // valid script reached a show.
    EXPECT_EQ(TFakePreviewForm::AllShows, 1);
    EXPECT_EQ(ObjectFromHandle<TFakePreviewForm>(lastFormHandle), nullptr); // modal: freed
}

TEST_F(ShowTest, ShowPreparedReportUsesThePreviewControlOrAWindow) {
    int previews = 0;
    report->OnPreview = TNotifyEvent([&](TObject*) { ++previews; });
    TObjectPtr<TFakePreview> control(Construct<TFakePreview>());
    report->SetPreview(control.get());
    report->ShowPreparedReport();
    EXPECT_EQ(control->Inits, 2); // attaching, showing
    EXPECT_EQ(lastForm, nullptr);
    EXPECT_EQ(previews, 0);
    // Detaching the control makes the next call fall back to a window. Modal is not changed in
    // this test, and the window is freed afterwards, as a modal one is.
    report->SetPreview(nullptr);

    // A modal window: wired to the report, shown, freed, forgotten.
    report->ShowPreparedReport();
    ASSERT_NE(lastForm, nullptr);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(report->PreviewForm, nullptr);
    EXPECT_EQ(report->Preview(), nullptr);
    EXPECT_EQ(TFakePreviewForm::AllShows, 1);
    EXPECT_EQ(ObjectFromHandle<TFakePreviewForm>(lastFormHandle), nullptr);
}

// A non-modal window is marked to free itself on close and initialised once. The preview control
// inside it is wired to the report and to the report's own page store.
TEST_F(ShowTest, AWindowThatFreesItselfIsForgotten) {
    report->PreviewOptions()->Modal = false;
    report->ShowPreparedReport();
    TFakePreviewForm* form = lastForm;
    ASSERT_EQ(report->PreviewForm, form);
    EXPECT_TRUE(form->FreeOnClose);
    EXPECT_EQ(form->Inits, 1);
    auto* control = static_cast<TFakePreview*>(form->Preview);
    EXPECT_EQ(report->Preview(), control);
    EXPECT_EQ(control->Report, report.get());
    EXPECT_EQ(control->PreviewPages, report->PreviewPages());

    // The true argument sends the text as a hint, which the fake window records as "hint Page 3".
    report->SetProgressMessage("Page 3", true);
    EXPECT_EQ(form->Messages, QStringList{"hint Page 3"});

    // Freeing the window from outside stands for it closing itself. The report must then drop both
    // PreviewForm and Preview; otherwise the call after this would reach a freed form.
    FreeObject(form);
    EXPECT_EQ(report->PreviewForm, nullptr);
    EXPECT_EQ(report->Preview(), nullptr);
    report->SetProgressMessage("after"); // nothing left to reach
}

TEST_F(ShowTest, FailedPreparationClosesThePreviewWindow) {
    report->PreviewOptions()->Modal = false;
    report->ShowPreparedReport();
    ASSERT_NE(report->PreviewForm, nullptr);
    // With RunResult false the fake engine's run fails, so PrepareReport returns false and the
    // open window must be hidden.
    Engine()->RunResult = false;
    EXPECT_FALSE(report->PrepareReport(false));
    EXPECT_FALSE(lastForm->Widget()->isVisible());
}

TEST_F(ShowTest, DesignerOpensOnceAndIsForgottenWhenItCloses) {
    report->DesignReport(); // no designer linked
    // With no designer hook installed, DesignPreviewPage returns false and DesignReport makes
    // nothing.
    EXPECT_FALSE(report->DesignPreviewPage());

    UseDesigner();
    // Modified is set so the callback can check that it has been cleared by the time the designer
    // is shown.
    report->Modified = true;
    bool previewDesigner = true;
    // This callback runs while the designer is being shown and the report still holds it. The
    // nested calls must not make a second designer (Made stays 1), and DesignPreviewPage must
    // return false.
    TFakeDesigner::OnShown = [&](TFakeDesigner* designer) {
        previewDesigner = designer->IsPreviewDesigner;
        EXPECT_EQ(report->Designer, designer);
        EXPECT_FALSE(report->Modified);
        // While it is open nothing opens a second one.
        report->DesignReport();
        EXPECT_FALSE(report->DesignPreviewPage());
    };
    // Passing true waits for the designer. When the call returns, Designer is null again, and the
    // designer that was shown was not a preview designer.
    report->DesignReport(true);
    EXPECT_EQ(TFakeDesigner::Made, 1);
    EXPECT_FALSE(previewDesigner);
    EXPECT_EQ(report->Designer, nullptr);

    // Here the designer leaves itself modified, and the test expects DesignPreviewPage to return
    // true in that case.
    TFakeDesigner::OnShown = [&](TFakeDesigner* designer) { designer->SetModified(true); };
    EXPECT_TRUE(report->DesignPreviewPage());
    EXPECT_EQ(TFakeDesigner::Made, 2);

    // Shown without waiting; the window frees itself later.
    TFakeDesigner::OnShown = nullptr;
    report->DesignReport(false);
    ASSERT_NE(report->Designer, nullptr);
    // FreeObject stands for the window freeing itself; the report must forget its pointer.
    FreeObject(report->Designer);
    EXPECT_EQ(report->Designer, nullptr);

    // A development environment's component editor.
    TObjectPtr<TFakePreview> notAnEditor(Construct<TFakePreview>());
    // A non-null pointer and an object that is not a designer still lead to a third designer being
    // made.
    int ide = 0;
    report->DesignReport(&ide, notAnEditor.get());
    EXPECT_EQ(TFakeDesigner::Made, 3);
}

// Each Print call reaches the store and returns the store's PrintResult. Export with no filter
// returns false but still reaches the store once.
TEST_F(ShowTest, PrintAndExportGoToTheStore) {
    EXPECT_TRUE(report->Print());
    Store()->PrintResult = false;
    EXPECT_FALSE(report->Print());
    EXPECT_EQ(Store()->Prints, 2);
    EXPECT_FALSE(report->Export(nullptr));
    EXPECT_EQ(Store()->Exported.size(), 1u);
}

TEST_F(ShowTest, ProgressReachesHostWindowAndPreview) {
    QStringList host;
    // Each handler appends "<what> <type> <progress>", with the type written as its number;
    // ptPrinting shows as 2 in the expected list below.
    const auto record = [&](const char* what) {
        return TqorProgressEvent([&host, what](TqorReport*, TqorProgressType type, int progress) {
            host << QStringLiteral("%1 %2 %3").arg(what).arg(int(type)).arg(progress);
        });
    };
    report->OnProgressStart = record("start");
    report->OnProgress = record("progress");
    report->OnProgressStop = record("stop");
    int pumped = 0;
    // The scope counts message pumps: start, two progress calls and stop give the four pumps
    // expected below.
    MessagePumpScope pump([&] { ++pumped; });

    // Printing: the progress window with its message; Cancel stops the report.
    report->InternalOnProgressStart(ptPrinting);
    TqorProgress* window = report->ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->CancelB->Visible());
    report->InternalOnProgress(ptPrinting, 3);
    EXPECT_EQ(window->Message(), "Printing page 3");
    EXPECT_FALSE(report->Terminated());
    // The effect of Cancel is checked only after the next progress call, which is where Terminated
    // turns true.
    window->CancelB->Click();
    report->InternalOnProgress(ptPrinting, 4);
    EXPECT_TRUE(report->Terminated());
    // Stop frees the progress window. Start and stop reach the host with progress 0.
    report->InternalOnProgressStop(ptPrinting);
    EXPECT_EQ(report->ProgressWindow(), nullptr);
    EXPECT_EQ(host, QStringList({"start 2 0", "progress 2 3", "progress 2 4", "stop 2 0"}));
    EXPECT_EQ(pumped, 4);

    // Preparing: the preview control hears of it (the page just finished); the window only
    // with old-style progress, and its text tells the first pass from the final one.
    TObjectPtr<TFakePreview> control(Construct<TFakePreview>());
    report->SetPreview(control.get());
    report->InternalOnProgressStart(ptRunning);
    EXPECT_EQ(report->ProgressWindow(), nullptr);
    // The control receives 1 for progress 2, the page just finished. Without old-style progress no
    // window appears.
    report->InternalOnProgress(ptRunning, 2);
    report->InternalOnProgressStop(ptRunning);
    EXPECT_EQ(control->Progress, QStringList({"start 0", "progress 1", "stop 0"}));

    report->SetOldStyleProgress(true);
    report->InternalOnProgressStart(ptRunning);
    // FinalPass picks the text: the first pass gives "First pass: page N", and the final pass
    // gives "Preparing page N".
    Engine()->FinalPass = false;
    report->InternalOnProgress(ptRunning, 1);
    EXPECT_EQ(report->ProgressWindow()->Message(), "First pass: page 1");
    Engine()->FinalPass = true;
    report->InternalOnProgress(ptRunning, 2);
    EXPECT_EQ(report->ProgressWindow()->Message(), "Preparing page 2");
    report->InternalOnProgressStop(ptRunning);
    report->SetPreview(nullptr);

    // Thread-safe reports are silent.
    host.clear();
    pumped = 0;
    // In thread-safe mode nothing reaches the host, no progress window opens and nothing is
    // pumped; SetProgressMessage has nowhere to go.
    report->EngineOptions()->SetEnableThreadSafe(true);
    report->InternalOnProgressStart(ptExporting);
    report->InternalOnProgress(ptExporting, 1);
    report->InternalOnProgressStop(ptExporting);
    report->SetProgressMessage("quiet");
    EXPECT_TRUE(host.isEmpty());
    EXPECT_EQ(report->ProgressWindow(), nullptr);
    EXPECT_EQ(pumped, 0);
}

} // namespace
