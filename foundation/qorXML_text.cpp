// Escaping and unescaping of attribute values.
#include "foundation/qorXML.h"

namespace {

// Bit n set: character n (below 64) is escaped.
constexpr uint64_t EscapedMask =
    (1ull << 10) | (1ull << 13) | (1ull << 34) | (1ull << 38) | (1ull << 60) | (1ull << 62);

bool IsEscaped(char16_t c) {
    return c < 64 && ((EscapedMask >> c) & 1u) != 0;
}

constexpr char16_t ReplacementChar = 0xFFFD;
constexpr char32_t NotACharacter = 0xFFFFFFFF;

int HexDigit(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void RaiseNotInteger(QStringView body) {
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(body.toString()));
}

// The code named by the body of "&#body;": decimal, or hexadecimal after 'x' or '$'.
// A body that is no integer raises the platform's conversion error; an integer that names
// no Unicode scalar gives NotACharacter.
char32_t ParseReference(QStringView body) {
    qsizetype i = 0;
    bool negative = false;
    if (i < body.size() && (body[i] == u'-' || body[i] == u'+')) negative = body[i++] == u'-';
    int base = 10;
    if (i < body.size() && (body[i] == u'x' || body[i] == u'X' || body[i] == u'$')) {
        base = 16;
        ++i;
    }
    if (i == body.size()) RaiseNotInteger(body);
    uint64_t value = 0;
    for (; i < body.size(); ++i) {
        const int digit = base == 16 ? HexDigit(body[i].unicode())
                                     : (body[i] >= u'0' && body[i] <= u'9' ? body[i].unicode() - '0' : -1);
        if (digit < 0) RaiseNotInteger(body);
        if (value <= 0x10FFFF) value = value * base + digit; // saturates well above the range
    }
    if (negative && value != 0) return NotACharacter;
    return value > 0x10FFFF ? NotACharacter : static_cast<char32_t>(value);
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Length of the numeric reference starting at `at` ("&#...;"), 0 when there is none.
qsizetype NumericReferenceLength(QStringView s, qsizetype at) {
    // At least three characters must follow the '&', the first being '#'.
    if (s.size() - at - 1 < 3 || s[at + 1] != u'#') return 0;
    const qsizetype semicolon = s.indexOf(u';', at + 3);
    return semicolon < 0 ? 0 : semicolon - at + 1;
}

void AppendCode(QString& out, char32_t code) {
    if (code == NotACharacter || IsHighSurrogate(code) || IsLowSurrogate(code)) {
        out += QChar(ReplacementChar);
    } else if (code > 0xFFFF) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else {
        out += QChar(static_cast<char16_t>(code));
    }
}

struct TNamedReference {
    QStringView Name;
    char16_t Char;
};
constexpr TNamedReference NamedReferences[] = {
    {u"&quot;", u'"'}, {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}};

} // namespace

QString qorStrToXML(const QString& s) {
    const QChar* data = s.constData();
    const qsizetype size = s.size();
    qsizetype i = 0;
    while (i < size && !IsEscaped(data[i].unicode()))
        ++i;
    if (i == size) return s;

    QString out;
    out.reserve(size + 32);
    out.append(data, i);
    const QStringView view(s);
    for (; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (!IsEscaped(c)) {
            out += data[i];
            continue;
        }
        // Text that already holds an escaped quote keeps a quote.
        if (c == u'&' && view.sliced(i).startsWith(u"&quot;")) {
            out += u"&#34;";
            i += 5;
            continue;
        }
        out += u"&#";
        out += QString::number(c);
        out += u';';
    }
    return out;
}

QString qorXMLToStr(const QString& s) {
    qsizetype i = s.indexOf(u'&');
    if (i < 0) return s;

    const QStringView view(s);
    const qsizetype size = s.size();
    QString out;
    out.reserve(size);
    out.append(s.constData(), i);
    while (i < size) {
        const QChar c = view[i];
        // The last character is never the start of a reference.
        if (c != u'&' || i == size - 1) {
            out += c;
            ++i;
            continue;
        }
        if (const qsizetype length = NumericReferenceLength(view, i)) {
            char32_t code = ParseReference(view.sliced(i + 2, length - 3));
            i += length;
            // A pair written as two references joins into one character.
            if (IsHighSurrogate(code)) {
                if (const qsizetype next = NumericReferenceLength(view, i)) {
                    const char32_t low = ParseReference(view.sliced(i + 2, next - 3));
                    if (IsLowSurrogate(low)) {
                        code =
                            QChar::surrogateToUcs4(static_cast<char16_t>(code), static_cast<char16_t>(low));
                        i += next;
                    }
                }
            }
            AppendCode(out, code);
            continue;
        }
        bool named = false;
        for (const TNamedReference& reference : NamedReferences) {
            if (view.sliced(i).startsWith(reference.Name)) {
                out += QChar(reference.Char);
                i += reference.Name.size();
                named = true;
                break;
            }
        }
        if (!named) {
            out += c;
            ++i;
        }
    }
    return out;
}
