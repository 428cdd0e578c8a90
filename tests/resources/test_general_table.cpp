// The general string table alone.
#include "resources/qorrcClass.h"

#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "script/vuk_iconst.h"

#include <gtest/gtest.h>

namespace {

class GeneralTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        qorFreeResources();
        qorResources()->AddXML(qorrcClassDocument());
    }
    void TearDown() override { qorFreeResources(); }
};

TEST_F(GeneralTableTest, TextsAsTheProgramShowsThem) {
    TqorResources* r = qorResources();
    EXPECT_EQ(r->Count(), 179);
    EXPECT_EQ(r->CP(), 1252u);
    const std::pair<const char*, const char*> texts[] = {
        {"1", "OK"},
        {"207", "Other"},
        {"211", "Order"},
        {"100", "Preview"},
        {"510", "Printer file (*.prn)|*.prn"},
        {"clscrerror", "Script error at %s: %s"},
        {"clDSNotExist", "Dataset \"%s\" does not exist"},
        {"poDirect", "Direct (1-9)"},
        {"clFirstPass", "First pass: page "},
        {"xrCantFindClass", "Cannot find class"},
        {"SStringError", "Strings do not have properties or methods"},
        {"99", "99"},
        {"clDecryptError", "clDecryptError"},
    };
    for (const auto& [key, text] : texts)
        EXPECT_EQ(r->Get(QString::fromLatin1(key)), QString::fromUtf8(text)) << key;
    EXPECT_EQ(Format(r->Get(QStringLiteral("clPageOf")), {3, 10}), QStringLiteral("Page 3 of 10"));
}

TEST_F(GeneralTableTest, EngineMessagesComeFromTheTable) {
    EXPECT_EQ(SLangNotFound, QStringLiteral("Language '%s' not found"));
    EXPECT_EQ(SStringError, QStringLiteral("Strings do not have properties or methods"));
    EXPECT_EQ(SEventError, QStringLiteral("Event handler must be a procedure"));
}

TEST_F(GeneralTableTest, TheDocumentIsOneLineOfAscii) {
    const QByteArray document = qorrcClassDocument();
    EXPECT_TRUE(
        document.startsWith("<?xml version=\"1.1\" encoding=\"utf-8\"?><Resources CodePage=\"1252\">"));
    EXPECT_TRUE(document.endsWith("</Resources> "));
    EXPECT_FALSE(document.contains('\n'));
    for (char c : document)
        ASSERT_GE(static_cast<signed char>(c), 0);
}

} // namespace
