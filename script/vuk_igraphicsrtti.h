#pragma once
// The binding of the drawing classes: named colours, alignment and drawing constants, fonts,
// brushes, gradients, canvases with their drawing operations, bitmaps and paths.
#include "platform/CanvasTypes.h"
#include "script/vuk_iinterpreter_modules.h"

// The module class of the graphics binding.
TvukRTTIModuleClass vukGraphicsRTTI();

// Scripts name text alignments with the constants of TAlignment (taLeftJustify 0,
// taRightJustify 1, taCenter 2) and TVerticalAlignment (taAlignTop 0, taAlignBottom 1,
// taVerticalCenter 2): the canvas alignment each of them means.
TTextAlign vukTextAlign(int scriptAlignment);

class TvukScript;
// The canvas part of the module, registered after the brushes.
void vukBindCanvas(TvukScript* script);
