// The dot-matrix objects and page: class tables, fonts, grid snapping, codes and attributes.
#include "report/qorDMPClass.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML.h"
#include "platform/Formatting.h"
#include "report/qorClass_memo_declare.h"
#include "report/qorDsgnIntf.h"

#include <cmath>

template <>
const TTypeInfo* TypeInfoOf<TqorDMPFontStyle>() {
    // The names are listed in the enumeration's order, fsxBold to fsx12cpi and fsx15cpi.
    return EnumTypeInfo<TqorDMPFontStyle>(
        "TqorDMPFontStyle", {"fsxBold", "fsxItalic", "fsxUnderline", "fsxSuperScript", "fsxSubScript",
                             "fsxCondensed", "fsxWide", "fsx12cpi", "fsx15cpi"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorDMPFontStyles>() {
    return SetTypeInfo<TqorDMPFontStyle>("TqorDMPFontStyles");
}

namespace {

// The page an object stands on, when it is a dot-matrix page.
TqorDMPPage* DMPPageOf(TqorComponent* object) {
    // Gives nullptr when the page is not a dot-matrix page. Callers then leave the style
    // unchanged.
    return ObjectAs<TqorDMPPage>(object->Page());
}

// `out` and, when the template object's style differs, the style as prepared pages write it:
// the set's bits as a decimal number.
template <typename T>
QString WithFontStyleDiff(QString out, TqorDMPFontStyles mine, TqorComponent* component) {
    // The style is appended only when the template object has the same class and a different
    // style, written as the number of the set's bits.
    auto* original = ObjectAs<T>(component);
    if (original && original->FontStyle() != mine)
        qorAppendDiff(out, u"FontStyle", QString::number(mine.Bits()));
    return out;
}

// Runs `change` on the font without the font's change notification, which would make the
// object stop following its parent's font.
template <typename F>
void WithoutFontNotification(TqorFont* font, F change) {
    const TNotifyEvent saved = font->OnChange;
    font->OnChange = TNotifyEvent();
    change();
    font->OnChange = saved;
}

} // namespace

// Every dot-matrix font is Courier New at size 12. Only bold, italic and underline reach the
// screen style; the other style flags leave the font as it is.
void qorResetDMPFont(TqorFont* font, TqorDMPFontStyles style) {
    WithoutFontNotification(font, [&] {
        font->SetName(QStringLiteral("Courier New"));
        font->SetSize(12);
        TFontStyles styles;
        if (style.Contains(fsxBold)) styles.Include(fsBold);
        if (style.Contains(fsxItalic)) styles.Include(fsItalic);
        if (style.Contains(fsxUnderline)) styles.Include(fsUnderline);
        font->SetStyle(styles);
    });
}

// ---- text

void TqorDMPMemoView::DeclareClass(TDeclare& c) {
    using M = TqorDMPMemoView;
    c.Name("TqorDMPMemoView");
    qorDeclareMemoProperties(c, {"AutoWidth", "AllowExpressions", "DataField", "DataSet", "DataSetName",
                                 "DisplayFormat", "ExpressionDelimiters", "FlowTo"});
    c.Property("FontStyle", &M::FontStyle, &M::SetFontStyle).Stored(&M::IsFontStored);
    qorDeclareMemoProperties(c, {"Frame", "HAlign", "HideZeros", "Memo", "ParentFont", "RTLReading",
                                 "SuppressRepeated", "WordWrap"});
    c.Property("TruncOutboundText", &M::TruncOutboundText, &M::SetTruncOutboundText);
    qorDeclareMemoProperty(c, "VAlign");
}

void TqorDMPMemoView::AfterConstruction() {
    inherited::AfterConstruction();
    // Runs after the base construction, so the fixed font and zero spacings replace the base
    // defaults.
    ResetFontOptions();
}

QString TqorDMPMemoView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obDMPText"));
}

// Zero character spacing and gaps plus line spacing 1 keep the text on the character grid.
void TqorDMPMemoView::ResetFontOptions() {
    qorResetDMPFont(Font(), FFontStyle);
    SetCharSpacing(0);
    SetLineSpacing(1);
    SetGapX(0);
    SetGapY(0);
}

void TqorDMPMemoView::SetFontStyle(TqorDMPFontStyles value) {
    FFontStyle = value;
    // An explicit style stops following the page's font.
    SetParentFont(false);
    ResetFontOptions();
}

void TqorDMPMemoView::SetParentFont(bool value) {
    inherited::SetParentFont(value);
    // Turning ParentFont off keeps the current style.
    if (!value) return;
    // Following the page keeps ParentFont set, so that later changes of the page reach here.
    if (TqorDMPPage* page = DMPPageOf(this)) {
        FFontStyle = page->FontStyle();
        ResetFontOptions();
    }
}

void TqorDMPMemoView::SetLeft(long double value) {
    // Right-aligned texts snap their left edge with qorTruncToGrid. All others use qorRoundToGrid.
    inherited::SetLeft(Align() == baRight ? qorTruncToGrid(value, qo1CharX)
                                          : qorRoundToGrid(value, qo1CharX));
}

void TqorDMPMemoView::SetTop(long double value) {
    inherited::SetTop(qorRoundToGrid(value, qo1CharY));
}

void TqorDMPMemoView::SetWidth(long double value) {
    inherited::SetWidth(qorRoundToGrid(value, qo1CharX));
}

void TqorDMPMemoView::SetHeight(long double value) {
    inherited::SetHeight(qorRoundToGrid(value, qo1CharY));
}

void TqorDMPMemoView::SetBoundsDirect(long double left, long double top, long double width,
                                      long double height) {
    // Calls the TqorComponent setters directly, so the bounds are taken without the grid snapping
    // of this class's setters.
    TqorComponent::SetLeft(left);
    TqorComponent::SetTop(top);
    TqorComponent::SetWidth(width);
    TqorComponent::SetHeight(height);
}

// Calculated sizes are snapped to the grid too, so auto-sized texts keep whole cells.
long double TqorDMPMemoView::CalcHeight() {
    return qorRoundToGrid(inherited::CalcHeight(), qo1CharY);
}

long double TqorDMPMemoView::CalcWidth() {
    return qorRoundToGrid(inherited::CalcWidth(), qo1CharX);
}

void TqorDMPMemoView::DrawFrame() {
    // The frame is drawn half a character cell outside the text on every side. The saved text box
    // is restored afterwards.
    const int x = FX, y = FY, x1 = FX1, y1 = FY1;
    const long double halfX = qo1CharX / 2, halfY = qo1CharY / 2;
    FX = qorRoundPixel((AbsLeft() - halfX) * ScaleX() + OffsetX());
    FY = qorRoundPixel((AbsTop() - halfY) * ScaleY() + OffsetY());
    FX1 = qorRoundPixel((AbsLeft() + Width() + halfX) * ScaleX() + OffsetX());
    FY1 = qorRoundPixel((AbsTop() + Height() + halfY) * ScaleY() + OffsetY());
    inherited::DrawFrame();
    // The text keeps its own box.
    FX = x;
    FY = y;
    FX1 = x1;
    FY1 = y1;
}

QString TqorDMPMemoView::GetoutBoundText() const {
    // Lines and columns are the numbers of whole cells, rounded. With a height of 3 cells and a
    // memo of 5 lines, 3 lines come out, each cut to the column count and ended with CR LF. A
    // negative width gives empty lines.
    const int lines = qorRoundPixel(Height() / qo1CharY);
    const int columns = qorRoundPixel(Width() / qo1CharX);
    QString out;
    const TqorWideStrings* memo = Memo();
    for (int i = 0; i < memo->Count() && i + 1 <= lines; ++i) {
        out += memo->Strings(i).left(std::max(columns, 0));
        out += QStringLiteral("\r\n");
    }
    return out;
}

QString TqorDMPMemoView::Diff(TqorComponent* component) {
    return WithFontStyleDiff<TqorDMPMemoView>(inherited::Diff(component), FFontStyle, component);
}

// ---- line

void TqorDMPLineView::DeclareClass(TDeclare& c) {
    using L = TqorDMPLineView;
    c.Name("TqorDMPLineView");
    c.Property("FontStyle", &L::FontStyle, &L::SetFontStyle).Stored(&L::IsFontStored);
    c.Property("ParentFont", &TqorComponent::ParentFont, &L::SetParentFont).Default(true);
}

void TqorDMPLineView::AfterConstruction() {
    inherited::AfterConstruction();
    // Reapplies the current position through the snapping setters, so a new line starts on the
    // half-cell grid.
    SetLeft(Left());
    SetTop(Top());
}

QString TqorDMPLineView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obDMPLine"));
}

void TqorDMPLineView::SetFontStyle(TqorDMPFontStyles value) {
    FFontStyle = value;
    SetParentFont(false);
}

void TqorDMPLineView::SetParentFont(bool value) {
    inherited::SetParentFont(value);
    if (!value) return;
    if (TqorDMPPage* page = DMPPageOf(this)) FFontStyle = page->FontStyle();
}

void TqorDMPLineView::SetLeft(long double value) {
    // Lines sit on cell centres. A negative value truncates and subtracts half a cell, right
    // alignment rounds and subtracts half, and all else truncates and adds half.
    const long double half = qo1CharX / 2;
    if (value < 0)
        value = qorTruncToGrid(value, qo1CharX) - half;
    else if (Align() == baRight)
        value = qorRoundToGrid(value, qo1CharX) - half;
    else
        value = qorTruncToGrid(value, qo1CharX) + half;
    inherited::SetLeft(value);
}

void TqorDMPLineView::SetTop(long double value) {
    // The top is truncated to its line and moved to that cell's centre.
    inherited::SetTop(qorTruncToGrid(value, qo1CharY) + qo1CharY / 2);
}

void TqorDMPLineView::SetWidth(long double value) {
    // With baWidth the width is truncated to whole columns; otherwise it is rounded.
    inherited::SetWidth(Align() == baWidth ? qorTruncToGrid(value, qo1CharX)
                                           : qorRoundToGrid(value, qo1CharX));
}

QString TqorDMPLineView::Diff(TqorComponent* component) {
    return WithFontStyleDiff<TqorDMPLineView>(inherited::Diff(component), FFontStyle, component);
}

// ---- command

void TqorDMPCommand::DeclareClass(TDeclare& c) {
    c.Name("TqorDMPCommand");
    c.Property("Command", &TqorDMPCommand::Command, &TqorDMPCommand::SetCommand);
}

QString TqorDMPCommand::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obDMPCmd"));
}

namespace {

// One code as a character; codes that are no character raise as texts that are no number do.
QChar CodeToChar(const QString& text, int base) {
    // Codes outside 0..0xFFFF and texts that do not parse, including an empty one, raise
    // EConvertError.
    bool ok = false;
    const int code = text.toInt(&ok, base);
    if (!ok || code < 0 || code > 0xFFFF)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return QChar(static_cast<char16_t>(code));
}

} // namespace

// "#27#64" becomes codes 27 and 64 in decimal; the '#' added at the end closes the last number,
// and "##" raises on the empty number. Other commands are read as hexadecimal pairs, so "1B40"
// gives 0x1B and 0x40, and an odd last character is ignored.
QString TqorDMPCommand::ToChr() const {
    QString out;
    if (FCommand.startsWith(u'#')) {
        const QString codes = FCommand + u'#';
        QString number;
        for (qsizetype i = 1; i < codes.size(); ++i) {
            if (codes[i] != u'#') {
                number += codes[i];
                continue;
            }
            out += CodeToChar(number, 10);
            number.clear();
        }
        return out;
    }
    for (qsizetype i = 0; i + 1 < FCommand.size(); i += 2)
        out += CodeToChar(FCommand.mid(i, 2), 16);
    return out;
}

void TqorDMPCommand::SetLeft(long double value) {
    inherited::SetLeft(qorRoundToGrid(value, qo1CharX));
}

void TqorDMPCommand::SetTop(long double value) {
    inherited::SetTop(qorRoundToGrid(value, qo1CharY));
}

QString TqorDMPCommand::Diff(TqorComponent* component) {
    QString out = inherited::Diff(component);
    auto* original = ObjectAs<TqorDMPCommand>(component);
    // The command is written through qorStrToXML.
    if (original && FCommand != original->FCommand) qorAppendDiff(out, u"Command", qorStrToXML(FCommand));
    return out;
}

// ---- page

void TqorDMPPage::DeclareClass(TDeclare& c) {
    c.Name("TqorDMPPage");
    c.Property("FontStyle", &TqorDMPPage::FontStyle, &TqorDMPPage::SetFontStyle);
}

void TqorDMPPage::AfterConstruction() {
    inherited::AfterConstruction();
    ResetFontOptions();
}

void TqorDMPPage::ResetFontOptions() {
    qorResetDMPFont(Font(), FFontStyle);
}

void TqorDMPPage::SetFontStyle(TqorDMPFontStyles value) {
    FFontStyle = value;
    ApplyFont();
}

void TqorDMPPage::ApplyFont() {
    // The page font is reset first. Each object that follows its parent font then gets
    // SetParentFont(true) again and copies the page's style.
    ResetFontOptions();
    for (TqorComponent* c : AllObjects())
        if (c->ParentFont()) c->SetParentFont(true);
}

void TqorDMPPage::SetParentFont(bool value) {
    inherited::SetParentFont(value);
    ApplyFont();
}

void TqorDMPPage::Loaded() {
    inherited::Loaded();
    // After loading, every following object takes the loaded page style.
    SetParentFont(true);
}

void TqorDMPPage::SnapPaperWidth() {
    // The width is converted to grid units, rounded to whole columns and converted back.
    FPaperWidth = qorRoundToGrid(FPaperWidth * qo01cm, qo1CharX) / qo01cm;
}

void TqorDMPPage::SnapPaperHeight() {
    FPaperHeight = qorRoundToGrid(FPaperHeight * qo01cm, qo1CharY) / qo01cm;
}

void TqorDMPPage::SetDefaults() {
    inherited::SetDefaults();
    // Every margin is one character cell.
    SetLeftMargin(qo1CharX / qo01cm);
    SetRightMargin(qo1CharX / qo01cm);
    SetTopMargin(qo1CharY / qo01cm);
    SetBottomMargin(qo1CharY / qo01cm);
    // Whole columns and lines that fit the paper.
    FPaperWidth = qorTruncToGrid(FPaperWidth * qo01cm, qo1CharX) / qo01cm;
    FPaperHeight = qorTruncToGrid(FPaperHeight * qo01cm, qo1CharY) / qo01cm;
    UpdateDimensions();
}

void TqorDMPPage::SetPaperWidth(long double value) {
    inherited::SetPaperWidth(value);
    SnapPaperWidth();
    UpdateDimensions();
    // Records whether the width came from loading; SetPaperSize reads this.
    FWidthRead = IsLoading();
}

void TqorDMPPage::SetPaperHeight(long double value) {
    inherited::SetPaperHeight(value);
    SnapPaperHeight();
    UpdateDimensions();
    FHeightRead = IsLoading();
}

void TqorDMPPage::SetPaperSize(int value) {
    // The defaults keep whole columns that fit the paper, where the table's size rounds to the
    // nearest column: looking the number up again would change a page on every load.
    const bool keepDimensions = IsLoading() && FWidthRead && FHeightRead;
    FWidthRead = FHeightRead = false;
    if (keepDimensions) {
        FPaperSize = value;
        return;
    }
    inherited::SetPaperSize(value);
    SnapPaperWidth();
    SnapPaperHeight();
    UpdateDimensions();
}

void qorDMPClassInitialize() {
    // The page class is registered on its own; the three object classes below are registered with
    // qorObjects under the ctDMP category.
    RegisterClass(TqorDMPPage::StaticClass());
    TqorObjectCollection* objects = qorObjects();
    objects->RegisterObject1(TqorDMPMemoView::StaticClass(), nullptr, QString(), QString(), 0, 2, {ctDMP});
    objects->RegisterObject1(TqorDMPLineView::StaticClass(), nullptr, QString(), QString(), 0, 5, {ctDMP});
    objects->RegisterObject1(TqorDMPCommand::StaticClass(), nullptr, QString(), QString(), 0, 21, {ctDMP});
}
