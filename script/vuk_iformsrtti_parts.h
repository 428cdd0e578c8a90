#pragma once
// The parts of the forms binding, registered in this order by its module.
#include "platform/Variant.h"

#include <QString>

class TObject;
class TvukScript;

void vukBindControls(TvukScript* script);     // TControl to TImageControl
void vukBindTextControls(TvukScript* script); // scroll box, edits, memo, list and combo boxes
void vukBindForms(TvukScript* script);        // forms, data modules, the application

// Values of properties the platform keeps no field for, remembered per object.
Variant vukRememberedProperty(const TObject& object, const QString& name, const Variant& fallback);
void vukRememberProperty(const TObject& object, const QString& name, const Variant& value);
