#pragma once
// The binding of the common dialogs and the three dialog routines (MessageDlg, InputBox,
// InputQuery), all of which run through the interaction service.
#include "platform/Interaction.h"
#include "platform/Variant.h"
#include "script/vuk_iinterpreter_modules.h"

// The module class of the dialogs binding.
TvukRTTIModuleClass vukDialogsRTTI();

// Scripts number message types and buttons in their own order (mtCustom, mtInformation,
// mtWarning, mtError, mtConfirmation; the button set mbNone 1, mbOk 2, mbCancel 4, mbYes 8,
// mbNo 16, mbAbort 32, mbRetry 64, mbIgnore 128): the platform's type and buttons of the same
// names. A button set may also come as an array of its buttons.
TMsgDlgType vukMessageType(int scriptType);
TMsgDlgButtons vukMessageButtons(const Variant& scriptButtons);
