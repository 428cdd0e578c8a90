/*
 * Tokenizes script source text: the text is held between two NUL sentinels so lookahead never
 * leaves the buffer, and FPosition moves through it 1-based. Most readers (Ident, GetNumberView,
 * GetString, GetEOL) first pass blanks, comments and line continuations through SkipSpaces, then
 * consume one token or return an empty result. SkipSpaces remembers where its last skip started
 * and ended. SetText and the comment setters drop that memory. When FUseY is set, SetText records
 * line starts so positions convert to line:column and back.
 */
#include "script/vuk_iparser.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

// LF marks a line start in FYList and ends line comments; CR is left unskipped when FSkipEOL is
// off.
constexpr char16_t LF = 10;
constexpr char16_t CR = 13;

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c) {
    return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

int HexValue(QChar c) {
    if (IsDigit(c)) return c.unicode() - u'0';
    // Setting bit 0x20 lowercases A-F, so 'C' (0x43) becomes 'c' and gives 12; callers pass only
    // characters IsHexDigit accepted.
    return (c.unicode() | 0x20) - u'a' + 10;
}

// Punctuation characters a `GetChar` request returns.
bool IsPunctuation(QChar c) {
    const char16_t u = c.unicode();
    // Printable ASCII that is neither a letter, a digit nor a space, for example '+', ':', '[' and
    // '~'.
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
}

// Appends the character of a code written in a string literal; false when no character has
// that code.
bool AppendCharCode(QString& s, uint32_t code) {
    // 0x10FFFF is the highest Unicode code point; a larger code appends nothing.
    if (code > 0x10FFFF) return false;
    s += QChar::fromUcs4(code);
    return true;
}

// Accumulates a digit without overflowing: anything above the character range stays above it.
uint32_t AddDigit(uint32_t value, uint32_t base, int digit) {
    // Below the cap, value * 16 + 15 is at most 0x7FFFFFFF, so no step overflows; a value above
    // the cap stays frozen, and since the cap exceeds 0x10FFFF, AppendCharCode still rejects it.
    constexpr uint32_t Cap = 0x7FFFFFF;
    return value > Cap ? value : value * base + static_cast<uint32_t>(digit);
}

} // namespace

size_t TvukParser::CaseInsensitiveHash::operator()(QStringView s) const {
    // Folds each character's case, so words that compare equal ignoring case get the same hash, as
    // a hashed lookup with CaseInsensitiveEqual needs.
    size_t h = 0;
    for (QChar c : s)
        h = h * 31 + c.toCaseFolded().unicode();
    return h;
}

bool TvukParser::CaseInsensitiveEqual::operator()(QStringView a, QStringView b) const {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

size_t TvukParser::ExactHash::operator()(QStringView s) const {
    return qHash(s);
}

TvukParser::TvukParser() {
    // SetText comes first so FData points at a sentinel-bounded buffer before anything reads it;
    // Clear then installs the default settings.
    SetText(QString());
    Clear();
}

void TvukParser::Clear() {
    // Text starts at position 1, so 0 never equals a real start and marks SkipSpaces's remembered
    // skip as invalid.
    FSkipFrom = 0;
    FKeywords.clear();
    FKeywordsFolded.clear();
    FKeywordsExact.clear();
    FCaseSensitive = false;
    FSpecStrChar = false;
    FCommentLine1 = QStringLiteral("//");
    FCommentLine2.clear();
    // Block settings take "opener,closer"; the setter splits them into the opener and closer
    // fields.
    SetCommentBlock1(QStringLiteral("{,}"));
    SetCommentBlock2(QStringLiteral("(*,*)"));
    FHexSequence = QStringLiteral("$");
    FIdentifierCharset.reset();
    for (char c = '0'; c <= '9'; ++c)
        FIdentifierCharset.set(static_cast<unsigned char>(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        FIdentifierCharset.set(static_cast<unsigned char>(c));
    for (char c = 'a'; c <= 'z'; ++c)
        FIdentifierCharset.set(static_cast<unsigned char>(c));
    FIdentifierCharset.set('_');
    FSkiPChar.clear();
    FSkipEOL = true;
    FStringQuotes = QStringLiteral("'");
    FSkipSpace = true;
}

void TvukParser::ConstructCharset(const QString& s) {
    // Only the low byte of each character is recorded; IsIdentChar accepts every character from
    // 127 up regardless of the set.
    FIdentifierCharset.reset();
    for (QChar c : s)
        FIdentifierCharset.set(c.unicode() & 0xFF);
}

void TvukParser::AddExtendedCharset() {
    for (size_t c = 128; c <= 255; ++c)
        FIdentifierCharset.set(c);
}

namespace {

void SplitCommentSetting(const QString& value, QString& opener, QString& closer) {
    const QStringList parts = value.split(u',');
    // A setting without a comma leaves the closer empty, and SkipComment then skips just the
    // opener.
    opener = parts.value(0);
    closer = parts.value(1);
}

} // namespace

void TvukParser::SetCommentBlock1(const QString& value) {
    FSkipFrom = 0;
    FCommentBlock1 = value;
    SplitCommentSetting(value, FCommentBlock11, FCommentBlock12);
}

void TvukParser::SetCommentBlock2(const QString& value) {
    FSkipFrom = 0;
    FCommentBlock2 = value;
    SplitCommentSetting(value, FCommentBlock21, FCommentBlock22);
}

void TvukParser::AddKeyword(const QString& word) {
    // Binary insertion keeps FKeywords sorted ignoring case; the two other containers serve
    // IsKeyWord in either case mode.
    const auto at =
        std::lower_bound(FKeywords.begin(), FKeywords.end(), word, [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    FKeywords.insert(at, word);
    FKeywordsFolded.insert(word);
    FKeywordsExact.insert(word);
}

void TvukParser::SetText(const QString& value) {
    // The text is framed by a NUL at index 0 and at FSize + 1, which ends the digit, hex and
    // string scans that run without a bounds test.
    FText.clear();
    FText.reserve(value.size() + 2);
    FText += QChar();
    FText += value;
    FText += QChar();
    FData = FText.constData();
    FSize = static_cast<int>(value.size());
    FPosition = FLastPosition = 1;
    FSkipFrom = 0;
    FYList.clear();
    // FYList gets 0 and the index of each LF, each entry being the position just before a line's
    // first character: "ab\ncd" gives {0, 3}.
    if (FUseY) {
        FYList.push_back(0);
        for (int i = 1; i <= FSize; ++i)
            if (FData[i] == LF) FYList.push_back(i);
    }
}

bool TvukParser::IsBlank(QChar c) const {
    const char16_t u = c.unicode();
    // Every code up to 32 (space, tab, LF, the NUL sentinel) is blank, except CR when FSkipEOL is
    // off, which is left for GetEOL to find.
    return u <= 32 && (FSkipEOL || u != CR);
}

bool TvukParser::IsIdentChar(QChar c) const {
    return c.unicode() >= 127 || FIdentifierCharset.test(c.unicode());
}

bool TvukParser::StartsWithAt(int position, const QString& s) const {
    // An empty string never matches; the compared run may reach the trailing sentinel but not
    // beyond it.
    if (s.isEmpty() || FData[position] != s[0] || position + s.size() - 1 > FSize + 1) return false;
    return QStringView(FData + position, s.size()) == s;
}

// One comment at the position, skipped; false when none starts there.
bool TvukParser::LineCommentAt(int position, const QString& opener) const {
    if (!StartsWithAt(position, opener)) return false;
    // An opener that ends like a name ("rem") opens a comment only as a whole word: "remaining"
    // is a name. The sentinel NUL stands behind the text, so the index is always valid.
    return !IsIdentChar(opener.back()) || !IsIdentChar(FData[position + opener.size()]);
}

bool TvukParser::SkipComment() {
    if (LineCommentAt(FPosition, FCommentLine1) || LineCommentAt(FPosition, FCommentLine2)) {
        // A comment after code on the line leaves the line end to GetEOL; one that begins the
        // line takes it along.
        const bool stopAtCR = FPosition > 1 && FData[FPosition - 1] != LF && !FSkipEOL;
        // The LF itself is not consumed here: the blank loop or GetEOL takes it next.
        while (FPosition <= FSize && FData[FPosition] != LF && !(stopAtCR && FData[FPosition] == CR))
            ++FPosition;
        return true;
    }
    const QString* closer = nullptr;
    int openerLength = 0;
    // When the openers of both block settings match at the position, the first setting wins.
    if (!FCommentBlock1.isEmpty() && StartsWithAt(FPosition, FCommentBlock11)) {
        closer = &FCommentBlock12;
        openerLength = static_cast<int>(FCommentBlock11.size());
    } else if (!FCommentBlock2.isEmpty() && StartsWithAt(FPosition, FCommentBlock21)) {
        closer = &FCommentBlock22;
        openerLength = static_cast<int>(FCommentBlock21.size());
    } else {
        return false;
    }
    FPosition += openerLength;
    // An empty closer makes the opener alone the whole comment.
    if (closer->isEmpty()) return true;
    while (FPosition <= FSize && !StartsWithAt(FPosition, *closer))
        ++FPosition;
    // An unclosed block runs to the end of the text.
    if (FPosition <= FSize) FPosition += static_cast<int>(closer->size());
    return true;
}

void TvukParser::SkipSpaces() {
    // Called again at the position where the last skip started, the remembered end is reused
    // instead of rescanning.
    if (FPosition == FSkipFrom) {
        FPosition = FLastPosition = FSkipTo;
        return;
    }
    const int from = FPosition;
    // A loop rather than the natural recursion, so that long runs of comments or continuation
    // characters cannot exhaust the stack. `continuation` is where a continuation character
    // stands whose line end is still to come.
    int continuation = 0;
    for (;;) {
        while (FPosition <= FSize && IsBlank(FData[FPosition]))
            ++FPosition;
        // Only the first character of FSkiPChar serves as the continuation mark.
        if (FPosition <= FSize && !FSkiPChar.isEmpty() && FData[FPosition] == FSkiPChar[0]) {
            if (continuation == 0) continuation = FPosition;
            ++FPosition;
            continue;
        }
        // Comments are tried only while at least two characters remain.
        if (FPosition < FSize && SkipComment()) continue;
        if (continuation > 0) {
            // If the loop stops at CR or LF after a continuation mark, the whole run of line ends
            // is consumed and skipping resumes on the next line.
            if (FData[FPosition] == CR || FData[FPosition] == LF) {
                while (FData[FPosition] == CR || FData[FPosition] == LF)
                    ++FPosition;
                continuation = 0;
                continue;
            }
            // The character continues a line only at its end; elsewhere it is text of its own,
            // so that a name such as "_total" keeps its first character.
            if (FPosition <= FSize) FPosition = continuation;
        }
        break;
    }
    // FLastPosition marks where the next token starts; the readers slice their result from it.
    FLastPosition = FPosition;
    FSkipFrom = from;
    FSkipTo = FPosition;
}

bool TvukParser::GetEOL() {
    SkipSpaces();
    // Adjacent line-end characters count as one line end, so consecutive empty lines fold into it.
    if (FData[FPosition] != CR && FData[FPosition] != LF) return false;
    while (FData[FPosition] == CR || FData[FPosition] == LF)
        ++FPosition;
    return true;
}

QStringView TvukParser::Ident() {
    if (FSkipSpace)
        SkipSpaces();
    else
        FLastPosition = FPosition;
    const QChar first = FData[FPosition];
    // A digit cannot start a name; with no name the position stays after any skipped space and an
    // empty view is returned.
    if (FPosition > FSize || IsDigit(first) || !IsIdentChar(first)) return QStringView();
    while (FPosition <= FSize && IsIdentChar(FData[FPosition]))
        ++FPosition;
    return View(FLastPosition, FPosition);
}

bool TvukParser::IsKeyWord(QStringView s) const {
    // Keyword tests ignore case unless FCaseSensitive is set.
    if (FCaseSensitive) return FKeywordsExact.find(s) != FKeywordsExact.end();
    return FKeywordsFolded.find(s) != FKeywordsFolded.end();
}

QStringView TvukParser::GetIdentView() {
    const QStringView s = Ident();
    // A keyword yields an empty view but is still consumed: the position stays after it.
    if (!s.isEmpty() && IsKeyWord(s)) return QStringView();
    return s;
}

QStringView TvukParser::GetWordView() {
    return Ident();
}

QString TvukParser::GetIdent() {
    return GetIdentView().toString();
}

QString TvukParser::GetWord() {
    return Ident().toString();
}

QChar TvukParser::ReadChar() {
    const QChar c = FData[FPosition];
    // No space is skipped; at the end or on any other character nothing is consumed and a null
    // character is returned.
    if (FPosition > FSize || !IsPunctuation(c)) return QChar();
    ++FPosition;
    return c;
}

QString TvukParser::GetChar() {
    const QChar c = ReadChar();
    return c.isNull() ? QString() : QString(c);
}

bool TvukParser::DoDigitSequence() {
    const int start = FPosition;
    while (IsDigit(FData[FPosition]))
        ++FPosition;
    return FPosition > start;
}

bool TvukParser::DoHexDigitSequence() {
    const int start = FPosition;
    while (IsHexDigit(FData[FPosition]))
        ++FPosition;
    return FPosition > start;
}

bool TvukParser::DoUnsignedInteger() {
    const int start = FPosition;
    bool ok;
    // With the default "$" prefix, "$1F" reads as a hex number; a prefix with no hex digit after
    // it rewinds to the start.
    if (StartsWithAt(FPosition, FHexSequence)) {
        FPosition += static_cast<int>(FHexSequence.size());
        ok = DoHexDigitSequence();
    } else {
        ok = DoDigitSequence();
    }
    if (!ok) FPosition = start;
    return ok;
}

bool TvukParser::DoScaleFactor() {
    const int start = FPosition;
    if (FData[FPosition] != u'E' && FData[FPosition] != u'e') return false;
    ++FPosition;
    if (FData[FPosition] == u'+' || FData[FPosition] == u'-') ++FPosition;
    if (DoDigitSequence()) return true;
    FPosition = start;
    return false;
}

bool TvukParser::DoUnsignedReal() {
    const int start = FPosition;
    if (!DoUnsignedInteger()) return false;
    if (FData[FPosition] == u'.') {
        ++FPosition;
        // A dot with no digit after it fails the whole real, so in "1..2" GetNumberView falls back
        // to the integer "1" and leaves ".." unread.
        if (!DoDigitSequence()) {
            FPosition = start;
            return false;
        }
    }
    // The exponent is optional and rewinds itself when malformed: "2e+" reads as "2".
    DoScaleFactor();
    return true;
}

QStringView TvukParser::GetNumberView() {
    if (FSkipSpace)
        SkipSpaces();
    else
        FLastPosition = FPosition;
    const int start = FPosition;
    // The integer fallback matters only when a dot without digits made the real fail.
    if (!DoUnsignedReal() && !DoUnsignedInteger()) {
        FPosition = start;
        return QStringView();
    }
    return View(FLastPosition, FPosition);
}

QString TvukParser::GetNumber() {
    QString result = GetNumberView().toString();
    // The source's hex prefix becomes "$", e.g. "0x1F" with prefix "0x" gives "$1F", unless
    // NumberIsVerbatim keeps the text.
    if (!NumberIsVerbatim()) result.replace(FHexSequence, QStringLiteral("$"));
    return result;
}

bool TvukParser::DoQuotedString(QString& content) {
    // Only the first character of FStringQuotes opens and closes a literal.
    if (FStringQuotes.isEmpty() || FData[FPosition] != FStringQuotes[0]) return false;
    const QChar quote = FStringQuotes[0];
    const int start = FPosition;
    const qsizetype contentStart = content.size();
    for (;;) {
        ++FPosition;
        QChar c = FData[FPosition];
        // With FSpecStrChar, \n and \r (either case) give LF and CR, \x takes all following hex
        // digits as one code, and any other character after the backslash is taken as is, such as
        // a quote or a second backslash.
        if (FSpecStrChar && c == u'\\') {
            c = FData[++FPosition];
            const char16_t lower = c.toLower().unicode();
            if (lower == u'n') {
                content += QChar(LF);
            } else if (lower == u'r') {
                content += QChar(CR);
            } else if (lower == u'x') {
                uint32_t code = 0;
                bool any = false;
                while (IsHexDigit(FData[FPosition + 1])) {
                    code = AddDigit(code, 16, HexValue(FData[++FPosition]));
                    any = true;
                }
                // c becomes the last character read, so the control-character test below sees a
                // hex digit or the x, never the character after them.
                c = FData[FPosition];
                if (any) AppendCharCode(content, code);
            } else {
                content += c;
            }
        } else if (c == quote) {
            // Without escapes a doubled quote stands for one quote, so 'it''s' reads as it's; with
            // escapes the first quote always ends the literal.
            if (FSpecStrChar || FData[FPosition + 1] != quote) {
                ++FPosition;
                return true;
            }
            ++FPosition;
            content += quote;
        } else {
            content += c;
        }
        // A literal ends at a control character: it cannot span a line end.
        if (c.unicode() < 32 && c.unicode() != 9) break;
    }
    FPosition = start;
    content.truncate(contentStart);
    return false;
}

bool TvukParser::DoControlString(QString& content) {
    // A control string is # followed by a decimal code or one with the hex prefix: #65 appends A,
    // and so does #$41 with the default prefix.
    if (FData[FPosition] != u'#') return false;
    const int start = FPosition++;
    const bool hex = StartsWithAt(FPosition, FHexSequence);
    const int digits = FPosition + (hex ? static_cast<int>(FHexSequence.size()) : 0);
    if (DoUnsignedInteger()) {
        uint32_t code = 0;
        for (int i = digits; i < FPosition; ++i)
            code =
                hex ? AddDigit(code, 16, HexValue(FData[i])) : AddDigit(code, 10, FData[i].unicode() - u'0');
        // A code beyond the Unicode range rewinds to the #.
        if (AppendCharCode(content, code)) return true;
    }
    FPosition = start;
    return false;
}

QString TvukParser::GetString() {
    if (FSkipSpace) SkipSpaces();
    QString content;
    bool any = false;
    // Adjacent parts join into one value, as in 'ab'#13'cd'; no space may stand between them,
    // since spaces are skipped only once.
    while (DoQuotedString(content) || DoControlString(content))
        any = true;
    if (!any) return QString();
    // The result always uses single quotes whatever FStringQuotes holds, and inner quotes are not
    // doubled again; an empty QString means no literal was found.
    return u'\'' + content + u'\'';
}

QString TvukParser::GetQOString() {
    // Reads raw text up to the bracket closing one already open: depth starts at 1, < and [ raise
    // it, > and ] lower it, all ignored inside quotes. The closing bracket is not consumed, so
    // a<b>c> yields a<b>c; no space is skipped.
    const int start = FPosition;
    int depth = 1;
    bool inDouble = false;
    bool inSingle = false;
    while (FPosition <= FSize) {
        const QChar c = FData[FPosition];
        if (!inDouble && !inSingle) {
            if (c == u'<' || c == u'[') {
                ++depth;
            } else if (c == u'>' || c == u']') {
                if (--depth == 0) break;
            }
        }
        if (c == u'"' && !inSingle) inDouble = !inDouble;
        if (c == u'\'' && !inDouble) inSingle = !inSingle;
        ++FPosition;
    }
    return Slice(start, FPosition);
}

namespace {

void AppendNumber(QString& out, int value) {
    char16_t digits[12];
    int i = 12;
    // Negating in unsigned arithmetic keeps INT_MIN correct: 0u - 2147483648u is 2147483648, whose
    // ten digits and sign fit the 12-slot buffer.
    unsigned n = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[--i] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (value < 0) digits[--i] = u'-';
    out.append(QStringView(digits + i, 12 - i));
}

} // namespace

void TvukParser::AppendXYPosition(QString& out) const {
    int line = 1;
    int column = FPosition;
    // Without recorded line starts, the line is 1 and the column is the plain position.
    if (!FYList.empty()) {
        // The last line start before the position: an LF at the position itself ends its line.
        const auto it = std::lower_bound(FYList.begin(), FYList.end(), FPosition);
        line = static_cast<int>(it - FYList.begin());
        column = FPosition - *(it - 1);
    }
    AppendNumber(out, line);
    out += u':';
    AppendNumber(out, column);
}

QString TvukParser::GetXYPosition() const {
    QString result;
    AppendXYPosition(result);
    return result;
}

int TvukParser::GetPlainPosition(QPoint pt) const {
    if (pt.y() < 1 || pt.y() > static_cast<int>(FYList.size())) return -1;
    return FYList[static_cast<size_t>(pt.y() - 1)] + pt.x();
}
