// TqorFrame and TqorFrameLine: the border description, its class tables and its differences.
#include "report/qorClass.h"

#include "platform/Formatting.h"

// Registers the frame enums and classes, copies frames, and writes how one frame differs from
// another as prepared-object attributes. A TqorFrame owns four TqorFrameLine sides that point back
// to it. The frame-level Color, Style and Width setters push their value into all four sides, and
// each side stores its own value only where it differs from the frame's. Diff compares the
// frame-level values first, then each side, judging a side against the frame's new value wherever
// that value changed.
template <>
const TTypeInfo* TypeInfoOf<TqorFrameStyle>() {
    return EnumTypeInfo<TqorFrameStyle>(
        "TqorFrameStyle",
        {"fsSolid", "fsDash", "fsDot", "fsDashDot", "fsDashDotDot", "fsDouble", "fsAltDot", "fsSquare"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorFrameType>() {
    return EnumTypeInfo<TqorFrameType>("TqorFrameType", {"ftLeft", "ftRight", "ftTop", "ftBottom"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorFrameTypes>() {
    return SetTypeInfo<TqorFrameType>("TqorFrameTypes");
}

// ---- TqorFrameLine

void TqorFrameLine::DeclareClass(TDeclare& c) {
    c.Name("TqorFrameLine");
    // Through IsColorStored, a side whose colour matches its frame's is left out when written.
    c.Property("Color", &TqorFrameLine::Color, &TqorFrameLine::SetColor)
        .Type(AlphaColorTypeInfo())
        .Stored(&TqorFrameLine::IsColorStored);
    c.Property("Style", &TqorFrameLine::Style, &TqorFrameLine::SetStyle)
        .Stored(&TqorFrameLine::IsStyleStored);
    c.Property("Width", &TqorFrameLine::Width, &TqorFrameLine::SetWidth)
        .Stored(&TqorFrameLine::IsWidthStored);
}

// The frame may be null, and then the side stores all of its values.
TqorFrameLine::TqorFrameLine(TqorFrame* frame) : FFrame(frame) {}

void TqorFrameLine::Assign(TPersistent* source) {
    auto* line = ObjectAs<TqorFrameLine>(source);
    if (!line) return inherited::Assign(source);
    FColor = line->FColor;
    FStyle = line->FStyle;
    FWidth = line->FWidth;
}

bool TqorFrameLine::IsColorStored() const {
    // A side without a frame always stores; otherwise it stores only when its colour differs from
    // the frame's, and style and width follow the same rule.
    return !FFrame || FColor != FFrame->Color();
}

bool TqorFrameLine::IsStyleStored() const {
    return !FFrame || FStyle != FFrame->Style();
}

bool TqorFrameLine::IsWidthStored() const {
    return !FFrame || FWidth != FFrame->Width();
}

// ---- TqorFrame

void TqorFrame::DeclareClass(TDeclare& c) {
    c.Name("TqorFrame");
    // The sides come last: reading the frame's colour, style or width resets all four sides,
    // so a side's own value must be read after them.
    c.Property("Color", &TqorFrame::Color, &TqorFrame::SetColor)
        .Type(AlphaColorTypeInfo())
        .Default(DefaultColor);
    c.Property("DropShadow", &TqorFrame::DropShadow, &TqorFrame::SetDropShadow).Default(false);
    c.Property("ShadowWidth", &TqorFrame::ShadowWidth, &TqorFrame::SetShadowWidth)
        .Stored(&TqorFrame::IsShadowWidthStored);
    c.Property("ShadowColor", &TqorFrame::ShadowColor, &TqorFrame::SetShadowColor)
        .Type(AlphaColorTypeInfo())
        .Default(DefaultColor);
    c.Property("Style", &TqorFrame::Style, &TqorFrame::SetStyle).Default(fsSolid);
    c.Property("Typ", &TqorFrame::Typ, &TqorFrame::SetTyp).Stored(&TqorFrame::IsTypStored);
    // Width is stored only when it is not 1, and Typ only when at least one side is selected.
    c.Property("Width", &TqorFrame::Width, &TqorFrame::SetWidth).Stored(&TqorFrame::IsWidthStored);
    c.Property("LeftLine", &TqorFrame::LeftLine, &TqorFrame::SetLeftLine);
    c.Property("TopLine", &TqorFrame::TopLine, &TqorFrame::SetTopLine);
    c.Property("RightLine", &TqorFrame::RightLine, &TqorFrame::SetRightLine);
    c.Property("BottomLine", &TqorFrame::BottomLine, &TqorFrame::SetBottomLine);
}

TqorFrame::TqorFrame()
    : FLeftLine(Construct<TqorFrameLine>(this)), FTopLine(Construct<TqorFrameLine>(this)),
      FRightLine(Construct<TqorFrameLine>(this)), FBottomLine(Construct<TqorFrameLine>(this)) {}

TqorFrame::~TqorFrame() = default;

void TqorFrame::Assign(TPersistent* source) {
    auto* frame = ObjectAs<TqorFrame>(source);
    if (!frame) return inherited::Assign(source);
    // Fields are copied directly rather than through the setters, so the frame-level copy does not
    // reset the sides before each side copies its own values.
    FColor = frame->FColor;
    FDropShadow = frame->FDropShadow;
    FShadowWidth = frame->FShadowWidth;
    FShadowColor = frame->FShadowColor;
    FStyle = frame->FStyle;
    FTyp = frame->FTyp;
    FWidth = frame->FWidth;
    FLeftLine->Assign(frame->LeftLine());
    FTopLine->Assign(frame->TopLine());
    FRightLine->Assign(frame->RightLine());
    FBottomLine->Assign(frame->BottomLine());
}

// The frame-level values are the sides' too.
void TqorFrame::SetColor(TAlphaColor value) {
    FColor = value;
    // Any value set earlier on a single side is lost here, so a side's own colour must be set
    // after the frame's.
    ForEachSide([value](TqorFrameLine* line) { line->SetColor(value); });
}

void TqorFrame::SetStyle(TqorFrameStyle value) {
    FStyle = value;
    ForEachSide([value](TqorFrameLine* line) { line->SetStyle(value); });
}

void TqorFrame::SetWidth(long double value) {
    FWidth = value;
    ForEachSide([value](TqorFrameLine* line) { line->SetWidth(value); });
}

namespace {

// A side's part. A value whose frame-level value changed is written only when it differs from
// that value, since reading the frame-level attribute back resets the side to it.
void SideDiff(QString& out, QStringView name, const TqorFrameLine* line, const TqorFrameLine* original,
              const TqorFrame* frame, bool colorChanged, bool styleChanged, bool widthChanged) {
    // Most sides differ in nothing: their names are made only for what is written.
    const auto key = [&](QStringView value) {
        QString text = QStringLiteral("Frame.");
        text += name;
        text += u'.';
        text += value;
        return text;
    };
    // Example: the frame colour changes from black to red. A red side equals the new frame colour
    // and is not written, because reading Frame.Color back turns it red anyway; a side left black
    // is written, or that reset would turn it red.
    if (colorChanged ? line->Color() != frame->Color() : line->Color() != original->Color())
        qorAppendDiff(out, key(u"Color"), qorColorDiff(line->Color()));
    if (styleChanged ? line->Style() != frame->Style() : line->Style() != original->Style())
        qorAppendDiff(out, key(u"Style"), QString::number(line->Style()));
    // A side's width is written only when FloatDiff reports it differs from the width it is judged
    // against.
    if (FloatDiff(line->Width(), widthChanged ? frame->Width() : original->Width()))
        qorAppendDiff(out, key(u"Width"), FloatToStr(line->Width()));
}

} // namespace

// The frame argument is dereferenced directly, so it must not be null. Frame-level parts come in a
// fixed order, followed by the sides left, top, right and bottom.
QString TqorFrame::Diff(const TqorFrame* frame) const {
    QString out;
    // These flags decide, for each side, whether it is compared with this frame's value or with
    // the other frame's matching side.
    const bool colorChanged = FColor != frame->FColor;
    const bool styleChanged = FStyle != frame->FStyle;
    const bool widthChanged = FloatDiff(FWidth, frame->FWidth);
    if (colorChanged) qorAppendDiff(out, u"Frame.Color", qorColorDiff(FColor));
    if (FDropShadow != frame->FDropShadow) qorAppendDiff(out, u"Frame.DropShadow", qorBoolDiff(FDropShadow));
    if (FShadowColor != frame->FShadowColor)
        qorAppendDiff(out, u"Frame.ShadowColor", qorColorDiff(FShadowColor));
    if (FloatDiff(FShadowWidth, frame->FShadowWidth))
        qorAppendDiff(out, u"Frame.ShadowWidth", FloatToStr(FShadowWidth));
    if (styleChanged) qorAppendDiff(out, u"Frame.Style", QString::number(FStyle));
    // The set of drawn sides is written as its bit value in decimal.
    if (FTyp != frame->FTyp) qorAppendDiff(out, u"Frame.Typ", QString::number(FTyp.Bits()));
    if (widthChanged) qorAppendDiff(out, u"Frame.Width", FloatToStr(FWidth));
    const auto side = [&](QStringView name, const TqorFrameLine* line, const TqorFrameLine* original) {
        SideDiff(out, name, line, original, this, colorChanged, styleChanged, widthChanged);
    };
    side(u"LeftLine", LeftLine(), frame->LeftLine());
    side(u"TopLine", TopLine(), frame->TopLine());
    side(u"RightLine", RightLine(), frame->RightLine());
    side(u"BottomLine", BottomLine(), frame->BottomLine());
    return out;
}
