// The canvas for scripts. Rectangles, points and matrices arrive as geometry wrappers; sets
// (corners, sides, text flags) as their bit patterns; text alignments as the constants of
// TAlignment and TVerticalAlignment.
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Streams.h"
#include "script/vuk_iclassesrtti.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_igraphicsrtti.h"

namespace {

using C = TCanvas;

// Narrows the script's double to the float that every Single parameter of the canvas takes.
float F(const TvukArgs& a, int index) {
    return static_cast<float>(a.Float(index));
}
template <typename Set>
Set SetArg(const TvukArgs& a, int index) {
    // The script integer is reinterpreted as an unsigned bit pattern before FromBits. For example,
    // -1 becomes 0xFFFFFFFF.
    return Set::FromBits(static_cast<uint32_t>(a.Int(index)));
}
// Converts the value through vukEnumValue with ctInnerLine, the last name of TCornerType.
TCornerType CornerTypeArg(const TvukArgs& a, int index) {
    return vukEnumValue(a.Value(index), ctInnerLine);
}
// Passing through vukTextAlign means any alignment other than 0, 1 or 2 raises its range error.
TTextAlign AlignArg(const TvukArgs& a, int index) {
    return vukTextAlign(a.Int(index));
}

// The elements of a script array, from its low to its high bound.
template <typename Each>
void ForEachElement(const Variant& array, Each&& each) {
    // A value that is not an array raises VarNotArrayError before anything is read. Only the first
    // dimension is walked, from its own low bound up to and including its high bound. Bounds 0..2
    // give three calls, bounds 1..3 also give three, and an empty array gives none.
    if (!VarIsArray(array)) VarNotArrayError();
    for (int32_t i = VarArrayLowBound(array, 1), high = VarArrayHighBound(array, 1); i <= high; ++i)
        each(VarArrayGet(array, {i}));
}

template <typename Wrapper>
auto WrapperRecord(const Variant& value) {
    // A missing object, or one that vukObjectOf does not return for the wrapper's class, stops
    // with vukNilObjectError. The result comes from the wrapper's GetRect, for points as well as
    // for rectangles.
    auto* wrapper = static_cast<Wrapper*>(vukObjectOf(value, Wrapper::StaticClass()));
    if (!wrapper) vukNilObjectError();
    return wrapper->GetRect();
}

TPolygon PolygonArg(const TvukArgs& a, int index) {
    // Points keep the script array's order, and every element must be a TvukPointF object.
    TPolygon polygon;
    ForEachElement(a.Value(index),
                   [&](const Variant& point) { polygon.push_back(WrapperRecord<TvukPointF>(point)); });
    return polygon;
}

std::vector<TRectF> RectsArg(const TvukArgs& a, int index) {
    // Every element must be a TvukRectF object. The clip rectangles keep the script's order.
    std::vector<TRectF> rects;
    ForEachElement(a.Value(index),
                   [&](const Variant& rect) { rects.push_back(WrapperRecord<TvukRectF>(rect)); });
    return rects;
}

std::vector<float> DashArg(const TvukArgs& a, int index) {
    // Dash lengths are plain numbers, not wrapper objects. Each is read with AsDouble and narrowed
    // to float.
    std::vector<float> dash;
    ForEachElement(a.Value(index), [&](const Variant& length) { dash.push_back(float(length.AsDouble())); });
    return dash;
}

// Registers the canvas constructor, which takes no arguments, together with scene, matrix, saved
// state and clipping members. SetClipRects takes a whole array of rectangles through RectsArg.
void BindState(TvukClassBinder<C>& c) {
    c.Constructor("constructor Create", [](const TClass*, TvukArgs&) { return Construct<C>(); })
        .Method("function BeginScene: Boolean", [](C& self, TvukArgs&) { return self.BeginScene(); })
        .Method("procedure EndScene", [](C& self, TvukArgs&) { self.EndScene(); })
        .Method("procedure Clear(Color: TAlphaColor)", [](C& self, TvukArgs& a) { self.Clear(a.Color(0)); })
        .Method("procedure ClearRect(ARect: TvukRectF; AColor: TAlphaColor = 0)",
                [](C& self, TvukArgs& a) { self.ClearRect(a.Rect(0), a.Color(1)); })
        .Method("procedure SetMatrix(const M: TvukMatrix)",
                [](C& self, TvukArgs& a) { self.SetMatrix(a.Matrix(0)); })
        .Method("procedure MultyMatrix(const M: TvukMatrix)",
                [](C& self, TvukArgs& a) { self.MultyMatrix(a.Matrix(0)); })
        .Method("function SaveState: TCanvasSaveState", [](C& self, TvukArgs&) { return self.SaveState(); })
        .Method("procedure RestoreState(State: TCanvasSaveState)",
                [](C& self, TvukArgs& a) { self.RestoreState(a.Obj<TCanvasSaveState>(0)); })
        .Method("procedure SetClipRects(ARects: array of TvukRectF)",
                [](C& self, TvukArgs& a) { self.SetClipRects(RectsArg(a, 0)); })
        .Method("procedure IntersectClipRect(ARect: TvukRectF)",
                [](C& self, TvukArgs& a) { self.IntersectClipRect(a.Rect(0)); })
        .Method("procedure ExcludeClipRect(ARect: TvukRectF)",
                [](C& self, TvukArgs& a) { self.ExcludeClipRect(a.Rect(0)); })
        .Method("procedure ResetClipRect", [](C& self, TvukArgs&) { self.ResetClipRect(); });
}

// Every lambda reads arguments at the positions the declaration lists them. FillRect, for example,
// reads the rectangle at 0, radii at 1 and 2, corner bits at 3, opacity at 4 and corner type at 5.
// Changing a declaration's order without changing its indices would pass the wrong values.
void BindShapes(TvukClassBinder<C>& c) {
    c.Method("procedure DrawLine(APt1: TvukPointF; APt2: TvukPointF; AOpacity: Single)",
             [](C& self, TvukArgs& a) { self.DrawLine(a.Point(0), a.Point(1), F(a, 2)); })
        .Method("procedure FillRect(ARect: TvukRectF; XRadius: Single; YRadius: Single; ACorners: TCorners; "
                "AOpacity: Single; ACornerType: TCornerType)",
                [](C& self, TvukArgs& a) {
                    self.FillRect(a.Rect(0), F(a, 1), F(a, 2), SetArg<TCorners>(a, 3), F(a, 4),
                                  CornerTypeArg(a, 5));
                })
        .Method("procedure DrawRect(ARect: TvukRectF; XRadius: Single; YRadius: Single; ACorners: TCorners; "
                "AOpacity: Single; ACornerType: TCornerType)",
                [](C& self, TvukArgs& a) {
                    self.DrawRect(a.Rect(0), F(a, 1), F(a, 2), SetArg<TCorners>(a, 3), F(a, 4),
                                  CornerTypeArg(a, 5));
                })
        .Method("procedure FillEllipse(ARect: TvukRectF; AOpacity: Single)",
                [](C& self, TvukArgs& a) { self.FillEllipse(a.Rect(0), F(a, 1)); })
        .Method("procedure DrawEllipse(ARect: TvukRectF; AOpacity: Single)",
                [](C& self, TvukArgs& a) { self.DrawEllipse(a.Rect(0), F(a, 1)); })
        .Method("procedure FillArc(Center: TvukPointF; Radius: TvukPointF; StartAngle: Single; SweepAngle: "
                "Single; AOpacity: Single)",
                [](C& self, TvukArgs& a) { self.FillArc(a.Point(0), a.Point(1), F(a, 2), F(a, 3), F(a, 4)); })
        .Method("procedure DrawArc(Center: TvukPointF; Radius: TvukPointF; StartAngle: Single; SweepAngle: "
                "Single; AOpacity: Single)",
                [](C& self, TvukArgs& a) { self.DrawArc(a.Point(0), a.Point(1), F(a, 2), F(a, 3), F(a, 4)); })
        .Method("function PtInPath(APoint: TvukPointF; APath: TPathData): Boolean",
                [](C& self, TvukArgs& a) { return self.PtInPath(a.Point(0), a.Ref<TPathData>(1)); })
        .Method("procedure FillPath(APath: TPathData; AOpacity: Single)",
                [](C& self, TvukArgs& a) { self.FillPath(a.Ref<TPathData>(0), F(a, 1)); })
        .Method("procedure DrawPath(APath: TPathData; AOpacity: Single)",
                [](C& self, TvukArgs& a) { self.DrawPath(a.Ref<TPathData>(0), F(a, 1)); })
        .Method("procedure DrawBitmap(ABitmap: TBitmap; SrcRect: TvukRectF; DstRect: TvukRectF; AOpacity: "
                "Single; "
                "HighSpeed: Boolean)",
                [](C& self, TvukArgs& a) {
                    self.DrawBitmap(a.Ref<TBitmap>(0), a.Rect(1), a.Rect(2), F(a, 3), a.Bool(4));
                })
        .Method("procedure DrawThumbnail(ABitmap: TBitmap; Width: Single; Height: Single)",
                [](C& self, TvukArgs& a) { self.DrawThumbnail(a.Ref<TBitmap>(0), F(a, 1), F(a, 2)); })
        .Method(
            "procedure DrawRectSides(ARect: TvukRectF; XRadius: Single; YRadius: Single; ACorners: TCorners; "
            "AOpacity: Single; ASides: TSides; ACornerType: TCornerType)",
            [](C& self, TvukArgs& a) {
                // Two sets are read here, corners at index 3 and sides at index 5, each as its own
                // bit pattern.
                self.DrawRectSides(a.Rect(0), F(a, 1), F(a, 2), SetArg<TCorners>(a, 3), F(a, 4),
                                   SetArg<TSides>(a, 5), CornerTypeArg(a, 6));
            })
        .Method("procedure FillPolygon(Points: TPolygon; AOpacity: Single)",
                [](C& self, TvukArgs& a) { self.FillPolygon(PolygonArg(a, 0), F(a, 1)); })
        .Method("procedure DrawPolygon(Points: TPolygon; AOpacity: Single)",
                [](C& self, TvukArgs& a) { self.DrawPolygon(PolygonArg(a, 0), F(a, 1)); });
}

// LoadFontFromStream ignores the canvas it is called on. It reads the stream to its end and passes
// those bytes to the static loader. Each text method takes its two alignments through AlignArg.
void BindText(TvukClassBinder<C>& c) {
    c.Method("function LoadFontFromStream(AStream: TStream): Boolean",
             [](C&, TvukArgs& a) { return C::LoadFontFromStream(a.Ref<TStream>(0).ReadToEnd()); })
        .Method(
            "procedure FillText(ARect: TvukRectF; AText: string; WordWrap: Boolean; AOpacity: Single; Flags: "
            "TFillTextFlags; ATextAlign: TTextAlign; AVTextAlign: TTextAlign)",
            [](C& self, TvukArgs& a) {
                self.FillText(a.Rect(0), a.Str(1), a.Bool(2), F(a, 3), SetArg<TFillTextFlags>(a, 4),
                              AlignArg(a, 5), AlignArg(a, 6));
            })
        // The measured rectangle goes straight into the script's rectangle object.
        .Method("procedure MeasureText(var ARect: TvukRectF; AText: string; WordWrap: Boolean; Flags: "
                "TFillTextFlags; ATextAlign: TTextAlign; AVTextAlign: TTextAlign)",
                [](C& self, TvukArgs& a) {
                    // The horizontal and vertical alignments sit at indices 4 and 5 here, because
                    // MeasureText has no opacity argument.
                    self.MeasureText(a.RectRef(0), a.Str(1), a.Bool(2), SetArg<TFillTextFlags>(a, 3),
                                     AlignArg(a, 4), AlignArg(a, 5));
                })
        .Method("procedure MeasureLines(ALines: TLineMetricInfo; ARect: TvukRectF; AText: string; WordWrap: "
                "Boolean; Flags: TFillTextFlags; ATextAlign: TTextAlign; AVTextAlign: TTextAlign)",
                [](C& self, TvukArgs& a) {
                    self.MeasureLines(a.Ref<TLineMetricInfo>(0), a.Rect(1), a.Str(2), a.Bool(3),
                                      SetArg<TFillTextFlags>(a, 4), AlignArg(a, 5), AlignArg(a, 6));
                })
        .Method("function TextToPath(Path: TPathData; ARect: TvukRectF; AText: string; WordWrap: Boolean; "
                "ATextAlign: TTextAlign; AVTextAlign: TTextAlign): Boolean",
                [](C& self, TvukArgs& a) {
                    return self.TextToPath(a.Ref<TPathData>(0), a.Rect(1), a.Str(2), a.Bool(3),
                                           AlignArg(a, 4), AlignArg(a, 5));
                })
        .Method("function TextWidth(AText: string): Single",
                [](C& self, TvukArgs& a) { return self.TextWidth(a.Str(0)); })
        .Method("function TextHeight(AText: string): Single",
                [](C& self, TvukArgs& a) { return self.TextHeight(a.Str(0)); });
}

// Stroke, Font, Matrix, Width and Height have no setters, so scripts can only read them. The
// stroke enumerations are converted through vukEnumValue with the last name of each list.
void BindProperties(TvukClassBinder<C>& c) {
    c.Method("procedure SetCustomDash(Dash: array; Offset: Single)",
             [](C& self, TvukArgs& a) { self.SetCustomDash(DashArg(a, 0), F(a, 1)); })
        .Property("Stroke", "TBrush", [](C& self) { return self.Stroke(); })
        .Property(
            "StrokeThickness", "Single", [](C& self) { return self.StrokeThickness(); },
            [](C& self, const Variant& value) { self.SetStrokeThickness(float(value.AsDouble())); })
        .Property(
            "StrokeCap", "TStrokeCap", [](C& self) { return self.StrokeCap(); },
            [](C& self, const Variant& value) { self.SetStrokeCap(vukEnumValue(value, scRound)); })
        .Property(
            "StrokeDash", "TStrokeDash", [](C& self) { return self.StrokeDash(); },
            [](C& self, const Variant& value) { self.SetStrokeDash(vukEnumValue(value, sdCustom)); })
        .Property(
            "StrokeJoin", "TStrokeJoin", [](C& self) { return self.StrokeJoin(); },
            [](C& self, const Variant& value) { self.SetStrokeJoin(vukEnumValue(value, sjBevel)); })
        .Property(
            "Fill", "TBrush", [](C& self) { return self.Fill(); },
            [](C& self, const Variant& value) {
                // When vukObjectOf gives no brush, SetFill is not called and the current fill
                // stays as it was.
                if (auto* brush = static_cast<TBrush*>(vukObjectOf(value, TBrush::StaticClass())))
                    self.SetFill(brush);
            })
        .Property("Font", "TFont", [](C& self) { return self.Font(); })
        .Property("Matrix", "TvukMatrix", [](C& self) { return self.Matrix(); })
        .Property("Width", "Integer", [](C& self) { return self.Width(); })
        .Property("Height", "Integer", [](C& self) { return self.Height(); });
}

} // namespace

// Binds the canvas with TPersistent as its ancestor. The four groups of members are then added to
// the same binder: state, shapes, text and properties.
void vukBindCanvas(TvukScript* script) {
    TvukClassBinder<C> canvas(script, QStringLiteral("TPersistent"));
    BindState(canvas);
    BindShapes(canvas);
    BindText(canvas);
    BindProperties(canvas);
}
