/*
 * Checks TvukParser, a lexer over one text whose Get methods each try one kind of token at the
 * current position and return its normalised text, or an empty string when the token does not fit.
 * Positions count characters from 1, and each table records where the position stands after the
 * call. Before identifiers, numbers and strings, blanks and comments are passed over according to
 * settings such as comment openers, string quotes, keywords and line-end handling; these may
 * change between calls and take effect at once. GetXYPosition and GetPlainPosition convert between
 * plain positions and line:column form.
 */
#include "script/vuk_iparser.h"

#include <gtest/gtest.h>

namespace {

TvukParser Lexer(const QString& text) {
    TvukParser lexer;
    lexer.SetText(text);
    return lexer;
}

} // namespace

TEST(VukLexer, Numbers) {
    struct Case {
        const char* hexSequence;
        const char* text;
        const char* token;
        int next; // position after the request
    } cases[] = {
        {"$", "  123 ", "123", 6}, {"$", "1.5e-3x", "1.5e-3", 7}, {"$", "1..5", "1", 2},
        {"$", "1.x", "1", 2},      {"$", "2E", "2", 2},           {"$", "2e+", "2", 2},
        {"$", "1E5", "1E5", 4},    {"$", "$1fA;", "$1fA", 5},     {"$", "$g", "", 1},
        {"$", "abc", "", 1},       {"0x", "0x1F", "$1F", 5},      {"0x", "0xZ", "", 1},
        {"0x", "07", "07", 3},     {"$", "{c} 42", "42", 7},
    };
    // The cases trace the number rules. Blanks and comments are skipped first, and a point or
    // exponent is taken only when digits follow it, so 1..5 and 1.x give 1 while 2E and 2e+ give
    // 2. A hex number written with 0x comes back with the $ prefix.
    for (const Case& c : cases) {
        TvukParser lexer = Lexer(QString::fromUtf8(c.text));
        // The hex prefix is set per case; in every failing case the position stays at 1.
        lexer.SetHexSequence(QString::fromUtf8(c.hexSequence));
        EXPECT_EQ(lexer.GetNumber(), QString::fromUtf8(c.token)) << c.text;
        EXPECT_EQ(lexer.Position(), c.next) << c.text;
    }
}

TEST(VukLexer, Strings) {
    struct Case {
        bool cLike; // double quotes with backslash escapes
        const char* text;
        const char* token;
        int next;
    } cases[] = {
        {false, "'abc' x", "'abc'", 6},
        {false, "'it''s'", "'it's'", 8},
        {false, "'a'#13#10'b'", "'a\r\nb'", 13},
        {false, "#65#$42", "'AB'", 8},
        {false, "''", "''", 3},
        {false, "'a' 'b'", "'a'", 4}, // pieces must touch
        {false, "'abc", "", 1},       // unterminated
        {false, "'ab\r\ncd'", "", 1}, // cannot span a line end
        {false, "#", "", 1},
        {false, "#$1F600", "'\xF0\x9F\x98\x80'", 8},
        {true, "\"a\\\"b\"", "'a\"b'", 7},
        {true, "\"\\x41\\n\\\\\\t\"", "'A\n\\t'", 13},
        {true, "\"\\x\"", "''", 5},
        {true, "\"a\"\"b\"", "'ab'", 7}, // two touching pieces, no doubling
    };
    // Pascal-style pieces join while they touch. '' inside a piece is one quote, and #n or #$n
    // adds a character by code. A matched token comes back as one single-quoted piece, as 'it''s'
    // becoming 'it's' shows.
    for (const Case& c : cases) {
        TvukParser lexer = Lexer(QString::fromUtf8(c.text));
        if (c.cLike) {
            // In C-like mode \x41 gives A and \n gives a line end, while the trailing escapes
            // yield a backslash and a letter t, not a tab; a doubled double quote is two touching
            // pieces rather than an escaped quote.
            lexer.SetStringQuotes(QStringLiteral("\""));
            lexer.SetSpecStrChar(true);
        }
        EXPECT_EQ(lexer.GetString(), QString::fromUtf8(c.token)) << c.text;
        EXPECT_EQ(lexer.Position(), c.next) << c.text;
    }
}

TEST(VukLexer, CommentsAndBlanks) {
    struct Case {
        const char* text;
        const char* ident;
    } cases[] = {
        {"// x\r\n y", "y"}, {"{ a } (* b *) c", "c"}, {"{ abc", ""}, {"(* { *) d", "d"},
        {"/ e", ""},         {"\t\r\n f", "f"},
    };
    // A block comment is closed only by its own closer, so { inside (* *) is ignored; an unclosed
    // { leaves no identifier, and a lone / is no comment.
    for (const Case& c : cases)
        EXPECT_EQ(Lexer(QString::fromUtf8(c.text)).GetIdent(), QString::fromUtf8(c.ident)) << c.text;

    // A line-comment opener made of letters starts a comment only as a whole word, and only
    // in the case it is written in.
    TvukParser lexer = Lexer(QStringLiteral("rem note\r\nremark rem\r\nREMx rem"));
    lexer.SetCommentLine2(QStringLiteral("rem"));
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("remark"));
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("REMx"));
    // The final rem runs to the end of the text, so no identifier is left and the position stands
    // one past the last character.
    EXPECT_EQ(lexer.GetIdent(), QString());
    EXPECT_EQ(lexer.Position(), lexer.Size() + 1);

    // Changed settings apply at once, also where blanks were skipped before.
    TvukParser block = Lexer(QStringLiteral("{x} a"));
    EXPECT_EQ(block.GetIdent(), QStringLiteral("a"));
    block.SetPosition(1);
    block.SetCommentBlock1(QString());
    // With block comments switched off, { is no longer skipped: GetIdent refuses it and GetChar
    // returns it.
    EXPECT_EQ(block.GetIdent(), QString());
    EXPECT_EQ(block.GetChar(), QStringLiteral("{"));

    // GetChar does not skip blanks first, and it returns nothing for a letter.
    EXPECT_EQ(Lexer(QStringLiteral(" +")).GetChar(), QString());
    TvukParser punctuation = Lexer(QStringLiteral("+a"));
    EXPECT_EQ(punctuation.GetChar(), QStringLiteral("+"));
    EXPECT_EQ(punctuation.GetChar(), QString());
}

TEST(VukLexer, SignificantLineEnds) {
    TvukParser lexer = Lexer(QStringLiteral("a ' note\r\nb _ ' more\r\n  c\r\n' whole line\r\nd"));
    // With line ends significant, they are read as tokens by GetEOL instead of being skipped as
    // blanks.
    lexer.SetSkipEOL(false);
    lexer.SetCommentLine1(QStringLiteral("'"));
    lexer.SetSkiPChar(QStringLiteral("_"));
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("a"));
    EXPECT_TRUE(lexer.GetEOL()); // the comment after code leaves the line end
    // After b, the continuation _ is followed by a comment and then the line end, and the line
    // still continues, so c comes next with no line end between.
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("b"));
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("c")); // continued line
    EXPECT_TRUE(lexer.GetEOL());
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("d")); // a comment line takes its line end along
    // d is the last text, and no line end follows it.
    EXPECT_FALSE(lexer.GetEOL());

    // The continuation character continues a line only at its end: elsewhere it is text.
    TvukParser names = Lexer(QStringLiteral("_a _\r\n_b _ c"));
    names.SetSkipEOL(false);
    names.SetSkiPChar(QStringLiteral("_"));
    EXPECT_EQ(names.GetIdent(), QStringLiteral("_a"));
    EXPECT_EQ(names.GetIdent(), QStringLiteral("_b"));
    // The _ between b and c has text after it on the same line, so it is read as an identifier.
    EXPECT_EQ(names.GetIdent(), QStringLiteral("_"));
    EXPECT_EQ(names.GetIdent(), QStringLiteral("c"));
}

TEST(VukLexer, IdentifiersAndKeywords) {
    TvukParser lexer = Lexer(QStringLiteral("Begin x1 1x \u00e4\u00f6 _"));
    // The keyword is added in lower case and the lexer starts case-insensitive, so Begin counts as
    // a keyword here.
    lexer.AddKeyword(QStringLiteral("begin"));
    EXPECT_EQ(lexer.GetIdent(), QString()); // refused, but read
    EXPECT_EQ(lexer.Position(), 6);
    lexer.SetPosition(1);
    // GetWord reads the same word without the keyword check.
    EXPECT_EQ(lexer.GetWord(), QStringLiteral("Begin"));
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("x1"));
    EXPECT_EQ(lexer.GetIdent(), QString()); // a digit cannot start an identifier
    EXPECT_EQ(lexer.GetNumber(), QStringLiteral("1"));
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("x"));
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("\u00e4\u00f6")); // codes of 127 and above always count
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("_"));

    // IsKeyWord follows the current case setting.
    lexer.SetCaseSensitive(true);
    EXPECT_TRUE(lexer.IsKeyWord(u"begin"));
    EXPECT_FALSE(lexer.IsKeyWord(u"Begin"));
    lexer.SetCaseSensitive(false);
    EXPECT_TRUE(lexer.IsKeyWord(u"BEGIN"));

    // With the character set built from ab, c does not belong to an identifier, so the identifier
    // ends before it.
    lexer.ConstructCharset(QStringLiteral("ab"));
    lexer.SetText(QStringLiteral("abc"));
    EXPECT_EQ(lexer.GetIdent(), QStringLiteral("ab"));
}

TEST(VukLexer, ReportExpressionText) {
    TvukParser lexer = Lexer(QStringLiteral("Table.\"a>b\"[<x>]>'q>' tail"));
    // The text runs up to the first > outside double quotes and outside a nested <...> pair, and
    // that closing > is left for the next read.
    EXPECT_EQ(lexer.GetQOString(), QStringLiteral("Table.\"a>b\"[<x>]"));
    EXPECT_EQ(lexer.GetChar(), QStringLiteral(">"));
    TvukParser open = Lexer(QStringLiteral("never closed"));
    // Without a closing >, the rest of the text is returned.
    EXPECT_EQ(open.GetQOString(), QStringLiteral("never closed"));
}

TEST(VukLexer, Positions) {
    TvukParser lexer = Lexer(QStringLiteral("ab\r\n\r\ncd"));
    const struct {
        int position;
        const char* xy;
    } cases[] = {{1, "1:1"}, {3, "1:3"}, {4, "1:4"}, {5, "2:1"}, {7, "3:1"}, {9, "3:3"}};
    for (const auto& c : cases) {
        lexer.SetPosition(c.position);
        EXPECT_EQ(lexer.GetXYPosition(), QString::fromUtf8(c.xy)) << c.position;
    }
    EXPECT_EQ(lexer.GetPlainPosition(QPoint(1, 3)), 7);
    EXPECT_EQ(lexer.GetPlainPosition(QPoint(1, 4)), -1);
}
