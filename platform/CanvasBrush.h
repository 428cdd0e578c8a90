#pragma once
// Brushes of the canvas: none, a solid colour, a linear or radial gradient, or a bitmap.
// The canvas's Fill paints areas and text, its Stroke paints outlines.
#include "platform/CanvasTypes.h"
#include "platform/Collection.h"

#include <QBrush>
#include <memory>

class TBitmap;
class TGradient;

class TGradientPoint : public TPublished<TGradientPoint, TCollectionItem> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;

    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor color) { FColor = color; }
    // 0..1 along the gradient.
    float Offset() const { return FOffset; }
    void SetOffset(float offset) { FOffset = offset; }

private:
    TAlphaColor FColor = claBlack;
    float FOffset = 0;
};

class TGradientPoints : public TPublished<TGradientPoints, TCollection> {
public:
    explicit TGradientPoints(TGradient* owner = nullptr);
    static void DeclareClass(TDeclare& c);
    TGradientPoint* Points(int index) const { return static_cast<TGradientPoint*>(Items(index)); }
    TGradientPoint* AddPoint(TAlphaColor color, float offset);
};

class TGradient : public TPublished<TGradient, TPersistent> {
public:
    // Black to white, top to bottom.
    TGradient();
    ~TGradient() override;
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;
    bool Equals(const TGradient& other) const;

    TGradientStyle Style() const { return FStyle; }
    void SetStyle(TGradientStyle style) { FStyle = style; }
    TGradientPoints* Points() const { return FPoints.get(); }
    void SetPoints(TGradientPoints* points) { FPoints->Assign(points); }
    // Start and stop of a linear gradient, relative to the painted shape's bounds (0..1).
    TPointF StartPosition{0, 0};
    TPointF StopPosition{0, 1};

    // The Qt gradient over `bounds` (a radial one fills the ellipse inscribed in them).
    QBrush ToQBrush(const QRectF& bounds) const;

private:
    TGradientStyle FStyle = gsLinear;
    TObjectPtr<TGradientPoints> FPoints;
};

class TBrushBitmap : public TPublished<TBrushBitmap, TPersistent> {
public:
    TBrushBitmap();
    ~TBrushBitmap() override;
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;

    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBitmap* bitmap);
    TWrapMode WrapMode() const { return FWrapMode; }
    void SetWrapMode(TWrapMode mode) { FWrapMode = mode; }

private:
    TObjectPtr<TBitmap> FBitmap;
    TWrapMode FWrapMode = wmTile;
};

class TBrush : public TPublished<TBrush, TPersistent> {
public:
    TBrush(TBrushKind defaultKind, TAlphaColor defaultColor);
    ~TBrush() override;
    static void DeclareClass(TDeclare& c);

    // Copies kind, colour, gradient and bitmap (not the defaults or the change handler).
    void Assign(TPersistent* source) override;
    void Assign(const TBrush& source);

    TBrushKind Kind() const { return FKind; }
    void SetKind(TBrushKind kind);
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor color);
    TGradient* Gradient() const { return FGradient.get(); }
    void SetGradient(TGradient* gradient) { FGradient->Assign(gradient); }
    TBrushBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBrushBitmap* bitmap) { FBitmap->Assign(bitmap); }
    TBrushKind DefaultKind() const { return FDefaultKind; }
    TAlphaColor DefaultColor() const { return FDefaultColor; }
    bool IsColorStored() const { return FColor != FDefaultColor; }
    bool IsKindStored() const { return FKind != FDefaultKind; }

    // Whether painting with this brush can show anything.
    bool IsVisible() const;
    // The Qt brush for a shape with these bounds (a bitmap brush with wmTileStretch is
    // stretched over them; wmTileOriginal is painted by the canvas itself).
    QBrush ToQBrush(const QRectF& bounds) const;

    // Called after a change of kind or colour through the setters, and after Assign.
    TNotifyEvent OnChanged;

private:
    void Changed();

    TBrushKind FDefaultKind;
    TAlphaColor FDefaultColor;
    TBrushKind FKind;
    TAlphaColor FColor;
    TObjectPtr<TGradient> FGradient;
    TObjectPtr<TBrushBitmap> FBitmap;
};
