#pragma once
// Syntax colouring of the script editor. Every character of the text gets one attribute code
// (plain text, comment, keyword, string) from a left-to-right scan with the delimiters and the
// keyword list of the editor's `TSyntaxType`. Comments may span lines, strings and identifiers
// never do, so the scan is done one line at a time: a line's codes depend only on its text and
// on whether it starts inside a comment.
//
// `TvukSynHighlighter` keeps those codes for a list of lines and works lazily: an edit only
// marks the lines it touched, and asking for a line's codes lexes no more than the lines whose
// starting state may have changed since. Typing on a long script therefore re-lexes a line or
// two, not the whole text.
//
//     TvukSynHighlighter h;
//     h.SetSyntaxType(stPascal);
//     h.Reset(lines.size());
//     const QByteArray& codes = h.Attributes(lines, 12);   // codes[i] is a TvukSynAttr
//     lines[12] += "x"; h.LinesReplaced(12, 1, 1);           // after every edit
//
// Nothing here depends on widgets.
#include "platform/TypeInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

enum TSyntaxType { stPascal, stCpp, stJs, stVB, stSQL, stText };
template <>
const TTypeInfo* TypeInfoOf<TSyntaxType>();

// The colouring of the script languages: ZidadoZurivo as stPascal, Z++Ozerer as stCpp,
// JScript as stJs and DirazOzirez as stVB (names compared without regard to case); any other
// language is plain text.
TSyntaxType vukSyntaxTypeOfLanguage(const QString& language);

// Attribute codes. saBlock marks selected characters at drawing time only; saNone is kept by
// control characters (tabs and the like), which belong to no token and draw in the base font.
enum TvukSynAttr : char { saNone = 0, saText = 1, saBlock = 2, saComment = 3, saKeyword = 4, saString = 5 };

// The keywords of a syntax type as stored: lower case, separated by single commas ("" for
// stText).
QString vukSynKeywords(TSyntaxType type);

// Where a line starts: outside any comment, or inside a comment that an earlier line opened.
enum class TvukSynState : uint8_t { Normal, BraceComment, ParenStarComment, SlashStarComment };

// Lexes one line that starts in `start`: fills `attrs` (resized to the line's length) with
// attribute codes and returns the state the next line starts in.
TvukSynState vukLexSynLine(TSyntaxType type, QStringView line, TvukSynState start, QByteArray& attrs);

// Attribute codes of a whole text, one entry per line, in a single pass.
QList<QByteArray> vukHighlightLines(TSyntaxType type, const QStringList& lines);

class TvukSynHighlighter {
public:
    TSyntaxType SyntaxType() const { return FType; }
    // Selects the delimiters and keywords; every line is coloured again.
    void SetSyntaxType(TSyntaxType type);

    // Forgets everything: the text now has `count` lines.
    void Reset(int count);
    // Lines `first` .. `first + removed - 1` were replaced by `inserted` lines (a changed line
    // is one removed and one inserted).
    void LinesReplaced(int first, int removed, int inserted);

    // The codes of line `index` of `lines` (the text the highlighter has been told about),
    // valid until the next change.
    const QByteArray& Attributes(const QStringList& lines, int index);

private:
    struct TLineInfo {
        TvukSynState Start = TvukSynState::Normal;
        // `Start` follows from the line above as it stands now.
        bool Fresh = false;
        // `Attrs` and `End` were lexed from the line's present text, starting in `AttrsStart`.
        bool AttrsValid = false;
        TvukSynState AttrsStart = TvukSynState::Normal;
        TvukSynState End = TvukSynState::Normal;
        QByteArray Attrs;
    };

    // Makes the starting states of lines 0 .. `index` right.
    void EnsureStates(const QStringList& lines, int index);
    // Lexes the line unless its codes are known for its present start; returns its info.
    TLineInfo& Lex(const QStringList& lines, int index);

    TSyntaxType FType = stPascal;
    std::vector<TLineInfo> FLines;
    // Lines 0 .. FFresh - 1 all have a fresh start state.
    int FFresh = 0;
};
