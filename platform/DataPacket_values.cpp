// Values of a data table: conversion of variants and of the packet's text forms into the form
// each kind of field stores.
#include "platform/DataPacket.h"

#include "platform/DateTime.h"
#include "platform/Fields.h"
#include "platform/Formatting.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The form a field's cell takes. Kinds that StoredKindOf does not list fall to Bytes, which
// SetValue and SetText write into the blob array.
enum class TStoredKind { Text, Whole, Float, Decimal, Boolean, Moment, Bytes };

TStoredKind StoredKindOf(TFieldType type) {
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
        return TStoredKind::Text;
    case ftShortint:
    case ftByte:
    case ftSmallint:
    case ftWord:
    case ftInteger:
    case ftAutoInc:
    case ftLongWord:
    case ftLargeint:
        return TStoredKind::Whole;
    case ftFloat:
    case ftCurrency:
        return TStoredKind::Float;
    case ftBCD:
    case ftFMTBcd:
        return TStoredKind::Decimal;
    case ftBoolean:
        return TStoredKind::Boolean;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return TStoredKind::Moment;
    default:
        return TStoredKind::Bytes;
    }
}

struct TWholeRange {
    int64_t Low;
    int64_t High;
};

// Kinds without a case, ftInteger and ftAutoInc among them, get the signed 32-bit range.
TWholeRange WholeRange(TFieldType type) {
    switch (type) {
    case ftShortint:
        return {-128, 127};
    case ftByte:
        return {0, 255};
    case ftSmallint:
        return {-32768, 32767};
    case ftWord:
        return {0, 65535};
    case ftLongWord:
        return {0, 4294967295};
    case ftLargeint:
        return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    default:
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    }
}

// Callers check the range first, so these casts keep the value. ftLongWord is stored unsigned, so
// values above 2147483647 stay positive.
Variant WholeVariant(TFieldType type, int64_t value) {
    if (type == ftLongWord) return Variant(unsigned(value));
    if (type == ftLargeint) return Variant(static_cast<long long>(value));
    return Variant(int(value));
}

// Decimals up to four are held exactly as currency while the value fits one.
Variant DecimalVariant(long double value, int decimals) {
    // Infinities, NaN, values at or beyond this limit, and more than four decimals are stored as
    // doubles instead.
    constexpr long double currencyLimit = 922337203685477.0L;
    if (decimals <= 4 && std::isfinite(value) && std::fabs(value) < currencyLimit)
        return Variant::FromCurrency(RoundToInt64(value * CurrencyScale));
    return Variant(double(value));
}

// Numbers of the packet are ASCII: parsed here without the locale machinery. `parse` gets
// the text as 8-bit characters without a leading "+" and must take all of it.
template <typename Parse>
bool ParseAscii(QStringView text, Parse parse) {
    // Text of 64 or more characters, or with any non-ASCII character, is refused before parsing.
    // The buffer is zero-filled, so it also ends in a zero.
    std::array<char, 64> buffer{};
    if (text.isEmpty() || text.size() >= qsizetype(buffer.size())) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 127) return false;
        buffer[size_t(i)] = char(c);
    }
    // from_chars does not accept a leading "+", so it is stepped over here; "+" alone leaves an
    // empty range, which fails.
    const char* begin = buffer.data() + (buffer[0] == '+' ? 1 : 0);
    const char* end = buffer.data() + text.size();
    const std::from_chars_result result = parse(begin, end);
    // Requiring the parse to reach the end refuses trailing text, such as "12abc" or "12 ".
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseWhole(QStringView text, int64_t& value) {
    return ParseAscii(text,
                      [&](const char* begin, const char* end) { return std::from_chars(begin, end, value); });
}

bool ParseFloat(QStringView text, double& value) {
    return ParseAscii(text,
                      [&](const char* begin, const char* end) {
                          // The general format takes both "1.5" and "1.5e3". Out-of-range numbers
                          // fail in from_chars, and "inf" or "nan" fail the isfinite test.
                          return std::from_chars(begin, end, value, std::chars_format::general);
                      }) &&
           std::isfinite(value);
}

// A plain decimal ("-12.5") with at most four decimals, exactly, scaled by 10,000.
bool ParseScaledDecimal(QStringView text, int64_t& scaled) {
    // Trace for "-12.5": the digits build 125 with one decimal, and three more multiplications
    // make 125000, so scaled is -125000. A second point, or a fifth decimal as in "1.23456",
    // returns false.
    qsizetype pos = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative || (!text.isEmpty() && text[0] == u'+')) ++pos;
    int64_t whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') return false;
        ++digits;
        if (point && ++decimals > 4) return false;
        // The accumulated integer overflowing means the value cannot be scaled exactly, so parsing
        // fails.
        if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, c - u'0', &whole))
            return false;
    }
    // Texts such as "", "-" or "." carry no digit and fail, while "12." is read as 12.
    if (digits == 0) return false;
    // Anything too large for a currency is read as a float by the caller.
    for (; decimals < 4; ++decimals)
        if (__builtin_mul_overflow(whole, 10, &whole)) return false;
    scaled = negative ? -whole : whole;
    return true;
}

bool ParseDigits(QStringView text, qsizetype& pos, int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        // isDigit alone would also accept digits of other scripts; the test against '9' keeps them
        // out. pos moves past what was read, even on failure.
        if (pos >= text.size() || !text[pos].isDigit() || text[pos].unicode() > '9') return false;
        value = value * 10 + (text[pos].unicode() - '0');
    }
    return true;
}

bool Skip(QStringView text, qsizetype& pos, char16_t c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// 20240131 or 2024-01-31.
bool ParseDate(QStringView text, qsizetype& pos, TDateTime& value) {
    int year, month, day;
    // The dashes are all or nothing, so "2024-0131" and "202401-31" both fail. An impossible date
    // such as month 13 fails in TryEncodeDate.
    if (!ParseDigits(text, pos, 4, year)) return false;
    const bool dashes = Skip(text, pos, u'-');
    if (!ParseDigits(text, pos, 2, month) || (dashes && !Skip(text, pos, u'-')) ||
        !ParseDigits(text, pos, 2, day))
        return false;
    return TryEncodeDate(year, month, day, value);
}

// 14:30, 14:30:05, then milliseconds directly or after a point: 14:30:05250, 14:30:05.25.
bool ParseTime(QStringView text, qsizetype& pos, TDateTime& value) {
    // Trace for "14:30:05250": second 5, then the digits 2, 5 and 0 add 200, 50 and 0, giving 250
    // ms. "14:30:05.25" also gives 250. Digits past the third are consumed but ignored. A point
    // with no digits after it fails, and "14:30" has second and ms 0.
    int hour, minute, second = 0, msec = 0;
    if (!ParseDigits(text, pos, 2, hour) || !Skip(text, pos, u':') || !ParseDigits(text, pos, 2, minute))
        return false;
    if (Skip(text, pos, u':')) {
        if (!ParseDigits(text, pos, 2, second)) return false;
        const bool point = Skip(text, pos, u'.') || Skip(text, pos, u',');
        int scale = 100, digits = 0;
        for (; pos < text.size() && text[pos].unicode() >= '0' && text[pos].unicode() <= '9';
             ++pos, ++digits) {
            if (digits < 3) msec += (text[pos].unicode() - '0') * scale;
            scale /= 10;
        }
        if (point && digits == 0) return false;
    }
    return TryEncodeTime(hour, minute, second, msec, value);
}

// ftTime takes only a time and ftDate only a date. The other moment kinds take a date, optionally
// followed by "T" or a space and a time. Any characters left over fail.
bool ParseMoment(TFieldType type, QStringView text, TDateTime& value) {
    qsizetype pos = 0;
    TDateTime date = 0, time = 0;
    if (type == ftTime) {
        if (!ParseTime(text, pos, time)) return false;
    } else {
        if (!ParseDate(text, pos, date)) return false;
        if (type != ftDate && pos < text.size()) {
            if (!Skip(text, pos, u'T') && !Skip(text, pos, u' ')) return false;
            if (!ParseTime(text, pos, time)) return false;
        }
    }
    if (pos != text.size()) return false;
    // Before 1899-12-30 the whole part counts days backwards and the fraction still adds time.
    value = date >= 0 ? date + time : date - time;
    return true;
}

// Only "true" and "false" in any case, plus "1" and "0", are accepted; "yes" fails.
bool ParseBoolean(QStringView text, bool& value) {
    if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1")
        value = true;
    else if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text == u"0")
        value = false;
    else
        return false;
    return true;
}

bool DecodeBase64(QStringView text, QByteArray& bytes) {
    QByteArray encoded;
    encoded.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace()) encoded.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    auto result = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return false;
    bytes = std::move(*result);
    // An empty text may decode to a null array. Making it non-null keeps an empty blob distinct
    // from Null, which is a null array.
    if (bytes.isNull()) bytes = QByteArray(""); // an empty value is not Null
    return true;
}

QByteArray BytesOfVariant(const Variant& value, TFieldType type) {
    // A non-array value is handed over as text, for BlobTextToBytes to encode according to the
    // kind.
    if (!value.IsArray()) return BlobTextToBytes(value.AsString(), type);
    QByteArray bytes;
    const int32_t low = VarArrayLowBound(value, 1), high = VarArrayHighBound(value, 1);
    bytes.reserve(std::max(0, high - low + 1));
    // Each element from the low to the high bound keeps its low 8 bits, so 257 becomes byte 1. An
    // empty array yields an empty, non-null array.
    for (int32_t i = low; i <= high; ++i)
        bytes.append(char(VarArrayGet(value, {i}).AsInteger() & 0xFF));
    return bytes.isNull() ? QByteArray("") : bytes;
}

[[noreturn]] void RangeError(int64_t value, const TDataTableField& field, const TWholeRange& range) {
    throw EDatabaseError(
        QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
            .arg(value)
            .arg(field.Name)
            .arg(range.Low)
            .arg(range.High));
}

} // namespace

// Converts a variant where SetText parses packet text. Both methods write the same cell position.
// Null or Empty stores a null byte array for blob kinds and Null for the rest.
void TDataTable::SetValue(int field, int row, const Variant& value) {
    const TDataTableField& def = FFields[size_t(field)];
    const bool none = value.IsNull() || value.IsEmpty();
    const TStoredKind kind = StoredKindOf(def.DataType);
    if (kind == TStoredKind::Bytes) {
        SetBlob(field, row, none ? QByteArray() : BytesOfVariant(value, def.DataType));
        return;
    }
    Variant& cell = FCells[size_t(row) * FScalarCount + size_t(FSlots[size_t(field)])];
    if (none) {
        cell = Null();
        return;
    }
    switch (kind) {
    case TStoredKind::Text:
        cell = Variant(value.AsString());
        break;
    case TStoredKind::Whole: {
        const TWholeRange range = WholeRange(def.DataType);
        const int64_t number = value.AsInt64();
        // The value is converted first and checked after. For example, 300 into an ftByte field
        // raises "300 is not a valid value for field ... The allowed range is 0 to 255".
        if (number < range.Low || number > range.High) RangeError(number, def, range);
        cell = WholeVariant(def.DataType, number);
        break;
    }
    case TStoredKind::Float:
        cell = Variant(value.AsDouble());
        break;
    case TStoredKind::Decimal:
        // A currency variant is kept as it is when the field has at most four decimals. Every
        // other value passes through a double, and DecimalVariant then picks currency or double
        // storage.
        cell = value.VType() == varCurrency && def.Size <= 4 ? value
                                                             : DecimalVariant(value.AsDouble(), def.Size);
        break;
    case TStoredKind::Boolean:
        cell = Variant(value.AsBoolean());
        break;
    default:
        // All moment kinds store the full converted date value; an ftTime field keeps whatever
        // date part the conversion yields.
        cell = Variant::FromDate(value.AsDate());
        break;
    }
}

// Returns false rather than throwing, so ReadRow can name the field and quote the value. No text
// means Null here: an empty text fails for every scalar kind but Text, and gives an empty,
// non-null blob for blob kinds.
bool TDataTable::SetText(int field, int row, QStringView text) {
    const TDataTableField& def = FFields[size_t(field)];
    const TStoredKind kind = StoredKindOf(def.DataType);
    if (kind == TStoredKind::Bytes) {
        QByteArray bytes;
        if (!DecodeBase64(text, bytes)) return false;
        SetBlob(field, row, std::move(bytes));
        return true;
    }
    Variant& cell = FCells[size_t(row) * FScalarCount + size_t(FSlots[size_t(field)])];
    switch (kind) {
    case TStoredKind::Text:
        cell = Variant(text.toString());
        return true;
    case TStoredKind::Whole: {
        const TWholeRange range = WholeRange(def.DataType);
        int64_t number;
        // An out-of-range number counts as invalid text here, not as the range error SetValue
        // raises.
        if (!ParseWhole(text, number) || number < range.Low || number > range.High) return false;
        cell = WholeVariant(def.DataType, number);
        return true;
    }
    case TStoredKind::Float: {
        double number;
        if (!ParseFloat(text, number)) return false;
        cell = Variant(number);
        return true;
    }
    case TStoredKind::Decimal: {
        int64_t scaled;
        // With up to four decimals, the exact path is tried first. Text it refuses, such as "1e3"
        // or "1.23456", is read as a float. DecimalVariant may still round that float into a
        // currency, so "1.23456" with DECIMALS 4 ends as a rounded currency.
        if (def.Size <= 4 && ParseScaledDecimal(text, scaled)) {
            cell = Variant::FromCurrency(scaled);
            return true;
        }
        double number;
        if (!ParseFloat(text, number)) return false;
        cell = DecimalVariant(number, def.Size);
        return true;
    }
    case TStoredKind::Boolean: {
        bool value;
        if (!ParseBoolean(text, value)) return false;
        cell = Variant(value);
        return true;
    }
    default: {
        TDateTime moment;
        if (!ParseMoment(def.DataType, text, moment)) return false;
        cell = Variant::FromDate(moment);
        return true;
    }
    }
}
