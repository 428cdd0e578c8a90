// Calendar arithmetic of TDateTime values and the clock.
#include "platform/DateTime.h"

#include "platform/Exceptions.h"

#include <QDateTime>
#include <cmath>

namespace {

constexpr int64_t MSecsPerDay = 86'400'000;
// Day numbers of 0001-01-01 and 9999-12-31.
constexpr int64_t MinDay = -693'593;
constexpr int64_t MaxDay = 2'958'465;
// 1899-12-30 counted from 1970-01-01.
constexpr int64_t EpochOffset = -25'569;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Treats January and February as the end of the previous year, so a leap day falls last in its
    // year and the day-of-year formula below can count from March 1.
    y -= m <= 2;
    // Floor division for negative years; 146,097 is the number of days in a 400-year Gregorian
    // cycle (400 × 365 + 97 leap days).
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719'468;
    // Floors the era for negative inputs, mirroring the year handling in DaysFromCivil.
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t dayOfEra = z - era * 146'097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The month index counts from March: 0 to 9 map to March through December, and 10 and 11 map
    // to January and February, which is why the year gains one when month <= 2.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

TDateTime SystemNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

TNowFunction& NowFunction() {
    // Starts as the system clock; SetNowFunction replaces it for every later Now, Date and Time
    // call.
    static TNowFunction now = &SystemNow;
    return now;
}

[[noreturn]] void RaiseDecodeError() {
    throw EConvertError(QStringLiteral("Invalid argument to date decode"));
}

} // namespace

// Example: -1.25 gives whole -1 and msec 21,600,000, which is 1899-12-29 at 06:00; DayNumber is
// -1.
bool TryDecodeDateTime(TDateTime value, TDateTimeParts& parts) {
    // The whole part counts days, the fraction's magnitude the time of that day, also before 1899.
    if (!(value > static_cast<double>(MinDay - 1) && value < static_cast<double>(MaxDay + 1))) return false;
    const double whole = std::trunc(value);
    int64_t day = static_cast<int64_t>(whole);
    int64_t msec = std::llround(std::fabs(value - whole) * static_cast<double>(MSecsPerDay));
    // Example: 0.9999999999 rounds to 86,400,000 ms, so it becomes day 1 at 00:00:00.000; rounding
    // past MaxDay fails.
    if (msec >= MSecsPerDay) {
        // Less than half a millisecond before midnight is the next day.
        msec -= MSecsPerDay;
        ++day;
        if (day > MaxDay) return false;
    }
    parts.DayNumber = day;
    CivilFromDays(day + EpochOffset, parts.Year, parts.Month, parts.Day);
    parts.Hour = static_cast<int>(msec / 3'600'000);
    parts.Minute = static_cast<int>(msec / 60'000 % 60);
    parts.Second = static_cast<int>(msec / 1000 % 60);
    parts.MSec = static_cast<int>(msec % 1000);
    return true;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
    TDateTimeParts parts;
    if (!TryDecodeDateTime(value, parts)) RaiseDecodeError();
    return parts;
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // TryEncodeDate tests the month before calling this, so this throw is reached only through
    // direct calls.
    if (month < 1 || month > 12) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    // Subtracting the negative offset moves the origin to 1899-12-30: that date encodes as 0, and
    // 1970-01-01 as 25,569.
    value = static_cast<double>(DaysFromCivil(year, month, day) - EpochOffset);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    // Example: 12:00:00.000 is 43,200,000 ms, which gives 0.5.
    const int64_t total = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    value = static_cast<double>(total) / static_cast<double>(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return value;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime value = 0;
    if (!TryEncodeTime(hour, minute, second, msec, value))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return value;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    const TDateTimeParts parts = DecodeDateTime(value);
    year = parts.Year;
    month = parts.Month;
    day = parts.Day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    const TDateTimeParts parts = DecodeDateTime(value);
    hour = parts.Hour;
    minute = parts.Minute;
    second = parts.Second;
    msec = parts.MSec;
}

int DayOfWeek(TDateTime value) {
    return DecodeDateTime(value).WeekDay() + 1;
}

TNowFunction SetNowFunction(TNowFunction now) {
    const TNowFunction previous = NowFunction();
    // A null argument restores the system clock; the previous function is returned so the caller
    // can put it back.
    NowFunction() = now ? now : &SystemNow;
    return previous;
}

TDateTime Now() {
    return NowFunction()();
}

TDateTime Date() {
    // trunc rounds toward zero, which matches how TryDecodeDateTime splits the day from the time.
    return std::trunc(Now());
}

TDateTime Time() {
    const TDateTime now = Now();
    // For a negative value the fraction is negative as well; the decoder reads its magnitude as
    // the time of day.
    return now - std::trunc(now);
}
