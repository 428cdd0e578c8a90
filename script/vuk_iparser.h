#pragma once
// The script engine's tokenizer. It knows no language by itself: the grammar interpreter sets
// it up from a language definition and pulls one token at a time. A request either returns
// the token and moves on, or returns an empty string and leaves the position where the token
// would have begun. Positions are 1-based indexes into the text; the lexer never raises.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <bitset>
#include <unordered_set>
#include <vector>

using TvukIdentifierCharset = std::bitset<256>;

class TvukParser {
public:
    TvukParser();

    // Restores every setting and empties the keyword list; text and position stay.
    void Clear();
    // The identifier set becomes the low eight bits of every character of `s`.
    void ConstructCharset(const QString& s);
    // The codes 128 to 255 join the identifier set (a script's `ExtendedCharset`).
    void AddExtendedCharset();

    void SkipSpaces();
    bool GetEOL();
    QString GetIdent();
    QString GetWord();
    QString GetChar();
    QString GetNumber();
    QString GetString();
    QString GetQOString();
    QString GetXYPosition() const;
    // "line:column" of the current position appended to `out`.
    void AppendXYPosition(QString& out) const;
    // The index of line pt.y() (1-based) and column pt.x(); -1 for a line outside the text.
    int GetPlainPosition(QPoint pt) const;
    bool IsKeyWord(QStringView s) const;

    // The same requests without building a string: the token as a view into the text (valid
    // until the text changes), or a NUL character for no punctuation. The grammar interpreter
    // tries many tokens that it never keeps.
    QStringView GetIdentView();
    QStringView GetWordView();
    QChar ReadChar();
    // A number with `HexSequence` already "$" needs no rewriting: the view is the token.
    bool NumberIsVerbatim() const { return FHexSequence.isEmpty() || FHexSequence == u"$"; }
    QStringView GetNumberView();

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }
    const QString& CommentBlock1() const { return FCommentBlock1; }
    void SetCommentBlock1(const QString& value);
    const QString& CommentBlock2() const { return FCommentBlock2; }
    void SetCommentBlock2(const QString& value);
    const QString& CommentLine1() const { return FCommentLine1; }
    void SetCommentLine1(const QString& value) {
        FCommentLine1 = value;
        FSkipFrom = 0;
    }
    const QString& CommentLine2() const { return FCommentLine2; }
    void SetCommentLine2(const QString& value) {
        FCommentLine2 = value;
        FSkipFrom = 0;
    }
    const QString& HexSequence() const { return FHexSequence; }
    void SetHexSequence(const QString& value) { FHexSequence = value; }
    const TvukIdentifierCharset& IdentifierCharset() const { return FIdentifierCharset; }
    void SetIdentifierCharset(const TvukIdentifierCharset& value) { FIdentifierCharset = value; }
    // Sorted; lookups ignore case unless `CaseSensitive`.
    const QStringList& Keywords() const { return FKeywords; }
    void AddKeyword(const QString& word);
    const QString& SkiPChar() const { return FSkiPChar; }
    void SetSkiPChar(const QString& value) {
        FSkiPChar = value;
        FSkipFrom = 0;
    }
    bool SkipEOL() const { return FSkipEOL; }
    void SetSkipEOL(bool value) {
        FSkipEOL = value;
        FSkipFrom = 0;
    }
    bool SkipSpace() const { return FSkipSpace; }
    void SetSkipSpace(bool value) { FSkipSpace = value; }
    const QString& StringQuotes() const { return FStringQuotes; }
    void SetStringQuotes(const QString& value) { FStringQuotes = value; }
    bool SpecStrChar() const { return FSpecStrChar; }
    void SetSpecStrChar(bool value) { FSpecStrChar = value; }
    bool UseY() const { return FUseY; }
    void SetUseY(bool value) { FUseY = value; }

    int Position() const { return FPosition; }
    // Kept within the text and its end, so that no request reads outside it.
    void SetPosition(int value) { FPosition = FLastPosition = std::clamp(value, 1, FSize + 1); }
    // Where the current (or last attempted) token began.
    int LastPosition() const { return FLastPosition; }
    int Size() const { return FSize; }
    QString Text() const { return FText.mid(1, FSize); }
    void SetText(const QString& value);
    // The character at a 1-based index; NUL past the end.
    QChar At(int position) const { return position >= 1 && position <= FSize ? FData[position] : QChar(); }

private:
    struct CaseInsensitiveHash {
        using is_transparent = void;
        size_t operator()(QStringView s) const;
    };
    struct CaseInsensitiveEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const;
    };
    struct ExactHash {
        using is_transparent = void;
        size_t operator()(QStringView s) const;
    };
    struct ExactEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };

    bool IsBlank(QChar c) const;
    bool IsIdentChar(QChar c) const;
    bool StartsWithAt(int position, const QString& s) const;
    bool LineCommentAt(int position, const QString& opener) const;
    bool SkipComment();
    QStringView Ident();
    bool DoDigitSequence();
    bool DoHexDigitSequence();
    bool DoUnsignedInteger();
    bool DoUnsignedReal();
    bool DoScaleFactor();
    bool DoQuotedString(QString& content);
    bool DoControlString(QString& content);
    QString Slice(int from, int to) const { return FText.mid(from, to - from); }
    QStringView View(int from, int to) const { return QStringView(FData + from, to - from); }

    bool FCaseSensitive = false;
    QString FCommentBlock1;
    QString FCommentBlock11;
    QString FCommentBlock12;
    QString FCommentBlock2;
    QString FCommentBlock21;
    QString FCommentBlock22;
    QString FCommentLine1;
    QString FCommentLine2;
    QString FHexSequence;
    TvukIdentifierCharset FIdentifierCharset;
    QStringList FKeywords;
    int FLastPosition = 1;
    int FPosition = 1;
    int FSize = 0;
    QString FSkiPChar;
    bool FSkipEOL = true;
    bool FSkipSpace = true;
    QString FStringQuotes;
    // A NUL in front (so 1-based indexes need no shift) and one behind as the sentinel.
    QString FText;
    bool FUseY = true;
    std::vector<int> FYList;
    bool FSpecStrChar = false;

    const QChar* FData = nullptr;
    // The last SkipSpaces: from where to where. The walk asks again and again at one place.
    int FSkipFrom = 0;
    int FSkipTo = 0;
    std::unordered_set<QString, CaseInsensitiveHash, CaseInsensitiveEqual> FKeywordsFolded;
    std::unordered_set<QString, ExactHash, ExactEqual> FKeywordsExact;
};
