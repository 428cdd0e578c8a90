#pragma once
// TFont: the platform font of canvases and controls. `Size` is in the drawing surface's
// units: on a canvas, device pixels (1/96 inch on screens and report bitmaps), so the
// report's fonts give it their point size converted to pixels (platform/Fonts.h).
//
// A font remembers which of its family, size and style were given to it (by a setter, a stored
// property or a copy of a font that had them): a control on one of the program's own windows
// shows those and takes the rest from the application font (ToGivenQFont).
#include "platform/Persistent.h"
#include "platform/TypeInfo.h"

#include <QFont>
#include <QString>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TFontPart { fpFamily, fpSize, fpStyle };
using TFontParts = TSet<TFontPart>;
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

    // Copies family, size, style and which of them were given from another font (not the
    // change handler); notifies once when any of them differs.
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
    // Only the given parts of the font above, so that a widget takes the others from its parent
    // and, at the top, from the application font (and follows it when it changes).
    QFont ToGivenQFont() const;
    TFontParts GivenParts() const { return FGiven; }

    // Called after every change, with the font as sender.
    TNotifyEvent OnChanged;

private:
    void Changed();
    // Marks `part` given; notifies when the value or the mark is new.
    template <typename T>
    void Give(TFontPart part, T& field, const T& value);

    QString FFamily = DefaultFamily();
    float FSize = DefaultSize;
    TFontStyles FStyle;
    TFontParts FGiven;
};
