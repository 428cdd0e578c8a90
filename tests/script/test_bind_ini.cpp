// The ini files binding: scripts in every language write a settings file and a string list,
// free the objects and read both back; the module's string-list layout and stream copies.
#include "platform/Files.h"
#include "test_bind_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// The bytes a.ini must hold after any language's run. Every line ends in CRLF and a blank line
// follows each section. The Boolean is stored as 1 and 1.5 keeps a '.' under the fixed number
// settings BindScript installs. WriteTStrings lays a list out as Items0, Items1, … followed by
// Count.
const QByteArray ExpectedIni = "[Main]\r\nName=Report\r\nCopies=3\r\nDuplex=1\r\nScale=1.5\r\n\r\n"
                               "[List]\r\nItems0=a\r\nItems1=b\r\nCount=2\r\n\r\n";

// Each language writes four typed values and a two-line list into a.ini and saves the same list to
// list.txt. It frees the ini object, then reads everything back through a second object created on
// the same path. The run must also end with as many live objects as it began with.
TEST(BindIni, ScriptsWriteAndRereadASettingsFileAndAStringListFile) {
    // A std::map, so the languages run in the sort order of their names, not in the order listed
    // here.
    const LanguageSources sources = {
        {LangZZ,
         "var Ini: TIniFile; L: TStringList; cls, name, items, values, lines: String;\n"
         "  copies: Integer; duplex: Boolean; scale: Extended;\n"
         "begin\n"
         "  Ini := TIniFile.Create(Dir + 'a.ini'); cls := Ini.ClassName;\n"
         "  Ini.WriteString('Main', 'Name', 'Report'); Ini.WriteInteger('Main', 'Copies', 3);\n"
         "  Ini.WriteBool('Main', 'Duplex', True); Ini.WriteFloat('Main', 'Scale', 1.5);\n"
         "  L := TStringList.Create; L.Add('a'); L.Add('b'); Ini.WriteTStrings('List', L);\n"
         "  L.SaveToFile(Dir + 'list.txt'); Ini.Free; L.Clear;\n"
         "  Ini := TIniFile.Create(Dir + 'a.ini');\n"
         "  name := Ini.ReadString('Main', 'Name', ''); copies := Ini.ReadInteger('Main', 'Copies', 0);\n"
         "  duplex := Ini.ReadBool('Main', 'Duplex', False); scale := Ini.ReadFloat('Main', 'Scale', 0);\n"
         "  Ini.ReadTStrings('List', L); items := L.CommaText;\n"
         "  Ini.ReadSectionValuesEx('Main', L); values := L.CommaText;\n"
         "  L.LoadFromFile(Dir + 'list.txt'); lines := L.CommaText; L.Free; Ini.Free\n"
         "end."},
        {LangZpp,
         "TIniFile Ini; TStringList L; string cls, name, items, values, lines; int copies;\n"
         "bool duplex; float scale;\n"
         "{\n"
         "  Ini = TIniFile.Create(Dir + \"a.ini\"); cls = Ini.ClassName;\n"
         "  Ini.WriteString(\"Main\", \"Name\", \"Report\"); Ini.WriteInteger(\"Main\", \"Copies\", 3);\n"
         "  Ini.WriteBool(\"Main\", \"Duplex\", true); Ini.WriteFloat(\"Main\", \"Scale\", 1.5);\n"
         "  L = TStringList.Create; L.Add(\"a\"); L.Add(\"b\"); Ini.WriteTStrings(\"List\", L);\n"
         "  L.SaveToFile(Dir + \"list.txt\"); Ini.Free; L.Clear;\n"
         "  Ini = TIniFile.Create(Dir + \"a.ini\");\n"
         "  name = Ini.ReadString(\"Main\", \"Name\", \"\"); copies = Ini.ReadInteger(\"Main\", \"Copies\", "
         "0);\n"
         "  duplex = Ini.ReadBool(\"Main\", \"Duplex\", false); scale = Ini.ReadFloat(\"Main\", \"Scale\", "
         "0);\n"
         "  Ini.ReadTStrings(\"List\", L); items = L.CommaText;\n"
         "  Ini.ReadSectionValuesEx(\"Main\", L); values = L.CommaText;\n"
         "  L.LoadFromFile(Dir + \"list.txt\"); lines = L.CommaText; L.Free; Ini.Free;\n"
         "}"},
        {LangBas,
         "dim Ini as TIniFile\ndim L as TStringList\n"
         "Ini = TIniFile.Create(Dir & \"a.ini\") : cls = Ini.ClassName\n"
         "Ini.WriteString(\"Main\", \"Name\", \"Report\") : Ini.WriteInteger(\"Main\", \"Copies\", 3)\n"
         "Ini.WriteBool(\"Main\", \"Duplex\", True) : Ini.WriteFloat(\"Main\", \"Scale\", 1.5)\n"
         "L = TStringList.Create : L.Add(\"a\") : L.Add(\"b\") : Ini.WriteTStrings(\"List\", L)\n"
         "L.SaveToFile(Dir & \"list.txt\") : Ini.Free : L.Clear\n"
         "Ini = TIniFile.Create(Dir & \"a.ini\")\n"
         "name = Ini.ReadString(\"Main\", \"Name\", \"\") : copies = Ini.ReadInteger(\"Main\", \"Copies\", "
         "0)\n"
         "duplex = Ini.ReadBool(\"Main\", \"Duplex\", False) : scale = Ini.ReadFloat(\"Main\", \"Scale\", "
         "0)\n"
         "Ini.ReadTStrings(\"List\", L) : items = L.CommaText\n"
         "Ini.ReadSectionValuesEx(\"Main\", L) : values = L.CommaText\n"
         "L.LoadFromFile(Dir & \"list.txt\") : lines = L.CommaText : L.Free : Ini.Free"},
        {LangJs,
         "var Ini = TIniFile.Create(Dir + \"a.ini\"); var cls = Ini.ClassName;\n"
         "Ini.WriteString(\"Main\", \"Name\", \"Report\"); Ini.WriteInteger(\"Main\", \"Copies\", 3);\n"
         "Ini.WriteBool(\"Main\", \"Duplex\", true); Ini.WriteFloat(\"Main\", \"Scale\", 1.5);\n"
         "var L = TStringList.Create(); L.Add(\"a\"); L.Add(\"b\"); Ini.WriteTStrings(\"List\", L);\n"
         "L.SaveToFile(Dir + \"list.txt\"); Ini.Free(); L.Clear();\n"
         "Ini = TIniFile.Create(Dir + \"a.ini\");\n"
         "var name = Ini.ReadString(\"Main\", \"Name\", \"\"); var copies = Ini.ReadInteger(\"Main\", "
         "\"Copies\", 0);\n"
         "var duplex = Ini.ReadBool(\"Main\", \"Duplex\", false); var scale = Ini.ReadFloat(\"Main\", "
         "\"Scale\", 0);\n"
         "Ini.ReadTStrings(\"List\", L); var items = L.CommaText;\n"
         "Ini.ReadSectionValuesEx(\"Main\", L); var values = L.CommaText;\n"
         "L.LoadFromFile(Dir + \"list.txt\"); var lines = L.CommaText; L.Free(); Ini.Free();"},
    };
    // One temporary folder serves all four runs and is removed with its contents when the test
    // ends.
    QTemporaryDir dir;
    // Ends in '/' because the scripts append the bare file names to Dir.
    const QString folder = dir.path() + QLatin1Char('/');
    // Set anew by each setup, and captured by reference so the matching check compares against
    // that same run's count.
    int before = 0;
    RunInEveryLanguage(
        sources,
        [&](BindScript& s) {
            // Removes the previous language's a.ini, so each run's file holds only what that run
            // wrote.
            QFile::remove(folder + QStringLiteral("a.ini"));
            // Taken before the script runs, so the final comparison counts only objects the script
            // created and did not free, including any the binding made internally.
            before = LiveObjectCount();
            // Scripts use Dir without declaring it; it arrives as a String variable holding the
            // folder with its trailing slash.
            s.Script.AddVariable(QStringLiteral("Dir"), QStringLiteral("String"), Variant(folder));
        },
        [&](BindScript& s) {
            // ClassName gives the script-side class name of the created object.
            EXPECT_EQ(s.Var(QStringLiteral("cls")).AsString(), QStringLiteral("TIniFile"));
            EXPECT_EQ(s.Var(QStringLiteral("name")).AsString(), QStringLiteral("Report"));
            EXPECT_EQ(s.Var(QStringLiteral("copies")).AsInteger(), 3);
            EXPECT_TRUE(s.Var(QStringLiteral("duplex")).AsBoolean());
            // Exact equality is sound here because 1.5 is exactly representable as a double.
            EXPECT_EQ(s.Var(QStringLiteral("scale")).AsDouble(), 1.5);
            EXPECT_EQ(s.Var(QStringLiteral("items")).AsString(), QStringLiteral("a,b"));
            // ReadSectionValuesEx yields the values alone, in the order they were written: Name,
            // Copies, Duplex, Scale. Duplex therefore appears as its stored form 1, not as True.
            EXPECT_EQ(s.Var(QStringLiteral("values")).AsString(), QStringLiteral("Report,3,1,1.5"));
            // The list file read back with LoadFromFile gives the same two lines that were saved.
            EXPECT_EQ(s.Var(QStringLiteral("lines")).AsString(), QStringLiteral("a,b"));
            EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("a.ini")), ExpectedIni);
            // SaveToFile ends every line, the last one included, with CRLF.
            EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("list.txt")), QByteArray("a\r\nb\r\n"));
            // Every Create in the script was matched by a Free, so the count is back where setup
            // recorded it.
            EXPECT_EQ(LiveObjectCount(), before);
        });
}

// Runs only in ZidadoZurivo on a TMemIniFile created with an empty name, so no file is involved.
TEST(BindIni, StringListLayoutAndItsEdges) {
    BindScript s;
    // An empty string from Run means the program both compiled and ran without a run-time error.
    ASSERT_EQ(
        s.Run(QStringLiteral(
            "var Ini: TMemIniFile; L, Lines: TStringList; kept, emptied, dupes, layout, result: String;\n"
            "begin\n"
            "  Ini := TMemIniFile.Create(''); L := TStringList.Create; Lines := TStringList.Create;\n"
            "  Ini.WriteString('S', 'Old', 'x'); L.Add('a'); L.Add('b'); Ini.WriteTStrings('S', L);\n"
            "  Ini.ReadSectionValues('S', Lines); layout := Lines.CommaText;\n"
            "  L.Clear; L.Add('keep'); Ini.ReadTStrings('None', L, False); kept := L.CommaText;\n"
            "  result := Ini.ReadTStrings('None', L); emptied := IntToStr(L.Count);\n"
            "  Ini.WriteString('D', 'x', '1'); Ini.WriteString('D', 'y', '2');\n"
            "  Ini.ReadSectionValuesEx('D', L); dupes := L.CommaText;\n"
            "  L.Free; Lines.Free; Ini.Free\n"
            "end.")),
        QString());
    // The key Old written before WriteTStrings is missing, so writing a list replaces the whole
    // section rather than adding to it. ReadSectionValues keeps the Key=Value form.
    EXPECT_EQ(s.Var(QStringLiteral("layout")).AsString(), QStringLiteral("Items0=a,Items1=b,Count=2"));
    // With False as the third argument, reading a section that does not exist leaves the list as
    // it was.
    EXPECT_EQ(s.Var(QStringLiteral("kept")).AsString(), QStringLiteral("keep"));
    // Without that argument, the same read of a missing section empties the list.
    EXPECT_EQ(s.Var(QStringLiteral("emptied")).AsString(), QStringLiteral("0"));
    // Assigned to a String, the value of ReadTStrings is the empty string.
    EXPECT_EQ(s.Var(QStringLiteral("result")).AsString(), QString());
    // Section D holds x=1 and y=2, so ReadSectionValuesEx gives the values 1 and 2 without their
    // keys.
    EXPECT_EQ(s.Var(QStringLiteral("dupes")).AsString(), QStringLiteral("1,2"));
}

// A saved in-memory ini goes through a memory stream into a second TMemIniFile and into a
// file-backed TIniFile. Loading replaces what the target held, and the file afterwards holds
// exactly what was loaded.
TEST(BindIni, WholeFilesMoveThroughStreams) {
    QTemporaryDir dir;
    BindScript s;
    // The script receives the full path of b.ini, which is inside the temporary folder.
    s.Script.AddVariable(QStringLiteral("Path"), QStringLiteral("String"),
                         Variant(dir.filePath(QStringLiteral("b.ini"))));
    ASSERT_EQ(s.Run(QStringLiteral(
                  "var A, B: TMemIniFile; F: TIniFile; Other: TCustomIniFile; M: TMemoryStream;\n"
                  "  copied, fromFile, cls: String;\n"
                  "begin\n"
                  "  A := TMemIniFile.Create(''); B := TMemIniFile.Create(''); M := TMemoryStream.Create;\n"
                  "  A.WriteString('One', 'k', 'v'); A.WriteInteger('Two', 'n', 7);\n"
                  "  A.SaveIniFileToStream(M); M.Position := 0; B.LoadIniFileFromStream(M);\n"
                  "  copied := B.ReadString('One', 'k', '') + IntToStr(B.ReadInteger('Two', 'n', 0));\n"
                  "  F := TIniFile.Create(Path); F.WriteString('Old', 'x', '1');\n"
                  "  M.Position := 0; F.LoadIniFileFromStream(M);\n"
                  "  fromFile := F.ReadString('One', 'k', '') + F.ReadString('Old', 'x', '-');\n"
                  "  Other := TCustomIniFile.Create(''); cls := Other.ClassName;\n"
                  "  A.Free; B.Free; F.Free; Other.Free; M.Free\n"
                  "end.")),
              QString());
    // Both sections reached B: 'v' from One and 7 from Two.
    EXPECT_EQ(s.Var(QStringLiteral("copied")).AsString(), QStringLiteral("v7"));
    // The '-' default means F's own Old section did not survive LoadIniFileFromStream; the load
    // replaced F's contents instead of merging them.
    EXPECT_EQ(s.Var(QStringLiteral("fromFile")).AsString(), QStringLiteral("v-"));
    // The base class can be created directly from a script and reports its own name.
    EXPECT_EQ(s.Var(QStringLiteral("cls")).AsString(), QStringLiteral("TCustomIniFile"));
    // Once F is freed, b.ini holds only the two loaded sections, in their saved order, with the
    // Old section gone.
    EXPECT_EQ(ReadFileBytes(dir.filePath(QStringLiteral("b.ini"))),
              QByteArray("[One]\r\nk=v\r\n\r\n[Two]\r\nn=7\r\n\r\n"));
}

} // namespace
