// The renderer's layout: paragraphs, tags, wrapping, alignment and the fitting questions.
#include "foundation/qorGraphicUtils.h"

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"

#include <cmath>

namespace {

constexpr float TabStep = 64;
// Subscripts and superscripts get this fraction of the base font's point size, both when measured
// (RunFont) and in TRun::GetFont.
constexpr float ScriptSizeFactor = 0.6f;

// The effect of a matched tag. AddStyle and RemoveStyle set or clear Style, and BaseLine sets
// BaseLine. FontColor reads a colour up to the next '>', and BaseColor restores the base font's
// colour.
enum class TTagEffect : uint8_t { AddStyle, RemoveStyle, BaseLine, FontColor, BaseColor };

// Style and BaseLine are read only by the effects that use them; the other entries leave them at
// their defaults.
struct TTagDef {
    QLatin1StringView Tag;
    TTagEffect Effect;
    TFontStyle Style = fsBold;
    TBaseLine BaseLine = TBaseLine::Normal;
};

// Its length is where the colour value starts in MatchTag.
const QLatin1StringView FontColorTag("<font color=");

// In the order they are tried.
const TTagDef Tags[] = {
    {QLatin1StringView("<b>"), TTagEffect::AddStyle, fsBold},
    {QLatin1StringView("<i>"), TTagEffect::AddStyle, fsItalic},
    {QLatin1StringView("<u>"), TTagEffect::AddStyle, fsUnderline},
    {QLatin1StringView("</b>"), TTagEffect::RemoveStyle, fsBold},
    {QLatin1StringView("</i>"), TTagEffect::RemoveStyle, fsItalic},
    {QLatin1StringView("</u>"), TTagEffect::RemoveStyle, fsUnderline},
    {QLatin1StringView("<sub>"), TTagEffect::BaseLine, fsBold, TBaseLine::Subscript},
    {QLatin1StringView("<sup>"), TTagEffect::BaseLine, fsBold, TBaseLine::Superscript},
    {QLatin1StringView("</sub>"), TTagEffect::BaseLine, fsBold, TBaseLine::Normal},
    {QLatin1StringView("</sup>"), TTagEffect::BaseLine, fsBold, TBaseLine::Normal},
    {QLatin1StringView("<strike>"), TTagEffect::AddStyle, fsStrikeOut},
    {QLatin1StringView("</strike>"), TTagEffect::RemoveStyle, fsStrikeOut},
    {FontColorTag, TTagEffect::FontColor},
    {QLatin1StringView("</font>"), TTagEffect::BaseColor},
};

// True for an empty view as well, since no character fails the test.
bool IsHexDigits(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'))) return false;
    }
    return true;
}

// The colour of a <font color=...> value (quotes already gone); false when it names none. Six
// hexadecimal digits are RRGGBB, written as on the web: opaque.
bool TagColor(QStringView value, TAlphaColor& color) {
    // StringToAlphaColor decides what counts as a colour; an EConvertError from it means the value
    // names none.
    try {
        color = StringToAlphaColor(value.toString());
    } catch (const EConvertError&) {
        return false;
    }
    const QStringView trimmed = value.trimmed();
    const QStringView digits = trimmed.mid(1);
    // Only a seven-character value made of one of '#', '$', 'x' or 'X' and six hex digits gets its
    // top byte forced to 0xFF, whatever alpha the conversion gave.
    if (trimmed.size() == 7 && QStringView(u"#$xX").contains(trimmed.front()) && IsHexDigits(digits))
        color |= 0xFF000000u;
    return true;
}

} // namespace

TStyleDescriptor StyleDescriptor(TFontStyles fontStyle, TAlphaColor color, TBaseLine baseLine) {
    return {fontStyle, color, baseLine};
}

TStyleDescriptor NullStyle() {
    return {};
}

// --- The tree ---------------------------------------------------------------------------------

TAdvancedTextRenderer* TRun::Renderer() const {
    return FWord->Renderer();
}

// Offsets are fractions of the base font's line height, not of the run's smaller font. With a line
// height of 20, a subscript drops 9 units and a superscript rises 3.
float TRun::Top() const {
    const float top = FWord->Top();
    const float lineHeight = Renderer()->FontLineHeight();
    switch (FStyle.BaseLine) {
    case TBaseLine::Subscript:
        return top + 0.45f * lineHeight;
    case TBaseLine::Superscript:
        return top - 0.15f * lineHeight;
    case TBaseLine::Normal:
        break;
    }
    return top;
}

TObjectPtr<TqorFont> TRun::GetFont() const {
    const TqorFont* base = Renderer()->Font();
    TObjectPtr<TqorFont> font(Construct<TqorFont>());
    font->SetName(base->Name());
    font->SetColor(FStyle.Color);
    font->SetSize(FStyle.BaseLine == TBaseLine::Normal ? base->Size() : base->Size() * ScriptSizeFactor);
    font->SetStyle(FStyle.FontStyle);
    return font;
}

std::span<TRun> TWord::Runs() const {
    // Runs sit contiguously in FRuns, which only grows by appending. A word receives all its runs
    // before the next word is made, so its range is its own. The span is rebuilt on each call
    // because FRuns may reallocate as it grows.
    return std::span<TRun>(FRenderer->FRuns).subspan(size_t(FFirstRun), size_t(FRunCount));
}

float TWord::Width() const {
    // -1 marks the cached width as stale; AddRun resets it whenever a run is appended.
    if (FWidth == -1) {
        float width = 0;
        for (const TRun& run : Runs())
            width += run.Width();
        FWidth = width;
    }
    return FWidth;
}

float TWord::Top() const {
    return FLine->Top();
}

TAdvancedTextRenderer* TLine::Renderer() const {
    return FParagraph->Renderer();
}

TStyleDescriptor TLine::Style() const {
    if (FWords.empty() || FWords.front()->Runs().empty()) return NullStyle();
    return FWords.front()->Runs().front().Style();
}

bool TLine::IsLast() const {
    return FParagraph->Lines().back() == this;
}

bool TParagraph::IsLast() const {
    return FRenderer->Paragraphs().back() == this;
}

// --- Construction -----------------------------------------------------------------------------

TAdvancedTextRenderer::TAdvancedTextRenderer(TCanvas* aCanvas, const QString& aText, TqorFont* aFont,
                                             const TRectF& rect, TqorHAlign aHorzAlign, TqorVAlign aVertAlign,
                                             float aLineHeight, int aAngle, bool aWordWrap,
                                             bool aForceJustify, bool aHtmlTags, bool aPdfMode,
                                             TTextMeasurer* measurer)
    : FCanvas(aCanvas), FText(aText), FFont(aFont), FDisplayRect(rect), FHorzAlign(aHorzAlign),
      FVertAlign(aVertAlign), FLineHeight(aLineHeight), FAngle(aAngle), FForceJustify(aForceJustify),
      FHtmlTags(aHtmlTags), FWordWrap(aWordWrap), FPDFMode(aPdfMode),
      FMeasurer(measurer ? measurer : &CurrentTextMeasurer()) {
    // FOwnFont keeps the default font alive as long as the renderer; FFont only borrows it.
    if (!FFont) {
        FOwnFont.reset(Construct<TqorFont>());
        FFont = FOwnFont.get();
    }
    // Fixed here and read by run offsets, underline placement and as the default line height. The
    // canvas passed may be nullptr.
    FFontLineHeight = FFont->GetHeight(FCanvas) + 2;
    if (FLineHeight == 0) FLineHeight = FFontLineHeight;
    if (FCanvas) FFont->AssignToCanvas(FCanvas);
    // The base font as the measurer sees it. Its blank width becomes SpaceWidth, which is added
    // after every word in wrapping and alignment.
    FMeasuredFont = {FFont->Name(), FFont->GetHeight(FCanvas), FFont->Style()};
    FSpaceWidth = FMeasurer->TextWidth(FMeasuredFont, u" ");

    if (FAngle != 0) {
        const float w = rect.Width(), h = rect.Height();
        // Quarter turns lay the text out across the rectangle. Angles are taken modulo 360,
        // so that -90 is laid out as 270.
        const int turn = ((FAngle % 360) + 360) % 360;
        // Turns in [90,180) and [270,360) swap the box's sides. A 200 by 50 rectangle at -90
        // degrees (turn 270) is laid out in a box from (-25,-100) to (25,100), centred on the
        // origin as Draw's rotation expects.
        const bool across = (turn >= 90 && turn < 180) || turn >= 270;
        FDisplayRect = across ? TRectF(-h / 2, -w / 2, h / 2, w / 2) : TRectF(-w / 2, -h / 2, w / 2, h / 2);
    }
    SplitParagraphs();
    PlaceLines();
    // From here on DisplayRect is the caller's rectangle again. Draw clips to it and
    // CalcHeight(charsFit, style) measures against it, while the positions placed above stay in
    // the turned box.
    FDisplayRect = rect;

    if (FCanvas) {
        FCanvas->Font()->SetFamily(FMeasuredFont.Family);
        FCanvas->Font()->SetSize(FMeasuredFont.PixelSize);
        FCanvas->Font()->SetStyle(FMeasuredFont.Style);
        if (!FRuns.empty()) FCanvas->Fill()->SetColor(FRuns.back().Style().Color);
    }
}

TAdvancedTextRenderer::~TAdvancedTextRenderer() = default;

// Points become pixels at ScreenPixelsPerInch per 72 points. At 96 ppi, a 10-point subscript is 6
// points, or 8 pixels.
TTextFont TAdvancedTextRenderer::RunFont(const TStyleDescriptor& style, bool forDrawing) const {
    const float points =
        style.BaseLine == TBaseLine::Normal ? FFont->Size() : FFont->Size() * ScriptSizeFactor;
    TFontStyles fontStyle = style.FontStyle;
    // Drawn fonts drop underline and strike-out because DrawSegments strokes those spans itself;
    // measured fonts keep them.
    if (forDrawing) fontStyle = fontStyle - TFontStyles{fsUnderline, fsStrikeOut};
    return {FFont->Name(), float(points * ScreenPixelsPerInch / 72), fontStyle};
}

void TAdvancedTextRenderer::AddRun(TWord* word, QStringView text, const TStyleDescriptor& style) {
    // The first run fixes where the word's contiguous block in FRuns begins.
    if (word->FRunCount == 0) word->FFirstRun = int(FRuns.size());
    // The constructor later hands this font, the last one measured, to the canvas.
    FMeasuredFont = RunFont(style, false);
    FRuns.emplace_back(word, text, style, FMeasurer->TextWidth(FMeasuredFont, text));
    ++word->FRunCount;
    word->FWidth = -1;
}

TLine* TAdvancedTextRenderer::NewLine(TParagraph* paragraph, int originalCharIndex) {
    TLine* line = FLineArena.New(paragraph, originalCharIndex);
    paragraph->FLines.push_back(line);
    return line;
}

float TAdvancedTextRenderer::MeasureTextWidth(const QString& aText) const {
    // Without a canvas, FMeasuredFont is used: the font of the last run measured, or the base font
    // if there was none.
    if (!FCanvas) return FMeasurer->TextWidth(FMeasuredFont, aText);
    const TFont& font = *FCanvas->Font();
    return FMeasurer->TextWidth({font.Family(), font.Size(), font.Style()}, aText);
}

float TAdvancedTextRenderer::GetTabPosition(float pos) const {
    if (pos < 0) return 0;
    // A position already on a stop moves to the next one: 64 gives 128, and 63.5 gives 64.
    return (std::trunc(pos / TabStep) + 1) * TabStep;
}

// --- Paragraphs and tags ----------------------------------------------------------------------

struct TAdvancedTextRenderer::TagMatch {
    qsizetype End = 0; // the position after the tag
    TStyleDescriptor Style;

    // The first ">" from `from` on, -1 for none. Tags are matched left to right, so a ">" found
    // before still answers, and none found means none further on: a paragraph full of
    // unclosed font tags is read once, not once per tag.
    qsizetype NextClose(QStringView text, qsizetype from) {
        // A search from 5 that found 40 answers a later call from 20 without scanning, while a
        // call from 45 searches again.
        if (FSearched && from >= FSearchedFrom && (FClose < 0 || FClose >= from)) return FClose;
        FSearched = true;
        FSearchedFrom = from;
        return FClose = text.indexOf(u'>', from);
    }

private:
    bool FSearched = false;
    qsizetype FSearchedFrom = 0;
    qsizetype FClose = -1;
};

bool TAdvancedTextRenderer::MatchTag(QStringView text, qsizetype at, const TStyleDescriptor& style,
                                     TagMatch& match) const {
    const qsizetype left = text.size() - at;
    for (const TTagDef& def : Tags) {
        const qsizetype length = def.Tag.size();
        // The colour tag needs at least one character after it, while the others may end the text
        // exactly, so "<b>" in the last three characters still matches.
        if (def.Effect == TTagEffect::FontColor ? left <= length : left < length) continue;
        // Tags are tried in table order and match case-insensitively, so "<B>" acts as "<b>".
        if (text.mid(at, length).compare(def.Tag, Qt::CaseInsensitive) != 0) continue;
        match.Style = style;
        match.End = at + length;
        switch (def.Effect) {
        case TTagEffect::AddStyle:
            match.Style.FontStyle.Include(def.Style);
            break;
        case TTagEffect::RemoveStyle:
            match.Style.FontStyle.Exclude(def.Style);
            break;
        case TTagEffect::BaseLine:
            match.Style.BaseLine = def.BaseLine;
            break;
        case TTagEffect::BaseColor:
            // </font> goes back to the base font's colour, not to a colour set by an earlier tag.
            match.Style.Color = FFont->Color();
            break;
        case TTagEffect::FontColor: {
            const qsizetype close = match.NextClose(text, at + length);
            // Without a closing '>', the font tag does not match and the search goes on through
            // the table. If nothing else matches, the '<' stays as text.
            if (close < 0) continue;
            QStringView value = text.mid(at + length, close - at - length);
            // Only a pair of enclosing double quotes is stripped; a lone '"' becomes an empty
            // value.
            if (!value.isEmpty() && value.front() == u'"' && value.back() == u'"')
                value = value.size() == 1 ? QStringView() : value.mid(1, value.size() - 2);
            // A value that names no colour comes from data: the tag goes, the colour stays.
            TAlphaColor color;
            if (TagColor(value, color)) match.Style.Color = color;
            // The match ends after '>' even when the value named no colour.
            match.End = close + 1;
            break;
        }
        }
        return true;
    }
    return false;
}

// Wraps one paragraph into lines of words (positions are 0-based here).
class TAdvancedTextRenderer::TParagraphWrapper {
public:
    // Every paragraph, even an empty one, starts with one line holding one empty word, so blank
    // lines count in the height.
    TParagraphWrapper(TAdvancedTextRenderer& renderer, TParagraph& paragraph, const TStyleDescriptor& style)
        : R(renderer), P(paragraph), Text(paragraph.Text()), Style(style),
          WordStart(paragraph.OriginalCharIndex()), Width(renderer.FDisplayRect.Width()) {
        Line = R.NewLine(&P, P.OriginalCharIndex());
        Word = NewWord();
    }

    // Returns the style in force at the paragraph's end.
    TStyleDescriptor Wrap() {
        const qsizetype n = Text.size();
        qsizetype i = 0;
        TagMatch tag;
        while (i < n) {
            // A tag turns the pending text into a run in the old style, and the text after it
            // starts a run in the new style within the same word.
            if (R.FHtmlTags && Text[i] == u'<' && R.MatchTag(Text, i, Style, tag)) {
                FlushPending(i);
                Style = tag.Style;
                i = tag.End;
                PendingStart = i;
                if (i < n) continue;
                // The paragraph ends in a tag.
                X += Word->Width() + R.FSpaceWidth;
                // The last word is never ended by EndWord, so its width is counted here, and it
                // moves down if it overflows a line it shares.
                if (X > Width && Line->FWords.size() > 1) MoveWordToNewLine();
                break;
            }
            const QChar c = Text[i];
            // The last character ends the final word whatever it is, and it is included through
            // end = i + 1.
            const bool last = i == n - 1;
            if (c != u' ' && c != u'\t' && !last) {
                Leading = false;
                ++i;
                continue;
            }
            if (last || c == u'\t') Leading = false;
            if (Leading) { // blanks stay with the word they lead
                ++i;
                continue;
            }
            // A blank or tab ends the word before it and is left out of it. In "ab cd", the blank
            // at i=2 ends "ab", and at i=4 the last character ends "cd" with end 5.
            EndWord(i, last ? i + 1 : i);
            if (c == u'\t') AddTab();
            if (!last) {
                Word = NewWord();
                PendingStart = i + 1;
                // A 1-based position of the next word's first character, counted in the renderer's
                // text. For "ab cd" in a paragraph at index 0, it is 4, the 'c'.
                WordStart = P.OriginalCharIndex() + int(i) + 2;
                Leading = true;
            }
            ++i;
        }
        return Style;
    }

private:
    TWord* NewWord() {
        TWord* word = R.FWordArena.New(&R, Line);
        Line->FWords.push_back(word);
        return word;
    }

    // The pending text up to `end` becomes a run of the current word.
    void FlushPending(qsizetype end) {
        // Empty ranges make no run, so a word may end with no runs at all.
        if (end > PendingStart) R.AddRun(Word, Text.mid(PendingStart, end - PendingStart), Style);
        PendingStart = end;
    }

    // The word, which is last on the current line, goes to a new line starting at WordStart, and X
    // restarts at its width plus one blank.
    void MoveWordToNewLine() {
        Line->FWords.pop_back();
        Line = R.NewLine(&P, WordStart);
        Word->SetLine(Line);
        Line->FWords.push_back(Word);
        X = Word->Width() + R.FSpaceWidth;
    }

    // The word ends at the boundary at `i`; its text runs up to `end`.
    void EndWord(qsizetype i, qsizetype end) {
        FlushPending(end);
        // X counts each word plus a trailing blank. With width 100 and a blank of 4, words of 40
        // and 50 reach 98 and fit; a third word of 10 reaches 112 and moves down with X = 14.
        X += Word->Width() + R.FSpaceWidth;
        if (X <= Width) return;
        X = 0;
        if (Line->FWords.size() > 1) {
            MoveWordToNewLine();
        } else { // alone and too wide: it overflows, and the next word starts a line
            // The current word stays on its own line; the new line starts after the boundary
            // character, at the next word.
            Line = R.NewLine(&P, P.OriginalCharIndex() + int(i) + 2);
        }
    }

    void AddTab() {
        // A tab right after a boundary finds the empty word NewWord already put on the line, and
        // it is removed first. The lookup goes through the word's own line, since EndWord may just
        // have started another.
        if (Word->FRunCount == 0) {
            // The current word is the last of its line.
            std::vector<TWord*>& words = Word->Line()->FWords;
            words.erase(std::find(words.rbegin(), words.rend(), Word).base() - 1);
        }
        // X jumps to the next stop for wrapping; AlignLine recomputes the stop and then drops the
        // tab from the line.
        Line->FWords.push_back(R.FTabArena.New(&R, Line));
        X = R.GetTabPosition(X);
    }

    TAdvancedTextRenderer& R;
    TParagraph& P;
    const QStringView Text;
    TStyleDescriptor Style;
    TLine* Line = nullptr;
    TWord* Word = nullptr;
    qsizetype PendingStart = 0;
    float X = 0;
    bool Leading = true;
    int WordStart;
    const float Width;
};

void TAdvancedTextRenderer::SplitParagraphs() {
    // Tag styles carry across paragraphs: each wrapper starts with the style the previous one
    // ended in.
    TStyleDescriptor style = StyleDescriptor(FFont->Style(), FFont->Color(), TBaseLine::Normal);
    const QStringView text(FText);
    qsizetype index = 0;
    // Blank lines become empty paragraphs. In "ab\r\ncd", the piece "ab\r" (length 3) is chopped
    // to "ab" at index 0, and "cd" starts at index 4.
    for (QStringView piece : text.tokenize(u'\n')) {
        const qsizetype length = piece.size();
        if (piece.endsWith(u'\r')) piece.chop(1);
        TParagraph* paragraph = FParagraphArena.New(this, piece, int(index));
        FParagraphs.push_back(paragraph);
        style = TParagraphWrapper(*this, *paragraph, style).Wrap();
        index += length + 1;
    }
    // Trailing empty paragraphs are removed so that they add no lines; their objects stay in the
    // arenas until the renderer goes.
    while (!FParagraphs.empty() && FParagraphs.back()->IsEmpty())
        FParagraphs.pop_back();
}

// --- Placing ----------------------------------------------------------------------------------

void TAdvancedTextRenderer::PlaceLines() {
    // With a height of 100 and three lines of 20, centred text starts 20 below the top and
    // bottom-aligned text 39 below it.
    const float total = CalcHeight();
    float y = FDisplayRect.Top;
    if (FVertAlign == vaCenter) y += (FDisplayRect.Height() - total) / 2;
    if (FVertAlign == vaBottom) y += (FDisplayRect.Height() - total) - 1;
    for (TParagraph* paragraph : FParagraphs) {
        // With ForceJustify, the last paragraph's last line is justified too; otherwise under
        // haBlock every paragraph's last line is set left.
        const bool force = FForceJustify && paragraph == FParagraphs.back();
        for (TLine* line : paragraph->FLines) {
            const bool leftAligned = FHorzAlign == haBlock && line == paragraph->FLines.back() && !force;
            AlignLine(*line, leftAligned ? haLeft : FHorzAlign);
            // FTop must be set before BuildSegments, which copies it into the spans.
            line->FTop = y;
            BuildSegments(*line, fsUnderline, line->FUnderlines);
            BuildSegments(*line, fsStrikeOut, line->FStrikeouts);
            y += FLineHeight;
        }
    }
}

void TAdvancedTextRenderer::AlignLine(TLine& line, TqorHAlign align) {
    std::vector<TWord*>& words = line.FWords;
    float x = 0;
    // Tabs only move the words after them; they leave the line here.
    size_t kept = 0;
    // Each word first gets its unshifted left. A tab moves x to the next stop from where it stands
    // and is then dropped from the list.
    for (TWord* word : words) {
        word->SetLeft(x);
        if (word->IsTab()) {
            x = GetTabPosition(x);
            continue;
        }
        x += word->Width() + FSpaceWidth;
        words[kept++] = word;
    }
    words.resize(kept);
    // The width includes a blank after the last word.
    line.FWidth = x;
    const float free = FDisplayRect.Width() - line.FWidth;
    // Justification spreads the free space over the gaps between words. With 30 free and four
    // words, the shifts are 0, 10, 20 and 30.
    const float gap = words.size() > 1 ? free / float(words.size() - 1) : 0;
    for (size_t k = 0; k < words.size(); ++k) {
        float shift = 0;
        if (align == haBlock) shift = float(k) * gap;
        if (align == haCenter) shift = free / 2;
        // One blank is added back because the line's width ends with a trailing blank.
        if (align == haRight) shift = free + FSpaceWidth;
        TWord* word = words[k];
        // Lefts were measured from 0; this moves them into the rectangle's coordinates, and each
        // run follows the one before it.
        word->SetLeft(word->Left() + shift + FDisplayRect.Left);
        float runLeft = word->Left();
        for (TRun& run : word->Runs()) {
            run.SetLeft(runLeft);
            runLeft += run.Width();
        }
    }
}

void TAdvancedTextRenderer::BuildSegments(TLine& line, TFontStyle fontStyle,
                                          std::vector<TRectF>& segments) const {
    segments.clear();
    bool open = false;
    float start = 0, end = 0;
    for (const TWord* word : line.FWords) {
        for (const TRun& run : word->Runs()) {
            // Consecutive runs with the style, even across words, form one span from the first
            // run's left to the last run's right, so the blanks between them are covered. A run
            // without the style closes the span.
            if (run.Style().FontStyle.Contains(fontStyle)) {
                if (!open) start = run.Left();
                open = true;
                end = run.Left() + run.Width();
            } else if (open) {
                segments.emplace_back(start, line.FTop, end, line.FTop);
                open = false;
            }
        }
    }
    if (open) segments.emplace_back(start, line.FTop, end, line.FTop);
}

// --- Questions --------------------------------------------------------------------------------

size_t TAdvancedTextRenderer::LineCount() const {
    size_t count = 0;
    for (const TParagraph* paragraph : FParagraphs)
        count += paragraph->FLines.size();
    return count;
}

float TAdvancedTextRenderer::CalcHeight() const {
    // Every line is FLineHeight high, so the height is the line count times that.
    return float(LineCount()) * FLineHeight;
}

float TAdvancedTextRenderer::CalcHeight(int& charsFit, TStyleDescriptor& style) const {
    charsFit = 0;
    style = NullStyle();
    const float height = FDisplayRect.Height();
    // Not even one line fits, so charsFit stays 0 and style stays NullStyle.
    if (FLineHeight > height) return 0;
    // Heights are counted, not summed, so that they agree with CalcHeight() to the last bit.
    size_t lines = 0;
    for (const TParagraph* paragraph : FParagraphs) {
        for (const TLine* line : paragraph->FLines) {
            // The first line whose bottom passes the rectangle gives the cut at its start
            // position. With a height of 50 and lines of 20, that is the third line, at 60; the
            // returned height still counts every line.
            if (float(++lines) * FLineHeight > height) {
                charsFit = line->FOriginalCharIndex;
                if (FHtmlTags) style = line->Style();
                return CalcHeight();
            }
        }
    }
    // All lines fit, so the cut is at the text's length.
    charsFit = int(FText.size());
    return CalcHeight();
}

float TAdvancedTextRenderer::CalcWidth() const {
    float widest = 0;
    for (const TParagraph* paragraph : FParagraphs)
        for (const TLine* line : paragraph->FLines)
            widest = std::max(widest, line->FWidth);
    // Each line's width already ends with a blank; one more is added on top.
    return widest + FSpaceWidth;
}
