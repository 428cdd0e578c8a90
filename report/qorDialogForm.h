#pragma once
// The window that hosts a dialog page while a report is prepared or designed. It is built
// empty; the dialog page lays it out and binds its handlers. Left to itself it refuses to
// close: the page replaces that answer with its script's.
//
// While it is shown, moving or resizing it fires OnModify once for the moves and resizes that
// arrive together (a resize from a corner moves and sizes at once), after they were handled:
//
//     form->OnModify = TNotifyEvent([page, form](TObject*) { page->SetLeft(form->Left()); });
#include "platform/Forms.h"

#include <memory>

class TqorDialogForm : public TPublished<TqorDialogForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // ThreadSafe is set when the owner carries the tag 318, the mark a dialog page of a
    // thread-safe report gives itself while its window is made.
    explicit TqorDialogForm(TComponent* owner = nullptr);
    ~TqorDialogForm() override;

    static constexpr int ThreadSafeTag = 318;

    // The hook the dialog page binds to its geometry update, and the designer to its record of
    // the page's place and size.
    TNotifyEvent OnModify;
    bool ThreadSafe;

private:
    class TGeometryWatch;
    void FormCloseQuery(TObject* sender, bool& canClose);

    std::unique_ptr<TGeometryWatch> FGeometryWatch;
};
