#pragma once
// Fonts of report output. Report geometry is in pixels at 96 per inch; a font sized in
// points gets the pixel size points × 96 / 72 explicitly, and text is measured on a 96-dpi
// image, so layout never depends on the screen or the machine. The Windows families that
// templates name resolve to installed metric-compatible faces.
#include "platform/Font.h"

#include <QFont>
#include <QImage>
#include <QStringList>

constexpr double ScreenPixelsPerInch = 96;

constexpr double PointsToPixels(double points) {
    return points * ScreenPixelsPerInch / 72;
}

// Registers the family substitutions with Qt (for widgets and anything that builds its own
// QFont). Safe to call more than once.
void InitFonts();
// Arial -> Liberation Sans, Times New Roman -> Liberation Serif, Courier New -> Liberation
// Mono, Tahoma -> DejaVu Sans (case ignored); other names come back unchanged.
QString MapFontFamily(const QString& family);
// The Windows family names above, which stand for installed faces and so may be chosen.
QStringList MappedFontFamilies();

// A Qt font of `pixelSize` pixels for widgets and other places where Qt lays text out
// itself (Qt loads faces in whole pixels, so the size is rounded).
QFont MakeQFont(const QString& family, double pixelSize, TFontStyles style);

// A face for text of any fractional pixel size: Qt loads faces in whole pixels only, so the
// face is loaded at a fixed size and text laid out with it is drawn scaled by `Scale`
// (font pixel size × Scale = the size asked for). Unhinted, so that advances are the
// font's own on every machine.
struct TScaledFont {
    QFont Font;
    qreal Scale = 1;
};
TScaledFont MakeScaledFont(const QString& family, double pixelSize, TFontStyles style);

// The 1x1 image at 96 dpi on which text is measured when no drawing device is at hand.
const QImage& MeasuringImage();
// An image of the given size, ARGB premultiplied, at 96 dpi.
QImage MakeScreenImage(int width, int height);
