// The common error handler and the message boxes.
#include "foundation/qorUtils.h"

#include "platform/Exceptions.h"

// Message-box mode shows an error box, silent mode drops the text, and re-throw mode raises
// Exception with it. Any other value does nothing.
void qorCommonErrorHandler(TqorSilentMode mode, const QString& text) {
    switch (mode) {
    case simMessageBoxes:
        qorErrorMsg(text);
        break;
    case simSilent:
        break;
    case simReThrow:
        throw Exception(text);
    }
}

void qorErrorMsg(const QString& text) {
    MessageDlg(text, mtError, {mbOK});
}

void qorInfoMsg(const QString& text) {
    MessageDlg(text, mtInformation, {mbOK});
}

// Returns whatever modal result MessageDlg gives for the button chosen.
TModalResult qorConfirmMsg(const QString& text, TMsgDlgButtons buttons) {
    return MessageDlg(text, mtConfirmation, buttons);
}
