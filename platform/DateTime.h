#pragma once
// Dates and times of the run-time layer: a TDateTime is the number of days since
// 1899-12-30, the fraction being the time of day. Text conversions use the format
// settings of platform/Formatting.h.
#include "platform/Formatting.h"

#include <cstdint>

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);  // raises EConvertError outside 1..12

bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value);
// Raise EConvertError "Invalid argument to date encode" / "...time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
int DayOfWeek(TDateTime value);  // 1 = Sunday ... 7 = Saturday

TDateTime Date();
TDateTime Time();
TDateTime Now();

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
