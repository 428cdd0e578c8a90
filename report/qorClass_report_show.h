#pragma once
// The preview window as the report sees it. `TqorReport::ShowPreparedReport` makes one through
// `qorPreviewFormFactory`, which the engine library installs at start-up with its preview
// window; without it a report without a `Preview` control shows nothing.
//
//     qorPreviewFormFactory = [](TComponent* owner) -> TqorCustomPreviewForm* {
//         return Construct<TqorPreviewForm>(owner);
//     };
//
// The report hands the window's preview control its report and store, calls `Init`, and then
// shows the window modally (and frees it) or without waiting (the window frees itself when it
// closes, as `FreeOnClose` asks). While a report prepares, `SetMessageText` shows its progress
// messages in the window. The report lets go of a window that is freed.
#include "report/qorClass.h"

class TqorCustomPreviewForm : public TPublished<TqorCustomPreviewForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    // Prepares the window and its preview control for the report's store.
    virtual void Init() = 0;
    // The message line (`isHint` False) or the hint line (an empty hint is ignored while the
    // line is empty); then pending messages are processed once.
    virtual void SetMessageText(const QString& value, bool isHint) = 0;

    // The window's preview control, made with the window.
    TqorCustomPreview* Preview = nullptr;
    // The window frees itself when it closes.
    bool FreeOnClose = false;
};

using TqorPreviewFormFactory = TqorCustomPreviewForm* (*)(TComponent* owner);
extern TqorPreviewFormFactory qorPreviewFormFactory;
