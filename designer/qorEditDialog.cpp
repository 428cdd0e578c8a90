// The keys of the designer's editor dialogs.
#include "designer/qorEditDialog.h"

#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Interaction.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"

bool qorDialogKey(TCommonCustomForm* form, uint16_t& key, TShiftState shift) {
    // Ctrl+Enter gives OK; a plain Enter is not handled and returns false.
    if (key == vk::Return && shift.Contains(ssCtrl))
        form->SetModalResult(mrOk);
    else if (key == vk::Escape)
        form->SetModalResult(mrCancel);
    else if (key == vk::F1)
        qorResources()->Help(form);
    else
        return false;
    // The key is cleared so that later handlers do not act on it again.
    key = 0;
    return true;
}

void qorHelpOnF1(TCommonCustomForm* form) {
    // Replaces the form's OnKeyDown, so a handler set before is no longer called.
    form->OnKeyDown = TKeyEvent(
        [form](TObject*, uint16_t& key, QChar&, TShiftState) {
            if (key == vk::F1) qorResources()->Help(form);
        },
        form);
}

void qorSetTexts(std::initializer_list<std::pair<TTextControl*, int>> texts, bool hints) {
    for (const auto& [control, key] : texts) {
        control->SetText(qorGet(key));
        // The hint repeats the text.
        if (hints) control->SetHint(qorGet(key));
    }
}

void qorCheckBeforeOk(TCommonCustomForm* form, std::function<void(TControl*& bad)> check) {
    form->OnCloseQuery = TCloseQueryEvent(
        [form, check = std::move(check)](TObject*, bool& canClose) {
            // Cancel and other results close without running the check.
            if (form->ModalResult() != mrOk) return;
            TControl* bad = nullptr;
            try {
                check(bad);
            } catch (const Exception& e) {
                // On a raised error the form stays open, the message is shown, and the control
                // named in bad receives focus if it can.
                canClose = false;
                MessageDlg(e.Message(), mtError, {mbOK});
                if (bad && bad->CanFocus()) bad->SetFocus();
            }
        },
        form);
}

QString qorMemoText(const TMemo* memo) {
    QString text = memo->Text();
    // Only one trailing break is removed: "a\r\n" becomes "a", and "a\n\n" becomes "a\n".
    if (text.endsWith(u'\n')) text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    return text;
}

void qorInsertIntoMemo(TMemo* memo, const QString& text) {
    // The caret counts in the widget's text, whose lines end with a bare line feed.
    const QString old = memo->Lines()->ToStringList().join(u'\n');
    const int start = memo->SelStart();
    // With "abcd", the caret at 1 and 2 characters selected, inserting "X" gives "aXd" and a caret
    // at 2.
    memo->SetText(old.left(start) + text + old.mid(start + memo->SelLength()));
    memo->SetSelStart(start + int(text.size()));
}

void qorCheckNumbers(const TqorNumberFields& fields, TControl*& bad) {
    for (const TqorNumberField& field : fields) {
        // bad is set before each conversion, so a throw leaves it on the failing field.
        bad = field.Edit;
        if (field.Whole)
            StrToInt(field.Edit->Text());
        else
            qorStrToFloat(field.Edit->Text());
    }
    // Reached only when every field reads; bad is then cleared.
    bad = nullptr;
}

void qorCheckNumbers(const TqorNumberFields& fields) {
    TControl* bad = nullptr;
    qorCheckNumbers(fields, bad);
}
