// The keys of the designer's editor dialogs.
#include "designer/qorEditDialog.h"

#include "foundation/qorRes.h"

bool qorDialogKey(TCommonCustomForm* form, uint16_t& key, TShiftState shift) {
    if (key == vk::Return && shift.Contains(ssCtrl))
        form->SetModalResult(mrOk);
    else if (key == vk::Escape)
        form->SetModalResult(mrCancel);
    else if (key == vk::F1)
        qorResources()->Help(form);
    else
        return false;
    key = 0;
    return true;
}
