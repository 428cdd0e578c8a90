#pragma once
// The text object: `TqorCustomMemoView`, published as `TqorMemoView` (the text object) and
// `TqorSysMemoView` (system text). Part of report/qorClass.h; include that.
//
// Its content is a list of lines (`Memo`) that may hold expressions between delimiters ("[" and
// "]" unless `ExpressionDelimiters` says otherwise), each optionally followed by " #" and a
// format ("[Price #n%2.2f]"). While printing, `GetData` replaces the text by its expanded,
// formatted content (or by the bound field's value), evaluates the highlight and hides zeros or
// repeated values; `AfterPrint` puts the template text back. The prepared-pages store records
// the printed text and what else differs through `Diff`.
//
// Layout goes through the advanced text renderer (foundation/qorGraphicUtils.h) unless the
// object is not `Wysiwyg`, has no tags and is not justified: `CalcHeight` and `CalcWidth`
// measure, `Draw` paints, and `InitPart`/`DrawPart` cut the text into the parts that fit the
// pages the engine offers.
//
//     auto* memo = Construct<TqorMemoView>(band);
//     memo->SetBounds(0, 0, 200, 20);
//     memo->SetText("Total: [Sum]");
//     memo->SetHeight(memo->CalcHeight());
#include "report/qorClass_format.h"
#include "report/qorClass_highlight.h"
#include "report/qorClass_stretch.h"

#include "foundation/qorUnicodeUtils.h"
#include "platform/Variant.h"

template <>
const TTypeInfo* TypeInfoOf<TqorHAlign>();
template <>
const TTypeInfo* TypeInfoOf<TqorVAlign>();

class TAdvancedTextRenderer;
class TqorStyleItem;

class TqorCustomMemoView : public TPublished<TqorCustomMemoView, TqorStretcheable> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomMemoView(TComponent* owner = nullptr);
    ~TqorCustomMemoView() override;

    QString GetDescription() const override;

    // ---- content and print cycle
    void BeforePrint() override;
    void GetData() override;
    void AfterPrint() override;
    // The value as text by `format` (DisplayFormat when nullptr).
    QString FormatData(const Variant& value, const TqorFormat* format = nullptr);
    // The value of an expression, with an optional " #" format, as text.
    QString CalcAndFormat(const QString& expression);
    // The next value prints even when it repeats the last one.
    void ResetSuppress() { FLastValue = QString(); }
    // Takes the style's colour, font (the object's font stops following its parent's) and
    // frame; nothing for nullptr.
    void ApplyStyle(const TqorStyleItem* style);
    // The text, with "[TOTALPAGES]" replaced by TotalPages when expressions are allowed.
    QString GetComponentText() override;
    // Replaces "[TOTALPAGES#]" and "[COPYNAME#]" at drawing time (expressions allowed only).
    void ExtractMacros();
    QString Diff(TqorComponent* component) override;

    // ---- layout
    void BeginDraw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                   long double offsetY) override;
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;
    long double CalcHeight() override;
    virtual long double CalcWidth();
    void InitPart() override;
    long double DrawPart() override;
    // The text cut along the renderer's lines, one line per wrapped line (for the export grid).
    QString WrapText(bool wrapWords);
    // With the defaults (Wysiwyg) always; else only for tags or justified text.
    bool IsAdvancedRendererNeeded() const { return FHAlign == haBlock || FAllowHTMLTags || FWysiwyg; }

    // ---- the text
    TqorWideStrings* Memo() const { return FMemo.get(); }
    void SetMemo(TqorWideStrings* value) { FMemo->Assign(value); }
    TqorWideStrings* Lines() const { return FMemo.get(); }
    void SetLines(TqorWideStrings* value) { FMemo->Assign(value); }
    // Every line followed by a line break; setting splits at line breaks.
    QString Text() const { return FMemo->Text(); }
    void SetText(const QString& value) { FMemo->SetText(value); }
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value) { FValue = value; }

    // ---- properties
    bool AllowExpressions() const { return FAllowExpressions; }
    void SetAllowExpressions(bool value) { FAllowExpressions = value; }
    bool AllowHTMLTags() const { return FAllowHTMLTags; }
    void SetAllowHTMLTags(bool value) { FAllowHTMLTags = value; }
    // Drawing outside the designer sizes the object to its text.
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool value) { FAutoWidth = value; }
    long double CharSpacing() const { return FCharSpacing; }
    void SetCharSpacing(long double value) { FCharSpacing = value; }
    bool Clipped() const { return FClipped; }
    void SetClipped(bool value) { FClipped = value; }
    TqorFormat* DisplayFormat() const { return FDisplayFormat.get(); }
    void SetDisplayFormat(TqorFormat* value) { FDisplayFormat->Assign(value); }
    const QString& ExpressionDelimiters() const { return FExpressionDelimiters; }
    void SetExpressionDelimiters(const QString& value) { FExpressionDelimiters = value; }
    TqorCustomMemoView* FlowTo() const { return FFlowTo; }
    void SetFlowTo(TqorCustomMemoView* value);
    bool FirstParaBreak() const { return FFirstParaBreak; }
    void SetFirstParaBreak(bool value) { FFirstParaBreak = value; }
    long double GapX() const { return FGapX; }
    void SetGapX(long double value) { FGapX = value; }
    long double GapY() const { return FGapY; }
    void SetGapY(long double value) { FGapY = value; }
    TqorHAlign HAlign() const { return FHAlign; }
    void SetHAlign(TqorHAlign value) { FHAlign = value; }
    bool HideZeros() const { return FHideZeros; }
    void SetHideZeros(bool value) { FHideZeros = value; }
    TqorHighlight* Highlight() const { return FHighlight.get(); }
    void SetHighlight(TqorHighlight* value) { FHighlight->Assign(value); }
    bool LastParaBreak() const { return FLastParaBreak; }
    void SetLastParaBreak(bool value) { FLastParaBreak = value; }
    long double LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(long double value) { FLineSpacing = value; }
    long double ParagraphGap() const { return FParagraphGap; }
    void SetParagraphGap(long double value) { FParagraphGap = value; }
    const QString& PartMemo() const { return FPartMemo; }
    void SetPartMemo(const QString& value) { FPartMemo = value; }
    int Rotation() const { return FRotation; }
    // Degrees modulo 360, keeping the sign: -90 stays -90, 450 becomes 90.
    void SetRotation(int value) { FRotation = value % 360; }
    bool RTLReading() const { return FRTLReading; }
    void SetRTLReading(bool value) { FRTLReading = value; }
    const QString& Style() const { return FStyle; }
    // Stores the name and takes the look of the report's style of that name, if any.
    void SetStyle(const QString& value);
    // Only the name, the look unchanged.
    void SetStyleName(const QString& value) { FStyle = value; }
    bool SuppressRepeated() const { return FSuppressRepeated; }
    void SetSuppressRepeated(bool value) { FSuppressRepeated = value; }
    bool Underlines() const { return FUnderlines; }
    void SetUnderlines(bool value) { FUnderlines = value; }
    TqorVAlign VAlign() const { return FVAlign; }
    void SetVAlign(TqorVAlign value) { FVAlign = value; }
    bool WordBreak() const { return FWordBreak; }
    void SetWordBreak(bool value) { FWordBreak = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }
    bool Wysiwyg() const { return FWysiwyg; }
    void SetWysiwyg(bool value) { FWysiwyg = value; }
    const Variant& LastValue() const { return FLastValue; }
    // Set by the prepared-pages store before the object is drawn.
    int TotalPages = 0;
    int CopyNo = 0;
    long double PrintScale = 0;
    // The text box of the last BeginDraw.
    const TRectF& TextRect() const { return FTextRect; }

    // Stored conditions.
    bool IsCharSpacingStored() const { return FCharSpacing != 0; }
    bool IsExpressionDelimitersStored() const;
    bool IsGapXStored() const { return FGapX != 2; }
    bool IsGapYStored() const { return FGapY != 1; }
    bool IsHighlightStored() const { return !FHighlight->Condition().trimmed().isEmpty(); }
    bool IsLineSpacingStored() const { return FLineSpacing != 2; }
    bool IsParagraphGapStored() const { return FParagraphGap != 0; }

    // ---- TqorSerializable: the text travels as the attribute Text (u in prepared pages)
    bool HasSerialText() const override { return true; }
    QString SerialText() const override { return Text(); }
    void SetSerialText(const QString& value) override { SetText(value); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // A renderer over `text` in the current TextRect, on `canvas` (nullptr: measuring only).
    std::unique_ptr<TAdvancedTextRenderer> MakeRenderer(TCanvas* canvas, const QString& text, TqorFont* font,
                                                        float lineHeight) const;
    // The text box at scale 1 for measuring.
    void BeginMeasure();
    // The width the text needs without wrapping, gaps included (automatic width).
    long double NaturalWidth();
    void DrawUnderlines(TCanvas* canvas, float lineHeight);
    void DrawSimpleText(TCanvas* canvas, const QString& text, const TqorFont& font);
    // Text expansion for GetData.
    QString ExpandText(const QString& text);
    // The bound field's content as the text.
    void GetFieldData();
    // What the designer shows: a bound field as its reference ([Customers."Name"]), else the
    // text.
    QString DesignText() const;
    // Takes the overflow of the text object that flows into this one, printed as it is; the
    // template's text and AllowExpressions come back after this object's next AfterPrint.
    void ReceiveFlow(const QString& text);

    bool FAllowExpressions = true;
    bool FAllowHTMLTags = false;
    bool FAutoWidth = false;
    long double FCharSpacing = 0;
    bool FClipped = true;
    TObjectPtr<TqorFormat> FDisplayFormat;
    QString FExpressionDelimiters = QStringLiteral("[,]");
    TqorCustomMemoView* FFlowTo = nullptr;
    bool FFirstParaBreak = false;
    long double FGapX = 2;
    long double FGapY = 1;
    TqorHAlign FHAlign = haLeft;
    bool FHideZeros = false;
    TObjectPtr<TqorHighlight> FHighlight;
    bool FLastParaBreak = false;
    long double FLineSpacing = 2;
    TObjectPtr<TqorWideStrings> FMemo;
    long double FParagraphGap = 0;
    QString FPartMemo;
    int FRotation = 0;
    bool FRTLReading = false;
    QString FStyle;
    bool FSuppressRepeated = false;
    QString FTempMemo;
    bool FUnderlines = false;
    TqorVAlign FVAlign = vaTop;
    Variant FValue;
    bool FWordBreak = false;
    bool FWordWrap = true;
    bool FWysiwyg = true;
    Variant FLastValue = Null();
    TRectF FTextRect;
    struct TFlowState {
        bool Active = false;
        bool AllowExpressions = true;
        QString Text;
    } FFlowIn;
};

class TqorMemoView : public TPublished<TqorMemoView, TqorCustomMemoView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

// System text: aggregates and system variables the designer inserts.
class TqorSysMemoView : public TPublished<TqorSysMemoView, TqorCustomMemoView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetDescription() const override;
};
