#pragma once
// The border of a visible report object: `TqorFrame`, which says which sides are drawn, in
// what colour, style and width, and whether a drop shadow is drawn, with one `TqorFrameLine`
// per side. Part of report/qorClass.h; include that.
//
// Setting the frame's `Color`, `Style` or `Width` sets the same value on all four sides; a
// side's own values are stored only where they differ from the frame's. Views draw with the
// frame's overall values (see TqorView::DrawFrame); the sides travel with templates.
//
//     view->Frame()->SetTyp(TqorFrameTypes{ftLeft, ftTop});
//     view->Frame()->SetWidth(2);   // both sides, and the other two, become 2 wide

enum TqorFrameStyle { fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble, fsAltDot, fsSquare };
enum TqorFrameType { ftLeft, ftRight, ftTop, ftBottom };
using TqorFrameTypes = TSet<TqorFrameType>;
template <>
const TTypeInfo* TypeInfoOf<TqorFrameStyle>();
template <>
const TTypeInfo* TypeInfoOf<TqorFrameType>();
template <>
const TTypeInfo* TypeInfoOf<TqorFrameTypes>();

class TqorFrame;

class TqorFrameLine : public TPublished<TqorFrameLine, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorFrameLine(TqorFrame* frame = nullptr);

    // From another side: colour, style and width.
    void Assign(TPersistent* source) override;

    TqorFrame* Frame() const { return FFrame; }
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value) { FColor = value; }
    TqorFrameStyle Style() const { return FStyle; }
    void SetStyle(TqorFrameStyle value) { FStyle = value; }
    long double Width() const { return FWidth; }
    void SetWidth(long double value) { FWidth = value; }

    // Stored where they differ from the frame's own values.
    bool IsColorStored() const;
    bool IsStyleStored() const;
    bool IsWidthStored() const;

private:
    TqorFrame* FFrame;
    TAlphaColor FColor = 0xFF000000;
    TqorFrameStyle FStyle = fsSolid;
    long double FWidth = 1;
};

class TqorFrame : public TPublished<TqorFrame, TPersistent> {
public:
    static constexpr TAlphaColor DefaultColor = 0xFF000000;
    static constexpr long double DefaultWidth = 1;
    static constexpr long double DefaultShadowWidth = 4;

    static void DeclareClass(TDeclare& c);
    TqorFrame();
    ~TqorFrame() override;

    // From another frame: every value, then the four sides.
    void Assign(TPersistent* source) override;

    TqorFrameLine* LeftLine() const { return FLeftLine.get(); }
    TqorFrameLine* TopLine() const { return FTopLine.get(); }
    TqorFrameLine* RightLine() const { return FRightLine.get(); }
    TqorFrameLine* BottomLine() const { return FBottomLine.get(); }
    // Copy into the existing side.
    void SetLeftLine(TqorFrameLine* value) { FLeftLine->Assign(value); }
    void SetTopLine(TqorFrameLine* value) { FTopLine->Assign(value); }
    void SetRightLine(TqorFrameLine* value) { FRightLine->Assign(value); }
    void SetBottomLine(TqorFrameLine* value) { FBottomLine->Assign(value); }

    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value);
    bool DropShadow() const { return FDropShadow; }
    void SetDropShadow(bool value) { FDropShadow = value; }
    long double ShadowWidth() const { return FShadowWidth; }
    void SetShadowWidth(long double value) { FShadowWidth = value; }
    TAlphaColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TAlphaColor value) { FShadowColor = value; }
    TqorFrameStyle Style() const { return FStyle; }
    void SetStyle(TqorFrameStyle value);
    TqorFrameTypes Typ() const { return FTyp; }
    void SetTyp(TqorFrameTypes value) { FTyp = value; }
    long double Width() const { return FWidth; }
    void SetWidth(long double value);

    bool IsShadowWidthStored() const { return FShadowWidth != DefaultShadowWidth; }
    bool IsTypStored() const { return !FTyp.IsEmpty(); }
    bool IsWidthStored() const { return FWidth != DefaultWidth; }

    // The prepared-object attributes ("Frame.Color" ...) in which this frame differs from
    // `frame`, each part a blank, the name, "=" and the quoted value.
    QString Diff(const TqorFrame* frame) const;

private:
    template <typename F>
    void ForEachSide(F f) {
        for (TqorFrameLine* line : {FLeftLine.get(), FTopLine.get(), FRightLine.get(), FBottomLine.get()})
            f(line);
    }

    TObjectPtr<TqorFrameLine> FLeftLine;
    TObjectPtr<TqorFrameLine> FTopLine;
    TObjectPtr<TqorFrameLine> FRightLine;
    TObjectPtr<TqorFrameLine> FBottomLine;
    TAlphaColor FColor = DefaultColor;
    bool FDropShadow = false;
    long double FShadowWidth = DefaultShadowWidth;
    TAlphaColor FShadowColor = DefaultColor;
    TqorFrameStyle FStyle = fsSolid;
    TqorFrameTypes FTyp;
    long double FWidth = DefaultWidth;
};
