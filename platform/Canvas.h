#pragma once
// TCanvas: the drawing surface of reports, previews, exports and controls, a small facade
// over QPainter. It draws on a QImage (a bitmap's canvas), a QPrinter, or through a painter
// a widget's paint event owns, and tells which. Coordinates are the device's pixels, mapped
// by the canvas matrix; every operation takes the canvas's fill, stroke, font, matrix and
// clip as they stand when it runs. Text is measured the same way on every device (the font
// size is in the device's pixels). A canvas without a device draws nothing.
#include "platform/CanvasBrush.h"
#include "platform/Font.h"
#include "platform/Path.h"

#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class TBitmap;
class TStream;

enum class TCanvasKind { None, Image, Printer, Widget };

// The clip region in device coordinates: a rectangle while it is one (the quick case for
// Qt), otherwise an area.
struct TCanvasClip {
    bool IsRect = true;
    QRectF Rect;
    QPainterPath Area; // when not IsRect

    QPainterPath ToPath() const;
};

// Everything a saved state brings back: brushes, stroke settings, font, matrix and clip.
struct TCanvasSettings {
    TBrush Fill{bkSolid, claWhite};
    TBrush Stroke{bkSolid, claBlack};
    float Thickness = 1;
    TStrokeCap Cap = scFlat;
    TStrokeJoin Join = sjMiter;
    TStrokeDash Dash = sdSolid;
    std::vector<float> CustomDash;
    float DashOffset = 0;
    TFont Font;
    TMatrix Matrix;
    std::optional<TCanvasClip> Clip; // none: unclipped

    void Assign(const TCanvasSettings& source);
};

class TCanvasSaveState : public TPublished<TCanvasSaveState, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    TCanvasSettings Settings;
};

// One line of a measured text: where it starts in the text, how long it is, and its box.
struct TLineMetric {
    int Index = 0;
    int Len = 0;
    TRectF Rect;
};

class TLineMetricInfo : public TPublished<TLineMetricInfo, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    int Count() const { return int(Metrics.size()); }
    std::vector<TLineMetric> Metrics;
};

class TCanvas : public TPublished<TCanvas, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    // A canvas without a device.
    TCanvas();
    // Draws on the image; the image must outlive the canvas.
    explicit TCanvas(QImage* image);
    // Draws on the printer; the first drawing starts the document, EndScene ends it.
    explicit TCanvas(QPrinter* printer);
    // Draws through a painter that is active and stays owned by the caller (a widget's
    // paint event): the canvas sets the painter's state for each operation.
    explicit TCanvas(QPainter* painter, TCanvasKind kind = TCanvasKind::Widget);
    ~TCanvas() override;

    TCanvasKind Kind() const { return FKind; }
    bool IsPrinter() const { return FKind == TCanvasKind::Printer; }
    QPrinter* Printer() const;
    int Width() const;
    int Height() const;
    // Pixels per inch of the device (96 without one).
    double Dpi() const;

    // Opens the drawing (drawing operations open it themselves); false without a device.
    bool BeginScene();
    // Ends the drawing on an image or printer (on a printer: ends the document).
    void EndScene();
    // Printer: finishes the current sheet and starts the next.
    void NewPage();
    // Widgets: draws through `painter` (active, owned by the caller) until DetachPainter.
    void AttachPainter(QPainter* painter, TCanvasKind kind = TCanvasKind::Widget);
    void DetachPainter();
    // The painter for platform code that draws directly (state as the canvas last set it);
    // nullptr without a device.
    QPainter* Painter();

    // --- Brushes, stroke and font ---
    TBrush* Fill() { return &FState.Fill; }
    TBrush* Stroke() { return &FState.Stroke; }
    TFont* Font() { return &FState.Font; }
    const TFont* Font() const { return &FState.Font; }
    void SetFill(TBrush* brush) { FState.Fill.Assign(brush); }
    float StrokeThickness() const { return FState.Thickness; }
    void SetStrokeThickness(float thickness) { FState.Thickness = thickness; }
    TStrokeCap StrokeCap() const { return FState.Cap; }
    void SetStrokeCap(TStrokeCap cap) { FState.Cap = cap; }
    TStrokeJoin StrokeJoin() const { return FState.Join; }
    void SetStrokeJoin(TStrokeJoin join) { FState.Join = join; }
    TStrokeDash StrokeDash() const { return FState.Dash; }
    void SetStrokeDash(TStrokeDash dash);
    // Dash and gap lengths in units of the stroke thickness; sets the dash to sdCustom.
    void SetCustomDash(const std::vector<float>& dash, float offset);

    // --- Matrix, state and clip ---
    const TMatrix& Matrix() const { return FState.Matrix; }
    void SetMatrix(const TMatrix& matrix) { FState.Matrix = matrix; }
    // Applies `matrix` before the current one.
    void MultyMatrix(const TMatrix& matrix) { FState.Matrix = matrix * FState.Matrix; }
    // Saves the state; the returned object stays the canvas's. RestoreState takes the
    // canvas back to it and releases it and every state saved after it; a state the canvas
    // does not hold is ignored.
    TCanvasSaveState* SaveState();
    void RestoreState(TCanvasSaveState* state);
    void IntersectClipRect(const TRectF& rect);
    void ExcludeClipRect(const TRectF& rect);
    // Clips to the union of the rectangles.
    void SetClipRects(const std::vector<TRectF>& rects);
    void ResetClipRect();

    // --- Drawing ---
    // Paints the whole device with the colour (matrix and clip ignored).
    void Clear(TAlphaColor color);
    // Sets the rectangle's pixels to the colour (no blending).
    void ClearRect(const TRectF& rect, TAlphaColor color = 0);
    void DrawLine(TPointF p1, TPointF p2, float opacity);
    void FillRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
                  TCornerType cornerType = ctRound);
    void DrawRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
                  TCornerType cornerType = ctRound);
    void DrawRectSides(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
                       TSides sides, TCornerType cornerType = ctRound);
    void FillEllipse(const TRectF& rect, float opacity);
    void DrawEllipse(const TRectF& rect, float opacity);
    // Angles in degrees, clockwise from the positive x axis; the filled arc is closed by
    // its chord.
    void FillArc(TPointF center, TPointF radius, float startAngle, float sweepAngle, float opacity);
    void DrawArc(TPointF center, TPointF radius, float startAngle, float sweepAngle, float opacity);
    void FillPath(const TPathData& path, float opacity);
    void DrawPath(const TPathData& path, float opacity);
    // Whether the point (in the canvas's coordinates) lies inside the path.
    bool PtInPath(TPointF point, const TPathData& path) const;
    void FillPolygon(const TPolygon& points, float opacity);
    void DrawPolygon(const TPolygon& points, float opacity);
    // Draws the source rectangle of the bitmap into the destination rectangle; highSpeed
    // picks nearest-pixel scaling over smooth scaling.
    void DrawBitmap(const TBitmap& bitmap, const TRectF& source, const TRectF& destination, float opacity,
                    bool highSpeed = false);
    // The whole bitmap scaled to fit (0, 0, width, height), keeping its proportions.
    void DrawThumbnail(const TBitmap& bitmap, float width, float height);

    // --- Text (in the canvas font, painted with the fill brush) ---
    void FillText(const TRectF& rect, const QString& text, bool wordWrap, float opacity, TFillTextFlags flags,
                  TTextAlign textAlign, TTextAlign vTextAlign = TTextAlign::taCenter,
                  TTextTrimming trimming = ttNone);
    // Sets `rect` to the box the text occupies when filled into `rect` with these settings.
    void MeasureText(TRectF& rect, const QString& text, bool wordWrap, TFillTextFlags flags,
                     TTextAlign textAlign, TTextAlign vTextAlign) const;
    void MeasureLines(TLineMetricInfo& lines, const TRectF& rect, const QString& text, bool wordWrap,
                      TFillTextFlags flags, TTextAlign textAlign, TTextAlign vTextAlign) const;
    // The outlines of the text as it would be filled; false for an empty text.
    bool TextToPath(TPathData& path, const TRectF& rect, const QString& text, bool wordWrap,
                    TTextAlign textAlign, TTextAlign vTextAlign) const;
    float TextWidth(const QString& text) const;
    float TextHeight(const QString& text) const;
    // Makes the font in the data (TrueType or OpenType) available by its family name.
    static bool LoadFontFromStream(const QByteArray& data);
    // The same from the stream's position to its end.
    static bool LoadFontFromStream(TStream& stream);

private:
    const QPaintDevice* Device() const;
    // The painter, begun on the device when the canvas owns it; nullptr without a device.
    QPainter* ActivePainter();
    // The painter set up for one drawing operation: opacity, composition, clip and matrix.
    QPainter* Prepare(float opacity);
    // The same for a drawing whose ink lies inside `inked` (device coordinates): where that is
    // well inside a rectangular clip, the painter draws unclipped, which costs printers and
    // PDF files a clip path less and changes no pixel.
    QPainter* Prepare(float opacity, const QRectF& inked);
    // The same, ending with `transform` on the painter instead of the canvas's matrix.
    QPainter* Prepare(float opacity, const QRectF& inked, const QTransform& transform);
    // The painter is handed out, or its clip changed behind the canvas: it is set again.
    void ForgetPainterClip() { FPainterClip.Known = false; }
    QPen StrokePen(const QRectF& bounds) const;
    void FillShape(const QPainterPath& path, float opacity);
    void StrokeShape(const QPainterPath& path, float opacity);

    TCanvasKind FKind = TCanvasKind::None;
    QImage* FImage = nullptr;
    QPrinter* FPrinter = nullptr;
    QPainter* FExternalPainter = nullptr;
    std::unique_ptr<QPainter> FOwnPainter;
    TCanvasSettings FState;
    std::vector<TObjectPtr<TCanvasSaveState>> FSaveStates;
    size_t FSaveDepth = 0;
    // The clip last set on the canvas's own painter, so that an unchanged one is not set again.
    struct {
        bool Known = false;
        bool Enabled = false;
        QRectF Rect;
    } FPainterClip;
};

// Saves the canvas state and restores it when the scope ends, also on an exception.
class TCanvasStateGuard {
public:
    explicit TCanvasStateGuard(TCanvas& canvas) : FCanvas(canvas), FState(canvas.SaveState()) {}
    ~TCanvasStateGuard() { FCanvas.RestoreState(FState); }
    TCanvasStateGuard(const TCanvasStateGuard&) = delete;
    TCanvasStateGuard& operator=(const TCanvasStateGuard&) = delete;

private:
    TCanvas& FCanvas;
    TCanvasSaveState* FState;
};

// Registers the drawing classes (fonts, brushes, bitmaps, canvases, paths) with the class
// registry and the font substitutions with Qt. Safe to call more than once.
void RegisterGraphicsClasses();
