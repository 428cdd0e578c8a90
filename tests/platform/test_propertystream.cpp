/*
 * Checks how TWriter encodes single values and how TReader reads them back, with no objects
 * involved. Each case is written through Written, compared as hex against the expected marker and
 * payload bytes, then read from a TBytesStream over those bytes. Integers and strings take the
 * shortest form their value allows. Extended floats go through EncodeExtended and DecodeExtended.
 * The last test writes one value of every kind to show that reading and skipping consume exactly
 * what was written.
 */
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "test_objects_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Runs the given writes against a fresh writer over an empty memory stream and returns every byte
// the stream then holds.
QByteArray Written(const std::function<void(TWriter&)>& write) {
    TMemoryStream stream;
    TWriter writer(stream);
    write(writer);
    return stream.Bytes();
}

} // namespace

TEST(PropertyStream, IntegersTakeTheSmallestWidth) {
    struct Case {
        qint64 value;
        const char* bytes;
    };
    // The width follows the signed range: -128..127 take one byte after marker 02, -32768..32767
    // two bytes after 03, the 32-bit range four bytes after 04, and anything larger eight bytes
    // after 13. Payloads are little-endian, so 128 becomes 80 00.
    const Case cases[] = {
        {0, "02 00"},
        {127, "02 7F"},
        {-128, "02 80"},
        {128, "03 80 00"},
        {-32768, "03 00 80"},
        {32768, "04 00 80 00 00"},
        {-16777216, "04 00 00 00 FF"},
        {2147483647, "04 FF FF FF 7F"},
        {2147483648LL, "13 00 00 00 80 00 00 00 00"},
        {-1099511627776LL, "13 00 00 00 00 00 FF FF FF"},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = Written([&](TWriter& w) { w.WriteInteger(c.value); });
        EXPECT_EQ(Hex(bytes), c.bytes) << c.value;
        TBytesStream stream(bytes);
        TReader reader(stream);
        EXPECT_EQ(reader.ReadInt64(), c.value);
        // EndOfStream after the read shows the reader took exactly the payload its marker called
        // for.
        EXPECT_TRUE(reader.EndOfStream());
    }
}

TEST(PropertyStream, StringsTakeTheFormTheirCharactersNeed) {
    struct Case {
        QString text;
        std::string bytes;
    };
    // The ASCII cases take 06 with a one-byte length up to 255 characters and 0C with a four-byte
    // length at 300. Other text uses UTF-8 (14, byte count) only when that is shorter than UTF-16
    // (12, unit count): "äb" is 3 UTF-8 bytes against 4, so it goes UTF-8. The empty string takes
    // the wide form.
    const Case cases[] = {
        {"abc", "06 03 61 62 63"},
        {"", "12 00 00 00 00"},
        {QString::fromUtf8("äb"), "14 03 00 00 00 C3 A4 62"},
        {QString::fromUtf8("ä"), "12 01 00 00 00 E4 00"},          // UTF-8 is not shorter than two bytes
        {QString::fromUtf8("日本"), "12 02 00 00 00 E5 65 2C 67"}, // UTF-8 would take 6 bytes
        {QString(QChar(0xD800)), "12 01 00 00 00 00 D8"},          // a lone surrogate keeps its unit
        {QString(300, u'x'), "0C 2C 01 00 00 " + Hex(QByteArray(300, 'x'))},
        {QString(255, u'y'), "06 FF " + Hex(QByteArray(255, 'y'))},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = Written([&](TWriter& w) { w.WriteString(c.text); });
        EXPECT_EQ(Hex(bytes), c.bytes);
        TBytesStream stream(bytes);
        TReader reader(stream);
        EXPECT_EQ(reader.ReadString(), c.text);
    }
    EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteWideString("ab"); })), "12 02 00 00 00 61 00 62 00");
    // Reading also accepts the four-byte-length form 0C for a short text.
    TBytesStream legacy(QByteArray::fromHex("0C 03000000 616263"));
    EXPECT_EQ(TReader(legacy).ReadString(), "abc");
}

TEST(PropertyStream, ExtendedFloatsUseTheTenByteForm) {
    // The ten bytes are the 80-bit extended layout, little-endian: eight mantissa bytes with an
    // explicit leading bit, then the sign bit and a 15-bit exponent biased by 16383. So 1.0 is
    // mantissa 80 00.. with exponent 3F FF, and -2.5, which is 1.25 times 2, is mantissa A0 00..
    // with exponent C0 00.
    EXPECT_EQ(Hex(EncodeExtended(1.0L)), "00 00 00 00 00 00 00 80 FF 3F");
    EXPECT_EQ(Hex(EncodeExtended(-2.5L)), "00 00 00 00 00 00 00 A0 00 C0");
    EXPECT_EQ(Hex(EncodeExtended(0.0L)), "00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Hex(EncodeExtended(-HUGE_VALL)), "00 00 00 00 00 00 00 80 FF FF");
    // Covers the extremes of long double, a denormal and both zero signs; signbit is checked on
    // its own because -0.0 compares equal to 0.0.
    const long double values[] = {1.0L / 3,
                                  -0.0L,
                                  18.9L,
                                  std::numeric_limits<long double>::max(),
                                  std::numeric_limits<long double>::min(),
                                  std::numeric_limits<long double>::denorm_min(),
                                  -1e-4940L,
                                  HUGE_VALL};
    for (long double value : values) {
        const QByteArray bytes = EncodeExtended(value);
        const long double back = DecodeExtended(bytes.constData());
        EXPECT_EQ(back, value) << static_cast<double>(value);
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    // NaN never compares equal to itself, so only its class is checked after the round trip.
    EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::nanl("")).constData())));
}

TEST(PropertyStream, EveryValueKindRoundTrips) {
    const TTypeInfo* sides = TypeInfoOf<TTestSides>();
    // All values but the last sit inside one list, so the whole list counts as a single value for
    // SkipValue below.
    const QByteArray bytes = Written([&](TWriter& w) {
        w.WriteListBegin();
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteChar(u'Z');
        w.WriteFloat(1.0L / 3);
        w.WriteDouble(0.1);
        w.WriteSingle(1.5f);
        w.WriteCurrency(123456789);
        w.WriteDate(36526.75);
        w.WriteIdent("taCenter");
        w.WriteIdent("nil");
        w.WriteSet(sides, TTestSides{sdTop, sdBottom}.Bits());
        w.WriteBinary([](TStream& s) { s.WriteBuffer(QByteArray("\x00\x01\xFF", 3)); });
        w.WriteVariant(Variant(QString::fromUtf8("é")));
        w.WriteVariant(Variant());
        w.WriteVariant(Variant(7.25));
        w.WriteVariant(Variant::FromCurrency(15000));
        w.WriteVariant(Variant(static_cast<long long>(1) << 40));
        w.WriteListEnd();
        w.WriteVariant(Null()); // vaNull, the list end marker: never inside a list
    });
    TBytesStream stream(bytes);
    TReader r(stream);
    r.ReadListBegin();
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadChar(), u'Z');
    EXPECT_EQ(r.ReadFloat(), 1.0L / 3);
    EXPECT_EQ(r.ReadDouble(), 0.1);
    EXPECT_EQ(r.ReadSingle(), 1.5f);
    EXPECT_EQ(r.ReadCurrency(), 123456789);
    EXPECT_EQ(r.ReadDate(), 36526.75);
    EXPECT_EQ(r.ReadIdent(), "taCenter");
    EXPECT_EQ(r.ReadIdent(), "nil");
    EXPECT_EQ(r.ReadSet(sides), static_cast<int>(TTestSides{sdTop, sdBottom}.Bits()));
    EXPECT_EQ(r.ReadBinary(), QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(r.ReadVariant().AsString(), QString::fromUtf8("é"));
    EXPECT_TRUE(r.ReadVariant().IsEmpty());
    EXPECT_EQ(r.ReadVariant().AsDouble(), 7.25);
    const Variant currency = r.ReadVariant();
    EXPECT_EQ(currency.VType(), varCurrency);
    EXPECT_EQ(currency.AsCurrency(), 15000);
    EXPECT_EQ(r.ReadVariant().AsInt64(), int64_t(1) << 40);
    // EndOfList sees the end marker without taking it; ReadListEnd then consumes it.
    EXPECT_TRUE(r.EndOfList());
    r.ReadListEnd();
    EXPECT_TRUE(r.ReadVariant().IsNull());
    EXPECT_TRUE(r.EndOfStream());

    // Every value can be skipped as well.
    stream.SetPosition(0);
    TReader skipper(stream);
    // Two skips consume the list with all its nested values and then the trailing null, ending
    // exactly at the end of the stream.
    skipper.SkipValue();
    skipper.SkipValue();
    EXPECT_TRUE(skipper.EndOfStream());
    // Writing a variant array is refused with EWriteError.
    EXPECT_THROW(Written([](TWriter& w) {
                     w.WriteVariant(VarArrayCreate({0, 1}, varVariant));
                 }),
                 EWriteError);
}
