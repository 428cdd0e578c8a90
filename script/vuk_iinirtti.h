#pragma once
// The binding of settings files: the ini-file base class, the file-backed TIniFile and the
// in-memory TMemIniFile, with the module's own routines that keep a string list in a section
// (keys "Items0", "Items1", ... and "Count") and move a whole settings file to or from a stream.
#include "script/vuk_iinterpreter_modules.h"

class TCustomIniFile;
class TStream;
class TStrings;

// The module class of the ini files binding.
TvukRTTIModuleClass vukIniRTTI();

// Writes the items of `strings` as "Items<i>" and their number as "Count"; with `isClear` the
// section is erased first.
void vukWriteTStrings(TCustomIniFile& ini, const QString& section, const TStrings& strings, bool isClear);
// Appends the items "Items0" to "Items<Count-1>" ("" when missing); with `isClear` the list is
// emptied first.
void vukReadTStrings(const TCustomIniFile& ini, const QString& section, TStrings& strings, bool isClear);
// The whole settings file to a stream in the default encoding, and back. Only TIniFile and
// TMemIniFile take part; for other classes, or without a file object or stream, nothing happens.
void vukSaveIniFileToStream(TCustomIniFile* ini, TStream* stream);
void vukLoadIniFileFromStream(TCustomIniFile* ini, TStream* stream);
