#pragma once
// The buttons of the designer window's tool bars and their glyphs: the installed icon theme's
// icon of that name, or, where the theme has none, a small rounded box with the fallback letter
// drawn in code.
//
//     TToolButton* cut = qorDesignerToolButton(form, StandardTB, "CutB", "edit-cut", u'X', x, 1);
#include <QChar>
#include <QImage>

class TComponent;
class TFmxObject;
class TToolButton;

constexpr float qorDesignerButtonSize = 25;

QImage qorDesignerButtonImage(const char* themeName, QChar fallback);
// A named button of the standard size at (x, y) on `parent`, showing its hint.
TToolButton* qorDesignerToolButton(TComponent* owner, TFmxObject* parent, const char* name,
                                   const char* themeName, QChar fallback, float x, float y);
