#pragma once
// Dates and times of the run-time layer: a TDateTime is the number of days since
// 1899-12-30, the fraction being the time of day. Text conversions use the format
// settings of platform/Formatting.h.
#include "platform/Formatting.h"

#include <cstdint>

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month); // raises EConvertError outside 1..12

bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value);
// Raise EConvertError "Invalid argument to date encode" / "...time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// A value split into its calendar date and time of day. The whole part counts days, the
// fraction's magnitude is the time of that day (-1.25 is 1899-12-29 06:00). The time is
// rounded to the millisecond; a value that rounds to midnight belongs to the next day.
struct TDateTimeParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
    int64_t DayNumber = 0; // the whole days, after that rounding
    // 0 = Sunday ... 6 = Saturday; day 0, 1899-12-30, was a Saturday.
    int WeekDay() const { return static_cast<int>((DayNumber + 693'594) % 7); }
};
// False outside the years 1 to 9999 (and for NaN or infinities).
bool TryDecodeDateTime(TDateTime value, TDateTimeParts& parts);
// These raise EConvertError "Invalid argument to date decode" where TryDecodeDateTime fails.
TDateTimeParts DecodeDateTime(TDateTime value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
int DayOfWeek(TDateTime value); // 1 = Sunday ... 7 = Saturday

TDateTime Date();
TDateTime Time();
TDateTime Now();
// The clock behind Now, Date, Time and the two-digit-year window; tests fix it.
// nullptr restores the system clock. Returns the previous clock.
using TNowFunction = TDateTime (*)();
TNowFunction SetNowFunction(TNowFunction now);

QString DateToStr(TDateTime value);
QString DateToStr(TDateTime value, const TFormatSettings& settings);
QString TimeToStr(TDateTime value);
QString TimeToStr(TDateTime value, const TFormatSettings& settings);
QString DateTimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings);
// Picture strings: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// t tt am/pm a/p ampm c / : and quoted literals.
QString FormatDateTime(const QString& format, TDateTime value);
QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings);

// Raise EConvertError "'%s' is not a valid date" (time, date and time) on bad text.
bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& settings);
bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& settings);
bool TryStrToDateTime(const QString& text, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToDate(const QString& text);
TDateTime StrToTime(const QString& text);
TDateTime StrToDateTime(const QString& text);
