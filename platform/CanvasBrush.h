#pragma once
// Brushes of the canvas: none, a solid colour, a linear or radial gradient, or a bitmap.
// The canvas's Fill paints areas and text, its Stroke paints outlines.
#include "platform/CanvasTypes.h"

#include <QBrush>
#include <functional>
#include <memory>
#include <vector>

class TBitmap;

struct TGradientPoint {
    TAlphaColor Color = claBlack;
    float Offset = 0; // 0..1 along the gradient
    bool operator==(const TGradientPoint&) const = default;
};

class TGradient {
public:
    // Black to white, top to bottom.
    TGradient();
    void Assign(const TGradient& source);
    bool Equals(const TGradient& other) const;

    TGradientStyle Style = gsLinear;
    std::vector<TGradientPoint> Points;
    // Start and stop of a linear gradient, relative to the painted shape's bounds (0..1).
    TPointF StartPosition{0, 0};
    TPointF StopPosition{0, 1};

    // The Qt gradient over `bounds` (a radial one fills the ellipse inscribed in them).
    QBrush ToQBrush(const QRectF& bounds) const;
};

class TBrushBitmap {
public:
    TBrushBitmap();
    ~TBrushBitmap();
    void Assign(const TBrushBitmap& source);

    TBitmap& Bitmap() { return *FBitmap; }
    const TBitmap& Bitmap() const { return *FBitmap; }
    TWrapMode WrapMode = wmTile;

private:
    std::unique_ptr<TBitmap> FBitmap;
};

class TBrush {
public:
    TBrush(TBrushKind defaultKind, TAlphaColor defaultColor);
    TBrush(const TBrush& other);
    TBrush& operator=(const TBrush& other);
    virtual ~TBrush();

    // Copies kind, colour, gradient and bitmap (not the defaults or the change handler).
    void Assign(const TBrush& source);

    TBrushKind Kind() const { return FKind; }
    void SetKind(TBrushKind kind);
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor color);
    TGradient& Gradient() { return FGradient; }
    const TGradient& Gradient() const { return FGradient; }
    TBrushBitmap& Bitmap() { return FBitmap; }
    const TBrushBitmap& Bitmap() const { return FBitmap; }
    TBrushKind DefaultKind() const { return FDefaultKind; }
    TAlphaColor DefaultColor() const { return FDefaultColor; }

    // Whether painting with this brush can show anything.
    bool IsVisible() const;
    // The Qt brush for a shape with these bounds (a bitmap brush with wmTileStretch is
    // stretched over them; wmTileOriginal is painted by the canvas itself).
    QBrush ToQBrush(const QRectF& bounds) const;

    // Called after a change of kind or colour through the setters.
    std::function<void(TBrush&)> OnChanged;

private:
    void Changed();

    TBrushKind FDefaultKind;
    TAlphaColor FDefaultColor;
    TBrushKind FKind;
    TAlphaColor FColor;
    TGradient FGradient;
    TBrushBitmap FBitmap;
};
