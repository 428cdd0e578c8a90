// The password prompt.
#include "report/qorPassw.h"

#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"
#include "report/qorModalForm.h"

void TqorPasswordForm::DeclareClass(TDeclare& c) {
    c.Name("TqorPasswordForm");
}

TqorPasswordForm::TqorPasswordForm(TComponent* owner)
    : TPublished(owner), OkB(Construct<TButton>(this)), CancelB(Construct<TButton>(this)),
      PasswordE(Construct<TEdit>(this)), PasswordL(Construct<TLabel>(this)),
      Image1(Construct<TImageControl>(this)) {
    SetFitsTexts(true);
    SetCaption(qorGet(5000));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 300, 120);
    qorPlaceControl(Image1, this, 12, 12, 32, 32);
    qorPlaceControl(PasswordL, this, 56, 12, 232, 20);
    PasswordL->SetText(qorGet(5001));
    qorPlaceControl(PasswordE, this, 56, 36, 232, 22);
    // Text still returns what was typed, which is what qorAskPassword hands back.
    PasswordE->SetPassword(true);
    qorPlaceOkCancel(this, OkB, CancelB, 288, 80);
}

std::optional<QString> qorAskPassword() {
    // Without a screen the prompt goes through the interaction service, which a program or a
    // test may answer.
    if (!qorCanShowModal()) {
        QString entered;
        // A declined InputQuery gives no value, as Cancel does on the window. An accepted empty
        // entry gives an empty string, which is not the same as no value.
        if (!InputQuery(qorGet(5000), qorGet(5001), entered)) return std::nullopt;
        return entered;
    }
    TObjectPtr<TqorPasswordForm> form(Construct<TqorPasswordForm>(Application()));
    // Any modal result but mrOk gives no value. The text is read before form frees the window on
    // return.
    if (qorShowModal(*form) != mrOk) return std::nullopt;
    return form->PasswordE->Text();
}
