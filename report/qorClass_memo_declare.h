/*
 * Turns a property name into a declaration on a class declaration, bound to the getter and setter
 * of TqorCustomMemoView, and where the property has one, a Default value or a Stored predicate.
 * Each published text class passes qorDeclareMemoProperties its own list, and the names are
 * declared one by one in that order. A name that the chain does not know throws EInvalidOperation
 * while the class is being declared, so a typo shows up at registration and not later when a
 * report is loaded.
 */
#pragma once
// The published properties of the text objects, declared by name: each published text class
// (plain, system, dot-matrix) lists the ones it publishes, in its order, and each property is
// written down once here.
//
//     qorDeclareMemoProperties(c, {"AutoWidth", "Memo", "WordWrap"});
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClass_dataset.h"

#include <string_view>

// One published property of the text objects, declared once for both published classes.
// One published property of the text objects, declared once for both published classes.
template <typename Self>
void qorDeclareMemoProperty(TClassDeclaration<Self>& c, std::string_view name) {
    using M = TqorCustomMemoView;
    // The view need not end in a null character, so its size is passed explicitly. The names are
    // plain ASCII literals, which Latin-1 maps one to one.
    const QString text = QString::fromLatin1(name.data(), qsizetype(name.size()));
    // The names are compared exactly and with case, so "autowidth" or a name with a trailing blank
    // reaches the final throw. Properties with a Stored predicate leave the decision to that
    // member function instead of a fixed Default value.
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

// Declares the properties in the order they are listed, which is the order that class publishes
// them in.
template <typename Self>
void qorDeclareMemoProperties(TClassDeclaration<Self>& c, std::initializer_list<std::string_view> names) {
    // If a name throws, the names before it in the list are already declared and the ones after it
    // are not.
    for (std::string_view name : names)
        qorDeclareMemoProperty(c, name);
}
