#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QPrinter>
#include <algorithm>

namespace {

// Stands for "everything" when a clip starts by excluding a rectangle.
constexpr qreal UnboundedExtent = 1e7;

QPainterPath RectPath(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

float ClampOpacity(float opacity) {
    return std::clamp(opacity, 0.0f, 1.0f);
}

Qt::PenStyle PenStyleOf(TStrokeDash dash) {
    switch (dash) {
    case sdDash:
        return Qt::DashLine;
    case sdDot:
        return Qt::DotLine;
    case sdDashDot:
        return Qt::DashDotLine;
    case sdDashDotDot:
        return Qt::DashDotDotLine;
    case sdCustom:
        return Qt::CustomDashLine;
    case sdSolid:
        break;
    }
    return Qt::SolidLine;
}

} // namespace

QPainterPath TCanvasClip::ToPath() const {
    return IsRect ? RectPath(Rect) : Area;
}

// --- Saved state ---

void TCanvasSaveState::Assign(const TCanvas& canvas) {
    FFill.Assign(canvas.FFill);
    FStroke.Assign(canvas.FStroke);
    FThickness = canvas.FThickness;
    FCap = canvas.FCap;
    FJoin = canvas.FJoin;
    FDash = canvas.FDash;
    FCustomDash = canvas.FCustomDash;
    FDashOffset = canvas.FDashOffset;
    FFont.Assign(canvas.FFont);
    FMatrix = canvas.FMatrix;
    FClip = canvas.FClip;
}

void TCanvasSaveState::AssignTo(TCanvas& canvas) const {
    canvas.FFill.Assign(FFill);
    canvas.FStroke.Assign(FStroke);
    canvas.FThickness = FThickness;
    canvas.FCap = FCap;
    canvas.FJoin = FJoin;
    canvas.FDash = FDash;
    canvas.FCustomDash = FCustomDash;
    canvas.FDashOffset = FDashOffset;
    canvas.FFont.Assign(FFont);
    canvas.FMatrix = FMatrix;
    canvas.FClip = FClip;
}

// --- Construction and device ---

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QImage* image) : FKind(TCanvasKind::Image), FImage(image) {}

TCanvas::TCanvas(QPrinter* printer) : FKind(TCanvasKind::Printer), FPrinter(printer) {}

TCanvas::TCanvas(QPainter* painter, TCanvasKind kind) : FKind(kind), FExternalPainter(painter) {}

TCanvas::~TCanvas() {
    EndScene();
}

QPrinter* TCanvas::Printer() const {
    return FPrinter;
}

const QPaintDevice* TCanvas::Device() const {
    if (FImage) return FImage;
    if (FPrinter) return FPrinter;
    if (FExternalPainter) return FExternalPainter->device();
    return nullptr;
}

int TCanvas::Width() const {
    const QPaintDevice* device = Device();
    return device ? device->width() : 0;
}

int TCanvas::Height() const {
    const QPaintDevice* device = Device();
    return device ? device->height() : 0;
}

double TCanvas::Dpi() const {
    const QPaintDevice* device = Device();
    return device && device->logicalDpiY() > 0 ? device->logicalDpiY() : ScreenPixelsPerInch;
}

bool TCanvas::BeginScene() {
    return Painter() != nullptr;
}

void TCanvas::EndScene() {
    if (FOwnPainter) {
        FOwnPainter->end();
        FOwnPainter.reset();
    }
}

void TCanvas::NewPage() {
    if (FPrinter && FOwnPainter) FPrinter->newPage();
}

QPainter* TCanvas::Painter() {
    if (FExternalPainter) return FExternalPainter->isActive() ? FExternalPainter : nullptr;
    if (FOwnPainter) return FOwnPainter.get();
    QPaintDevice* device = FImage && !FImage->isNull() ? static_cast<QPaintDevice*>(FImage) : FPrinter;
    if (!device) return nullptr;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device)) return nullptr;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    FOwnPainter = std::move(painter);
    return FOwnPainter.get();
}

QPainter* TCanvas::Prepare(float opacity) {
    QPainter* painter = Painter();
    if (!painter) return nullptr;
    painter->setOpacity(ClampOpacity(opacity));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setTransform(QTransform());
    ApplyClip(*painter);
    painter->setTransform(FMatrix.ToQt());
    return painter;
}

void TCanvas::ApplyClip(QPainter& painter) const {
    if (!FClip)
        painter.setClipping(false);
    else if (FClip->IsRect)
        painter.setClipRect(FClip->Rect);
    else
        painter.setClipPath(FClip->Area);
}

// --- Stroke settings ---

void TCanvas::SetStrokeDash(TStrokeDash dash) {
    FDash = dash;
    if (dash != sdCustom) {
        FCustomDash.clear();
        FDashOffset = 0;
    }
}

void TCanvas::SetCustomDash(const std::vector<float>& dash, float offset) {
    FCustomDash = dash;
    FDashOffset = offset;
    FDash = sdCustom;
}

QPen TCanvas::StrokePen(const QRectF& bounds) const {
    QPen pen(FStroke.ToQBrush(bounds), FThickness, PenStyleOf(FDash),
             FCap == scRound ? Qt::RoundCap : Qt::FlatCap,
             FJoin == sjRound   ? Qt::RoundJoin
             : FJoin == sjBevel ? Qt::BevelJoin
                                : Qt::MiterJoin);
    if (FDash == sdCustom) {
        // Qt wants dash and gap pairs of positive lengths; an odd list repeats once more.
        QList<qreal> pattern;
        for (float length : FCustomDash)
            pattern.append(std::max<qreal>(length, 0.001));
        if (pattern.size() % 2 == 1) pattern += pattern;
        if (pattern.isEmpty())
            pen.setStyle(Qt::SolidLine);
        else
            pen.setDashPattern(pattern);
        pen.setDashOffset(FDashOffset);
    }
    return pen;
}

// --- State and clip ---

TCanvasSaveState* TCanvas::SaveState() {
    if (FSaveDepth == FSaveStates.size()) FSaveStates.push_back(std::make_unique<TCanvasSaveState>());
    TCanvasSaveState* state = FSaveStates[FSaveDepth++].get();
    state->Assign(*this);
    return state;
}

void TCanvas::RestoreState(TCanvasSaveState* state) {
    for (size_t i = 0; i < FSaveDepth; ++i) {
        if (FSaveStates[i].get() == state) {
            state->AssignTo(*this);
            FSaveDepth = i;
            return;
        }
    }
}

void TCanvas::IntersectClipRect(const TRectF& rect) {
    const QTransform transform = FMatrix.ToQt();
    const QRectF local = rect.ToQt().normalized();
    if (transform.type() <= QTransform::TxScale && (!FClip || FClip->IsRect)) {
        const QRectF device = transform.mapRect(local);
        FClip = TCanvasClip{true, FClip ? FClip->Rect.intersected(device) : device, {}};
        return;
    }
    const QPainterPath area = transform.map(RectPath(local));
    FClip = TCanvasClip{false, {}, FClip ? FClip->ToPath().intersected(area) : area};
}

void TCanvas::ExcludeClipRect(const TRectF& rect) {
    const QPainterPath excluded = FMatrix.ToQt().map(RectPath(rect.ToQt().normalized()));
    const QPainterPath current =
        FClip
            ? FClip->ToPath()
            : RectPath(QRectF(-UnboundedExtent, -UnboundedExtent, 2 * UnboundedExtent, 2 * UnboundedExtent));
    FClip = TCanvasClip{false, {}, current.subtracted(excluded)};
}

void TCanvas::SetClipRects(const std::vector<TRectF>& rects) {
    const QTransform transform = FMatrix.ToQt();
    if (rects.size() == 1 && transform.type() <= QTransform::TxScale) {
        FClip = TCanvasClip{true, transform.mapRect(rects.front().ToQt().normalized()), {}};
        return;
    }
    QPainterPath area;
    for (const TRectF& rect : rects)
        area = area.united(transform.map(RectPath(rect.ToQt().normalized())));
    FClip = TCanvasClip{false, {}, area};
}

void TCanvas::ResetClipRect() {
    FClip.reset();
}

// --- Drawing ---

void TCanvas::FillShape(const QPainterPath& path, float opacity) {
    if (!FFill.IsVisible()) return;
    QPainter* painter = Prepare(opacity);
    if (!painter) return;
    const QRectF bounds = path.boundingRect();
    if (FFill.Kind() == bkBitmap && FFill.Bitmap().WrapMode == wmTileOriginal) {
        // The picture once at its own size in the shape's corner; the shape clips it.
        painter->setClipPath(path, Qt::IntersectClip);
        painter->drawImage(bounds.topLeft(), FFill.Bitmap().Bitmap().Image());
        return;
    }
    painter->fillPath(path, FFill.ToQBrush(bounds));
}

void TCanvas::StrokeShape(const QPainterPath& path, float opacity) {
    if (!FStroke.IsVisible() || FThickness <= 0) return;
    QPainter* painter = Prepare(opacity);
    if (!painter) return;
    const QPen pen = StrokePen(path.boundingRect());
    if (path.elementCount() <= 2) {
        painter->strokePath(path, pen);
        return;
    }
    // Qt draws thin pens with a quick stroker that leaves joins out; outlining the stroke
    // first gives every corner its join.
    painter->fillPath(QPainterPathStroker(pen).createStroke(path), pen.brush());
}

void TCanvas::Clear(TAlphaColor color) {
    QPainter* painter = Painter();
    if (!painter) return;
    painter->setTransform(QTransform());
    painter->setClipping(false);
    painter->setOpacity(1);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(QRectF(0, 0, Width(), Height()), QColor::fromRgba(color));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::ClearRect(const TRectF& rect, TAlphaColor color) {
    QPainter* painter = Prepare(1);
    if (!painter) return;
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(rect.ToQt(), QColor::fromRgba(color));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::DrawLine(TPointF p1, TPointF p2, float opacity) {
    QPainterPath path(p1.ToQt());
    path.lineTo(p2.ToQt());
    StrokeShape(path, opacity);
}

void TCanvas::FillRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
                       TCornerType cornerType) {
    FillShape(RoundRectPath(rect, xRadius, yRadius, corners, cornerType), opacity);
}

void TCanvas::DrawRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
                       TCornerType cornerType) {
    StrokeShape(RoundRectPath(rect, xRadius, yRadius, corners, cornerType), opacity);
}

void TCanvas::DrawRectSides(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
                            TSides sides, TCornerType cornerType) {
    StrokeShape(RectSidesPath(rect, xRadius, yRadius, corners, sides, cornerType), opacity);
}

void TCanvas::FillEllipse(const TRectF& rect, float opacity) {
    QPainterPath path;
    path.addEllipse(rect.ToQt());
    FillShape(path, opacity);
}

void TCanvas::DrawEllipse(const TRectF& rect, float opacity) {
    QPainterPath path;
    path.addEllipse(rect.ToQt());
    StrokeShape(path, opacity);
}

void TCanvas::FillArc(TPointF center, TPointF radius, float startAngle, float sweepAngle, float opacity) {
    FillShape(ArcPath(center, radius, startAngle, sweepAngle, true), opacity);
}

void TCanvas::DrawArc(TPointF center, TPointF radius, float startAngle, float sweepAngle, float opacity) {
    StrokeShape(ArcPath(center, radius, startAngle, sweepAngle, false), opacity);
}

void TCanvas::FillPath(const TPathData& path, float opacity) {
    FillShape(path.ToQt(), opacity);
}

void TCanvas::DrawPath(const TPathData& path, float opacity) {
    StrokeShape(path.ToQt(), opacity);
}

bool TCanvas::PtInPath(TPointF point, const TPathData& path) const {
    return path.ToQt().contains(point.ToQt());
}

void TCanvas::FillPolygon(const TPolygon& points, float opacity) {
    if (points.empty()) return;
    QPainterPath path(points.front().ToQt());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].ToQt());
    path.closeSubpath();
    FillShape(path, opacity);
}

void TCanvas::DrawPolygon(const TPolygon& points, float opacity) {
    if (points.empty()) return;
    QPainterPath path(points.front().ToQt());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].ToQt());
    StrokeShape(path, opacity);
}

void TCanvas::DrawBitmap(const TBitmap& bitmap, const TRectF& source, const TRectF& destination,
                         float opacity, bool highSpeed) {
    if (bitmap.IsEmpty()) return;
    // Reading the picture ends a drawing on it, so take it before this canvas starts.
    QImage picture = bitmap.Image();
    if (FImage && picture.constBits() == FImage->constBits()) picture = picture.copy();
    QPainter* painter = Prepare(opacity);
    if (!painter) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, !highSpeed);
    painter->drawImage(destination.ToQt(), picture, source.ToQt());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void TCanvas::DrawThumbnail(const TBitmap& bitmap, float width, float height) {
    if (bitmap.IsEmpty()) return;
    const float scale = std::min(width / float(bitmap.Width()), height / float(bitmap.Height()));
    DrawBitmap(bitmap, TRectF(0, 0, float(bitmap.Width()), float(bitmap.Height())),
               TRectF(0, 0, bitmap.Width() * scale, bitmap.Height() * scale), 1);
}

bool TCanvas::LoadFontFromStream(const QByteArray& data) {
    return QFontDatabase::addApplicationFontFromData(data) != -1;
}
