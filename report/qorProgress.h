#pragma once
// The progress window shown while a report prints, exports or (with its old-style progress)
// prepares: a message, an optional bar and an optional Cancel button. It is shown without
// waiting; the report sets its message and position after each step and reads `Terminated`,
// which Cancel sets.
//
// It opens centred on the window that was active when the work started. One shows at a time:
// a window opened while another is open (an export's "Please wait" inside its page loop) takes
// its place until it goes, and the one before comes back.
//
//     TObjectPtr<TqorProgress> progress(Construct<TqorProgress>());
//     progress->Execute(0, QString(), true, false);   // cancel button, no bar
//     progress->SetMessage(QStringLiteral("Printing page 1"));
//     if (progress->Terminated()) ...
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

#include <QPointer>

class TqorProgress : public TPublished<TqorProgress, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorProgress(TComponent* owner = nullptr);
    void BeforeDestruction() override;

    // Opens the window: the cancel button when `canceled`, the bar (0 .. maxValue) when
    // `progress`; the message sits lower without the bar.
    void Execute(int maxValue, const QString& msg, bool canceled, bool progress);
    // Position 0.
    void Reset();
    // One step, while the position lies inside the bar's range.
    void Tick();

    const QString& Message() const { return FMessage; }
    // Shows the text at once.
    void SetMessage(const QString& value);
    int Position() const { return FPosition; }
    // Moves the bar and brings the window to the front.
    void SetPosition(int value);
    bool Terminated() const { return FTerminated; }
    // True also closes the window.
    void SetTerminated(bool value);
    bool Progress() const { return FProgress; }

    TPanel* Panel1;
    TLabel* LMessage;
    TProgressBar* Bar;
    TButton* CancelB;

private:
    void CancelBClick(TObject* sender);
    // Centred on the window that was active before, or on the screen.
    void Place();
    // Leaves the open windows; the one it covered shows again.
    void Leave();

    // The window that was active when the work started.
    QPointer<QWidget> FActiveForm;
    bool FTerminated = false;
    int FPosition = 0;
    QString FMessage;
    bool FProgress = false;
};
