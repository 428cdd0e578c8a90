#pragma once
// The window that hosts a dialog page while a report is prepared. It is built empty; the
// dialog page lays it out and binds its handlers. Left to itself it refuses to close: the page
// replaces that answer with its script's.
#include "platform/Forms.h"

class TqorDialogForm : public TPublished<TqorDialogForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // ThreadSafe is set when the owner carries the tag 318, the mark a dialog page of a
    // thread-safe report gives itself while its window is made.
    explicit TqorDialogForm(TComponent* owner = nullptr);

    static constexpr int ThreadSafeTag = 318;

    // The hook the dialog page binds to its geometry update.
    TNotifyEvent OnModify;
    bool ThreadSafe;

private:
    void FormCloseQuery(TObject* sender, bool& canClose);
};
