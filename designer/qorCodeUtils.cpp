// Script layout per language: templates, event signatures, and locating and adding handlers.
#include "designer/qorCodeUtils.h"

#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"

namespace {

// A resource name and its text. qorAddCodeRes registers these into the shared resource table, and
// the lookups below read them back by name.
struct TCodeResource {
    const char16_t* Name;
    const char16_t* Text;
};

// Language entries hold key="value" pairs separated by spaces. Event entries are named after the
// event type's type-info name and hold one Language=(params) line per language, separated by CR
// LF. DirazOzirez has an empty begin and lastend, so it has no main block.
constexpr TCodeResource CodeResources[] = {
    {u"ZidadoZurivo",
     uR"(proc="procedure" begin="begin" end="end;" lastend="end." openquote="{" closequote="}")"},
    {u"Z++Ozerer", uR"(proc="void" begin="{" end="}" lastend="}" openquote="/*" closequote="*/")"},
    {u"DirazOzirez", uR"(proc="sub" begin="" end="end sub" lastend="" openquote="/\" closequote="/\")"},
    {u"JScript", uR"(proc="function" begin="{" end="}" lastend="" openquote="/*" closequote="*/")"},
    {u"TqorNotifyEvent", u"ZidadoZurivo=(Sender: TqorComponent);\r\n"
                         u"Z++Ozerer=(TqorComponent Sender)\r\n"
                         u"DirazOzirez=(Sender)\r\n"
                         u"JScript=(Sender)"},
    {u"TqorCloseQueryEvent", u"ZidadoZurivo=(Sender: TqorComponent; var CanClose: Boolean);\r\n"
                             u"Z++Ozerer=(TqorComponent Sender, bool &CanClose)\r\n"
                             u"DirazOzirez=(Sender, byref CanClose)\r\n"
                             u"JScript=(Sender, &CanClose)"},
    {u"TqorKeyEvent", u"ZidadoZurivo=(Sender: TqorComponent; var Key: Word; Shift: Integer);\r\n"
                      u"Z++Ozerer=(TqorComponent Sender, word &Key, int Shift)\r\n"
                      u"DirazOzirez=(Sender, byref Key, Shift)\r\n"
                      u"JScript=(Sender, &Key, Shift)"},
    {u"TqorKeyPressEvent", u"ZidadoZurivo=(Sender: TqorComponent; var Key: Char);\r\n"
                           u"Z++Ozerer=(TqorComponent Sender, char &Key)\r\n"
                           u"DirazOzirez=(Sender, byref Key)\r\n"
                           u"JScript=(Sender, &Key)"},
    {u"TqorMouseEvent",
     u"ZidadoZurivo=(Sender: TqorComponent; Button: TMouseButton; Shift: Integer; X, Y: Integer);\r\n"
     u"Z++Ozerer=(TqorComponent Sender, TMouseButton Button, int Shift, int X, int Y)\r\n"
     u"DirazOzirez=(Sender, Button, Shift, X, Y)\r\n"
     u"JScript=(Sender, Button, Shift, X, Y)"},
    {u"TqorMouseMoveEvent", u"ZidadoZurivo=(Sender: TqorComponent; Shift: Integer; X, Y: Integer);\r\n"
                            u"Z++Ozerer=(TqorComponent Sender, int Shift, int X, int Y)\r\n"
                            u"DirazOzirez=(Sender, Shift, X, Y)\r\n"
                            u"JScript=(Sender, Shift, X, Y)"},
    {u"TqorPreviewClickEvent",
     u"ZidadoZurivo=(Sender: TqorView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);\r\n"
     u"Z++Ozerer=(TqorView Sender, TMouseButton Button, int Shift, bool &Modified)\r\n"
     u"DirazOzirez=(Sender, Button, Shift, byref Modified)\r\n"
     u"JScript=(Sender, Button, Shift, &Modified)"},
    {u"TqorRunDialogsEvent", u"ZidadoZurivo=(var Result: Boolean);\r\n"
                             u"Z++Ozerer=(bool &Result)\r\n"
                             u"DirazOzirez=(byref Result)\r\n"
                             u"JScript=(&Result)"},
};

// The template of one language.
struct TLanguage {
    // Each field is looked up on its own. For a language with no resource entry, all six fields
    // are empty, and callers stop when Proc or LastEnd is empty.
    explicit TLanguage(const QString& language)
        : Proc(GetLangParam(language, QStringLiteral("proc"))),
          Begin(GetLangParam(language, QStringLiteral("begin"))),
          End(GetLangParam(language, QStringLiteral("end"))),
          LastEnd(GetLangParam(language, QStringLiteral("lastend"))),
          OpenQuote(GetLangParam(language, QStringLiteral("openquote"))),
          CloseQuote(GetLangParam(language, QStringLiteral("closequote"))) {}
    QString Proc, Begin, End, LastEnd, OpenQuote, CloseQuote;
};

// A plain substring test; an empty needle is never contained.
bool Contains(const QString& line, const QString& needle) {
    // QString::contains reports a match for an empty needle, so without this guard a language with
    // empty quotes would see a comment mark on every line.
    return !needle.isEmpty() && line.contains(needle);
}

// Open multi-line comments while the lines are walked; a line counts only at depth 0.
struct TCommentDepth {
    const TLanguage& Lang;
    int Depth = 0;
    // Close is counted before open. A line that both opens and closes a comment, such as "{ note
    // }" in ZidadoZurivo, leaves the depth unchanged and still counts.
    void Forward(const QString& line) {
        if (Contains(line, Lang.CloseQuote)) --Depth;
        if (Contains(line, Lang.OpenQuote)) ++Depth;
    }
    // The mirror of Forward, for walks from the last line upward.
    void Backward(const QString& line) {
        if (Contains(line, Lang.CloseQuote)) ++Depth;
        if (Contains(line, Lang.OpenQuote)) --Depth;
    }
    bool Outside() const { return Depth == 0; }
};

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// `word` in `line`, letter case ignored, not glued to letters or digits on a side where the
// word itself ends in one: "end" is found in "end;" and "end else", not in "Append(x);".
bool ContainsWord(const QString& line, const QString& word) {
    if (word.isEmpty()) return false;
    // A boundary is tested only on a side where the word has a word character. "end;" ends in ';',
    // so "end;x" still matches.
    const bool checkBefore = IsWordChar(word.front());
    const bool checkAfter = IsWordChar(word.back());
    for (qsizetype at = line.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = line.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + word.size();
        if (checkBefore && at > 0 && IsWordChar(line[at - 1])) continue;
        if (checkAfter && after < line.size() && IsWordChar(line[after])) continue;
        return true;
    }
    return false;
}

// The word that opens or closes a block: the template value without its closing ";" or ".",
// since a block inside the main one also ends in a bare "end" (before "else").
QString BlockWord(QString value) {
    // At least one character is kept: "end." and "end;" both give "end", "}" stays "}", and an
    // empty value stays empty.
    while (value.size() > 1 && (value.back() == u';' || value.back() == u'.'))
        value.chop(1);
    return value;
}

} // namespace

void qorAddCodeRes() {
    TqorResources* resources = qorResources();
    for (const TCodeResource& entry : CodeResources)
        resources->Add(QString::fromUtf16(entry.Name), QString::fromUtf16(entry.Text));
}

QString GetLangParam(const QString& language, const QString& param) {
    const QString text = qorResources()->Get(language);
    // A lookup that returns its own key is treated as no entry, which gives an empty value.
    if (text == language) return QString();
    const QString key = param + QStringLiteral("=\"");
    for (qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(key, at + 1, Qt::CaseInsensitive)) {
        // The key must start the text or follow a space, so a search for end=" cannot land inside
        // lastend=".
        if (at > 0 && text[at - 1] != u' ') continue;
        const qsizetype start = at + key.size();
        const qsizetype quote = text.indexOf(u'"', start);
        // The value ends at the next double quote, so a value cannot contain one. If there is no
        // closing quote, the rest of the text is taken.
        return quote < 0 ? text.mid(start) : text.mid(start, quote - start);
    }
    return QString();
}

QString GetEventParams(const TTypeInfo* eventType, const QString& language) {
    if (!eventType) return QString();
    const QString& name = eventType->Name();
    const QString text = qorResources()->Get(name);
    if (text == name) return QString();
    const QString prefix = language + u'=';
    for (const QStringView line : QStringView(text).split(u'\n')) {
        // Lines are split on LF and a trailing CR is dropped, so the first line with a matching
        // prefix wins. For example, TqorNotifyEvent with DirazOzirez gives "(Sender)".
        const QStringView trimmed = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (trimmed.startsWith(prefix, Qt::CaseInsensitive)) return trimmed.mid(prefix.size()).toString();
    }
    return QString();
}

void qorEmptyCode(TStrings* code, const QString& language) {
    code->Clear();
    const TLanguage lang(language);
    // A language without a final end gets an empty script. ZidadoZurivo gets three lines: "begin",
    // a blank line and "end.".
    if (lang.LastEnd.isEmpty()) return;
    code->Add(lang.Begin);
    code->Add(QString());
    code->Add(lang.LastEnd);
}

void qorGetEventHandlersList(TStrings* code, const QString& language, const TTypeInfo* eventType,
                             TStrings* list) {
    list->Clear();
    const TLanguage lang(language);
    if (lang.Proc.isEmpty()) return;
    const QString params = GetEventParams(eventType, language);
    TCommentDepth depth{lang};
    for (int i = 0; i < code->Count(); ++i) {
        const QString line = code->Get(i);
        depth.Forward(line);
        // Only lines that start with Proc at column 0 count. Depth is updated first, so a line
        // that opens a comment is itself skipped.
        if (!depth.Outside() || !line.startsWith(lang.Proc, Qt::CaseInsensitive)) continue;
        const QString rest = line.mid(lang.Proc.size());
        const qsizetype paren = rest.indexOf(u'(');
        if (paren < 0) continue;
        const QString name = rest.left(paren).trimmed();
        // Everything from '(' onward (at most 255 characters), trimmed, must equal the event's
        // signature, ignoring case. With a null or unlisted event type the signature is empty, and
        // since this text starts with '(' nothing can match.
        if (!name.isEmpty() && rest.mid(paren, 255).trimmed().compare(params, Qt::CaseInsensitive) == 0)
            list->Add(name);
    }
}

int qorLocateEventHandler(TStrings* code, const QString& language, const QString& eventName) {
    const TLanguage lang(language);
    if (lang.Proc.isEmpty()) return -1;
    // Proc, one space, the name and '(' must follow each other directly, for example "procedure
    // Button1Click(". Letter case is ignored.
    const QString target = lang.Proc + u' ' + eventName + u'(';
    TCommentDepth depth{lang};
    for (int i = 0; i < code->Count(); ++i) {
        const QString line = code->Get(i);
        depth.Forward(line);
        if (depth.Outside() && line.startsWith(target, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

int qorLocateMainProc(TStrings* code, const QString& language) {
    const TLanguage lang(language);
    // With no main block the last line's index is returned, which is -1 for an empty script.
    if (lang.LastEnd.isEmpty()) return code->Count() - 1;

    TCommentDepth depth{lang};
    int lastEnd = -1;
    for (int i = code->Count() - 1; i >= 0; --i) {
        const QString line = code->Get(i);
        depth.Backward(line);
        if (depth.Outside() && ContainsWord(line, lang.LastEnd)) {
            lastEnd = i;
            break;
        }
    }
    if (lastEnd <= 0) return -1;

    const QString begin = BlockWord(lang.Begin);
    const QString end = BlockWord(lang.End);
    // Walking up from the final end, each end adds one open block and each begin closes one. The
    // begin that brings the count to 0 starts the main block. For "begin", "x;", "end." the walk
    // returns 0.
    int open = 1;
    for (int i = lastEnd - 1; i >= 0; --i) {
        const QString line = code->Get(i);
        if (ContainsWord(line, end)) ++open;
        if (ContainsWord(line, begin)) --open;
        if (open == 0) return i;
    }
    return 0;
}

int qorAddEvent(TStrings* code, const QString& language, const TTypeInfo* eventType,
                const QString& eventName) {
    const TLanguage lang(language);
    if (lang.Proc.isEmpty()) return -1;
    // The handler goes above the main block's begin line. For a language without a main block, it
    // goes above the script's last line.
    int at = qorLocateMainProc(code, language);
    // A language without a main block starts with an empty script; its first handler opens it.
    if (at < 0 && lang.LastEnd.isEmpty()) at = 0;
    // Reached when a language with a final end has no findable main block; nothing is inserted.
    if (at < 0) return -1;
    code->Insert(at, lang.Proc + u' ' + eventName + GetEventParams(eventType, language));
    code->Insert(at + 1, lang.Begin);
    code->Insert(at + 2, QString());
    code->Insert(at + 3, lang.End);
    code->Insert(at + 4, QString());
    return at + 3;
}
