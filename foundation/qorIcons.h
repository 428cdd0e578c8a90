#pragma once
// The pictures of tool buttons and palette entries. A picture is named by its source: a name
// of the installed freedesktop icon theme ("document-open"), or, where the theme has nothing
// that fits, the resource path of one of our own drawings (":/qor/icons/frame-shadow.svg"),
// which the library that uses it builds in. A desktop that names no theme of its own
// (offscreen, a bare window manager) gets the installed Breeze theme.
//
//     button->SetIconName(QStringLiteral("document-open"));        // a TToolButton
//     const QImage glyph = qorIconImage(QStringLiteral(":/qor/icons/panel.svg"));
//
// It is not an image store: it keeps no pictures of its own and draws nothing itself.
#include <QIcon>
#include <QImage>
#include <QString>

// The icon of a source; a null icon when neither the theme nor the resources hold it.
QIcon qorIcon(const QString& source);
// The icon drawn at size × size pixels; a null image when there is none.
QImage qorIconImage(const QString& source, int size = 16);
