#pragma once
// The binding of windows and controls: key, cursor, border and modal-result constants, the
// layout, mouse, keyboard and window enumerations, the controls and forms with the events
// scripts may handle, and the application object.
#include "script/vuk_iinterpreter_modules.h"

// The module class of the forms binding.
TvukRTTIModuleClass vukFormsRTTI();
