// The pop-up form of the designer's pickers and drop-downs.
#include "designer/qorPopupForm.h"

#include <QElapsedTimer>

namespace {

double ClosedAt = 0;

const QElapsedTimer& Clock() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

} // namespace

double qorPopupClockNow() {
    return Clock().nsecsElapsed() / 1e9;
}

double qorPopupFormClosedAt() {
    return ClosedAt;
}

void TqorPopupForm::DeclareClass(TDeclare& c) {
    c.Name("TqorPopupForm");
}

TqorPopupForm::TqorPopupForm(TComponent* owner) : TPublished(owner) {
    SetFitsTexts(true);
    SetCaption(QStringLiteral(" "));
    SetBorderStyle(bsNone);
    SetClientWidth(658);
    SetClientHeight(51);
    OnClose = TCloseEvent([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); }, this);
    OnDeactivate = TNotifyEvent([this](TObject* sender) { FormDeactivate(sender); }, this);
}

void TqorPopupForm::FormClose(TObject*, TCloseAction& action) {
    action = caFree;
}

void TqorPopupForm::FormDeactivate(TObject*) {
    // Never zero, so a caller can tell "closed at start-up" from "never closed".
    ClosedAt = std::max(qorPopupClockNow(), 1e-9);
    Close();
}
