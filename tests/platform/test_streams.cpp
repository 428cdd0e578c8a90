/*
 * Exercises the stream classes directly: memory stream positioning, clamped reads and growth,
 * copying and loading between streams and files, file open modes and their error messages, created
 * files that only replace the old one on Commit, temporary files, string streams with encodings,
 * and encoding detection. File tests work in a folder from CreateTempFolder and check contents
 * from outside the stream with ReadFileBytes and WriteFileBytes.
 */
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Streams.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Calls ReadBuffer and returns the read error's message, or "read" when it succeeds. The buffer
// holds at least one byte, so a zero or negative count still passes a valid pointer.
QString ReadErrorOf(TStream& stream, int64_t count) {
    QByteArray buffer(std::max<int64_t>(count, 0) + 1, 'x');
    try {
        stream.ReadBuffer(buffer.data(), count);
    } catch (const EReadError& e) {
        return e.Message();
    }
    return "read";
}

} // namespace

TEST(Streams, MemoryStreamSeeksReadsAndClamps) {
    TMemoryStream s;
    s.WriteBuffer(QByteArray("0123456789"));
    EXPECT_EQ(s.Size(), 10);
    EXPECT_EQ(s.Position(), 10);
    const struct {
        int64_t offset;
        TSeekOrigin origin;
        int64_t result; // -1: refused, position unchanged
    } seeks[] = {{3, soBeginning, 3},       {2, soCurrent, 5},    {-1, soEnd, 9},
                 {-11, soEnd, -1},          {-10, soCurrent, -1}, {20, soBeginning, 20},
                 {INT64_MAX, soCurrent, -1}};
    // A refused seek returns -1 and leaves the position alone, so expected only follows accepted
    // seeks. For example, -11 from the end of 10 bytes would go below zero, and INT64_MAX ahead of
    // 20 would overflow.
    int64_t expected = 10;
    for (const auto& c : seeks) {
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.result) << c.offset;
        if (c.result >= 0) expected = c.result;
        EXPECT_EQ(s.Position(), expected);
    }
    char buffer[16] = {};
    // Position 20 lies beyond the 10 bytes: Read reports a short or empty read through its count,
    // while ReadBuffer below raises.
    EXPECT_EQ(s.Read(buffer, 4), 0); // past the end
    s.SetPosition(7);
    EXPECT_EQ(s.Read(buffer, 16), 3); // clamped to what is left
    EXPECT_EQ(QByteArray(buffer, 3), "789");
    EXPECT_EQ(s.Read(buffer, -5), 0);
    s.SetPosition(8);
    // From 8 only 2 of the 4 bytes exist. ReadBuffer raises, yet it has already moved the position
    // to the end, as the next line checks.
    EXPECT_EQ(ReadErrorOf(s, 4), "Stream read error");
    EXPECT_EQ(s.ReadBytes(1000), ""); // the failed read consumed what was there
    s.SetPosition(0);
    EXPECT_EQ(ReadErrorOf(s, -1), "Stream read error");
    EXPECT_EQ(ReadErrorOf(s, 0), "read");
}

TEST(Streams, MemoryStreamGrowsWithZerosAndShrinks) {
    TMemoryStream s;
    // Writing at position 4 of an empty stream first fills the gap with zeros.
    s.SetPosition(4);
    s.WriteBuffer(QByteArray("ab"));
    EXPECT_EQ(s.Bytes(), QByteArray("\0\0\0\0ab", 6));
    // Shrinking pulls the position back from 6 to the new size of 3; growing to 5 afterwards adds
    // zeros.
    s.SetSize(3);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(s.Size(), 3);
    s.SetSize(5);
    EXPECT_EQ(s.Bytes(), QByteArray(5, '\0'));
    // A stray position far out must not ask for terabytes.
    s.SetPosition(int64_t(1) << 40);
    EXPECT_THROW(s.WriteBuffer(QByteArray("x")), EStreamError);
    // A negative size is refused and the stream keeps its 5 bytes.
    EXPECT_THROW(s.SetSize(-1), EStreamError);
    EXPECT_EQ(s.Size(), 5);
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
}

TEST(Streams, CopyFromWholeOrCountedSource) {
    TBytesStream source(QByteArray("hello world"));
    source.SetPosition(6);
    TMemoryStream target;
    // A positive count copies from the source's current position, 6, so 3 bytes give "wor".
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(target.Bytes(), "wor");
    EXPECT_EQ(target.CopyFrom(source, 0), 11); // 0: everything from the start
    EXPECT_EQ(target.Bytes(), "worhello world");
    source.SetPosition(9);
    // Only 2 bytes remain from position 9, fewer than the 5 asked for, so the copy raises
    // EReadError.
    EXPECT_THROW(target.CopyFrom(source, 5), EReadError);
}

TEST(Streams, MemoryStreamLoadsAndSavesFilesAndStreams) {
    auto folder = CreateTempFolder();
    TBytesStream source(QByteArray("data"));
    source.SetPosition(2);
    TMemoryStream s;
    s.LoadFromStream(source); // all of it, from the start
    EXPECT_EQ(s.Bytes(), "data");
    EXPECT_EQ(s.Position(), 0);
    s.SaveToFile(folder->filePath("m.bin"));
    TMemoryStream back;
    back.LoadFromFile(folder->filePath("m.bin"));
    EXPECT_EQ(back.Bytes(), "data");
    TMemoryStream out;
    out.WriteBuffer(QByteArray(">"));
    // SaveToStream writes at out's position, after the ">" already there, so it appends.
    back.SaveToStream(out);
    EXPECT_EQ(out.Bytes(), ">data");
    // A failed load raises EFOpenError and leaves the previous contents in place.
    EXPECT_THROW(back.LoadFromFile(folder->filePath("none")), EFOpenError);
    EXPECT_EQ(back.Bytes(), "data");
}

TEST(Streams, FileStreamModes) {
    auto folder = CreateTempFolder();
    const QString name = folder->filePath("f.bin");
    {
        TFileStream created(name, fmCreate | fmShareExclusive);
        created.WriteBuffer(QByteArray("abcdef"));
        EXPECT_EQ(created.Size(), 6);
        char c;
        EXPECT_EQ(created.Read(&c, 1), 0); // a created file is written only
    }
    EXPECT_EQ(ReadFileBytes(name), "abcdef");
    {
        TFileStream writer(name, fmOpenWrite | fmShareDenyNone); // keeps the contents
        // Seeking 2 back from the end of 6 bytes puts XYZ over "ef" and one byte past the old end,
        // giving 7 bytes.
        writer.Seek(-2, soEnd);
        writer.WriteBuffer(QByteArray("XYZ"));
        char c;
        EXPECT_EQ(writer.Read(&c, 1), 0);
    }
    EXPECT_EQ(ReadFileBytes(name), "abcdXYZ");
    {
        TFileStream both(name, fmOpenReadWrite);
        EXPECT_EQ(both.ReadBytes(2), "ab");
        both.WriteBuffer(QByteArray("-"));
        // After reading 2 bytes and writing 1 the position is 3. Cutting the file to 4 bytes drops
        // "XYZ" and leaves the position where it was.
        both.SetSize(4);
        EXPECT_EQ(both.Position(), 3);
        // A seek before the start is refused with -1, as in the memory stream.
        EXPECT_EQ(both.Seek(-1, soBeginning), -1);
    }
    EXPECT_EQ(ReadFileBytes(name), "ab-d");
    TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(reader.ReadToEnd(), "ab-d");
    EXPECT_THROW(reader.WriteBuffer(QByteArray("x")), EWriteError);
    EXPECT_EQ(reader.FileName(), name);
}

TEST(Streams, FileStreamErrorsNameTheFile) {
    auto folder = CreateTempFolder();
    const QString missing = folder->filePath("missing.bin");
    for (uint16_t mode : {fmOpenRead, fmOpenWrite, fmOpenReadWrite}) {
        try {
            TFileStream s(missing, mode);
            FAIL() << mode;
        } catch (const EFOpenError& e) {
            EXPECT_TRUE(e.Message().startsWith("Cannot open file \"" + missing + "\". "))
                << e.Message().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(missing)); // opening for writing never creates
    try {
        TFileStream s(folder->filePath("no/dir/x.bin"), fmCreate);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(
            e.Message().startsWith("Cannot create file \"" + folder->filePath("no/dir/x.bin") + "\". "));
    }
}

TEST(Streams, CreatedFileReplacesTheOldOneOnlyWhenComplete) {
    auto folder = CreateTempFolder();
    const QString name = folder->filePath("keep.txt");
    WriteFileBytes(name, "old");
    // The file keeps its old contents while the created stream is written; only Commit replaces
    // them.
    TFileStream s(name, fmCreate);
    s.WriteBuffer(QByteArray("new"));
    EXPECT_EQ(ReadFileBytes(name), "old");
    s.Commit();
    EXPECT_EQ(ReadFileBytes(name), "new");
    // Once committed, the stream accepts no more writes.
    EXPECT_THROW(s.WriteBuffer(QByteArray("more")), EWriteError);
}

TEST(Streams, CreatedFileCutShortByAnExceptionKeepsTheOldOne) {
    auto folder = CreateTempFolder();
    const QString name = folder->filePath("keep.txt");
    WriteFileBytes(name, "old");
    try {
        TFileStream s(name, fmCreate);
        s.WriteBuffer(QByteArray("half"));
        // Unwinding destroys the stream without Commit, so the half-written data never replaces
        // the old file.
        throw EWriteError(QStringLiteral("writer failed"));
    } catch (const EWriteError&) {
    }
    EXPECT_EQ(ReadFileBytes(name), "old");
}

TEST(Streams, TempFileStreamIsUniqueAndGoesAway) {
    QString name;
    {
        TTempFileStream a, b;
        name = a.FileName();
        // Each temporary stream gets its own file name. The file exists while its stream lives and
        // is gone once the stream is destroyed at the closing brace.
        EXPECT_NE(a.FileName(), b.FileName());
        EXPECT_TRUE(QFile::exists(name));
        a.WriteBuffer(QByteArray("temp"));
        a.SetPosition(0);
        EXPECT_EQ(a.ReadToEnd(), "temp");
    }
    EXPECT_FALSE(QFile::exists(name));
}

TEST(Streams, StringStreamsEncodeTheirText) {
    TStringStream utf8(QStringLiteral("Grüße"));
    EXPECT_EQ(utf8.Size(), 7);
    // ReadString counts bytes: G, r and the two bytes of ü make 4, which leaves the position on ß.
    EXPECT_EQ(utf8.ReadString(4), "Grü");
    EXPECT_EQ(utf8.DataString(), "Grüße");
    // Writing at that position replaces the two bytes of ß with "ss" and keeps the trailing e, so
    // "Grüße" becomes "Grüsse".
    utf8.WriteString(QStringLiteral("ss"));
    EXPECT_EQ(utf8.DataString(), "Grüsse");

    TStringStream wide(QStringLiteral("ab"), TEncoding::Unicode);
    EXPECT_EQ(wide.Bytes(), QByteArray("a\0b\0", 4));
    EXPECT_EQ(wide.DataString(), "ab");
    TStringStream latin(QByteArray("\xE9t\xE9"), TEncoding::Latin1);
    EXPECT_EQ(latin.DataString(), "été");
    // A script's TStream.Read of 4 bytes from a 4-byte stream gets all 4.
    TStringStream four(QStringLiteral("abcd"));
    char buffer[4];
    EXPECT_EQ(four.Read(buffer, 4), 4);
}

TEST(Streams, EncodingDetection) {
    const struct {
        QByteArray bytes;
        TEncoding encoding;
        QString text;
    } cases[] = {
        {"plain", TEncoding::Default, "plain"},
        {"", TEncoding::Default, ""},
        {"\xEF\xBB\xBFx\xC3\xA9", TEncoding::UTF8, "xé"},
        {QByteArray("\xFF\xFEx\0", 4), TEncoding::Unicode, "x"},
        {QByteArray("\xFE\xFF\0x", 4), TEncoding::BigEndianUnicode, "x"},
        {"caf\xE9", TEncoding::Latin1, "café"},
        {"\xC3", TEncoding::Latin1, "Ã"},                     // truncated UTF-8
        {QByteArray("\xFF\xFEx", 3), TEncoding::Unicode, ""}, // odd length: no crash
    };
    // A byte order mark selects UTF8, Unicode or BigEndianUnicode and is dropped from the text.
    // Bytes that are not valid UTF-8 fall back to Latin1, and plain ASCII or empty input reports
    // Default.
    for (const auto& c : cases) {
        TEncoding found = TEncoding::BigEndianUnicode;
        EXPECT_EQ(DecodeTextDetect(c.bytes, found), c.text) << c.bytes.toHex().toStdString();
        EXPECT_EQ(found, c.encoding) << c.bytes.toHex().toStdString();
    }
}
