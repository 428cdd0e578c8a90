// The strip reader: gzip framing with the data's Adler-32 in the time field.
#include "foundation/qorGZip.h"

#include "platform/Streams.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// A strip as the program stores them; `adlerDelta` spoils the stored checksum.
QByteArray Strip(const QByteArray& data, bool withName = false, uint32_t adlerDelta = 0) {
    // The Adler-32 of the data, starting from zlib's initial value, with `adlerDelta` added in
    // 32-bit unsigned arithmetic, so a delta of 1 yields a checksum that is off by exactly one.
    const uint32_t adler = static_cast<uint32_t>(
        adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())) +
        adlerDelta);
    z_stream z{};
    // Negative window bits make deflate emit raw data with no zlib header or trailer, which is
    // what gzip framing wraps.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives enough room for the whole output, so the single deflate call with
    // Z_FINISH can finish in one pass.
    QByteArray deflated(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(deflated.data());
    z.avail_out = uInt(deflated.size());
    deflate(&z, Z_FINISH);
    deflated.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    QByteArray out("\x1f\x8b\x08", 3);
    // The flag byte: 8 announces a zero-terminated name after the ten-byte header, and 0 announces
    // nothing.
    out.append(char(withName ? 8 : 0));
    // The checksum goes into the four header bytes gzip reserves for a time, most significant byte
    // first.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(adler >> shift));
    out.append("\x00\x03", 2);
    // Ten bytes, so the name's terminating zero is included.
    if (withName) out.append("strip.bmp\0", 10);
    out.append(deflated);
    // Gzip keeps a CRC-32 and a size here; filling them with 0x55 shows the reader does not rely
    // on them.
    out.append(QByteArray(8, '\x55')); // trailer: not checked
    return out;
}

// Errors from qorDecompressStream propagate out of this helper, so callers can expect them with
// EXPECT_THROW.
QByteArray Inflate(const QByteArray& source, int64_t maxSize = qorMaxDecompressedSize) {
    TBytesStream in(source);
    TMemoryStream out;
    QByteArray name;
    qorDecompressStream(in, out, name, maxSize);
    return out.Bytes();
}

TEST(GZipTest, ReadsStripsWithAndWithoutName) {
    const QByteArray data = QByteArray("BM").append(QByteArray(5000, 'x')).append("end");
    EXPECT_EQ(Inflate(Strip(data)), data);
    EXPECT_EQ(Inflate(Strip(data, true)), data);
    EXPECT_EQ(Inflate(Strip(QByteArray())), QByteArray());
}

TEST(GZipTest, RejectsWhatItCannotReadCleanly) {
    const QByteArray data(3000, 'a');
    const QByteArray good = Strip(data);
    QByteArray badMagic = good;
    badMagic[1] = 'x';
    QByteArray badMethod = good;
    badMethod[2] = 7;
    QByteArray extraField = good;
    extraField[3] = 4;
    QByteArray corrupt = good;
    // Byte 12 lies two bytes into the deflated data after the ten-byte header, so flipping its
    // bits breaks either the inflation or the checksum.
    corrupt[12] = char(corrupt[12] ^ 0x5A);
    // In order: no bytes, a header cut short, a wrong second magic byte, method 7, the extra-field
    // flag, a strip missing its last 12 bytes, corrupted data, a checksum off by one, and a name
    // flag whose name never ends.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\x1f\x8b", 2),
        badMagic,
        badMethod,
        extraField,
        good.left(good.size() - 12),
        corrupt,
        Strip(data, false, 1),
        QByteArray("\x1f\x8b\x08\x08\0\0\0\0\0\0abc", 13),
    };
    for (const QByteArray& source : cases) {
        TBytesStream in(source);
        TMemoryStream out;
        QByteArray name;
        EXPECT_THROW(qorDecompressStream(in, out, name), EZDecompressionError)
            << source.toHex().left(40).data();
        EXPECT_EQ(out.Size(), 0) << "nothing is written from a bad stream";
    }
    // The limit is inclusive: 3000 bytes of output fail at a limit of 2999 and pass at 3000.
    EXPECT_THROW(Inflate(good, 2999), EZDecompressionError);
    EXPECT_EQ(Inflate(good, 3000), data);
}

} // namespace
