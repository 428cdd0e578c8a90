// The writer's values.
#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"

#include <QtEndian>
#include <limits>

// All output goes through WriteBuffer, which raises when the stream takes fewer bytes than it was
// given.
void TWriter::WriteBytes(const void* data, qsizetype size) {
    Stream().WriteBuffer(data, size);
}

template <typename T>
void TWriter::WriteLittleEndian(T value) {
    // Byte order is always little-endian, whatever the host, to match the reader.
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    WriteBytes(bytes, sizeof(T));
}

void TWriter::WriteValue(TValueType value) {
    WriteLittleEndian<uint8_t>(value);
}

// Picks the smallest integer tag that holds the value: 100 takes vaInt8 and one byte, 200 takes
// vaInt16 and two, and 40000 takes vaInt32 and four.
void TWriter::WriteInteger(int value) {
    if (value >= -128 && value <= 127) {
        WriteValue(vaInt8);
        WriteLittleEndian<int8_t>(static_cast<int8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        WriteValue(vaInt16);
        WriteLittleEndian<int16_t>(static_cast<int16_t>(value));
    } else {
        WriteValue(vaInt32);
        WriteLittleEndian<int32_t>(value);
    }
}

void TWriter::WriteInteger(qint64 value) {
    // Values that fit an int get the compact forms. Only the rest use vaInt64, and the reader's
    // ReadInt64 accepts both.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        WriteInteger(static_cast<int>(value));
    } else {
        WriteValue(vaInt64);
        WriteLittleEndian<int64_t>(value);
    }
}

void TWriter::WriteBoolean(bool value) {
    WriteValue(value ? vaTrue : vaFalse);
}

void TWriter::WriteChar(QChar value) {
    // Stored as a one-character string, which ReadChar accepts as well as the integer form.
    WriteString(QString(value));
}

void TWriter::WriteFloat(long double value) {
    WriteValue(vaExtended);
    // Always written in the 10-byte extended form produced by EncodeExtended.
    WriteBytes(EncodeExtended(value).constData(), 10);
}

void TWriter::WriteDouble(double value) {
    WriteValue(vaDouble);
    WriteLittleEndian<double>(value);
}

void TWriter::WriteSingle(float value) {
    WriteValue(vaSingle);
    WriteLittleEndian<float>(value);
}

void TWriter::WriteCurrency(qint64 scaledValue) {
    WriteValue(vaCurrency);
    WriteLittleEndian<int64_t>(scaledValue);
}

void TWriter::WriteDate(double value) {
    WriteValue(vaDate);
    WriteLittleEndian<double>(value);
}

void TWriter::WriteString(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // Text with lone surrogates has no UTF-8 form; it keeps its code units.
    if (utf8.size() < value.size() * 2 && value.isValidUtf16()) {
        // Equal sizes mean every character is ASCII, so the plain short or long form applies,
        // split at the one-byte length limit.
        if (utf8.size() != value.size()) {
            WriteValue(vaUTF8String);
            WriteLittleEndian<int32_t>(static_cast<int32_t>(utf8.size()));
        } else if (utf8.size() <= 255) {
            WriteValue(vaString);
            WriteLittleEndian<uint8_t>(static_cast<uint8_t>(utf8.size()));
        } else {
            WriteValue(vaLString);
            WriteLittleEndian<int32_t>(static_cast<int32_t>(utf8.size()));
        }
        WriteBytes(utf8.constData(), utf8.size());
    } else {
        WriteWideString(value);
    }
}

void TWriter::WriteWideString(const QString& value) {
    WriteValue(vaWString);
    // The count is of UTF-16 code units, so a surrogate pair counts twice.
    WriteLittleEndian<int32_t>(static_cast<int32_t>(value.size()));
    for (QChar unit : value)
        WriteLittleEndian<uint16_t>(unit.unicode());
}

void TWriter::WriteIdent(const QString& ident) {
    // These four names get tags of their own, which ReadIdent turns back into fixed spellings.
    if (SameName(ident, u"False"))
        WriteValue(vaFalse);
    else if (SameName(ident, u"True"))
        WriteValue(vaTrue);
    else if (SameName(ident, u"Null"))
        WriteValue(vaNull);
    else if (SameName(ident, u"nil"))
        WriteValue(vaNil);
    else {
        WriteValue(vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteStr(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // Names carry a one-byte length, so longer names raise; the message shows at most their first
    // 40 characters.
    if (utf8.size() > 255)
        throw EWriteError(QStringLiteral("The name %1 is longer than 255 bytes").arg(value.left(40)));
    WriteLittleEndian<uint8_t>(static_cast<uint8_t>(utf8.size()));
    WriteBytes(utf8.constData(), utf8.size());
}

void TWriter::WriteSet(const TTypeInfo* setType, int value) {
    WriteValue(vaSet);
    const QStringList& names = setType->CompType()->EnumNames();
    // Bit i of value stands for the i-th enum name, so value 5 over names A, B, C writes A and C.
    // The empty name written last is the terminator that ReadSet and SkipValue look for.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (static_cast<uint32_t>(value) & (uint32_t{1} << i)) WriteStr(names[i]);
    WriteStr(QString());
}

void TWriter::WriteVariant(const Variant& value) {
    switch (value.VType()) {
    case varEmpty:
        return WriteValue(vaNil);
    case varNull:
        return WriteValue(vaNull);
    case varOleStr:
        return WriteWideString(value.AsString());
    case varString:
    case varUString:
        return WriteString(value.AsString());
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
        // Each signed and unsigned integer kind up to 64 bits is widened and then stored under the
        // smallest tag that fits.
        return WriteInteger(static_cast<qint64>(value.AsInt64()));
    case varUInt64:
        // Unsigned values above the qint64 maximum cannot be stored and go to VarOverflowError
        // instead.
        if (value.AsUInt64() > uint64_t(std::numeric_limits<int64_t>::max()))
            VarOverflowError(varUInt64, varInt64);
        return WriteInteger(static_cast<qint64>(value.AsUInt64()));
    case varSingle:
        return WriteSingle(static_cast<float>(value.AsDouble()));
    case varDouble:
        // Doubles are written in the extended form, and ReadVariant narrows them back through
        // ReadDouble.
        return WriteFloat(value.AsDouble());
    case varCurrency:
        return WriteCurrency(value.AsCurrency());
    case varDate:
        return WriteDate(value.AsDate());
    case varBoolean:
        return WriteBoolean(value.AsBoolean());
    default:
        throw EWriteError(QStringLiteral("Unsupported variant type: %1").arg(VarTypeAsText(value.VType())));
    }
}

void TWriter::WriteBinary(const TStreamProc& writeData) {
    // The data is gathered in memory first so its length is known for the header; a size over the
    // int32 limit raises before any byte reaches the stream.
    TMemoryStream data;
    writeData(data);
    if (data.Size() > std::numeric_limits<int32_t>::max())
        throw EWriteError(QStringLiteral("Stream write error"));
    WriteValue(vaBinary);
    WriteLittleEndian<int32_t>(static_cast<int32_t>(data.Size()));
    WriteBytes(data.Memory(), data.Size());
}

void TWriter::DefineProperty(const QString& name, const TReaderProc&, const TWriterProc& writeData,
                             bool hasData) {
    // Nothing is written, not even the name, when there is no data or no writer callback. The
    // reader callback is not used when writing.
    if (!hasData || !writeData) return;
    WritePropName(name);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const QString& name, const TStreamProc&, const TStreamProc& writeData,
                                   bool hasData) {
    if (!hasData || !writeData) return;
    WritePropName(name);
    WriteBinary(writeData);
}

void TWriter::WritePropName(const QString& name) {
    // Every property name is written with FPropPath in front of it, and the combined name must fit
    // WriteStr's 255-byte limit.
    WriteStr(FPropPath + name);
}
