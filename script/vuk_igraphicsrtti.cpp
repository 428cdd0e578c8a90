/*
 * Registers the drawing types, constants and classes of the graphics binding as one script module.
 * When the module is built, the TFunctions constructor adds them in this order: named colours,
 * integer drawing types with their constants, enumerations, brush and font classes, the canvas,
 * bitmaps and path data. vukGraphicsRTTI returns the class for that module. vukTextAlign turns the
 * alignment numbers that scripts pass into canvas alignments, which the canvas bindings use.
 */
#include "script/vuk_igraphicsrtti.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Streams.h"
#include "script/vuk_iclassesrtti.h"
#include "script/vuk_iclassesrtti_binder.h"

// Only 0, 1 and 2 are accepted; any other value goes to vukRangeError. Horizontal and vertical
// constants share these numbers. For example, taRightJustify and taAlignBottom are both 1, so both
// become taTrailing.
TTextAlign vukTextAlign(int scriptAlignment) {
    switch (scriptAlignment) {
    case 0:
        return TTextAlign::taLeading;
    case 1:
        return TTextAlign::taTrailing;
    case 2:
        return TTextAlign::taCenter;
    default:
        vukRangeError();
    }
}

namespace {

// GetAlphaColorValues calls the lambda once per colour name. Each name gets the "cla" prefix and
// is looked up with IdentToAlphaColor, and only names that resolve become Integer constants. The
// cast to int32_t keeps the bit pattern, so a colour with all 32 bits set becomes -1.
void AddColors(TvukScript* script) {
    const QString integer = QStringLiteral("Integer");
    GetAlphaColorValues([&](const QString& name) {
        const QString ident = QStringLiteral("cla") + name;
        // Starts at 0 so the colour has a defined value before the lookup fills it in.
        TAlphaColor color = 0;
        // Colours are signed integers in scripts, as in stored files: opaque black is -16777216.
        if (IdentToAlphaColor(ident, color))
            script->AddConst(ident, integer, Variant(static_cast<int32_t>(color)));
    });
}

// Every type named here is added as a plain integer type (fvtInt), and its values are plain
// integer constants. TPolygon is the only array type.
void AddDrawingConstants(TvukScript* script) {
    const auto types = [script](std::initializer_list<const char*> names) {
        for (const char* name : names)
            script->AddType(QString::fromLatin1(name), fvtInt);
    };
    // These three numbers are the values that vukTextAlign accepts.
    types({"TAlignment", "TLeftRight"});
    vukAddIntConsts(script, {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}});
    types({"TVerticalAlignment"});
    vukAddIntConsts(script, {{"taAlignTop", 0}, {"taAlignBottom", 1}, {"taVerticalCenter", 2}});
    // Corners and sides are numbered 0 to 3, in the order listed.
    types({"TCorners"});
    vukAddIntConsts(script, {{"crTopLeft", 0}, {"crTopRight", 1}, {"crBottomLeft", 2}, {"crBottomRight", 3}});
    types({"TSides"});
    vukAddIntConsts(script, {{"sdTop", 0}, {"sdLeft", 1}, {"sdBottom", 2}, {"sdRight", 3}});
    types({"TFillTextFlags"});
    vukAddIntConsts(script, {{"ftRightToLeft", 0}});
    // The text operations' alignment parameters take the constants above; polygons are arrays
    // of point objects.
    types({"TTextAlign"});
    // The canvas reads TPolygon arguments element by element, and each element must be a point
    // object.
    script->AddType(QStringLiteral("TPolygon"), fvtArray);
}

// Each vukAddEnum call takes its names as one comma-separated string. TFontStyles is the only call
// that passes the extra true. The canvas and brush bindings pass the last name of several lists
// here to vukEnumValue: bkGrab, ctInnerLine, scRound, sjBevel and sdCustom.
void AddEnumerations(TvukScript* script) {
    vukAddEnum(script, QStringLiteral("TFontStyles"),
               QStringLiteral("fsBold, fsItalic, fsUnderline, fsStrikeout"), true);
    vukAddEnum(script, QStringLiteral("TFontPitch"), QStringLiteral("fpDefault, fpVariable, fpFixed"));
    vukAddEnum(script, QStringLiteral("TFontQuality"),
               QStringLiteral("fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, "
                              "fqClearTypeNatural"));
    vukAddEnum(script, QStringLiteral("TGradientStyle"), QStringLiteral("gsLinear, gsRadial"));
    vukAddEnum(script, QStringLiteral("TWrapMode"), QStringLiteral("wmTile, wmTileOriginal, wmTileStretch"));
    vukAddEnum(script, QStringLiteral("TCornerType"),
               QStringLiteral("ctRound, ctBevel, ctInnerRound, ctInnerLine"));
    vukAddEnum(
        script, QStringLiteral("TAlignLayout"),
        QStringLiteral("alNone, alTop, alLeft, alRight, alBottom, alMostTop, alMostBottom, alMostLeft, "
                       "alMostRight, alClient, alContents, alCenter, alVertCenter, alHorzCenter, "
                       "alHorizontal, alVertical, alScale, alFit, alFitLeft, alFitRight"));
    vukAddEnum(script, QStringLiteral("TPathPointKind"),
               QStringLiteral("ppMoveTo, ppLineTo, ppCurveTo, ppClose"));
    vukAddEnum(script, QStringLiteral("TStrokeCap"), QStringLiteral("scFlat, scRound"));
    vukAddEnum(script, QStringLiteral("TStrokeJoin"), QStringLiteral("sjMiter, sjRound, sjBevel"));
    vukAddEnum(script, QStringLiteral("TStrokeDash"),
               QStringLiteral("sdSolid, sdDash, sdDot, sdDashDot, sdDashDotDot, sdCustom"));
    vukAddEnum(script, QStringLiteral("TBrushKind"),
               QStringLiteral("bkNone, bkSolid, bkGradient, bkBitmap, bkResource, bkGrab"));
}

// Most classes here are registered only as types under their ancestors, with no members. Only
// TFont and TBrush get constructors from scripts.
void BindBrushes(TvukScript* script) {
    const QString persistent = QStringLiteral("TPersistent");
    TvukClassBinder<TvukMatrix>(script, persistent);
    TvukClassBinder<TFont>(script, persistent)
        .Constructor("constructor Create", [](const TClass*, TvukArgs&) { return Construct<TFont>(); });
    TvukClassBinder<TGradientPoint>(script, QStringLiteral("TCollectionItem"));
    TvukClassBinder<TGradientPoints>(script, QStringLiteral("TCollection"));
    TvukClassBinder<TGradient>(script, persistent);
    TvukClassBinder<TBrushBitmap>(script, persistent);
    TvukClassBinder<TLineMetricInfo>(script, QStringLiteral("TObject"));
    TvukClassBinder<TBrush>(script, persistent)
        .Constructor("constructor Create(ADefaultKind: TBrushKind; ADefaultColor: TAlphaColor)",
                     [](const TClass*, TvukArgs& a) {
                         // The brush kind is converted through vukEnumValue with bkGrab, the last
                         // name of TBrushKind. The colour comes from argument 1. DefaultColor and
                         // DefaultKind, bound below, have no setters.
                         return Construct<TBrush>(vukEnumValue(a.Value(0), bkGrab), a.Color(1));
                     })
        .Property("DefaultColor", "TAlphaColor", [](TBrush& self) { return self.DefaultColor(); })
        .Property("DefaultKind", "TBrushKind", [](TBrush& self) { return self.DefaultKind(); });
    TvukClassBinder<TCanvasSaveState>(script, persistent);
}

// The bitmap a constructor makes: the platform's factories give it in their own holder.
TObject* Released(TObjectPtr<TBitmap> bitmap) {
    // release() takes the bitmap out of the factory's holder, so the raw pointer is what the
    // script receives.
    return bitmap.release();
}

void BindBitmap(TvukScript* script) {
    using B = TBitmap;
    // Create builds the bitmap directly. CreateFromStream and CreateFromFile go through the
    // platform factories and Released. SaveToFile passes on only the file name; its Params
    // argument is accepted and not used.
    TvukClassBinder<B>(script, QStringLiteral("TPersistent"))
        .Constructor("constructor Create(AWidth, AHeight: Integer)",
                     [](const TClass*, TvukArgs& a) { return Construct<B>(a.Int(0), a.Int(1)); })
        .Constructor(
            "constructor CreateFromStream(AStream: TStream)",
            [](const TClass*, TvukArgs& a) { return Released(B::CreateFromStream(a.Ref<TStream>(0))); })
        .Constructor("constructor CreateFromFile(AFileName: string)",
                     [](const TClass*, TvukArgs& a) { return Released(B::CreateFromFile(a.Str(0))); })
        .Method("procedure SetSize(AWidth, AHeight: Integer)",
                [](B& self, TvukArgs& a) { self.SetSize(a.Int(0), a.Int(1)); })
        .Method("procedure Clear(AColor: TAlphaColor)", [](B& self, TvukArgs& a) { self.Clear(a.Color(0)); })
        .Method("procedure ClearRect(ARect: TvukRectF; AColor: TAlphaColor = 0)",
                [](B& self, TvukArgs& a) { self.ClearRect(a.Rect(0), a.Color(1)); })
        .Method("procedure BitmapChanged", [](B& self, TvukArgs&) { self.BitmapChanged(); })
        .Method("function IsEmpty: Boolean", [](B& self, TvukArgs&) { return self.IsEmpty(); })
        .Method("procedure Rotate(Angle: Single)",
                [](B& self, TvukArgs& a) { self.Rotate(float(a.Float(0))); })
        .Method("procedure FlipHorizontal", [](B& self, TvukArgs&) { self.FlipHorizontal(); })
        .Method("procedure FlipVertical", [](B& self, TvukArgs&) { self.FlipVertical(); })
        .Method("procedure InvertAlpha", [](B& self, TvukArgs&) { self.InvertAlpha(); })
        .Method("procedure FillColor(Color: TAlphaColor)",
                [](B& self, TvukArgs& a) { self.FillColor(a.Color(0)); })
        .Method("procedure LoadFromFile(AFileName: string; Rotate: Single = 0)",
                [](B& self, TvukArgs& a) { self.LoadFromFile(a.Str(0), float(a.Float(1))); })
        // Registered as the platform declares it: the default value is a lone quote.
        .Method("procedure SaveToFile(AFileName: string; Params: string = ')",
                [](B& self, TvukArgs& a) { self.SaveToFile(a.Str(0)); })
        .Method("procedure LoadFromStream(Stream: TStream)",
                [](B& self, TvukArgs& a) { self.LoadFromStream(a.Ref<TStream>(0)); })
        .Method("procedure SaveToStream(Stream: TStream)",
                [](B& self, TvukArgs& a) { self.SaveToStream(a.Ref<TStream>(0)); })
        .Property("Canvas", "TCanvas", [](B& self) { return &self.Canvas(); })
        // The platform keeps no style resources: there is never a resource bitmap.
        .Property("ResourceBitmap", "TBitmap", [](B&) { return 0; })
        .IndexProperty(
            "Pixels", "Integer,Integer", "TAlphaColor",
            // Read as every colour of a script: a signed 32-bit integer.
            [](B& self, TvukArgs& a) { return self.Pixel(a.Int(0), a.Int(1)); },
            // Written from any 32-bit pattern, also one above the signed range.
            [](B& self, TvukArgs& a, const Variant& value) {
                // AsInt64 lets values above the signed range through, and the cast keeps only
                // their low 32 bits. For example, 4278190080 and -16777216 write the same pixel
                // value.
                self.SetPixel(a.Int(0), a.Int(1), static_cast<TAlphaColor>(value.AsInt64()));
            })
        .Property(
            "Width", "Integer", [](B& self) { return self.Width(); },
            [](B& self, const Variant& value) { self.SetWidth(value.AsInteger()); })
        .Property(
            "Height", "Integer", [](B& self) { return self.Height(); },
            [](B& self, const Variant& value) { self.SetHeight(value.AsInteger()); });
}

// The module's whole registration happens in its constructor, so building one TFunctions fills the
// script with every graphics type. The canvas is bound after the brushes and before the bitmaps.
class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        AddColors(script);
        AddDrawingConstants(script);
        AddEnumerations(script);
        BindBrushes(script);
        vukBindCanvas(script);
        BindBitmap(script);
        TvukClassBinder<TPathData>(script, QStringLiteral("TPersistent"));
    }
};

} // namespace

// Returns the module class made for TFunctions by vukModuleClass.
TvukRTTIModuleClass vukGraphicsRTTI() {
    return vukModuleClass<TFunctions>();
}
