/*
 * Checks the language registry and one conversion. Definitions are registered by name, looked up
 * by vukGetLanguage and vukGetGrammar with the name in any case, and listed by vukGetLanguageList
 * without the names that start with @. vukPosToPoint turns line:column text into a point.
 */
#include "platform/Exceptions.h"
#include "script/vuk_iilparser_grammar.h"
#include "script/vuk_itools.h"

#include <gtest/gtest.h>

TEST(VukLanguageRegistry, RegisterFindAndList) {
    const QString first = QStringLiteral("<?xml version=\"1.0\"?><language/>");
    const QString second = QStringLiteral("<?xml version=\"1.0\"?><language><program/></language>");
    vukRegisterLanguage(QStringLiteral("RegA"), first);
    vukRegisterLanguage(QStringLiteral("@RegHidden"), first);
    vukRegisterLanguage(QStringLiteral("RegB"), first);
    const auto grammar = vukGetGrammar(QStringLiteral("RegA"));
    // A definition without a program element has no program rule, shown as -1.
    EXPECT_EQ(grammar->ProgramRule(), -1);
    vukRegisterLanguage(QStringLiteral("rega"), second); // replaces in place

    QStringList list{QStringLiteral("stale")};
    // The list is cleared first and kept in registration order; the replaced name keeps its place
    // before RegB.
    vukGetLanguageList(list);
    const qsizetype a = list.indexOf(QStringLiteral("rega"));
    ASSERT_GE(a, 0);
    EXPECT_EQ(list.value(a + 1), QStringLiteral("RegB"));
    EXPECT_FALSE(list.contains(QStringLiteral("@RegHidden")));
    EXPECT_FALSE(list.contains(QStringLiteral("stale")));

    EXPECT_EQ(vukGetLanguage(QStringLiteral("REGA")), second);
    EXPECT_EQ(vukGetLanguage(QStringLiteral("@reghidden")), first);
    // A changed definition is read again.
    EXPECT_EQ(vukGetGrammar(QStringLiteral("RegA"))->ProgramRule(), 0);
    try {
        vukGetLanguage(QStringLiteral("Nope"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Language 'Nope' not found"));
    }
}

TEST(VukLanguageRegistry, PositionsToPoints) {
    // The point holds the column in x and the line in y; empty text gives 0,0, and a non-number
    // raises EConvertError.
    EXPECT_EQ(vukPosToPoint(QStringLiteral("12:7")), QPoint(7, 12));
    EXPECT_EQ(vukPosToPoint(QString()), QPoint(0, 0));
    EXPECT_THROW(vukPosToPoint(QStringLiteral("x:1")), EConvertError);
}
