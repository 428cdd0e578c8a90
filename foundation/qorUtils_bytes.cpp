// CRC-32 and hexadecimal text of binary data.
#include "foundation/qorUtils.h"

#include "platform/Streams.h"

#include <zlib.h>

namespace {

// Returns 0 to 15 for a digit of either case, for example 'c' gives 12, and -1 for any other
// character; qorHexToBytes stops at that -1.
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Feeds zlib at most 1 << 30 bytes per call, so each length fits zlib's uInt. Continuing from
// `crc` gives the same value as one call over all the bytes, and an empty view returns `crc`
// unchanged.
uLong UpdateCRC32(uLong crc, QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    qsizetype left = bytes.size();
    // zlib counts in 32-bit units.
    while (left > 0) {
        const uInt chunk = static_cast<uInt>(std::min<qsizetype>(left, 1 << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return crc;
}

} // namespace

uint32_t qorBytesCRC32(QByteArrayView bytes) {
    // crc32(0L, Z_NULL, 0) is zlib's start value, so an empty view yields 0.
    return static_cast<uint32_t>(UpdateCRC32(crc32(0L, Z_NULL, 0), bytes));
}

QString qorBytesToHex(QByteArrayView bytes) {
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    // Two upper-case digits per byte, for example bytes 0x0A 0xFF give "0AFF". The loop writes
    // every slot, so the uninitialised text is fully filled.
    QString text(bytes.size() * 2, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        // Going through unsigned char keeps bytes of 0x80 and above from indexing negatively: 0xA7
        // gives 'A' then '7'.
        const auto value = static_cast<unsigned char>(byte);
        *out++ = Digits[value >> 4];
        *out++ = Digits[value & 15];
    }
    return text;
}

QByteArray qorHexToBytes(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    // Reads pairs only, so an odd final character is ignored. The first pair holding a non-hex
    // character ends decoding, so "1Fz0" yields just 0x1F.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexValue(text[i].unicode());
        const int low = HexValue(text[i + 1].unicode());
        if (high < 0 || low < 0) break;
        bytes.append(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

QString qorStreamToString(TStream& stream) {
    // Rewinds first, so the text always covers the stream from its start, whatever the caller's
    // position was.
    stream.SetPosition(0);
    return qorBytesToHex(stream.ReadToEnd());
}

void qorStringToStream(const QString& s, TStream& stream) {
    stream.SetPosition(0);
    stream.WriteBuffer(qorHexToBytes(s));
}

uint32_t qorStreamCRC32(TStream& stream) {
    // The caller's position is saved here and restored after the 64 KiB chunks are read from the
    // start until a read comes back empty.
    const int64_t position = stream.Position();
    stream.SetPosition(0);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const QByteArray chunk = stream.ReadBytes(64 * 1024);
        if (chunk.isEmpty()) break;
        crc = UpdateCRC32(crc, chunk);
    }
    stream.SetPosition(position);
    return static_cast<uint32_t>(crc);
}
