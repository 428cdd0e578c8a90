#pragma once
// The advanced text renderer: lays the text of a text object out inside a rectangle, tells how
// high and wide it is and how much of it fits, and draws it on a canvas.
//
// The text may carry HTML-like tags (when `HtmlTags` is set): <b>, <i>, <u>, <strike>, <sub>,
// <sup>, their end tags, <font color=...> and </font>. They change the style of the text after
// them and stay in force across line breaks; they do not nest (an end tag clears its
// attribute). Lines break at line feeds and wrap at blanks and tabs to the rectangle's width;
// tabs stop every 64 units. Lines align left, right, centred or justified (`haBlock`), the
// block top, bottom or centred; a rotation turns the block about the rectangle's centre.
//
// All layout happens in the constructor; afterwards the renderer is read (CalcHeight,
// CalcWidth, the paragraph/line/word/run tree) and drawn. It lives for one operation:
//
//     TAdvancedTextRenderer renderer(&canvas, text, font, rect, haLeft, vaTop, 0, 0,
//                                    true, false, true, false);
//     int charsFit; TStyleDescriptor style;
//     renderer.CalcHeight(charsFit, style); // the first charsFit - 1 characters fit
//     renderer.Draw();
//
// Positions are in the canvas's units (pixels at 96 dpi). Widths come from the current text
// measurer (foundation/qorGraphicUtils_measure.h); the canvas is only drawn on, and may be
// nullptr for measuring alone. Nothing is shared between renderers.
#include "foundation/qorFMX.h"
#include "foundation/qorGraphicUtils_measure.h"
#include "foundation/qorUtils.h"
#include "platform/Geometry.h"

#include <memory>
#include <span>
#include <vector>

class TCanvas;
class TAdvancedTextRenderer;
class TParagraph;
class TLine;
class TWord;

enum class TBaseLine : uint8_t { Normal, Subscript, Superscript };

// The style of a run: font styles, colour and base line. Copied by value.
struct TStyleDescriptor {
    TFontStyles FontStyle;
    TAlphaColor Color = 0;
    TBaseLine BaseLine = TBaseLine::Normal;

    bool operator==(const TStyleDescriptor&) const = default;
};

TStyleDescriptor StyleDescriptor(TFontStyles fontStyle, TAlphaColor color, TBaseLine baseLine);
// No styles, colour 0, normal base line.
TStyleDescriptor NullStyle();

// A piece of a word drawn in one style.
class TRun {
public:
    TRun(TWord* word, QStringView text, const TStyleDescriptor& style, float width)
        : FWord(word), FText(text), FStyle(style), FWidth(width) {}

    // A view into the renderer's text.
    QStringView Text() const { return FText; }
    const TStyleDescriptor& Style() const { return FStyle; }
    TWord* Word() const { return FWord; }
    float Left() const { return FLeft; }
    void SetLeft(float left) { FLeft = left; }
    float Width() const { return FWidth; }
    // The word's top, lowered for subscripts and raised for superscripts.
    float Top() const;
    TAdvancedTextRenderer* Renderer() const;
    // The run's font, all styles included (a new font the caller owns).
    TObjectPtr<TqorFont> GetFont() const;

private:
    TWord* FWord;
    QStringView FText;
    TStyleDescriptor FStyle;
    float FLeft = 0;
    float FWidth;
};

// A unit that wrapping never splits.
class TWord {
public:
    TWord(TAdvancedTextRenderer* renderer, TLine* line, bool isTab = false)
        : FRenderer(renderer), FLine(line), FIsTab(isTab) {}

    std::span<TRun> Runs() const;
    float Left() const { return FLeft; }
    void SetLeft(float left) { FLeft = left; }
    // The sum of the runs' widths, measured on first request.
    float Width() const;
    TLine* Line() const { return FLine; }
    void SetLine(TLine* line) { FLine = line; }
    float Top() const;
    TAdvancedTextRenderer* Renderer() const { return FRenderer; }
    bool IsTab() const { return FIsTab; }

private:
    friend class TAdvancedTextRenderer;
    TAdvancedTextRenderer* FRenderer;
    TLine* FLine;
    float FLeft = 0;
    mutable float FWidth = -1;
    // The runs are FRunCount consecutive runs of the renderer from FFirstRun.
    int FFirstRun = 0;
    int FRunCount = 0;
    bool FIsTab;
};

// A tab in a line; it has no runs and exists only while the lines are laid out.
class TTab : public TWord {
public:
    TTab(TAdvancedTextRenderer* renderer, TLine* line) : TWord(renderer, line, true) {}
};

class TLine {
public:
    TLine(TParagraph* paragraph, int originalCharIndex)
        : FParagraph(paragraph), FOriginalCharIndex(originalCharIndex) {}

    const std::vector<TWord*>& Words() const { return FWords; }
    TParagraph* Paragraph() const { return FParagraph; }
    float Top() const { return FTop; }
    // The words' widths with a blank after each (tabs counted to their stops).
    float Width() const { return FWidth; }
    // Where the line begins in the renderer's text (see TAdvancedTextRenderer::CalcHeight).
    int OriginalCharIndex() const { return FOriginalCharIndex; }
    // Horizontal spans (Top = Bottom = the line's top) of underlined and struck-out text.
    const std::vector<TRectF>& Underlines() const { return FUnderlines; }
    const std::vector<TRectF>& Strikeouts() const { return FStrikeouts; }
    // The first word's left; 0 without words.
    float Left() const { return FWords.empty() ? 0 : FWords.front()->Left(); }
    TAdvancedTextRenderer* Renderer() const;
    // The style of the first run of the first word; NullStyle when there is none.
    TStyleDescriptor Style() const;
    bool IsLast() const;

private:
    friend class TAdvancedTextRenderer;
    TParagraph* FParagraph;
    std::vector<TWord*> FWords;
    float FTop = 0;
    float FWidth = 0;
    int FOriginalCharIndex;
    std::vector<TRectF> FUnderlines;
    std::vector<TRectF> FStrikeouts;
};

// The text between two line feeds.
class TParagraph {
public:
    TParagraph(TAdvancedTextRenderer* renderer, QStringView text, int originalCharIndex)
        : FRenderer(renderer), FText(text), FOriginalCharIndex(originalCharIndex) {}

    const std::vector<TLine*>& Lines() const { return FLines; }
    TAdvancedTextRenderer* Renderer() const { return FRenderer; }
    // Without a final carriage return.
    QStringView Text() const { return FText; }
    // The number of characters of the renderer's text before the paragraph.
    int OriginalCharIndex() const { return FOriginalCharIndex; }
    bool IsLast() const;
    bool IsEmpty() const { return FText.isEmpty(); }

private:
    friend class TAdvancedTextRenderer;
    TAdvancedTextRenderer* FRenderer;
    QStringView FText;
    int FOriginalCharIndex;
    std::vector<TLine*> FLines;
};

// Objects made in chunks that never move, so that the layout's pointers stay valid while it
// grows; everything goes with the arena.
template <typename T>
class TLayoutArena {
public:
    template <typename... Args>
    T* New(Args&&... args) {
        if (FChunks.empty() || FChunks.back().size() == FChunks.back().capacity()) {
            FChunks.emplace_back();
            FChunks.back().reserve(FChunks.size() == 1 ? 8 : FChunks[FChunks.size() - 2].capacity() * 2);
        }
        return &FChunks.back().emplace_back(std::forward<Args>(args)...);
    }

private:
    std::vector<std::vector<T>> FChunks;
};

class TAdvancedTextRenderer {
public:
    // Lays the text out. `aLineHeight` 0 stands for FontLineHeight; `aAngle` is in degrees,
    // counter-clockwise. `aWordWrap` and `aPdfMode` are kept for the caller: lines always
    // wrap at the rectangle's width. A canvas, when given, ends with the font of the last
    // run measured. `measurer` nullptr: the current text measurer.
    TAdvancedTextRenderer(TCanvas* aCanvas, const QString& aText, TqorFont* aFont, const TRectF& rect,
                          TqorHAlign aHorzAlign, TqorVAlign aVertAlign, float aLineHeight, int aAngle,
                          bool aWordWrap, bool aForceJustify, bool aHtmlTags, bool aPdfMode,
                          TTextMeasurer* measurer = nullptr);
    ~TAdvancedTextRenderer();
    TAdvancedTextRenderer(const TAdvancedTextRenderer&) = delete;
    TAdvancedTextRenderer& operator=(const TAdvancedTextRenderer&) = delete;

    // Draws the text on the canvas, clipped to DisplayRect. The canvas comes back as it was,
    // also when drawing fails.
    void Draw();
    // The height of all lines.
    float CalcHeight() const;
    // The height of all lines (0 when not even one line fits the rectangle). `charsFit` is the
    // 1-based position where the text must be cut so that the part before it fits (the length
    // of Text when everything fits, 0 when nothing does); `style` the style in force there
    // (with HtmlTags; otherwise NullStyle).
    float CalcHeight(int& charsFit, TStyleDescriptor& style) const;
    // The widest line plus one blank.
    float CalcWidth() const;
    // The width of the text in the canvas's current font (the base font without a canvas).
    float MeasureTextWidth(const QString& aText) const;
    // The first tab stop right of `pos`: stops lie every 64 units; a negative `pos` gives 0.
    float GetTabPosition(float pos) const;

    const std::vector<TParagraph*>& Paragraphs() const { return FParagraphs; }
    const QString& Text() const { return FText; }
    TCanvas* Canvas() const { return FCanvas; }
    TqorFont* Font() const { return FFont; }
    const TRectF& DisplayRect() const { return FDisplayRect; }
    TqorHAlign HorzAlign() const { return FHorzAlign; }
    TqorVAlign VertAlign() const { return FVertAlign; }
    float LineHeight() const { return FLineHeight; }
    // The base font's pixel height plus 2.
    float FontLineHeight() const { return FFontLineHeight; }
    int Angle() const { return FAngle; }
    bool ForceJustify() const { return FForceJustify; }
    bool HtmlTags() const { return FHtmlTags; }
    bool WordWrap() const { return FWordWrap; }
    bool PDFMode() const { return FPDFMode; }
    // The width of one blank in the base font.
    float SpaceWidth() const { return FSpaceWidth; }

private:
    friend class TWord;
    struct TagMatch;
    class TParagraphWrapper;

    size_t LineCount() const;
    void SplitParagraphs();
    bool MatchTag(QStringView text, qsizetype at, const TStyleDescriptor& style, TagMatch& match) const;
    void PlaceLines();
    void AlignLine(TLine& line, TqorHAlign align);
    void BuildSegments(TLine& line, TFontStyle fontStyle, std::vector<TRectF>& segments) const;
    void DrawLine(TCanvas& canvas, const TLine& line) const;
    void DrawSegments(TCanvas& canvas, const TLine& line) const;
    // The run's font: the base family, the style's size and styles; without underline and
    // strike-out when drawing (lines draw those).
    TTextFont RunFont(const TStyleDescriptor& style, bool forDrawing) const;
    // Appends a run of the text in the style to the word, measured.
    void AddRun(TWord* word, QStringView text, const TStyleDescriptor& style);
    TLine* NewLine(TParagraph* paragraph, int originalCharIndex);

    TCanvas* FCanvas;
    QString FText;
    TqorFont* FFont;
    TObjectPtr<TqorFont> FOwnFont; // stands in for a missing font
    TRectF FDisplayRect;
    TqorHAlign FHorzAlign;
    TqorVAlign FVertAlign;
    float FLineHeight;
    float FFontLineHeight = 0;
    int FAngle;
    bool FForceJustify;
    bool FHtmlTags;
    bool FWordWrap;
    bool FPDFMode;
    float FSpaceWidth = 0;
    TTextMeasurer* FMeasurer;
    TTextFont FMeasuredFont; // the font of the last run measured

    std::vector<TParagraph*> FParagraphs;
    std::vector<TRun> FRuns;
    TLayoutArena<TParagraph> FParagraphArena;
    TLayoutArena<TLine> FLineArena;
    TLayoutArena<TWord> FWordArena;
    TLayoutArena<TTab> FTabArena;
};
