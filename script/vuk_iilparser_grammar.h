#pragma once
// A language definition read once into a flat table of grammar elements that the grammar
// interpreter walks without touching XML: names classified, texts lower-cased, rule references
// and error keys resolved. Definitions are cached per language and reread only when the
// registered text changes.
#include "script/vuk_xml.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

enum class TvukGrammarKind : uint8_t {
    Rule,
    Char,
    Keyword,
    Ident,
    Number,
    String,
    QOString,
    Eol,
    Sequence,
    Switch,
    OptionalSwitch,
    Loop,
    OptionalLoop,
    Optional,
    Reference,
    MissingReference, // names neither a rule nor an element kind: raises when reached
};

struct TvukGrammarElement {
    TvukGrammarKind Kind = TvukGrammarKind::Sequence;
    bool NoSkip = false;         // char with skip "0": blanks before it are not skipped
    bool WithdrawErrors = false; // loop with skip "1"
    bool Term = false;           // its error may legitimately end a loop
    bool HasAddText = false;
    bool AddIsFile = false; // writes the unit names of a uses clause
    bool NodeIsUses = false;
    bool NodeIsExpr = false;
    int Target = -1;    // references: the element index of the rule
    int FirstChild = 0; // children are stored one after the other
    int ChildCount = 0;
    QString Name; // as written
    QString Text; // lower-cased; the token to match or a loop's separator
    QString Node;
    QString Add;
    QString AddText;
    QString Error; // message text of its err key; empty: reports nothing
};

class TvukGrammar {
public:
    // Raises "Invalid file format" for a definition that is not a readable document.
    explicit TvukGrammar(const QString& definition);

    const TvukGrammarElement& Element(int index) const { return FElements[static_cast<size_t>(index)]; }
    int ElementCount() const { return static_cast<int>(FElements.size()); }
    // The `program` rule, or -1: a definition without one reads every text as empty.
    int ProgramRule() const { return FProgramRule; }

    const TvukXMLDocument& Document() const { return FDocument; }
    // The definition's `types` element, or none.
    const TvukXMLItem* Types() const { return FTypes; }
    const QStringList& Keywords() const { return FKeywords; }
    // The children of `parser`: lower-cased setting name and its text, in document order.
    const std::vector<std::pair<QString, QString>>& Settings() const { return FSettings; }
    // Message reported when text is left after the program rule (the `unreadtext` setting
    // names its key); empty for languages that ignore such text.
    const QString& UnreadTextError() const { return FUnreadTextError; }
    // Names of referenced rules that the definition lacks, outside `parser` and `types`.
    QStringList UnresolvedReferences() const;

private:
    QString ErrorText(const QString& key) const;
    void Compile();

    TvukXMLDocument FDocument;
    std::vector<TvukGrammarElement> FElements;
    int FProgramRule = -1;
    const TvukXMLItem* FErrors = nullptr;
    const TvukXMLItem* FTypes = nullptr;
    QStringList FKeywords;
    std::vector<std::pair<QString, QString>> FSettings;
    QString FUnreadTextError;
};

// The definition of a registered language, read on first use and cached. Raises
// SLangNotFound for a language that is not registered.
std::shared_ptr<const TvukGrammar> vukGetGrammar(const QString& languageName);
// Shutdown: drops the cached definitions (parsers still running keep theirs).
void vukFreeGrammars();
