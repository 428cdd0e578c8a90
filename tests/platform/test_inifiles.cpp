/*
 * Checks two ini classes. TMemIniFile loads a file into memory, serves reads and writes there, and
 * writes back only on UpdateFile. TIniFile writes its file as soon as a value changes. Section and
 * key names match regardless of case, and a repeated section merges into the first. Comments,
 * blank lines and lines without "=" survive a rewrite. Each test works in the fixture's temporary
 * folder.
 */
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/IniFiles.h"
#include "platform/Strings.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Decodes the file as UTF-8 for comparison with an expected literal.
QString FileText(const QString& name) {
    return QString::fromUtf8(ReadFileBytes(name));
}

// Runs a call that fills a TStrings and returns the lines as a QStringList, so results compare in
// one step.
QStringList Read(const std::function<void(TStrings&)>& fill) {
    TStringList list;
    fill(list);
    return list.ToStringList();
}

class IniFiles : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, which is removed together with the fixture.
    std::unique_ptr<QTemporaryDir> FFolder = CreateTempFolder();
    QString Path(const QString& name) const { return FFolder->filePath(name); }
};

} // namespace

TEST_F(IniFiles, ReadsThePlatformsSyntaxAndWritesItBackWithoutLoss) {
    const QString name = Path("settings.ini");
    // The input mixes CRLF and LF line endings and uses padded keys and values. It also has a
    // quoted value, an empty value, a line without "=", comments, and a section name with blanks.
    // One value holds "=", and a second section's name differs from the first only in case.
    WriteFileBytes(name, "; written by hand\r\n"
                         "[Form.TqorDesignerForm]\r\n"
                         "  Units = 2  \r\n"
                         "Caption=\"  spaced  \"\r\n"
                         "Empty=\r\n"
                         "a line without separator\r\n"
                         "; about the next section\r\n"
                         "\r\n"
                         "[ Other ]\n"
                         "Path=C:\\x=y\n"
                         "units=shadowed?\n"
                         "[form.tqordesignerform]\n"
                         "Later=1\n");
    TMemIniFile ini(name);
    // The padded line "  Units = 2  " answers "units" with the trimmed value 2.
    EXPECT_EQ(ini.ReadString("FORM.TQORDESIGNERFORM", "units", "none"), "2");
    EXPECT_EQ(ini.ReadInteger("Form.TqorDesignerForm", "Units", 0), 2);
    // Surrounding quotes are removed and the blanks inside them are kept.
    EXPECT_EQ(ini.ReadString("Form.TqorDesignerForm", "Caption", ""), "  spaced  ");
    // An empty value exists, so it is returned instead of the default.
    EXPECT_EQ(ini.ReadString("Form.TqorDesignerForm", "Empty", "default"), "");
    EXPECT_EQ(ini.ReadString("Form.TqorDesignerForm", "Missing", "default"), "default");
    // Only the first "=" separates the key from the value.
    EXPECT_EQ(ini.ReadString("other", "PATH", ""), "C:\\x=y");
    EXPECT_EQ(ini.ReadString("Form.TqorDesignerForm", "Later", ""), "1"); // repeated section joins the first

    EXPECT_EQ(Read([&](TStrings& s) { ini.ReadSections(s); }),
              QStringList({"Form.TqorDesignerForm", "Other"}));
    EXPECT_EQ(Read([&](TStrings& s) { ini.ReadSection("form.tqordesignerform", s); }),
              QStringList({"Units", "Caption", "Empty", "Later"}));
    EXPECT_EQ(Read([&](TStrings& s) { ini.ReadSectionValues("Other", s); }),
              QStringList({"Path=C:\\x=y", "units=shadowed?"}));
    EXPECT_TRUE(ini.SectionExists("other"));
    EXPECT_FALSE(ini.SectionExists("nothing"));
    // This finds "units" of Other, not Units of the first section.
    EXPECT_TRUE(ini.ValueExists("Other", "Units"));
    EXPECT_FALSE(ini.ValueExists("Other", "Caption"));

    ini.WriteString("Other", "New", "v");
    ini.UpdateFile();
    // The rewrite keeps the comments and the odd line where they were. Keys and values are trimmed
    // but quotes are kept. Later follows the first section's comment, the section name loses its
    // blanks, and every line ends in CRLF. New is appended to its section, and each section ends
    // with a blank line.
    EXPECT_EQ(FileText(name), "; written by hand\r\n"
                              "[Form.TqorDesignerForm]\r\n"
                              "Units=2\r\n"
                              "Caption=\"  spaced  \"\r\n"
                              "Empty=\r\n"
                              "a line without separator\r\n"
                              "; about the next section\r\n"
                              "Later=1\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "Path=C:\\x=y\r\n"
                              "units=shadowed?\r\n"
                              "New=v\r\n"
                              "\r\n");
}

TEST_F(IniFiles, ValuesThatReadingWouldChangeAreQuoted) {
    const QString name = Path("quotes.ini");
    // Each value is one that the reader's trimming or unquoting could alter. All must read back
    // unchanged after saving and loading again.
    const QStringList values{" lead", "trail ", "\"quoted\"", "'single'", "mid \" quote", "", "\"", "a=b"};
    {
        TMemIniFile ini(name);
        for (int i = 0; i < values.size(); ++i)
            ini.WriteString("S", QString::number(i), values[i]);
        ini.UpdateFile();
    }
    TMemIniFile back(name);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.ReadString("S", QString::number(i), "?"), values[i]);
}

TEST_F(IniFiles, TypedValuesRoundTripAndBadTextGivesTheDefault) {
    // Floats are written and read with the process settings, which the scope fixes to invariant
    // ones.
    FormatSettingsScope settings(TFormatSettings::Invariant());
    TMemIniFile ini(Path("typed.ini"));
    ini.WriteInteger("N", "int", -42);
    ini.WriteBool("N", "yes", true);
    ini.WriteBool("N", "no", false);
    ini.WriteFloat("N", "float", 18.9);
    ini.WriteDate("D", "date", EncodeDate(2024, 2, 29));
    ini.WriteTime("D", "time", EncodeTime(13, 45, 10, 0));
    ini.WriteDateTime("D", "stamp", EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 0, 0));
    EXPECT_EQ(ini.ReadInteger("N", "int", 0), -42);
    EXPECT_TRUE(ini.ReadBool("N", "yes", false));
    EXPECT_FALSE(ini.ReadBool("N", "no", true));
    EXPECT_EQ(ini.ReadString("N", "float", ""), "18.9");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "float", 0), 18.9);
    EXPECT_DOUBLE_EQ(ini.ReadDate("D", "date", 0), EncodeDate(2024, 2, 29));
    EXPECT_NEAR(ini.ReadTime("D", "time", 0), EncodeTime(13, 45, 10, 0), 1e-9);
    EXPECT_NEAR(ini.ReadDateTime("D", "stamp", 0), EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 0, 0), 1e-9);

    const struct {
        QString text;
        int integer;
        bool boolean;
        double number;
    } cases[] = {
        {"0x1F", 31, true, -1}, {"$10", 16, true, -1},    {"12abc", -1, true, -1},
        {"", -1, true, -1},     {"3,25", -1, true, 3.25}, {"3.25", -1, true, 3.25},
        {"true", -1, true, -1}, {"0", 0, false, 0},       {"99999999999", -1, true, 99999999999.0},
    };
    for (const auto& c : cases) {
        ini.WriteString("T", "v", c.text);
        EXPECT_EQ(ini.ReadInteger("T", "v", -1), c.integer) << c.text.toStdString();
        EXPECT_EQ(ini.ReadBool("T", "v", true), c.boolean) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(ini.ReadFloat("T", "v", -1), c.number) << c.text.toStdString();
    }
    ini.WriteString("D", "bad", "31/31/31x");
    // A date that does not parse, like a missing key, gives the default.
    EXPECT_EQ(ini.ReadDate("D", "bad", 7), 7);
    EXPECT_EQ(ini.ReadTime("D", "missing", 8), 8);
}

TEST_F(IniFiles, BinaryStreamsAsHexadecimal) {
    TMemIniFile ini(QString{});
    // The stream is placed at 1, so only the bytes from there to its end are stored, as two
    // upper-case hexadecimal digits each. Afterwards the position is put back.
    TBytesStream source(QByteArray("\x00\x01\xAB\xFF", 4));
    source.SetPosition(1);
    ini.WriteBinaryStream("B", "data", source);
    EXPECT_EQ(source.Position(), 1);
    EXPECT_EQ(ini.ReadString("B", "data", ""), "01ABFF");

    TMemoryStream target;
    // After the "<" is written, the target stands at 1. The decoded bytes go in from there, their
    // count is returned, and the position returns to 1.
    target.WriteBuffer(QByteArray("<"));
    EXPECT_EQ(ini.ReadBinaryStream("B", "data", target), 3);
    EXPECT_EQ(target.Position(), 1);
    EXPECT_EQ(target.Bytes(), QByteArray("<\x01\xAB\xFF", 4));
    ini.WriteString("B", "bad", "0aZZ11");
    // "0a" decodes to one byte and "ZZ" ends decoding, so one byte is written.
    EXPECT_EQ(ini.ReadBinaryStream("B", "bad", target), 1); // up to the first bad pair
    // A missing key writes nothing.
    EXPECT_EQ(ini.ReadBinaryStream("B", "missing", target), 0);
}

TEST_F(IniFiles, EraseDeleteAndClear) {
    TMemIniFile ini(QString{});
    ini.WriteString("A", "x", "1");
    ini.WriteString("A", "y", "2");
    ini.WriteString("B", "z", "3");
    // DeleteKey and EraseSection match names regardless of case and do nothing when the name is
    // absent.
    ini.DeleteKey("a", "X");
    ini.DeleteKey("a", "nothing");
    EXPECT_EQ(Read([&](TStrings& s) { ini.ReadSectionValues("A", s); }), QStringList({"y=2"}));
    ini.EraseSection("b");
    ini.EraseSection("none");
    EXPECT_EQ(Read([&](TStrings& s) { ini.ReadSections(s); }), QStringList({"A"}));
    ini.Clear();
    EXPECT_EQ(Read([&](TStrings& s) { ini.ReadSections(s); }), QStringList());
    ini.UpdateFile(); // no file name: nothing to write
}

TEST_F(IniFiles, TheFirstOfKeysWithOneNameWinsUntilItIsDeleted) {
    TMemIniFile ini(QString{});
    TStringList lines;
    // Three keys named k, in different cases, are separated by a comment and another key.
    lines.SetText("[S]\nk=1\n; note\nother=x\nK=2\nk=3\n[T]\nk=t");
    ini.SetStrings(lines);
    const auto keys = [&] { return Read([&](TStrings& s) { ini.ReadSection("S", s); }); };
    // The first k in file order answers, whatever case the key is asked in.
    EXPECT_EQ(ini.ReadString("s", "K", ""), "1");
    EXPECT_EQ(keys(), QStringList({"k", "other", "K", "k"}));

    // Writing replaces only the first match; the later duplicates keep their values.
    ini.WriteString("S", "k", "one");
    EXPECT_EQ(Read([&](TStrings& s) { ini.ReadSectionValues("S", s); }),
              QStringList({"k=one", "other=x", "K=2", "k=3"}));
    // Each deletion takes the first that is left; the next one comes forward.
    for (const char* next : {"2", "3", "none"}) {
        ini.DeleteKey("S", "k");
        EXPECT_EQ(ini.ReadString("S", "k", "none"), next);
    }
    EXPECT_EQ(keys(), QStringList({"other"}));
    EXPECT_EQ(ini.ReadString("T", "k", ""), "t");
    // A key or section name given with blanks is stored trimmed after the one it did not find.
    ini.WriteString("S", " other ", "y");
    ini.WriteString(" T ", "k", "u");
    // Reads still reach the older entries first, so the trimmed ones written above stay hidden.
    EXPECT_EQ(ini.ReadString("S", "other", ""), "x");
    EXPECT_EQ(ini.ReadString("T", "k", ""), "t");
    ini.EraseSection("T");
    ini.DeleteKey("S", "other");
    // With the older entries removed, the trimmed entries answer. T exists only as the section
    // added by the write.
    EXPECT_EQ(ini.ReadString("S", "other", ""), "y");
    EXPECT_EQ(ini.ReadString("T", "k", ""), "u");
    EXPECT_EQ(Read([&](TStrings& s) { ini.ReadSections(s); }), QStringList({"S", "T"}));
}

TEST_F(IniFiles, LinesMoveBetweenInMemoryFiles) {
    TMemIniFile source(QString{});
    source.WriteString("One", "a", "1");
    source.WriteString("Two", "b", " 2");
    TStringList lines;
    source.GetStrings(lines);
    // Each section is followed by a blank line, and the value with a leading blank is quoted.
    EXPECT_EQ(lines.ToStringList(), QStringList({"[One]", "a=1", "", "[Two]", "b=\" 2\"", ""}));
    TMemIniFile copy(QString{});
    copy.WriteString("Gone", "x", "y");
    // SetStrings replaces all content, so the earlier Gone section disappears.
    copy.SetStrings(lines);
    EXPECT_EQ(copy.ReadString("Two", "b", ""), " 2");
    EXPECT_FALSE(copy.SectionExists("Gone"));
}

TEST_F(IniFiles, FileBackedSettingsAreWrittenAtOnce) {
    const QString name = Path("direct.ini");
    TIniFile ini(name);
    // No file exists until the first write. The whole file is written at each change, and erasing
    // the last section leaves an empty file.
    EXPECT_FALSE(QFile::exists(name));
    ini.WriteInteger("S", "k", 5);
    EXPECT_EQ(FileText(name), "[S]\r\nk=5\r\n\r\n");
    ini.EraseSection("S");
    EXPECT_EQ(FileText(name), "");
    EXPECT_EQ(TMemIniFile(name).ReadInteger("S", "k", -1), -1);

    // Writing into a folder that does not exist raises EIniFileException naming the path.
    TIniFile broken(Path("no/such/folder/x.ini"));
    try {
        broken.WriteString("S", "k", "v");
        FAIL();
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + Path("no/such/folder/x.ini"));
    }
}

TEST_F(IniFiles, EncodingsAndOddFilesRead) {
    const QString name = Path("wide.ini");
    TStringList lines;
    lines.SetText("[Ü]\nschlüssel=wert €");
    lines.SaveToFile(name, TEncoding::Unicode);
    {
        TMemIniFile ini(name);
        // Name matching ignores case beyond ASCII as well: ü finds Ü and SCHLÜSSEL finds
        // schlüssel.
        EXPECT_EQ(ini.ReadString("ü", "SCHLÜSSEL", ""), "wert €");
        ini.WriteString("Ü", "more", "x");
        ini.UpdateFile();
    }
    // The file keeps the leading bytes it had when saved in TEncoding::Unicode.
    EXPECT_TRUE(ReadFileBytes(name).startsWith("\xFF\xFE")); // written back as found
    EXPECT_EQ(TMemIniFile(name).ReadString("Ü", "more", ""), "x");

    // A file of stray brackets, empty names and non-text bytes still loads. Its empty key in the
    // empty section reads "v".
    WriteFileBytes(name, QByteArray("\0\xFF[\n=\n[]\n]x[\n=v\n[", 15));
    TMemIniFile odd(name);
    EXPECT_EQ(odd.ReadString("", "", "d"), "v");
    // Opening a folder as an ini file raises EFOpenError.
    EXPECT_THROW(TMemIniFile(FFolder->path()), EFOpenError);
}
