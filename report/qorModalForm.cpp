// Modal report windows with a hook for headless answers.
#include "report/qorModalForm.h"

#include "foundation/qorRes.h"
#include "platform/ControlsFit.h"
#include "platform/TryFinally.h"

namespace {

TqorModalFormHook& Hook() {
    static TqorModalFormHook hook;
    return hook;
}

} // namespace

TqorModalFormHook qorSetModalFormHook(TqorModalFormHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

bool qorHasModalFormHook() {
    return bool(Hook());
}

bool qorCanShowModal() {
    return qorHasModalFormHook() || dynamic_cast<TGuiInteraction*>(&Interaction());
}

TModalResult qorShowModal(TCommonCustomForm& form) {
    // Nobody could answer the window: cancelled at once instead of waiting for ever.
    if (!qorCanShowModal()) return mrCancel;
    TqorModalFormHook hook = Hook();
    if (!hook) return form.ShowModal();
    // The hook answers this showing only: a window shown again gets the hook then in force.
    const TNotifyEvent previous = form.OnShow;
    form.OnShow = TNotifyEvent([previous, hook, &form](TObject* sender) {
        previous(sender);
        // The hook sees the window as it will show.
        if (form.FitsTexts()) FitControlsToTexts(form);
        hook(form);
    });
    return TryFinally([&form] { return form.ShowModal(); }, [&form, &previous] { form.OnShow = previous; });
}

void qorPlaceControl(TControl* control, TFmxObject* parent, float x, float y, float width, float height) {
    control->SetParent(parent);
    control->SetBounds(x, y, width, height);
}

void qorPlaceOkCancel(TFmxObject* parent, TButton* ok, TButton* cancel, float right, float top) {
    qorPlaceControl(ok, parent, right - 156, top, 75, 25);
    ok->SetText(qorGet(1));
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    qorPlaceControl(cancel, parent, right - 75, top, 75, 25);
    cancel->SetText(qorGet(2));
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
}
