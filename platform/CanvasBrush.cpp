#include "platform/CanvasBrush.h"

#include "platform/Bitmap.h"

#include <QLinearGradient>
#include <QRadialGradient>

TGradient::TGradient() : Points{{claBlack, 0}, {claWhite, 1}} {}

void TGradient::Assign(const TGradient& source) {
    Style = source.Style;
    Points = source.Points;
    StartPosition = source.StartPosition;
    StopPosition = source.StopPosition;
}

bool TGradient::Equals(const TGradient& other) const {
    return Style == other.Style && Points == other.Points && StartPosition == other.StartPosition &&
           StopPosition == other.StopPosition;
}

QBrush TGradient::ToQBrush(const QRectF& bounds) const {
    QGradientStops stops;
    for (const TGradientPoint& point : Points)
        stops.append({std::clamp<qreal>(point.Offset, 0, 1), QColor::fromRgba(point.Color)});
    const auto at = [&](TPointF relative) {
        return QPointF(bounds.left() + relative.X * bounds.width(),
                       bounds.top() + relative.Y * bounds.height());
    };
    if (Style == gsRadial) {
        // Qt's radial gradient is circular; the ellipse comes from a scaling brush transform.
        QRadialGradient gradient(QPointF(0.5, 0.5), 0.5);
        gradient.setStops(stops);
        QBrush brush(gradient);
        brush.setTransform(
            QTransform::fromTranslate(bounds.left(), bounds.top()).scale(bounds.width(), bounds.height()));
        return brush;
    }
    QLinearGradient gradient(at(StartPosition), at(StopPosition));
    gradient.setStops(stops);
    return QBrush(gradient);
}

TBrushBitmap::TBrushBitmap() : FBitmap(std::make_unique<TBitmap>()) {}

TBrushBitmap::~TBrushBitmap() = default;

void TBrushBitmap::Assign(const TBrushBitmap& source) {
    FBitmap->Assign(*source.FBitmap);
    WrapMode = source.WrapMode;
}

TBrush::TBrush(TBrushKind defaultKind, TAlphaColor defaultColor)
    : FDefaultKind(defaultKind), FDefaultColor(defaultColor), FKind(defaultKind), FColor(defaultColor) {}

TBrush::TBrush(const TBrush& other) : TBrush(other.FDefaultKind, other.FDefaultColor) {
    Assign(other);
}

TBrush& TBrush::operator=(const TBrush& other) {
    Assign(other);
    return *this;
}

TBrush::~TBrush() = default;

void TBrush::Assign(const TBrush& source) {
    if (&source == this) return;
    FKind = source.FKind;
    FColor = source.FColor;
    FGradient.Assign(source.FGradient);
    FBitmap.Assign(source.FBitmap); // pictures share their pixels until written
    Changed();
}

void TBrush::SetKind(TBrushKind kind) {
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
        return AlphaOf(FColor) != 0;
    case bkGradient:
        return !FGradient.Points.empty();
    case bkBitmap:
        return !FBitmap.Bitmap().IsEmpty();
    case bkNone:
    case bkResource:
    case bkGrab:
        break;
    }
    return false;
}

QBrush TBrush::ToQBrush(const QRectF& bounds) const {
    switch (FKind) {
    case bkSolid:
        return QBrush(QColor::fromRgba(FColor));
    case bkGradient:
        return FGradient.ToQBrush(bounds);
    case bkBitmap: {
        const QImage& picture = FBitmap.Bitmap().Image();
        QBrush brush(picture);
        QTransform transform = QTransform::fromTranslate(bounds.left(), bounds.top());
        if (FBitmap.WrapMode == wmTileStretch && !picture.isNull())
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
    if (OnChanged) OnChanged(*this);
}
