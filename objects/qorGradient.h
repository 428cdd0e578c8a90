#pragma once
// `TqorGradientView`: a report object that fills its box with a colour ramp between
// `BeginColor` and `EndColor` in one of six patterns, then draws its frame. It has no data
// binding and no text; its own `Color` is never painted (reading `Color` gives the ramp's
// middle colour).
//
//     auto* gradient = Construct<TqorGradientView>(band);
//     gradient->SetBounds(0, 0, 200, 40);
//     gradient->Style = gsVertCenter;       // BeginColor at the edges, EndColor in the middle
//
// Only the red, green and blue bytes of the two colours count; every band painted is opaque.
// The strip styles always paint 256 bands with 255 colour steps, the rectangle style 256
// nested rectangles, the elliptic one 156 ellipses (through an off-screen bitmap) and the
// centred styles two one-pixel bands per row or column of half the box.
#include "report/qorClass.h"

enum TqorGradientStyle : uint8_t {
    gsHorizontal,
    gsVertical,
    gsElliptic,
    gsRectangle,
    gsVertCenter,
    gsHorizCenter
};
template <>
const TTypeInfo* TypeInfoOf<TqorGradientStyle>();

class TqorGradientView : public TPublished<TqorGradientView, TqorView> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorGradientView(TComponent* owner = nullptr);
    QString GetDescription() const override;

    // The ramp, then the frame; the background colour is not painted.
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;
    // Paints the ramp into the device box on the canvas of the last BeginDraw.
    void DrawGradient(int x, int y, int x1, int y1);

    // The ramp's colour at step 127 of 255, opaque; what the view's own colour holds plays no part.
    TAlphaColor GetColor() const;

    TAlphaColor BeginColor = 0xFFFFFFFF;
    TAlphaColor EndColor = 0xFF808080;
    TqorGradientStyle Style = gsHorizontal;
};

// Packs three channel bytes, channel 0 (blue) first, into an opaque colour.
TAlphaColor RGB(uint8_t a, uint8_t b, uint8_t c);

// Registers the class with the object registry and the older-template converter; once.
void qorGradientInitialize();
