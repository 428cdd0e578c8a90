#pragma once
// Fitting a window's controls to their texts: the step that lets a window laid out in pixels
// (positions, sizes and alignment, as its constructor placed them) show every caption whole at
// any application font.
//
//     FitControlsToTexts(form);   // before the window shows; grows, never shrinks
//
// Each label, button, check box, radio button, group box caption and row of tabs is measured
// with its widget's font and style; a control too small for its text grows, and the controls
// that sit beyond it in its parent (to its right, or below it) move on by as much (by the most,
// beyond several that grow side by side), so rows and columns stay lined up and nothing comes to
// overlap. Edit and combo boxes grow to the height their font needs. A group box moves its
// contents below its caption and inside its frame. A parent grows to hold
// its grown children, keeping the margin it had, up to the window, which grows last. Aligned
// children take the room their contents need in the direction they do not stretch; the rest
// follows from the alignment. A scroll box keeps its size: its contents scroll.
//
// Windows whose geometry is someone else's (the dialog pages of a template, forms made by
// scripts) are not fitted.
#include <QSizeF>

class TCommonCustomForm;
class TControl;

void FitControlsToTexts(TCommonCustomForm& form);

// The least size at which `control` shows its own text whole (0 in a direction that asks for
// nothing): what the fitting above grows a control to.
QSizeF TextNeedOf(const TControl& control);
