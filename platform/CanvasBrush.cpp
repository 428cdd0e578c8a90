/*
 * Gradients, brush bitmaps and brushes that describe a canvas fill, each published with its
 * properties, copied through Assign and turned into a QBrush for a given bounds rectangle. A
 * TBrush owns one gradient and one brush bitmap for its whole life and chooses among them, a solid
 * colour or nothing by its kind. Setters and Assign copy into these owned objects rather than
 * replacing them. Changes of kind or colour through the setters, and every Assign, reach listeners
 * through OnChanged.
 */
#include "platform/CanvasBrush.h"

#include "platform/Bitmap.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>

// --- Gradient points ---

void TGradientPoint::DeclareClass(TDeclare& c) {
    c.Name("TGradientPoint");
    c.Property("Color", &TGradientPoint::Color, &TGradientPoint::SetColor).Type(AlphaColorTypeInfo());
    c.Property("Offset", &TGradientPoint::Offset, &TGradientPoint::SetOffset);
}

void TGradientPoint::Assign(TPersistent* source) {
    // Only another gradient point is copied field by field; any other source goes to the inherited
    // Assign.
    if (auto* point = ObjectAs<TGradientPoint>(source)) {
        FColor = point->FColor;
        FOffset = point->FOffset;
        return;
    }
    inherited::Assign(source);
}

// The collection creates its items as TGradientPoint and belongs to the gradient passed in, which
// may be null.
TGradientPoints::TGradientPoints(TGradient* owner) : TPublished(TGradientPoint::StaticClass(), owner) {}

void TGradientPoints::DeclareClass(TDeclare& c) {
    c.Name("TGradientPoints");
}

TGradientPoint* TGradientPoints::AddPoint(TAlphaColor color, float offset) {
    auto* point = Add<TGradientPoint>();
    point->SetColor(color);
    point->SetOffset(offset);
    return point;
}

// --- Gradient ---

TGradient::TGradient() : FPoints(Construct<TGradientPoints>(this)) {
    // A new gradient starts with two stops, black at 0 and white at 1, so with the default
    // positions it runs black to white from top to bottom.
    FPoints->AddPoint(claBlack, 0);
    FPoints->AddPoint(claWhite, 1);
}

TGradient::~TGradient() = default;

void TGradient::DeclareClass(TDeclare& c) {
    c.Name("TGradient");
    c.Property("Points", &TGradient::Points, &TGradient::SetPoints);
    // Only Points and Style are published; StartPosition and StopPosition are copied by Assign and
    // compared by Equals but not declared here.
    c.Property("Style", &TGradient::Style, &TGradient::SetStyle).Default(gsLinear);
}

void TGradient::Assign(TPersistent* source) {
    if (auto* gradient = ObjectAs<TGradient>(source)) {
        FStyle = gradient->FStyle;
        FPoints->Assign(gradient->FPoints.get());
        StartPosition = gradient->StartPosition;
        StopPosition = gradient->StopPosition;
        return;
    }
    inherited::Assign(source);
}

bool TGradient::Equals(const TGradient& other) const {
    // Gradients match only with the same style, positions and stops in the same order; the same
    // stops listed in another order count as different.
    if (FStyle != other.FStyle || StartPosition != other.StartPosition ||
        StopPosition != other.StopPosition || FPoints->Count() != other.FPoints->Count())
        return false;
    for (int i = 0; i < FPoints->Count(); ++i) {
        const TGradientPoint* a = FPoints->Points(i);
        const TGradientPoint* b = other.FPoints->Points(i);
        if (a->Color() != b->Color() || a->Offset() != b->Offset()) return false;
    }
    return true;
}

QBrush TGradient::ToQBrush(const QRectF& bounds) const {
    QGradientStops stops;
    for (int i = 0; i < FPoints->Count(); ++i) {
        const TGradientPoint* point = FPoints->Points(i);
        // Offsets outside 0..1 are clamped before reaching Qt, so an offset of 1.4 becomes 1.
        stops.append({std::clamp<qreal>(point->Offset(), 0, 1), QColor::fromRgba(point->Color())});
    }
    if (FStyle == gsRadial) {
        // Qt's radial gradient is circular; the ellipse comes from a scaling brush transform.
        QRadialGradient gradient(QPointF(0.5, 0.5), 0.5);
        gradient.setStops(stops);
        QBrush brush(gradient);
        // The unit-square gradient is scaled to the bounds, then moved to their corner: for bounds
        // at (10, 20) sized 100 by 50, the centre lands at (60, 45), with radii 50 across and 25
        // down.
        brush.setTransform(
            QTransform::fromTranslate(bounds.left(), bounds.top()).scale(bounds.width(), bounds.height()));
        return brush;
    }
    // Maps a position relative to the bounds into canvas coordinates; with those same bounds, the
    // default stop (0, 1) maps to (10, 70).
    const auto at = [&](TPointF relative) {
        return QPointF(bounds.left() + relative.X * bounds.width(),
                       bounds.top() + relative.Y * bounds.height());
    };
    QLinearGradient gradient(at(StartPosition), at(StopPosition));
    gradient.setStops(stops);
    return QBrush(gradient);
}

// --- Bitmap of a brush ---

TBrushBitmap::TBrushBitmap() : FBitmap(Construct<TBitmap>()) {}

TBrushBitmap::~TBrushBitmap() = default;

void TBrushBitmap::DeclareClass(TDeclare& c) {
    c.Name("TBrushBitmap");
    c.Property("Bitmap", &TBrushBitmap::Bitmap, &TBrushBitmap::SetBitmap);
    c.Property("WrapMode", &TBrushBitmap::WrapMode, &TBrushBitmap::SetWrapMode).Default(wmTile);
}

void TBrushBitmap::Assign(TPersistent* source) {
    if (auto* brushBitmap = ObjectAs<TBrushBitmap>(source)) {
        FBitmap->Assign(brushBitmap->FBitmap.get());
        FWrapMode = brushBitmap->FWrapMode;
        return;
    }
    inherited::Assign(source);
}

void TBrushBitmap::SetBitmap(TBitmap* bitmap) {
    FBitmap->Assign(bitmap);
}

// --- Brush ---

TBrush::TBrush(TBrushKind defaultKind, TAlphaColor defaultColor)
    : FDefaultKind(defaultKind), FDefaultColor(defaultColor), FKind(defaultKind), FColor(defaultColor),
      FGradient(Construct<TGradient>()), FBitmap(Construct<TBrushBitmap>()) {}

TBrush::~TBrush() = default;

void TBrush::DeclareClass(TDeclare& c) {
    c.Name("TBrush");
    c.Property("Color", &TBrush::Color, &TBrush::SetColor)
        .Type(AlphaColorTypeInfo())
        .Stored(&TBrush::IsColorStored);
    c.Property("Bitmap", &TBrush::Bitmap, &TBrush::SetBitmap);
    c.Property("Gradient", &TBrush::Gradient, &TBrush::SetGradient);
    c.Property("Kind", &TBrush::Kind, &TBrush::SetKind).Stored(&TBrush::IsKindStored);
}

void TBrush::Assign(TPersistent* source) {
    if (auto* brush = ObjectAs<TBrush>(source))
        Assign(*brush);
    else
        inherited::Assign(source);
}

void TBrush::Assign(const TBrush& source) {
    // Self-assignment returns before Changed, so it sends no notification.
    if (&source == this) return;
    FKind = source.FKind;
    FColor = source.FColor;
    // Gradients and pictures are copied only when they differ; pictures share pixels anyway.
    if (!FGradient->Equals(*source.FGradient)) FGradient->Assign(source.FGradient.get());
    FBitmap->Assign(source.FBitmap.get());
    // Changed fires once per Assign, even when every field already matched.
    Changed();
}

void TBrush::SetKind(TBrushKind kind) {
    // Setting the current kind sends no notification; SetColor does the same for the colour.
    if (kind == FKind) return;
    FKind = kind;
    Changed();
}

void TBrush::SetColor(TAlphaColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

bool TBrush::IsVisible() const {
    switch (FKind) {
    case bkSolid:
        // A solid brush with zero alpha paints nothing.
        return AlphaOf(FColor) != 0;
    case bkGradient:
        return FGradient->Points()->Count() > 0;
    case bkBitmap:
        return !FBitmap->Bitmap()->IsEmpty();
    case bkNone:
    case bkResource:
    case bkGrab:
        // None, resource and grab brushes are never visible here, and ToQBrush gives them
        // Qt::NoBrush.
        break;
    }
    return false;
}

QBrush TBrush::ToQBrush(const QRectF& bounds) const {
    switch (FKind) {
    case bkSolid:
        return QBrush(QColor::fromRgba(FColor));
    case bkGradient:
        return FGradient->ToQBrush(bounds);
    case bkBitmap: {
        const QImage& picture = FBitmap->Bitmap()->Image();
        QBrush brush(picture);
        // Tiles start at the bounds' top-left corner rather than at the canvas origin.
        QTransform transform = QTransform::fromTranslate(bounds.left(), bounds.top());
        // Stretching scales one copy of the image to the bounds, e.g. a 200 by 100 image over 100
        // by 50 bounds scales by 0.5 each way; a null image skips this, as its zero size would be
        // divided by.
        if (FBitmap->WrapMode() == wmTileStretch && !picture.isNull())
            transform.scale(bounds.width() / picture.width(), bounds.height() / picture.height());
        brush.setTransform(transform);
        return brush;
    }
    case bkNone:
    case bkResource:
    case bkGrab:
        break;
    }
    return QBrush(Qt::NoBrush);
}

void TBrush::Changed() {
    OnChanged(this);
}
