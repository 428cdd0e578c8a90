#pragma once
// One compilation of script source: the grammar interpreter turns the text into the
// intermediate XML program under a language definition (this half), and the program builder
// turns that program into symbols and statements (the other half, built on these fields).
#include "script/vuk_xml.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TvukGrammar;
class TvukParser;
class TvukScript;

enum TvukEmitOp { emNone, emCreate, emFree };

// The texts of the units a compilation included, by unit name: the positions in a unit's part
// of the intermediate program refer to its own text.
using TvukUnitTexts = std::vector<std::pair<QString, QString>>;

class TvukILParser {
public:
    explicit TvukILParser(TvukScript* AProgram);
    ~TvukILParser();
    TvukILParser(const TvukILParser&) = delete;
    TvukILParser& operator=(const TvukILParser&) = delete;

    // Loads a registered language definition and sets the lexer up from it. Raises
    // SLangNotFound for a language that is not registered.
    void SelectLanguage(const QString& LangName);
    // Source text to intermediate program. False on a syntax error; the script then holds the
    // message, the position "line:column" and, for an error inside an included unit, the
    // unit. Raises only for an unregistered language or a definition naming a missing rule.
    bool MakeILScript(const QString& Text);
    // Builds ILScript into the script (the program builder): symbols, statements and
    // expressions. Errors become the script's ErrorMsg, ErrorPos and ErrorUnit.
    void ParseILScript();

    TvukXMLDocument& ILScript() { return *FILScript; }
    const QString& LangName() const { return FLangName; }
    const QString& UnitName() const { return FUnitName; }

    // Result of including one unit: the `uses` element to write (none when the unit was
    // included before), or the error that ends the compilation.
    struct TvukUnitResult {
        std::unique_ptr<TvukXMLItem> Block;
        bool Failed = false;
        bool ErrorInUnit = false; // the error lies in the unit's text, not at its name
        QString ErrorMsg;
        QString ErrorPos;
        QString ErrorUnit;
    };
    TvukUnitResult IncludeUnit(const QString& unitName, int nesting);

private:
    // Reads a "#language" directive on the first line; returns where reading starts.
    int ReadLanguageDirective(const QString& text);
    bool ReadUnitText(const QString& unitName, QString& text, QString& error) const;

    std::shared_ptr<const TvukGrammar> FGrammar;
    std::unique_ptr<TvukXMLDocument> FILScript;
    QString FLangName;
    bool FNeedDeclareVars = true;
    std::unique_ptr<TvukParser> FParser;
    TvukScript* FProgram;
    TvukUnitTexts FUnitTexts;
    QString FUnitName;
    QStringList FUsesList;
    // Walk depth at which this parser starts: units read inside a deep walk count it too.
    int FNesting = 0;
};
