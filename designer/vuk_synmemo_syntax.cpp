/*
 * Colours script text line by line: each character gets an attribute code (keyword, other text,
 * comment, string, or none for control characters) from a scan that knows the keywords and
 * delimiters of the chosen syntax type. A line's scan begins in the state the line above ended in,
 * so a block comment opened on one line colours the following lines until it closes.
 * TvukSynHighlighter keeps, per line, its start state, its end state and its cached codes.
 * LinesReplaced is told which lines an edit replaced, and Attributes brings start states up to
 * date from the top only as far as the line asked for, lexing again only lines whose start or
 * cache went stale. vukHighlightLines does the same chaining for a whole list in one pass, without
 * caching.
 */
#include "designer/vuk_synmemo_syntax.h"

#include "platform/TypeInfoDeclare.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

// Registers one name per syntax type value, from stPascal to stText, with the platform's type
// information.
template <>
const TTypeInfo* TypeInfoOf<TSyntaxType>() {
    return EnumTypeInfo<TSyntaxType>("TSyntaxType", {"stPascal", "stCpp", "stJs", "stVB", "stSQL", "stText"});
}

// Compared without regard to case with four names; any other name, empty included, gives stText.
TSyntaxType vukSyntaxTypeOfLanguage(const QString& language) {
    static const std::array<std::pair<QLatin1StringView, TSyntaxType>, 4> languages = {{
        {QLatin1StringView("ZidadoZurivo"), stPascal},
        {QLatin1StringView("Z++Ozerer"), stCpp},
        {QLatin1StringView("JScript"), stJs},
        {QLatin1StringView("DirazOzirez"), stVB},
    }};
    for (const auto& [name, type] : languages)
        if (language.compare(name, Qt::CaseInsensitive) == 0) return type;
    return stText;
}

namespace {

// One lower-case, comma-separated list per syntax type, indexed by the type's value, so the order
// must follow TSyntaxType; the stText list is empty.
const char* const KeywordLists[] = {
    // stPascal
    "and,array,begin,case,const,div,do,downto,else,end,except,finally,for,function,if,in,is,mod,nil,not,of,"
    "or,"
    "procedure,program,repeat,shl,shr,string,then,to,try,until,uses,var,while,with,xor",
    // stCpp
    "bool,break,case,char,continue,define,default,delete,do,double,else,except,finally,float,for,if,include,"
    "int,is,new,return,string,switch,try,variant,void,while",
    // stJs
    "break,case,continue,default,delete,do,else,except,finally,for,function,import,in,is,if,new,return,"
    "switch,"
    "try,var,while,with",
    // stVB
    "addressof,and,as,byref,byval,case,catch,delete,dim,do,else,elseif,end,endif,exit,finally,for,function,"
    "if,"
    "imports,is,loop,mod,new,next,not,or,rem,return,select,set,step,sub,then,to,try,wend,while,with,xor",
    // stSQL
    "active,after,all,alter,and,any,as,asc,ascending,at,auto,base_name,before,begin,between,by,cache,cast,"
    "check,column,commit,committed,computed,conditional,constraint,containing,count,create,current,cursor,"
    "database,debug,declare,default,delete,desc,descending,distinct,do,domain,drop,else,end,entry_point,"
    "escape,"
    "exception,execute,exists,exit,external,extract,filter,for,foreign,from,full,function,generator,grant,"
    "group,having,if,in,inactive,index,inner,insert,into,is,isolation,join,key,left,level,like,merge,names,"
    "no,"
    "not,null,of,on,only,or,order,outer,parameter,password,plan,position,primary,privileges,procedure,"
    "protected,read,retain,returns,revoke,right,rollback,schema,select,set,shadow,shared,snapshot,some,"
    "suspend,table,then,to,transaction,trigger,uncommitted,union,unique,update,user,using,values,view,wait,"
    "when,where,while,with,work",
    // stText
    "",
};

// The words of one list, for lookups without allocating.
class TKeywordSet {
public:
    // Splits at commas into views of the static lists, which outlive the set: "and,array" yields
    // "and" (comma at 3), then "array" ending at the list's end. An empty list adds no word and
    // leaves FLongest 0.
    explicit TKeywordSet(std::string_view list) {
        for (size_t start = 0; start < list.size();) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string_view word = list.substr(start, comma - start);
            FWords.insert(word);
            FLongest = std::max(FLongest, word.size());
            start = comma + 1;
        }
    }
    // `identifier` is ASCII letters, digits and underscores.
    bool Contains(QStringView identifier) const {
        // Words longer than every keyword are rejected before copying, which also bounds the copy
        // into the 32-byte buffer by the longest word of the list.
        if (size_t(identifier.size()) > FLongest) return false;
        std::array<char, 32> lower{};
        for (qsizetype i = 0; i < identifier.size(); ++i) {
            const char c = char(identifier[i].unicode());
            // Only ASCII capitals are lowered, enough for the lower-case lists: "BEGIN" is looked
            // up as "begin".
            lower[size_t(i)] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        return FWords.contains(std::string_view(lower.data(), size_t(identifier.size())));
    }

private:
    std::unordered_set<std::string_view> FWords;
    size_t FLongest = 0;
};

const TKeywordSet& KeywordsOf(TSyntaxType type) {
    // Built once, on the first call, and indexed by the type's value in the order of KeywordLists.
    static const std::array<TKeywordSet, 6> sets = {
        TKeywordSet(KeywordLists[0]), TKeywordSet(KeywordLists[1]), TKeywordSet(KeywordLists[2]),
        TKeywordSet(KeywordLists[3]), TKeywordSet(KeywordLists[4]), TKeywordSet(KeywordLists[5]),
    };
    return sets[size_t(type)];
}

// The delimiters of one syntax type.
struct TDelimiters {
    // A zero quote makes the string test in Run fail, so no character starts a string.
    char16_t Quote = 0; // 0: no strings
    bool SlashSlashLine = false;
    bool DashDashLine = false;
    bool Brace = false;
    bool ParenStar = false;
    bool SlashStar = false;
};

// Pascal has braces, parenthesis-star comments and slash-slash lines; stText gets everything off,
// so its lines hold only identifiers and plain text.
TDelimiters DelimitersOf(TSyntaxType type) {
    switch (type) {
    case stPascal:
        return {u'\'', true, false, true, true, false};
    case stCpp:
    case stJs:
    case stVB:
        return {u'"', true, false, false, false, true};
    case stSQL:
        return {u'"', false, true, false, false, true};
    case stText:
        break;
    }
    return {};
}

bool IsIdentStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IsIdentChar(char16_t c) {
    return IsIdentStart(c) || (c >= u'0' && c <= u'9');
}

// One line's scan: gives characters their codes and finds where comments close.
class TLineLexer {
public:
    // One code per UTF-16 unit of the line; Run writes every index, since each branch fills the
    // range it consumes.
    TLineLexer(TSyntaxType type, QStringView line, QByteArray& attrs)
        : FLine(line), FAttrs(attrs), FDelims(DelimitersOf(type)), FKeywords(KeywordsOf(type)) {
        FAttrs.resize(line.size());
    }

    TvukSynState Run(TvukSynState start) {
        qsizetype i = 0;
        // A comment continued from the line above is closed from column 0; if no closer is found,
        // the whole line is comment and the same state goes on to the next line.
        if (start != TvukSynState::Normal) {
            i = Comment(0, 0, start);
            if (i < 0) return start;
        }
        const qsizetype n = FLine.size();
        while (i < n) {
            const char16_t c = FLine[i].unicode();
            const char16_t next = i + 1 < n ? FLine[i + 1].unicode() : 0;
            TvukSynState opened = TvukSynState::Normal;
            // An identifier starts with a letter or underscore and takes any letters, digits and
            // underscores after it, so "x1y" is one token looked up as a whole.
            if (IsIdentStart(c)) {
                qsizetype end = i + 1;
                while (end < n && IsIdentChar(FLine[end].unicode()))
                    ++end;
                Fill(i, end, FKeywords.Contains(FLine.sliced(i, end - i)) ? saKeyword : saText);
                i = end;
                continue;
            }
            // A line comment colours up to the end and always ends the line in the normal state.
            if ((FDelims.SlashSlashLine && c == u'/' && next == u'/') ||
                (FDelims.DashDashLine && c == u'-' && next == u'-')) {
                Fill(i, n, saComment);
                return TvukSynState::Normal;
            }
            if (FDelims.Brace && c == u'{')
                opened = TvukSynState::BraceComment;
            else if (FDelims.ParenStar && c == u'(' && next == u'*')
                opened = TvukSynState::ParenStarComment;
            else if (FDelims.SlashStar && c == u'/' && next == u'*')
                opened = TvukSynState::SlashStarComment;
            if (opened != TvukSynState::Normal) {
                // The closer is looked for only after the opener, so "(*)" does not close itself:
                // "*)" is searched from index 2 and not found at 1.
                i = Comment(i, i + Opener(opened).size(), opened);
                if (i < 0) return opened;
            } else if (FDelims.Quote && c == FDelims.Quote) {
                // An unclosed string ends with the line.
                const qsizetype close = FLine.indexOf(QChar(FDelims.Quote), i + 1);
                // The next quote closes the string, so 'it''s' is two adjacent strings, both
                // coloured as strings; a string never carries over to the next line.
                const qsizetype end = close < 0 ? n : close + 1;
                Fill(i, end, saString);
                i = end;
            } else {
                // Any other character, such as an operator or digit, is plain text on its own.
                Fill(i, i + 1, saText);
                ++i;
            }
        }
        return TvukSynState::Normal;
    }

private:
    // Colours a comment from `from` up to and including its closer, which is looked for from
    // `body` on; the position after the closer, or -1 when the comment runs past the line.
    qsizetype Comment(qsizetype from, qsizetype body, TvukSynState kind) {
        const QStringView closer = Closer(kind);
        const qsizetype close = FLine.indexOf(closer, body);
        // The closer is coloured as part of the comment: "{ x }" from 0 finds "}" at 4 and returns
        // 5.
        const qsizetype end = close < 0 ? FLine.size() : close + closer.size();
        Fill(from, end, saComment);
        return close < 0 ? -1 : end;
    }

    static QStringView Opener(TvukSynState kind) {
        switch (kind) {
        case TvukSynState::BraceComment:
            return u"{";
        case TvukSynState::ParenStarComment:
            return u"(*";
        default:
            return u"/*";
        }
    }
    static QStringView Closer(TvukSynState kind) {
        switch (kind) {
        case TvukSynState::BraceComment:
            return u"}";
        case TvukSynState::ParenStarComment:
            return u"*)";
        default:
            return u"*/";
        }
    }

    // Control characters belong to no token.
    void Fill(qsizetype from, qsizetype to, TvukSynAttr attr) {
        char* out = FAttrs.data();
        for (qsizetype k = from; k < to; ++k)
            out[k] = FLine[k].unicode() < 32 ? saNone : attr;
    }

    QStringView FLine;
    QByteArray& FAttrs;
    const TDelimiters FDelims;
    const TKeywordSet& FKeywords;
};

} // namespace

QString vukSynKeywords(TSyntaxType type) {
    return QString::fromLatin1(KeywordLists[size_t(type)]);
}

// Returns the state the next line should start in.
TvukSynState vukLexSynLine(TSyntaxType type, QStringView line, TvukSynState start, QByteArray& attrs) {
    return TLineLexer(type, line, attrs).Run(start);
}

// No caching: every line is lexed once, in order, each starting from the state the line above
// ended in.
QList<QByteArray> vukHighlightLines(TSyntaxType type, const QStringList& lines) {
    QList<QByteArray> result;
    result.reserve(lines.size());
    TvukSynState state = TvukSynState::Normal;
    for (const QString& line : lines) {
        result.emplace_back();
        state = vukLexSynLine(type, line, state, result.back());
    }
    return result;
}

// ---- TvukSynHighlighter

void TvukSynHighlighter::SetSyntaxType(TSyntaxType type) {
    FType = type;
    // The line count is kept but every line's information is discarded, so each line is lexed
    // again when it is next asked for.
    Reset(int(FLines.size()));
}

void TvukSynHighlighter::Reset(int count) {
    // A negative count leaves no lines.
    FLines.assign(size_t(std::max(count, 0)), TLineInfo());
    FFresh = 0;
}

void TvukSynHighlighter::LinesReplaced(int first, int removed, int inserted) {
    const int count = int(FLines.size());
    first = std::clamp(first, 0, count);
    removed = std::clamp(removed, 0, count - first);
    inserted = std::max(inserted, 0);
    const auto at = FLines.begin() + first;
    // Replacing 1 line at index 1 by 3 lines in a list of 5: one entry is reset, two are inserted
    // after it, the list holds 7, entry 4 becomes stale and FFresh drops to at most 1.
    const int kept = std::min(removed, inserted);
    std::fill(at, at + kept, TLineInfo());
    if (removed > inserted)
        FLines.erase(at + kept, at + removed);
    else if (inserted > removed)
        FLines.insert(at + kept, size_t(inserted - removed), TLineInfo());
    // The line below the change follows a different line now.
    if (first + inserted < int(FLines.size())) FLines[size_t(first + inserted)].Fresh = false;
    // Start states above the first replaced line cannot change, so checking need only resume from
    // there.
    FFresh = std::min(FFresh, first);
}

TvukSynHighlighter::TLineInfo& TvukSynHighlighter::Lex(const QStringList& lines, int index) {
    TLineInfo& info = FLines[size_t(index)];
    // The cached codes are reused only while they were made from the line's current start state;
    // otherwise the line is lexed again and its end state refreshed.
    if (!info.AttrsValid || info.AttrsStart != info.Start) {
        info.End = vukLexSynLine(FType, lines[index], info.Start, info.Attrs);
        info.AttrsStart = info.Start;
        info.AttrsValid = true;
    }
    return info;
}

void TvukSynHighlighter::EnsureStates(const QStringList& lines, int index) {
    if (FFresh == 0) {
        // The first line may be one that followed a comment before.
        if (FLines[0].Start != TvukSynState::Normal && FLines.size() > 1) FLines[1].Fresh = false;
        FLines[0].Start = TvukSynState::Normal;
        FLines[0].Fresh = true;
        FFresh = 1;
    }
    // Lines whose start is still fresh cost nothing; a line whose start changes makes the
    // next one stale, so the scan stops re-lexing once the states agree again.
    for (; FFresh <= index; ++FFresh) {
        TLineInfo& info = FLines[size_t(FFresh)];
        if (info.Fresh) continue;
        // A stale line starts where the line above ended, lexing that line first if its cache is
        // out of date.
        const TvukSynState start = Lex(lines, FFresh - 1).End;
        if (start != info.Start) {
            info.Start = start;
            if (FFresh + 1 < int(FLines.size())) FLines[size_t(FFresh + 1)].Fresh = false;
        }
        info.Fresh = true;
    }
}

const QByteArray& TvukSynHighlighter::Attributes(const QStringList& lines, int index) {
    static const QByteArray none;
    // Out-of-range or mismatched indexes get a shared empty array, which PaintLines treats as
    // plain text throughout.
    if (index < 0 || index >= int(FLines.size()) || index >= lines.size()) return none;
    EnsureStates(lines, index);
    // The reference points into the cached line information and stays usable only until the
    // highlighter's lines next change.
    return Lex(lines, index).Attrs;
}
