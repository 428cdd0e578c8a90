/*
 * Tests the date-time value: its whole part counts days from 1899-12-30 and its fraction is the
 * time of day. The tests cover round trips over years 1 to 9999, the exact error messages for
 * out-of-range input, leap-year and month-length helpers, the DayOfWeek numbering, and a clock
 * fixed for tests.
 */
#include "platform/DateTime.h"
#include "test_format_support.h"

#include <cmath>
#include <limits>

using formattest::ConvertErrorOf;

TEST(DateTime, EncodeCountsDaysFrom18991230) {
    struct Case {
        int year, month, day;
        double value;
    };
    // For example, 1899-12-30 is 0 and 1899-12-31 is 1, so 1900-01-01 is 2. Year 1 Jan 1 (-693593)
    // and 9999-12-31 (2958465) are the two ends of the range.
    const Case cases[] = {{1899, 12, 30, 0},    {1900, 1, 1, 2},        {2000, 1, 1, 36526},
                          {2000, 2, 29, 36585}, {2024, 12, 31, 45657},  {1899, 12, 29, -1},
                          {1, 1, 1, -693593},   {9999, 12, 31, 2958465}};
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value) << c.year << '-' << c.month << '-' << c.day;
        int y = 0, m = 0, d = 0;
        DecodeDate(c.value, y, m, d);
        EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{c.year, c.month, c.day}));
    }
}

TEST(DateTime, EveryDayDecodesAndEncodesBack) {
    // Steps of 97 days sample the whole range in about 37,650 round trips. ASSERT stops at the
    // first bad day instead of flooding the log.
    for (int day = -693593; day <= 2958465; day += 97) {
        int y = 0, m = 0, d = 0;
        DecodeDate(day, y, m, d);
        ASSERT_EQ(EncodeDate(y, m, d), day);
    }
}

TEST(DateTime, EncodeRejectsImpossibleDatesAndTimes) {
    // Rejected dates: Feb 29 of non-leap 2023, years 0, 10000 and -5 outside 1 to 9999, months 13
    // and 0, day 0, and April 31.
    const int dates[][3] = {{2023, 2, 29}, {0, 1, 1},    {10000, 1, 1}, {2000, 13, 1},
                            {2000, 0, 1},  {2000, 1, 0}, {2000, 4, 31}, {-5, 1, 1}};
    for (const auto& d : dates)
        EXPECT_EQ(ConvertErrorOf([&] { EncodeDate(d[0], d[1], d[2]); }), "Invalid argument to date encode");
    // Each time field is one past its range (hour 24, minute 60, second 60, millisecond 1000),
    // plus a negative hour.
    const int times[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : times)
        EXPECT_EQ(ConvertErrorOf([&] { EncodeTime(t[0], t[1], t[2], t[3]); }),
                  "Invalid argument to time encode");
    TDateTime value = 0;
    // 1900 is divisible by 100 but not by 400, so it has no Feb 29. 2000 is divisible by 400, so
    // it does.
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, value));
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, value));
}

TEST(DateTime, TimeOfDayRoundsToTheMillisecond) {
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ((std::tuple{h, n, s, ms}), (std::tuple{23, 59, 59, 999}));
    // Less than half a millisecond before midnight belongs to the next day.
    const TDateTimeParts p = DecodeDateTime(EncodeDate(2024, 12, 31) + 0.99999999999);
    EXPECT_EQ((std::tuple{p.Year, p.Month, p.Day, p.Hour, p.Minute}), (std::tuple{2025, 1, 1, 0, 0}));
    // Before 1899-12-30 the fraction's magnitude is the time of the day.
    const TDateTimeParts before = DecodeDateTime(-1.25);
    EXPECT_EQ((std::tuple{before.Year, before.Month, before.Day, before.Hour}),
              (std::tuple{1899, 12, 29, 6}));
    EXPECT_EQ(DecodeDateTime(-0.5).Hour, 12);
}

TEST(DateTime, ValuesOutsideTheCalendarRaise) {
    // The cases are one day past each end of the range, huge magnitudes, NaN and infinity. All
    // must give the same decode message.
    for (double v : {1e10, -1e10, 2958466.0, -693594.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(ConvertErrorOf([&] { DecodeDate(v, y, m, d); }), "Invalid argument to date decode") << v;
    }
    // A time late on the last valid day still decodes without raising.
    EXPECT_NO_THROW(DecodeDateTime(2958465.9999));
}

TEST(DateTime, CalendarHelpers) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInAMonth(2000, 2), 29);
    EXPECT_EQ(DaysInAMonth(1900, 2), 28);
    EXPECT_EQ(DaysInAMonth(2023, 4), 30);
    EXPECT_THROW(DaysInAMonth(2023, 13), EConvertError);
    // DayOfWeek numbers Sunday as 1 through Saturday as 7. For -1.5 only the day part counts,
    // which is 1899-12-29.
    EXPECT_EQ(DayOfWeek(0), 7);                       // Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 1)), 2);  // Monday
    EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);     // Monday
    EXPECT_EQ(DayOfWeek(-1.5), 6);                    // 1899-12-29, Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 6, 16)), 1); // Sunday
}

TEST(DateTime, ClockCanBeFixed) {
    // While in scope, the clock holds 2024-06-15 10:30. Date gives the whole part and Time the
    // fraction.
    formattest::FixedClock clock;
    EXPECT_EQ(Date(), EncodeDate(2024, 6, 15));
    EXPECT_DOUBLE_EQ(Time(), EncodeTime(10, 30, 0, 0));
    EXPECT_DOUBLE_EQ(Now(), formattest::FixedNow());
}
