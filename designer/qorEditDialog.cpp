// The keys of the designer's editor dialogs.
#include "designer/qorEditDialog.h"

#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"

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

void qorHelpOnF1(TCommonCustomForm* form) {
    form->OnKeyDown = TKeyEvent(
        [form](TObject*, uint16_t& key, QChar&, TShiftState) {
            if (key == vk::F1) qorResources()->Help(form);
        },
        form);
}

void qorSetTexts(std::initializer_list<std::pair<TTextControl*, int>> texts, bool hints) {
    for (const auto& [control, key] : texts) {
        control->SetText(qorGet(key));
        if (hints) control->SetHint(qorGet(key));
    }
}
