#pragma once
// `TqorView`: the visible report object, base of the text, picture, line and shape objects and
// of the add-in objects. Part of report/qorClass.h; include that.
//
// A view has a background `Color` (0: none), an owned `Frame`, its alignment inside the parent,
// how it shifts below growing objects, a hyperlink and a tag text (both may hold bracketed
// expressions, expanded while printing). Drawing works in device pixels: `BeginDraw` turns the
// float geometry into the integer box `X`, `Y`, `X1`, `Y1` for a scale and an offset, then
// `DrawBackground` and `DrawFrame` paint. Subclasses draw their content between or after them.
//
//     view->Draw(&canvas, 1, 1, 0, 0);   // at 96 dpi, at the page's origin
#include "report/qorClass_frame.h"

#include "platform/CanvasTypes.h"

#include <functional>

class TqorDataSet;
class TqorReport;

enum TqorShiftMode { smDontShift, smAlways, smWhenOverlapped };
template <>
const TTypeInfo* TypeInfoOf<TqorShiftMode>();

// The types of the script events stored in templates: strings naming a script procedure.
const TTypeInfo* qorNotifyEventTypeInfo();       // "TqorNotifyEvent"
const TTypeInfo* qorPreviewClickEventTypeInfo(); // "TqorPreviewClickEvent"

class TqorView : public TPublished<TqorView, TqorReportComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorView(TComponent* owner = nullptr);
    ~TqorView() override;

    // ---- drawing
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;
    // The device box for the transform; a drop shadow takes its width off the right and bottom.
    virtual void BeginDraw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                           long double offsetY);
    virtual void DrawBackground();
    virtual void DrawFrame();

    // ---- print cycle: the tag text and hyperlink are expanded while printing and come back
    // afterwards; BeforePrint makes this object the script's Self.
    void BeforePrint() override;
    void GetData() override;
    void AfterPrint() override;

    // ---- prepared objects
    QString Diff(TqorComponent* component) override;

    // ---- properties
    TqorAlign Align() const { return FAlign; }
    void SetAlign(TqorAlign value) { FAlign = value; }
    TAlphaColor Color() const { return FColor; }
    virtual void SetColor(TAlphaColor value) { FColor = value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }
    const QString& DataField() const { return FDataField; }
    void SetDataField(const QString& value) { FDataField = value; }
    // The bound dataset; setting it also sets DataSetName to its user name.
    TqorDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TqorDataSet* value);
    // The bound dataset's user name, or the name stored while none is bound; setting it looks
    // the dataset up by that name.
    QString DataSetName() const;
    void SetDataSetName(const QString& value);
    // Bound to a field: a dataset and a field name.
    bool IsDataField() const { return FDataSet && !FDataField.isEmpty(); }
    TqorFrame* Frame() const { return FFrame.get(); }
    void SetFrame(TqorFrame* value) { FFrame->Assign(value); }
    bool Printable() const { return FPrintable; }
    void SetPrintable(bool value) { FPrintable = value; }
    TqorShiftMode ShiftMode() const { return FShiftMode; }
    void SetShiftMode(TqorShiftMode value) { FShiftMode = value; }
    const QString& TagStr() const { return FTagStr; }
    void SetTagStr(const QString& value) { FTagStr = value; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    const QString& URL() const { return FURL; }
    void SetURL(const QString& value) { FURL = value; }
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool value) { FPlainText = value; }
    TBrushKind BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushKind value) { FBrushStyle = value; }

    // ---- the last drawing: device box and transform
    int X() const { return FX; }
    int Y() const { return FY; }
    int X1() const { return FX1; }
    int Y1() const { return FY1; }
    int DX() const { return FDX; }
    int DY() const { return FDY; }
    long double FrameWidth() const { return FFrameWidth; }
    long double ScaleX() const { return FScaleX; }
    long double ScaleY() const { return FScaleY; }
    long double OffsetX() const { return FOffsetX; }
    long double OffsetY() const { return FOffsetY; }
    TCanvas* Canvas() const { return FCanvas; }

protected:
    TqorAlign ViewAlign() const override { return FAlign; }
    // The bound dataset going away unbinds it.
    void Notification(TComponent* component, TOperation operation) override;
    // The report this object belongs to; nullptr outside one.
    TqorReport* OwnerReport();
    // The text with its bracketed expressions replaced by their values as text; unchanged
    // outside a report.
    QString ExpandExpressions(const QString& text);

    // The device box, for subclasses that normalise or adjust it while drawing.
    int FX = 0, FY = 0, FX1 = 0, FY1 = 0, FDX = 0, FDY = 0;

private:
    void BindDataSet(TqorDataSet* value);

    TqorAlign FAlign = baNone;
    TAlphaColor FColor = 0;
    TCursor FCursor = 0;
    QString FDataField;
    TqorDataSet* FDataSet = nullptr;
    QString FDataSetName;
    TObjectPtr<TqorFrame> FFrame;
    bool FPrintable = true;
    TqorShiftMode FShiftMode = smAlways;
    QString FTagStr;
    QString FTempTag;
    QString FTempURL;
    QString FHint;
    bool FShowHint = false;
    QString FURL;
    bool FPlainText = false;
    TBrushKind FBrushStyle = bkNone;
    long double FFrameWidth = 0;
    long double FScaleX = 1, FScaleY = 1, FOffsetX = 0, FOffsetY = 0;
    TCanvas* FCanvas = nullptr;
};

// Rounded to the nearest device pixel, halves to even (absurd values are clamped, not raised).
int qorRoundPixel(long double value);

// The text with every part between `open` and `close` (nesting counted, delimiters inside quotes
// ignored) replaced by `evaluate` of the inner text. The scan resumes after each inserted
// result, so results are never scanned again, and stops at the first opener with no match.
QString qorExpandDelimited(const QString& text, QStringView open, QStringView close,
                           const std::function<QString(const QString&)>& evaluate);

// Sets the canvas's stroke dash for a frame style: dashes and dots for fsDash to fsDashDotDot,
// solid for the others (a double frame is drawn as two solid lines).
void qorSetFrameDash(TCanvas* canvas, TqorFrameStyle style);

// Registers the visible report objects and their parts with the class registry; part of the
// report layer's start-up (qorReportComponentInitialize).
void qorViewClassesInitialize();
