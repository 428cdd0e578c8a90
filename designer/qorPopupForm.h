#pragma once
// A borderless window that hosts a drop-down picker and goes as soon as it loses the focus,
// freeing itself and what it holds. The time it last closed is kept, so that the control that
// opened it can tell the press that closed it from a press that should open it again.
//
//     auto* popup = Construct<TqorPopupForm>(nullptr);
//     listBox->SetParent(popup);
//     popup->SetBounds(x, y, 140, 162);
//     popup->Show();                       // freed once it closes
#include "platform/Forms.h"

class TqorPopupForm : public TPublished<TqorPopupForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPopupForm(TComponent* owner = nullptr);

    void FormClose(TObject* sender, TCloseAction& action);
    void FormDeactivate(TObject* sender);
};

// Seconds on a steady clock at which a pop-up form last closed; 0 before any has.
double qorPopupFormClosedAt();
// Seconds on the same clock now.
double qorPopupClockNow();
