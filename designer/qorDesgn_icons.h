#pragma once
// The pictures of the designer window's buttons. Every tool button and every object palette
// entry has one of its own: an icon of the installed theme where one fits, otherwise one of the
// designer's own drawings (designer/icons, built in as ":/qor/icons/<name>.svg").
//
//     TToolButton* cut = qorDesignerToolButton(form, StandardTB, "CutB", "edit-cut", x, 1);
//     TToolButton* shadow = qorDesignerToolButton(form, FrameTB, "ShadowB",
//                                                 qorDesignerArtwork("frame-shadow"), x, 1);
//     button->SetIconName(qorPaletteIconName(entry));
#include <QString>

class TComponent;
class TFmxObject;
class TToolButton;
class TqorObjectItem;

constexpr float qorDesignerButtonSize = 25;

// The source of one of the designer's own drawings, by file name without ".svg".
QString qorDesignerArtwork(const char* name);
// The picture of a palette button: of its entry's class, or of its category. A class the
// designer does not know (a host's own) gets the picture of a plain object.
QString qorPaletteIconName(const TqorObjectItem* entry);
// A named button of the standard size at (x, y) on `parent` with the picture of `iconName`
// (foundation/qorIcons.h), showing its hint.
TToolButton* qorDesignerToolButton(TComponent* owner, TFmxObject* parent, const char* name,
                                   const QString& iconName, float x, float y);
