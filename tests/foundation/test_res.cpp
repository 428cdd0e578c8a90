// The resource-string manager: lookups, tables, language files and the engine's messages.
#include "foundation/qorRes.h"

#include "foundation/qorFMX.h"
#include "foundation/qorUtils.h"

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "script/vuk_iconst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A dialog with a help page, and one without.
class TqorSyntaxMemo : public TPublished<TqorSyntaxMemo, TObject> {
public:
    // Both classes declare nothing but their names. Help below tells them apart only by that name,
    // so the memo gets a topic and the form gets none.
    static void DeclareClass(TDeclare& c) { c.Name("TqorSyntaxMemo"); }
};
class TqorNoHelpForm : public TPublished<TqorNoHelpForm, TObject> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TqorNoHelpForm"); }
};

// Freeing the resources before and after each test lets every test count entries from an empty
// table. It also keeps one test's texts out of the next.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { qorFreeResources(); }
    void TearDown() override { qorFreeResources(); }
    // Wraps the entries in an XML 1.1, utf-8 declaration and a root element carrying
    // CodePage="1252". The root name can be changed to test how that name is matched.
    static QByteArray Table(const QByteArray& entries, const QByteArray& root = "Resources") {
        return "<?xml version=\"1.1\" encoding=\"utf-8\"?><" + root + " CodePage=\"1252\">" + entries + "</" +
               root + "> ";
    }
};

// A leading "!" is dropped both from stored texts and from a missing key returned as the fallback.
// qorGet(n) looks up the decimal string of n. Keys compare without case, so adding "clscrerror"
// replaces the entry and Count stays 2.
TEST_F(ResourcesTest, LookupRules) {
    TqorResources* r = qorResources();
    r->Add(QStringLiteral("207"), QStringLiteral("!Other"));
    r->Add(QStringLiteral("clScrError"), QStringLiteral("Script error at %s: %s"));
    EXPECT_EQ(qorGet(207), QStringLiteral("Other"));
    EXPECT_EQ(r->Get(QStringLiteral("CLSCRERROR")), QStringLiteral("Script error at %s: %s"));
    EXPECT_EQ(qorGet(99), QStringLiteral("99"));
    EXPECT_EQ(r->Get(QStringLiteral("!missing")), QStringLiteral("missing")); // the key too loses its "!"
    r->Add(QStringLiteral("clscrerror"), QStringLiteral("replaced"));
    EXPECT_EQ(r->Count(), 2);
    EXPECT_EQ(r->Get(QStringLiteral("clScrError")), QStringLiteral("replaced"));
}

// Each line, split on \r\n or \n, is cut at its first '='. For example "c=x=y" stores "x=y". Lines
// with an empty key, an empty value or no '=' are skipped.
TEST_F(ResourcesTest, AddStringsSkipsIncompleteLines) {
    qorResources()->AddStrings(QStringLiteral("a=1\r\nb=\n=2\nnothing\nc=x=y"));
    EXPECT_EQ(qorResources()->Count(), 2);
    EXPECT_EQ(qorResources()->Get(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(qorResources()->Get(QStringLiteral("c")), QStringLiteral("x=y"));
}

// StrRes texts are decoded twice. "&#38;#65;" reads as "&#65;" from the XML, then as "A". A
// single-escaped "&#65;" still gives "A", and "&File" has no ';' and survives. Elements other than
// StrRes are ignored. CP holds the CodePage of the last table read.
TEST_F(ResourcesTest, TablesDecodeTextsTwiceAndKeysOnce) {
    qorResources()->AddXML(Table(R"(<StrRes Name="k1" Text="&#38;#65;&#38;#66;"/>)"
                                 R"(<StrRes Name="k2" Text="&#65;"/>)"
                                 R"(<Other Name="k3" Text="x"/>)"
                                 R"(<StrRes Name="k4" Text="&amp;File"/>)"));
    EXPECT_EQ(qorResources()->Get(QStringLiteral("k1")), QStringLiteral("AB"));
    EXPECT_EQ(qorResources()->Get(QStringLiteral("k2")), QStringLiteral("A"));
    EXPECT_EQ(qorResources()->Get(QStringLiteral("k3")), QStringLiteral("k3"));
    EXPECT_EQ(qorResources()->Get(QStringLiteral("k4")), QStringLiteral("&File"));
    EXPECT_EQ(qorResources()->CP(), 1252u);
    // An old-format file (version 1.0 without standalone) holds its texts as UTF-8 in 8-bit text.
    qorResources()->AddXML("<?xml version=\"1.0\"?><Resources CodePage=\"932\">"
                           "<StrRes Name=\"old\" Text=\"\xC3\xA9t&#38;#195;&#38;#169;\"/></Resources>");
    // The references decode to U+00C3 and U+00A9, and the whole text is then read as UTF-8 bytes,
    // so both halves give é. CodePage 932 plays no part in that.
    EXPECT_EQ(qorResources()->Get(QStringLiteral("old")), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(qorResources()->CP(), 932u);
}

// The root name is matched with case, so "resources" adds nothing and raises nothing. A table
// without CodePage throws EConvertError and leaves nothing behind. Text that is not XML throws.
TEST_F(ResourcesTest, MalformedTables) {
    TqorResources* r = qorResources();
    r->AddXML(Table(R"(<StrRes Name="a" Text="1"/>)", "resources"));
    EXPECT_EQ(r->Count(), 0);
    EXPECT_THROW(r->AddXML("<?xml version=\"1.1\"?><Resources><StrRes Name=\"a\" Text=\"1\"/></Resources>"),
                 EConvertError);
    EXPECT_EQ(r->Count(), 0);
    EXPECT_THROW(r->AddXML("not xml at all"), Exception);
}

TEST_F(ResourcesTest, LanguageFileReplacesTextsAndEngineMessages) {
    qorResources()->AddXML(Table(R"(<StrRes Name="SIdUndeclared" Text="Undeclared identifier: "/>)"
                                 R"(<StrRes Name="100" Text="Preview"/>)"));
    // Engine messages such as SIdUndeclared read the table when used, so loading a table changes
    // them.
    EXPECT_EQ(SIdUndeclared, QStringLiteral("Undeclared identifier: "));
    EXPECT_EQ(SEventError, QStringLiteral("SEventError")); // no table holds it: the key shows

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("german.qoc"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(Table(R"(<StrRes Name="sidundeclared" Text="Unbekannter Bezeichner: "/>)"
                    R"(<StrRes Name="100" Text="Vorschau %s %d"/>)"
                    R"(<StrRes Name="new" Text="neu"/>)"));
    out.close();
    qorResources()->LoadFromFile(file);
    // A missing language file is ignored: no throw, and the texts already loaded stay.
    qorResources()->LoadFromFile(dir.filePath(QStringLiteral("missing.qoc")));
    EXPECT_EQ(qorGet(100), QStringLiteral("Vorschau %s %d"));
    EXPECT_EQ(qorResources()->Get(QStringLiteral("new")), QStringLiteral("neu"));
    EXPECT_EQ(SIdUndeclared, QStringLiteral("Unbekannter Bezeichner: "));
    // Keys are replaced without case, so the count is SIdUndeclared, 100 and new.
    EXPECT_EQ(qorResources()->Count(), 3);
}

TEST_F(ResourcesTest, LanguagesAreTheFilesBesideTheProgram) {
    // The XXXXXX gives a unique name in the program's directory, which is removed with the object.
    QTemporaryFile file(GetAppPath() + QStringLiteral("GERMANXXXXXX.qoc"));
    ASSERT_TRUE(file.open());
    const QString stem = QFileInfo(file.fileName()).completeBaseName().toLower();
    TqorResources* r = qorResources();
    r->BuildLanguagesList();
    // The list shows each .qoc file's base name lower-cased with a capital first letter, kept
    // sorted.
    EXPECT_TRUE(r->Languages().contains(stem.left(1).toUpper() + stem.mid(1)))
        << r->Languages().join(u',').toStdString();
    EXPECT_TRUE(std::is_sorted(r->Languages().begin(), r->Languages().end()));
}

// Help(nullptr) gives an empty string. Whether an object has a topic depends on its declared class
// name.
TEST_F(ResourcesTest, HelpTopicsAndButtonCells) {
    EXPECT_EQ(qorResources()->Help(nullptr), QString());
    TqorSyntaxMemo memo;
    TqorNoHelpForm other;
    EXPECT_EQ(qorResources()->Help(&memo), QStringLiteral("::/Script.htm"));
    EXPECT_EQ(qorResources()->Help(&other), QString());
    EXPECT_EQ(qorResources()->HelpFile(), QStringLiteral("QOUser.chm"));

    TBitmap cell;
    qorResources()->LoadImageFromResouce(&cell, 19, 5); // the print button
    EXPECT_EQ(cell.Width(), 16);
    EXPECT_EQ(cell.Height(), 16);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            opaque += (cell.Pixel(x, y) >> 24) != 0;
    EXPECT_GT(opaque, 40);
    EXPECT_EQ(qorResources()->Images()->Width(), 160);
    EXPECT_EQ(qorResources()->Images()->Height(), 418);
    // An unknown resource name throws EResNotFound instead of returning empty data.
    EXPECT_THROW(qorFindResourceData(QStringLiteral("NoSuchPicture")), EResNotFound);
}

TEST_F(ResourcesTest, StripsDecodeOnRequest) {
    TqorResources* r = qorResources();
    // The main button list is expected to hold no icons. The other strips must decode when first
    // requested.
    EXPECT_EQ(r->MainButtonImages()->Count(), 0); // the lists keep no icons
    EXPECT_EQ(r->WizardImages()->Width(), 32);
    EXPECT_NO_THROW(r->PreviewButtonImages());
    EXPECT_NO_THROW(r->ObjectImages());
}

} // namespace
