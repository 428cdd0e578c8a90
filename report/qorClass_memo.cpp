// TqorCustomMemoView and its published classes: class tables, properties, styles and the
// prepared-object attributes.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML.h"
#include "platform/Formatting.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_memo_declare.h"

template <>
const TTypeInfo* TypeInfoOf<TqorHAlign>() {
    return EnumTypeInfo<TqorHAlign>("TqorHAlign", {"haLeft", "haRight", "haCenter", "haBlock"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorVAlign>() {
    return EnumTypeInfo<TqorVAlign>("TqorVAlign", {"vaTop", "vaBottom", "vaCenter"});
}

void TqorCustomMemoView::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomMemoView");
}

void TqorMemoView::DeclareClass(TDeclare& c) {
    c.Name("TqorMemoView");
    // The full published list for the text object. Properties absent from a list keep their field
    // defaults.
    qorDeclareMemoProperties(c, {"AutoWidth",
                                 "AllowExpressions",
                                 "AllowHTMLTags",
                                 "CharSpacing",
                                 "Clipped",
                                 "Color",
                                 "DataField",
                                 "DataSet",
                                 "DataSetName",
                                 "DisplayFormat",
                                 "ExpressionDelimiters",
                                 "FlowTo",
                                 "Font",
                                 "Frame",
                                 "GapX",
                                 "GapY",
                                 "HAlign",
                                 "HideZeros",
                                 "Highlight",
                                 "LineSpacing",
                                 "Memo",
                                 "ParagraphGap",
                                 "ParentFont",
                                 "Rotation",
                                 "RTLReading",
                                 "Style",
                                 "SuppressRepeated",
                                 "Underlines",
                                 "WordBreak",
                                 "WordWrap",
                                 "Wysiwyg",
                                 "VAlign",
                                 "FirstParaBreak",
                                 "LastParaBreak",
                                 "Cursor",
                                 "TagStr",
                                 "URL"});
}

void TqorSysMemoView::DeclareClass(TDeclare& c) {
    c.Name("TqorSysMemoView");
    // System text publishes a subset: no expression, tag or data-binding settings, no flow,
    // paragraph breaks, wrapping details, Cursor, TagStr or URL. AllowExpressions therefore stays
    // at its default of true.
    qorDeclareMemoProperties(c,
                             {"AutoWidth", "CharSpacing", "Color", "DisplayFormat", "Font", "Frame", "GapX",
                              "GapY", "HAlign", "HideZeros", "Highlight", "Memo", "ParentFont", "Rotation",
                              "RTLReading", "Style", "SuppressRepeated", "VAlign", "WordWrap"});
}

// The format, highlight and lines are owned sub-objects created once. Their setters copy with
// Assign, so these pointers stay the same for the object's lifetime.
TqorCustomMemoView::TqorCustomMemoView(TComponent* owner)
    : TPublished(owner), FDisplayFormat(Construct<TqorFormat>()), FHighlight(Construct<TqorHighlight>()),
      FMemo(Construct<TqorWideStrings>()) {
    SetqoComponentStyle(qoComponentStyle() - TqorComponentStyle{csDefaultDiff});
}

TqorCustomMemoView::~TqorCustomMemoView() = default;

QString TqorCustomMemoView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obText"));
}

QString TqorSysMemoView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obSysText"));
}

// Stored only when different from the default "[,]".
bool TqorCustomMemoView::IsExpressionDelimitersStored() const {
    return FExpressionDelimiters != u"[,]";
}

// Setting the same target again is a no-op. Otherwise the old target stops notifying this object
// and the new one starts, so Notification can clear the link when the target is removed.
void TqorCustomMemoView::SetFlowTo(TqorCustomMemoView* value) {
    if (value == FFlowTo) return;
    if (FFlowTo) FFlowTo->RemoveFreeNotification(this);
    FFlowTo = value;
    if (FFlowTo) FFlowTo->FreeNotification(this);
}

void TqorCustomMemoView::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Runs after the inherited handling and drops the link to a removed flow target.
    if (operation == opRemove && component == FFlowTo) FFlowTo = nullptr;
}

// ---- styles

void TqorCustomMemoView::ApplyStyle(const TqorStyleItem* style) {
    if (!style) return;
    SetColor(style->Color());
    SetFont(style->Font());
    Frame()->Assign(style->Frame());
}

void TqorCustomMemoView::SetStyle(const QString& value) {
    FStyle = value;
    // The name is kept even when no report owns the object or no style of that name exists. In
    // both cases the look stays unchanged, since ApplyStyle ignores nullptr.
    if (TqorReport* report = OwnerReport()) ApplyStyle(report->Styles()->Find(value));
}

// ---- values

QString TqorCustomMemoView::FormatData(const Variant& value, const TqorFormat* format) {
    return qorFormatValue(value, format ? *format : *FDisplayFormat);
}

QString TqorCustomMemoView::GetComponentText() {
    QString text = Text();
    if (FAllowExpressions) {
        const qsizetype at = text.indexOf(u"[TOTALPAGES]", 0, Qt::CaseInsensitive);
        // Only the first case-insensitive match is replaced; 12 is the length of "[TOTALPAGES]".
        // For example, "Page of [totalpages]" with TotalPages 5 becomes "Page of 5".
        if (at >= 0) text.replace(at, 12, QString::number(TotalPages));
    }
    return text;
}

// ---- prepared objects

QString TqorCustomMemoView::Diff(TqorComponent* component) {
    // Starts from the inherited attributes. A component that is not a text object gets nothing
    // more.
    QString out = inherited::Diff(component);
    auto* memo = ObjectAs<TqorCustomMemoView>(component);
    if (!memo) return out;
    // Each attribute below is written only when it differs from the reference component, and it
    // carries this object's value. For the highlight, only Active is compared.
    if (FAutoWidth != memo->FAutoWidth) qorAppendDiff(out, u"AutoWidth", qorBoolDiff(FAutoWidth));
    if (FloatDiff(FCharSpacing, memo->FCharSpacing))
        qorAppendDiff(out, u"CharSpacing", FloatToStr(FCharSpacing));
    if (FloatDiff(FGapX, memo->FGapX)) qorAppendDiff(out, u"GapX", FloatToStr(FGapX));
    if (FloatDiff(FGapY, memo->FGapY)) qorAppendDiff(out, u"GapY", FloatToStr(FGapY));
    if (FHAlign != memo->FHAlign) qorAppendDiff(out, u"HAlign", QString::number(FHAlign));
    if (FHighlight->Active() != memo->Highlight()->Active())
        qorAppendDiff(out, u"Highlight.Active", qorBoolDiff(FHighlight->Active()));
    if (FloatDiff(FLineSpacing, memo->FLineSpacing))
        qorAppendDiff(out, u"LineSpacing", FloatToStr(FLineSpacing));

    // The text always, without its final line break.
    QString text = Text();
    // Only one trailing "\r\n" is removed. The text is written as attribute u even when it equals
    // the reference's.
    if (text.endsWith(u"\r\n")) text.chop(2);
    qorAppendDiff(out, u"u", qorStrToXML(text));

    if (FloatDiff(FParagraphGap, memo->FParagraphGap))
        qorAppendDiff(out, u"ParagraphGap", FloatToStr(FParagraphGap));
    if (FRotation != memo->FRotation) qorAppendDiff(out, u"Rotation", QString::number(FRotation));
    if (FRTLReading != memo->FRTLReading) qorAppendDiff(out, u"RTLReading", qorBoolDiff(FRTLReading));
    if (FUnderlines != memo->FUnderlines) qorAppendDiff(out, u"Underlines", qorBoolDiff(FUnderlines));
    if (FVAlign != memo->FVAlign) qorAppendDiff(out, u"VAlign", QString::number(FVAlign));
    if (FWordWrap != memo->FWordWrap) qorAppendDiff(out, u"WordWrap", qorBoolDiff(FWordWrap));
    const TqorFormat* mine = FDisplayFormat.get();
    const TqorFormat* theirs = memo->DisplayFormat();
    if (mine->Kind() != theirs->Kind())
        qorAppendDiff(out, u"DisplayFormat.Kind", QString::number(mine->Kind()));
    if (mine->DecimalSeparator() != theirs->DecimalSeparator())
        qorAppendDiff(out, u"DisplayFormat.DecimalSeparator", qorStrToXML(mine->DecimalSeparator()));
    if (mine->ThousandSeparator() != theirs->ThousandSeparator())
        qorAppendDiff(out, u"DisplayFormat.ThousandSeparator", qorStrToXML(mine->ThousandSeparator()));
    if (mine->FormatStr() != theirs->FormatStr())
        qorAppendDiff(out, u"DisplayFormat.FormatStr", qorStrToXML(mine->FormatStr()));

    // These two flags are written whenever they are set, without comparing to the reference.
    if (FFirstParaBreak) qorAppendDiff(out, u"FirstParaBreak", QStringLiteral("1"));
    if (FLastParaBreak) qorAppendDiff(out, u"LastParaBreak", QStringLiteral("1"));
    // The next part of a split text starts as this one ended.
    FFirstParaBreak = FLastParaBreak;
    FLastParaBreak = false;
    return out;
}
