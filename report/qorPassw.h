#pragma once
// The password prompt of password-protected templates: an edit field for the password with OK
// and Cancel. `qorAskPassword` shows it modally and gives the text entered, or nothing when the
// user cancelled; the caller compares it with the template's password.
#include "platform/ControlsEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

#include <optional>

class TqorPasswordForm : public TPublished<TqorPasswordForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPasswordForm(TComponent* owner = nullptr);

    TButton* OkB;
    TButton* CancelB;
    TEdit* PasswordE;
    TLabel* PasswordL;
    TImageControl* Image1;
};

// Shows the window (owned by the application object while it is open, freed afterwards); under
// a headless interaction service without a modal hook, asks through the service's InputQuery.
std::optional<QString> qorAskPassword();
