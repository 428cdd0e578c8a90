#pragma once
// TFont: the platform font of canvases and controls. `Size` is in the drawing surface's
// units: on a canvas, device pixels (1/96 inch on screens and report bitmaps), so the
// report's fonts give it their point size converted to pixels (platform/Fonts.h).
#include "platform/Persistent.h"
#include "platform/TypeInfo.h"

#include <QFont>
#include <QString>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
template <>
const TTypeInfo* TypeInfoOf<TFontStyle>();
template <>
const TTypeInfo* TypeInfoOf<TFontStyles>();

class TFont : public TPublished<TFont, TPersistent> {
public:
    static constexpr float DefaultSize = 12;
    static QString DefaultFamily() { return QStringLiteral("Tahoma"); }

    static void DeclareClass(TDeclare& c);

    // Copies family, size and style from another font (not the change handler); notifies
    // once when any of them differs.
    void Assign(TPersistent* source) override;
    void Assign(const TFont& source);
    bool Equals(const TFont& other) const;

    const QString& Family() const { return FFamily; }
    void SetFamily(const QString& family);
    float Size() const { return FSize; }
    void SetSize(float size);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);

    // The Qt font of this size in pixels (rounded), the family mapped to an installed
    // metric-compatible face; for widgets. The canvas draws text at the exact size.
    QFont ToQFont() const;

    // Called after every change, with the font as sender.
    TNotifyEvent OnChanged;

private:
    void Changed();

    QString FFamily = DefaultFamily();
    float FSize = DefaultSize;
    TFontStyles FStyle;
};
