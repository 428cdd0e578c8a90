/*
 * Reads the whole source into memory, checks the gzip header and skips an optional zero-terminated
 * file name. It then inflates the raw deflate data between the header and the eight-byte trailer
 * into a memory buffer. The modification-time bytes are read big-endian as an Adler-32 checksum
 * and compared with one computed over the output. The buffer is written to dest only after
 * inflation ends cleanly and the checksums agree.
 */
#include "foundation/qorGZip.h"

#include "platform/Streams.h"

#include <zlib.h>

namespace {

constexpr uint8_t FlagName = 0x08;
constexpr int TrailerSize = 8; // CRC-32 and length, not checked

[[noreturn]] void Fail(const char* why) {
    throw EZDecompressionError(QStringLiteral("Stream decompress error: %1").arg(QLatin1String(why)));
}

} // namespace

void qorDecompressStream(TStream& source, TStream& dest, QByteArray&, int64_t maxSize) {
    const QByteArray data = source.ReadToEnd();
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    const qsizetype size = data.size();
    if (size < 10) Fail("truncated header");
    // Bytes 31 and 139 are the gzip magic; 8 is the deflate method.
    if (bytes[0] != 31 || bytes[1] != 139 || bytes[2] != 8) Fail("not a gzip stream");
    const uint8_t flags = bytes[3];
    // Only a stored file name is understood; extra fields, comments and header checksums are not.
    if (flags & ~(FlagName | 0x01)) Fail("unsupported header flags");
    const uint32_t adler =
        uint32_t(bytes[4]) << 24 | uint32_t(bytes[5]) << 16 | uint32_t(bytes[6]) << 8 | bytes[7];
    qsizetype at = 10;
    if (flags & FlagName) {
        while (at < size && bytes[at] != 0)
            ++at;
        if (at == size) Fail("truncated file name");
        ++at;
    }
    if (size - at < TrailerSize) Fail("truncated data");

    z_stream z{};
    // Negative window bits make zlib inflate raw deflate data, with no zlib header or checksum of
    // its own.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) Fail("cannot start zlib");
    z.next_in = const_cast<Bytef*>(bytes + at);
    z.avail_in = static_cast<uInt>(size - at - TrailerSize);
    uLong checksum = adler32(0, nullptr, 0);
    // Nothing reaches `dest` unless the whole stream checks out.
    QByteArray out;
    Bytef buffer[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        const auto produced = static_cast<int64_t>(sizeof buffer - z.avail_out);
        if (produced == 0 && result == Z_OK && z.avail_in == 0) break; // the data ends early
        // The limit is checked for each chunk before it is appended, so the buffer never grows
        // past maxSize. inflateEnd runs first because Fail throws.
        if (out.size() + produced > maxSize) {
            inflateEnd(&z);
            Fail("data too large");
        }
        checksum = adler32(checksum, buffer, static_cast<uInt>(produced));
        out.append(reinterpret_cast<const char*>(buffer), produced);
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END) Fail("corrupt data");
    if (checksum != adler) Fail("checksum mismatch");
    dest.WriteBuffer(out);
}
