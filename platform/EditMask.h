#pragma once
// Edit masks of the run-time layer and FormatMaskText.
//
// A mask has up to three fields separated by ';': the mask itself, '0' when the text does
// not carry the mask's literal characters ('1', the default, when it does), and the blank
// character shown for missing input. Mask characters:
//   L l  letter (required / optional)      A a  letter or digit     C c  any character
//   0    digit (required)   9  digit (optional)   #  digit or sign (optional)
//   >    upper case from here   <  lower case from here   <>  case as typed
//   !    optional characters are leading rather than trailing blanks
//   \    the next character is a literal    _  a blank literal
//   /    the date separator    :  the time separator    anything else: itself
#include "platform/Formatting.h"

#include <QString>

// `value` laid into the mask; missing input shows as blanks. When the mask's second field
// is '0', the mask's literals are inserted; otherwise `value` already holds them.
QString FormatMaskText(const QString& editMask, const QString& value);
QString FormatMaskText(const QString& editMask, const QString& value, const TFormatSettings& settings);
