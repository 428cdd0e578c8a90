// The platform's Format: directives parsed here, never handed to the printf family.
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Formatting_decimal.h"
#include "platform/Variant.h"

#include <algorithm>
#include <limits>

namespace {

// Widths and integer precisions beyond this are capped, so a directive cannot ask for gigabytes.
constexpr int MaxWidth = 65536;

// Walks the format string once, copying literal text into Out and expanding each directive in
// place; ArgIndex is the one argument cursor shared by directives, '*' numbers and index prefixes.
// Fmt and S are held by reference, so an instance must be run within the call that built it, as
// Format does.
class TFormatter {
public:
    TFormatter(const QString& format, std::span<const TVarRec> args, const TFormatSettings& settings)
        : Fmt(format), Args(args), S(settings) {}

    QString Run() {
        // Only a capacity guess of the format's length plus 16 characters per argument; the result
        // may grow past it.
        Out.reserve(Fmt.size() + 16 * static_cast<qsizetype>(Args.size()));
        qsizetype i = 0;
        while (i < Fmt.size()) {
            const qsizetype percent = Fmt.indexOf(u'%', i);
            if (percent < 0) {
                Out += QStringView(Fmt).mid(i);
                break;
            }
            Out += QStringView(Fmt).mid(i, percent - i);
            // Directive returns the position just past the type character. A '%' at the very end
            // reads a null character as its type, which Argument rejects with Raise.
            i = Directive(percent + 1);
        }
        return std::move(Out);
    }

private:
    [[noreturn]] void Raise() const {
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(Fmt));
    }

    // Past the end this yields a null QChar, so every lookahead in the parser can read one
    // position too far without indexing out of range.
    QChar At(qsizetype i) const { return i < Fmt.size() ? Fmt[i] : QChar(); }

    static bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

    // The next argument; a variant stands for the argument of its own kind.
    const TVarRec& NextArg() {
        // Running out of arguments is an error, not an empty expansion.
        if (ArgIndex >= Args.size()) Raise();
        const TVarRec& arg = Args[ArgIndex++];
        if (arg.VType != TVarRec::vtVariant) return arg;
        // A variant's value is converted into the Unboxed member and returned by reference, so
        // that reference holds only until the next variant is read.
        if (!arg.VVariant || !Unbox(*arg.VVariant, Unboxed)) Raise();
        return Unboxed;
    }

    // False for the kinds no directive takes: Empty, Null, arrays and references.
    static bool Unbox(const Variant& v, TVarRec& r) {
        // Small integers become 32-bit arguments and LongWord becomes 64-bit. UInt64 keeps its
        // bits in a signed 64-bit value, so %u and %x show the original number but %d shows values
        // above INT64_MAX as negative. Dates are formatted as their double value.
        switch (VarType(v)) {
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
            r = TVarRec(v.AsInteger());
            return true;
        case varLongWord:
        case varInt64:
            r = TVarRec(v.AsInt64());
            return true;
        case varUInt64:
            r = TVarRec(static_cast<int64_t>(v.AsUInt64()));
            return true;
        case varSingle:
        case varDouble:
        case varDate:
            r = TVarRec(v.AsDouble());
            return true;
        case varCurrency:
            r = TVarRec(v.AsCurrency());
            // The tag is forced to vtCurrency so that FloatOf reads the value from VInt64 as a
            // scaled currency.
            r.VType = TVarRec::vtCurrency;
            return true;
        case varBoolean:
            r = TVarRec(v.AsBoolean());
            return true;
        case varOleStr:
        case varString:
        case varUString:
            r = TVarRec(v.AsString());
            return true;
        default:
            return false;
        }
    }

    // A number written in the directive, or '*' for one taken from the arguments; -1 if absent.
    int Number(qsizetype& i) {
        // A '*' consumes the next argument, which must be an integer; a negative one is clamped to
        // -1 and so counts as no number at all.
        if (At(i) == u'*') {
            ++i;
            const TVarRec& arg = NextArg();
            if (arg.VType == TVarRec::vtInteger) return std::clamp(arg.VInteger, -1, MaxWidth);
            if (arg.VType == TVarRec::vtInt64)
                return static_cast<int>(std::clamp<int64_t>(arg.VInt64, -1, MaxWidth));
            Raise();
        }
        if (!IsDigit(At(i))) return -1;
        int value = 0;
        for (; IsDigit(At(i)); ++i)
            value = std::min(value * 10 + (Fmt[i].unicode() - u'0'), MaxWidth);
        return value;
    }

    // "%[index:][-][width][.precision]type" starting after the '%'; returns the position after it.
    qsizetype Directive(qsizetype i) {
        // "%%" emits one literal percent sign and uses no argument.
        if (At(i) == u'%') {
            Out += u'%';
            return i + 1;
        }
        // The first number is an index if ':' follows, otherwise the width. For "%1:5d" it sets
        // ArgIndex to 1 and then reads 5 as the width; for "%5d" it is the width at once.
        int width = Number(i);
        if (At(i) == u':') {
            ++i;
            if (width < 0) Raise();
            // Later directives without an index continue from here: "%1:s %s" takes arguments 1
            // and 2.
            ArgIndex = width;
            width = -1;
        }
        bool leftAlign = false;
        // '-' is only recognised before the width, so "%5-d" reads '-' as its type and raises.
        if (width < 0 && At(i) == u'-') {
            leftAlign = true;
            ++i;
        }
        if (width < 0) width = Number(i);
        int precision = -1;
        if (At(i) == u'.') {
            ++i;
            // A '.' followed by no number gives precision 0, not "absent".
            precision = std::max(Number(i), 0);
        }
        // Types are case-insensitive; i stays on the type character, hence the i + 1 returned
        // below.
        const char16_t type = At(i).toLower().unicode();
        const qsizetype start = Out.size();
        Argument(type, precision);
        // Padding is measured on the text this directive appended. "%5d" with 42 inserts three
        // blanks at start, giving "   42"; with '-' they go after it.
        const qsizetype padding = width - (Out.size() - start);
        if (padding > 0) Out.insert(leftAlign ? Out.size() : start, QString(padding, u' '));
        return i + 1;
    }

    void Argument(char16_t type, int precision) {
        switch (type) {
        case u'd':
            return Integer(NextArg(), precision, false);
        case u'u':
            return Integer(NextArg(), precision, true);
        case u'x':
            return Hex(NextArg(), precision);
        case u'e':
            // Exponent form has 15 significant digits by default and always at least 1, and shows
            // three exponent digits.
            return AppendExponent(Out, FloatOf(NextArg()), PrecisionOr(precision, 15, 1), 3, S);
        case u'f':
            // Fixed and number forms keep all 18 significant digits and round only to the
            // requested decimals, two by default.
            return AppendFixed(Out, FloatOf(NextArg()), MaxFloatPrecision, PrecisionOr(precision, 2, 0),
                               false, S);
        case u'g':
            return AppendGeneral(Out, FloatOf(NextArg()), PrecisionOr(precision, 15, 1), 3, S);
        case u'n':
            return AppendFixed(Out, FloatOf(NextArg()), MaxFloatPrecision, PrecisionOr(precision, 2, 0), true,
                               S);
        case u'm':
            // The default decimals for money come from the settings rather than a fixed number.
            return AppendCurrency(Out, FloatOf(NextArg()), MaxFloatPrecision,
                                  PrecisionOr(precision, S.CurrencyDecimals, 0), S);
        case u'p':
            return Pointer(NextArg());
        case u's':
            return String(NextArg(), precision);
        default:
            Raise();
        }
    }

    // For example, absent (-1) gives the fallback, 30 is cut to 18, and 0 becomes 1 when least is
    // 1.
    static int PrecisionOr(int precision, int fallback, int least) {
        return std::clamp(precision < 0 ? fallback : precision, least, MaxFloatPrecision);
    }

    // A 32-bit argument for %u is read as uint32_t, so -1 prints 4294967295. Negatives are negated
    // in 64-bit unsigned arithmetic, so INT32_MIN and INT64_MIN print their full magnitude. The
    // precision pads with zeros after the sign: "%.5d" of -42 gives "-00042".
    void Integer(const TVarRec& arg, int precision, bool asUnsigned) {
        uint64_t magnitude = 0;
        bool negative = false;
        if (arg.VType == TVarRec::vtInteger) {
            negative = !asUnsigned && arg.VInteger < 0;
            magnitude = negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(arg.VInteger))
                                 : static_cast<uint32_t>(arg.VInteger);
        } else if (arg.VType == TVarRec::vtInt64) {
            negative = !asUnsigned && arg.VInt64 < 0;
            magnitude = negative ? 0 - static_cast<uint64_t>(arg.VInt64) : static_cast<uint64_t>(arg.VInt64);
        } else {
            Raise();
        }
        if (negative) Out += u'-';
        AppendUnsigned(Out, magnitude, precision);
    }

    // A 32-bit argument keeps only its 32 bits, so -1 gives FFFFFFFF rather than sixteen F's.
    void Hex(const TVarRec& arg, int precision) {
        if (arg.VType == TVarRec::vtInteger)
            AppendHex(Out, static_cast<uint32_t>(arg.VInteger), precision);
        else if (arg.VType == TVarRec::vtInt64)
            AppendHex(Out, static_cast<uint64_t>(arg.VInt64), precision);
        else
            Raise();
    }

    void Pointer(const TVarRec& arg) {
        if (arg.VType != TVarRec::vtPointer) Raise();
        // Always two hex digits per pointer byte, for example 16 digits with 8-byte pointers.
        AppendHex(Out, reinterpret_cast<uintptr_t>(arg.VPointer), sizeof(void*) * 2);
    }

    TDecimal FloatOf(const TVarRec& arg) const {
        // Only floats and currencies are accepted; an integer argument for %f raises rather than
        // being converted.
        if (arg.VType == TVarRec::vtExtended) return DecimalOf(arg.VExtended);
        if (arg.VType == TVarRec::vtCurrency) return DecimalOfCurrency(arg.VInt64);
        Raise();
    }

    void String(const TVarRec& arg, int precision) {
        // The precision truncates the string; -1 means no limit, and a precision of 0 suppresses
        // even a single character.
        const qsizetype limit = precision < 0 ? -1 : precision;
        switch (arg.VType) {
        case TVarRec::vtChar:
        case TVarRec::vtWideChar:
            if (limit != 0) Out += arg.VChar;
            return;
        case TVarRec::vtString:
        case TVarRec::vtAnsiString:
        case TVarRec::vtWideString:
        case TVarRec::vtUnicodeString:
            Out += QStringView(arg.VString).left(limit < 0 ? arg.VString.size() : limit);
            return;
        case TVarRec::vtPChar:
            // A null pointer emits nothing. Otherwise the text up to its terminating NUL is
            // decoded, as UTF-8 for vtPChar and as UTF-16 for vtPWideChar.
            if (arg.VPointer)
                Out += QString::fromUtf8(static_cast<const char*>(arg.VPointer))
                           .left(limit < 0 ? MaxLength : limit);
            return;
        case TVarRec::vtPWideChar:
            if (arg.VPointer)
                Out += QString::fromUtf16(static_cast<const char16_t*>(arg.VPointer))
                           .left(limit < 0 ? MaxLength : limit);
            return;
        default:
            Raise();
        }
    }

    // Passed to left() to keep the whole decoded string when no precision was given.
    static constexpr qsizetype MaxLength = std::numeric_limits<qsizetype>::max();

    const QString& Fmt;
    std::span<const TVarRec> Args;
    const TFormatSettings& S;
    QString Out;
    size_t ArgIndex = 0;
    TVarRec Unboxed;
};

} // namespace

QString Format(const QString& format, std::span<const TVarRec> args) {
    return Format(format, args, FormatSettings());
}

QString Format(const QString& format, std::span<const TVarRec> args, const TFormatSettings& settings) {
    // The temporary formatter lives until the end of the full expression, so its references to
    // format, args and settings stay valid for the whole run.
    return TFormatter(format, args, settings).Run();
}
