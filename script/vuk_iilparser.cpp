#include "script/vuk_iilparser.h"

#include "script/vuk_iilparser_grammar.h"
#include "script/vuk_iilparser_walk.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iparser.h"

namespace {

constexpr char16_t LF = 10;
constexpr char16_t CR = 13;

// Every line end (LF, CR or CR LF) becomes CR LF: the lexer's line-end rules are written for
// CR LF text, and lines are counted by their LF, so positions stay as they were.
QString NormalizeLineEnds(const QString& text) {
    const qsizetype n = text.size();
    qsizetype lone = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == CR && (i + 1 >= n || text[i + 1] != LF)) ++lone;
        if (text[i] == LF && (i == 0 || text[i - 1] != CR)) ++lone;
    }
    if (lone == 0) return text;
    QString result;
    result.reserve(n + lone);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == CR) {
            result += QStringLiteral("\r\n");
            if (i + 1 < n && text[i + 1] == LF) ++i;
        } else if (c == LF) {
            result += QStringLiteral("\r\n");
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

TvukILParser::TvukILParser(TvukScript* AProgram)
    : FILScript(std::make_unique<TvukXMLDocument>()), FParser(std::make_unique<TvukParser>()),
      FProgram(AProgram) {}

TvukILParser::~TvukILParser() = default;

void TvukILParser::SelectLanguage(const QString& LangName) {
    FParser->Clear();
    FNeedDeclareVars = true;
    FLangName = LangName;
    FGrammar = vukGetGrammar(LangName);
    for (const QString& keyword : FGrammar->Keywords())
        FParser->AddKeyword(keyword);
    for (const auto& [name, text] : FGrammar->Settings()) {
        if (name == u"identchars")
            FParser->ConstructCharset(text);
        else if (name == u"commentline1")
            FParser->SetCommentLine1(text);
        else if (name == u"commentline2")
            FParser->SetCommentLine2(text);
        else if (name == u"commentblock1")
            FParser->SetCommentBlock1(text);
        else if (name == u"commentblock2")
            FParser->SetCommentBlock2(text);
        else if (name == u"stringquotes")
            FParser->SetStringQuotes(text);
        else if (name == u"hexsequence")
            FParser->SetHexSequence(text);
        else if (name == u"skipchar")
            FParser->SetSkiPChar(text);
        else if (name == u"specstrchar" && text == u"1")
            FParser->SetSpecStrChar(true);
        else if (name == u"declarevars" && text == u"0")
            FNeedDeclareVars = false;
        else if (name == u"skipeol" && text == u"0")
            FParser->SetSkipEOL(false);
        else if (name == u"casesensitive" && text == u"1")
            FParser->SetCaseSensitive(true);
    }
    if (FProgram->ExtendedCharset()) FParser->AddExtendedCharset();
}

int TvukILParser::ReadLanguageDirective(const QString& text) {
    if (!text.startsWith(u'#')) return 1;
    FParser->SetPosition(2);
    if (FParser->GetWord().compare(u"language", Qt::CaseInsensitive) != 0) return 1;
    const qsizetype from = FParser->Position() - 1;
    qsizetype end = from;
    while (end < text.size() && text[end] != CR && text[end] != LF)
        ++end;
    SelectLanguage(text.mid(from, end - from).trimmed());
    if (end < text.size() && text[end] == CR) ++end;
    if (end < text.size() && text[end] == LF) ++end;
    return static_cast<int>(end) + 1;
}

bool TvukILParser::MakeILScript(const QString& Text) {
    FUnitTexts.clear();
    QString text = NormalizeLineEnds(Text);
    // The last line ends like every other, as in text joined from script lines: a unit's text
    // may lack the final line break, and a line-oriented language ends statements with it.
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += QStringLiteral("\r\n");
    FParser->SetText(text);
    FParser->SetPosition(ReadLanguageDirective(text));
    TvukILWalk walk(*this, FGrammar.get(), *FParser, FNesting);
    const bool ok = walk.RunProgram();
    if (ok) {
        FILScript->Clear();
        walk.BuildProgram(*FILScript->Root());
        // A saved program is built without its language: it carries the language's rule on
        // undeclared names (units are built under the rule of the program that includes them).
        if (!FNeedDeclareVars && FUnitName.isEmpty())
            FILScript->Root()->SetProp(QStringLiteral("declarevars"), QStringLiteral("0"));
    }
    FProgram->SetErrorMsg(walk.ErrorMsg());
    FProgram->SetErrorPos(walk.ErrorPos());
    FProgram->SetErrorUnit(walk.ErrorUnit());
    return ok;
}
