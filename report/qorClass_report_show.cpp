// TqorReport: showing, designing, printing, exporting and progress.
#include "report/qorClass_report_show.h"

#include "foundation/qorRes.h"
#include "platform/MessagePump.h"
#include "report/qorClass_dataset.h"
#include "report/qorProgress.h"

#include <QTimer>

// The factory ShowPreparedReport uses to make a preview window when the report has no Preview
// control of its own; while it is null, such a report shows nothing.
TqorPreviewFormFactory qorPreviewFormFactory = nullptr;

void TqorCustomPreviewForm::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomPreviewForm");
}

// Made on first use: the timer of ShowReport and the progress window.
struct TqorReport::TShowState {
    QTimer PrepareTimer;
    TObjectPtr<TqorProgress> Progress;
};

void TqorReport::TShowStateDeleter::operator()(TShowState* state) const {
    delete state;
}

// Builds the state on the first call and wires the timer only then. The timer is single-shot with
// a 50 ms interval, and its timeout runs PrepareTimerFired. ShowReport starts it and then shows
// the preview at once, so preparing begins later from the event loop.
TqorReport::TShowState& TqorReport::ShowState() {
    if (!FShowState) {
        FShowState.reset(new TShowState);
        QTimer& timer = FShowState->PrepareTimer;
        timer.setSingleShot(true);
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this] { PrepareTimerFired(); });
    }
    return *FShowState;
}

namespace {

// Shows the window `field` names modally and frees it afterwards. A window that frees itself on
// the way out has cleared `field` by then (the report hears of it), and is not freed twice.
template <typename TWindow>
void ShowModalAndFree(TWindow*& field) {
    // The guard frees whatever the field holds when the scope ends, also when ShowModal throws.
    // std::exchange nulls the field before FreeObject runs. A window that freed itself has left
    // the field null by then.
    struct TFree {
        TWindow*& Field;
        ~TFree() { FreeObject(std::exchange(Field, nullptr)); }
    } free{field};
    field->ShowModal();
}

} // namespace

// Null while no show state exists or no progress window is open.
TqorProgress* TqorReport::ProgressWindow() const {
    return FShowState ? FShowState->Progress.get() : nullptr;
}

// Drops the report's pointer to a window that is being freed, so later calls such as DesignReport
// or ShowModalAndFree do not use or free it again.
void TqorReport::WindowFreed(TComponent* component) {
    if (!component) return;
    if (component == PreviewForm) PreviewForm = nullptr;
    if (component == Designer) Designer = nullptr;
}

// ---- showing

void TqorReport::ShowReport(bool clearLastReport) {
    // A call made while the report prepares starts no second run, for example one from an event
    // handled inside ProcessMessages.
    if (FPreparing) return;
    TBusyScope busy(*this);
    // The stored preview pages are emptied only when clearLastReport is set.
    if (clearLastReport && FPreviewPages) FPreviewPages->Clear();
    // Old-style progress prepares first and shows the preview only if PrepareReport succeeded and
    // no destroy is pending. The other path shows the preview at once and leaves preparing to the
    // timer.
    if (FOldStyleProgress) {
        if (PrepareReport(false) && !FDestroyPending) ShowPreparedReport();
        return;
    }
    ShowState().PrepareTimer.start();
    ShowPreparedReport();
}

void TqorReport::PrepareTimerFired() {
    if (FShowState) FShowState->PrepareTimer.stop();
    // Called from the event loop, which no exception may cross.
    try {
        PrepareReport(false);
    } catch (const Exception& e) {
        // Exceptions go to the application's handler. A std::exception is wrapped in Exception,
        // with its what() text read as UTF-8.
        Application()->HandleException(this, e);
    } catch (const std::exception& e) {
        Application()->HandleException(this, Exception(QString::fromUtf8(e.what())));
    }
}

void TqorReport::ShowPreparedReport() {
    TBusyScope busy(*this);
    // Any earlier window pointer is forgotten first. With a Preview control set, that control is
    // bound to this report and its store and initialised in place, and no window is made.
    PreviewForm = nullptr;
    if (FPreview) {
        FPreview->Report = this;
        FPreview->PreviewPages = FPreviewPages.get();
        FPreview->Init();
        return;
    }
    if (!qorPreviewFormFactory) return;

    // The window's owner is the application object. FreeNotification lets the report learn when
    // the window goes, so PreviewForm can be cleared.
    TqorCustomPreviewForm* form = qorPreviewFormFactory(Application());
    PreviewForm = form;
    form->FreeNotification(this);
    // The window's control becomes the report's FPreview. ProgressCall then sends running progress
    // to it, and a later ShowPreparedReport reuses it.
    if (TqorCustomPreview* control = form->Preview) {
        control->Report = this;
        control->PreviewPages = FPreviewPages.get();
        control->FreeNotification(this);
        FPreview = control;
    }
    form->Init();
    // OnPreview runs after Init and before the window is shown, so a handler sees a ready window.
    OnPreview(this);
    if (FPreviewOptions->Maximized) form->SetPosition(poDesigned);
    // A modeless window frees itself on close and the call returns at once. A modal one is freed
    // by ShowModalAndFree when ShowModal returns.
    if (!FPreviewOptions->Modal) {
        form->FreeOnClose = true;
        form->Show();
        return;
    }
    ShowModalAndFree(PreviewForm);
}

// ---- designing

namespace {

// Gives every database dataset among the report's objects its BeforeStartReport step before a
// designer opens. The loop runs over a local copy of the object list.
void StartDatabaseDataSets(TqorReport& report) {
    const QList<TqorComponent*> objects = report.AllObjects();
    for (TqorComponent* c : objects)
        if (auto* dataSet = ObjectAs<TqorCustomDBDataSet>(c)) dataSet->BeforeStartReport();
}

} // namespace

// A designer already open, or no registered designer class, makes this a no-op. The second
// parameter is unused. Script items are cleared and Modified is reset before the designer is made,
// so Modified afterwards reflects only changes made in the designer.
void TqorReport::DesignReport(bool modal, bool) {
    if (Designer || !qorDesignerClass) return;
    TBusyScope busy(*this);
    FScript->ClearItems(this);
    StartDatabaseDataSets(*this);
    Modified = false;
    Designer = qorDesignerClass(nullptr, this, false);
    Designer->FreeNotification(this);
    if (!modal) {
        Designer->Show();
        return;
    }
    ShowModalAndFree(Designer);
    // After a modal designer closes, pending messages are handled once before returning.
    ProcessMessages();
}

void TqorReport::DesignReport(const void* ideDesigner, TObject* editor) {
    // With a designer already open, this call only brings it to the front and focuses it.
    if (Designer) {
        Designer->Show();
        Designer->Widget()->raise();
        Designer->Widget()->activateWindow();
        return;
    }
    // Opens only for a non-null IDE designer and an editor whose class name is exactly
    // TqorReportEditor. Unlike the other overload, it leaves script items and Modified alone, and
    // Designer is not freed or cleared after ShowModal here.
    if (!ideDesigner || !editor || editor->ClassName() != u"TqorReportEditor" || !qorDesignerClass) return;
    TBusyScope busy(*this);
    StartDatabaseDataSets(*this);
    Designer = qorDesignerClass(nullptr, this, false);
    Designer->FreeNotification(this);
    Designer->ShowModal();
}

// Opens the designer in its preview-page mode (third argument true), modally. It returns Modified
// as the designer left it, and false when no designer could open. Modified is not reset
// beforehand.
bool TqorReport::DesignPreviewPage() {
    if (Designer || !qorDesignerClass) return false;
    TBusyScope busy(*this);
    Designer = qorDesignerClass(nullptr, this, true);
    Designer->FreeNotification(this);
    ShowModalAndFree(Designer);
    return Modified;
}

// ---- printing and exporting

bool TqorReport::Print() {
    TBusyScope busy(*this);
    // False without a page store; otherwise the store's own result.
    return FPreviewPages && FPreviewPages->Print();
}

bool TqorReport::Export(TqorCustomExportFilter* filter) {
    TBusyScope busy(*this);
    // False without a page store; otherwise the filter is passed to the store and its result
    // returned.
    return FPreviewPages && FPreviewPages->Export(filter);
}

// ---- progress

enum class TqorReport::TProgressStep : int { Start, Progress, Stop };

namespace {

// Picks the resource key for the progress text. Only running has a separate first-pass text. A
// type not listed falls back to the running key.
const char* ProgressKey(TqorProgressType progressType, bool firstPass) {
    switch (progressType) {
    case ptRunning:
        return firstPass ? "prRunningFirst" : "prRunning";
    case ptPrinting:
        return "prPrinting";
    case ptExporting:
        return "prExporting";
    }
    return "prRunning";
}

} // namespace

void TqorReport::InternalOnProgressStart(TqorProgressType progressType) {
    ProgressCall(progressType, 0, TProgressStep::Start);
}

void TqorReport::InternalOnProgress(TqorProgressType progressType, int progress) {
    ProgressCall(progressType, progress, TProgressStep::Progress);
}

void TqorReport::InternalOnProgressStop(TqorProgressType progressType) {
    ProgressCall(progressType, 0, TProgressStep::Stop);
}

void TqorReport::ProgressCall(TqorProgressType progressType, int progress, TProgressStep step) {
    // In thread-safe mode nothing happens: no events, no window and no message processing.
    // Otherwise the step goes to up to three places in order: the report's events, its own
    // progress window, then the preview control.
    if (FEngineOptions->EnableThreadSafe()) return;
    switch (step) {
    case TProgressStep::Start:
        OnProgressStart(this, progressType, 0);
        break;
    case TProgressStep::Progress:
        OnProgress(this, progressType, progress);
        break;
    case TProgressStep::Stop:
        OnProgressStop(this, progressType, 0);
        break;
    }

    // The own window is used for old-style progress, or for printing and exporting. New-style
    // running progress goes to the preview control instead. Start frees any window left from
    // before and then opens a new one.
    if ((FOldStyleProgress || progressType != ptRunning) && FShowProgress) {
        TObjectPtr<TqorProgress>& window = ShowState().Progress;
        switch (step) {
        case TProgressStep::Start:
            window.reset();
            window.reset(Construct<TqorProgress>());
            window->Execute(0, QString(), true, false);
            break;
        case TProgressStep::Progress:
            if (!window) break;
            // It is a first pass while an engine exists and its pass is not final; with no engine
            // the plain running text is used. The resource text is formatted with the progress
            // number. When the window reports Terminated, the report is marked terminated.
            window->SetMessage(Format(qorResources()->Get(QString::fromLatin1(
                                          ProgressKey(progressType, FEngine && !FEngine->FinalPass))),
                                      {progress}));
            if (window->Terminated()) SetTerminated(true);
            break;
        case TProgressStep::Stop:
            window.reset();
            break;
        }
    }

    if (FPreview && progressType == ptRunning) {
        switch (step) {
        case TProgressStep::Start:
            FPreview->InternalOnProgressStart(this, progressType, 0);
            break;
        case TProgressStep::Progress:
            // The preview gets one less than the report's count: progress 5 reaches it as 4.
            FPreview->InternalOnProgress(this, progressType, progress - 1);
            break;
        case TProgressStep::Stop:
            FPreview->InternalOnProgressStop(this, progressType, 0);
            break;
        }
    }
    // Every step ends with a round of message processing, so windows repaint and user input is
    // handled during a long run.
    ProcessMessages();
}

void TqorReport::SetProgressMessage(const QString& value, bool isHint) {
    if (FEngineOptions->EnableThreadSafe()) return;
    // The old-style progress window gets the text only while the engine is running with progress
    // shown. A preview window gets every message, as hint or message line.
    if (FOldStyleProgress && FEngine && FEngine->Running && FShowProgress)
        if (TqorProgress* window = ProgressWindow()) window->SetMessage(value);
    if (PreviewForm) PreviewForm->SetMessageText(value, isHint);
    ProcessMessages();
}
