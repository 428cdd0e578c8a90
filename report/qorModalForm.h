#pragma once
// How the report's own windows (the password prompt, the inherit-error question) are shown
// modally. `qorShowModal` runs the form's modal loop; a hook installed with
// `qorSetModalFormHook` runs as soon as the form shows and may fill its controls and set its
// modal result, which is how tests answer these windows without anyone at the screen.
//
//     auto previous = qorSetModalFormHook([](TCommonCustomForm& form) {
//         static_cast<TqorPasswordForm&>(form).PasswordE->SetText(QStringLiteral("secret"));
//         form.SetModalResult(mrOk);
//     });
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"

#include <functional>

using TqorModalFormHook = std::function<void(TCommonCustomForm& form)>;
// Installs the hook (an empty one removes it) and returns the one it replaces.
TqorModalFormHook qorSetModalFormHook(TqorModalFormHook hook);
// Whether a window can be answered: a hook is installed, or the interaction service in force
// is the GUI one. Under a headless service without a hook `qorShowModal` returns mrCancel at
// once, so a program without a screen never waits on a window nobody sees.
bool qorCanShowModal();
TModalResult qorShowModal(TCommonCustomForm& form);

// Puts `control` on `parent` at the given place.
void qorPlaceControl(TControl* control, TFmxObject* parent, float x, float y, float width, float height);
// The OK and Cancel buttons of a modal report window, side by side, Cancel ending at `right`:
// their captions, modal results and the Return and Escape keys.
void qorPlaceOkCancel(TFmxObject* parent, TButton* ok, TButton* cancel, float right, float top);
