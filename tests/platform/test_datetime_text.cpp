/*
 * Tests date-time text in both directions. FormatDateTime reads picture letters, 12-hour markers
 * and the separators from the settings, and composite pictures must both stop and stay under a
 * size bound. TryStrToDate, TryStrToTime and TryStrToDateTime parse in the field order and
 * separator of ShortDateFormat, apply the two-digit-year window, and must round-trip what
 * DateTimeToStr writes. The throwing StrTo* variants name the bad text in their messages. Most
 * cases format Sample, and DayMonthYear supplies day-first settings.
 */
#include "platform/DateTime.h"
#include "test_format_support.h"

using formattest::ConvertErrorOf;
using formattest::Str;

namespace {

// Tuesday 2024-03-05 14:07:09.045
TDateTime Sample() {
    // The time part is 14:07:09 plus 45 ms, so single "z" prints 45 and "zzz" prints 045.
    return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
}

// Day-first short date and 24-hour long time. The "/" in the picture stands for whatever
// DateSeparator is set.
TFormatSettings DayMonthYear(QChar dateSeparator) {
    TFormatSettings s = TFormatSettings::Invariant();
    s.DateSeparator = dateSeparator;
    s.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return s;
}

} // namespace

TEST(FormatDateTime, Pictures) {
    struct Case {
        const char* format;
        const char* text;
    };
    // Single letters print unpadded and doubled letters padded. "mm" right after an hour means
    // minutes, otherwise the month, so the last "mm" in "hh:mm:ss mm" prints 03. "am/pm" and "a/p"
    // keep the case written. Quoted text is literal, an unterminated quote runs to the end, and
    // unknown characters such as x, - and [ ] pass through.
    const Case cases[] = {
        {"d/m/yy", "5/3/24"},
        {"dd.mm.yyyy", "05.03.2024"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm MMMM", "Mar March"},
        {"h:n:s.z", "14:7:9.45"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h:mm", "14:07"},
        {"hh:mm:ss mm", "14:07:09 03"},
        {"h:mm am/pm", "2:07 pm"},
        {"h:mm AM/PM", "2:07 PM"},
        {"h a/p", "2 p"},
        {"h ampm", "2 PM"},
        {"ddddd", "3/5/2024"},
        {"dddddd", "Tuesday, March 5, 2024"},
        {"t", "2:07 PM"},
        {"tt", "2:07:09 PM"},
        {"c", "3/5/2024 2:07:09 PM"},
        {"", "3/5/2024 2:07:09 PM"},
        {"'d' d \"h\" h", "d 5 h 14"},
        {"'unterminated d", "unterminated d"},
        {"x-y", "x-24"},
        {"[yyyy]", "[2024]"},
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const Case& c : cases)
        EXPECT_EQ(Str(FormatDateTime(c.format, Sample(), s)), c.text) << c.format;
}

TEST(FormatDateTime, TwelveHourClockAndSeparators) {
    const TFormatSettings s = TFormatSettings::Invariant();
    // Midnight shows as hour 12 AM and noon as 12 PM. "yyyy" pads year 5 to 0005.
    EXPECT_EQ(Str(FormatDateTime("h AM/PM", EncodeTime(0, 5, 0, 0), s)), "12 AM");
    EXPECT_EQ(Str(FormatDateTime("h AM/PM", EncodeTime(12, 5, 0, 0), s)), "12 PM");
    EXPECT_EQ(Str(FormatDateTime("yyyy", EncodeDate(5, 1, 1), s)), "0005");
    TFormatSettings dashed = DayMonthYear(u'-');
    dashed.TimeSeparator = u'.';
    // The "/" and ":" in the picture become the settings' "-" and "." separators.
    EXPECT_EQ(Str(FormatDateTime("dd/mm/yyyy hh:nn", Sample(), dashed)), "05-03-2024 14.07");
}

TEST(FormatDateTime, SelfReferringSettingsTerminate) {
    TFormatSettings s = TFormatSettings::Invariant();
    // Here "c" expands to the short date picture, which holds "c" again. The call must still
    // return text instead of recursing without end.
    s.ShortDateFormat = QStringLiteral("ddddd c");
    s.LongTimeFormat = QStringLiteral("tt c");
    EXPECT_FALSE(FormatDateTime("c", Sample(), s).isEmpty());
}

// Long settings pictures that name each other must not multiply without end: past a fixed size
// the routine stops with an error instead of running for minutes.
TEST(FormatDateTime, ExpansionIsBounded) {
    TFormatSettings settings = TFormatSettings::Invariant();
    // Every picture tried expands into many copies of itself: each "ddddd" yields 600 more
    // "ddddd", each "tt" 1200 "tt". So the bound must stop the expansion, even for the "t" chain
    // whose pieces print nothing.
    settings.ShortDateFormat = QString("ddddd ").repeated(600);
    settings.LongTimeFormat = QString("tt ").repeated(1200);
    settings.ShortTimeFormat = QString("t''").repeated(1200); // writes nothing itself
    for (const QString& picture :
         {QString("ddddd"), QString("tt"), QString("c"), QString("t ").repeated(1000)}) {
        try {
            FormatDateTime(picture, 45000.5, settings);
            // Reaching here means no exception was raised.
            ADD_FAILURE() << picture.left(20).toStdString();
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Date and time format expands past 1048576 characters");
        }
    }
    // A long picture that stays within the bound is written whole.
    const QString literal = QString("'x'").repeated(100000);
    // A picture of 300,000 characters prints 100,000 "x", well under the 1,048,576 bound.
    EXPECT_EQ(FormatDateTime(literal, 45000.5, settings).size(), 100000);
}

TEST(DateTimeToStr, OmitsAZeroTimeOrAZeroDate) {
    const TFormatSettings s = TFormatSettings::Invariant();
    // A value with no fraction prints only the date, and 0.5 (day 0) prints only the time. A value
    // of 0 prints the zero date instead of an empty string.
    EXPECT_EQ(Str(DateTimeToStr(EncodeDate(2024, 3, 5), s)), "3/5/2024");
    EXPECT_EQ(Str(DateTimeToStr(0.5, s)), "12:00:00 PM");
    EXPECT_EQ(Str(DateTimeToStr(0, s)), "12/30/1899");
    EXPECT_EQ(Str(DateTimeToStr(Sample(), s)), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(Str(DateToStr(Sample(), s)), "3/5/2024");
    EXPECT_EQ(Str(TimeToStr(Sample(), s)), "2:07:09 PM");
    EXPECT_EQ(Str(DateTimeToStr(Sample(), DayMonthYear(u'.'))), "05.03.2024 14:07:09");
}

TEST(StrToDate, FollowsTheShortDateOrderAndSeparator) {
    formattest::FixedClock clock; // 2024-06-15
    struct Case {
        const char* text;
        int year, month, day;
    };
    // The fixed clock's year fills in a missing year. Two-digit years fall in a window around
    // 2024: 24 and 73 land in 20xx, 80 in 1980. A four-digit "0024" stays year 24, and spaces
    // around fields are skipped.
    const Case mdy[] = {{"3/5/2024", 2024, 3, 5}, {" 3 / 5 / 2024 ", 2024, 3, 5}, {"3/5", 2024, 3, 5},
                        {"3/5/24", 2024, 3, 5},   {"3/5/80", 1980, 3, 5},         {"3/5/73", 2073, 3, 5},
                        {"03/05/0024", 24, 3, 5}, {"12/31/9999", 9999, 12, 31}};
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const Case& c : mdy) {
        TDateTime value = 0;
        ASSERT_TRUE(TryStrToDate(c.text, value, s)) << c.text;
        EXPECT_EQ(value, EncodeDate(c.year, c.month, c.day)) << c.text;
    }
    TDateTime value = 0;
    ASSERT_TRUE(TryStrToDate("05.03.2024", value, DayMonthYear(u'.')));
    EXPECT_EQ(value, EncodeDate(2024, 3, 5));
    TFormatSettings ymd = TFormatSettings::Invariant();
    ymd.DateSeparator = u'-';
    ymd.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    ASSERT_TRUE(TryStrToDate("2024-03-05", value, ymd));
    EXPECT_EQ(value, EncodeDate(2024, 3, 5));
    TFormatSettings currentCentury = s;
    // A window of 0 puts every two-digit year in the current century, so 99 becomes 2099.
    currentCentury.TwoDigitYearCenturyWindow = 0;
    ASSERT_TRUE(TryStrToDate("1/2/99", value, currentCentury));
    EXPECT_EQ(value, EncodeDate(2099, 1, 2));

    // Rejected inputs: empty text, month 13, trailing text or time, an empty field, Feb 30, a year
    // past 9999, a lone number or trailing separator, an oversized number, and letters.
    const char* bad[] = {"",  "13/5/2024", "3/5/2024x",      "3//2024",        "2/30/2024", "1/1/10000",
                         "3", "3/",        "3/5/2024 10:00", "1/1/9999999999", "a/b/c"};
    for (const char* text : bad)
        EXPECT_FALSE(TryStrToDate(text, value, s)) << text;
}

TEST(StrToTime, HoursMinutesSecondsAndMarkers) {
    struct Case {
        const char* text;
        int hour, minute, second, msec;
    };
    // 12 AM is hour 0 and 12 PM is hour 12. The marker may come first, a bare hour is accepted
    // only with a marker, and digits after the seconds' dot are milliseconds.
    const Case cases[] = {{"14:07", 14, 7, 0, 0},         {"2:07 PM", 14, 7, 0, 0},
                          {"12:00 AM", 0, 0, 0, 0},       {"12:30 pm", 12, 30, 0, 0},
                          {"14:07:09.045", 14, 7, 9, 45}, {"2 PM", 14, 0, 0, 0},
                          {"PM 2:07", 14, 7, 0, 0},       {" 0:00:00 ", 0, 0, 0, 0}};
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const Case& c : cases) {
        TDateTime value = -1;
        ASSERT_TRUE(TryStrToTime(c.text, value, s)) << c.text;
        EXPECT_EQ(value, EncodeTime(c.hour, c.minute, c.second, c.msec)) << c.text;
    }
    // A PM hour above 12, a bare 24-hour number, a minute of 60, a trailing colon, an unknown
    // marker and a date all fail.
    const char* bad[] = {"", "13:00 PM", "25:00", "14", "14:60", "14:07:", "14:07 XM", "1/2/2024"};
    for (const char* text : bad) {
        TDateTime value = 0;
        EXPECT_FALSE(TryStrToTime(text, value, s)) << text;
    }
}

TEST(StrToDateTime, DateTimeOrTimeAlone) {
    const TFormatSettings s = TFormatSettings::Invariant();
    TDateTime value = 0;
    ASSERT_TRUE(TryStrToDateTime("3/5/2024 14:07:09", value, s));
    EXPECT_EQ(value, EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    ASSERT_TRUE(TryStrToDateTime("3/5/2024", value, s));
    EXPECT_EQ(value, EncodeDate(2024, 3, 5));
    ASSERT_TRUE(TryStrToDateTime("14:07", value, s));
    EXPECT_EQ(value, EncodeTime(14, 7, 0, 0));
    // A time after a date before 1899-12-30 follows the decode rule: day -1 plus 6:00 is -1.25.
    ASSERT_TRUE(TryStrToDateTime("12/29/1899 6:00", value, s));
    EXPECT_EQ(value, -1.25);
    EXPECT_FALSE(TryStrToDateTime("3/5/2024 junk", value, s));
    EXPECT_FALSE(TryStrToDateTime("junk", value, s));

    // Each value prints without milliseconds, so it must parse back to within 1e-9 days. Sample
    // loses its 45 ms first, and the cases include a negative date with a time and a bare time.
    for (TDateTime v : {Sample() - 0.045 / 86400, EncodeDate(1850, 7, 1) - 0.75, 0.25}) {
        TDateTime back = 0;
        ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(v, s), back, s)) << Str(DateTimeToStr(v, s));
        EXPECT_NEAR(back, v, 1e-9) << Str(DateTimeToStr(v, s));
    }
}

TEST(StrToDateTime, ErrorsNameTheText) {
    // Sets invariant settings for the StrTo* overloads that take no settings, for as long as the
    // scope lives.
    FormatSettingsScope scope(TFormatSettings::Invariant());
    EXPECT_EQ(ConvertErrorOf([] { StrToDate("x"); }), "'x' is not a valid date");
    EXPECT_EQ(ConvertErrorOf([] { StrToTime("x"); }), "'x' is not a valid time");
    EXPECT_EQ(ConvertErrorOf([] { StrToDateTime("x"); }), "'x' is not a valid date and time");
    EXPECT_EQ(StrToDate("3/5/2024"), EncodeDate(2024, 3, 5));
}
