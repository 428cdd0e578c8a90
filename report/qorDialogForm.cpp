// The window of a dialog page.
#include "report/qorDialogForm.h"

#include "platform/TypeInfo.h"

void TqorDialogForm::DeclareClass(TDeclare& c) {
    c.Name("TqorDialogForm");
}

TqorDialogForm::TqorDialogForm(TComponent* owner)
    : TPublished(owner), ThreadSafe(owner && owner->Tag() == ThreadSafeTag) {
    OnCloseQuery = TCloseQueryEvent(this, &TqorDialogForm::FormCloseQuery);
}

void TqorDialogForm::FormCloseQuery(TObject*, bool& canClose) {
    canClose = false;
}
