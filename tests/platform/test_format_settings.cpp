/*
 * Checks that FromLocale turns a named locale's conventions into settings that the formatters and
 * date parser then use. It also checks that FormatSettingsScope installs process-wide settings and
 * restores the ones it replaced when destroyed, including when scopes nest.
 */
#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "test_format_support.h"

using formattest::Str;

TEST(FormatSettings, FromLocaleTranslatesTheLocalesConventions) {
    formattest::FixedClock clock; // two-digit years
    const TFormatSettings de = TFormatSettings::FromLocale(QStringLiteral("de_DE"));
    EXPECT_EQ(de.DecimalSeparator, u',');
    EXPECT_EQ(de.ThousandSeparator, u'.');
    EXPECT_EQ(de.DateSeparator, u'.');
    EXPECT_EQ(de.ListSeparator, u';');
    // The short date format uses the platform's letters, with "/" standing for DateSeparator. That
    // is why the formatted date shows dots: 05.03.
    EXPECT_EQ(Str(de.ShortDateFormat.left(5)), "dd/mm");
    EXPECT_EQ(Str(de.LongMonthNames[0]), "Januar");
    EXPECT_EQ(de.CurrencyString, QString::fromUtf8("€"));
    EXPECT_EQ(FloatToStrF(-1234.5, TFloatFormat::ffCurrency, 15, 2, de), QString::fromUtf8("-1.234,50 €"));
    EXPECT_EQ(Str(FormatDateTime("ddddd", EncodeDate(2024, 3, 5), de).left(5)), "05.03");

    const TFormatSettings us = TFormatSettings::FromLocale(QStringLiteral("en_US"));
    EXPECT_EQ(Str(FormatDateTime("t", EncodeTime(14, 7, 0, 0), us)), "2:07 PM");
    TDateTime value = 0;
    // A date written with these settings parses back to the same day.
    ASSERT_TRUE(TryStrToDate(DateToStr(EncodeDate(2024, 3, 5), de), value, de));
    EXPECT_EQ(value, EncodeDate(2024, 3, 5));
}

TEST(FormatSettings, ScopeSetsAndRestoresTheProcessSettings) {
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = u',';
    {
        FormatSettingsScope outer(TFormatSettings::Invariant());
        {
            FormatSettingsScope inner(comma);
            EXPECT_EQ(Str(FloatToStr(0.5)), "0,5");
            EXPECT_EQ(StrToFloat("0,5"), 0.5);
        }
        EXPECT_EQ(Str(FloatToStr(0.5)), "0.5");
        // The restored invariant settings carry English day names, starting with Sunday.
        EXPECT_EQ(Str(FormatSettings().LongDayNames[0]), "Sunday");
    }
}
