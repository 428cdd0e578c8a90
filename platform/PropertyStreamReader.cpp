// The reader's values. Every length is checked against the data left before anything is
// allocated or read.
#include "platform/Exceptions.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"

#include <QtEndian>
#include <cmath>
#include <limits>

namespace {

// Reports a length or count that reaches beyond the bytes left in the stream; every bounds check
// in the reader ends here.
[[noreturn]] void ReadPastEnd() {
    throw EReadError(QStringLiteral("Stream read error"));
}

// Limit on how many list or collection levels SkipValue may enter, counted in the reader's FDepth
// through DepthGuard.
constexpr int MaxDepth = 256;

// Narrows a long double to T and raises when a finite value lies outside T's range, while
// infinities and NaN pass through unchanged. Example: 1e300 read as a float raises, but 1e30
// becomes the nearest float.
template <typename T>
T CheckedFloat(long double value) {
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<T>::max())
        throw EReadError(QStringLiteral("Invalid property value"));
    return static_cast<T>(value);
}

} // namespace

// Raises before a level is entered once FDepth has reached MaxDepth, so the 257th nested list
// stops with an error instead of recursing deeper.
TReader::DepthGuard::DepthGuard(TReader& reader) : FReader(reader) {
    if (FReader.FDepth >= MaxDepth) throw EReadError(QStringLiteral("Property data nested too deeply"));
    ++FReader.FDepth;
}

void TReader::PropValueError() {
    throw EReadError(QStringLiteral("Invalid property value"));
}

bool TReader::EndOfStream() const {
    return Stream().Position() >= Stream().Size();
}

void TReader::ReadBytes(void* data, qint64 size) {
    // The check uses Size minus Position, so a negative count, or one longer than what remains,
    // raises before ReadBuffer touches the buffer.
    if (size < 0 || size > Stream().Size() - Stream().Position()) ReadPastEnd();
    Stream().ReadBuffer(data, size);
}

void TReader::Skip(qint64 size) {
    if (size < 0 || size > Stream().Size() - Stream().Position()) ReadPastEnd();
    // Uses the same bound as ReadBytes, so skipping never moves the position past the end.
    Stream().Seek(size, soCurrent);
}

template <typename T>
T TReader::ReadLittleEndian() {
    char bytes[sizeof(T)];
    ReadBytes(bytes, sizeof(T));
    return qFromLittleEndian<T>(bytes);
}

qint64 TReader::ReadLength() {
    // Lengths are stored as signed 32-bit values and widened, so negative ones can be rejected.
    // Example: with 6 bytes left after the prefix, a length of 7 raises, so no buffer of that size
    // is ever allocated.
    const qint64 length = ReadLittleEndian<int32_t>();
    if (length < 0 || length > Stream().Size() - Stream().Position()) ReadPastEnd();
    return length;
}

TValueType TReader::ReadValue() {
    return static_cast<TValueType>(ReadLittleEndian<uint8_t>());
}

// Peeks at the tag: it reads one byte and steps back, so the typed reader that follows consumes
// the tag itself.
TValueType TReader::NextValue() {
    const TValueType value = ReadValue();
    Stream().Seek(-1, soCurrent);
    return value;
}

void TReader::ReadListBegin() {
    if (ReadValue() != vaList) PropValueError();
}

void TReader::ReadListEnd() {
    if (ReadValue() != vaNull) PropValueError();
}

// Accepts each of the three integer widths the writer chooses from and sign-extends the smaller
// ones to int.
int TReader::ReadInteger() {
    switch (ReadValue()) {
    case vaInt8:
        return ReadLittleEndian<int8_t>();
    case vaInt16:
        return ReadLittleEndian<int16_t>();
    case vaInt32:
        return ReadLittleEndian<int32_t>();
    default:
        PropValueError();
    }
}

qint64 TReader::ReadInt64() {
    // Tags other than vaInt64 go to ReadInteger, which raises for anything that is not an integer
    // tag.
    if (NextValue() != vaInt64) return ReadInteger();
    ReadValue();
    return ReadLittleEndian<int64_t>();
}

bool TReader::ReadBoolean() {
    switch (ReadValue()) {
    case vaFalse:
        return false;
    case vaTrue:
        return true;
    default:
        PropValueError();
    }
}

QChar TReader::ReadChar() {
    const TValueType next = NextValue();
    // A character arrives either as a code unit stored as an integer or as a string of exactly one
    // UTF-16 unit, which is the form the writer uses.
    if (next == vaInt8 || next == vaInt16 || next == vaInt32)
        return QChar(static_cast<char16_t>(ReadInteger()));
    const QString text = ReadString();
    if (text.size() != 1) PropValueError();
    return text[0];
}

long double TReader::ReadFloat() {
    // Integer tags are only peeked here, because ReadInt64 reads the tag itself.
    switch (NextValue()) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return static_cast<long double>(ReadInt64());
    default:
        break;
    }
    switch (ReadValue()) {
    case vaExtended: {
        char bytes[10];
        ReadBytes(bytes, 10);
        // DecodeExtended turns the 10-byte extended form into a long double; this step applies no
        // range check, unlike ReadSingle and ReadDouble.
        return DecodeExtended(bytes);
    }
    case vaDouble:
    case vaDate:
        return ReadLittleEndian<double>();
    case vaSingle:
        return ReadLittleEndian<float>();
    case vaCurrency:
        // Currency is a 64-bit integer scaled by 10000, so a stored 12345 reads as 1.2345.
        return static_cast<long double>(ReadLittleEndian<int64_t>()) / 10000;
    default:
        PropValueError();
    }
}

float TReader::ReadSingle() {
    return CheckedFloat<float>(ReadFloat());
}

double TReader::ReadDouble() {
    return CheckedFloat<double>(ReadFloat());
}

qint64 TReader::ReadCurrency() {
    if (NextValue() == vaCurrency) {
        ReadValue();
        return ReadLittleEndian<int64_t>();
    }
    // Other numeric forms are scaled and rounded, so 1.23456 becomes 12346. The negated comparison
    // also rejects NaN, and the bound keeps the cast inside qint64.
    const long double scaled = std::round(ReadFloat() * 10000);
    if (!(std::fabs(scaled) < 9.2e18L)) PropValueError();
    return static_cast<qint64>(scaled);
}

double TReader::ReadDate() {
    return ReadDouble();
}

QString TReader::ReadString() {
    qint64 length = 0;
    switch (ReadValue()) {
    case vaString:
        // Short strings carry a one-byte length, so at most 255 bytes are allocated before
        // ReadBytes checks them against the stream.
        length = ReadLittleEndian<uint8_t>();
        break;
    case vaLString:
    case vaUTF8String:
        length = ReadLength();
        break;
    case vaWString: {
        const qint64 count = ReadLittleEndian<int32_t>();
        // Each UTF-16 unit takes two bytes, and the count is checked against the remaining bytes
        // before the QString is allocated.
        if (count < 0 || count * 2 > Stream().Size() - Stream().Position()) ReadPastEnd();
        QString text(count, Qt::Uninitialized);
        for (QChar& unit : text)
            unit = QChar(ReadLittleEndian<uint16_t>());
        return text;
    }
    default:
        PropValueError();
    }
    // Short, long and UTF-8 strings are all decoded as UTF-8.
    QByteArray bytes(length, Qt::Uninitialized);
    ReadBytes(bytes.data(), length);
    return QString::fromUtf8(bytes);
}

QString TReader::ReadStr() {
    // The length is a single byte, so the 255-byte buffer always suffices.
    const int length = ReadLittleEndian<uint8_t>();
    char bytes[255];
    ReadBytes(bytes, length);
    return QString::fromUtf8(bytes, length);
}

QString TReader::ReadIdent() {
    // Inverse of the writer's WriteIdent: the four special identifiers have tags of their own and
    // come back as fixed spellings.
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return QStringLiteral("False");
    case vaTrue:
        return QStringLiteral("True");
    case vaNil:
        return QStringLiteral("nil");
    case vaNull:
        return QStringLiteral("Null");
    default:
        PropValueError();
    }
}

int TReader::ReadSet(const TTypeInfo* setType) {
    if (ReadValue() != vaSet) PropValueError();
    uint32_t bits = 0;
    // Element names follow the set tag until an empty name, that is, a zero length byte. Each name
    // sets the bit of its ordinal, so names with ordinals 0 and 2 give 0b101, which is 5.
    for (QString name = ReadStr(); !name.isEmpty(); name = ReadStr()) {
        const int ordinal = GetEnumValue(setType->CompType(), name);
        if (ordinal < 0) PropValueError();
        bits |= uint32_t{1} << ordinal;
    }
    return static_cast<int>(bits);
}

Variant TReader::ReadVariant() {
    // The tag is only peeked, because each typed reader below reads it again. vaNil and vaNull are
    // consumed here since they carry no payload.
    switch (NextValue()) {
    case vaNil:
        ReadValue();
        return Unassigned();
    case vaNull:
        ReadValue();
        return Null();
    case vaInt8:
        return Variant(static_cast<signed char>(ReadInteger()));
    case vaInt16:
        return Variant(static_cast<short>(ReadInteger()));
    case vaInt32:
        return Variant(ReadInteger());
    case vaInt64:
        return Variant(static_cast<long long>(ReadInt64()));
    // Extended values are narrowed to double through ReadDouble, so an extended value outside
    // double's range raises.
    case vaExtended:
    case vaDouble:
        return Variant(ReadDouble());
    case vaSingle:
        return Variant(ReadSingle());
    case vaCurrency:
        return Variant::FromCurrency(ReadCurrency());
    case vaDate:
        return Variant::FromDate(ReadDate());
    case vaFalse:
    case vaTrue:
        return Variant(ReadBoolean());
    case vaWString:
        return Variant::FromString(ReadString(), varOleStr);
    case vaString:
    case vaLString:
    case vaUTF8String:
        return Variant(ReadString());
    default:
        PropValueError();
    }
}

QByteArray TReader::ReadBinary() {
    if (ReadValue() != vaBinary) PropValueError();
    const qint64 length = ReadLength();
    QByteArray bytes(length, Qt::Uninitialized);
    ReadBytes(bytes.data(), length);
    return bytes;
}

// Consumes one tagged value and its payload without building it, using the same size rules as the
// typed readers.
void TReader::SkipValue() {
    switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        return;
    case vaList: {
        // Lists recurse until their closing null tag, and the guard bounds how deep they may go.
        DepthGuard guard(*this);
        while (!EndOfList())
            SkipValue();
        return ReadListEnd();
    }
    case vaInt8:
        return Skip(1);
    case vaInt16:
        return Skip(2);
    case vaInt32:
    case vaSingle:
        return Skip(4);
    case vaInt64:
    case vaDouble:
    case vaCurrency:
    case vaDate:
        return Skip(8);
    case vaExtended:
        return Skip(10);
    case vaString:
    case vaIdent:
        return Skip(ReadLittleEndian<uint8_t>());
    case vaLString:
    case vaUTF8String:
    case vaBinary:
        return Skip(ReadLength());
    case vaWString:
        // The count is widened to 64 bits before doubling; a negative count reaches Skip and
        // raises there.
        return Skip(qint64{ReadLittleEndian<int32_t>()} * 2);
    case vaSet:
        // A set is a run of names that ends with an empty one.
        while (!ReadStr().isEmpty()) {
        }
        return;
    case vaCollection: {
        // Each collection item may start with an integer and then holds a list of name/value pairs
        // closed by a null tag; a final null tag closes the collection.
        DepthGuard guard(*this);
        while (!EndOfList()) {
            const TValueType next = NextValue();
            if (next == vaInt8 || next == vaInt16 || next == vaInt32) ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        return ReadListEnd();
    }
    default:
        PropValueError();
    }
}
