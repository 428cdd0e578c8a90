// TqorCustomMemoView and its published classes: class tables, properties, styles and the
// prepared-object attributes.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML.h"
#include "platform/Formatting.h"
#include "report/qorClass_dataset.h"

#include <string_view>

template <>
const TTypeInfo* TypeInfoOf<TqorHAlign>() {
    return EnumTypeInfo<TqorHAlign>("TqorHAlign", {"haLeft", "haRight", "haCenter", "haBlock"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorVAlign>() {
    return EnumTypeInfo<TqorVAlign>("TqorVAlign", {"vaTop", "vaBottom", "vaCenter"});
}

namespace {

// One published property of the text objects, declared once for both published classes.
template <typename Self>
void DeclareMemoProperty(TClassDeclaration<Self>& c, std::string_view name) {
    using M = TqorCustomMemoView;
    const QString text = QString::fromLatin1(name.data(), qsizetype(name.size()));
    if (name == "AutoWidth")
        c.Property(text, &M::AutoWidth, &M::SetAutoWidth).Default(false);
    else if (name == "AllowExpressions")
        c.Property(text, &M::AllowExpressions, &M::SetAllowExpressions).Default(true);
    else if (name == "AllowHTMLTags")
        c.Property(text, &M::AllowHTMLTags, &M::SetAllowHTMLTags).Default(false);
    else if (name == "CharSpacing")
        c.Property(text, &M::CharSpacing, &M::SetCharSpacing).Stored(&M::IsCharSpacingStored);
    else if (name == "Clipped")
        c.Property(text, &M::Clipped, &M::SetClipped).Default(true);
    else if (name == "Color")
        c.Property(text, &M::Color, &M::SetColor).Type(AlphaColorTypeInfo()).Default(0);
    else if (name == "Cursor")
        c.Property(text, &M::Cursor, &M::SetCursor).Type(CursorTypeInfo()).Default(0);
    else if (name == "DataField")
        c.Property(text, &M::DataField, &M::SetDataField);
    else if (name == "DataSet")
        c.Property(text, &M::DataSet, &M::SetDataSet);
    else if (name == "DataSetName")
        c.Property(text, &M::DataSetName, &M::SetDataSetName);
    else if (name == "DisplayFormat")
        c.Property(text, &M::DisplayFormat, &M::SetDisplayFormat);
    else if (name == "ExpressionDelimiters")
        c.Property(text, &M::ExpressionDelimiters, &M::SetExpressionDelimiters)
            .Stored(&M::IsExpressionDelimitersStored);
    else if (name == "FirstParaBreak")
        c.Property(text, &M::FirstParaBreak, &M::SetFirstParaBreak).Default(false);
    else if (name == "FlowTo")
        c.Property(text, &M::FlowTo, &M::SetFlowTo);
    else if (name == "Font")
        c.Property(text, &M::Font, &M::SetFont).Stored(&M::IsFontStored);
    else if (name == "Frame")
        c.Property(text, &M::Frame, &M::SetFrame);
    else if (name == "GapX")
        c.Property(text, &M::GapX, &M::SetGapX).Stored(&M::IsGapXStored);
    else if (name == "GapY")
        c.Property(text, &M::GapY, &M::SetGapY).Stored(&M::IsGapYStored);
    else if (name == "HAlign")
        c.Property(text, &M::HAlign, &M::SetHAlign).Default(haLeft);
    else if (name == "HideZeros")
        c.Property(text, &M::HideZeros, &M::SetHideZeros).Default(false);
    else if (name == "Highlight")
        c.Property(text, &M::Highlight, &M::SetHighlight).Stored(&M::IsHighlightStored);
    else if (name == "LastParaBreak")
        c.Property(text, &M::LastParaBreak, &M::SetLastParaBreak).Default(false);
    else if (name == "LineSpacing")
        c.Property(text, &M::LineSpacing, &M::SetLineSpacing).Stored(&M::IsLineSpacingStored);
    else if (name == "Memo")
        c.Property(text, &M::Memo, &M::SetMemo);
    else if (name == "ParagraphGap")
        c.Property(text, &M::ParagraphGap, &M::SetParagraphGap).Stored(&M::IsParagraphGapStored);
    else if (name == "ParentFont")
        c.Property(text, &M::ParentFont, &M::SetParentFont).Default(true);
    else if (name == "Rotation")
        c.Property(text, &M::Rotation, &M::SetRotation).Default(0);
    else if (name == "RTLReading")
        c.Property(text, &M::RTLReading, &M::SetRTLReading).Default(false);
    else if (name == "Style")
        c.Property(text, &M::Style, &M::SetStyle);
    else if (name == "SuppressRepeated")
        c.Property(text, &M::SuppressRepeated, &M::SetSuppressRepeated).Default(false);
    else if (name == "TagStr")
        c.Property(text, &M::TagStr, &M::SetTagStr);
    else if (name == "Underlines")
        c.Property(text, &M::Underlines, &M::SetUnderlines).Default(false);
    else if (name == "URL")
        c.Property(text, &M::URL, &M::SetURL);
    else if (name == "VAlign")
        c.Property(text, &M::VAlign, &M::SetVAlign).Default(vaTop);
    else if (name == "WordBreak")
        c.Property(text, &M::WordBreak, &M::SetWordBreak).Default(false);
    else if (name == "WordWrap")
        c.Property(text, &M::WordWrap, &M::SetWordWrap).Default(true);
    else if (name == "Wysiwyg")
        c.Property(text, &M::Wysiwyg, &M::SetWysiwyg).Default(true);
    else
        throw EInvalidOperation(QStringLiteral("No text-object property ") + text);
}

template <typename Self>
void DeclareMemoProperties(TClassDeclaration<Self>& c, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        DeclareMemoProperty(c, name);
}

} // namespace

void TqorCustomMemoView::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomMemoView");
}

void TqorMemoView::DeclareClass(TDeclare& c) {
    c.Name("TqorMemoView");
    DeclareMemoProperties(c, {"AutoWidth",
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
    DeclareMemoProperties(c, {"AutoWidth", "CharSpacing", "Color", "DisplayFormat", "Font", "Frame", "GapX",
                              "GapY", "HAlign", "HideZeros", "Highlight", "Memo", "ParentFont", "Rotation",
                              "RTLReading", "Style", "SuppressRepeated", "VAlign", "WordWrap"});
}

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

bool TqorCustomMemoView::IsExpressionDelimitersStored() const {
    return FExpressionDelimiters != u"[,]";
}

void TqorCustomMemoView::SetFlowTo(TqorCustomMemoView* value) {
    if (value == FFlowTo) return;
    if (FFlowTo) FFlowTo->RemoveFreeNotification(this);
    FFlowTo = value;
    if (FFlowTo) FFlowTo->FreeNotification(this);
}

void TqorCustomMemoView::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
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
        if (at >= 0) text.replace(at, 12, QString::number(TotalPages));
    }
    return text;
}

// ---- prepared objects

QString TqorCustomMemoView::Diff(TqorComponent* component) {
    QString out = inherited::Diff(component);
    auto* memo = ObjectAs<TqorCustomMemoView>(component);
    if (!memo) return out;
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

    if (FFirstParaBreak) qorAppendDiff(out, u"FirstParaBreak", QStringLiteral("1"));
    if (FLastParaBreak) qorAppendDiff(out, u"LastParaBreak", QStringLiteral("1"));
    // The next part of a split text starts as this one ended.
    FFirstParaBreak = FLastParaBreak;
    FLastParaBreak = false;
    return out;
}
