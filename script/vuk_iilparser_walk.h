#pragma once
// The walk of a language definition's rules over one text. Output is collected as a flat list
// of tag lines (opening, closing, leaf, and whole `uses` blocks of included units) so that a
// node can wrap what it wrote cheaply; the list becomes the program tree at the end. Whenever
// the walk moves the lexer back (an element fails, an optional part or an optional loop gives
// up), the lines written since are dropped with it, so the program never holds output for
// text that is read again or not at all.
#include "script/vuk_iilparser_grammar.h"
#include "script/vuk_xml.h"

#include <QString>
#include <memory>
#include <vector>

class TvukILParser;
class TvukParser;

struct TvukILLine {
    enum class Kind : uint8_t { Placeholder, Open, Close, Leaf, Block };
    Kind LineKind = Kind::Placeholder;
    QString Name;
    QString Attributes;
    QString Token;                     // file leaves: the unit name's literal; null otherwise
    int TokenStart = 0;                // leaves: where the token began
    std::unique_ptr<TvukXMLItem> Unit; // blocks: a complete `uses` element
};

class TvukILWalk {
public:
    // Deeper nesting than this is a compile error rather than a risk to the stack.
    static constexpr int MaxDepth = 4000;

    TvukILWalk(TvukILParser& parser, const TvukGrammar* grammar, TvukParser& lexer, int nesting);

    // Runs the program rule from the lexer's position. True when the text was read without a
    // syntax error; otherwise the error is in ErrorMsg, ErrorPos and ErrorUnit.
    bool RunProgram();
    // Moves the output into `program` (the root `program` element), then a copy of `types`.
    void BuildProgram(TvukXMLItem& program);

    const QString& ErrorMsg() const { return FErrorMsg; }
    const QString& ErrorPos() const { return FErrorPos; }
    const QString& ErrorUnit() const { return FErrorUnit; }

private:
    struct Abort {}; // ends the walk at once: an included unit failed, or nesting is too deep

    bool Run(int index);
    bool RunChildren(const TvukGrammarElement& element);
    bool RunSwitch(const TvukGrammarElement& element, int startPos);
    bool RunLoop(const TvukGrammarElement& element);
    bool RunOptional(const TvukGrammarElement& element, int startPos);
    QString ReadQOString();
    bool TokenMatches(const TvukGrammarElement& element, QStringView token) const;
    // Wraps what the element wrote in its node, or includes the units a uses clause named.
    void ApplyNode(const TvukGrammarElement& element, int startPos, size_t startLine);
    void Backtrack(int position, size_t line);
    void IncludeUnits(size_t startLine);
    void WriteLeaf(const TvukGrammarElement& element, QStringView text, int tokenStart);
    void Write(TvukILLine::Kind kind, const QString& name, QString attributes = QString(),
               QString token = QString(), int tokenStart = 0);
    void ReportError(const TvukGrammarElement& element, int startPos);
    void Withdraw();
    void CheckUnreadText();
    [[noreturn]] void Fail(const QString& message, const QString& position, const QString& unit);
    // "line:column" of the first token at or after `position`; the lexer stays where it was.
    QString PositionAfterBlanks(int position);
    void AppendPositionAfterBlanks(QString& out, int position);
    void Reached(int position) { FFurthest = std::max(FFurthest, position); }

    TvukILParser& FParser;
    const TvukGrammar* FGrammar;
    TvukParser& FLexer;
    std::vector<TvukILLine> FLines;
    int FDepth;
    int FFurthest = 1;
    QString FErrorMsg;
    QString FErrorPos;
    QString FErrorUnit;
    bool FErrorTerm = false;
};
