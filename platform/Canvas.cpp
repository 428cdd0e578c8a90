/*
 * Implements TCanvas by turning each drawing call into QPainter calls. A canvas either draws
 * through a caller's painter or begins its own on the image or printer at the first drawing and
 * keeps it until EndScene; ActivePainter makes that choice. Every drawing goes through Prepare,
 * which puts opacity, composition, the clip held in FState in device coordinates, and the canvas
 * matrix on the painter. For its own painter the canvas remembers the clip it last set
 * (FPainterClip) and skips setting it again; anything that hands the painter out or clips it
 * behind the canvas forgets that record.
 */
#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/Fonts.h"
#include "platform/Streams.h"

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

// The points joined by lines; `closed` joins the last to the first. At least one point.
QPainterPath PolygonPath(const TPolygon& points, bool closed) {
    // Needs a first point: FillPolygon and DrawPolygon return before calling this with an empty
    // list.
    QPainterPath path(points.front().ToQt());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].ToQt());
    // DrawPolygon passes false, so its outline leaves the edge from the last point back to the
    // first undrawn.
    if (closed) path.closeSubpath();
    return path;
}

float ClampOpacity(float opacity) {
    return std::clamp(opacity, 0.0f, 1.0f);
}

// sdSolid falls through to the solid line below, as does any value no case names.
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

// A rectangle clip is turned into a path so it can be intersected with or subtracted from an area.
QPainterPath TCanvasClip::ToPath() const {
    return IsRect ? RectPath(Rect) : Area;
}

// --- Saved state ---

void TCanvasSettings::Assign(const TCanvasSettings& source) {
    // Brushes and font are copied through their own Assign; the other settings, the clip included,
    // by value.
    Fill.Assign(source.Fill);
    Stroke.Assign(source.Stroke);
    Thickness = source.Thickness;
    Cap = source.Cap;
    Join = source.Join;
    Dash = source.Dash;
    CustomDash = source.CustomDash;
    DashOffset = source.DashOffset;
    Font.Assign(source.Font);
    Matrix = source.Matrix;
    Clip = source.Clip;
}

void TCanvasSaveState::DeclareClass(TDeclare& c) {
    c.Name("TCanvasSaveState");
}

void TLineMetricInfo::DeclareClass(TDeclare& c) {
    c.Name("TLineMetricInfo");
}

void TCanvas::DeclareClass(TDeclare& c) {
    c.Name("TCanvas");
}

// --- Construction and device ---

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QImage* image) : FKind(TCanvasKind::Image), FImage(image) {}

TCanvas::TCanvas(QPrinter* printer) : FKind(TCanvasKind::Printer), FPrinter(printer) {}

TCanvas::TCanvas(QPainter* painter, TCanvasKind kind) : FKind(kind), FExternalPainter(painter) {}

// Ends the canvas's own painter, which on a printer also ends the document.
TCanvas::~TCanvas() {
    EndScene();
}

QPrinter* TCanvas::Printer() const {
    return FPrinter;
}

// The image wins over the printer, and either over an attached painter's device.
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
    // Falls back to ScreenPixelsPerInch both without a device and when the device reports no
    // vertical resolution.
    return device && device->logicalDpiY() > 0 ? device->logicalDpiY() : ScreenPixelsPerInch;
}

// With an attached painter this only reports whether that painter is active; it never begins one.
bool TCanvas::BeginScene() {
    return ActivePainter() != nullptr;
}

void TCanvas::EndScene() {
    // A painter begun later starts with no clip, so the record of the old one's clip must not
    // survive.
    ForgetPainterClip();
    if (FOwnPainter) {
        FOwnPainter->end();
        FOwnPainter.reset();
    }
}

void TCanvas::NewPage() {
    // Before the first drawing no painter has begun the printer, so there is no sheet to finish.
    if (FPrinter && FOwnPainter) FPrinter->newPage();
    ForgetPainterClip();
}

void TCanvas::AttachPainter(QPainter* painter, TCanvasKind kind) {
    // Ends the canvas's own painter first, since Qt lets only one painter work on a device at a
    // time.
    EndScene();
    FExternalPainter = painter;
    FKind = kind;
}

void TCanvas::DetachPainter() {
    FExternalPainter = nullptr;
    ForgetPainterClip();
    // The kind falls back to the device the canvas was built on, or None without one.
    FKind = FImage ? TCanvasKind::Image : FPrinter ? TCanvasKind::Printer : TCanvasKind::None;
}

QPainter* TCanvas::Painter() {
    // Whoever draws directly may change the clip.
    ForgetPainterClip();
    return ActivePainter();
}

QPainter* TCanvas::ActivePainter() {
    // An inactive attached painter gives nullptr rather than a new painter on its device.
    if (FExternalPainter) return FExternalPainter->isActive() ? FExternalPainter : nullptr;
    if (FOwnPainter) return FOwnPainter.get();
    ForgetPainterClip();
    // A null image is skipped in favour of the printer; with neither, nothing is begun.
    QPaintDevice* device = FImage && !FImage->isNull() ? static_cast<QPaintDevice*>(FImage) : FPrinter;
    if (!device) return nullptr;
    auto painter = std::make_unique<QPainter>();
    // A failed begin leaves FOwnPainter empty, so the next drawing tries again.
    if (!painter->begin(device)) return nullptr;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    FOwnPainter = std::move(painter);
    return FOwnPainter.get();
}

QPainter* TCanvas::Prepare(float opacity) {
    return Prepare(opacity, QRectF());
}

QPainter* TCanvas::Prepare(float opacity, const QRectF& inked) {
    return Prepare(opacity, inked, FState.Matrix.ToQt());
}

QPainter* TCanvas::Prepare(float opacity, const QRectF& inked, const QTransform& transform) {
    QPainter* painter = ActivePainter();
    if (!painter) return nullptr;
    painter->setOpacity(ClampOpacity(opacity));
    // Resets a composition mode that code drawing through Painter() may have left behind.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // On a printer the ink only has to lie inside (a pixel the clip's edge cuts is shaded
    // for what lies inside it either way); on a bitmap glyphs may shade one pixel beyond their
    // outlines, and clips end at whole pixels.
    const qreal room = FKind == TCanvasKind::Printer ? 0.01 : 1;
    // Example on a bitmap: clip (0, 0, 100, 100) shrinks by room 1 to (1, 1, 99, 99); ink at (10,
    // 10, 50, 50) fits, so the painter draws unclipped. An empty `inked`, as the one-argument
    // Prepare passes, never qualifies.
    const bool unclipped =
        !FState.Clip || (FState.Clip->IsRect && !inked.isEmpty() &&
                         FState.Clip->Rect.adjusted(room, room, -room, -room).contains(inked));
    // The painter keeps the clip in device coordinates; only the canvas's own painter is known
    // to keep it between operations.
    const bool own = !FExternalPainter && FPainterClip.Known;
    if (unclipped) {
        // Only a known, already disabled clip on the canvas's own painter is left untouched.
        if (!own || FPainterClip.Enabled) painter->setClipping(false);
    } else if (FState.Clip->IsRect) {
        if (!own || !FPainterClip.Enabled || FPainterClip.Rect != FState.Clip->Rect) {
            // The transform is cleared because Qt maps a clip rectangle through the current world
            // transform, and this clip is already in device coordinates.
            painter->setTransform(QTransform());
            painter->setClipRect(FState.Clip->Rect);
        }
    } else {
        // Path clips are not remembered, so one is set again on every operation.
        painter->setTransform(QTransform());
        painter->setClipPath(FState.Clip->Area);
    }
    // The record is kept only for the own painter and for rectangle or no clip; after a path clip
    // the next call sets the clip again.
    FPainterClip.Known = !FExternalPainter && (unclipped || FState.Clip->IsRect);
    FPainterClip.Enabled = !unclipped;
    FPainterClip.Rect = unclipped ? QRectF() : FState.Clip->Rect;
    // Setting a transform, even the same one, makes printers and PDF files restore and set up
    // their graphics state again before the next drawing.
    if (painter->worldTransform() != transform) painter->setTransform(transform);
    return painter;
}

// --- Stroke settings ---

void TCanvas::SetStrokeDash(TStrokeDash dash) {
    FState.Dash = dash;
    // Leaving sdCustom drops the pattern and offset, so returning to it later needs SetCustomDash.
    if (dash != sdCustom) {
        FState.CustomDash.clear();
        FState.DashOffset = 0;
    }
}

void TCanvas::SetCustomDash(const std::vector<float>& dash, float offset) {
    FState.CustomDash = dash;
    FState.DashOffset = offset;
    FState.Dash = sdCustom;
}

// The brush is built for `bounds`, so a gradient or bitmap stroke spans the shape being drawn.
// Only scRound gives round caps; any other cap is flat, and any join but round or bevel is a
// miter.
QPen TCanvas::StrokePen(const QRectF& bounds) const {
    QPen pen(FState.Stroke.ToQBrush(bounds), FState.Thickness, PenStyleOf(FState.Dash),
             FState.Cap == scRound ? Qt::RoundCap : Qt::FlatCap,
             FState.Join == sjRound   ? Qt::RoundJoin
             : FState.Join == sjBevel ? Qt::BevelJoin
                                      : Qt::MiterJoin);
    if (FState.Dash == sdCustom) {
        // Qt wants dash and gap pairs of positive lengths; an odd list repeats once more.
        QList<qreal> pattern;
        for (float length : FState.CustomDash)
            pattern.append(std::max<qreal>(length, 0.001));
        if (pattern.size() % 2 == 1) pattern += pattern;
        // An empty custom list draws a solid line.
        if (pattern.isEmpty())
            pen.setStyle(Qt::SolidLine);
        else
            pen.setDashPattern(pattern);
        pen.setDashOffset(FState.DashOffset);
    }
    return pen;
}

// --- State and clip ---

TCanvasSaveState* TCanvas::SaveState() {
    // State objects are reused: a new one is made only when the depth reaches the vector's size.
    // Example: save, save, restore the first; the depth is 0 and the next save reuses the first
    // object.
    if (FSaveDepth == FSaveStates.size()) FSaveStates.emplace_back(Construct<TCanvasSaveState>());
    TCanvasSaveState* state = FSaveStates[FSaveDepth++].get();
    state->Settings.Assign(FState);
    return state;
}

void TCanvas::RestoreState(TCanvasSaveState* state) {
    // Only states below the depth are searched, so a released or foreign state changes nothing.
    for (size_t i = 0; i < FSaveDepth; ++i) {
        if (FSaveStates[i].get() == state) {
            FState.Assign(state->Settings);
            FSaveDepth = i;
            return;
        }
    }
}

void TCanvas::IntersectClipRect(const TRectF& rect) {
    const QTransform transform = FState.Matrix.ToQt();
    const QRectF local = rect.ToQt().normalized();
    // Translation and scaling keep a rectangle a rectangle, so the clip can stay in the quick
    // form; rotation, shear or an earlier area clip go through paths.
    if (transform.type() <= QTransform::TxScale && (!FState.Clip || FState.Clip->IsRect)) {
        const QRectF device = transform.mapRect(local);
        // Disjoint rectangles intersect to an empty rectangle, which leaves nothing drawable.
        FState.Clip = TCanvasClip{true, FState.Clip ? FState.Clip->Rect.intersected(device) : device, {}};
        return;
    }
    const QPainterPath area = transform.map(RectPath(local));
    FState.Clip = TCanvasClip{false, {}, FState.Clip ? FState.Clip->ToPath().intersected(area) : area};
}

void TCanvas::ExcludeClipRect(const TRectF& rect) {
    // Without a clip, the excluded rectangle is cut from a square 2e7 wide centred on the origin.
    const QPainterPath excluded = FState.Matrix.ToQt().map(RectPath(rect.ToQt().normalized()));
    const QPainterPath current =
        FState.Clip
            ? FState.Clip->ToPath()
            : RectPath(QRectF(-UnboundedExtent, -UnboundedExtent, 2 * UnboundedExtent, 2 * UnboundedExtent));
    FState.Clip = TCanvasClip{false, {}, current.subtracted(excluded)};
}

void TCanvas::SetClipRects(const std::vector<TRectF>& rects) {
    const QTransform transform = FState.Matrix.ToQt();
    // A single rectangle under translation or scaling replaces the clip with the quick rectangle
    // form; the current clip is not intersected in either branch.
    if (rects.size() == 1 && transform.type() <= QTransform::TxScale) {
        FState.Clip = TCanvasClip{true, transform.mapRect(rects.front().ToQt().normalized()), {}};
        return;
    }
    QPainterPath area;
    for (const TRectF& rect : rects)
        area = area.united(transform.map(RectPath(rect.ToQt().normalized())));
    FState.Clip = TCanvasClip{false, {}, area};
}

void TCanvas::ResetClipRect() {
    FState.Clip.reset();
}

// --- Drawing ---

void TCanvas::FillShape(const QPainterPath& path, float opacity) {
    // An invisible fill returns before the painter is begun or touched.
    if (!FState.Fill.IsVisible()) return;
    QPainter* painter = Prepare(opacity);
    if (!painter) return;
    const QRectF bounds = path.boundingRect();
    if (FState.Fill.Kind() == bkBitmap && FState.Fill.Bitmap()->WrapMode() == wmTileOriginal) {
        // The picture once at its own size in the shape's corner; the shape clips it.
        painter->setClipPath(path, Qt::IntersectClip);
        ForgetPainterClip();
        painter->drawImage(bounds.topLeft(), FState.Fill.Bitmap()->Bitmap()->Image());
        return;
    }
    painter->fillPath(path, FState.Fill.ToQBrush(bounds));
}

void TCanvas::StrokeShape(const QPainterPath& path, float opacity) {
    // Zero or negative thickness draws nothing.
    if (!FState.Stroke.IsVisible() || FState.Thickness <= 0) return;
    QPainter* painter = Prepare(opacity);
    if (!painter) return;
    const QPen pen = StrokePen(path.boundingRect());
    // Two elements, like the move and line DrawLine builds, make one segment without joins, so the
    // quick stroker is enough.
    if (path.elementCount() <= 2) {
        painter->strokePath(path, pen);
        return;
    }
    // Qt draws thin pens with a quick stroker that leaves joins out; outlining the stroke
    // first gives every corner its join.
    painter->fillPath(QPainterPathStroker(pen).createStroke(path), pen.brush());
}

void TCanvas::Clear(TAlphaColor color) {
    // Painter() drops the clip record, since clipping is switched off directly below.
    QPainter* painter = Painter();
    if (!painter) return;
    painter->setTransform(QTransform());
    painter->setClipping(false);
    painter->setOpacity(1);
    // Source mode writes the colour with its alpha instead of blending; on an ARGB image colour 0
    // makes every pixel transparent.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(QRectF(0, 0, Width(), Height()), QColor::fromRgba(color));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::ClearRect(const TRectF& rect, TAlphaColor color) {
    // Unlike Clear, this goes through Prepare, so the canvas's clip and matrix apply to the
    // rectangle.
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
    if (!points.empty()) FillShape(PolygonPath(points, true), opacity);
}

void TCanvas::DrawPolygon(const TPolygon& points, float opacity) {
    if (!points.empty()) StrokeShape(PolygonPath(points, false), opacity);
}

void TCanvas::DrawBitmap(const TBitmap& bitmap, const TRectF& source, const TRectF& destination,
                         float opacity, bool highSpeed) {
    if (bitmap.IsEmpty()) return;
    // Reading the picture ends a drawing on it, so take it before this canvas starts.
    QImage picture = bitmap.Image();
    // When the bitmap shares its pixels with the canvas's image, the copy gives the painter a
    // separate source to read while it writes.
    if (FImage && picture.constBits() == FImage->constBits()) picture = picture.copy();
    QPainter* painter = Prepare(opacity);
    if (!painter) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, !highSpeed);
    painter->drawImage(destination.ToQt(), picture, source.ToQt());
    // Puts back the smooth scaling hint ActivePainter sets on every painter it begins.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void TCanvas::DrawThumbnail(const TBitmap& bitmap, float width, float height) {
    if (bitmap.IsEmpty()) return;
    // The smaller ratio keeps the proportions: a 200 x 100 bitmap in a 50 x 50 box gets scale 0.25
    // and is drawn 50 x 25 at the origin.
    const float scale = std::min(width / float(bitmap.Width()), height / float(bitmap.Height()));
    DrawBitmap(bitmap, TRectF(0, 0, float(bitmap.Width()), float(bitmap.Height())),
               TRectF(0, 0, bitmap.Width() * scale, bitmap.Height() * scale), 1);
}

bool TCanvas::LoadFontFromStream(const QByteArray& data) {
    // Qt returns -1 when it cannot read a font from the data.
    return QFontDatabase::addApplicationFontFromData(data) != -1;
}

bool TCanvas::LoadFontFromStream(TStream& stream) {
    return LoadFontFromStream(stream.ReadToEnd());
}

void RegisterGraphicsClasses() {
    // A function-local static is initialised once, so later calls return without initialising
    // fonts or registering again.
    static const bool registered = [] {
        InitFonts();
        RegisterClasses({TFont::StaticClass(), TGradientPoint::StaticClass(), TGradientPoints::StaticClass(),
                         TGradient::StaticClass(), TBrushBitmap::StaticClass(), TBrush::StaticClass(),
                         TCanvasSaveState::StaticClass(), TCanvas::StaticClass(), TBitmap::StaticClass(),
                         TPathData::StaticClass(), TLineMetricInfo::StaticClass()});
        return true;
    }();
    (void)registered;
}
