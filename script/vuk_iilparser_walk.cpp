/*
 * Walks a compiled grammar over the lexer's text, trying elements recursively, and records its
 * output as a flat list of lines (open and close tags, leaves, included unit blocks). BuildProgram
 * afterwards turns that list into the program tree. Each element notes the lexer position and line
 * count at its start, and Backtrack restores both on failure. ReportError keeps the first error;
 * Fail records an error and throws Abort, which RunProgram catches. Uses clauses are compiled
 * during the walk through the parser's IncludeUnit.
 */
#include "script/vuk_iilparser_walk.h"

#include "platform/Exceptions.h"
#include "script/vuk_iconst.h"
#include "script/vuk_iilparser.h"
#include "script/vuk_iparser.h"

using Kind = TvukGrammarKind;

// The depth starts at the nesting passed in, so MaxDepth also covers the nesting of the caller.
TvukILWalk::TvukILWalk(TvukILParser& parser, const TvukGrammar* grammar, TvukParser& lexer, int nesting)
    : FParser(parser), FGrammar(grammar), FLexer(lexer), FDepth(nesting) {}

bool TvukILWalk::RunProgram() {
    bool ok = true;
    try {
        // Without a grammar or a program rule, ok stays true, nothing is read, and only the
        // unread-text check follows.
        if (FGrammar && FGrammar->ProgramRule() >= 0) ok = Run(FGrammar->ProgramRule());
        if (ok && FErrorMsg.isEmpty()) CheckUnreadText();
    } catch (const Abort&) {
        ok = false;
    }
    // A walk that fails without any element reporting why still fails, at the furthest
    // point the reading reached.
    if (!ok && FErrorMsg.isEmpty()) {
        FErrorMsg = SSyntaxError;
        // FFurthest is the furthest position that Reached recorded.
        FErrorPos = PositionAfterBlanks(FFurthest);
        FErrorUnit = FParser.UnitName();
    }
    // A message left by any failed element, even inside an optional part the walk recovered from,
    // fails the whole walk unless a loop withdrew it.
    return ok && FErrorMsg.isEmpty();
}

void TvukILWalk::CheckUnreadText() {
    if (FGrammar == nullptr || FGrammar->UnreadTextError().isEmpty()) return;
    // Consumes every remaining line end; the loop body is empty on purpose.
    while (FLexer.GetEOL()) {
    }
    if (FLexer.Position() > FLexer.Size()) return;
    FErrorMsg = FGrammar->UnreadTextError();
    FErrorPos = FLexer.GetXYPosition();
    FErrorUnit = FParser.UnitName();
}

void TvukILWalk::BuildProgram(TvukXMLItem& program) {
    program.SetName(QStringLiteral("program"));
    program.SetText(QString());
    // Stack of open items. Close never pops the program itself, so an unmatched close is ignored.
    std::vector<TvukXMLItem*> open{&program};
    for (TvukILLine& line : FLines) {
        switch (line.LineKind) {
        // A placeholder is a wrapper whose node was never applied; it produces nothing.
        case TvukILLine::Kind::Placeholder:
            break;
        case TvukILLine::Kind::Open: {
            TvukXMLItem* item = open.back()->Add();
            item->SetName(line.Name);
            item->SetText(line.Attributes);
            open.push_back(item);
            break;
        }
        case TvukILLine::Kind::Close:
            if (open.size() > 1) open.pop_back();
            break;
        case TvukILLine::Kind::Leaf: {
            TvukXMLItem* item = open.back()->Add();
            item->SetName(line.Name);
            item->SetText(line.Attributes);
            break;
        }
        case TvukILLine::Kind::Block:
            // The unit tree is moved out of the line, which is one reason FLines is cleared
            // afterwards.
            open.back()->AddItem(std::move(line.Unit));
            break;
        }
    }
    FLines.clear();
    // The types definition is appended as a copy, after all the other output.
    if (FGrammar && FGrammar->Types()) program.Add()->Assign(FGrammar->Types());
}

// ---------------------------------------------------------------------------------------------
// Elements

bool TvukILWalk::Run(int index) {
    // The depth is decremented before calling Fail, because Fail throws before the guard below
    // exists.
    if (++FDepth > TvukILWalk::MaxDepth) {
        --FDepth;
        Fail(SNestingTooDeep, PositionAfterBlanks(FLexer.Position()), FParser.UnitName());
    }
    // The guard decrements the depth on every exit, including exceptions.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{FDepth};

    const TvukGrammarElement& element = FGrammar->Element(index);
    const int startPos = FLexer.Position();
    // Switches, loops and optionals return from here, so they get no node, no add leaf and no
    // backtracking from this method.
    switch (element.Kind) {
    case Kind::Switch:
    case Kind::OptionalSwitch:
        return RunSwitch(element, startPos);
    case Kind::Loop:
    case Kind::OptionalLoop:
        return RunLoop(element);
    case Kind::Optional:
        return RunOptional(element, startPos);
    case Kind::MissingReference:
        // Thrown directly rather than through Fail, so no error position is recorded.
        throw Exception(SInvalidLanguage);
    default:
        break;
    }

    const size_t startLine = FLines.size();
    const bool wraps = !element.Node.isEmpty() && !element.NodeIsUses;
    // Reserves the line at startLine, so a node's opening tag can be placed in front of its
    // children's output; uses nodes never wrap.
    if (wraps) FLines.emplace_back(); // becomes the opening tag if the node is written

    // Tokens are views into the text where possible; only strings, report expressions and
    // rewritten numbers need a string of their own.
    QStringView token;
    QString ownedToken;
    QChar charToken;
    int tokenStart = startPos;
    bool matched = true;
    bool readsToken = true;
    switch (element.Kind) {
    case Kind::Char:
        if (!element.NoSkip) FLexer.SkipSpaces();
        tokenStart = FLexer.Position();
        charToken = FLexer.ReadChar();
        // At the end of the text ReadChar gives a null char, which leaves the token empty so the
        // match fails.
        if (!charToken.isNull()) token = QStringView(&charToken, 1);
        break;
    case Kind::Keyword:
        token = FLexer.GetWordView();
        tokenStart = FLexer.LastPosition();
        break;
    case Kind::Ident:
        token = FLexer.GetIdentView();
        tokenStart = FLexer.LastPosition();
        break;
    case Kind::Number:
        if (FLexer.NumberIsVerbatim()) {
            token = FLexer.GetNumberView();
        } else {
            ownedToken = FLexer.GetNumber();
            token = ownedToken;
        }
        tokenStart = FLexer.LastPosition();
        break;
    case Kind::String:
        ownedToken = FLexer.GetString();
        token = ownedToken;
        tokenStart = FLexer.LastPosition();
        break;
    case Kind::QOString:
        tokenStart = FLexer.Position();
        ownedToken = ReadQOString();
        token = ownedToken;
        break;
    case Kind::Eol:
        readsToken = false;
        matched = FLexer.GetEOL();
        // On failure the error points at where the lexer stopped.
        tokenStart = matched ? startPos : FLexer.Position();
        break;
    case Kind::Reference:
        readsToken = false;
        matched = Run(element.Target);
        break;
    default: // a rule or a sequence
        readsToken = false;
        break;
    }
    if (readsToken) matched = TokenMatches(element, token);
    // A failed token records its start, so the syntax error points at the token that did not
    // match.
    Reached(matched ? FLexer.Position() : tokenStart);

    if (matched) {
        // For non-rule elements the node is closed at once and encloses only what was written so
        // far: a report expression's lines, or a reference's rule output. Rules apply it after
        // their children so that it encloses all of their output.
        if (element.Kind != Kind::Rule && !element.Node.isEmpty()) ApplyNode(element, startPos, startLine);
        if (!element.Add.isEmpty())
            WriteLeaf(element, element.HasAddText ? QStringView(element.AddText) : token, tokenStart);
        if (RunChildren(element)) {
            if (element.Kind == Kind::Rule && !element.Node.isEmpty())
                ApplyNode(element, startPos, startLine);
            return true;
        }
    } else {
        ReportError(element, startPos);
    }
    // Reached both when the token fails and when a child fails; in the second case the child has
    // already reported.
    Backtrack(startPos, startLine);
    return false;
}

bool TvukILWalk::RunChildren(const TvukGrammarElement& element) {
    for (int i = 0; i < element.ChildCount; ++i)
        if (!Run(element.FirstChild + i)) return false;
    return true;
}

bool TvukILWalk::RunSwitch(const TvukGrammarElement& element, int startPos) {
    for (int i = 0; i < element.ChildCount; ++i)
        if (Run(element.FirstChild + i)) return true;
    if (element.Kind == Kind::OptionalSwitch) return true;
    // Does nothing if an alternative already recorded an error, since the first error stands.
    ReportError(element, startPos);
    return false;
}

bool TvukILWalk::RunLoop(const TvukGrammarElement& element) {
    const int loopStart = FLexer.Position();
    const size_t startLine = FLines.size();
    int passes = 0;
    bool lastPassOk = false;
    for (;;) {
        const int passStart = FLexer.Position();
        ++passes;
        lastPassOk = RunChildren(element);
        if (!lastPassOk) break;
        if (!element.Text.isEmpty()) {
            const int beforeSeparator = FLexer.Position();
            FLexer.SkipSpaces();
            // Only a one-character separator can be read; with a longer Text the loop stops after
            // its first pass. For example, "a,b,c" with separator "," gives three passes, then the
            // missing comma restores the position and stops the loop.
            if (element.Text.size() != 1 || FLexer.ReadChar() != element.Text[0]) {
                FLexer.SetPosition(beforeSeparator);
                break;
            }
        }
        // A pass that reads nothing ends the loop, which would otherwise repeat forever.
        if (FLexer.Position() == passStart) break;
    }
    // After more than one pass the loop keeps what its passes read, even a failed last pass's
    // first children, and may withdraw the error that ended it.
    if (passes > 1) {
        // The error is withdrawn when the loop has skip "1" or the error came from an element
        // marked term.
        if (!FErrorMsg.isEmpty() && (element.WithdrawErrors || FErrorTerm)) Withdraw();
        return true;
    }
    if (lastPassOk) return true;
    // Only OptionalLoop rewinds here; a first pass that failed leaves nothing behind.
    if (element.Kind == Kind::OptionalLoop) {
        Backtrack(loopStart, startLine);
        return true;
    }
    return false;
}

bool TvukILWalk::RunOptional(const TvukGrammarElement& element, int startPos) {
    const size_t startLine = FLines.size();
    // Always succeeds, but an error message recorded by the children stays.
    if (!RunChildren(element)) Backtrack(startPos, startLine);
    return true;
}

void TvukILWalk::Backtrack(int position, size_t line) {
    // Output always matches the text read: what was written after the position the lexer
    // returns to would otherwise describe text that is read again, or not at all.
    FLexer.SetPosition(position);
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(line), FLines.end());
}

QString TvukILWalk::ReadQOString() {
    // A report expression becomes a call of Get with the bracketed text as its argument.
    QString position = QStringLiteral("pos=\"");
    FLexer.AppendXYPosition(position);
    position += u'"';
    const QString token = FLexer.GetQOString();
    // The token is escaped and wrapped in single quotes, making it a string literal in the text
    // attribute.
    QString argument = QStringLiteral("text=\"'");
    AppendStrToXML(argument, token);
    argument += QStringLiteral("'\" ") + position;
    Write(TvukILLine::Kind::Open, QStringLiteral("dsgn"), position);
    Write(TvukILLine::Kind::Leaf, QStringLiteral("node"), QStringLiteral("text=\"Get\" ") + position);
    Write(TvukILLine::Kind::Open, QStringLiteral("expr"), position);
    Write(TvukILLine::Kind::Leaf, QStringLiteral("string"), argument);
    Write(TvukILLine::Kind::Close, QStringLiteral("expr"));
    Write(TvukILLine::Kind::Close, QStringLiteral("dsgn"));
    return token;
}

bool TvukILWalk::TokenMatches(const TvukGrammarElement& element, QStringView token) const {
    // An empty token never matches. An empty Text accepts any non-empty token; otherwise a
    // case-sensitive lexer needs the token to equal the lower-cased Text exactly.
    if (token.isEmpty()) return false;
    if (element.Text.isEmpty()) return true;
    return FLexer.CaseSensitive() ? token == element.Text
                                  : token.compare(element.Text, Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------------------------
// Output

void TvukILWalk::WriteLeaf(const TvukGrammarElement& element, QStringView text, int tokenStart) {
    QString attributes;
    attributes.reserve(text.size() + 24);
    attributes += u"text=\"";
    AppendStrToXML(attributes, text);
    attributes += u"\" pos=\"";
    // This is the lexer's current position, which is after the token.
    FLexer.AppendXYPosition(attributes);
    attributes += u'"';
    // Only the unit names of a uses clause are read back from the output.
    Write(TvukILLine::Kind::Leaf, element.Add, std::move(attributes),
          element.AddIsFile ? text.toString() : QString(), tokenStart);
}

void TvukILWalk::Write(TvukILLine::Kind kind, const QString& name, QString attributes, QString token,
                       int tokenStart) {
    // The Unit member stays empty; only IncludeUnits fills it, for Block lines.
    FLines.push_back({kind, name, std::move(attributes), std::move(token), tokenStart, {}});
}

void TvukILWalk::ApplyNode(const TvukGrammarElement& element, int startPos, size_t startLine) {
    if (element.NodeIsUses) {
        IncludeUnits(startLine);
        return;
    }
    QString attributes = QStringLiteral("pos=\"");
    // pos is the first non-blank character from where the element started; expr nodes also get
    // pos1 at the current position.
    AppendPositionAfterBlanks(attributes, startPos);
    if (element.NodeIsExpr) {
        attributes += u"\" pos1=\"";
        FLexer.AppendXYPosition(attributes);
    }
    attributes += u'"';
    // The slot exists because Run reserved it whenever Node was non-empty and not uses.
    TvukILLine& open = FLines[startLine]; // the placeholder Run put there
    open.LineKind = TvukILLine::Kind::Open;
    open.Name = element.Node;
    open.Attributes = attributes;
    Write(TvukILLine::Kind::Close, element.Node);
}

void TvukILWalk::IncludeUnits(size_t startLine) {
    // The file leaves name the units; they are included from the last named to the first, and
    // their blocks stand where the clause's output began, in that order.
    std::vector<TvukILLine> files;
    for (size_t i = startLine; i < FLines.size();) {
        // File leaves are the only leaves with a non-null Token; they are removed from the output
        // and kept for inclusion.
        if (FLines[i].LineKind == TvukILLine::Kind::Leaf && !FLines[i].Token.isNull()) {
            files.push_back(std::move(FLines[i]));
            FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    std::vector<TvukILLine> blocks;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        // Drops the first and last character of the token, so a token "abc" in quotes gives abc.
        const QString unitName = file->Token.mid(1, file->Token.size() - 2);
        TvukILParser::TvukUnitResult unit = FParser.IncludeUnit(unitName, FDepth);
        if (unit.Failed) {
            // An error inside the unit keeps the unit's own position. Fail throws, so the second
            // call handles only a unit that could not be read, and points at its name here.
            if (unit.ErrorInUnit) Fail(unit.ErrorMsg, unit.ErrorPos, unit.ErrorUnit);
            Fail(unit.ErrorMsg, PositionAfterBlanks(file->TokenStart), FParser.UnitName());
        }
        // IncludeUnit returns no block for a unit that was already included.
        if (unit.Block) {
            blocks.emplace_back();
            blocks.back().LineKind = TvukILLine::Kind::Block;
            blocks.back().Unit = std::move(unit.Block);
        }
    }
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(startLine),
                  std::make_move_iterator(blocks.begin()), std::make_move_iterator(blocks.end()));
}

// ---------------------------------------------------------------------------------------------
// Errors

void TvukILWalk::AppendPositionAfterBlanks(QString& out, int position) {
    // The lexer position is restored, so only the reported position moves.
    const int saved = FLexer.Position();
    FLexer.SetPosition(position);
    FLexer.SkipSpaces();
    FLexer.AppendXYPosition(out);
    FLexer.SetPosition(saved);
}

QString TvukILWalk::PositionAfterBlanks(int position) {
    QString result;
    AppendPositionAfterBlanks(result, position);
    return result;
}

void TvukILWalk::ReportError(const TvukGrammarElement& element, int startPos) {
    // The first reported error stands, and an element without an err key reports nothing.
    if (element.Error.isEmpty() || !FErrorMsg.isEmpty()) return;
    FErrorMsg = element.Error;
    FErrorPos = PositionAfterBlanks(startPos);
    FErrorUnit = FParser.UnitName();
    // Remembered so that an enclosing loop can withdraw the error.
    FErrorTerm = element.Term;
}

void TvukILWalk::Withdraw() {
    FErrorMsg.clear();
    FErrorPos.clear();
    FErrorUnit.clear();
    FErrorTerm = false;
}

void TvukILWalk::Fail(const QString& message, const QString& position, const QString& unit) {
    // The first error stands, unless it is one a loop could still have withdrawn.
    if (FErrorMsg.isEmpty() || FErrorTerm) {
        FErrorMsg = message;
        FErrorPos = position;
        FErrorUnit = unit;
        FErrorTerm = false;
    }
    throw Abort{};
}
