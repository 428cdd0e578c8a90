// The four built-in string tables, loaded as at start-up, and language files over them.
#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "resources/qorrcDesgn.h"
#include "resources/qorrcExports.h"
#include "resources/qorrcInit.h"
#include "resources/qorrcInsp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BuiltinTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        qorFreeResources();
        qorResourcesInitialize();
    }
    void TearDown() override { qorFreeResources(); }

    static QString Get(const char* key) { return qorResources()->Get(QString::fromUtf8(key)); }
};

struct TTable {
    const char* Name;
    std::span<const TqorrcEntry> Entries;
    int Count;
};

const TTable Tables[] = {
    {"inspector", qorrcInspTable(), 271},
    {"designer", qorrcDesgnTable(), 841},
    {"exports", qorrcExportsTable(), 241},
};

TEST_F(BuiltinTablesTest, EveryKeyOfEveryTableAnswersItsText) {
    // 179 general keys and the three tables, no key twice in any letter case.
    EXPECT_EQ(qorResources()->Count(), 1532);
    EXPECT_EQ(qorResources()->CP(), 1252u);
    for (const TTable& table : Tables) {
        EXPECT_EQ(static_cast<int>(table.Entries.size()), table.Count) << table.Name;
        for (const TqorrcEntry& entry : table.Entries) {
            QString text = QString::fromUtf8(entry.Text);
            if (text.startsWith(u'!')) text.remove(0, 1);
            EXPECT_EQ(Get(entry.Name), text) << table.Name << " " << entry.Name;
            bool numeric = false;
            const int id = QString::fromLatin1(entry.Name).toInt(&numeric);
            if (numeric) {
                EXPECT_EQ(qorGet(id), text) << entry.Name;
            }
        }
    }
}

TEST_F(BuiltinTablesTest, SampleTexts) {
    const std::pair<const char*, const char*> texts[] = {
        // inspector: first qualified, the "!" texts, the last
        {"propActive.TqorHighlight", "Specifies whether or not a highlight is active"},
        {"PROPCOLOR.TQORFRAME", "The color of the frame"},
        {"propAutoSize", "Determines if the crosstab should handle its size automatically"},
        {"propAutoSize.TqorPictureView",
         "Determines whether the picture should handle its size automatically"},
        {"propVersion", "Version of the Qorbis"},
        {"propShowClildIfDrillDown",
         "Determines whether the child band is shown when the group is collapsed"},
        // designer: first, one-level and two-level texts, ampersands, quotes, the last
        {"2000", "Object Inspector"},
        {"2101", "Data"},
        {"2378", "&File"},
        {"2401", "&Help"},
        {"2478", "Add child band"},
        {"2456", "0\u00b0"},
        {"crResize", "To resize a cross-tab, set its \"AutoSize\" property to False."},
        {"dtNoData1", "Go \"Report|Data...\" menu to add an existing datasets to your report, or switch to "
                      "\"Data\" tab and create new datasets."},
        {"prDupl", "Duplicate name"},
        {"fkNumber2", "1234.50;%2.2f"},
        {"Get", "For internal use only"},
        {"Set", "For internal use only"},
        {"dsColorOth", "Other..."},
        // exports: first, blanks kept, filters, the last
        {"8000", "Export to Excel"},
        {"8302", " Export properties  "},
        {"8801", "Text file (*.txt)|*.txt"},
        {"HTMLNavTotal", "Total pages"},
        {"9201", "Word 2007 XML document"},
        // keys that no table holds show themselves
        {"6004", "6004"},
        {"PNGexportFilter", "PNGexportFilter"},
        {"PNGexport", "PNGexport"},
    };
    for (const auto& [key, text] : texts)
        EXPECT_EQ(Get(key), QString::fromUtf8(text)) << key;
    EXPECT_EQ(Format(Get("dsTextNotFound"), {QStringLiteral("abc")}), QStringLiteral("Text 'abc' not found"));
    EXPECT_EQ(Format(Get("riInherited"), {QStringLiteral("base.qo3")}),
              QStringLiteral("This report is inherited from base report: base.qo3"));
    EXPECT_EQ(
        Format(qorGet(9180), {300, 255}),
        QStringLiteral("Attempting to set a password of 300 characters. The maximum allowed length of a "
                       "password is 255 characters."));
}

TEST_F(BuiltinTablesTest, DocumentsAreStoredInTheirForm) {
    const QByteArray insp = qorrcInspDocument();
    const QByteArray desgn = qorrcDesgnDocument();
    const QByteArray exports = qorrcExportsDocument();
    EXPECT_TRUE(insp.startsWith(R"(<?xml version="1.1" encoding="utf-8"?><Resources CodePage="932">)"
                                R"(<StrRes Name="propActive" Text="&#38;#83;&#38;#112;)"));
    EXPECT_TRUE(desgn.startsWith(R"(<?xml version="1.1" encoding="utf-8"?><Resources CodePage="932">)"
                                 R"(<StrRes Name="2000" Text="&#38;#79;&#38;#98;)"));
    EXPECT_TRUE(desgn.contains(R"(<StrRes Name="2101" Text="&#68;&#97;&#116;&#97;"/>)"));
    EXPECT_TRUE(exports.startsWith(R"(<?xml version="1.1" encoding="utf-8"?><Resources CodePage="1252">)"
                                   R"(<StrRes Name="8000" Text="Export to Excel"/>)"));
    EXPECT_TRUE(exports.contains(R"(<StrRes Name="8302" Text=" Export properties  "/>)"));
    for (const QByteArray* document : {&insp, &desgn, &exports}) {
        EXPECT_TRUE(document->endsWith("</Resources> "));
        EXPECT_FALSE(document->contains('\n'));
        for (char c : *document)
            ASSERT_GE(static_cast<signed char>(c), 0);
    }
    EXPECT_FALSE(exports.contains("&#"));
}

TEST_F(BuiltinTablesTest, LanguageFileReplacesTextsInPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("german.qoc"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.1" encoding="utf-8"?><Resources CodePage="1252">)"
               R"(<StrRes Name="CLSCRERROR" Text="Skriptfehler bei %s: %s"/>)"
               R"(<StrRes Name="2000" Text="Objektinspektor"/>)"
               R"(<StrRes Name="PROPCOLOR.TQORFRAME" Text="Die Farbe des Rahmens"/>)"
               R"(<StrRes Name="HTMLNavNext" Text="Weiter"/>)"
               R"(<StrRes Name="myKey" Text="Neu"/>)"
               R"(</Resources> )");
    file.close();
    qorResources()->LoadFromFile(fileName);
    EXPECT_EQ(qorResources()->Count(), 1533);
    EXPECT_EQ(Get("clScrError"), QStringLiteral("Skriptfehler bei %s: %s"));
    EXPECT_EQ(qorGet(2000), QStringLiteral("Objektinspektor"));
    EXPECT_EQ(Get("propColor.TqorFrame"), QStringLiteral("Die Farbe des Rahmens"));
    EXPECT_EQ(Get("htmlnavnext"), QStringLiteral("Weiter"));
    EXPECT_EQ(Get("MYKEY"), QStringLiteral("Neu"));
    EXPECT_EQ(qorGet(2101), QStringLiteral("Data"));
}

} // namespace
